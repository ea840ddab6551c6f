// An untouched finish of the block wizard: a second one changes nothing and
// every rule the wizard does not own keeps its text, in order; in the rules
// it owns every longhand keeps its winner and every comment stays.
// Input: "h" for an HTML page (anything else: a style sheet), then the text.
// Its last byte picks the selector: element, class, ID or pseudo-class.
#include "wizardcheck.h"

#include "core/rules/blockrule.h"

FUZZ_TARGET(data, size)
{
    const QString sel = QStringLiteral("div") + fuzz::pickMember(data, size);
    fuzz::checkUntouchedFinish(data, size, {sel}, [&](kv::RuleWriteSession &s, const QString &area) {
        kv::BlockValues v, p;
        const QStringList &names = kv::BlockPropertyNames();
        for (int i = 0; i < kv::BlockPropertyCount; ++i) {
            const kv::ValuePriority vp = kv::SplitPriority(kv::GetCssValue(area, sel, names[i]));
            v[size_t(i)] = vp.value;
            p[size_t(i)] = vp.priority;
        }
        s.WriteRule(kv::BlockRuleSpec(sel, v, p));
    });
    return 0;
}
