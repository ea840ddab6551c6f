#pragma once
// PNG files as pictures, through the PNG library's bitmap.
#include "platform/mpng.h"

#include <QImage>

namespace kv {

// The picture of a PNG file; a null image when it cannot be made.
QImage LoadPngPicture(const QString &path);

// A picture from a device-independent bitmap (1, 4, 8, 24 or 32 bits per
// pixel, top-down or bottom-up); a null image when the description is not
// one of these or the data are too short.
QImage DibToPicture(const uchar *pixels, qsizetype size, const platform::BITMAPINFO &info);

} // namespace kv
