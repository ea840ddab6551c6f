// Picture headers: the kind read from the first bytes picks the reader
// that gives the same answer, sizes are never negative, and a PNG's size
// is the size Qt's own reader finds in a header it can read.
#include "fuzzcheck.h"

#include "core/files/getimage.h"

#include <QImageReader>
#include <QTemporaryDir>

FUZZ_TARGET(data, size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture"));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!fuzz::writeInput(path, bytes))
        return 0;
    auto show = [&] { std::fprintf(stderr, "bytes: %s\n", bytes.left(256).toHex(' ').constData()); };

    const kv::ImageInfo info = kv::GetImageInfo(path);
    FUZZ_CHECK(info.Kind >= 0 && info.Kind <= 4, show());
    FUZZ_CHECK(info.Width >= 0 && info.Height >= 0 && info.Depth >= 0,
               (show(), std::fprintf(stderr, "kind %d, %d x %d, %d bits\n", info.Kind, info.Width, info.Height,
                                     info.Depth)));
    const QByteArray head = bytes.left(4);
    const int kind = head.startsWith("BM") ? 1 : head.startsWith("GIF") ? 2 : head.startsWith("\xFF\xD8") ? 3
                   : head.startsWith("\x89PNG") ? 4 : 0;
    if (size >= 2 && kind != 0) {
        const kv::ImageInfo same = kv::GetImageInfo(path, kind);
        FUZZ_CHECK(same.Kind == info.Kind && same.Width == info.Width && same.Height == info.Height
                       && same.Depth == info.Depth,
                   show());
    }
    if (info.Kind == 4 && info.Width > 0) {
        QImageReader reader(path, "png");
        const QSize qt = reader.size();
        if (qt.isValid())
            FUZZ_CHECK(qt.width() == info.Width && qt.height() == info.Height,
                       (show(), std::fprintf(stderr, "read %d x %d, Qt reads %d x %d\n", info.Width, info.Height,
                                             qt.width(), qt.height())));
    }
    return 0;
}
