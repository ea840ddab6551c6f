#pragma once
// Shared pieces of the Japanese converter: the code page 932 tables, the
// pair arithmetic of JIS X 0208, UTF-8 sequences, output buffers and the
// decoders that more than one conversion uses.
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kv::kanji {

[[noreturn]] void raiseConvert();
[[noreturn]] void raiseIndex();

inline bool inRange(uchar b, uchar lo, uchar hi) { return lo <= b && b <= hi; }

// ---------------------------------------------------------------------------
// Code page 932 tables, taken from iconv "CP932" once.

struct Cp932Tables
{
    // Decoding: the character of a single byte (valid when single[b]) and of
    // a lead/trail pair (0 = none).
    bool single[256] = {};
    char16_t singleChar[256] = {};
    bool lead[256] = {};
    std::vector<char16_t> pair = std::vector<char16_t>(0x10000, 0);
    // The character of the lead/trail pair at p[i], 0 when the pair has
    // none; `used` is 2 for a lead byte with a trail byte in range, else 1.
    char16_t pairAt(const uchar *p, qsizetype i, qsizetype n, qsizetype &used) const
    {
        used = 1;
        const uchar b = p[i];
        if (!lead[b] || i + 1 >= n)
            return 0;
        const uchar tr = p[i + 1];
        if (tr < 0x40 || tr > 0xFC || tr == 0x7F)
            return 0;
        used = 2;
        return pair[(b << 8) | tr];
    }
    // Encoding: the Shift_JIS code of a BMP character (0 = none; U+0000 is
    // handled by the caller). jis leaves out the rows F0 to FC (user-defined
    // area, IBM extensions), which have no place in JIS X 0208 form, using
    // the NEC twins of the IBM extensions instead.
    std::vector<quint16> enc = std::vector<quint16>(0x10000, 0);
    std::vector<quint16> jis = std::vector<quint16>(0x10000, 0);
    // ASCII encodes as itself, so runs of it can be copied.
    bool asciiSame = false;

    Cp932Tables();

    char16_t decodes(quint16 code) const
    {
        if (code < 0x100)
            return single[code] ? singleChar[code] : char16_t(0xFFFF);
        return pair[code] ? pair[code] : char16_t(0xFFFF);
    }
};

const Cp932Tables &cp932();

// One JIS X 0212 character (EUC-JP 8F xx yy) and back, through iconv; rare.
char16_t decodeJisX0212(uchar b1, uchar b2);
bool encodeJisX0212(char16_t c, uchar &b1, uchar &b2);

// ---------------------------------------------------------------------------
// Pair arithmetic between Shift_JIS and JIS X 0208 row/cell bytes.

inline void sjisPairToJis(uchar l, uchar t, uchar &j1, uchar &j2)
{
    int L = l, T = t;
    if (L >= 0xE0) L -= 0x40;
    if (T >= 0x80) T -= 1;
    if (T >= 0x9E) {
        L = 2 * L - 0xE0;
        T -= 0x7D;
    } else {
        L = 2 * L - 0xE1;
        T -= 0x1F;
    }
    j1 = uchar(L);
    j2 = uchar(T);
}

inline void jisPairToSjis(uchar c1, uchar c2, uchar &s1, uchar &s2)
{
    int S1, S2;
    if (c1 & 1) {
        S1 = (c1 + 1) / 2 + 0x70;
        S2 = c2 + 0x1F;
    } else {
        S1 = c1 / 2 + 0x70;
        S2 = c2 + 0x7D;
    }
    if (S1 >= 0xA0) S1 += 0x40;
    if (S2 > 0x7E) S2 += 1;
    s1 = uchar(S1);
    s2 = uchar(S2);
}

// The JIS X 0208 row/cell of a Shift_JIS pair. The rows F0 to FC lie outside
// JIS X 0208: an IBM extension goes as its NEC twin, anything else as "?"
// (false).
inline bool sjisToJisCell(uchar l, uchar t, uchar &j1, uchar &j2)
{
    if (l >= 0xF0) {
        const Cp932Tables &tab = cp932();
        const char16_t c = tab.pair[(l << 8) | t];
        const quint16 twin = c ? tab.jis[c] : 0;
        if (twin < 0x100)
            return false;
        l = uchar(twin >> 8);
        t = uchar(twin);
    }
    sjisPairToJis(l, t, j1, j2);
    return true;
}

// ---------------------------------------------------------------------------
// ISO-2022-JP

// Output buffer of one pass, cut to its written length at the end.
class Out
{
public:
    explicit Out(qsizetype reserve) : m_buf(reserve, Qt::Uninitialized), m_p(ptr()) {}
    void ensure(qsizetype more)
    {
        const qsizetype used = m_p - ptr();
        if (used + more > m_buf.size()) {
            m_buf.resize(std::max(used + more, m_buf.size() * 2));
            m_p = ptr() + used;
        }
    }
    void put(uchar b) { *m_p++ = b; }
    void put(uchar a, uchar b) { m_p[0] = a; m_p[1] = b; m_p += 2; }
    void put(uchar a, uchar b, uchar c) { m_p[0] = a; m_p[1] = b; m_p[2] = c; m_p += 3; }
    QByteArray take()
    {
        m_buf.truncate(m_p - ptr());
        return std::move(m_buf);
    }

private:
    uchar *ptr() { return reinterpret_cast<uchar *>(m_buf.data()); }
    QByteArray m_buf;
    uchar *m_p;
};

inline constexpr uchar escJ2[3] = {0x1B, 0x24, 0x42};   // ESC $ B
inline constexpr uchar escAscii[3] = {0x1B, 0x28, 0x42}; // ESC ( B
inline constexpr uchar escKana[3] = {0x1B, 0x28, 0x49};  // ESC ( I

// The mode an ISO-2022-JP escape ESC s1 s2 switches to: 1 ASCII (or JIS
// Roman), 2 JIS X 0208, 3 half-width katakana; 0 for any other sequence.
inline int jisEscMode(uchar s1, uchar s2)
{
    if (s1 == 0x24 && (s2 == 0x42 || s2 == 0x40))
        return 2;
    if (s1 == 0x28 && (s2 == 0x4A || s2 == 0x42))
        return 1;
    if (s1 == 0x28 && s2 == 0x49)
        return 3;
    return 0;
}

// ---------------------------------------------------------------------------
// UTF-8

// Length of the well-formed UTF-8 sequence at p (0 = ill-formed, -1 = cut off
// by the end of the input).
inline int utf8Seq(const uchar *p, qsizetype left)
{
    const uchar b = p[0];
    if (b < 0x80)
        return 1;
    int len;
    uchar lo = 0x80, hi = 0xBF;
    if (inRange(b, 0xC2, 0xDF)) len = 2;
    else if (b == 0xE0) { len = 3; lo = 0xA0; }
    else if (inRange(b, 0xE1, 0xEC) || b == 0xEE || b == 0xEF) len = 3;
    else if (b == 0xED) { len = 3; hi = 0x9F; }
    else if (b == 0xF0) { len = 4; lo = 0x90; }
    else if (inRange(b, 0xF1, 0xF3)) len = 4;
    else if (b == 0xF4) { len = 4; hi = 0x8F; }
    else return 0;
    if (left < 2)
        return -1;
    if (!inRange(p[1], lo, hi))
        return 0;
    for (int k = 2; k < len; ++k) {
        if (k >= left)
            return -1;
        if (!inRange(p[k], 0x80, 0xBF))
            return 0;
    }
    return len;
}

inline char32_t utf8Value(const uchar *p, int len)
{
    switch (len) {
    case 1: return p[0];
    case 2: return char32_t((p[0] & 0x1F) << 6 | (p[1] & 0x3F));
    case 3: return char32_t((p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
    default:
        return char32_t((p[0] & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6
                        | (p[3] & 0x3F));
    }
}

inline bool asciiWord(const uchar *p)
{
    quint64 w;
    std::memcpy(&w, p, 8);
    return (w & 0x8080808080808080ULL) == 0;
}

// ---------------------------------------------------------------------------
// Decoders shared by the byte conversions and the documents.

// Code page 932 decoding into UTF-16 code units; returns the first bad byte
// or -1. Invalid bytes become U+FFFD.
qsizetype decodeSjis(const uchar *p, qsizetype n, char16_t *dst, qsizetype &written);
// The same into a string of its own.
qsizetype decodeSjis(const uchar *p, qsizetype n, QString &s);

// A code page 932 unit: below 0x100 one byte, otherwise lead and trail.
using Unit = quint16;

// A byte the one-pass conversions copy as it is: ASCII or half-width katakana.
inline bool cleanSingle(uchar b) { return b < 0x80 || inRange(b, 0xA1, 0xDF); }

// The UTF-8 bytes of a character of the basic plane written at d; the end.
inline uchar *putUtf8(uchar *d, char16_t c)
{
    if (c < 0x80) {
        *d++ = uchar(c);
    } else if (c < 0x800) {
        d[0] = uchar(0xC0 | (c >> 6));
        d[1] = uchar(0x80 | (c & 0x3F));
        d += 2;
    } else {
        d[0] = uchar(0xE0 | (c >> 12));
        d[1] = uchar(0x80 | ((c >> 6) & 0x3F));
        d[2] = uchar(0x80 | (c & 0x3F));
        d += 3;
    }
    return d;
}

// The EUC-JP bytes of a code page 932 unit written at d ("?" for a pair
// outside JIS X 0208); the end.
inline uchar *putEuc(uchar *d, Unit u)
{
    if (u < 0x80) {
        *d++ = uchar(u);
    } else if (u < 0x100) {
        d[0] = 0x8E;
        d[1] = uchar(u);
        d += 2;
    } else {
        uchar j1, j2;
        if (sjisToJisCell(uchar(u >> 8), uchar(u), j1, j2)) {
            d[0] = uchar(j1 + 0x80);
            d[1] = uchar(j2 + 0x80);
            d += 2;
        } else {
            *d++ = '?';
        }
    }
    return d;
}

// Strict UTF-8 decoding; one U+FFFD for each ill-formed byte.
qsizetype decodeUtf8(const uchar *p, qsizetype n, QString &s);

} // namespace kv::kanji
