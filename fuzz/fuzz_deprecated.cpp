// The conversion of presentational markup, converting every occurrence
// (as a class, an ID or in place, as the input picks): a page whose style
// sheet was read to its end with nothing left open still is after the
// conversion, so no value written into it opens a string or comment; the
// text before the style element stays as it was.
// Input: one byte picking the answers, then the page.
#include "fuzzcheck.h"

#include "core/deprecatedconverter.h"
#include "core/deprecatedmarkup.h"

namespace {

class ConvertAll : public kv::DeprecatedUi
{
public:
    explicit ConvertAll(int mode) : m_mode(mode) {}
    void ShowDialog() override
    {
        if (++m_shown > 50) {
            mdlCSS::DeprecatedContinue = 0;
            return;
        }
        const int classId = m_mode % 3;
        kv::ConvertDeprecated(classId, classId == 0 ? QString() : QStringLiteral("c%1").arg(m_shown));
    }
    void UnloadDialog() override {}
    void OrderCss() override {}

private:
    int m_mode;
    int m_shown = 0;
};

// The sheet of the first style element of the markup, read as the
// conversion reads it: "<stylex" is another element and a style tag inside
// a comment is none.
QString sheetOf(const QString &t)
{
    // The rules go into the head's style element: a "<style" before the
    // head (in an attribute value, say) is not the sheet written.
    const int head = std::max(kv::FindMarkupElement(t, u"head"), 0);
    const int s = kv::FindMarkupElement(t, u"style", head);
    if (s < 0 || s + 6 >= t.size())
        return t;
    // Its start tag ends before the first end tag, whatever quotes it holds
    // ("</style" and a blank, "/" or ">").
    const qsizetype e = kv::FindEndTag(t, QLatin1String("</style"), s);
    const int gt = e < 0 ? -1 : kv::FindTagEnd(t, s, int(e));
    if (gt < 0)
        return QString();
    return t.mid(gt + 1, e - gt - 1);
}

} // namespace

FUZZ_TARGET(data, size)
{
    if (size < 1)
        return 0;
    fuzz::quietState();
    const QString t = kv::toCrlf(fuzz::text(data + 1, size - 1));
    auto show = [&] { fuzz::printText("page", t); std::fprintf(stderr, "answers %d\n", data[0] % 3); };
    kv::PlainEditBuffer buf(t);
    mdlCSS::rtxDesign = &buf;
    mdlCSS::DocKind = 0;
    ConvertAll ui(data[0]);
    try {
        kv::DeprecatedConverter(ui).ExecDeprecated();
    } catch (const std::exception &) {
    }
    mdlCSS::rtxDesign = nullptr;
    const QString after = buf.Text();
    if (after == t)
        return 0;
    const qsizetype style = t.indexOf(QLatin1String("<style"), 0, Qt::CaseInsensitive);
    const qsizetype body = t.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    if (style < 0 || body < style)
        return 0;
    FUZZ_CHECK(after.startsWith(QStringView(t).left(style)), (show(), fuzz::printText("converted", after)));
    if (fuzz::sheetIsClosed(sheetOf(t)))
        FUZZ_CHECK(fuzz::sheetIsClosed(sheetOf(after)),
                   (show(), fuzz::printText("converted", after), fuzz::printText("style sheet", sheetOf(after))));
    return 0;
}
