// The PNG decoder of the platform layer: a picture it accepts is described
// as a top-down bitmap of a depth it promises, within the pixel limit,
// with a pixel size that fits its rows, and decoding fills exactly that
// buffer (the sanitizers watch the writes).
#include "fuzzcheck.h"

#include "platform/mpng.h"

#include <QTemporaryDir>
#include <vector>

FUZZ_TARGET(data, size)
{
    using namespace kv::platform;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!fuzz::writeInput(path, bytes))
        return 0;
    auto show = [&] { std::fprintf(stderr, "bytes: %s\n", bytes.left(256).toHex(' ').constData()); };

    MpngState state = nullptr;
    BITMAPINFO info;
    qsizetype pixels = 0;
    if (mLoadPNG(path, state, info, pixels) != 1) {
        FUZZ_CHECK(state == nullptr, show());
        return 0;
    }
    const BITMAPINFOHEADER &h = info.bmiHeader;
    const int bits = h.biBitCount;
    FUZZ_CHECK(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32,
               (show(), std::fprintf(stderr, "%d bits\n", bits)));
    FUZZ_CHECK(h.biWidth > 0 && h.biHeight < 0, show());
    const qint64 width = h.biWidth;
    const qint64 height = -qint64(h.biHeight);
    FUZZ_CHECK(width * height <= MpngMaxPixels, show());
    const qint64 stride = (width * bits + 31) / 32 * 4;
    FUZZ_CHECK(pixels == stride * height,
               (show(), std::fprintf(stderr, "%lld x %lld, %d bits: %lld bytes\n", static_cast<long long>(width),
                                     static_cast<long long>(height), bits, static_cast<long long>(pixels))));
    std::vector<uchar> buffer(size_t(pixels), 0);
    (void)mGetPNGData(state, buffer.data());
    mEndPNG(state);
    FUZZ_CHECK(state == nullptr, show());
    return 0;
}
