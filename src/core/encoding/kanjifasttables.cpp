/*
 * Precomputes direct conversions between Japanese codes, UTF-8 and UTF-16 from the code page 932
 * tables. The constructor fills three arrays once, and callers share that one instance read-only.
 */
#include "core/encoding/kanjifasttables.h"

#include "core/encoding/kanjitables.h"

namespace kv::kanji {

FastTables::FastTables()
{
    const Cp932Tables &t = cp932();
    for (int c1 = 0x21; c1 <= 0x7E; ++c1) {
        for (int c2 = 0x21; c2 <= 0x7E; ++c2) {
            uchar s1, s2;
            jisPairToSjis(uchar(c1), uchar(c2), s1, s2);
            if (!t.lead[s1])
                continue;
            const char16_t c = t.pair[(s1 << 8) | s2];
            uchar b[4] = {};
            const int len = int(putUtf8(b, c ? c : char16_t(0xFFFD)) - b);
            // The length sits in the top byte and the first UTF-8 byte in the lowest: E3 81 82 is
            // stored as 0x038281E3.
            utf8OfJis[size_t(c1 << 8 | c2)] = quint32(len) << 24 | quint32(b[0]) | quint32(b[1]) << 8
                                              | quint32(b[2]) << 16;
        }
    }
    for (int l = 0x80; l < 0x100; ++l) {
        for (int tr = 0; tr < 0x100; ++tr) {
            uchar j1, j2;
            // A pair with no JIS cell becomes a single question mark, a value below 0x100.
            eucOfSjis[size_t(l << 8 | tr)] = sjisToJisCell(uchar(l), uchar(tr), j1, j2)
                                                ? quint16((j1 + 0x80) << 8 | (j2 + 0x80))
                                                : quint16('?');
        }
    }
    for (int c = 0x80; c < 0x10000; ++c) {
        if (QChar::isSurrogate(char32_t(c)))
            continue;
        const quint16 code = t.enc[size_t(c)];
        if (code != 0 && code < 0x100 && !cleanSingle(uchar(code)))
            continue;
        uchar buf[4];
        const uchar *end = putEuc(buf, code == 0 ? Unit('?') : code);
        // A value below 0x100 is one byte; otherwise the first byte is the high one.
        eucOfChar[size_t(c)] = end - buf == 1 ? quint16(buf[0]) : quint16(buf[0] << 8 | buf[1]);
    }
}

const FastTables &fastTables()
{
    // Built on the first call, which C++ makes thread-safe.
    static const FastTables t;
    return t;
}

} // namespace kv::kanji
