// An untouched finish of the inline element wizard: a second one changes nothing and
// every rule the wizard does not own keeps its text, in order; in the rules
// it owns every longhand keeps its winner and every comment stays.
// Input: "h" for an HTML page (anything else: a style sheet), then the text.
// Its last byte picks the selector: element, class, ID or pseudo-class.
#include "wizardcheck.h"

#include "core/rules/inlinerules.h"

FUZZ_TARGET(data, size)
{
    const QString sel = QStringLiteral("em") + fuzz::pickMember(data, size);
    fuzz::checkUntouchedFinish(data, size, {sel}, [&](kv::RuleWriteSession &s, const QString &area) {
        s.WriteRule(kv::InlineRule(kv::ReadInlineValues(area, sel), sel));
    });
    return 0;
}
