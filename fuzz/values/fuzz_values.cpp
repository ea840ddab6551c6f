// Value parsing of the dialogs and wizards: a colour read gives a code
// that reads as the same colour; a "#RGB" code expanded is the same
// colour; the number part is a prefix of the text; a value and its priority
// written as a declaration read back as the same pair; a keyword's row
// gives the keyword back.
#include "fuzzcheck.h"

#include "core/values/cssvalues.h"
#include "core/css/declarationline.h"
#include "core/common/plaintext.h"
#include "core/css/styleblock.h"
#include "core/values/wizardvalues.h"

namespace {

QString readBack(const QString &declarationText)
{
    const QString area = kv::NormalizeAsWorkArea(QStringLiteral("a{") + declarationText + QStringLiteral("}"));
    return kv::GetCssValue(area, QStringLiteral("a"), QStringLiteral("color"));
}

} // namespace

FUZZ_TARGET(data, size)
{
    const QString v = fuzz::text(data, size);
    auto show = [&] { fuzz::printText("value", v); };

    const kv::ColorValue c = kv::CssColorToLong(v);
    if (c != kv::NoColorValue) {
        const QString code = kv::LongToColorCode(c);
        FUZZ_CHECK(code.size() == 7 && code.startsWith(QLatin1Char('#')), (show(), fuzz::printText("code", code)));
        FUZZ_CHECK(kv::CssColorToLong(code) == c, (show(), fuzz::printText("code", code)));
    }
    const QString rgb = kv::RgbToColorCode(v);
    if (!rgb.isEmpty())
        FUZZ_CHECK(rgb.size() == 7 && kv::CssColorToLong(rgb) != kv::NoColorValue, (show(), fuzz::printText("code", rgb)));
    if (c != kv::NoColorValue && v.size() == 4 && v.startsWith(QLatin1Char('#'))) {
        const QString expanded = kv::ExpandColorCode(v);
        FUZZ_CHECK(kv::CssColorToLong(expanded) == c, (show(), fuzz::printText("expanded", expanded)));
    }
    FUZZ_CHECK(v.startsWith(kv::GetNumPart(v)), show());
    (void)kv::GetUnitName(v);
    (void)kv::ColorCodeToLong(v);

    const kv::ValuePriority vp = kv::SplitPriority(readBack(QStringLiteral("color:") + v));
    // A value left open, read as far as a form feed ends its string (the
    // one line break a work area keeps), runs on over the "}" once written.
    if (!vp.value.isEmpty() && !kv::StyleScanner::leftOpen(vp.value)) {
        const QString line = kv::DeclarationLine(QStringLiteral("color"), vp.value, vp.priority);
        const kv::ValuePriority back = kv::SplitPriority(readBack(line));
        FUZZ_CHECK(back.value == vp.value && back.priority == vp.priority,
                   (show(), fuzz::printText("written", line), fuzz::printText("read value", back.value),
                    fuzz::printText("read priority", back.priority)));
    }
    const kv::ValuePriority raw = kv::SplitPriorityUntrimmed(v);
    // The priority comes without the blanks written after it.
    FUZZ_CHECK(v.startsWith(raw.value) && kv::TrimBlanks(v).endsWith(raw.priority), show());

    if (kv::IsNumericText(v))
        FUZZ_CHECK(kv::LengthValue(v, QString(), kv::NumberRule::AnyNumber) == v, show());
    for (const kv::KeywordTable *table : {&kv::FontSizeKeywords(), &kv::FontWeightKeywords(), &kv::TextAlignKeywords(),
                                          &kv::BackRepeatKeywords(), &kv::BackAttachmentKeywords()}) {
        bool found = false;
        const QString row = kv::KeywordLabel(*table, v, &found);
        if (found)
            FUZZ_CHECK(kv::KeywordOf(*table, row).toLower() == v.toLower(), (show(), fuzz::printText("row", row)));
    }
    return 0;
}
