// Conversion of bytes between the converter's codes. Detection lives in
// kanjidetect.cpp, documents to and from QString in kanjidecode.cpp and
// kanjiencode.cpp, the shared tables in kanjitables.cpp.
#include "core/modkanjicodeconvert.h"

#include "core/kanjitables.h"

#include <QtEndian>

namespace kv {

using namespace kanji;

namespace {

// kcDetect passes as a target too; convert then hands the bytes back unchanged.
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
    // Only a first guess at the size. Alternating ASCII and kana needs an escape per byte, four
    // bytes out for one in, so each write below calls ensure first.
    Out o(n + n / 2 + 16);
    // The character set in force: 1 is ASCII, 2 two-byte characters, 3 half-width kana. The same
    // numbers serve in jisToSjis.
    int mode = 1;
    auto esc = [&](const uchar *e, int m) {
        // An escape is written only when the set changes, so a run of like characters shares one.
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
            // Kana move to the seven-bit range: 0xB1 becomes 0x31, and jisToSjis sets the high bit
            // again.
            o.put(uchar(b - 0x80));
            ++i;
        } else {
            // Any other byte is taken as the first of a pair. The read of p[i + 1] below relies on
            // raiseIndex not returning when the input ends here.
            if (i + 1 >= n)
                raiseIndex();
            uchar j1, j2;
            if (sjisToJisCell(b, p[i + 1], j1, j2)) {
                esc(escJ2, 2);
                o.ensure(2);
                o.put(j1, j2);
            } else {
                // A pair without a JIS cell becomes one "?", written in ASCII mode because in
                // two-byte mode it would be read as half of a character. Both input bytes are
                // consumed.
                esc(escAscii, 1);
                o.ensure(1);
                o.put('?');
            }
            i += 2;
        }
    }
    // The output must end in ASCII, so that text joined behind it is read correctly; nothing is
    // added if that mode is already in force.
    esc(escAscii, 1);
    return o.take();
}

QByteArray jisToSjis(const QByteArray &in)
{
    const uchar *p = reinterpret_cast<const uchar *>(in.constData());
    const qsizetype n = in.size();
    // Every branch writes at most as many bytes as it reads, so n is enough and no ensure is
    // needed.
    Out o(n);
    int mode = 1;
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        if (b == 0x1B) {
            // An escape is tested for before the mode, so it is recognised in each of them; it
            // needs two more bytes, and without them the input counts as cut off.
            if (i + 2 >= n)
                raiseIndex();
            const int m = jisEscMode(p[i + 1], p[i + 2]);
            if (m == 0) {
                // An unknown sequence loses only its 0x1B; the bytes behind it are read as data in
                // the current mode.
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
            // Both bytes are taken as one character without a look for an escape in the second.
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
            // The prefix 0x8E goes and the kana byte stays, since it has the same value in
            // Shift_JIS: 0x8E 0xB1 becomes 0xB1.
            o.put(p[i + 1]);
            i += 2;
        } else if (b == 0x8F) {
            // Three-byte characters have no Shift_JIS form here, so the whole sequence becomes one
            // "?".
            o.put('?');
            i += 3;
        } else {
            if (i + 1 >= n)
                raiseIndex();
            uchar s1, s2;
            // EUC is the JIS pair with both high bits set: 0xA4 0xA2 is passed on as 0x24 0x22.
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
        // No branch writes more than two bytes, so one call covers them all. It is needed because
        // kana double in size, and pure kana text outgrows the first guess.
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
    // The byte order is little-endian whatever the host's, and no mark is added; dispatch does
    // that.
    qToLittleEndian<quint16>(s.utf16(), s.size(), r.data());
    return r;
}

QString utf16String(const QByteArray &b)
{
    // An odd count cannot be whole 16-bit units. Surrogates are not checked here; utf16ToUtf8 does
    // that itself.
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
        // A 0 in the table means "no such character", so U+0000, whose code really is 0, is
        // handled apart from it.
        const quint16 code = c == 0 ? 0 : t.enc[c];
        if (c != 0 && code == 0) {
            // A surrogate pair is one character, so its second half is skipped and it yields one
            // "?" instead of two.
            if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
                ++i;
            o.put('?');
        } else if (code < 0x100) {
            o.put(uchar(code));
        } else {
            // The lead byte goes first: code 0x82A0 is written as 0x82 0xA0.
            o.put(uchar(code >> 8), uchar(code));
        }
    }
    return o.take();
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
        // Eight ASCII bytes are copied at once, but only if the table leaves ASCII unchanged and
        // eight bytes remain to be read.
        if (t.asciiSame && i + 8 <= n && asciiWord(p + i)) {
            std::memcpy(d, p + i, 8);
            d += 8;
            i += 8;
            continue;
        }
        // Zero and a negative length raise different errors, the same ones as in utf8ToUtf16, so
        // both routes fail alike.
        const int len = utf8Seq(p + i, n - i);
        if (len == 0)
            raiseConvert();
        if (len < 0)
            raiseIndex();
        const char32_t c = utf8Value(p + i, len);
        i += len;
        // The table is looked up only below 0x10000. A four-byte sequence therefore becomes one
        // "?", matching the single "?" that utf16ToCp932 writes for a surrogate pair.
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
    // The buffer was sized for the longest case; cut it to the bytes written.
    out.truncate(d - start);
    return out;
}

QByteArray utf8ToUtf16(const QByteArray &in)
{
    const uchar *p = reinterpret_cast<const uchar *>(in.constData());
    const qsizetype n = in.size();
    // The whole input is checked before anything is decoded, so a bad sequence raises an error and
    // no partial text results.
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
    // The check comes first because toUtf8 reports no error for a lone surrogate and would replace
    // it silently.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            raiseConvert();
    }
    return s.toUtf8();
}

// Swapping is its own inverse, so dispatch uses it both to read and to write big-endian text: 0x30
// 0x42 becomes 0x42 0x30 and back.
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

// Declared ahead because dispatch and convert call each other.
QByteArray convert(const QByteArray &bytes, int from, int to, bool topLevel);

// The bytes behind a byte-order mark the input must start with.
QByteArray afterMark(const QByteArray &bytes, const char *mark)
{
    // The marks passed in hold no zero byte, so strlen gives their full length.
    const qsizetype len = qsizetype(std::strlen(mark));
    if (bytes.size() < len)
        raiseIndex();
    if (!bytes.startsWith(mark))
        raiseConvert();
    return bytes.mid(len);
}

// Takes one step towards the target and lets convert go on from the code reached, which ends once
// that code is the target. EUC to UTF-8 with a mark goes through Shift_JIS, UTF-16 little-endian
// and UTF-8 before the mark is put in front.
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
        // These three targets share the direct route to code page 932; JIS and EUC then take one
        // more step from Shift_JIS.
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
            // The mark is added by the kcUtf8 case, so its bytes are written in one place.
            return convert(utf16ToUtf8(bytes), kcUtf8, kcUtf8Bom, false);
        case kcUtf16LeBom:
            return QByteArray("\xFF\xFE", 2) + bytes;
        case kcUtf16BeBom:
            return QByteArray("\xFE\xFF", 2) + swapPairs(bytes);
        default:
            // Shift_JIS, JIS and EUC targets pass through code page 932, where characters it lacks
            // turn into "?".
            return next(utf16ToCp932(bytes), kcShiftJis);
        }
    case kcUtf16LeBom:
        return next(afterMark(bytes, "\xFF\xFE"), kcUtf16Le);
    case kcUtf16BeBom:
        // The mark is checked in its stored order before the swap, and the rest is then handled as
        // little-endian.
        return next(swapPairs(afterMark(bytes, "\xFE\xFF")), kcUtf16Le);
    default:
        raiseConvert();
    }
}

QByteArray convert(const QByteArray &bytes, int from, int to, bool topLevel)
{
    // Codes are checked before the shortcuts below, so an invalid one raises an error even for
    // empty input.
    if (!validCode(from) || !validCode(to))
        raiseConvert();
    // With equal codes the bytes are returned without a check of their form. Empty input stays
    // empty, so it gets no mark even when the target has one.
    if (from == to || bytes.isEmpty() || to == kcDetect)
        return bytes;
    if (from == kcDetect && topLevel) {
        from = DetectKanjiCode(bytes);
        // When detection settles on no code the result is an empty array, not an error, so a
        // caller with non-empty input can tell the two apart.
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
    // Passing true lets this entry point alone ask for detection; the nested calls pass false and
    // name their source code.
    return convert(bytes, from, to, true);
}

} // namespace kv
