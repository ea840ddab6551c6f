/*
 * Swaps the stock English text of a known error number for Japanese when a RuntimeError is built.
 * The table is searched by number, and the description then decides whether its text applies.
 */
#include "core/common/kverror.h"

namespace kv {

namespace {

struct ErrorText
{
    int number;
    const char *english;
    const char16_t *japanese;
};

const ErrorText kErrorTexts[] = {
    {5, "Invalid procedure call or argument", u"プロシージャの呼び出し、または引数が不正です."},
    {6, "Overflow", u"オーバーフローしました."},
    {7, "Out of memory", u"メモリが不足しています."},
    {9, "Subscript out of range", u"インデックスが有効範囲にありません."},
    {13, "Type mismatch", u"型が一致しません."},
    {52, "Bad file name or number", u"ファイル名または番号が不正です."},
    {53, "File not found", u"ファイルが見つかりません."},
    {55, "File already open", u"ファイルは既に開かれています."},
    {57, "Device I/O error", u"デバイス I/O エラーです."},
    {61, "Disk full", u"ディスクの空き容量が不足しています."},
    {70, "Permission denied", u"書き込みできません."},
    {71, "Disk not ready", u"ディスクが準備されていません."},
    {75, "Path/File access error", u"パス名またはファイル名が無効です."},
    {76, "Path not found", u"パスが見つかりません."},
    {380, "Invalid property value", u"プロパティの値が不正です."},
    {481, "Invalid picture", u"ピクチャが不正です."},
};

} // namespace

QString JapaneseErrorDescription(int number, const QString &description)
{
    for (const ErrorText &t : kErrorTexts) {
        if (t.number != number)
            continue;
        // Number 53 with an empty text or " file not found" becomes "ファイルが見つかりません."; 53 with a
        // text naming the file keeps that text, so specific details are not lost.
        if (description.trimmed().isEmpty()
            || description.trimmed().compare(QLatin1String(t.english), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(t.japanese);
        // A number has one row, so a description that differs ends the search.
        break;
    }
    return description;
}

} // namespace kv
