#pragma once
// The run of the deprecated-markup conversion over the body of the design
// pane's HTML text (mdlCSS::rtxDesign): row by row of the table, occurrence
// by occurrence, each handed to the confirmation dialog through
// DeprecatedUi. The decision comes back in mdlCSS::DeprecatedContinue.
#include <QString>
#include <QStringList>
#include <functional>

namespace kv {

struct DeprecatedRow;

// What the run needs of the windows around it.
class DeprecatedUi
{
public:
    virtual ~DeprecatedUi() = default;
    // Shows the dialog for the occurrence of the hand-over state, modal.
    virtual void ShowDialog() = 0;
    // Unloads the dialog if it is loaded.
    virtual void UnloadDialog() = 0;
    // The adjust tool, run at the end of a run that converted anything.
    virtual void OrderCss() = 0;
    virtual void SetBusy(bool busy) { (void)busy; }
};

class DeprecatedConverter
{
public:
    explicit DeprecatedConverter(DeprecatedUi &ui) : m_ui(ui) {}

    // The whole run, from the checks to the count message.
    void ExecDeprecated();

    // True when some item of DeprecatedItems names a CSS property.
    static bool HasDeprecatedValues();

private:
    void setRow(const DeprecatedRow &row);
    bool SetNRWork();
    void ChangeDeprecated();
    void ChangeDeprecatedF(const QString &value);
    void runOccurrences(const QString &place, const QString &tag, bool alwaysAsk,
                        const std::function<int(int)> &prepare);
    static void clearEndTag();
    int findEndTag(int from) const;
    void runRow(const DeprecatedRow &row, bool once);
    void ShowDeprecatedInfo();
    void selectStartTag();

    DeprecatedUi &m_ui;
    QString NRWorkText;
    int NRBodyOffset = 0;
    bool NRBodyFound = false;
    bool NRRowDone = false;
    QString NRTagPrefix;
    int NRLastIndex = 0;
    QStringList NRAttrNames, NRSelectors, NRProperties;
};

} // namespace kv
