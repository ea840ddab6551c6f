#pragma once
// "スクロールバー(IE拡張)": the seven scroll-bar colours of the page, read
// from the rule "html,body" and written back into it (created when there is
// none, deleted when nothing is left), then the style tree is rebuilt.
#include "pickers/editordialog.h"

namespace kv {

class RuleWriteSession;

class dlgScrollBar : public EditorDialog, public ColorRows<7>
{
    Q_OBJECT
public:
    static constexpr int Rows = 7;
    using Texts = std::array<QString, Rows>;

    // Members kept from one opening to the next, all set again at each load.
    struct Members
    {
        Texts SBarName;
        Texts SBarColor;
        Texts SBarPriority;
    };
    static Members &members() { static Members m; return m; }

    static const Texts &PropertyNames();

    static int Open(QWidget *owner) { return openEditor<dlgScrollBar>(owner, true); }

    explicit dlgScrollBar(QWidget *parent = nullptr);

    void Form_Load() override;
    void GetVal();
    void cmdColor_Click(int index);
    void cmdColorClear_Click(int index);
    void OKButton_Click() override;
    // Writes the rule through the session; false when it failed (the text
    // is then left as it was).
    bool SBarString(RuleWriteSession &session);

private:
    bool m_done = false;
};

} // namespace kv
