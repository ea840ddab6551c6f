// Detection and conversion speed of the Japanese encodings against iconv.
#include "core/modkanjicodeconvert.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iconv.h>

namespace {

const char *const kParagraph =
    "スタイルシートの書き方（基本編）\r\n"
    "ホームページを手書きで作るときは、まず文書の構造をHTMLで組み立て、見た目はすべてCSSに"
    "任せるのが基本です。段落、見出し、一覧、表などの要素を正しく使い分けると、検索エンジンにも"
    "読み上げソフトにも優しいページになります。\r\n"
    "① 見出しには h1～h6 を順番どおりに使います。② 文字の大きさや色はスタイルで指定します。\r\n"
    "ﾊﾝｶｸｶﾀｶﾅ（半角カタカナ）は全角で書くほうが無難です。C:\\Program Files\\Kovane ~/public_html\r\n"
    "body {\r\n    font-family : \"ＭＳ Ｐゴシック\", Osaka, sans-serif ;\r\n    color : #333333 ;\r\n}\r\n";

QByteArray withIconv(const QByteArray &in, const char *to, const char *from)
{
    iconv_t cd = iconv_open(to, from);
    QByteArray out(in.size() * 2 + 16, Qt::Uninitialized);
    char *src = const_cast<char *>(in.constData());
    char *dst = out.data();
    size_t left = size_t(in.size()), room = size_t(out.size());
    const size_t rc = iconv(cd, &src, &left, &dst, &room);
    iconv_close(cd);
    if (rc == size_t(-1))
        std::fprintf(stderr, "iconv %s -> %s failed\n", from, to);
    out.truncate(out.size() - qsizetype(room));
    return out;
}

// Best of several runs, in MB/s of input.
double rate(qsizetype bytes, const std::function<void()> &f)
{
    qint64 best = -1;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        f();
        const qint64 ns = t.nsecsElapsed();
        best = best < 0 ? ns : std::min(best, ns);
    }
    return double(bytes) / (1024.0 * 1024.0) / (double(best) / 1e9);
}

volatile int g_sink;

} // namespace

int main()
{
    bool same = true;
    const QString para = QString::fromUtf8(kParagraph);
    // About 10 MB in Shift_JIS.
    const qsizetype paraBytes = kv::EncodeText(para, 0).bytes.size();
    const QString text = para.repeated(10 * 1024 * 1024 / paraBytes + 1);
    const QByteArray sjis = kv::EncodeText(text, 0).bytes;
    const QByteArray euc = kv::EncodeText(text, 1).bytes;
    const QByteArray utf8 = kv::EncodeText(text, 3).bytes;
    std::printf("corpus: Shift_JIS %.1f MB, EUC-JP %.1f MB, UTF-8 %.1f MB\n",
                sjis.size() / 1048576.0, euc.size() / 1048576.0, utf8.size() / 1048576.0);

    for (const auto &[name, bytes, code] :
         {std::tuple{"Shift_JIS", &sjis, 10}, {"EUC-JP", &euc, 30}, {"UTF-8", &utf8, 80}}) {
        int got = 0;
        const double r = rate(bytes->size(), [&] { got = kv::DetectKanjiCode(*bytes); });
        std::printf("detect %-9s : %8.0f MB/s (%s)\n", name, r, got == code ? "correct" : "WRONG");
    }

    // ISO-2022-JP with one stray high byte at the end: every line holds ESC,
    // so the whole-input JIS test must run once, not once per ESC.
    {
        const QByteArray jis = kv::EncodeText(text, 2).bytes + "\xA4";
        int got = 0;
        const double r = rate(jis.size(), [&] { got = kv::DetectKanjiCode(jis); });
        std::printf("detect %-9s : %8.0f MB/s (%.1f MB, answer %d)\n", "JIS+stray", r,
                    jis.size() / 1048576.0, got);
    }

    auto compare = [&same](const char *name, const QByteArray &in, int from, int to, const char *icTo,
                      const char *icFrom) {
        QByteArray ours, theirs;
        const double a = rate(in.size(), [&] { ours = kv::ConvertKanjiCode(in, from, to); });
        const double b = rate(in.size(), [&] { theirs = withIconv(in, icTo, icFrom); });
        std::printf("%-18s: ours %6.0f MB/s, iconv %6.0f MB/s, ratio %.2f, same output: %s\n",
                    name, a, b, a / b, ours == theirs ? "yes" : "no");
        same = same && ours == theirs;
        return a / b;
    };
    compare("EUC-JP to SJIS", euc, 30, 10, "CP932", "EUC-JP-MS");
    compare("SJIS to UTF-8", sjis, 10, 80, "UTF-8", "CP932");
    const double toSjis = compare("UTF-8 to SJIS", utf8, 80, 10, "CP932", "UTF-8");
    std::printf("UTF-8 to SJIS at least as fast as iconv: %s\n", toSjis >= 1.0 ? "yes" : "NO");

    const double d = rate(sjis.size(), [&] { g_sink = int(kv::DecodeText(sjis, 0).text.size()); });
    const double e = rate(text.size() * 2, [&] { g_sink = int(kv::EncodeText(text, 0).bytes.size()); });
    std::printf("decode SJIS to QString: %.0f MB/s; encode QString to SJIS: %.0f MB/s (of UTF-16)\n",
                d, e);
    if (!same) {
        std::fprintf(stderr, "CHECK FAILED: a conversion differs from iconv\n");
        return 1;
    }
    return 0;
}
