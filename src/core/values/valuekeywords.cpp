/*
 * Pairs the Japanese labels of the value editor with CSS keywords, one table per keyword code. The
 * tables are written as compact "label=keyword" strings and expanded once, on first use, into rows
 * that stay unchanged afterwards. ValueKeywords does the range check, and the label list and both
 * lookups go through it, so a code out of range gives them no rows. Both lookups scan in list
 * order and hand back their input when nothing matches, which lets free text such as a length pass
 * through.
 */
#include "core/values/valuekeywords.h"

#include <array>

namespace kv {

namespace {

// Separate bits, so that a table can carry both, as code 0 does with NoPercent | Pixels.
enum : unsigned { NoPercent = 1, Pixels = 2 };

struct Source
{
    // "label=keyword", or the keyword alone when it is its own label.
    std::initializer_list<const char16_t *> rows;
    // Must spell the label of one of the rows, not its keyword: code 0 names "通常", whose keyword
    // is medium. Nothing here checks that the two agree.
    const char16_t *defaultLabel;
    unsigned flags;
};

const std::array<ValueKeywordTable, ValueKeywordCodes> &tables()
{
    // Built on the first call and kept until the program ends, so the pointers and references
    // handed out from it stay valid.
    static const std::array<ValueKeywordTable, ValueKeywordCodes> t = [] {
        // The position in this array is the code; the numbers in the comments are not checked. A
        // row inserted in the middle shifts every later code, including the 31 that GetKWLabel
        // tests for. Too many rows fail to compile, but too few leave empty tables at the end
        // without any message.
        const Source src[ValueKeywordCodes] = {
            /* 0 */ {{u"細め=thin", u"通常=medium", u"太め=thick"}, u"通常", NoPercent | Pixels},
            /* 1 */ {{u"全体に繰り返す=repeat", u"横方向のみ繰り返す=repeat-x", u"縦方向のみ繰り返す=repeat-y",
                      u"繰り返しなし=no-repeat"}, nullptr, 0},
            /* 2 */ {{u"(なし)=none", u"実線=solid", u"点線=dotted", u"破線=dashed", u"二重線=double",
                      u"溝線=groove", u"稜線=ridge", u"凹線=inset", u"凸線=outset", u"(表示しない)=hidden"},
                     nullptr, 0},
            /* 3 */ {{u"スクロールする=scroll", u"スクロールしない=fixed"}, nullptr, 0},
            /* 4 */ {{u"分離させて表示=separate", u"重ねて表示=collapse"}, nullptr, 0},
            /* 5 */ {{u"通常=auto"}, u"通常", Pixels},
            /* 6 */ {{u"上部に表示=top", u"下部に表示=bottom"}, u"上部に表示", 0},
            /* 7 */ {{u"左側解除=left", u"右側解除=right", u"両側解除=both"}, nullptr, 0},
            /* 8 */ {{u"auto", u"crosshair", u"default", u"pointer", u"move", u"e-resize", u"ne-resize",
                      u"nw-resize", u"n-resize", u"se-resize", u"sw-resize", u"s-resize", u"w-resize", u"text",
                      u"wait", u"help"}, nullptr, 0},
            /* 9 */ {{u"ブロックとして表示=block", u"インラインとして表示=inline",
                      u"リスト項目として表示=list-item", u"表示しない=none"}, nullptr, 0},
            /* 10 */ {{u"表示しない=hide", u"表示する=show"}, nullptr, 0},
            /* 11 */ {{u"左側=left", u"右側=right", u"回り込みなし=none"}, nullptr, 0},
            /* 12 */ {{u"通常=medium", u"やや大きめ=large", u"やや小さめ=small", u"大きめ=x-large",
                       u"小さめ=x-small", u"とても大きめ=xx-large", u"とても小さめ=xx-small",
                       u"親要素に対して大きめ=larger", u"親要素に対して小さめ=smaller"}, u"通常", 0},
            /* 13 */ {{u"通常=normal", u"斜体(italic)=italic", u"oblique"}, nullptr, 0},
            /* 14 */ {{u"通常=normal", u"スモールキャピタル=small-caps"}, nullptr, 0},
            /* 15 */ {{u"標準=normal", u"太字=bold", u"一段階太め=bolder", u"一段階細め=lighter", u"100", u"200",
                       u"300", u"400(標準)=400", u"500", u"600", u"700(太字)=700", u"800", u"900"}, nullptr, 0},
            /* 16 */ {{u"both", u"none", u"line", u"char"}, nullptr, 0},
            /* 17 */ {{u"loose", u"fixed", u"strict"}, nullptr, 0},
            /* 18 */ {{u"none", u"auto"}, u"auto", 0},
            /* 19 */ {{u"通常=normal"}, u"通常", NoPercent},
            /* 20 */ {{u"通常=normal", u"厳密=strict"}, nullptr, 0},
            /* 21 */ {{u"通常=normal"}, u"通常", 0},
            /* 22 */ {{u"外側=outside", u"内側=inside"}, nullptr, 0},
            /* 23 */ {{u"(なし)=none", u"黒丸=disc", u"白丸=circle", u"四角=square", u"数字=decimal",
                       u"ローマ数字(大文字)=upper-roman", u"ローマ数字(小文字)=lower-roman",
                       u"アルファベット(大文字)=upper-alpha", u"アルファベット(小文字)=lower-alpha"}, nullptr, 0},
            /* 24 */ {{u"通常=auto"}, u"通常", 0},
            /* 25 */ {{u"領域指定を無視=visible", u"ブラウザが自動処理=auto", u"あふれた内容は非表示=hidden",
                       u"スクロールバーを付けて表示=scroll"}, nullptr, 0},
            /* 26 */ {{u"指定しない=static", u"相対的に配置=relative", u"絶対的に配置=absolute",
                       u"絶対的に配置(位置固定)=fixed"}, nullptr, 0},
            /* 27 */ {{u"auto", u"left", u"center", u"right", u"distribute-letter", u"distribute-space",
                       u"line-edge"}, nullptr, 0},
            /* 28 */ {{u"above", u"inline"}, nullptr, 0},
            /* 29 */ {{u"先頭行を読み込んだら表示=fixed", u"全部読み込んでから表示=auto"}, nullptr, 0},
            /* 30 */ {{u"左寄せ=left", u"右寄せ=right", u"中央揃え=center", u"均等割付=justify"}, nullptr, 0},
            /* 31 */ {{u"上線=overline", u"下線=underline", u"上下線=overline underline", u"取消線=line-through",
                       u"装飾なし=none"}, nullptr, 0},
            /* 32 */ {{u"auto", u"distribute", u"distribute-all-lines", u"inter-cluster", u"inter-ideograph",
                       u"inter-word", u"newspaper"}, nullptr, 0},
            /* 33 */ {{u"単語の１文字目を大文字に=capitalize", u"すべてを大文字に=uppercase",
                       u"すべてを小文字に=lowercase", u"そのまま表示=none"}, nullptr, 0},
            /* 34 */ {{u"下(縦の場合左)=below", u"上(縦の場合右)=above", u"下(縦の場合右)=auto", u"auto-pos"},
                      nullptr, 0},
            /* 35 */ {{u"横書き=lr-tb", u"縦書き=tb-rl"}, nullptr, 0},
            /* 36 */ {{u"ベースライン=baseline", u"上付き文字=super", u"下付き文字=sub", u"上揃え=top",
                       u"中揃え=middle", u"下揃え=bottom"}, u"ベースライン", 0},
            /* 37 */ {{u"表示=visible", u"表示しない=hidden"}, nullptr, 0},
            /* 38 */ {{u"通常=normal", u"改行・折り返しなし=nowrap", u"pre"}, nullptr, 0},
            /* 39 */ {{u"単語の前後で改行(英語)=normal", u"かまわず改行(全言語)=break-all",
                       u"単語の前後で改行(全言語)=keep-all"}, nullptr, 0},
            /* 40 */ {{u"通常=normal"}, u"通常", NoPercent},
            /* 41 */ {{u"記述順=auto"}, u"記述順", 0},
            /* 42 */ {{u"制御しない=auto", u"改ページする=always", u"改ページしない=empty-string"}, nullptr, 0},
        };
        std::array<ValueKeywordTable, ValueKeywordCodes> out;
        for (int c = 0; c < ValueKeywordCodes; ++c) {
            ValueKeywordTable &table = out[size_t(c)];
            // The lists behind rows last only as long as src, a local of this lambda, so each row
            // is turned into QString copies before it returns.
            for (const char16_t *row : src[c].rows) {
                const QString text = QString::fromUtf16(row);
                // Only the first "=" separates. "400(標準)=400" gives the label "400(標準)" and the
                // keyword "400", while "pre" has no "=" and serves as both. A label therefore
                // cannot contain "=" itself.
                const qsizetype eq = text.indexOf(QLatin1Char('='));
                table.rows.push_back(eq < 0 ? ValueKeywordRow{text, text}
                                            : ValueKeywordRow{text.left(eq), text.mid(eq + 1)});
            }
            // A null label must not reach fromUtf16 as text; skipping it leaves defaultLabel
            // empty, which stands for no default.
            if (src[c].defaultLabel)
                table.defaultLabel = QString::fromUtf16(src[c].defaultLabel);
            table.noPercent = src[c].flags & NoPercent;
            table.pixels = src[c].flags & Pixels;
        }
        return out;
    }();
    return t;
}

} // namespace

const ValueKeywordTable *ValueKeywords(int code)
{
    if (code < 0 || code >= ValueKeywordCodes)
        return nullptr;
    // The cast is sound only after the range check above, since a negative code would become a
    // huge index.
    return &tables()[size_t(code)];
}

QStringList ValueKeywordLabels(int code)
{
    QStringList labels;
    if (const ValueKeywordTable *t = ValueKeywords(code))
        for (const ValueKeywordRow &r : t->rows)
            labels << r.label;
    return labels;
}

QString GetKWLabel(int code, const QString &keyword, bool *found)
{
    if (found)
        *found = true;
    if (const ValueKeywordTable *t = ValueKeywords(code)) {
        // The row of code 31 holds "overline underline", and CSS allows the two words in either
        // order. Only this direction knows the second order: GetKeyword turns "上下線" back into
        // "overline underline", so a value read as "underline overline" changes its word order
        // when it passes through both.
        if (code == 31 && keyword == QLatin1String("underline overline"))
            return QStringLiteral("上下線");
        for (const ValueKeywordRow &r : t->rows)
            if (r.keyword == keyword)
                return r.label;
    }
    // Reached for an unknown code as well as for a keyword without a row, so the early true is
    // taken back in both cases.
    if (found)
        *found = false;
    return keyword;
}

QString GetKeyword(int code, const QString &label)
{
    if (const ValueKeywordTable *t = ValueKeywords(code))
        for (const ValueKeywordRow &r : t->rows)
            if (r.label == label)
                return r.keyword;
    // An unmatched label may be a keyword or value typed by hand, so it is returned unchanged, and
    // the caller gets no sign that no row matched.
    return label;
}

} // namespace kv
