#pragma once
// "スクロールバー(IE拡張)": the seven scroll-bar colours of the page, read
// from the rule "html,body" and written back into it (created when there is
// none, deleted when nothing is left), then the style tree is rebuilt.
#include "pickers/controls.h"

#include <QDialog>
#include <array>

class QPushButton;

namespace kv {

class RuleWriteSession;

class dlgScrollBar : public QDialog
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
    static Members &members();

    static const Texts &PropertyNames();

    static int Open(QWidget *owner);

    explicit dlgScrollBar(QWidget *parent = nullptr);
    ~dlgScrollBar() override;

    std::array<QLabel *, Rows> Label1{};
    std::array<ValueLabel *, Rows> lblColor{};
    std::array<ColorSwatch *, Rows> picColor{};
    std::array<QPushButton *, Rows> cmdColor{};
    std::array<QPushButton *, Rows> cmdColorClear{};
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void Form_Load();
    void GetVal();
    void cmdColor_Click(int index);
    void cmdColorClear_Click(int index);
    void OKButton_Click();
    // Writes the rule through the session; false when it failed (the text
    // is then left as it was).
    bool SBarString(RuleWriteSession &session);

private:
    OncePerPress m_press;
    bool m_done = false;
};

} // namespace kv
