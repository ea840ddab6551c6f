#pragma once
// The list wizard: one ul or ol rule, bare or for a class or ID, of the
// marker, the marker image and the marker position, with a list skeleton
// for the clipboard.
#include "core/rules/listrules.h"
#include "wizards/csswizardbase.h"

namespace kv {

class KeywordField;
class TextPickField;

class dlgList : public WizardWith<dlgList, WizardMembers<ListValues>>
{
    Q_OBJECT
public:
    explicit dlgList(QWidget *parent = nullptr);

    void cmbSelector_Click() override;

    // Page 2: the marker lists share one place, one shown at a time.
    QWidget *picUL = nullptr;
    QWidget *picOL = nullptr;
    KeywordField *cmbUL = nullptr;
    KeywordField *cmbOL = nullptr;
    // lblStyleImage with "..." (the URL chooser, code 5) and "C".
    TextPickField *styleImage = nullptr;
    KeywordField *cmbStylePosition = nullptr;

protected:
    void GetVal() override;
    void GetProperty() override;
    void SetVal() override;
    RuleSpec Rule(int row, const QString &lookup) override;
    QString TugText() override;

private:
    void buildFirstPage();
    void buildMarkPage();
    void showMarkList();
    KeywordField *markList() const;
};

} // namespace kv
