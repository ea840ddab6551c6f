/*
 * Turns what a wizard's controls show into CSS value text and back. Keyword tables pair a keyword
 * with its row label: KeywordLabel searches them by keyword for display, and KeywordOf searches by
 * label for writing. Lengths are built from number text that IsNumericText accepts, or from a
 * fallback, plus a unit. Font rows stand for whole font lists. The tables are function-local
 * statics built at first use and handed out by const reference, so the references stay valid while
 * the program runs.
 */
#include "core/values/wizardvalues.h"

#include "core/common/plaintext.h"
#include "core/values/unittable.h"
#include "core/values/valuekeywords.h"

#include <array>

namespace kv {

const QString kNotSpecifiedRow = QStringLiteral("(指定なし)");
const QString kNumberRow = QStringLiteral("[数値]");

KeywordTable MakeKeywordTable(std::initializer_list<std::pair<const char16_t *, const char16_t *>> rows)
{
    KeywordTable t;
    // QString::fromUtf16 without a length reads up to the terminating zero and copies, so the
    // table doesn't depend on the literals afterwards.
    for (const auto &r : rows)
        t.push_back({QString::fromUtf16(r.first), QString::fromUtf16(r.second)});
    return t;
}

const KeywordTable &KeywordTableOf(int code)
{
    // The lambda runs once, at the first call, and copies the rows for every code. It dereferences
    // ValueKeywords(c) unchecked, so each code below ValueKeywordCodes must have a table.
    static const std::array<KeywordTable, ValueKeywordCodes> tables = [] {
        std::array<KeywordTable, ValueKeywordCodes> t;
        for (int c = 0; c < ValueKeywordCodes; ++c) {
            for (const ValueKeywordRow &r : ValueKeywords(c)->rows)
                t[size_t(c)].push_back({r.keyword, r.label});
        }
        return t;
    }();
    static const KeywordTable none;
    return code >= 0 && code < ValueKeywordCodes ? tables[size_t(code)] : none;
}

bool IsNumericText(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digit = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Requiring a digit refuses "", "-" and ".", while "-.5" and "5." pass.
    return digit;
}

bool ComposesAsRead(const QString &read, const QString &composed)
{
    // Only letter case is forgiven: "10PX" matches "10px", but "10 px" does not.
    return read.compare(composed, Qt::CaseInsensitive) == 0;
}

QString LengthValue(const QString &number, const QString &unitLabel, NumberRule rule,
                    const QString &fallback)
{
    QString n = number;
    switch (rule) {
    case NumberRule::NonZero:
        // The zero test is on the text, not the amount, so "0.0" still passes and gets its unit.
        if (n == QLatin1String("0") || !IsNumericText(n))
            return QString();
        break;
    case NumberRule::Ticked:
        if (!IsNumericText(n))
            n = fallback;
        break;
    case NumberRule::AnyNumber:
        if (!IsNumericText(n))
            return QString();
        break;
    }
    return n + UnitText(unitLabel);
}

QStringList KeywordListRows(const KeywordTable &table, bool withNumberRow)
{
    // Table row i lands at list index i + 1, or i + 2 with the number row.
    QStringList rows{kNotSpecifiedRow};
    if (withNumberRow)
        rows << kNumberRow;
    for (const KeywordRow &r : table)
        rows << r.label;
    return rows;
}

QString KeywordLabel(const KeywordTable &table, const QString &value, bool *found)
{
    // Only the value is folded, so a table keyword containing capitals would never match.
    const QString key = value.toLower();
    for (const KeywordRow &r : table) {
        if (r.keyword == key) {
            if (found)
                *found = true;
            return r.label;
        }
    }
    if (found)
        *found = false;
    return kNotSpecifiedRow;
}

QString KeywordOf(const KeywordTable &table, const QString &label)
{
    // The first row with the label wins, so labels within a table must differ to map back to their
    // own keyword.
    for (const KeywordRow &r : table) {
        if (r.label == label)
            return r.keyword;
    }
    return QString();
}

int RepeatPositionMode(const QString &repeatRow)
{
    // The index in this list is the returned mode, so the order matters; indexOf gives -1 for
    // other rows.
    static const QStringList modes{QStringLiteral("横方向のみ繰り返す"), QStringLiteral("縦方向のみ繰り返す"),
                                   QStringLiteral("繰り返しなし")};
    return int(modes.indexOf(repeatRow));
}

const KeywordTable &FontSizeKeywords() { return KeywordTableOf(12); }

const KeywordTable &FontWeightKeywords()
{
    // "400(標準)" maps back to "400", not to "normal", because each row has its own label.
    static const KeywordTable t = MakeKeywordTable({
        {u"normal", u"通常"},
        {u"bold", u"太字"},
        {u"bolder", u"一段階太め"},
        {u"lighter", u"一段階細め"},
        {u"100", u"100"},
        {u"200", u"200"},
        {u"300", u"300"},
        {u"400", u"400(標準)"},
        {u"500", u"500"},
        {u"600", u"600"},
        {u"700", u"700(太字)"},
        {u"800", u"800"},
        {u"900", u"900"},
    });
    return t;
}

const KeywordTable &FontStyleKeywords() { return KeywordTableOf(13); }

const KeywordTable &TextAlignKeywords()
{
    static const KeywordTable t = MakeKeywordTable({
        {u"left", u"左寄せ"},
        {u"center", u"中央"},
        {u"right", u"右寄せ"},
    });
    return t;
}

const KeywordTable &BackRepeatKeywords() { return KeywordTableOf(1); }

const KeywordTable &BackAttachmentKeywords() { return KeywordTableOf(3); }

const std::vector<FontFamilyRow> &FontFamilyTable()
{
    static const std::vector<FontFamilyRow> t = {
        {QStringLiteral("ＭＳ Ｐゴシック と類似フォント"),
         QStringLiteral("\"ＭＳ Ｐゴシック\",\"Osaka\",sans-serif"), false},
        {QStringLiteral("MS UI Gothic と類似フォント"),
         QStringLiteral("\"MS UI Gothic\",\"Osaka\",sans-serif"), false},
        {QStringLiteral("ＭＳ ゴシック と類似フォント"),
         QStringLiteral("\"ＭＳ ゴシック\",\"Osaka-等幅\",monospace"), false},
        {QStringLiteral("ＭＳ 明朝 と類似フォント"),
         QStringLiteral("\"ＭＳ Ｐ明朝\",\"平成明朝\",serif"), false},
        {QStringLiteral("ゴシック体"), QStringLiteral("sans-serif"), true},
        {QStringLiteral("明朝体"), QStringLiteral("serif"), true},
        {QStringLiteral("等幅フォント"), QStringLiteral("monospace"), true},
    };
    return t;
}

QStringList FontFamilyRows(bool withGenericRows)
{
    QStringList rows;
    for (const FontFamilyRow &r : FontFamilyTable()) {
        if (withGenericRows || !r.generic)
            rows << r.row;
    }
    return rows;
}

QString FontListOf(const QString &text, bool withGenericRows)
{
    for (const FontFamilyRow &r : FontFamilyTable()) {
        // With generic rows off, "ゴシック体" is not translated to "sans-serif" but comes back as
        // typed.
        if ((withGenericRows || !r.generic) && r.row == text)
            return r.fontList;
    }
    return text;
}

QString WizardFontFamily(const QString &comboText)
{
    if (comboText == kNotSpecifiedRow)
        return QString();
    // Trimming follows the lookup, so a row name with extra blanks around it misses its list and
    // is returned as a trimmed name.
    return TrimBlanks(FontListOf(comboText, false));
}

} // namespace kv
