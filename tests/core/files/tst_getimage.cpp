/*
 * Checks that kind, size and depth of a picture are read from the bytes of a file. The samples are
 * either encoded by Qt in memory or built byte by byte where a header must have an exact or broken
 * form. Each row is written to a temporary folder, read back through GetImageInfo and compared
 * field by field. Kind is 1 for BMP, 2 for GIF, 3 for JPEG, 4 for PNG and 0 where the header is
 * not accepted.
 */
#include "core/files/getimage.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using kv::ImageInfo;

namespace {

QByteArray encode(const QImage &img, const char *format, bool progressive = false)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, format);
    w.setProgressiveScanWrite(progressive);
    w.write(img);
    return b;
}

QImage filled(int w, int h, QImage::Format f)
{
    QImage img(w, h, f);
    // An indexed image needs its colour table before the fill, because the 2 below is an index
    // into that table and not a colour.
    if (f == QImage::Format_Indexed8) {
        img.setColorCount(4);
        for (int i = 0; i < 4; ++i)
            img.setColor(i, qRgb(i * 60, 255 - i * 60, 10));
        img.fill(2);
    } else {
        img.fill(qRgba(10, 200, 30, 128));
    }
    return img;
}

// Builds the first 13 bytes of a GIF, with width and height low byte first. The low three bits of
// packed plus one give the expected depth: 0xF7 gives 7 + 1 = 8, 0x01 gives 1 + 1 = 2.
QByteArray gifHeader(quint16 w, quint16 h, quint8 packed)
{
    QByteArray b("GIF89a");
    b.append(char(w & 0xFF)).append(char(w >> 8)).append(char(h & 0xFF)).append(char(h >> 8));
    b.append(char(packed)).append('\0').append('\0');
    return b;
}

// FF D8, an APP0 of length 16, then a frame header with the given marker.
QByteArray jpegHeader(quint8 marker, quint16 w, quint16 h)
{
    // The explicit length 5 keeps the zero byte after JFIF. With the 2 length bytes and the 9
    // bytes that follow, the segment fills its stated 16.
    QByteArray b = QByteArray::fromHex("ffd8ffe00010") + QByteArray("JFIF\0", 5)
                   + QByteArray::fromHex("010100000100010000");
    b += QByteArray::fromHex("ff");
    b.append(char(marker));
    // Frame length 17, then 8 bits per sample. Height comes before width, high byte first, and
    // three components of 8 bits make the expected depth of 24.
    b += QByteArray::fromHex("001108");
    b.append(char(h >> 8)).append(char(h & 0xFF)).append(char(w >> 8)).append(char(w & 0xFF));
    b += QByteArray::fromHex("030111000211010311010000");
    return b;
}

// Works on its own copy of the bytes, so the caller's sample stays usable for other rows. The four
// bytes from at must lie inside the array.
QByteArray patched(QByteArray b, int at, quint32 le)
{
    qToLittleEndian(le, b.data() + at);
    return b;
}

} // namespace

class tst_GetImage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void info_data();
    void info();
    void missingFile();

private:
    // Shared by all rows, which is why each row needs a file name of its own. The folder is
    // removed with the test object.
    QTemporaryDir m_dir;
};

void tst_GetImage::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void tst_GetImage::info_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("depth");

    const QByteArray bmp = encode(filled(640, 480, QImage::Format_RGB32), "bmp");
    // The 32-bit image in memory is written as a 24-bit BMP, so the file's depth is what counts.
    QTest::newRow("bmp 24 bit") << "a.bmp" << bmp << 1 << 640 << 480 << 24;
    QTest::newRow("bmp top-down keeps width only")
        << "b.bmp" << patched(bmp, 22, quint32(-480)) << 0 << 640 << 0 << 0;
    // Four colours fit into 4 bits, so the BMP is written with depth 4 although the image in
    // memory uses 8.
    QTest::newRow("bmp 16 colours") << "c.bmp" << encode(filled(7, 3, QImage::Format_Indexed8), "bmp")
                                    << 1 << 7 << 3 << 4;
    // Width, height and bit count all end within these 30 bytes, yet a header this short must
    // yield nothing.
    QTest::newRow("bmp cut off") << "d.bmp" << bmp.left(30) << 0 << 0 << 0 << 0;

    QTest::newRow("gif") << "a.gif" << gifHeader(16, 16, 0xF7) << 2 << 16 << 16 << 8;
    QTest::newRow("gif without table") << "b.gif" << gifHeader(300, 2, 0x01) << 2 << 300 << 2 << 2;
    QTest::newRow("gif cut off") << "c.gif" << gifHeader(16, 16, 0xF7).left(12) << 0 << 0 << 0 << 0;

    const QImage photo = filled(320, 200, QImage::Format_RGB32);
    QTest::newRow("jpeg baseline") << "a.jpg" << encode(photo, "jpeg") << 3 << 320 << 200 << 24;
    const QByteArray progressive = encode(photo, "jpeg", true);
    QTest::newRow("jpeg progressive") << "b.jpg" << progressive << 3 << 320 << 200 << 24;
    QTest::newRow("jpeg app0 then sof0") << "c.jpg" << jpegHeader(0xC0, 33, 44) << 3 << 33 << 44
                                         << 24;
    QTest::newRow("jpeg sof2") << "d.jpg" << jpegHeader(0xC2, 5, 6) << 3 << 5 << 6 << 24;
    QTest::newRow("jpeg sof5 not read") << "e.jpg" << jpegHeader(0xC5, 5, 6) << 0 << 0 << 0 << 0;
    // Byte 25 holds the high half of the height, so a cut at 26 leaves the size incomplete.
    QTest::newRow("jpeg frame cut off") << "f.jpg" << jpegHeader(0xC0, 5, 6).left(26) << 0 << 0
                                        << 0 << 0;
    QTest::newRow("jpeg bad marker") << "g.jpg" << QByteArray::fromHex("ffd800e000100000000000")
                                     << 0 << 0 << 0 << 0;
    // A segment length of zero does not even cover its own two bytes; the scan must still come to
    // an end and report nothing.
    QTest::newRow("jpeg zero lengths end") << "h.jpg" << QByteArray::fromHex("ffd8ffe00000ffe00000ff")
                                           << 0 << 0 << 0 << 0;

    QTest::newRow("png palette") << "a.png" << encode(filled(9, 4, QImage::Format_Indexed8), "png")
                                 << 4 << 9 << 4 << 8;
    QTest::newRow("png truecolour") << "b.png" << encode(filled(12, 34, QImage::Format_RGB32), "png")
                                    << 4 << 12 << 34 << 24;
    // Depth 0 here goes with a valid kind and size, so it does not by itself mean failure.
    QTest::newRow("png rgba") << "c.png" << encode(filled(12, 34, QImage::Format_ARGB32), "png")
                              << 4 << 12 << 34 << 0;
    QTest::newRow("png grey") << "d.png" << encode(filled(3, 3, QImage::Format_Grayscale8), "png")
                              << 4 << 3 << 3 << 8;
    QByteArray huge = encode(filled(2, 2, QImage::Format_RGB32), "png");
    // Offset 16 is the width: 8 signature bytes, then 4 of chunk length and 4 of chunk type.
    // 0x80000000 does not fit a positive int.
    qToBigEndian(quint32(0x80000000u), huge.data() + 16);
    QTest::newRow("png width beyond 31 bits") << "e.png" << huge << 0 << 0 << 0 << 0;
    QTest::newRow("png cut off") << "f.png" << huge.left(20) << 0 << 0 << 0 << 0;

    // The extension says GIF but the content is PNG, and the content decides.
    QTest::newRow("png named gif") << "g.gif" << encode(filled(5, 6, QImage::Format_RGB32), "png")
                                   << 4 << 5 << 6 << 24;
    QTest::newRow("jpeg named png") << "h.png" << encode(photo, "jpeg") << 3 << 320 << 200 << 24;
    QTest::newRow("empty") << "empty.bmp" << QByteArray() << 0 << 0 << 0 << 0;
    QTest::newRow("one byte") << "one.gif" << QByteArray("G") << 0 << 0 << 0 << 0;
    QTest::newRow("text") << "t.png" << QByteArray("hello") << 0 << 0 << 0 << 0;
}

void tst_GetImage::info()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, depth);
    const QString path = m_dir.filePath(name);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing flushes the bytes to disk before GetImageInfo opens the same path.
    f.close();
    const ImageInfo i = kv::GetImageInfo(path, 0);
    QCOMPARE(i.Kind, kind);
    QCOMPARE(i.Width, width);
    QCOMPARE(i.Height, height);
    QCOMPARE(i.Depth, depth);
}

void tst_GetImage::missingFile()
{
    const ImageInfo i = kv::GetImageInfo(m_dir.filePath(QStringLiteral("none.png")), 0);
    QCOMPARE(i.Kind, 0);
    QCOMPARE(i.Width, 0);
    // A folder given as the path must yield kind 0 as well.
    QCOMPARE(kv::GetImageInfo(m_dir.path(), 0).Kind, 0);
}

QTEST_GUILESS_MAIN(tst_GetImage)
#include "tst_getimage.moc"
