/*
 * Turns UTF-16 text into the bytes of a chosen code, all or nothing. The UTF-8 types only check
 * the surrogates and leave the conversion to Qt. The others look each unit up in a table and shape
 * the code found into single bytes, pairs or escape sequences. A character that fails is recorded
 * and the loop goes on, so the result holds either the bytes or the full list of failures.
 */
#include "core/encoding/modkanjicodeconvert.h"

#include "core/encoding/kanjitables.h"

namespace kv {

using namespace kanji;

EncodedText EncodeText(const QString &text, int codeType)
{
    if (codeType < 0 || codeType > 4)
        raiseConvert();
    EncodedText r;
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    // Notes a character that cannot be written and goes on, so that every
    // one of them is reported; returns the index of its last unit.
    auto fail = [&](qsizetype i) {
        UnwritableChar u{i, s[i]};
        const bool pair = QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]);
        if (pair)
            u.ch = QChar::surrogateToUcs4(s[i], s[i + 1]);
        // Only the first failure sets these two; later ones just join the list.
        if (r.unwritable.isEmpty()) {
            r.badPos = u.pos;
            r.badChar = u.ch;
        }
        r.unwritable.append(u);
        return pair ? i + 1 : i;
    };
    auto done = [&](QByteArray bytes) {
        if (r.unwritable.isEmpty())
            r.bytes = std::move(bytes);
        return r;
    };

    // Only a lone surrogate fails here. Both types give the same bytes, with no byte-order mark
    // added.
    if (codeType >= 3) {
        for (qsizetype i = 0; i < n; ++i) {
            if (QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
                ++i;
            else if (QChar::isSurrogate(s[i]))
                fail(i);
        }
        return done(r.unwritable.isEmpty() ? text.toUtf8() : QByteArray());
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
        if (codeType == 2 && c == 0x1B) {
            i = fail(i);
            continue;
        }
        // Zero in the table means no code, so U+0000 bypasses the lookup and goes out as a zero
        // byte.
        const quint16 code = c == 0 ? 0 : table[c];
        if (c != 0 && code == 0) {
            uchar x1, x2;
            if (codeType == 1 && !QChar::isSurrogate(c) && encodeJisX0212(c, x1, x2)) {
                o.ensure(3);
                o.put(0x8F, x1, x2);
                continue;
            }
            i = fail(i);
            continue;
        }
        // One character takes at most five bytes here: a three-byte escape and a pair.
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
                // Katakana loses its high bit: 0xB1 goes out as 0x31, which mode 3 marks as
                // katakana.
                o.put(uchar(code - 0x80));
            }
        } else if (codeType == 0) {
            o.put(uchar(code >> 8), uchar(code));
        } else {
            uchar j1, j2;
            // Shift_JIS 82 A0 becomes JIS 24 22, which EUC-JP writes as A4 A2.
            sjisPairToJis(uchar(code >> 8), uchar(code), j1, j2);
            if (codeType == 1) {
                o.put(uchar(j1 + 0x80), uchar(j2 + 0x80));
            } else {
                esc(escJ2, 2);
                o.put(j1, j2);
            }
        }
    }
    // ISO-2022-JP text has to end in ASCII, so a last escape may follow the final character.
    o.ensure(3);
    if (codeType == 2)
        esc(escAscii, 1);
    return done(r.unwritable.isEmpty() ? o.take() : QByteArray());
}

} // namespace kv
