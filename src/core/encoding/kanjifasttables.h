#pragma once
// Tables of the busiest one-pass conversions of the Japanese converter, made
// once from the code page tables.
#include <QtGlobal>

#include <vector>

namespace kv::kanji {

struct FastTables
{
    // The UTF-8 bytes of a JIS X 0208 pair (length in the top byte; 0 where
    // the pair's lead byte is read alone by the code page).
    std::vector<quint32> utf8OfJis = std::vector<quint32>(0x10000, 0);
    // The EUC-JP bytes of a character (0 where the two-pass route must run).
    std::vector<quint16> eucOfChar = std::vector<quint16>(0x10000, 0);
    // EUC-JP bytes of a Shift_JIS pair ('?' where it has none).
    std::vector<quint16> eucOfSjis = std::vector<quint16>(0x10000, 0);

    FastTables();
};

const FastTables &fastTables();

} // namespace kv::kanji
