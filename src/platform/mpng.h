#pragma once
// PNG decoding into a top-down device-independent bitmap of 1, 4, 8, 24 or
// 32 bits per pixel, with the three calls of the picture library.
#include <QString>
#include <QtGlobal>

namespace kv::platform {

struct BITMAPINFOHEADER
{
    quint32 biSize = 0;
    qint32 biWidth = 0;
    qint32 biHeight = 0;       // negative: rows run top-down
    quint16 biPlanes = 0;
    quint16 biBitCount = 0;
    quint32 biCompression = 0; // 0: uncompressed RGB
    quint32 biSizeImage = 0;
    qint32 biXPelsPerMeter = 0;
    qint32 biYPelsPerMeter = 0;
    quint32 biClrUsed = 0;
    quint32 biClrImportant = 0;
};

struct RGBQUAD
{
    quint8 rgbBlue = 0;
    quint8 rgbGreen = 0;
    quint8 rgbRed = 0;
    quint8 rgbReserved = 0;
};

struct BITMAPINFO
{
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};

struct MpngDecoder;
using MpngState = MpngDecoder *;

// Pictures beyond this many pixels are refused before anything is allocated:
// a preview shows them as 32-bit pixels, and 256 MiB of those is also the
// limit of Qt's own picture readers for the other kinds.
constexpr qint64 MpngMaxPixels = 8192 * 8192;
// Deflate packs at most 1032 bytes into one: image data smaller than the
// declared pixels need at that ratio cannot hold them.
constexpr qint64 MpngMaxDeflateRatio = 1032;

// Opens the file and reads its header: fills the state, the bitmap
// description and the size of the pixel data in bytes. 1 on success; on
// failure everything is released and the state is null.
int mLoadPNG(const QString &path, MpngState &state, BITMAPINFO &info, qsizetype &size);
// Decodes the pixels into a buffer of the reported size. 1 on success.
int mGetPNGData(MpngState &state, uchar *buffer);
// Releases the state (null afterwards).
void mEndPNG(MpngState &state);

} // namespace kv::platform
