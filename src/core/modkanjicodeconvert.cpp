#include "core/modkanjicodeconvert.h"

#include "core/kverror.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <string>
#include <iconv.h>
#include <memory>
#include <vector>

namespace kv {

namespace {

using uchar = unsigned char;

[[noreturn]] void raiseConvert()
{
    throw RuntimeError(ConvertError, QString());
}

[[noreturn]] void raiseIndex()
{
    throw RuntimeError(IndexError, QStringLiteral("インデックスが有効範囲にありません。"));
}

inline bool inRange(uchar b, uchar lo, uchar hi) { return lo <= b && b <= hi; }

bool validCode(int c)
{
    switch (c) {
    case kcDetect: case kcShiftJis: case kcJis: case kcEuc: case kcUtf8: case kcUtf8Bom:
    case kcUtf16Le: case kcUtf16LeBom: case kcUtf16BeBom:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Code page 932 tables, taken from iconv "CP932" once.

class Iconv
{
public:
    Iconv(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Iconv() { if (ok()) iconv_close(m_cd); }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts one complete input; false when any of it cannot be converted.
    bool run(const char *in, size_t n, std::string &out)
    {
        if (!ok())
            return false;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        out.assign(n * 4 + 16, '\0');
        char *src = const_cast<char *>(in);
        char *dst = out.data();
        size_t left = n, room = out.size();
        if (iconv(m_cd, &src, &left, &dst, &room) == static_cast<size_t>(-1) || left != 0)
            return false;
        if (iconv(m_cd, nullptr, nullptr, &dst, &room) == static_cast<size_t>(-1))
            return false;
        out.resize(out.size() - room);
        return true;
    }

private:
    iconv_t m_cd;
};

struct Cp932Tables
{
    // Decoding: the character of a single byte (valid when single[b]) and of
    // a lead/trail pair (0 = none).
    bool single[256] = {};
    char16_t singleChar[256] = {};
    bool lead[256] = {};
    std::vector<char16_t> pair = std::vector<char16_t>(0x10000, 0);
    // Encoding: the Shift_JIS code of a BMP character (0 = none; U+0000 is
    // handled by the caller). jis leaves out the rows F0 to FC (user-defined
    // area, IBM extensions), which have no place in JIS X 0208 form, using
    // the NEC twins of the IBM extensions instead.
    std::vector<quint16> enc = std::vector<quint16>(0x10000, 0);
    std::vector<quint16> jis = std::vector<quint16>(0x10000, 0);
    // ASCII encodes as itself, so runs of it can be copied.
    bool asciiSame = false;

    Cp932Tables()
    {
        Iconv dec("UTF-16LE", "CP932");
        Iconv encoder("CP932", "UTF-16LE");
        std::string out;
        auto one = [&](const char *in, size_t n, char16_t &c) {
            if (!dec.run(in, n, out) || out.size() != 2)
                return false;
            c = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
            return true;
        };
        std::vector<quint16> firstNonIbm(0x10000, 0);
        std::vector<bool> dup(0x10000, false);
        auto note = [&](quint16 code, char16_t c) {
            if (enc[c] == 0 && !(c == 0 && code == 0))
                enc[c] = code;
            else if (enc[c] != code)
                dup[c] = true;
            if ((code >> 8) < 0xF0 && firstNonIbm[c] == 0)
                firstNonIbm[c] = code;
        };
        for (int b = 0; b < 256; ++b) {
            const char in = char(b);
            char16_t c = 0;
            if (one(&in, 1, c)) {
                single[b] = true;
                singleChar[b] = c;
                if (b != 0)
                    note(quint16(b), c);
            }
        }
        for (int l = 0x81; l <= 0xFC; ++l) {
            if (single[l])
                continue;
            lead[l] = true;
            for (int t = 0x40; t <= 0xFC; ++t) {
                if (t == 0x7F)
                    continue;
                const char in[2] = {char(l), char(t)};
                char16_t c = 0;
                if (one(in, 2, c) && c != 0) {
                    pair[(l << 8) | t] = c;
                    note(quint16((l << 8) | t), c);
                }
            }
        }
        // Where several codes give one character, encode as iconv does.
        for (int c = 1; c < 0x10000; ++c) {
            if (!dup[c])
                continue;
            const char in[2] = {char(c & 0xFF), char(c >> 8)};
            if (!encoder.run(in, 2, out) || out.empty() || out.size() > 2)
                continue;
            const quint16 code = out.size() == 1 ? quint16(uchar(out[0]))
                                                 : quint16((uchar(out[0]) << 8) | uchar(out[1]));
            if (decodes(code) == c)
                enc[c] = code;
        }
        for (int c = 0; c < 0x10000; ++c)
            jis[c] = (enc[c] >> 8) >= 0xF0 ? firstNonIbm[c] : enc[c];
        asciiSame = true;
        for (int c = 1; c < 0x80; ++c)
            asciiSame = asciiSame && enc[c] == c;
    }

    char16_t decodes(quint16 code) const
    {
        if (code < 0x100)
            return single[code] ? singleChar[code] : char16_t(0xFFFF);
        return pair[code] ? pair[code] : char16_t(0xFFFF);
    }
};

const Cp932Tables &cp932()
{
    static const Cp932Tables t;
    return t;
}

// One JIS X 0212 character (EUC-JP 8F xx yy) and back, through iconv; rare.
char16_t decodeJisX0212(uchar b1, uchar b2)
{
    static Iconv cd("UTF-16LE", "EUC-JP");
    std::string out;
    const char in[3] = {char(0x8F), char(b1), char(b2)};
    if (!cd.run(in, 3, out) || out.size() != 2)
        return 0;
    return char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
}

bool encodeJisX0212(char16_t c, uchar &b1, uchar &b2)
{
    static Iconv cd("EUC-JP", "UTF-16LE");
    std::string out;
    const char in[2] = {char(c & 0xFF), char(c >> 8)};
    if (!cd.run(in, 2, out) || out.size() != 3 || uchar(out[0]) != 0x8F)
        return false;
    b1 = uchar(out[1]);
    b2 = uchar(out[2]);
    return true;
}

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

const uchar escJ2[3] = {0x1B, 0x24, 0x42};   // ESC $ B
const uchar escAscii[3] = {0x1B, 0x28, 0x42}; // ESC ( B
const uchar escKana[3] = {0x1B, 0x28, 0x49};  // ESC ( I

// ---------------------------------------------------------------------------
// The byte converters.

QByteArray sjisToJis(const QByteArray &in)
{
    const uchar *p = reinterpret_cast<const uchar *>(in.constData());
    const qsizetype n = in.size();
    Out o(n + n / 2 + 16);
    int mode = 1;
    auto esc = [&](const uchar *e, int m) {
        if (mode != m) {
            o.ensure(3);
            o.put(e[0], e[1], e[2]);
            mode = m;
        }
    };
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        if (b < 0x80) {
            esc(escAscii, 1);
            o.ensure(1);
            o.put(b);
            ++i;
        } else if (inRange(b, 0xA1, 0xDF)) {
            esc(escKana, 3);
            o.ensure(1);
            o.put(uchar(b - 0x80));
            ++i;
        } else {
            if (i + 1 >= n)
                raiseIndex();
            uchar j1, j2;
            if (sjisToJisCell(b, p[i + 1], j1, j2)) {
                esc(escJ2, 2);
                o.ensure(2);
                o.put(j1, j2);
            } else {
                esc(escAscii, 1);
                o.ensure(1);
                o.put('?');
            }
            i += 2;
        }
    }
    esc(escAscii, 1);
    return o.take();
}

QByteArray jisToSjis(const QByteArray &in)
{
    const uchar *p = reinterpret_cast<const uchar *>(in.constData());
    const qsizetype n = in.size();
    Out o(n);
    int mode = 1;
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        if (b == 0x1B) {
            if (i + 2 >= n)
                raiseIndex();
            const uchar s1 = p[i + 1], s2 = p[i + 2];
            if (s1 == 0x24 && (s2 == 0x42 || s2 == 0x40))
                mode = 2;
            else if (s1 == 0x28 && (s2 == 0x4A || s2 == 0x42))
                mode = 1;
            else if (s1 == 0x28 && s2 == 0x49)
                mode = 3;
            else {
                ++i;
                continue;
            }
            i += 3;
        } else if (mode == 1) {
            o.put(b);
            ++i;
        } else if (mode == 3) {
            o.put(uchar(b | 0x80));
            ++i;
        } else {
            if (i + 1 >= n)
                raiseIndex();
            uchar s1, s2;
            jisPairToSjis(b, p[i + 1], s1, s2);
            o.put(s1, s2);
            i += 2;
        }
    }
    return o.take();
}

QByteArray eucToSjis(const QByteArray &in)
{
    const uchar *p = reinterpret_cast<const uchar *>(in.constData());
    const qsizetype n = in.size();
    Out o(n);
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        if (b < 0x80) {
            o.put(b);
            ++i;
        } else if (b == 0x8E) {
            if (i + 1 >= n)
                raiseIndex();
            o.put(p[i + 1]);
            i += 2;
        } else if (b == 0x8F) {
            o.put('?');
            i += 3;
        } else {
            if (i + 1 >= n)
                raiseIndex();
            uchar s1, s2;
            jisPairToSjis(uchar(b - 0x80), uchar(p[i + 1] - 0x80), s1, s2);
            o.put(s1, s2);
            i += 2;
        }
    }
    return o.take();
}

QByteArray sjisToEuc(const QByteArray &in)
{
    const uchar *p = reinterpret_cast<const uchar *>(in.constData());
    const qsizetype n = in.size();
    Out o(n + n / 2 + 4);
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        o.ensure(2);
        if (b < 0x80) {
            o.put(b);
            ++i;
        } else if (inRange(b, 0xA1, 0xDF)) {
            o.put(0x8E, b);
            ++i;
        } else {
            if (i + 1 >= n)
                raiseIndex();
            uchar j1, j2;
            if (sjisToJisCell(b, p[i + 1], j1, j2))
                o.put(uchar(j1 + 0x80), uchar(j2 + 0x80));
            else
                o.put('?');
            i += 2;
        }
    }
    return o.take();
}

// Code page 932 decoding into UTF-16 code units; returns the first bad byte
// or -1. Invalid bytes become U+FFFD.
qsizetype decodeSjis(const uchar *p, qsizetype n, char16_t *dst, qsizetype &written)
{
    const Cp932Tables &t = cp932();
    qsizetype bad = -1;
    char16_t *d = dst;
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        if (b < 0x80) {
            *d++ = t.singleChar[b];
            ++i;
        } else if (t.single[b]) {
            *d++ = t.singleChar[b];
            ++i;
        } else {
            char16_t c = 0;
            qsizetype used = 1;
            if (t.lead[b] && i + 1 < n) {
                const uchar tr = p[i + 1];
                if (inRange(tr, 0x40, 0xFC) && tr != 0x7F) {
                    c = t.pair[(b << 8) | tr];
                    used = 2;
                }
            }
            if (c == 0) {
                c = 0xFFFD;
                if (bad < 0)
                    bad = i;
            }
            *d++ = c;
            i += used;
        }
    }
    written = d - dst;
    return bad;
}

QByteArray utf16Bytes(const QString &s)
{
    QByteArray r(s.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(s.utf16(), s.size(), r.data());
    return r;
}

QString utf16String(const QByteArray &b)
{
    if (b.size() % 2)
        raiseIndex();
    QString s(b.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(b.constData(), s.size(), s.data());
    return s;
}

QString cp932String(const QByteArray &in)
{
    QString s(in.size(), Qt::Uninitialized);
    qsizetype w = 0;
    decodeSjis(reinterpret_cast<const uchar *>(in.constData()), in.size(),
               reinterpret_cast<char16_t *>(s.data()), w);
    s.truncate(w);
    return s;
}

QByteArray cp932ToUtf16(const QByteArray &in)
{
    return utf16Bytes(cp932String(in));
}

// Unrepresentable characters become "?", as the platform's default does.
QByteArray utf16ToCp932(const QByteArray &in)
{
    const QString s = utf16String(in);
    const Cp932Tables &t = cp932();
    Out o(s.size() * 2);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        const quint16 code = c == 0 ? 0 : t.enc[c];
        if (c != 0 && code == 0) {
            if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
                ++i;
            o.put('?');
        } else if (code < 0x100) {
            o.put(uchar(code));
        } else {
            o.put(uchar(code >> 8), uchar(code));
        }
    }
    return o.take();
}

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

// Strict UTF-8 decoding; one U+FFFD for each ill-formed byte.
qsizetype decodeUtf8(const uchar *p, qsizetype n, QString &s)
{
    s = QString(n, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(s.data());
    char16_t *const start = d;
    qsizetype bad = -1;
    for (qsizetype i = 0; i < n;) {
        if (i + 8 <= n && asciiWord(p + i)) {
            for (int k = 0; k < 8; ++k)
                *d++ = p[i + k];
            i += 8;
            continue;
        }
        const int len = utf8Seq(p + i, n - i);
        if (len <= 0) {
            if (bad < 0)
                bad = i;
            *d++ = 0xFFFD;
            ++i;
            continue;
        }
        const char32_t c = utf8Value(p + i, len);
        if (c >= 0x10000) {
            *d++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
            *d++ = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            *d++ = char16_t(c);
        }
        i += len;
    }
    s.truncate(d - start);
    return bad;
}

// Well-formed UTF-8 straight to code page 932, byte for byte what the
// UTF-16 route gives ("?" for what the code page lacks), in one pass.
QByteArray utf8ToCp932(const QByteArray &in)
{
    const Cp932Tables &t = cp932();
    const uchar *p = reinterpret_cast<const uchar *>(in.constData());
    const qsizetype n = in.size();
    // No sequence comes out longer than it went in.
    QByteArray out(n, Qt::Uninitialized);
    uchar *d = reinterpret_cast<uchar *>(out.data());
    uchar *const start = d;
    for (qsizetype i = 0; i < n;) {
        if (t.asciiSame && i + 8 <= n && asciiWord(p + i)) {
            std::memcpy(d, p + i, 8);
            d += 8;
            i += 8;
            continue;
        }
        const int len = utf8Seq(p + i, n - i);
        if (len == 0)
            raiseConvert();
        if (len < 0)
            raiseIndex();
        const char32_t c = utf8Value(p + i, len);
        i += len;
        const quint16 code = c == 0 ? 0 : c >= 0x10000 ? 0 : t.enc[c];
        if (c != 0 && code == 0) {
            *d++ = '?';
        } else if (code < 0x100) {
            *d++ = uchar(code);
        } else {
            *d++ = uchar(code >> 8);
            *d++ = uchar(code);
        }
    }
    out.truncate(d - start);
    return out;
}

QByteArray utf8ToUtf16(const QByteArray &in)
{
    const uchar *p = reinterpret_cast<const uchar *>(in.constData());
    const qsizetype n = in.size();
    for (qsizetype i = 0; i < n;) {
        const int len = utf8Seq(p + i, n - i);
        if (len == 0)
            raiseConvert();
        if (len < 0)
            raiseIndex();
        i += len;
    }
    QString s;
    decodeUtf8(p, n, s);
    return utf16Bytes(s);
}

// Surrogate pairs become one four-byte sequence; a lone surrogate is an error.
QByteArray utf16ToUtf8(const QByteArray &in)
{
    const QString s = utf16String(in);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            raiseConvert();
    }
    return s.toUtf8();
}

QByteArray swapPairs(const QByteArray &in, qsizetype from)
{
    if ((in.size() - from) % 2)
        raiseIndex();
    QByteArray r(in.size() - from, Qt::Uninitialized);
    for (qsizetype i = 0; i < r.size(); i += 2) {
        r[i] = in[from + i + 1];
        r[i + 1] = in[from + i];
    }
    return r;
}

QByteArray convert(const QByteArray &bytes, int from, int to, bool topLevel);

QByteArray dispatch(const QByteArray &bytes, int from, int to)
{
    auto next = [to](const QByteArray &b, int f) { return convert(b, f, to, false); };
    switch (from) {
    case kcShiftJis:
        if (to == kcJis)
            return sjisToJis(bytes);
        if (to == kcEuc)
            return sjisToEuc(bytes);
        // Code page 932 yields no surrogates, so this is the UTF-16 route in one step.
        if (to == kcUtf8)
            return cp932String(bytes).toUtf8();
        return next(cp932ToUtf16(bytes), kcUtf16Le);
    case kcJis:
        return next(jisToSjis(bytes), kcShiftJis);
    case kcEuc:
        return next(eucToSjis(bytes), kcShiftJis);
    case kcUtf8:
        if (to == kcUtf8Bom)
            return QByteArray("\xEF\xBB\xBF", 3) + bytes;
        if (to == kcShiftJis || to == kcJis || to == kcEuc)
            return next(utf8ToCp932(bytes), kcShiftJis);
        return next(utf8ToUtf16(bytes), kcUtf16Le);
    case kcUtf8Bom:
        if (bytes.size() < 3)
            raiseIndex();
        if (!bytes.startsWith("\xEF\xBB\xBF"))
            raiseConvert();
        return next(bytes.mid(3), kcUtf8);
    case kcUtf16Le:
        switch (to) {
        case kcUtf8:
            return utf16ToUtf8(bytes);
        case kcUtf8Bom:
            return convert(utf16ToUtf8(bytes), kcUtf8, kcUtf8Bom, false);
        case kcUtf16LeBom:
            return QByteArray("\xFF\xFE", 2) + bytes;
        case kcUtf16BeBom:
            return QByteArray("\xFE\xFF", 2) + swapPairs(bytes, 0);
        default:
            return next(utf16ToCp932(bytes), kcShiftJis);
        }
    case kcUtf16LeBom:
        if (bytes.size() < 2)
            raiseIndex();
        if (!bytes.startsWith("\xFF\xFE"))
            raiseConvert();
        return next(bytes.mid(2), kcUtf16Le);
    case kcUtf16BeBom:
        if (bytes.size() < 2)
            raiseIndex();
        if (!bytes.startsWith("\xFE\xFF"))
            raiseConvert();
        return next(swapPairs(bytes, 2), kcUtf16Le);
    default:
        raiseConvert();
    }
}

QByteArray convert(const QByteArray &bytes, int from, int to, bool topLevel)
{
    if (!validCode(from) || !validCode(to))
        raiseConvert();
    if (from == to || bytes.isEmpty() || to == kcDetect)
        return bytes;
    if (from == kcDetect && topLevel) {
        from = DetectKanjiCode(bytes);
        if (from == kcDetect)
            return QByteArray();
    } else if (from == kcDetect) {
        raiseConvert();
    }
    return dispatch(bytes, from, to);
}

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

} // namespace

// ---------------------------------------------------------------------------

QByteArray ConvertKanjiCode(const QByteArray &bytes, int from, int to)
{
    return convert(bytes, from, to, true);
}

bool IsShiftJis(const QByteArray &bytes)
{
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        if (i + 8 <= n && asciiWord(p + i)) {
            i += 8;
            continue;
        }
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
    }
    return true;
}

bool IsEucJp(const QByteArray &bytes)
{
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        if (i + 8 <= n && asciiWord(p + i)) {
            i += 8;
            continue;
        }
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
    }
    return true;
}

bool IsUtf8(const QByteArray &bytes)
{
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        if (i + 8 <= n && asciiWord(p + i)) {
            i += 8;
            continue;
        }
        const int len = utf8Seq(p + i, n - i);
        if (len <= 0)
            return false;
        i += len;
    }
    return true;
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
            const uchar s1 = p[i + 1], s2 = p[i + 2];
            if (s1 == 0x24 && (s2 == 0x42 || s2 == 0x40))
                mode = 2;
            else if (s1 == 0x28 && (s2 == 0x4A || s2 == 0x42))
                mode = 1;
            else if (s1 == 0x28 && s2 == 0x49)
                mode = 3;
            else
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
            const bool sjis = IsShiftJis(bytes);
            const bool euc = IsEucJp(bytes);
            if (utf8 && !sjis && !euc)
                return kcUtf8;
            if (sjis && euc)
                return GuessKanjiCode(bytes) == 3 ? kcEuc : kcShiftJis;
            if (sjis)
                return kcShiftJis;
            if (euc)
                return kcEuc;
            return n % 2 == 0 ? kcUtf16Le : kcDetect;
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

// ---------------------------------------------------------------------------
// Documents to and from QString.

namespace {

// The Shift_JIS code of a JIS X 0208 pair (bytes 21 to 7E), via the pair
// arithmetic, decoded through the code page 932 table.
inline char16_t jisPairChar(const Cp932Tables &t, uchar c1, uchar c2)
{
    uchar s1, s2;
    jisPairToSjis(c1, c2, s1, s2);
    return t.pair[(s1 << 8) | s2];
}

qsizetype decodeEuc(const uchar *p, qsizetype n, QString &s)
{
    const Cp932Tables &t = cp932();
    s = QString(n, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(s.data());
    char16_t *const start = d;
    qsizetype bad = -1;
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        char16_t c = 0;
        int used = 1;
        if (b < 0x80) {
            c = b;
        } else if (b == 0x8E) {
            if (i + 1 < n && inRange(p[i + 1], 0xA1, 0xDF)) {
                c = char16_t(0xFF61 + p[i + 1] - 0xA1);
                used = 2;
            }
        } else if (b == 0x8F) {
            if (i + 2 < n && inRange(p[i + 1], 0xA1, 0xFE) && inRange(p[i + 2], 0xA1, 0xFE)) {
                c = decodeJisX0212(p[i + 1], p[i + 2]);
                used = 3;
            }
        } else if (inRange(b, 0xA1, 0xFE) && i + 1 < n && inRange(p[i + 1], 0xA1, 0xFE)) {
            c = jisPairChar(t, uchar(b - 0x80), uchar(p[i + 1] - 0x80));
            used = 2;
        }
        if (c == 0 && b != 0) {
            c = 0xFFFD;
            if (bad < 0)
                bad = i;
        }
        *d++ = c;
        i += used;
    }
    s.truncate(d - start);
    return bad;
}

qsizetype decodeJis(const uchar *p, qsizetype n, QString &s)
{
    const Cp932Tables &t = cp932();
    s = QString(n, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(s.data());
    char16_t *const start = d;
    qsizetype bad = -1;
    int mode = 1;
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        char16_t c = 0;
        int used = 1;
        if (b == 0x1B) {
            int m = 0;
            if (i + 2 < n) {
                const uchar s1 = p[i + 1], s2 = p[i + 2];
                if (s1 == 0x24 && (s2 == 0x42 || s2 == 0x40))
                    m = 2;
                else if (s1 == 0x28 && (s2 == 0x42 || s2 == 0x4A))
                    m = 1;
                else if (s1 == 0x28 && s2 == 0x49)
                    m = 3;
            }
            if (m) {
                mode = m;
                i += 3;
                continue;
            }
        } else if (b < 0x21 || (mode == 1 && b < 0x80)) {
            c = b;   // controls pass in every mode
        } else if (mode == 3 && inRange(b, 0x21, 0x5F)) {
            c = char16_t(0xFF61 + b - 0x21);
        } else if (mode == 2 && inRange(b, 0x21, 0x7E) && i + 1 < n
                   && inRange(p[i + 1], 0x21, 0x7E)) {
            c = jisPairChar(t, b, p[i + 1]);
            used = 2;
        }
        if (c == 0 && b != 0) {
            c = 0xFFFD;
            if (bad < 0)
                bad = i;
        }
        *d++ = c;
        i += used;
    }
    s.truncate(d - start);
    return bad;
}

} // namespace

DecodedText DecodeText(const QByteArray &bytes, int codeType)
{
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    DecodedText r;
    switch (codeType) {
    case 0:
    case 9: {
        r.text = QString(n, Qt::Uninitialized);
        qsizetype w = 0;
        r.firstBadByte = decodeSjis(p, n, reinterpret_cast<char16_t *>(r.text.data()), w);
        r.text.truncate(w);
        break;
    }
    case 1:
        r.firstBadByte = decodeEuc(p, n, r.text);
        break;
    case 2:
        r.firstBadByte = decodeJis(p, n, r.text);
        break;
    case 3:
        r.firstBadByte = decodeUtf8(p, n, r.text);
        break;
    case 4: {
        const qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        r.firstBadByte = decodeUtf8(p + skip, n - skip, r.text);
        if (r.firstBadByte >= 0)
            r.firstBadByte += skip;
        break;
    }
    default:
        raiseConvert();
    }
    return r;
}

EncodedText EncodeText(const QString &text, int codeType)
{
    if (codeType < 0 || codeType > 4)
        raiseConvert();
    EncodedText r;
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    auto fail = [&](qsizetype i) {
        r.badPos = i;
        r.badChar = s[i];
        if (QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
            r.badChar = QChar::surrogateToUcs4(s[i], s[i + 1]);
        r.bytes.clear();
        return r;
    };

    if (codeType >= 3) {
        for (qsizetype i = 0; i < n; ++i) {
            if (QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
                ++i;
            else if (QChar::isSurrogate(s[i]))
                return fail(i);
        }
        r.bytes = text.toUtf8();
        return r;
    }

    const Cp932Tables &t = cp932();
    const std::vector<quint16> &table = codeType == 0 ? t.enc : t.jis;
    Out o(n * 2 + 16);
    int mode = 1;   // ISO-2022-JP: 1 ASCII, 2 JIS X 0208, 3 katakana
    auto esc = [&](const uchar *e, int m) {
        if (mode != m) {
            o.put(e[0], e[1], e[2]);
            mode = m;
        }
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        // In ISO-2022-JP an ESC starts a mode switch: as text it cannot be held.
        if (codeType == 2 && c == 0x1B)
            return fail(i);
        const quint16 code = c == 0 ? 0 : table[c];
        if (c != 0 && code == 0) {
            uchar x1, x2;
            if (codeType == 1 && !QChar::isSurrogate(c) && encodeJisX0212(c, x1, x2)) {
                o.ensure(3);
                o.put(0x8F, x1, x2);
                continue;
            }
            return fail(i);
        }
        o.ensure(6);
        if (code < 0x80) {
            if (codeType == 2)
                esc(escAscii, 1);
            o.put(uchar(code));
        } else if (code < 0x100) {
            if (codeType == 0) {
                o.put(uchar(code));
            } else if (codeType == 1) {
                o.put(0x8E, uchar(code));
            } else {
                esc(escKana, 3);
                o.put(uchar(code - 0x80));
            }
        } else if (codeType == 0) {
            o.put(uchar(code >> 8), uchar(code));
        } else {
            uchar j1, j2;
            sjisPairToJis(uchar(code >> 8), uchar(code), j1, j2);
            if (codeType == 1) {
                o.put(uchar(j1 + 0x80), uchar(j2 + 0x80));
            } else {
                esc(escJ2, 2);
                o.put(j1, j2);
            }
        }
    }
    o.ensure(3);
    if (codeType == 2)
        esc(escAscii, 1);
    r.bytes = o.take();
    return r;
}

} // namespace kv
