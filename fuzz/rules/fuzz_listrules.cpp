// An untouched finish of the list wizard: a second one changes nothing and
// every rule the wizard does not own keeps its text, in order; in the rules
// it owns every longhand keeps its winner and every comment stays.
// Input: "h" for an HTML page (anything else: a style sheet), then the text.
// Its last byte picks the selector: element, class, ID or pseudo-class.
#include "wizardcheck.h"

#include "core/rules/listrules.h"

FUZZ_TARGET(data, size)
{
    const QString sel = QStringLiteral("ul") + fuzz::pickMember(data, size);
    fuzz::checkUntouchedFinish(data, size, {sel}, [&](kv::RuleWriteSession &s, const QString &) {
        s.WriteRule(kv::ListRule(kv::ReadListValues(sel), sel));
    });
    return 0;
}
