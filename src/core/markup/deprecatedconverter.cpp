#include "core/markup/deprecatedconverter.h"

#include "core/markup/deprecatedmarkup.h"
#include "core/common/doevents.h"
#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/text/tagscan.h"

namespace kv {

namespace {

const Qt::CaseSensitivity CI = Qt::CaseInsensitive;
const QString Title = QStringLiteral("非推奨タグ・属性変換");

} // namespace

bool DeprecatedConverter::HasDeprecatedValues()
{
    for (const DeprecatedItem &item : mdlCSS::DeprecatedItems) {
        if (!item.CssProperty.isEmpty())
            return true;
    }
    return false;
}

void DeprecatedConverter::setRow(const DeprecatedRow &row)
{
    NRTagPrefix = QString::fromLatin1(row.tagText);
    NRLastIndex = row.lastIndex;
    mdlCSS::DeprecatedKind = row.kind;
    mdlCSS::ConvertTag = QString::fromLatin1(row.convertTag);
    NRAttrNames.clear();
    NRSelectors.clear();
    NRProperties.clear();
    for (int i = 0; i <= row.lastIndex; ++i) {
        NRAttrNames << QString::fromLatin1(row.attributes[size_t(i)].name);
        NRSelectors << QString::fromLatin1(row.attributes[size_t(i)].selector);
        NRProperties << QString::fromLatin1(row.attributes[size_t(i)].property);
    }
    mdlCSS::DeprecatedItems.assign(1, DeprecatedItem());
}

bool DeprecatedConverter::SetNRWork()
{
    NRBodyFound = false;
    try {
        EditBuffer *ed = mdlCSS::rtxDesign;
        const QString t = ed ? ed->Text() : QString();
        const int body = FindMarkupElement(t, u"body");
        if (body < 0) {
            MsgBox(QStringLiteral("BODYセクションが見つかりませんでした."), vbInformation,
                   QStringLiteral("非推奨タグ/属性チェッカ"));
            return false;
        }
        NRBodyOffset = body;
        NRWorkText = t.mid(body);
        const int end = FindMarkupTag(NRWorkText, u"/body>");
        if (end >= 0)
            NRWorkText.truncate(end + 7);
        NRBodyFound = true;
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("main.SetNRWork"), e);
    }
    return NRBodyFound;
}

void DeprecatedConverter::selectStartTag()
{
    if (EditBuffer *ed = mdlCSS::rtxDesign) {
        ed->setSelStart(mdlCSS::StartTagPos);
        ed->setSelLength(mdlCSS::StartTagLen);
    }
}

// Walks the row's tag through the body: prepare fills the hand-over state
// for the occurrence at pos and returns where the next search starts (-1
// ends the row); then the dialog decides, unless nothing is to convert.
void DeprecatedConverter::runOccurrences(const QString &place, const QString &tag, bool alwaysAsk,
                                         const std::function<int(int)> &prepare)
{
    using namespace mdlCSS;
    try {
        if (!SetNRWork()) {
            DeprecatedContinue = 0;
            NRRowDone = true;
            return;
        }
        // Only tags of the markup: text in a comment or in a style or script
        // element (the rules a conversion writes among them) is no tag.
        const QStringView tagName = QStringView(NRTagPrefix).mid(1);
        // One standing where a start tag's quote is still open is that
        // value's text: the quotes of the tag written over it would close
        // the value, and the next run would read other tags.
        const auto nextTag = [&](int from) {
            int p = FindMarkupTag(NRWorkText, tagName, from);
            while (p >= 0 && FindOpenStartTag(NRWorkText, p) >= 0)
                p = FindMarkupTag(NRWorkText, tagName, p + 1);
            return p;
        };
        int pos = nextTag(0);
        if (pos >= 0)
            DeprecatedTag = tag;
        while (pos >= 0) {
            m_ui.SetBusy(true);
            const int next = prepare(pos);
            if (next < 0)
                break;
            selectStartTag();
            DeprecatedContinue = 1;
            if (alwaysAsk || HasDeprecatedValues())
                m_ui.ShowDialog();
            if (DeprecatedContinue == 0 || DeprecatedContinue == 2) {
                m_ui.SetBusy(false);
                return;
            }
            pos = nextTag(next);
            DoEvents();
        }
        m_ui.SetBusy(false);
        NRRowDone = true;
    } catch (const std::exception &e) {
        m_ui.SetBusy(false);
        ReportError(place, e);
        // A step that failed would fail again: the run stops.
        DeprecatedContinue = 0;
        NRRowDone = true;
    }
}

// The row's end tag after `from`, in the markup: one in a comment, or in
// a start tag's quoted value (closed or left open), is text, and writing
// over it would change what the page shows.
int DeprecatedConverter::findEndTag(int from) const
{
    const QString name = QLatin1Char('/') + mdlCSS::DeprecatedTag;
    const int after = int(name.size()) + 1;
    for (int p = FindMarkupTag(NRWorkText, name, from); p >= 0; p = FindMarkupTag(NRWorkText, name, p + 1)) {
        const QChar c = p + after < NRWorkText.size() ? NRWorkText[p + after] : QChar();
        if ((IsMarkupBlank(c) || c == QLatin1Char('>') || c == QLatin1Char('/'))
            && FindOpenStartTag(NRWorkText, p) < 0)
            return p;
    }
    return -1;
}

// Positions of an earlier occurrence must never be rewritten.
void DeprecatedConverter::clearEndTag()
{
    mdlCSS::EndTagPos = -1;
    mdlCSS::EndTagLen = 0;
}

void DeprecatedConverter::ChangeDeprecated()
{
    runOccurrences(QStringLiteral("main.ChangeDeprecated"), NRTagPrefix.mid(1).trimmed(), false, [this](int pos) {
        using namespace mdlCSS;
        const int gt = FindTagEnd(NRWorkText, pos);
        // A start tag that never closes ends the row: nothing to show.
        if (gt < 0)
            return -1;
        const QString startTag = NRWorkText.mid(pos, gt - pos + 1);
        StartTagPos = NRBodyOffset + pos;
        StartTagLen = int(startTag.size());

        QString rest = startTag.mid(NRTagPrefix.size() - 1);
        DeprecatedItems.assign(1, DeprecatedItem());
        for (int i = 0; i <= NRLastIndex; ++i) {
            const QString name = NRAttrNames[i].trimmed();
            const QList<TagAttribute> attrs = ScanTagAttributes(rest);
            const int k = FindQuotedAttribute(rest, attrs, name);
            if (k >= 0) {
                const TagAttribute &a = attrs[k];
                const QString value = rest.mid(a.valueStart, a.valueEnd - a.valueStart).trimmed();
                if (int(DeprecatedItems.size()) < i + 1)
                    DeprecatedItems.resize(size_t(i + 1));
                DeprecatedItem &item = DeprecatedItems[size_t(i)];
                item.AttributeName = name;
                item.AttributeValue = value;
                item.Selector = NRSelectors[i];
                item.CssProperty = NRProperties[i];
                item.CssValue = DeprecatedCssValue(DeprecatedTag, i, value);
                const int from = a.lead;
                rest.remove(a.lead, a.end - a.lead);
                // A browser reads only the first of a name: a later one
                // left behind would take effect in its place.
                const QList<TagAttribute> later = ScanTagAttributes(rest);
                for (qsizetype j = later.size() - 1; j >= 0; --j) {
                    const TagAttribute &b = later[j];
                    const QStringView bName = QStringView(rest).mid(b.nameStart, b.nameEnd - b.nameStart);
                    if (b.lead >= from && bName.compare(name, Qt::CaseInsensitive) == 0)
                        rest.remove(b.lead, b.end - b.lead);
                }
            }
            DoEvents();
        }
        // Only the tag's own ">" goes; one inside a quoted value stays.
        rest.chop(1);
        KeptAttributes = rest.trimmed();
        if (!KeptAttributes.isEmpty())
            KeptAttributes.prepend(QLatin1Char(' '));
        KeepTagEndApart(KeptAttributes);
        // The kept attributes are read apart from those taken out (a name
        // may begin with "=", "=\"a" holding no value); when the tag written
        // from them would run on to another ">", it stays as it is.
        const QString written = QLatin1Char('<') + ConvertTag + KeptAttributes + QLatin1Char('>');
        if (DeprecatedKind != 2 && FindClosedTagEnd(written, 0) != int(written.size()) - 1)
            DeprecatedItems.assign(1, DeprecatedItem());

        clearEndTag();
        const int end = findEndTag(gt);
        if (end >= 0) {
            const int endGt = int(NRWorkText.indexOf(QLatin1Char('>'), end));
            if (endGt >= 0) {
                EndTagPos = NRBodyOffset + end;
                EndTagLen = endGt - end + 1;
            }
        }
        return gt;
    });
}

void DeprecatedConverter::ChangeDeprecatedF(const QString &value)
{
    const QString tag = NRTagPrefix.mid(1, NRTagPrefix.size() - 2).trimmed();
    runOccurrences(QStringLiteral("main.ChangeDeprecatedF"), tag, true, [this, &value](int pos) {
        using namespace mdlCSS;
        StartTagPos = NRBodyOffset + pos;
        StartTagLen = int(NRTagPrefix.size());
        DeprecatedItem item;
        item.Selector = NRSelectors.value(0);
        item.CssProperty = NRProperties.value(0);
        item.CssValue = value;
        DeprecatedItems.assign(1, item);
        // The element has no attributes to keep.
        KeptAttributes.clear();
        clearEndTag();
        const QString endTag = QStringLiteral("</") + DeprecatedTag + QLatin1Char('>');
        int end = findEndTag(pos);
        while (end >= 0 && QStringView(NRWorkText).mid(end, endTag.size()).compare(endTag, CI) != 0)
            end = findEndTag(end + 1);
        if (end >= 0) {
            EndTagPos = NRBodyOffset + end;
            EndTagLen = int(endTag.size());
        }
        return int(pos + NRTagPrefix.size());
    });
}

// Runs a row's step until a scan finds nothing more to convert, the run
// stops, or (once) after a single step.
void DeprecatedConverter::runRow(const DeprecatedRow &row, bool once)
{
    setRow(row);
    NRRowDone = false;
    do {
        if (row.elementValue)
            ChangeDeprecatedF(QString::fromLatin1(row.elementValue));
        else
            ChangeDeprecated();
        if (mdlCSS::DeprecatedContinue == 0)
            return;
        DoEvents();
    } while (!once && !NRRowDone);
}

void DeprecatedConverter::ShowDeprecatedInfo()
{
    try {
        m_ui.UnloadDialog();
        if (mdlCSS::DeprecatedCount != 0) {
            MsgBox(QString::number(mdlCSS::DeprecatedCount) + QStringLiteral(" 件の変換を行いました."),
                   vbInformation, Title);
            m_ui.OrderCss();
        } else {
            MsgBox(QStringLiteral("変換しませんでした."), vbInformation, Title);
        }
        if (EditBuffer *ed = mdlCSS::rtxDesign) {
            ed->setSelStart(0);
            ed->setSelLength(0);
        }
        mdlCSS::ShowLineNumber();
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("main.ShowDeprecatedInfo"), e);
    }
}

void DeprecatedConverter::ExecDeprecated()
{
    using namespace mdlCSS;
    try {
        if (DocKind != 0) {
            MsgBox(QStringLiteral("HTMLファイルではありません."), vbInformation, Title);
            return;
        }
        if (!SetNRWork())
            return;
        DeprecatedCount = 0;
        DeprecatedContinue = 1;
        const auto &rows = DeprecatedRows();
        for (size_t r = 0; r < rows.size(); ++r) {
            // The body row runs once: its step itself goes on through
            // further body tags until one is converted.
            runRow(rows[r], r == 12);
            if (DeprecatedContinue == 0)
                break;
        }
        ShowDeprecatedInfo();
    } catch (const std::exception &e) {
        m_ui.SetBusy(false);
        m_ui.UnloadDialog();
        ReportError(QStringLiteral("main.ExecDeprecated"), e);
    }
}

} // namespace kv
