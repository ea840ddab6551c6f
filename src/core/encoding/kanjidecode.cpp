#include "core/encoding/modkanjicodeconvert.h"

#include "core/encoding/kanjitables.h"

namespace kv {

namespace kanji {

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
            qsizetype used;
            char16_t c = t.pairAt(p, i, n, used);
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

qsizetype decodeSjis(const uchar *p, qsizetype n, QString &s)
{
    s = QString(n, Qt::Uninitialized);
    qsizetype w = 0;
    const qsizetype bad = decodeSjis(p, n, reinterpret_cast<char16_t *>(s.data()), w);
    s.truncate(w);
    return bad;
}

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

} // namespace kanji

using namespace kanji;

namespace {

// The Shift_JIS code of a JIS X 0208 pair (bytes 21 to 7E), via the pair
// arithmetic, decoded through the code page 932 table.
inline char16_t jisPairChar(const Cp932Tables &t, uchar c1, uchar c2)
{
    uchar s1, s2;
    jisPairToSjis(c1, c2, s1, s2);
    return t.pair[(s1 << 8) | s2];
}

// The byte-by-byte decoders: step(i, c, used) gives the character at byte
// i and the bytes it takes (1 unless set). A character 0 from anything but
// a zero byte failed and is written as U+FFFD; a step that returns false
// wrote nothing (a mode switch) and only moves on.
template <class Step>
qsizetype decodeEach(const uchar *p, qsizetype n, QString &s, Step step)
{
    s = QString(n, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(s.data());
    char16_t *const start = d;
    qsizetype bad = -1;
    for (qsizetype i = 0; i < n;) {
        char16_t c = 0;
        int used = 1;
        if (!step(i, c, used)) {
            i += used;
            continue;
        }
        if (c == 0 && p[i] != 0) {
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

qsizetype decodeEuc(const uchar *p, qsizetype n, QString &s)
{
    const Cp932Tables &t = cp932();
    return decodeEach(p, n, s, [&](qsizetype i, char16_t &c, int &used) {
        const uchar b = p[i];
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
        return true;
    });
}

qsizetype decodeJis(const uchar *p, qsizetype n, QString &s)
{
    const Cp932Tables &t = cp932();
    int mode = 1;
    return decodeEach(p, n, s, [&](qsizetype i, char16_t &c, int &used) {
        const uchar b = p[i];
        if (b == 0x1B) {
            const int m = i + 2 < n ? jisEscMode(p[i + 1], p[i + 2]) : 0;
            if (m) {
                mode = m;
                used = 3;
                return false;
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
        return true;
    });
}

} // namespace

DecodedText DecodeText(const QByteArray &bytes, int codeType)
{
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    DecodedText r;
    switch (codeType) {
    case 0:
    case 9:
        r.firstBadByte = decodeSjis(p, n, r.text);
        break;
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
    // The decoders size the text for one character a byte; a Japanese text
    // takes about two thirds of that, and a document keeps the text it was
    // opened with until it is edited. Shrinking gives the rest back in place.
    r.text.squeeze();
    return r;
}

} // namespace kv
