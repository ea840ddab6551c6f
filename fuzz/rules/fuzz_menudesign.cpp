// An untouched finish of the menu wizard: a second one changes nothing and
// every rule the wizard does not own keeps its text, in order; in the rules
// it owns every longhand keeps its winner and every comment stays.
// Input: "h" for an HTML page (anything else: a style sheet), then the text.
#include "wizardcheck.h"

#include "core/rules/menudesign.h"

FUZZ_TARGET(data, size)
{
    const QString name = QStringLiteral("menu1");
    const QStringList owned{kv::MenuDivSelector(name), kv::MenuLinkSelector(name), kv::MenuHoverSelector(name)};
    fuzz::checkUntouchedFinish(data, size, owned, [&](kv::RuleWriteSession &s, const QString &area) {
        kv::MenuValues v = kv::ReadMenuValues(area, name);
        // The wizard shows a link floating left as a horizontal menu.
        const bool horizontal = v.linkFloat.value.toLower() == QLatin1String("left");
        v.linkFloat.value = horizontal ? QStringLiteral("left") : QString();
        s.WriteRule(kv::MenuDivRule(v, name));
        s.WriteRule(kv::MenuLinkRule(v, name, horizontal));
        s.WriteRule(kv::MenuHoverRule(v, name));
    });
    return 0;
}
