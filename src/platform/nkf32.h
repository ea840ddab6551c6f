#pragma once
// The Japanese code converter: options, then one in-memory conversion.
#include <QByteArray>

namespace kv::platform {

// Option letters for the next conversion: "s" Shift_JIS, "e" EUC-JP,
// "j" ISO-2022-JP (the default), "w" UTF-8; the input's code is detected.
void SetNkfOption(const QByteArray &options);

// Converts the whole input, zero bytes included, into out. 1 on success;
// 0 when the input's code is not recognised or its bytes are broken (out
// is then empty).
int NkfConvert(QByteArray &out, const QByteArray &in);

} // namespace kv::platform
