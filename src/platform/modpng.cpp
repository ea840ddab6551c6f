/*
 * Loads a PNG as a QImage by way of a Windows-style bitmap. LoadPngPicture opens the file, fetches
 * the pixels into a buffer of the reported size and ends the decoder, in that order; DibToPicture
 * then checks the header and copies row by row. A failure gives a null image.
 */
#include "platform/modpng.h"

#include <climits>
#include <cstring>
#include <exception>
#include <vector>

namespace kv {

QImage LoadPngPicture(const QString &path)
{
    try {
        platform::MpngState state = nullptr;
        platform::BITMAPINFO info;
        qsizetype size = 0;
        if (platform::mLoadPNG(path, state, info, size) != 1)
            return QImage();
        std::vector<uchar> buffer(size_t(size), 0);
        const int got = platform::mGetPNGData(state, buffer.data());
        // Called before the result is tested, so the decoder is ended after a failed read too.
        platform::mEndPNG(state);
        if (got != 1)
            return QImage();
        return DibToPicture(buffer.data(), size, info);
    } catch (const std::exception &) {
        return QImage();
    }
}

QImage DibToPicture(const uchar *pixels, qsizetype size, const platform::BITMAPINFO &info)
{
    const platform::BITMAPINFOHEADER &h = info.bmiHeader;
    const int bpp = h.biBitCount;
    // INT_MIN is refused because negating it below would overflow.
    if (h.biCompression != 0 || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT_MIN
        || !(bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32))
        return QImage();
    const int w = h.biWidth;
    const int ht = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    // Rows are padded to four bytes: 10 pixels at 24 bits need 30 bytes and take 32.
    const qsizetype stride = (qsizetype(w) * bpp + 31) / 32 * 4;
    if (!pixels || size < stride * ht)
        return QImage();

    QImage::Format format = QImage::Format_ARGB32;
    if (bpp <= 8)
        format = bpp == 1 ? QImage::Format_Mono : QImage::Format_Indexed8;
    else if (bpp == 24)
        format = QImage::Format_BGR888;
    QImage img(w, ht, format);
    if (img.isNull())
        return QImage();
    if (bpp <= 8) {
        // Zero colours used means the full palette, 16 at 4 bits. The table has every possible
        // index, and entries not supplied stay black.
        const int count = h.biClrUsed ? int(qMin<quint32>(h.biClrUsed, 256)) : 1 << bpp;
        QList<QRgb> table(1 << bpp, qRgb(0, 0, 0));
        for (int i = 0; i < count && i < table.size(); ++i) {
            const platform::RGBQUAD &q = info.bmiColors[i];
            table[i] = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
        }
        img.setColorTable(table);
    }
    for (int y = 0; y < ht; ++y) {
        // A positive height means the bottom row is stored first: with 3 rows, y = 0 reads stored
        // row 2.
        const uchar *src = pixels + stride * (h.biHeight < 0 ? y : ht - 1 - y);
        uchar *dst = img.scanLine(y);
        switch (bpp) {
        case 1:
        case 8:
            std::memcpy(dst, src, size_t(bpp == 1 ? (w + 7) / 8 : w));
            break;
        case 4:
            // Two pixels share a byte, high half first: 0xA3 gives 10, then 3.
            for (int x = 0; x < w; ++x)
                dst[x] = (x & 1) ? src[x / 2] & 0x0F : src[x / 2] >> 4;
            break;
        case 24:
            std::memcpy(dst, src, size_t(w) * 3);
            break;
        default: {
            QRgb *px = reinterpret_cast<QRgb *>(dst);
            // Stored as blue, green, red, alpha; qRgba takes red first.
            for (int x = 0; x < w; ++x)
                px[x] = qRgba(src[4 * x + 2], src[4 * x + 1], src[4 * x], src[4 * x + 3]);
            break;
        }
        }
    }
    return img;
}

} // namespace kv
