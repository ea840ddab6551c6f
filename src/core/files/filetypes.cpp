/*
 * Classifies a file by the text after its last dot, looked up in one fixed table. Icon and
 * document kind come from the same row, so adding an extension means adding one row.
 */
#include "core/files/filetypes.h"

namespace kv {

namespace {

struct FileType
{
    const char *extension;
    int icon;
    int docKind;
};

const FileType kFileTypes[] = {
    {"html", 3, 0}, {"htm", 3, 0},  {"xhtml", 3, 0}, {"jpeg", 4, 9}, {"jpg", 4, 9},
    {"png", 4, 9},  {"gif", 4, 9},  {"bmp", 4, 9},   {"css", 5, 1},  {"txt", 6, 2},
    {"cgi", 6, 4},  {"pl", 6, 4},   {"js", 6, 3},    {"xml", 6, 9},
};

const FileType *typeOf(const QString &fileName)
{
    // Without a dot lastIndexOf gives -1, so mid(0) keeps the whole name: "css" alone matches a
    // row.
    const QString ext = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    for (const FileType &t : kFileTypes)
        if (ext == QLatin1String(t.extension))
            return &t;
    return nullptr;
}

} // namespace

int FileTypeIcon(const QString &fileName)
{
    const FileType *t = typeOf(fileName);
    return t ? t->icon : 7;
}

int DocKindOfName(const QString &fileName)
{
    const FileType *t = typeOf(fileName);
    return t ? t->docKind : 9;
}

bool IsTextFile(const QString &fileName)
{
    if (!fileName.contains(QLatin1Char('.')))
        return false;
    const int icon = FileTypeIcon(fileName);
    return icon == 3 || icon == 5 || icon == 6;
}

} // namespace kv
