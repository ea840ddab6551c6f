// An untouched finish of the table wizard: a second one changes nothing and
// every rule the wizard does not own keeps its text, in order; in the rules
// it owns every longhand keeps its winner and every comment stays.
// Input: "h" for an HTML page (anything else: a style sheet), then the text.
// Its last byte picks the selector: element, class, ID or pseudo-class.
#include "wizardcheck.h"

#include "core/rules/tablerules.h"

FUZZ_TARGET(data, size)
{
    const QString member = fuzz::pickMember(data, size);
    QStringList owned{QStringLiteral("table") + member};
    for (int cell = 0; cell < 3; ++cell)
        owned << kv::TableCellElement(cell) + member;
    fuzz::checkUntouchedFinish(data, size, owned, [&](kv::RuleWriteSession &s, const QString &) {
        kv::WriteTableRules(s, kv::ReadTableValues(member), member, false);
    });
    return 0;
}
