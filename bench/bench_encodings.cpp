// The converter against iconv in all twelve directions among code page 932,
// EUC-JP, ISO-2022-JP and UTF-8, on a varied Japanese page: at least as
// fast, and byte for byte the same output. Detection is checked on the
// same page.
#include "benchsupport.h"
#include "core/encoding/modkanjicodeconvert.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <iconv.h>

namespace {

struct Code
{
    const char *name;
    int kanjiCode;   // the converter's code
    int codeType;    // the document's code
    const char *iconvName;
};

const Code kCodes[] = {
    {"Shift_JIS", kv::kcShiftJis, 0, "CP932"},
    {"EUC-JP", kv::kcEuc, 1, "EUC-JP-MS"},
    {"ISO-2022-JP", kv::kcJis, 2, "ISO-2022-JP"},
    {"UTF-8", kv::kcUtf8, 3, "UTF-8"},
};

using bench::Iconv;

// The words iconv writes exactly as the converter does in every code of
// `codes`: there iconv follows the program's rules (code page 932 rather
// than glibc's Shift_JIS, ESC ( B for ASCII), so its output can be compared.
QStringList agreedWords(const QStringList &words, const std::vector<int> &codes)
{
    QStringList out;
    for (const QString &w : words) {
        bool same = true;
        for (int i : codes) {
            const kv::EncodedText ours = kv::EncodeText(w, kCodes[i].codeType);
            Iconv ic(kCodes[i].iconvName, "UTF-8");
            same = same && ours.ok() && ours.bytes == ic.run(w.toUtf8());
        }
        if (same)
            out << w;
    }
    return out;
}

volatile qsizetype g_sink;

} // namespace

int main()
{
    bench::Verdict verdict;
    const QStringList words = bench::japaneseWords();
    // The page in the three codes iconv reads as we do, and a page for the
    // directions with ISO-2022-JP of the words glibc's ISO-2022-JP holds
    // (it has neither half-width katakana nor the NEC symbols).
    const QStringList common = agreedWords(words, {0, 1, 3});
    const QStringList withJis = agreedWords(words, {0, 1, 2, 3});
    constexpr qsizetype kChars = 4 * 1000 * 1000;
    const QString page = bench::japanesePage(kChars, common, 7);
    const QString jisPage = bench::japanesePage(kChars, withJis, 11);
    std::printf("words: %lld, as iconv writes them: %lld (%lld with ISO-2022-JP)\n",
                static_cast<long long>(words.size()), static_cast<long long>(common.size()),
                static_cast<long long>(withJis.size()));
    bool encoded = true;
    QByteArray bytes[4], jisBytes[4];
    for (int i = 0; i < 4; ++i) {
        if (i != 2) {
            const kv::EncodedText e = kv::EncodeText(page, kCodes[i].codeType);
            encoded = encoded && e.ok();
            bytes[i] = e.bytes;
        }
        const kv::EncodedText j = kv::EncodeText(jisPage, kCodes[i].codeType);
        encoded = encoded && j.ok();
        jisBytes[i] = j.bytes;
    }
    if (!verdict.check("the pages encode in every code", encoded))
        return verdict.exitCode();
    std::printf("page: %lld characters; Shift_JIS %.1f MB, EUC-JP %.1f MB, UTF-8 %.1f MB, "
                "ISO-2022-JP %.1f MB\n",
                static_cast<long long>(page.size()), bytes[0].size() / 1048576.0,
                bytes[1].size() / 1048576.0, bytes[3].size() / 1048576.0, jisBytes[2].size() / 1048576.0);

    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            if (from == to)
                continue;
            const bool jis = from == 2 || to == 2;
            const QByteArray &in = jis ? jisBytes[from] : bytes[from];
            Iconv ic(kCodes[to].iconvName, kCodes[from].iconvName);
            QByteArray ours, theirs;
            std::vector<double> a, b;
            // Taken in turns, so a busy machine weighs on both alike.
            for (int run = 0; run < 7; ++run) {
                a.push_back(bench::timedMs([&] {
                    ours = kv::ConvertKanjiCode(in, kCodes[from].kanjiCode, kCodes[to].kanjiCode);
                }));
                b.push_back(bench::timedMs([&] { theirs = ic.run(in); }));
            }
            const QByteArray expected = jis ? jisBytes[to] : bytes[to];
            char what[96];
            std::snprintf(what, sizeof what, "%s to %s (%.1f MB)", kCodes[from].name, kCodes[to].name,
                          in.size() / 1048576.0);
            verdict.ratio(what, bench::median(a), bench::median(b), 1.0);
            std::snprintf(what, sizeof what, "  same output as iconv and as the page");
            verdict.check(what, !theirs.isNull() && ours == theirs && ours == expected);
        }
    }

    // Detection of the same page in each code.
    for (int i = 0; i < 4; ++i) {
        const QByteArray &in = i == 2 ? jisBytes[i] : bytes[i];
        int got = 0;
        std::vector<double> a;
        for (int run = 0; run < 5; ++run)
            a.push_back(bench::timedMs([&] { got = kv::DetectKanjiCode(in); }));
        char what[96];
        std::snprintf(what, sizeof what, "detect %s (%.0f ms): recognised", kCodes[i].name, bench::median(a));
        verdict.check(what, got == kCodes[i].kanjiCode);
    }
    // ISO-2022-JP with one stray high byte at the end: every line holds
    // ESC, so the whole-input test must run once, not once per ESC.
    {
        const QByteArray stray = jisBytes[2] + "\xA4";
        std::vector<double> a, b;
        for (int run = 0; run < 5; ++run) {
            a.push_back(bench::timedMs([&] { g_sink = kv::DetectKanjiCode(stray); }));
            b.push_back(bench::timedMs([&] { g_sink = kv::DetectKanjiCode(jisBytes[2]); }));
        }
        // Once per ESC would be thousands of times slower; a busy machine
        // alone stretches the ratio to about four.
        verdict.ratio("detect ISO-2022-JP with a stray byte / without", bench::median(a), bench::median(b), 6.0);
    }
    return verdict.exitCode();
}
