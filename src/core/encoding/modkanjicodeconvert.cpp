// Conversion of bytes between the converter's codes. Detection lives in
// kanjidetect.cpp, documents to and from QString in kanjidecode.cpp and
// kanjiencode.cpp, the shared tables in kanjitables.cpp.
#include "core/encoding/modkanjicodeconvert.h"

#include "core/encoding/kanjifasttables.h"
#include "core/encoding/kanjitables.h"

#include <QtEndian>

namespace kv {

using namespace kanji;

namespace {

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
            const int m = jisEscMode(p[i + 1], p[i + 2]);
            if (m == 0) {
                ++i;
                continue;
            }
            mode = m;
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
    QString s;
    decodeSjis(reinterpret_cast<const uchar *>(in.constData()), in.size(), s);
    return s;
}

QByteArray cp932ToUtf16(const QByteArray &in)
{
    return utf16Bytes(cp932String(in));
}

// Unrepresentable characters become "?": the text is written, the character lost.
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

// Copies a run of eight ASCII bytes at once.
inline void copyWord(uchar *&d, const uchar *s, qsizetype &i)
{
    std::memcpy(d, s, 8);
    d += 8;
    i += 8;
}

// Length of the UTF-8 sequence at p[i]; raises as the two-pass route does
// where it is ill-formed.
inline int checkedSeq(const uchar *p, qsizetype n, qsizetype i)
{
    const int len = utf8Seq(p + i, n - i);
    if (len == 0)
        raiseConvert();
    if (len < 0)
        raiseIndex();
    return len;
}

// The code point at p[i], stepping i past it.
inline char32_t takeUtf8(const uchar *p, qsizetype n, qsizetype &i)
{
    const int len = checkedSeq(p, n, i);
    const char32_t c = utf8Value(p + i, len);
    i += len;
    return c;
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
            copyWord(d, p + i, i);
            continue;
        }
        const char32_t c = takeUtf8(p, n, i);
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
        i += checkedSeq(p, n, i);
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

QByteArray swapPairs(const QByteArray &in)
{
    if (in.size() % 2)
        raiseIndex();
    QByteArray r(in.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < r.size(); i += 2) {
        r[i] = in[i + 1];
        r[i + 1] = in[i];
    }
    return r;
}

// ---------------------------------------------------------------------------
// One-pass conversions. Every conversion between the Japanese codes goes
// through code page 932; these run both passes at once, one character at a
// time, for input made of clean characters (ASCII, half-width katakana, a
// lead byte with a trail byte). Anything else (a stray byte, a JIS X 0212
// character, an unknown escape) returns false and the input takes the
// two-pass route, so the result is always that route's.

// The room a worst case asked for and the text did not use is given back
// (large blocks shrink in place).
void fitTo(QByteArray &out)
{
    if (out.capacity() - out.size() > out.size() / 4)
        out.squeeze();
}

// No ESC and no byte above 0x7F among the eight at p.
inline bool plainAsciiWord(const uchar *p)
{
    quint64 w;
    std::memcpy(&w, p, 8);
    // A byte equal to 0x1B gives a zero byte in w ^ 0x1B..1B.
    const quint64 x = w ^ 0x1B1B1B1B1B1B1B1BULL;
    const quint64 zero = (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL;
    return (w & 0x8080808080808080ULL) == 0 && zero == 0;
}

// Writers of the second pass, one unit at a time.
struct ToSjis
{
    uchar *d;
    explicit ToSjis(uchar *out) : d(out) {}
    void put(Unit u)
    {
        if (u < 0x100) {
            *d++ = uchar(u);
        } else {
            d[0] = uchar(u >> 8);
            d[1] = uchar(u);
            d += 2;
        }
    }
    void finish() {}
};

struct ToEuc
{
    uchar *d;
    explicit ToEuc(uchar *out) : d(out) {}
    void put(Unit u) { d = putEuc(d, u); }
    void finish() {}
};

struct ToJis
{
    uchar *d;
    int mode = 1;
    explicit ToJis(uchar *out) : d(out) {}
    void esc(const uchar *e, int m)
    {
        if (mode != m) {
            d[0] = e[0];
            d[1] = e[1];
            d[2] = e[2];
            d += 3;
            mode = m;
        }
    }
    void put(Unit u)
    {
        if (u < 0x80) {
            esc(escAscii, 1);
            *d++ = uchar(u);
        } else if (u < 0x100) {
            esc(escKana, 3);
            *d++ = uchar(u - 0x80);
        } else {
            uchar j1, j2;
            if (sjisToJisCell(uchar(u >> 8), uchar(u), j1, j2)) {
                esc(escJ2, 2);
                d[0] = j1;
                d[1] = j2;
                d += 2;
            } else {
                esc(escAscii, 1);
                *d++ = '?';
            }
        }
    }
    void finish() { esc(escAscii, 1); }
};

struct ToUtf8
{
    uchar *d;
    const Cp932Tables &t = cp932();
    explicit ToUtf8(uchar *out) : d(out) {}
    // Units whose lead byte the code page reads alone do not come here.
    void put(Unit u)
    {
        if (u < 0x100) {
            d = putUtf8(d, t.singleChar[u]);
        } else {
            const char16_t c = t.pair[u];
            d = putUtf8(d, c ? c : char16_t(0xFFFD));
        }
    }
    void finish() {}
    bool takes(Unit u) const { return u < 0x100 || t.lead[u >> 8]; }
};

template <class W>
inline bool takes(const W &, Unit) { return true; }
inline bool takes(const ToUtf8 &w, Unit u) { return w.takes(u); }

// The readers below write either straight to a buffer or to a writer.
inline void putByte(uchar *&d, uchar b) { *d++ = b; }
template <class W>
inline void putByte(W &w, uchar b) { w.put(b); }

template <class W>
inline void copyWord(W &w, const uchar *s, qsizetype &i)
{
    for (int k = 0; k < 8; ++k)
        w.put(s[k]);
    i += 8;
}

// Walks ISO-2022-JP, copying ASCII and handing JIS X 0208 pairs to
// `pair(d, c1, c2)` (false where it has no output) and half-width katakana
// to `kana(d, b)`. False where the input is not clean.
template <class O, class Pair, class Kana>
bool readJis(const uchar *p, qsizetype n, O &d, Pair pair, Kana kana)
{
    int mode = 1;
    qsizetype i = 0;
    while (i < n) {
        const uchar b = p[i];
        if (b == 0x1B) {
            const int m = i + 2 < n ? jisEscMode(p[i + 1], p[i + 2]) : 0;
            if (m == 0)
                return false;
            mode = m;
            i += 3;
        } else if (mode == 2) {
            if (i + 1 >= n || !inRange(b, 0x21, 0x7E) || !inRange(p[i + 1], 0x21, 0x7E))
                return false;
            if (!pair(d, b, p[i + 1]))
                return false;
            i += 2;
        } else if (mode == 1) {
            if (i + 8 <= n && plainAsciiWord(p + i)) {
                copyWord(d, p + i, i);
                continue;
            }
            if (b >= 0x80)
                return false;
            putByte(d, b);
            ++i;
        } else {
            if (!inRange(b, 0x21, 0x5F))
                return false;
            kana(d, b);
            ++i;
        }
    }
    return true;
}

// Walks EUC-JP: `ascii(d)` runs before each ASCII byte or run is copied,
// `kana(d, b)` takes the byte after 8E, `pair(d, b1, b2)` a two-byte
// character (false where it has no output). False where the input is not
// clean.
template <class O, class Ascii, class Kana, class Pair>
bool readEuc(const uchar *p, qsizetype n, O &d, Ascii ascii, Kana kana, Pair pair)
{
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        if (b < 0x80) {
            ascii(d);
            if (i + 8 <= n && asciiWord(p + i)) {
                copyWord(d, p + i, i);
                continue;
            }
            putByte(d, b);
            ++i;
        } else if (b == 0x8E) {
            if (i + 1 >= n || !inRange(p[i + 1], 0xA1, 0xDF))
                return false;
            kana(d, p[i + 1]);
            i += 2;
        } else if (inRange(b, 0xA1, 0xFE) && i + 1 < n && inRange(p[i + 1], 0xA1, 0xFE)) {
            if (!pair(d, b, p[i + 1]))
                return false;
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

// Readers of the first pass; false when the input is not clean.
template <class W>
bool fromEuc(const uchar *p, qsizetype n, W &w)
{
    const bool clean = readEuc(
        p, n, w, [](W &) {}, [](W &o, uchar b) { o.put(Unit(b)); },
        [](W &o, uchar b1, uchar b2) {
            uchar s1, s2;
            jisPairToSjis(uchar(b1 - 0x80), uchar(b2 - 0x80), s1, s2);
            const Unit u = Unit(s1 << 8 | s2);
            if (!takes(o, u))
                return false;
            o.put(u);
            return true;
        });
    if (!clean)
        return false;
    w.finish();
    return true;
}

// Raises as the two-pass route does on ill-formed UTF-8.
template <class W>
bool fromUtf8(const uchar *p, qsizetype n, W &w)
{
    const Cp932Tables &t = cp932();
    for (qsizetype i = 0; i < n;) {
        if (t.asciiSame && i + 8 <= n && asciiWord(p + i)) {
            copyWord(w, p + i, i);
            continue;
        }
        const char32_t c = takeUtf8(p, n, i);
        const quint16 code = c == 0 ? 0 : c >= 0x10000 ? 0 : t.enc[c];
        Unit u = code;
        if (c != 0 && code == 0)
            u = '?';
        else if (code < 0x100 && !cleanSingle(uchar(code)))
            return false;
        w.put(u);
    }
    w.finish();
    return true;
}

// Runs a one-pass loop into a buffer of `room` bytes. The loop writes from
// the start it is given and returns its end, or null where the input is not
// clean (then the result is a null array).
template <class Loop>
QByteArray intoBuffer(const QByteArray &in, qsizetype room, Loop loop, bool fit = true)
{
    QByteArray out(room, Qt::Uninitialized);
    uchar *const start = reinterpret_cast<uchar *>(out.data());
    uchar *const end = loop(reinterpret_cast<const uchar *>(in.constData()), in.size(), start);
    if (!end)
        return QByteArray();
    out.truncate(end - start);
    if (fit)
        fitTo(out);
    return out;
}

// Writes one or two bytes packed as the EUC-JP tables hold them.
inline void putPair(uchar *&d, quint16 v)
{
    if (v < 0x100) {
        *d++ = uchar(v);
    } else {
        d[0] = uchar(v >> 8);
        d[1] = uchar(v);
        d += 2;
    }
}

// Writes UTF-8 packed as utf8OfJis holds it.
inline void putPacked(uchar *&d, quint32 v)
{
    d[0] = uchar(v);
    d[1] = uchar(v >> 8);
    d[2] = uchar(v >> 16);
    d += v >> 24;
}

// Code page 932 straight to UTF-8, as decoding to UTF-16 and encoding that.
QByteArray sjisToUtf8(const QByteArray &in)
{
    return intoBuffer(in, 3 * in.size(), [](const uchar *p, qsizetype n, uchar *d) {
        const Cp932Tables &t = cp932();
        for (qsizetype i = 0; i < n;) {
            if (t.asciiSame && i + 8 <= n && asciiWord(p + i)) {
                copyWord(d, p + i, i);
                continue;
            }
            const uchar b = p[i];
            if (b < 0x80 || t.single[b]) {
                d = putUtf8(d, t.singleChar[b]);
                ++i;
                continue;
            }
            qsizetype used;
            const char16_t c = t.pairAt(p, i, n, used);
            d = putUtf8(d, c ? c : char16_t(0xFFFD));
            i += used;
        }
        return d;
    });
}

// ISO-2022-JP to UTF-8 in one pass; a null array where the input is not clean.
QByteArray jisToUtf8(const QByteArray &in)
{
    return intoBuffer(in, 3 * in.size(), [](const uchar *p, qsizetype n, uchar *d) -> uchar * {
        const FastTables &f = fastTables();
        const bool clean = readJis(
            p, n, d,
            [&f](uchar *&o, uchar c1, uchar c2) {
                const quint32 v = f.utf8OfJis[size_t(c1 << 8 | c2)];
                if (v == 0)
                    return false;
                putPacked(o, v);
                return true;
            },
            // Half-width katakana U+FF61 to U+FF9F.
            [](uchar *&o, uchar b) { o = putUtf8(o, char16_t(0xFF61 + b - 0x21)); });
        return clean ? d : nullptr;
    });
}

// Code page 932 to EUC-JP through the pair table, as sjisToEuc.
QByteArray sjisToEucFast(const QByteArray &in)
{
    return intoBuffer(in, 2 * in.size(), [](const uchar *p, qsizetype n, uchar *d) {
        const FastTables &f = fastTables();
        for (qsizetype i = 0; i < n;) {
            if (i + 8 <= n && asciiWord(p + i)) {
                copyWord(d, p + i, i);
                continue;
            }
            const uchar b = p[i];
            if (b < 0x80) {
                *d++ = b;
                ++i;
            } else if (inRange(b, 0xA1, 0xDF)) {
                d[0] = 0x8E;
                d[1] = b;
                d += 2;
                ++i;
            } else {
                if (i + 1 >= n)
                    raiseIndex();
                putPair(d, f.eucOfSjis[size_t(b << 8 | p[i + 1])]);
                i += 2;
            }
        }
        return d;
    });
}

// ISO-2022-JP to EUC-JP or code page 932 in one pass. A JIS X 0208 pair
// goes through code page 932 and back unchanged (its lead byte stays below
// F0), so in EUC-JP it is the pair with the high bits set. A null array
// where the input is not clean.
template <bool Euc>
QByteArray jisToEucOrSjis(const QByteArray &in)
{
    // Code page 932 is never longer than the input (escapes only go), so
    // its buffer is the input's size and the little left over is not worth
    // a copy; a half-width kana doubles in EUC-JP.
    return intoBuffer(in, Euc ? 2 * in.size() : in.size(), [](const uchar *p, qsizetype n, uchar *d) -> uchar * {
        const bool clean = readJis(
            p, n, d,
            [](uchar *&o, uchar c1, uchar c2) {
                if (Euc) {
                    o[0] = uchar(c1 | 0x80);
                    o[1] = uchar(c2 | 0x80);
                } else {
                    jisPairToSjis(c1, c2, o[0], o[1]);
                }
                o += 2;
                return true;
            },
            [](uchar *&o, uchar b) {
                if (Euc)
                    *o++ = 0x8E;
                *o++ = uchar(b | 0x80);
            });
        return clean ? d : nullptr;
    }, Euc);
}

// EUC-JP to ISO-2022-JP in one pass, the other way round.
QByteArray eucToJis(const QByteArray &in)
{
    return intoBuffer(in, 3 * in.size() + 3, [](const uchar *p, qsizetype n, uchar *d) -> uchar * {
        int mode = 1;
        auto esc = [&mode](uchar *&o, const uchar *e, int m) {
            if (mode != m) {
                o[0] = e[0];
                o[1] = e[1];
                o[2] = e[2];
                o += 3;
                mode = m;
            }
        };
        const bool clean = readEuc(
            p, n, d, [&esc](uchar *&o) { esc(o, escAscii, 1); },
            [&esc](uchar *&o, uchar b) {
                esc(o, escKana, 3);
                *o++ = uchar(b - 0x80);
            },
            [&esc](uchar *&o, uchar b1, uchar b2) {
                esc(o, escJ2, 2);
                o[0] = uchar(b1 - 0x80);
                o[1] = uchar(b2 - 0x80);
                o += 2;
                return true;
            });
        if (!clean)
            return nullptr;
        esc(d, escAscii, 1);
        return d;
    });
}

// EUC-JP to UTF-8 in one pass; a null array where the input is not clean.
QByteArray eucToUtf8(const QByteArray &in)
{
    return intoBuffer(in, 2 * in.size(), [](const uchar *p, qsizetype n, uchar *d) -> uchar * {
        const FastTables &f = fastTables();
        const bool clean = readEuc(
            p, n, d, [](uchar *&) {},
            [](uchar *&o, uchar b) { o = putUtf8(o, char16_t(0xFF61 + b - 0xA1)); },
            [&f](uchar *&o, uchar b1, uchar b2) {
                const quint32 v = f.utf8OfJis[size_t((b1 - 0x80) << 8 | (b2 - 0x80))];
                if (v == 0)
                    return false;
                putPacked(o, v);
                return true;
            });
        return clean ? d : nullptr;
    });
}

// UTF-8 to EUC-JP in one pass; raises as the two-pass route does on
// ill-formed input, a null array where it must run.
QByteArray utf8ToEuc(const QByteArray &in)
{
    if (!cp932().asciiSame)
        return QByteArray();
    return intoBuffer(in, in.size(), [](const uchar *p, qsizetype n, uchar *d) -> uchar * {
        const FastTables &f = fastTables();
        for (qsizetype i = 0; i < n;) {
            if (i + 8 <= n && asciiWord(p + i)) {
                copyWord(d, p + i, i);
                continue;
            }
            const uchar b = p[i];
            if (b < 0x80) {
                *d++ = b;
                ++i;
                continue;
            }
            const char32_t c = takeUtf8(p, n, i);
            if (c >= 0x10000) {
                *d++ = '?';
                continue;
            }
            const quint16 v = f.eucOfChar[c];
            if (v == 0)
                return nullptr;
            putPair(d, v);
        }
        return d;
    });
}

// Runs a first-pass reader into writer W over a buffer of `room` bytes; a
// null array when the input is not clean.
template <class W, class R>
QByteArray fused(const QByteArray &in, qsizetype room, R read)
{
    return intoBuffer(in, room, [read](const uchar *p, qsizetype n, uchar *d) -> uchar * {
        W w(d);
        return read(p, n, w) ? w.d : nullptr;
    });
}

// The one-pass conversion from a Japanese code to another, or a null array
// where the two-pass route must run.
QByteArray onePass(const QByteArray &in, int from, int to)
{
    const qsizetype n = in.size();
    switch (from) {
    case kcEuc:
        if (to == kcShiftJis)
            return fused<ToSjis>(in, n, fromEuc<ToSjis>);
        if (to == kcJis)
            return eucToJis(in);
        if (to == kcUtf8)
            return eucToUtf8(in);
        break;
    case kcJis:
        if (to == kcShiftJis)
            return jisToEucOrSjis<false>(in);
        if (to == kcEuc)
            return jisToEucOrSjis<true>(in);
        if (to == kcUtf8)
            return jisToUtf8(in);
        break;
    case kcUtf8:
        if (to == kcEuc)
            return utf8ToEuc(in);
        if (to == kcJis)
            return fused<ToJis>(in, 3 * n + 3, fromUtf8<ToJis>);
        break;
    case kcShiftJis:
        if (to == kcUtf8)
            return sjisToUtf8(in);
        if (to == kcEuc)
            return sjisToEucFast(in);
        break;
    default:
        break;
    }
    return QByteArray();
}

QByteArray convert(const QByteArray &bytes, int from, int to, bool topLevel);

// The bytes behind a byte-order mark the input must start with.
QByteArray afterMark(const QByteArray &bytes, const char *mark)
{
    const qsizetype len = qsizetype(std::strlen(mark));
    if (bytes.size() < len)
        raiseIndex();
    if (!bytes.startsWith(mark))
        raiseConvert();
    return bytes.mid(len);
}

QByteArray dispatch(const QByteArray &bytes, int from, int to)
{
    const QByteArray direct = onePass(bytes, from, to);
    if (!direct.isNull())
        return direct;
    auto next = [to](const QByteArray &b, int f) { return convert(b, f, to, false); };
    switch (from) {
    case kcShiftJis:
        if (to == kcJis)
            return sjisToJis(bytes);
        if (to == kcEuc)
            return sjisToEuc(bytes);
        // Code page 932 yields no surrogates, so this is the UTF-16 route in one step.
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
        return next(afterMark(bytes, "\xEF\xBB\xBF"), kcUtf8);
    case kcUtf16Le:
        switch (to) {
        case kcUtf8:
            return utf16ToUtf8(bytes);
        case kcUtf8Bom:
            return convert(utf16ToUtf8(bytes), kcUtf8, kcUtf8Bom, false);
        case kcUtf16LeBom:
            return QByteArray("\xFF\xFE", 2) + bytes;
        case kcUtf16BeBom:
            return QByteArray("\xFE\xFF", 2) + swapPairs(bytes);
        default:
            return next(utf16ToCp932(bytes), kcShiftJis);
        }
    case kcUtf16LeBom:
        return next(afterMark(bytes, "\xFF\xFE"), kcUtf16Le);
    case kcUtf16BeBom:
        return next(swapPairs(afterMark(bytes, "\xFE\xFF")), kcUtf16Le);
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

} // namespace

QByteArray ConvertKanjiCode(const QByteArray &bytes, int from, int to)
{
    return convert(bytes, from, to, true);
}

} // namespace kv
