#include "core/files/getimage.h"

#include <QFile>
#include <QFileInfo>

namespace kv {

namespace {

// The first n bytes of the file; empty when it is shorter or unreadable.
QByteArray head(const QString &path, qint64 n)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray b = f.read(n);
    return b.size() == n ? b : QByteArray();
}

quint32 le16(const QByteArray &b, int at) { return quint8(b[at]) | quint8(b[at + 1]) << 8; }
quint32 be16(const QByteArray &b, int at) { return quint8(b[at]) << 8 | quint8(b[at + 1]); }
quint32 le32(const QByteArray &b, int at) { return le16(b, at) | le16(b, at + 2) << 16; }
quint32 be32(const QByteArray &b, int at) { return be16(b, at) << 16 | be16(b, at + 2); }

// An unsigned header value held in a signed field; false when it does not fit.
bool fits(quint32 v, qint32 &field)
{
    if (v > 0x7FFFFFFFu)
        return false;
    field = qint32(v);
    return true;
}

// The info of an image file whose first n bytes start with the signature,
// filled from those bytes by `read`; an empty info for any other file.
template <typename F>
ImageInfo headerInfo(const QString &path, qint64 n, const char *signature, F &&read)
{
    ImageInfo r;
    if (!IsImageFile(path))
        return r;
    const QByteArray b = head(path, n);
    if (b.startsWith(signature))
        read(b, r);
    return r;
}

// The kind with the header's size; kind 0 when the size cannot be held.
void setSize(ImageInfo &r, int kind, quint32 width, quint32 height)
{
    r.Kind = fits(width, r.Width) && fits(height, r.Height) ? kind : 0;
}

} // namespace

bool IsImageFile(const QString &path)
{
    const QFileInfo fi(path);
    return fi.isFile() && fi.size() >= 2;
}

ImageInfo GetImageInfo(const QString &path, int kind)
{
    if (!IsImageFile(path))
        return ImageInfo();
    if (kind == 0) {
        QByteArray b;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            b = f.read(4);
        b.append(4 - b.size(), '\0');
        if (b.startsWith("BM"))
            kind = 1;
        else if (b.startsWith("GIF"))
            kind = 2;
        else if (b.startsWith("\xFF\xD8"))
            kind = 3;
        else if (b.startsWith("\x89PNG"))
            kind = 4;
    }
    switch (kind) {
    case 1: return GetBmpInfo(path);
    case 2: return GetGifInfo(path);
    case 3: return GetJpegInfo(path);
    case 4: return GetPngInfo(path);
    default: return ImageInfo();
    }
}

ImageInfo GetBmpInfo(const QString &path)
{
    return headerInfo(path, 54, "BM", [](const QByteArray &b, ImageInfo &r) {
        setSize(r, 1, le32(b, 18), le32(b, 22));
        if (r.Kind != 0)
            r.Depth = qint32(le16(b, 28));
    });
}

ImageInfo GetGifInfo(const QString &path)
{
    return headerInfo(path, 13, "GIF", [](const QByteArray &b, ImageInfo &r) {
        setSize(r, 2, le16(b, 6), le16(b, 8));
        r.Depth = (quint8(b[10]) & 7) + 1;
    });
}

// Walks the segments one header at a time; only the bytes of each marker
// and length are read, never the whole file.
ImageInfo GetJpegInfo(const QString &path)
{
    ImageInfo r;
    if (!IsImageFile(path))
        return r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.read(2) != QByteArray("\xFF\xD8", 2))
        return r;
    const qint64 size = f.size();
    qint64 pos = 2;
    while (pos < size - 4) {
        if (!f.seek(pos))
            return r;
        const QByteArray seg = f.read(9);
        if (seg.size() < 4 || quint8(seg[0]) != 0xFF)
            return r;
        const quint8 m = quint8(seg[1]);
        if ((m >= 0xC0 && m <= 0xC3) || (m >= 0xC9 && m <= 0xCB)) {
            if (seg.size() < 9)
                return r;
            r.Kind = 3;
            r.Height = qint32(be16(seg, 5));
            r.Width = qint32(be16(seg, 7));
            r.Depth = 24;
            return r;
        }
        pos += be16(seg, 2) + 2;
    }
    return r;
}

ImageInfo GetPngInfo(const QString &path)
{
    return headerInfo(path, 29, "\x89PNG", [](const QByteArray &b, ImageInfo &r) {
        setSize(r, 4, be32(b, 16), be32(b, 20));
        if (r.Kind == 0)
            return;
        const int bitDepth = quint8(b[24]);
        switch (quint8(b[25])) {
        case 0:
        case 3:
            r.Depth = bitDepth;
            break;
        case 2:
            r.Depth = bitDepth * 3;
            break;
        default:
            break;
        }
    });
}

} // namespace kv
