/*
 * Decodes a PNG file through libpng into rows laid out like a device-independent bitmap. mLoadPNG
 * checks the signature, measures the image data and reads the header, so the caller learns the
 * buffer size; mGetPNGData then fills such a buffer once, and mEndPNG frees the decoder. The calls
 * share one MpngDecoder, which owns the open file and the libpng structures in between. Errors
 * inside libpng jump back to the setjmp in readHeader or readPixels and come out as a result of 0.
 */
#include "platform/mpng.h"

#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <vector>

namespace kv::platform {

struct MpngDecoder
{
    FILE *file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int width = 0;
    int height = 0;
    qsizetype stride = 0;
    qint64 dataBytes = 0;   // IDAT bytes present in the file
    bool read = false;

    // Copes with a half-built decoder, so mLoadPNG can simply delete it at whatever step it fails.
    ~MpngDecoder()
    {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file)
            std::fclose(file);
    }
};

namespace {

// libpng requires that an error handler does not return, so this must jump, and the function that
// called setjmp must still be running.
void onError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The bytes of image data (IDAT chunks) the file really holds, chunks cut
// off by its end counted as far as they go. Leaves the file just after
// the signature.
qint64 imageDataBytes(FILE *file)
{
    qint64 total = 0;
    if (fseeko(file, 0, SEEK_END) != 0)
        return 0;
    const qint64 end = ftello(file);
    for (qint64 pos = 8; pos + 8 <= end;) {
        uchar head[8];
        if (fseeko(file, pos, SEEK_SET) != 0 || std::fread(head, 1, 8, file) != 8)
            break;
        const qint64 length = qint64(head[0]) << 24 | head[1] << 16 | head[2] << 8 | head[3];
        if (std::memcmp(head + 4, "IDAT", 4) == 0)
            total += qMin(length, end - pos - 8);
        else if (std::memcmp(head + 4, "IEND", 4) == 0)
            break;
        // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum: a 100-byte IDAT at
        // 33 puts the next chunk at 145.
        pos += length + 12;
    }
    // A failed seek gives 0, which makes readHeader refuse the picture, as its rows need at least
    // one byte.
    if (fseeko(file, 8, SEEK_SET) != 0)
        return 0;
    return total;
}

// Reads the header and sets up the transforms; plain data only between
// setjmp and the libpng calls that may jump back.
bool readHeader(MpngDecoder *d, BITMAPINFO *bmi, qsizetype *size)
{
    png_structp png = d->png;
    png_infop info = d->info;
    if (setjmp(png_jmpbuf(png)))
        return false;

    png_init_io(png, d->file);
    // mLoadPNG has already read the 8 signature bytes and imageDataBytes left the file behind
    // them; without this call libpng would look for the signature again.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);

    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || qint64(w) * qint64(h) > MpngMaxPixels)
        return false;
    // The rows as stored, before any transform; a truncated or forged file
    // is refused here rather than after its buffer was allocated.
    const qint64 storedBytes = qint64(png_get_rowbytes(png, info)) * qint64(h);
    // 1000 by 1000 pixels of 8-bit RGB store 3,000,000 bytes, so 2907 bytes of IDAT pass (room for
    // 3,000,024) and 2906 are refused (2,998,992).
    if (storedBytes > d->dataBytes * MpngMaxDeflateRatio)
        return false;
    const int colorType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;

    if (depth == 16)
        png_set_scale_16(png);

    int bpp = 32;
    int colors = 0;
    RGBQUAD *pal = bmi->bmiColors;
    switch (colorType) {
    case PNG_COLOR_TYPE_PALETTE:
        if (trns) {
            png_set_palette_to_rgb(png);
            png_set_tRNS_to_alpha(png);
            png_set_bgr(png);
            bpp = 32;
        } else {
            png_colorp plte = nullptr;
            int n = 0;
            png_get_PLTE(png, info, &plte, &n);
            colors = qBound(0, n, 256);
            for (int i = 0; i < colors; ++i) {
                pal[i].rgbRed = plte[i].red;
                pal[i].rgbGreen = plte[i].green;
                pal[i].rgbBlue = plte[i].blue;
            }
            // The bitmap has no 2-bit format here, so such pixels are spread to one byte each;
            // depths 1, 4 and 8 stay as stored.
            if (depth == 2)
                png_set_packing(png);
            bpp = depth == 2 ? 8 : depth;
        }
        break;
    case PNG_COLOR_TYPE_GRAY:
        if (trns) {
            if (depth < 8)
                png_set_expand_gray_1_2_4_to_8(png);
            png_set_tRNS_to_alpha(png);
            png_set_gray_to_rgb(png);
            bpp = 32;
        } else {
            const int levels = depth >= 8 ? 256 : 1 << depth;
            for (int i = 0; i < levels; ++i) {
                // Spreads the levels evenly over 0 to 255: depth 2 gives 0, 85, 170 and 255.
                const quint8 v = quint8(i * 255 / (levels - 1));
                pal[i].rgbRed = pal[i].rgbGreen = pal[i].rgbBlue = v;
            }
            colors = levels;
            if (depth == 2)
                png_set_packing(png);
            bpp = depth == 2 || depth == 16 ? 8 : depth;
        }
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        // Red, green and blue are equal after this, so no swap to blue-first order is needed.
        png_set_gray_to_rgb(png);
        bpp = 32;
        break;
    case PNG_COLOR_TYPE_RGB:
        png_set_bgr(png);
        if (trns)
            png_set_tRNS_to_alpha(png);
        bpp = trns ? 32 : 24;
        break;
    default: // RGB with alpha
        png_set_bgr(png);
        bpp = 32;
        break;
    }
    png_set_interlace_handling(png);
    // Brings the info structure up to date with the transforms, so png_get_rowbytes below gives
    // the output row, not the stored one.
    png_read_update_info(png, info);

    // Rows are padded to 4 bytes: 5 pixels at 24 bits give (120 + 31) / 32 * 4 = 16 for 15 bytes
    // of colour. A decoded row longer than that would run into the next one, or past the buffer at
    // the last.
    const qsizetype stride = (qsizetype(w) * bpp + 31) / 32 * 4;
    if (qsizetype(png_get_rowbytes(png, info)) > stride)
        return false;

    d->width = int(w);
    d->height = int(h);
    d->stride = stride;
    *size = stride * qsizetype(h);

    BITMAPINFOHEADER &hd = bmi->bmiHeader;
    hd.biSize = 40;
    hd.biWidth = qint32(w);
    hd.biHeight = -qint32(h);
    hd.biPlanes = 1;
    hd.biBitCount = quint16(bpp);
    hd.biCompression = 0;
    hd.biSizeImage = quint32(*size);
    hd.biClrUsed = quint32(colors);
    return true;
}

bool readPixels(MpngDecoder *d, png_bytep *rows)
{
    if (setjmp(png_jmpbuf(d->png)))
        return false;
    png_read_image(d->png, rows);
    return true;
}

} // namespace

int mLoadPNG(const QString &path, MpngState &state, BITMAPINFO &info, qsizetype &size)
{
    state = nullptr;
    size = 0;
    auto *d = new MpngDecoder;
    d->file = std::fopen(QFile::encodeName(path).constData(), "rb");
    png_byte sig[8];
    if (!d->file || std::fread(sig, 1, 8, d->file) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        delete d;
        return 0;
    }
    d->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (d->png)
        d->info = png_create_info_struct(d->png);
    if (!d->info) {
        delete d;
        return 0;
    }
    // Sizes no picture preview needs are refused by libpng itself too.
    png_set_user_limits(d->png, 1000000, 1000000);
    png_set_chunk_cache_max(d->png, 1000);
    png_set_chunk_malloc_max(d->png, 16 * 1024 * 1024);

    d->dataBytes = imageDataBytes(d->file);
    // Filled apart from the caller's description, which stays untouched on failure.
    BITMAPINFO header;
    if (!readHeader(d, &header, &size)) {
        delete d;
        size = 0;
        return 0;
    }
    info = header;
    state = d;
    return 1;
}

int mGetPNGData(MpngState &state, uchar *buffer)
{
    MpngDecoder *d = state;
    if (!d || !buffer || d->read)
        return 0;
    // Set before decoding, since the stream can be read only once: a failed attempt cannot be
    // repeated and may leave part of the buffer filled.
    d->read = true;
    std::vector<png_bytep> rows(size_t(d->height));
    for (int y = 0; y < d->height; ++y)
        rows[size_t(y)] = buffer + qsizetype(y) * d->stride;
    return readPixels(d, rows.data()) ? 1 : 0;
}

void mEndPNG(MpngState &state)
{
    delete state;
    state = nullptr;
}

} // namespace kv::platform
