/*
 * Checks the PNG reader at two levels: the calls mLoadPNG, mGetPNGData and mEndPNG, and
 * kv::LoadPngPicture, which returns a QImage. The inputs come from Qt's writer, from libpng for
 * formats picked exactly, and from hand-built chunks for files no writer would produce. In the
 * low-level path mLoadPNG fills the state, the bitmap header and the buffer size, mGetPNGData then
 * fills a buffer of that size, and mEndPNG releases the state and nulls it. Some bad files must be
 * refused on loading, others only when their data are read.
 */
#include "platform/modpng.h"
#include "platform/mpng.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <png.h>
#include <vector>
#include <zlib.h>

using namespace kv::platform;

namespace {

// A picture as libpng takes it. There must be one entry in rows per line of height, each holding
// the packed samples of a full line: 5 pixels of 2 bits are 10 bits, so 2 bytes. Shorter rows
// would make libpng read past their end.
struct RawPng
{
    int width = 0, height = 0, colorType = 0, depth = 8;
    bool interlace = false;
    std::vector<QByteArray> rows;
    std::vector<png_color> palette;
    QByteArray trans;   // palette alpha, or one grey/RGB value (16-bit samples)
};

// Returns false when the file can't be opened or libpng reports an error; callers turn that into
// an empty path or a failed check.
bool writeRaw(const QString &path, const RawPng &p)
{
    FILE *f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    for (const QByteArray &r : p.rows)
        rows.push_back(reinterpret_cast<png_bytep>(const_cast<char *>(r.constData())));
    // libpng reports an error by jumping back here with a non-zero value. The row pointers are
    // built above this point, so the jump skips no constructor or destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(p.width), png_uint_32(p.height), p.depth, p.colorType,
                 p.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!p.palette.empty())
        png_set_PLTE(png, info, p.palette.data(), int(p.palette.size()));
    if (!p.trans.isEmpty()) {
        // For a palette, trans has one alpha byte per entry, starting at entry 0. For other types
        // it names the single colour that is to be transparent.
        if (p.colorType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, reinterpret_cast<png_const_bytep>(p.trans.constData()),
                         int(p.trans.size()), nullptr);
        } else {
            png_color_16 c{};
            // Grey and red share the first value, as libpng uses the field that suits the colour
            // type. Six bytes add green and blue: 000a 0014 001e gives 10, 20, 30.
            c.gray = c.red = qFromBigEndian<quint16>(p.trans.constData());
            if (p.trans.size() >= 6) {
                c.green = qFromBigEndian<quint16>(p.trans.constData() + 2);
                c.blue = qFromBigEndian<quint16>(p.trans.constData() + 4);
            }
            png_set_tRNS(png, info, nullptr, 0, &c);
        }
    }
    // Palette and transparency must be set by now, because this writes the chunks that precede the
    // image data.
    png_write_info(png, info);
    // Takes whole lines even for an interlaced file; libpng splits them into the passes itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

// Lays px out line by line and needs at least w * h entries: with w = 3, entry 4 lands at x = 1, y
// = 1.
QImage image(int w, int h, const QList<QRgb> &px)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int i = 0; i < w * h; ++i)
        img.setPixel(i % w, i / w, px[i]);
    return img;
}

// The format of the image decides the colour type written, so callers convert first: RGB32 is
// expected to read back as 24 bits, ARGB32 as 32.
QByteArray qtPng(const QImage &img)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "png");
    return b;
}

// Builds length, type, data and checksum. The length counts the data alone, while the CRC covers
// type and data but not the length; both numbers are big-endian. An empty chunk is therefore 12
// bytes.
QByteArray chunk(const char *type, const QByteArray &data)
{
    QByteArray b(4, '\0');
    qToBigEndian(quint32(data.size()), b.data());
    const QByteArray body = QByteArray(type, 4) + data;
    b += body;
    QByteArray crc(4, '\0');
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))),
                 crc.data());
    return b + crc;
}

// Gives a well-formed file of 45 bytes with an 8-bit RGB header and no IDAT: 8 for the signature,
// 25 for IHDR, 12 for IEND.
QByteArray headerOnlyPng(quint32 w, quint32 h)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian(w, ihdr.data());
    qToBigEndian(h, ihdr.data() + 4);
    ihdr[8] = 8;
    ihdr[9] = 2;
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IEND", QByteArray());
}

// A PNG that declares w x h pixels (8-bit, of the colour type) and holds
// only the given number of zero bytes of image data, deflated.
QByteArray forgedPng(quint32 w, quint32 h, int colorType, int dataBytes)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian(w, ihdr.data());
    qToBigEndian(h, ihdr.data() + 4);
    ihdr[8] = 8;
    ihdr[9] = char(colorType);
    const QByteArray raw(dataBytes, '\0');
    // compress needs room for the worst case and writes the real length back into packedSize, to
    // which the buffer is then cut.
    QByteArray packed(int(compressBound(uLong(raw.size()))), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef *>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef *>(raw.constData()), uLong(raw.size()));
    packed.resize(int(packedSize));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", packed)
           + chunk("IEND", QByteArray());
}

} // namespace

class tst_Mpng : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pixels_data();
    void pixels();
    void header();
    void refused_data();
    void refused();
    void previewLimit();
    void corruptData_data();
    void corruptData();

private:
    QString put(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

void tst_Mpng::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Opening for writing truncates, so a name used again replaces the earlier file.
QString tst_Mpng::put(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// The files are written while the table is built, before any row runs, so each row needs a file
// name of its own. The last column is the bit depth that mLoadPNG should report, which can differ
// from the depth in the file.
void tst_Mpng::pixels_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<int>("bpp");

    const QImage rgb = image(3, 2, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                    qRgb(1, 2, 3), qRgb(250, 251, 252), qRgb(128, 64, 32)});
    QTest::newRow("truecolour") << put("rgb.png", qtPng(rgb.convertToFormat(QImage::Format_RGB32)))
                                << rgb << 24;
    const QImage rgba = image(2, 2, {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 128),
                                     qRgba(0, 0, 255, 0), qRgba(10, 20, 30, 40)});
    QTest::newRow("rgba") << put("rgba.png", qtPng(rgba)) << rgba << 32;

    QImage pal(5, 3, QImage::Format_Indexed8);
    pal.setColorCount(20);
    for (int i = 0; i < 20; ++i)
        pal.setColor(i, qRgb(i * 12, 255 - i * 12, i));
    // Pixel i gets index i, so colours 0 to 14 of the 20 occur; the last one is (168, 87, 14).
    for (int i = 0; i < 15; ++i)
        pal.setPixel(i % 5, i / 5, uint(i));
    QTest::newRow("palette 8 bit") << put("pal8.png", qtPng(pal)) << pal.convertToFormat(QImage::Format_ARGB32) << 8;
    QImage mono = pal.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    QTest::newRow("palette 1 bit") << put("mono.png", qtPng(mono)) << mono.convertToFormat(QImage::Format_ARGB32) << 1;
    QImage grey(4, 2, QImage::Format_Grayscale8);
    for (int i = 0; i < 8; ++i)
        grey.setPixel(i % 4, i / 4, qRgb(i * 30, i * 30, i * 30));
    QTest::newRow("grey 8 bit") << put("grey8.png", qtPng(grey)) << grey.convertToFormat(QImage::Format_ARGB32) << 8;

    RawPng g2;
    g2.width = 5; g2.height = 1; g2.colorType = PNG_COLOR_TYPE_GRAY; g2.depth = 2;
    g2.rows = {QByteArray::fromHex("1b00")};   // 0 1 2 3 0
    // 0x1b is 00 01 10 11 in bits. Each 2-bit value is scaled by 85, giving 0, 85, 170 and 255,
    // and is expected as 8 bits per pixel.
    QTest::newRow("grey 2 bit") << (writeRaw(m_dir.filePath("g2.png"), g2) ? m_dir.filePath("g2.png") : QString())
                                << image(5, 1, {qRgb(0, 0, 0), qRgb(85, 85, 85), qRgb(170, 170, 170),
                                                qRgb(255, 255, 255), qRgb(0, 0, 0)})
                                << 8;
    RawPng p4;
    p4.width = 3; p4.height = 1; p4.colorType = PNG_COLOR_TYPE_PALETTE; p4.depth = 4;
    p4.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // Two indexes per byte, high half first: 2, 1, then 0 and a padding half. That reads blue,
    // green, red.
    p4.rows = {QByteArray::fromHex("2100")};
    QTest::newRow("palette 4 bit") << (writeRaw(m_dir.filePath("p4.png"), p4) ? m_dir.filePath("p4.png") : QString())
                                   << image(3, 1, {qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 0, 0)}) << 4;
    RawPng pt = p4;
    // Two alpha bytes for three colours: entry 0 is opaque, entry 1 has alpha 128, and entry 2,
    // having none, counts as opaque. Transparency raises the expected depth from 4 to 32.
    pt.trans = QByteArray::fromHex("ff80");
    QTest::newRow("palette with transparency")
        << (writeRaw(m_dir.filePath("pt.png"), pt) ? m_dir.filePath("pt.png") : QString())
        << image(3, 1, {qRgba(0, 0, 255, 255), qRgba(0, 255, 0, 128), qRgba(255, 0, 0, 255)}) << 32;
    RawPng ga;
    ga.width = 2; ga.height = 1; ga.colorType = PNG_COLOR_TYPE_GRAY_ALPHA; ga.depth = 16;
    // Each pixel is 16 bits of grey and 16 of alpha: an opaque white one, then a fully transparent
    // black one.
    ga.rows = {QByteArray::fromHex("ffffffff00000000")};
    QTest::newRow("grey with alpha 16 bit")
        << (writeRaw(m_dir.filePath("ga.png"), ga) ? m_dir.filePath("ga.png") : QString())
        << image(2, 1, {qRgba(255, 255, 255, 255), qRgba(0, 0, 0, 0)}) << 32;
    RawPng rt;
    rt.width = 2; rt.height = 1; rt.colorType = PNG_COLOR_TYPE_RGB;
    rt.rows = {QByteArray::fromHex("0a141e010203")};
    // Matches the first pixel, 0a141e, which keeps its colour but gets alpha 0; the second stays
    // opaque.
    rt.trans = QByteArray::fromHex("000a0014001e");
    QTest::newRow("rgb with transparent colour")
        << (writeRaw(m_dir.filePath("rt.png"), rt) ? m_dir.filePath("rt.png") : QString())
        << image(2, 1, {qRgba(10, 20, 30, 0), qRgba(1, 2, 3, 255)}) << 32;
    RawPng il;
    // Adam7 works in tiles of 8 x 8, so nine pixels each way reach into a second tile on both
    // axes.
    il.width = 9; il.height = 9; il.colorType = PNG_COLOR_TYPE_RGB; il.interlace = true;
    QList<QRgb> ilPx;
    for (int y = 0; y < 9; ++y) {
        QByteArray row;
        for (int x = 0; x < 9; ++x) {
            row.append(char(x * 20)).append(char(y * 20)).append(char(x + y));
            ilPx.append(qRgb(x * 20, y * 20, x + y));
        }
        il.rows.push_back(row);
    }
    QTest::newRow("interlaced") << (writeRaw(m_dir.filePath("il.png"), il) ? m_dir.filePath("il.png") : QString())
                                << image(9, 9, ilPx) << 24;
}

void tst_Mpng::pixels()
{
    QFETCH(QString, path);
    QFETCH(QImage, expected);
    QFETCH(int, bpp);
    // An empty path means that writeRaw failed while the table was built.
    QVERIFY(!path.isEmpty());

    MpngState state = nullptr;
    BITMAPINFO info;
    qsizetype size = 0;
    QCOMPARE(mLoadPNG(path, state, info, size), 1);
    QCOMPARE(int(info.bmiHeader.biBitCount), bpp);
    mEndPNG(state);
    QVERIFY(!state);

    // A common format lets palette, grey and RGB results be compared pixel by pixel. The size
    // check must come first, as the loops use the bounds of got on both images.
    const QImage got = kv::LoadPngPicture(path).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(got.size(), expected.size());
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            QVERIFY2(got.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QStringLiteral("%1,%2: %3 vs %4").arg(x).arg(y)
                                    .arg(got.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16)));
}

void tst_Mpng::header()
{
    const QString path = put("hdr.png", qtPng(QImage(5, 3, QImage::Format_RGB32)));
    MpngState state = nullptr;
    BITMAPINFO info;
    qsizetype size = 0;
    QCOMPARE(mLoadPNG(path, state, info, size), 1);
    QCOMPARE(info.bmiHeader.biSize, 40u);
    QCOMPARE(info.bmiHeader.biWidth, 5);
    QCOMPARE(info.bmiHeader.biHeight, -3);   // top-down
    // Five pixels of three bytes make 15, rounded up to 16.
    QCOMPARE(size, qsizetype(16 * 3));       // rows padded to four bytes
    std::vector<uchar> buf(static_cast<size_t>(size));
    QCOMPARE(mGetPNGData(state, buf.data()), 1);
    QCOMPARE(mGetPNGData(state, buf.data()), 0);   // the data are read once
    mEndPNG(state);
}

void tst_Mpng::refused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("missing file") << "none.png" << QByteArray();
    QTest::newRow("not a png") << "text.png" << QByteArray("just some text, no picture");
    // Twenty bytes end right after the width: 8 of signature, 4 of length, 4 of type and 4 of
    // width.
    QTest::newRow("header cut off") << "cut.png" << headerOnlyPng(4, 4).left(20);
    QTest::newRow("more than 100 million pixels") << "big.png" << headerOnlyPng(20000, 20000);
    // The picture preview used to allocate 300 MB for this 124-byte file.
    const QByteArray cut = forgedPng(60672, 1269, PNG_COLOR_TYPE_GRAY, 200000).left(124);
    QTest::newRow("124 bytes declaring 60672 x 1269, data cut off") << "cut.png" << cut;
    // The row above declares 76,992,768 pixels, more than the 67,108,864 that previewLimit
    // accepts. This one has 36,000,000, so its refusal has to come from the missing data.
    QTest::newRow("the same within the pixel limit")
        << "cut2.png" << forgedPng(6000, 6000, PNG_COLOR_TYPE_GRAY, 200000).left(124);
    // The chunks are complete and their checksums right, but 4000 bytes don't fill even the first
    // line, which takes 24,000 plus a filter byte.
    QTest::newRow("data far short of the declared size")
        << "short.png" << forgedPng(8000, 8000, PNG_COLOR_TYPE_RGB, 4000);
    QByteArray longClaim = forgedPng(4000, 4000, PNG_COLOR_TYPE_RGB, 4000);
    // Offset 33 is where IDAT starts, after 8 bytes of signature and 25 of IHDR. The checksum
    // doesn't cover the length, so it still matches the chunk.
    qToBigEndian(quint32(100000000), longClaim.data() + 33);   // IDAT length beyond the file's end
    QTest::newRow("data chunk longer than the file") << "claim.png" << longClaim;
    // Two million pixels are few enough, but libpng by default takes no more than a million
    // columns.
    QTest::newRow("beyond the width limit") << "wide.png" << headerOnlyPng(2000000, 1);
    QTest::newRow("zero height") << "zero.png" << headerOnlyPng(4, 0);
    QTest::newRow("no data") << "nodata.png" << headerOnlyPng(4, 4);
}

void tst_Mpng::refused()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, bytes);
    // Each row writes its file just before loading it, which is why two rows can share "cut.png".
    // Without bytes nothing is written and the path stays missing.
    const QString full = bytes.isEmpty() ? m_dir.filePath(path) : put(path, bytes);
    MpngState state = nullptr;
    BITMAPINFO info;
    // Starts at a value other than 0, so the check below shows that a refusal resets it.
    qsizetype size = 123;
    QCOMPARE(mLoadPNG(full, state, info, size), 0);
    QVERIFY(!state);
    QCOMPARE(size, qsizetype(0));
    QVERIFY(kv::LoadPngPicture(full).isNull());
}

void tst_Mpng::previewLimit()
{
    // Zeros pack close to deflate's best ratio: the data check must not
    // refuse a real picture of the largest size a preview takes.
    RawPng blank;
    blank.width = 8192;
    blank.height = 8192;
    blank.colorType = PNG_COLOR_TYPE_GRAY;
    blank.depth = 1;
    blank.rows.assign(8192, QByteArray(1024, '\0'));
    const QString path = m_dir.filePath(QStringLiteral("blank.png"));
    QVERIFY(writeRaw(path, blank));
    // The unpacked lines are 8192 * 1025 bytes with their filter bytes. Being under a thousandth
    // of that shows the file really is near deflate's limit of about 1032 to 1.
    QVERIFY(QFileInfo(path).size() < 8192 * 1025 / 1000);
    MpngState state = nullptr;
    BITMAPINFO info;
    qsizetype size = 0;
    QCOMPARE(mLoadPNG(path, state, info, size), 1);
    QCOMPARE(size, qsizetype(1024 * 8192));
    // Filled with 0xFF because the picture is all zeros: a byte left unwritten would show.
    std::vector<uchar> buf(static_cast<size_t>(size), 0xFF);
    QCOMPARE(mGetPNGData(state, buf.data()), 1);
    mEndPNG(state);
    QVERIFY(std::all_of(buf.begin(), buf.end(), [](uchar b) { return b == 0; }));

    // One column more is beyond what a preview takes.
    blank.width = 8193;
    // 8193 bits need 1025 bytes, one more than before.
    blank.rows.assign(8192, QByteArray(1025, '\0'));
    QVERIFY(writeRaw(path, blank));
    QCOMPARE(mLoadPNG(path, state, info, size), 0);
    QVERIFY(!state);
}

void tst_Mpng::corruptData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = qtPng(QImage(40, 40, QImage::Format_RGB32));
    const qsizetype idat = good.indexOf("IDAT");
    // The index points at the chunk type, so ten bytes on leaves the type and six bytes of data.
    QTest::newRow("data cut off") << good.left(idat + 10);
    QByteArray badCrc = good;
    // This is the third data byte, the first after the two-byte zlib header. The stored CRC stays
    // as it was and no longer matches.
    badCrc[idat + 6] = char(badCrc[idat + 6] ^ 0x55);
    QTest::newRow("damaged data") << badCrc;
}

void tst_Mpng::corruptData()
{
    QFETCH(QByteArray, bytes);
    const QString path = put(QStringLiteral("corrupt.png"), bytes);
    MpngState state = nullptr;
    BITMAPINFO info;
    qsizetype size = 0;
    // Unlike the files in refused, these load: the header is intact, and the damage must show up
    // when mGetPNGData reads the pixels. The state still has to be released after that failure.
    QCOMPARE(mLoadPNG(path, state, info, size), 1);
    std::vector<uchar> buf(static_cast<size_t>(size));
    QCOMPARE(mGetPNGData(state, buf.data()), 0);
    mEndPNG(state);
    QVERIFY(kv::LoadPngPicture(path).isNull());
}

// No window or widget is used here, and QImage works without a GUI application.
QTEST_GUILESS_MAIN(tst_Mpng)
#include "tst_mpng.moc"
