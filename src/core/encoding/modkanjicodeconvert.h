#pragma once
// Japanese encodings: detection, byte-to-byte conversion between the
// converter's codes, and decoding/encoding of documents to and from QString.
#include <QByteArray>
#include <QList>
#include <QString>

namespace kv {

// Codes of the converter (KanjiCode).
enum KanjiCodeValue : int {
    kcDetect = 0,       // as a source: detect; as a detection result: not recognised
    kcShiftJis = 10,    // code page 932
    kcJis = 20,         // ISO-2022-JP
    kcEuc = 30,         // EUC-JP
    kcUtf8 = 80,
    kcUtf8Bom = 81,
    kcUtf16Le = 160,
    kcUtf16LeBom = 161,
    kcUtf16BeBom = 162,
};

// Run-time error numbers raised by the converter.
constexpr int ConvertError = 65000;   // bad code, missing byte-order mark, bad UTF-8
constexpr int IndexError = 9;         // a sequence cut off by the end of the input

// Converts bytes from one code to another. Raises kv::RuntimeError 65000 (or
// 9 for input cut off in the middle of a character). from 0 detects first;
// an input that cannot be recognised gives an empty result.
QByteArray ConvertKanjiCode(const QByteArray &bytes, int from, int to);

// The code the bytes are written in, or 0 when none fits. Never fails.
int DetectKanjiCode(const QByteArray &bytes);

// 0 (zero byte met), 1 Shift_JIS-like, 2 JIS-like, 3 EUC-like.
int GuessKanjiCode(const QByteArray &bytes);

// Whole-input tests.
bool IsShiftJis(const QByteArray &bytes);
bool IsEucJp(const QByteArray &bytes);
bool IsUtf8(const QByteArray &bytes);
bool IsJis(const QByteArray &bytes);

// CodeType of the document (0 Shift_JIS, 1 EUC-JP, 2 ISO-2022-JP, 3 UTF-8,
// 4 UTF-8 with byte-order mark, 9 not supported) from a detected KanjiCode,
// and the converter's code for a CodeType (0 for 9 and unknown values).
int CodeTypeFromKanjiCode(int kanjiCode);
int KanjiCodeFromCodeType(int codeType);

// The CodeType a document's bytes are read in: the detected code, with the
// ISO-2022-JP guess winning over it. A JIS detection the guess does not
// confirm keeps `current`.
struct CodeTypeGuess
{
    int codeType = 9;
    int detected = kcDetect;   // DetectKanjiCode's result
    bool jisGuessed = false;   // the guess decided ISO-2022-JP
};
CodeTypeGuess GuessCodeType(const QByteArray &bytes, int current);

// The charset name written into documents for a CodeType: "Shift_JIS",
// "EUC-JP", "iso-2022-jp", "utf-8" (3 and 4); "" for any other value.
QString CharsetOfCodeType(int codeType);

struct DecodedText
{
    QString text;
    // Position (in bytes) of the first sequence that could not be decoded
    // and was replaced by U+FFFD; -1 when everything was decoded.
    qsizetype firstBadByte = -1;
    bool complete() const { return firstBadByte < 0; }
};

// Decodes a file's bytes written in a CodeType. 4 drops a leading
// byte-order mark; 9 is read as code page 932 (what an unconverted load
// shows). Raises 65000 for any other code.
DecodedText DecodeText(const QByteArray &bytes, int codeType);

// A character the target encoding cannot hold, at its index in the text
// (UTF-16 units); a lone surrogate is reported as itself.
struct UnwritableChar
{
    qsizetype pos = -1;
    char32_t ch = 0;
};

struct EncodedText
{
    QByteArray bytes;        // empty when a character could not be written
    qsizetype badPos = -1;   // index in the text (UTF-16 units) of the first such character
    char32_t badChar = 0;    // that character (a lone surrogate is reported as itself)
    QList<UnwritableChar> unwritable;   // every such character, in text order
    bool ok() const { return badPos < 0; }
};

// Encodes text in a CodeType (0 to 4; 4 is written as 3, since UTF-8 is
// always saved without a byte-order mark). Nothing is replaced: the
// characters the target cannot hold are reported instead (ESC included for
// ISO-2022-JP, where it would start a mode switch). The characters code page
// 932 writes although it reads their bytes back as another character (the
// wave dash U+301C, U+2014, U+2016, U+2212, U+00A2, U+00A3, U+00AC) are
// written as code page 932 writes them, in the JIS forms too. Raises 65000
// for any other code.
EncodedText EncodeText(const QString &text, int codeType);

} // namespace kv
