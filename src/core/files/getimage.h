#pragma once
// Kind and pixel size of a picture file, read from its header only.
#include <QString>
#include <QtGlobal>

namespace kv {

struct ImageInfo
{
    qint32 Kind = 0;     // 0 none of these, 1 BMP, 2 GIF, 3 JPEG, 4 PNG
    qint32 Width = 0;
    qint32 Height = 0;
    qint32 Depth = 0;    // bits per pixel as far as the header tells
};

// kind 0 finds the kind from the file's first bytes.
ImageInfo GetImageInfo(const QString &path, int kind = 0);

bool IsImageFile(const QString &path);
ImageInfo GetBmpInfo(const QString &path);
ImageInfo GetGifInfo(const QString &path);
ImageInfo GetJpegInfo(const QString &path);
ImageInfo GetPngInfo(const QString &path);

} // namespace kv
