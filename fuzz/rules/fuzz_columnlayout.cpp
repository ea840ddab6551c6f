// An untouched finish of the layout wizard: a second one changes nothing and
// every rule the wizard does not own keeps its text, in order; in the rules
// it owns every longhand keeps its winner and every comment stays.
// Input: "h" for an HTML page (anything else: a style sheet), then the text.
#include "wizardcheck.h"

#include "core/rules/columnlayout.h"

FUZZ_TARGET(data, size)
{
    const QStringList owned{kv::kContainerSelector, kv::kEndFloatSelector, kv::ColumnPartSelector(0),
                            kv::ColumnPartSelector(1), kv::ColumnPartSelector(2)};
    fuzz::checkUntouchedFinish(data, size, owned, [&](kv::RuleWriteSession &s, const QString &area) {
        const int layout = kv::DetectColumnLayout(area);
        kv::WriteColumnRules(s, kv::ReadColumnValues(area), layout);
    });
    return 0;
}
