/*
 * Asks iconv about each single byte and lead/trail pair of code page 932 and stores the answers as
 * lookup tables, so that conversions need no iconv call for these characters. The constructor
 * depends on its order: single bytes decide which bytes can be leads, decoding fills the reverse
 * table as it goes, ambiguous entries are then settled, and the JIS variant is derived last from
 * the finished result. JIS X 0212 characters bypass the tables and go through iconv on each call.
 */
#include "core/encoding/kanjitables.h"

#include "core/common/kverror.h"
#include "core/encoding/modkanjicodeconvert.h"

#include <iconv.h>
#include <string>

namespace kv::kanji {

void raiseConvert()
{
    throw RuntimeError(ConvertError, QString());
}

void raiseIndex()
{
    throw RuntimeError(IndexError, QStringLiteral("インデックスが有効範囲にありません。"));
}

namespace {

// Owns one iconv descriptor, hence no copying: a second owner would close it twice. A failed open
// does not raise; run() then returns false, which leaves the tables without characters and
// asciiSame false.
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
        // Returns the descriptor to its initial state, since the same object is reused after
        // failed inputs.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        out.assign(n * 4 + 16, '\0');
        char *src = const_cast<char *>(in);
        char *dst = out.data();
        size_t left = n, room = out.size();
        if (iconv(m_cd, &src, &left, &dst, &room) == static_cast<size_t>(-1) || left != 0)
            return false;
        // Flushes whatever the converter still holds back; it must come before the length is
        // computed from the remaining room.
        if (iconv(m_cd, nullptr, nullptr, &dst, &room) == static_cast<size_t>(-1))
            return false;
        out.resize(out.size() - room);
        return true;
    }

private:
    iconv_t m_cd;
};

} // namespace

Cp932Tables::Cp932Tables()
{
    Iconv dec("UTF-16LE", "CP932");
    Iconv encoder("CP932", "UTF-16LE");
    std::string out;
    auto one = [&](const char *in, size_t n, char16_t &c) {
        // Exactly one UTF-16 unit is accepted, so a result needing a surrogate pair or several
        // characters counts as none.
        if (!dec.run(in, n, out) || out.size() != 2)
            return false;
        c = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
        return true;
    };
    std::vector<quint16> firstNonIbm(0x10000, 0);
    std::vector<bool> dup(0x10000, false);
    // The first code seen for a character wins, and a different later one only marks it as
    // ambiguous. firstNonIbm separately keeps the first code below row F0.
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
        // Marked even if no pair under it decodes, so pairAt still consumes two bytes for an
        // in-range trail.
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
        // iconv's choice is taken only if it reads back as the same character; otherwise the first
        // code noted stays.
        if (decodes(code) == c)
            enc[c] = code;
    }
    // Characters Unicode sources take from the JIS mapping, which code page
    // 932 writes under the bytes it reads back as another character (the
    // wave dash U+301C as 0x8160, read as U+FF5E). Written as iconv writes
    // them. The yen sign and the overline stay out: they would land on the
    // backslash and the tilde.
    for (char16_t c : {u'\u301C', u'\u2014', u'\u2016', u'\u2212', u'\u00A2', u'\u00A3', u'\u00AC'}) {
        const char in[2] = {char(c & 0xFF), char(c >> 8)};
        if (enc[c] != 0 || !encoder.run(in, 2, out) || out.size() != 2)
            continue;
        const quint16 code = quint16((uchar(out[0]) << 8) | uchar(out[1]));
        if (decodes(code) != 0xFFFF)
            enc[c] = code;
    }
    // If enc holds 0xFA40 and the character was also read from 0xEEEF, jis gets 0xEEEF. With no
    // code below row F0 it gets 0.
    for (int c = 0; c < 0x10000; ++c)
        jis[c] = (enc[c] >> 8) >= 0xF0 ? firstNonIbm[c] : enc[c];
    asciiSame = true;
    for (int c = 1; c < 0x80; ++c)
        asciiSame = asciiSame && enc[c] == c;
}

const Cp932Tables &cp932()
{
    static const Cp932Tables t;
    return t;
}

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
    // Only the three-byte form led by 8F counts; on false, b1 and b2 are left untouched.
    if (!cd.run(in, 2, out) || out.size() != 3 || uchar(out[0]) != 0x8F)
        return false;
    b1 = uchar(out[1]);
    b2 = uchar(out[2]);
    return true;
}

} // namespace kv::kanji
