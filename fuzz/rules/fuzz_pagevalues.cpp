// An untouched finish of the page wizard: a second one changes nothing and
// every rule the wizard does not own keeps its text, in order; in the rules
// it owns every longhand keeps its winner and every comment stays.
// Input: "h" for an HTML page (anything else: a style sheet), then the text.
#include "wizardcheck.h"

#include "core/rules/pagevalues.h"

FUZZ_TARGET(data, size)
{
    QStringList owned;
    for (const kv::PageValueDef &d : kv::PageValueTable())
        owned << d.lookup;
    fuzz::checkUntouchedFinish(data, size, owned, [&](kv::RuleWriteSession &s, const QString &area) {
        kv::PageValues v;
        kv::ReadPageValues(v, area);
        // As the wizard does: a rule with nothing to write and no old rule
        // is not placed (the writer would leave its empty line).
        for (kv::PageRule r : kv::PageRuleOrder()) {
            const kv::RuleSpec spec = kv::ComposePageRule(r, v);
            if (kv::PageRuleNeeded(spec, s.buffer().Text()))
                s.WriteRule(spec);
        }
    });
    return 0;
}
