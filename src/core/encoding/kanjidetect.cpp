#include "core/encoding/modkanjicodeconvert.h"

#include "core/encoding/kanjitables.h"

#include <algorithm>

namespace kv {

using namespace kanji;

namespace {

inline bool asciiLetter(uchar b) { return inRange(b | 0x20, 'a', 'z'); }

// A letter of a European word written in UTF-8 (Latin-1 and Latin
// Extended-A letters; the signs x and / are not letters).
inline bool europeanLetter(char32_t c)
{
    return c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7;
}

inline bool cyrillicOrGreek(char32_t c) { return c >= 0x370 && c <= 0x52F; }

inline bool latinSign(char32_t c) { return (c >= 0xA0 && c <= 0xBF) || c == 0xD7 || c == 0xF7; }

// Characters a text written in UTF-8 is made of, beyond ASCII and the
// letters and signs handled above: punctuation and symbols, kana, kanji,
// Hangul, full-width forms, and everything past the BMP.
inline bool commonWide(char32_t c)
{
    return (c >= 0x2000 && c <= 0x2BFF)
           || (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3)
           || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || c == 0xFEFF
           || c >= 0x10000;
}

// Whether well-formed UTF-8 that also reads as EUC-JP or Shift_JIS is
// text in UTF-8. Read as UTF-8, Japanese bytes mostly give letters out of
// rare blocks, or Latin letters standing among kana, kanji and punctuation;
// the letters of a European word stand next to the ASCII letters of the
// same word, and UTF-8 Japanese decodes to kana and kanji.
bool readsAsUtf8(const uchar *p, qsizetype n)
{
    qsizetype fit = 0, odd = 0;
    for (qsizetype i = 0; i < n;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        // One run of non-ASCII characters.
        const qsizetype runStart = i;
        qsizetype runEnd = i;
        while (runEnd < n && p[runEnd] >= 0x80)
            runEnd += std::max(1, utf8Seq(p + runEnd, n - runEnd));
        const bool besideWord = (runStart > 0 && asciiLetter(p[runStart - 1]))
                                || (runEnd < n && asciiLetter(p[runEnd]));
        // Signs (degree, copyright, guillemets) go with words, figures and spaces.
        auto text = [](uchar b) { return asciiLetter(b) || inRange(b, '0', '9') || b == ' '; };
        const bool besideText = (runStart > 0 && text(p[runStart - 1])) || (runEnd < n && text(p[runEnd]));
        int letters = 0;
        for (qsizetype k = runStart; k < runEnd;) {
            const int len = std::max(1, utf8Seq(p + k, n - k));
            letters += cyrillicOrGreek(utf8Value(p + k, len)) ? 1 : 0;
            k += len;
        }
        for (qsizetype k = runStart; k < runEnd;) {
            const int len = std::max(1, utf8Seq(p + k, n - k));
            const char32_t c = utf8Value(p + k, len);
            k += len;
            if (europeanLetter(c)   ? besideWord
                : latinSign(c)      ? besideText
                : cyrillicOrGreek(c) ? letters >= 2
                                     : commonWide(c))
                ++fit;
            else
                ++odd;
        }
        i = runEnd;
        // A long text settles it early.
        if (fit - odd >= 64)
            return true;
    }
    return fit > odd;
}

// Whether every character of the bytes is valid: ASCII is passed eight
// bytes at a time, every other character by `step`, which moves i past it,
// or returns false when it is not valid.
template <typename Step>
inline bool allValid(const QByteArray &bytes, Step step)
{
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        if (i + 8 <= n && asciiWord(p + i)) {
            i += 8;
            continue;
        }
        if (!step(p, n, i))
            return false;
    }
    return true;
}

// How a text reads in one code: its characters of more than one byte that
// decode, and the sequences that do not (ill-formed, or pairs the code
// does not assign).
struct Tally
{
    qsizetype good = 0;
    qsizetype bad = 0;
    bool valid() const { return bad == 0; }
};

Tally tallySjis(const uchar *p, qsizetype n)
{
    const Cp932Tables &t = cp932();
    Tally r;
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        if (b < 0x80 || t.single[b]) {
            ++i;
            continue;
        }
        if (t.lead[b] && i + 1 < n && t.pair[(b << 8) | p[i + 1]] != 0) {
            ++r.good;
            i += 2;
        } else {
            ++r.bad;
            ++i;
        }
    }
    return r;
}

Tally tallyEuc(const uchar *p, qsizetype n)
{
    const Cp932Tables &t = cp932();
    Tally r;
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int used = 0;
        if (b == 0x8E) {
            used = i + 1 < n && inRange(p[i + 1], 0xA1, 0xDF) ? 2 : 0;
        } else if (b == 0x8F) {
            if (i + 2 < n && inRange(p[i + 1], 0xA1, 0xFE) && inRange(p[i + 2], 0xA1, 0xFE)
                && decodeJisX0212(p[i + 1], p[i + 2]) != 0)
                used = 3;
        } else if (inRange(b, 0xA1, 0xFE) && i + 1 < n && inRange(p[i + 1], 0xA1, 0xFE)) {
            uchar s1, s2;
            jisPairToSjis(uchar(b - 0x80), uchar(p[i + 1] - 0x80), s1, s2);
            used = t.pair[(s1 << 8) | s2] != 0 ? 2 : 0;
        }
        if (used) {
            ++r.good;
            i += used;
        } else {
            ++r.bad;
            ++i;
        }
    }
    return r;
}

Tally tallyUtf8(const uchar *p, qsizetype n)
{
    Tally r;
    for (qsizetype i = 0; i < n;) {
        const int len = utf8Seq(p + i, n - i);
        if (len <= 0) {
            ++r.bad;
            ++i;
        } else {
            r.good += len > 1 ? 1 : 0;
            i += len;
        }
    }
    return r;
}

// Whether bytes without a byte-order mark show the pattern of UTF-16LE: the
// high byte of each unit is mostly one value, which the low bytes seldom
// take. Only zero (ASCII, Latin) and 30 (kana, Japanese punctuation) make
// that pattern; any other shared value is as likely Shift_JIS lead bytes in
// step with a broken character.
bool looksUtf16Le(const uchar *p, qsizetype n)
{
    if (n < 2 || n % 2 != 0)
        return false;
    const qsizetype units = n / 2;
    for (const uchar h : {uchar(0x00), uchar(0x30)}) {
        qsizetype high = 0, low = 0;
        for (qsizetype i = 0; i + 1 < n; i += 2) {
            high += p[i + 1] == h ? 1 : 0;
            low += p[i] == h ? 1 : 0;
        }
        if (high * 2 >= units && low * 2 <= high)
            return true;
    }
    return false;
}

} // namespace

bool IsShiftJis(const QByteArray &bytes)
{
    return allValid(bytes, [](const uchar *p, qsizetype n, qsizetype &i) {
        const uchar b = p[i];
        if (inRange(b, 0x81, 0x9F) || inRange(b, 0xE0, 0xFC)) {
            if (i + 1 >= n)
                return false;
            const uchar t = p[i + 1];
            if (!(inRange(t, 0x40, 0x7E) || inRange(t, 0x80, 0xFC)))
                return false;
            i += 2;
        } else if (b <= 0x7F || inRange(b, 0xA1, 0xDF)) {
            ++i;
        } else {
            return false;
        }
        return true;
    });
}

bool IsEucJp(const QByteArray &bytes)
{
    return allValid(bytes, [](const uchar *p, qsizetype n, qsizetype &i) {
        const uchar b = p[i];
        if (b <= 0x7F) {
            ++i;
        } else if (b == 0x8E) {
            if (i + 1 >= n || !inRange(p[i + 1], 0xA1, 0xDF))
                return false;
            i += 2;
        } else if (b == 0x8F) {
            if (i + 2 >= n || !inRange(p[i + 1], 0xA1, 0xFE) || !inRange(p[i + 2], 0xA1, 0xFE))
                return false;
            i += 3;
        } else if (inRange(b, 0xA1, 0xFE)) {
            if (i + 1 >= n || !inRange(p[i + 1], 0xA1, 0xFE))
                return false;
            i += 2;
        } else {
            return false;
        }
        return true;
    });
}

bool IsUtf8(const QByteArray &bytes)
{
    return allValid(bytes, [](const uchar *p, qsizetype n, qsizetype &i) {
        const int len = utf8Seq(p + i, n - i);
        if (len <= 0)
            return false;
        i += len;
        return true;
    });
}

bool IsJis(const QByteArray &bytes)
{
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    int mode = 1;
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        if (b == 0x1B) {
            if (i + 2 >= n)
                return false;
            mode = jisEscMode(p[i + 1], p[i + 2]);
            if (mode == 0)
                return false;
            i += 3;
            continue;
        }
        if (mode == 1 ? b > 0x7F : !inRange(b, 0x20, 0x7F))
            return false;
        ++i;
    }
    return true;
}

int DetectKanjiCode(const QByteArray &bytes)
{
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n >= 3 && bytes.startsWith("\xEF\xBB\xBF") && IsUtf8(bytes))
        return kcUtf8Bom;
    if (n >= 3 && n % 2 == 0) {
        if (p[0] == 0xFF && p[1] == 0xFE)
            return kcUtf16LeBom;
        if (p[0] == 0xFE && p[1] == 0xFF)
            return kcUtf16BeBom;
    }
    bool jisTried = false;
    for (qsizetype i = 0; i < n; ++i) {
        const uchar b = p[i];
        if (b == 0x1B && !jisTried) {
            jisTried = true;
            if (IsJis(bytes))
                return kcJis;
        } else if (b > 0x7F) {
            const bool utf8 = IsUtf8(bytes);
            if (utf8 && readsAsUtf8(p, n))
                return kcUtf8;
            // A code is a candidate only when every character decodes: a
            // pair the code does not assign rules it out as surely as an
            // ill-formed one.
            const Tally sjis = IsShiftJis(bytes) ? tallySjis(p, n) : Tally{0, 1};
            const Tally euc = IsEucJp(bytes) ? tallyEuc(p, n) : Tally{0, 1};
            if (sjis.valid() && euc.valid())
                return GuessKanjiCode(bytes) == 3 ? kcEuc : kcShiftJis;
            if (sjis.valid())
                return kcShiftJis;
            if (euc.valid())
                return kcEuc;
            if (utf8)
                return kcUtf8;
            // No code fits. UTF-16 only on the evidence of its pattern or
            // of a byte-order mark standing alone; otherwise the code whose
            // characters of more than one byte mostly decode (a page with
            // one broken character), else none.
            const bool markAlone = n == 2 && (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"));
            if (markAlone || looksUtf16Le(p, n))
                return kcUtf16Le;
            const Tally counts[3] = {tallySjis(p, n), tallyEuc(p, n), tallyUtf8(p, n)};
            const int codes[3] = {kcShiftJis, kcEuc, kcUtf8};
            int best = -1;
            for (int k = 0; k < 3; ++k) {
                if (counts[k].good > 0 && counts[k].bad <= counts[k].good
                    && (best < 0 || counts[k].bad < counts[best].bad))
                    best = k;
            }
            return best < 0 ? kcDetect : codes[best];
        }
    }
    return kcShiftJis;
}

int GuessKanjiCode(const QByteArray &bytes)
{
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 2)
        return 1;
    qint64 s = 0, j = 0, e = 0;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const uchar b = p[i], c = p[i + 1];
        if (b == 0x1B) {
            if (c == 0x24 || c == 0x28)
                return 2;
            ++j; --s; --e;
        } else if (inRange(b, 0x80, 0xA0)) {
            if (inRange(c, 0x40, 0xFC))
                return 1;
            ++s; --j; --e;
        } else if (inRange(b, 0xA1, 0xDF)) {
            if (inRange(c, 0xE0, 0xFE))
                return 3;
            if (inRange(c, 0xA1, 0xDF)) {
                ++e; --s; --j;
            } else {
                ++e;
            }
        } else if (b >= 0xE0) {
            ++s; ++e; --j;
        } else if (b == 0) {
            return 0;
        }
    }
    if (s >= j && s >= e)
        return 1;
    if (j > s && j >= e)
        return 2;
    return 3;
}

int CodeTypeFromKanjiCode(int kanjiCode)
{
    switch (kanjiCode) {
    case kcShiftJis: return 0;
    case kcEuc: return 1;
    case kcJis: return 2;
    case kcUtf8: return 3;
    case kcUtf8Bom: return 4;
    default: return 9;
    }
}

int KanjiCodeFromCodeType(int codeType)
{
    switch (codeType) {
    case 0: return kcShiftJis;
    case 1: return kcEuc;
    case 2: return kcJis;
    case 3: return kcUtf8;
    case 4: return kcUtf8Bom;
    default: return kcDetect;
    }
}

CodeTypeGuess GuessCodeType(const QByteArray &bytes, int current)
{
    CodeTypeGuess g;
    g.detected = DetectKanjiCode(bytes);
    switch (g.detected) {
    case kcShiftJis: g.codeType = 0; break;
    case kcJis: g.codeType = current; break;   // the guess below decides
    case kcEuc: g.codeType = 1; break;
    case kcUtf8: g.codeType = 3; break;
    case kcUtf8Bom: g.codeType = 4; break;
    default: g.codeType = 9; break;
    }
    if (GuessKanjiCode(bytes) == 2) {
        g.codeType = 2;
        g.jisGuessed = true;
    }
    return g;
}

QString CharsetOfCodeType(int codeType)
{
    switch (codeType) {
    case 0: return QStringLiteral("Shift_JIS");
    case 1: return QStringLiteral("EUC-JP");
    case 2: return QStringLiteral("iso-2022-jp");
    case 3:
    case 4: return QStringLiteral("utf-8");
    default: return QString();
    }
}

} // namespace kv
