/*
 * Tests detection and conversion of Japanese text encodings at byte level. ConvertKanjiCode turns
 * bytes of one code into another and raises RuntimeError on malformed input, while EncodeText and
 * DecodeText go between QString and bytes and report problems in their result. Two numberings meet
 * here: kanji codes (10 Shift_JIS, 20 ISO-2022-JP, 30 EUC-JP, 80 and 81 UTF-8 without and with
 * mark, 160 to 162 UTF-16) and the document's code types 0 to 4, linked by CodeTypeFromKanjiCode.
 * Expected values come from fixed bytes, from iconv, or from a second route through the same
 * functions.
 */
#include "core/common/kverror.h"
#include "core/encoding/modkanjicodeconvert.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>
#include <iconv.h>

using namespace kv;

namespace {

// fromHex skips characters that aren't hex digits, so rows may put spaces between bytes.
QByteArray hex(const char *h) { return QByteArray::fromHex(h); }

// Sample text shared by the round trips, with line ends made CRLF. It returns an empty string if
// the file can't be opened, which a caller must rule out, since empty text would pass many
// comparisons.
QString corpus()
{
    QFile f(QStringLiteral(KOVANE_TEST_DATA "/japanese.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll()).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// Encodes with iconv as a reference independent of the code under test.
QByteArray viaIconv(const QString &text, const char *to)
{
    iconv_t cd = iconv_open(to, "UTF-8");
    QByteArray in = text.toUtf8();
    // Four output bytes per input byte leave ample room for the targets used here. iconv lowers
    // room by what it writes: for one three-byte kana, room falls from 12 to 10 in CP932, so the
    // truncation below keeps 2 bytes.
    QByteArray out(in.size() * 4, '\0');
    char *src = in.data(), *dst = out.data();
    size_t left = size_t(in.size()), room = size_t(out.size());
    const size_t rc = iconv(cd, &src, &left, &dst, &room);
    iconv_close(cd);
    // iconv returns this value when it meets a character it can't convert. The empty result then
    // fails the caller's comparison instead of passing off partial output as complete.
    if (rc == size_t(-1))
        return QByteArray();
    out.truncate(out.size() - qsizetype(room));
    return out;
}

// Turns a raised RuntimeError into its number, and gives 0 when nothing was raised. Other
// exception types pass through and fail the test.
int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const RuntimeError &e) {
        return e.number();
    }
    return 0;
}

} // namespace

class tst_KanjiCode : public QObject
{
    Q_OBJECT
private slots:
    void convert_data();
    void convert();
    void convertErrors_data();
    void convertErrors();
    void detect_data();
    void detect();
    void detectShortTexts_data();
    void detectShortTexts();
    void guess_data();
    void guess();
    void roundTripEveryPair();
    void directMatchesThroughShiftJis_data();
    void directMatchesThroughShiftJis();
    void textRoundTrip_data();
    void textRoundTrip();
    void encodeReportsUnwritable_data();
    void encodeReportsUnwritable();
    void encodeReportsEveryUnwritable_data();
    void encodeReportsEveryUnwritable();
    void jisFormsWrittenAsCodePage932_data();
    void jisFormsWrittenAsCodePage932();
    void decodeMalformed_data();
    void decodeMalformed();
};

// Source 0 asks for detection first; target 0 means no conversion.
void tst_KanjiCode::convert_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("ascii to jis") << hex("41") << 10 << 20 << hex("41");
    // The output reads as ESC $ B, then 24 22, then ESC ( B. The closing escape is required so
    // that text added later is read as ASCII again.
    QTest::newRow("hiragana to jis returns with ESC ( B")
        << hex("82a0") << 10 << 20 << hex("1b244224221b2842");
    // Half-width kana use their own escape, ESC ( I, and lose the high bit: b1 becomes 31.
    QTest::newRow("half-width kana to jis") << hex("b1") << 10 << 20 << hex("1b2849311b2842");
    QTest::newRow("jis read with ESC ( B") << hex("1b244224221b28424142") << 20 << 10
                                           << hex("82a04142");
    QTest::newRow("jis read with ESC ( J and ESC $ @") << hex("1b244024221b284a41") << 20 << 10
                                                       << hex("82a041");
    QTest::newRow("jis kana") << hex("1b2849311b2842") << 20 << 10 << hex("b1");
    // The ESC byte alone is removed; the two bytes after it stay as ordinary text.
    QTest::newRow("unknown escape dropped") << hex("1b2b2b41") << 20 << 10 << hex("2b2b41");
    QTest::newRow("euc hiragana") << hex("a4a2") << 30 << 10 << hex("82a0");
    QTest::newRow("euc half-width kana") << hex("8eb1") << 30 << 10 << hex("b1");
    // The three bytes are one character, so they give one question mark.
    QTest::newRow("euc jis x 0212 as question mark") << hex("8fa1a1") << 30 << 10 << hex("3f");
    // Covers the three shapes in one row: 82a0 becomes a4a2, the single byte b1 gains the prefix
    // 8e, and 815f becomes a1c0.
    QTest::newRow("sjis to euc") << hex("82a0b1815f") << 10 << 30 << hex("a4a28eb1a1c0");
    // These characters have two positions in Shift_JIS, and the one in the IBM range has no
    // counterpart in EUC-JP or ISO-2022-JP rows. The twin is used instead, so converting back need
    // not give the original bytes.
    QTest::newRow("ibm extension to euc as nec twin") << hex("fbfc") << 10 << 30 << hex("fce2");
    QTest::newRow("ibm extension to jis as nec twin") << hex("fa40") << 10 << 20
                                                      << hex("1b24427c711b2842");
    // The pair f040 becomes a single 3f, and the 41 after it is still read as a character of its
    // own.
    QTest::newRow("user-defined area to euc") << hex("f04041") << 10 << 30 << hex("3f41");
    QTest::newRow("utf16 to utf8") << hex("4230") << 160 << 80 << hex("e38182");
    QTest::newRow("utf16 to utf8 with mark") << hex("4230") << 160 << 81 << hex("efbbbfe38182");
    QTest::newRow("utf16 to utf16be") << hex("4230") << 160 << 162 << hex("feff3042");
    QTest::newRow("utf16 to utf16 with mark") << hex("4230") << 160 << 161 << hex("fffe4230");
    QTest::newRow("utf16be to utf16") << hex("feff3042") << 162 << 160 << hex("4230");
    // U+1F600 is the surrogate pair D83D DE00, stored low byte first as 3d d8 00 de.
    QTest::newRow("emoji utf8 to utf16 pair") << hex("f09f9880") << 80 << 160 << hex("3dd800de");
    QTest::newRow("emoji utf16 pair to utf8") << hex("3dd800de") << 160 << 80 << hex("f09f9880");
    QTest::newRow("utf8 with mark to sjis") << hex("efbbbfe38182") << 81 << 10 << hex("82a0");
    QTest::newRow("euc to utf8 through sjis") << hex("a4a2") << 30 << 80 << hex("e38182");
    QTest::newRow("backslash and tilde kept") << hex("5c7e") << 10 << 80 << hex("5c7e");
    // Both surrogates together give one question mark, not two.
    QTest::newRow("unmappable becomes question mark") << hex("3dd800de") << 160 << 10 << hex("3f");
    // The length comes from the array, so a zero byte is converted like any other and doesn't end
    // the text.
    QTest::newRow("embedded zero converted whole") << hex("82a00082a2") << 10 << 80
                                                   << hex("e3818200e38184");
    // 8080 is invalid as Shift_JIS, yet it passes, because equal codes copy the bytes without
    // checking them.
    QTest::newRow("same code copies") << hex("8080") << 10 << 10 << hex("8080");
    QTest::newRow("target 0 copies") << hex("8080") << 30 << 0 << hex("8080");
    QTest::newRow("empty copies") << QByteArray() << 80 << 10 << QByteArray();
    QTest::newRow("detected sjis") << hex("82a0") << 0 << 80 << hex("e38182");
    QTest::newRow("detected and target equal still converts") << hex("e38182") << 0 << 80
                                                              << hex("e38182");
    // Failed detection is answered with an empty array, not with an error as for a source number
    // outside the table.
    QTest::newRow("undetectable gives empty") << hex("808080") << 0 << 10 << QByteArray();
}

void tst_KanjiCode::convert()
{
    QFETCH(QByteArray, in);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QByteArray, out);
    const QByteArray before = in;
    // Comparing hex text makes a failure readable. The check after it makes sure the caller's
    // input wasn't altered.
    QCOMPARE(ConvertKanjiCode(in, from, to).toHex(), out.toHex());
    QCOMPARE(in, before);
}

// The rows follow one rule: 9 when the input ends inside a character, a mark or a 16-bit unit, and
// 65000 when bytes are present but wrong or a code number isn't in the table.
void tst_KanjiCode::convertErrors_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("error");
    QTest::newRow("utf8 bad lead") << hex("80") << 80 << 160 << 65000;
    QTest::newRow("utf8 overlong") << hex("c0af") << 80 << 10 << 65000;
    // eda080 would spell U+D800, and surrogates aren't allowed in UTF-8.
    QTest::newRow("utf8 encoded surrogate") << hex("eda080") << 80 << 10 << 65000;
    QTest::newRow("utf8 cut off") << hex("41e381") << 80 << 10 << 9;
    QTest::newRow("mark missing") << hex("efbb41") << 81 << 10 << 65000;
    QTest::newRow("shorter than mark") << hex("efbb") << 81 << 10 << 9;
    QTest::newRow("utf16le mark wrong") << hex("feff4230") << 161 << 80 << 65000;
    QTest::newRow("utf16be mark wrong") << hex("fffe4230") << 162 << 80 << 65000;
    QTest::newRow("shorter than utf16le mark") << hex("ff") << 161 << 80 << 9;
    QTest::newRow("shorter than utf16be mark") << hex("fe") << 162 << 80 << 9;
    QTest::newRow("odd utf16") << hex("423030") << 160 << 80 << 9;
    // The mark is correct here; the three bytes after it are what make the body odd.
    QTest::newRow("odd utf16be") << hex("feff304230") << 162 << 80 << 9;
    QTest::newRow("lone surrogate") << hex("00d84100") << 160 << 80 << 65000;
    QTest::newRow("source outside table") << hex("41") << 5 << 10 << 65000;
    QTest::newRow("target outside table") << hex("41") << 10 << 7 << 65000;
    QTest::newRow("sjis lead cut off") << hex("4182") << 10 << 20 << 9;
    QTest::newRow("sjis lead cut off to euc") << hex("82") << 10 << 30 << 9;
    QTest::newRow("lone esc") << hex("411b") << 20 << 10 << 9;
    QTest::newRow("jis pair cut off") << hex("1b244224") << 20 << 10 << 9;
    QTest::newRow("euc lead cut off") << hex("41a4") << 30 << 10 << 9;
    QTest::newRow("euc kana cut off") << hex("8e") << 30 << 10 << 9;
}

void tst_KanjiCode::convertErrors()
{
    QFETCH(QByteArray, in);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, error);
    QCOMPARE(errorOf([&] { ConvertKanjiCode(in, from, to); }), error);
}

// Answers are kanji codes, with 0 for bytes that fit none. Empty input and plain ASCII count as
// Shift_JIS.
void tst_KanjiCode::detect_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<int>("code");
    QTest::newRow("empty") << QByteArray() << 10;
    QTest::newRow("ascii") << QByteArray("body { color : red ; }") << 10;
    QTest::newRow("utf8 mark alone") << hex("efbbbf") << 81;
    QTest::newRow("utf8 with mark") << hex("efbbbfe38182") << 81;
    // A mark alone doesn't settle it: what follows must be valid UTF-8. 82a0 is not, so the answer
    // is 10 and not 81.
    QTest::newRow("mark on bad utf8") << hex("efbbbf82a0") << 10;
    // With nothing after the mark the answer is 160, while the next row, with one character after
    // it, gives 161.
    QTest::newRow("utf16le mark alone") << hex("fffe") << 160;
    QTest::newRow("utf16le with mark") << hex("fffe4230") << 161;
    QTest::newRow("utf16be with mark") << hex("feff3042") << 162;
    // Five bytes can't be whole 16-bit units, so the mark isn't believed.
    QTest::newRow("odd length after ff fe") << hex("fffe4230") + "A" << 0;
    QTest::newRow("short utf8 hiragana") << hex("e38182e38184") << 80;
    QTest::newRow("sjis hiragana") << hex("82a082a2") << 10;
    // As Shift_JIS this is c3, bd, c4, 82c5, 82b7. As UTF-8 the pairs c3bd, c482 and c582 are well
    // formed, and the final b7 alone rules that reading out.
    QTest::newRow("sjis kana with hiragana") << hex("c3bdc482c582b7") << 10;
    QTest::newRow("euc hiragana") << hex("a4b3a4f3a4cba4c1a4cf") << 30;
    QTest::newRow("euc hiragana only") << hex("a4a2a4a4a4a6") << 30;
    QTest::newRow("euc kanji") << hex("c6fccbdcb8ec") << 30;
    QTest::newRow("jis") << hex("1b24422422") << 20;
    QTest::newRow("jis returning with ESC ( B") << hex("411b244224221b284242") << 20;
    // ESC must start a known sequence to count as ISO-2022-JP.
    QTest::newRow("bad escape is ascii") << hex("1b2b41") << 10;
    // Low byte first these are U+3042 and U+3093, which share the high byte 30. That repetition is
    // the pattern accepted in place of a mark.
    QTest::newRow("utf16le without mark") << hex("42309330") << 160;
    QTest::newRow("nothing fits") << hex("808080") << 0;
    // A code the bytes are invalid in is never answered while another one
    // is valid, and UTF-16 needs its mark or its pattern.
    QTest::newRow("sjis page with one broken character")
        << "<p>" + hex("93fa967b8120") + "x</p>" << 10;
    QTest::newRow("utf8 holding a pair sjis does not assign") << hex("efac81") + "le" << 80;
    // The zero high bytes of Latin text serve as the pattern here; the length 8 keeps the zeros in
    // the array.
    QTest::newRow("utf16le without mark, latin") << QByteArray("c\0a\0f\0\xe9\0", 8) << 160;
    QTest::newRow("nothing fits, even length") << "<p>" + hex("8080") + "x</p>" << 0;
    // The units are E5FE and 8AFF, whose high bytes differ, so nothing suggests UTF-16.
    QTest::newRow("two units sharing no high byte") << hex("fee5ff8a") << 0;
    // Six bytes that read as the units 8278, 82A0 and 82A2 share the high byte 82, just like
    // UTF-16. The answer must still be Shift_JIS, although its last character is cut off.
    QTest::newRow("sjis cut off, lead bytes in step") << "x" + hex("82a082a282") << 10;
}

void tst_KanjiCode::detect()
{
    QFETCH(QByteArray, in);
    QFETCH(int, code);
    QCOMPARE(DetectKanjiCode(in), code);
}

// Short texts, where a few bytes can read as more than one code: Japanese
// of one and two characters in every code, bare and inside a tag, and
// European words in UTF-8, whose bytes read as kanji in EUC-JP too.
void tst_KanjiCode::detectShortTexts_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<int>("code");
    const QStringList japanese{QStringLiteral("年"), QStringLiteral("名"), QStringLiteral("年名"),
                               QStringLiteral("あ"), QStringLiteral("ア"), QStringLiteral("日本"),
                               QStringLiteral("漢字"), QStringLiteral("「表」"), QStringLiteral("2024年")};
    // EncodeText takes the code type and DetectKanjiCode answers with the kanji code, so each
    // entry carries both.
    const struct { int codeType; int kanjiCode; const char *name; } codes[] = {
        {0, kcShiftJis, "sjis"}, {1, kcEuc, "euc"}, {2, kcJis, "jis"}, {3, kcUtf8, "utf8"}};
    for (const QString &word : japanese) {
        // The tag adds ASCII around the word, which changes how much evidence the detector has
        // without changing the right answer.
        for (const QString &text : {word, QStringLiteral("<p>%1</p>").arg(word)}) {
            for (const auto &c : codes) {
                const QByteArray b = EncodeText(text, c.codeType).bytes;
                QTest::addRow("%s %s", c.name, qPrintable(text)) << b << c.kanjiCode;
            }
            QTest::addRow("utf8 mark %s", qPrintable(text))
                << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << int(kcUtf8Bom);
            // The array is created unfilled because qToBigEndian writes both bytes of each UTF-16
            // unit, covering it completely.
            QByteArray be(text.size() * 2, Qt::Uninitialized);
            qToBigEndian<quint16>(text.utf16(), text.size(), be.data());
            QTest::addRow("utf16be %s", qPrintable(text)) << QByteArray("\xFE\xFF") + be << int(kcUtf16BeBom);
        }
    }
    // Bytes that are well-formed UTF-8 as well.
    QTest::newRow("euc nen as utf8 bytes") << hex("c7af") << int(kcEuc);
    QTest::newRow("euc mei as utf8 bytes") << hex("ccbe") << int(kcEuc);
    // eaa396 is a well-formed UTF-8 character followed by 7b, a brace, but the pairs eaa3 and 967b
    // are the two kanji meant.
    QTest::newRow("sjis rin hon as utf8 bytes") << hex("eaa3967b") << int(kcShiftJis);
    const char *european[] = {"caf\xc3\xa9", "Stra\xc3\x9f" "e",
                              "<p>cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e</p>", "M\xc3\xbcller",
                              "na\xc3\xafve", "S\xc3\xa3o Paulo", "25\xc2\xb0" "C"};
    for (const char *w : european)
        QTest::newRow(w) << QByteArray(w) << int(kcUtf8);
}

void tst_KanjiCode::detectShortTexts()
{
    QFETCH(QByteArray, in);
    QFETCH(int, code);
    QCOMPARE(DetectKanjiCode(in), code);
}

// GuessKanjiCode has its own answers: 1 Shift_JIS, 2 ISO-2022-JP, 3 EUC-JP and 0 for none. They
// must not be mixed with the codes DetectKanjiCode gives.
void tst_KanjiCode::guess_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<int>("answer");
    QTest::newRow("one byte") << hex("e3") << 1;
    QTest::newRow("escape") << hex("411b24") << 2;
    // One zero byte makes the answer 0, even though 82a0 after it is good Shift_JIS.
    QTest::newRow("zero byte") << hex("410082a0") << 0;
    QTest::newRow("tie goes to sjis") << hex("e3a4") << 1;
    QTest::newRow("sjis lead") << hex("82a0") << 1;
    QTest::newRow("euc hiragana") << hex("a4a2a4a4") << 3;
    QTest::newRow("euc followed by high lead") << hex("b4e3") << 3;
    // The escape byte alone is enough here, whereas DetectKanjiCode answers Shift_JIS for an
    // escape it doesn't know.
    QTest::newRow("lone escapes") << hex("1b411b41") << 2;
}

void tst_KanjiCode::guess()
{
    QFETCH(QByteArray, in);
    QFETCH(int, answer);
    QCOMPARE(GuessKanjiCode(in), answer);
}

// Every code converts into every other, matching the direct encoding.
void tst_KanjiCode::roundTripEveryPair()
{
    const QString text = corpus();
    // An empty corpus would make the comparisons below hold without testing anything.
    QVERIFY(text.size() > 500);
    // Keyed by kanji code. The entries with marks are built by hand from those without, because
    // EncodeText doesn't write a mark.
    QMap<int, QByteArray> bytes;
    bytes[10] = EncodeText(text, 0).bytes;
    bytes[30] = EncodeText(text, 1).bytes;
    bytes[20] = EncodeText(text, 2).bytes;
    bytes[80] = EncodeText(text, 3).bytes;
    bytes[81] = "\xEF\xBB\xBF" + bytes[80];
    QByteArray le(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(text.utf16(), text.size(), le.data());
    bytes[160] = le;
    bytes[161] = "\xFF\xFE" + le;
    QByteArray be(text.size() * 2, Qt::Uninitialized);
    qToBigEndian<quint16>(text.utf16(), text.size(), be.data());
    bytes[162] = "\xFE\xFF" + be;

    // Ties the encoder to an outside reference, so that matching mistakes in encoding and decoding
    // can't cancel out in the loops below.
    QCOMPARE(bytes[10], viaIconv(text, "CP932"));
    // EncodeText leaves its bytes empty if a single character can't be written, so this confirms
    // the corpus fits each code.
    for (auto it = bytes.cbegin(); it != bytes.cend(); ++it)
        QVERIFY2(!it.value().isEmpty(), qPrintable(QString::number(it.key())));

    // Shift_JIS has twins for some characters, so byte codes are compared
    // through their text.
    for (auto from = bytes.cbegin(); from != bytes.cend(); ++from) {
        // UTF-16 sources are left out of the detection check; converting them is still tested
        // below.
        if (from.key() < 160)
            QCOMPARE(DetectKanjiCode(from.value()), from.key());
        for (auto to = bytes.cbegin(); to != bytes.cend(); ++to) {
            const QString pair = QStringLiteral("%1 to %2").arg(from.key()).arg(to.key());
            const QByteArray got = ConvertKanjiCode(from.value(), from.key(), to.key());
            // Unicode text has one spelling in each UTF form, so those results are compared byte
            // for byte, including the mark. UTF-8 targets are also decoded first.
            if (to.key() >= 160) {
                QVERIFY2(got == to.value(), qPrintable(pair));
                continue;
            }
            const DecodedText d = DecodeText(got, CodeTypeFromKanjiCode(to.key()));
            QVERIFY2(d.complete() && d.text == text, qPrintable(pair));
            if (to.key() >= 80)
                QVERIFY2(got == to.value(), qPrintable(pair));
        }
    }
}

// A conversion's bytes, or its error number.
QByteArray outcome(const std::function<QByteArray()> &f)
{
    // The result can't confuse the two cases, since the word error contains letters that are no
    // hex digits.
    try {
        return f().toHex();
    } catch (const RuntimeError &e) {
        return "error " + QByteArray::number(e.number());
    }
}

// Rows mix ordinary text with damaged input, because a direct route must agree on replacements and
// error numbers as well as on good characters.
void tst_KanjiCode::directMatchesThroughShiftJis_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QByteArray>("in");
    // The added tail brings in half-width kana, a circled digit, a bracketed kanji, a full-width
    // tilde and yen sign, and a backslash, which are places where code tables tend to differ.
    const QString text = corpus().left(400) + QStringLiteral("ｶﾀｶﾅ①㈱～￥\\ abc");
    QTest::newRow("Shift_JIS text") << 10 << EncodeText(text, 0).bytes;
    // Splits into 41, 80, a0, fd, 817f, 82a0, 8540, f040, fa40 and a final 82 with no second byte.
    // ISO-2022-JP and EUC-JP targets raise an error at that end, while the UTF-8 route through
    // DecodeText puts in a replacement character.
    QTest::newRow("Shift_JIS stray bytes") << 10 << hex("41 80 a0 fd 81 7f 82 a0 85 40 f0 40 fa 40 82");
    QTest::newRow("EUC-JP text") << 30 << EncodeText(text, 1).bytes;
    QTest::newRow("EUC-JP JIS X 0212 and strays") << 30 << hex("41 8f b0 a1 a4 a2 8e 41 a0 a1 ff fe b0 41");
    QTest::newRow("EUC-JP kana lead before a high byte") << 30 << hex("8e 81 a4 a2");
    QTest::newRow("EUC-JP user rows") << 30 << hex("f5 a1 fe fe a4 a2");
    QTest::newRow("ISO-2022-JP text") << 20 << EncodeText(text, 2).bytes;
    // The line break comes before any return to ASCII, and 3021 after it continues in kanji mode.
    QTest::newRow("ISO-2022-JP line break in kanji mode") << 20 << hex("1b 24 42 30 21 0d 0a 30 21 1b 28 42");
    QTest::newRow("ISO-2022-JP unknown escape") << 20 << hex("41 1b 24 41 30 21 1b 28 4a 42");
    QTest::newRow("ISO-2022-JP kana and high bytes") << 20 << hex("1b 28 49 31 60 7f 1b 28 42 a4 1b 24 42 7f 21");
    QTest::newRow("ISO-2022-JP escape cut off") << 20 << hex("41 1b 24");
    QTest::newRow("UTF-8 text") << 80 << text.toUtf8();
    // Mixes characters that code page 932 lacks, so both routes must agree on what replaces them.
    QTest::newRow("UTF-8 outside the code page") << 80 << QByteArray("\xc2\x80\xc2\xa0\xf0\x9f\x98\x80\xe2\x82\xac\xc3\xa9");
    QTest::newRow("UTF-8 ill-formed") << 80 << hex("e3 81 82 e3 81");
    QTest::newRow("UTF-8 bad byte") << 80 << hex("41 ff 42");
}

void tst_KanjiCode::directMatchesThroughShiftJis()
{
    // Every conversion among the Japanese codes gives what going through
    // code page 932 step by step gives, errors included.
    QFETCH(int, from);
    QFETCH(QByteArray, in);
    for (int to : {10, 20, 30, 80}) {
        if (to == from)
            continue;
        const QByteArray direct = outcome([&] { return ConvertKanjiCode(in, from, to); });
        // Goes through Shift_JIS explicitly. An error in the first step ends the lambda and
        // becomes the outcome, as it would for the direct call. For UTF-8 the second step uses
        // DecodeText, so bad Shift_JIS bytes appear as replacement characters and raise nothing.
        const QByteArray stepped = outcome([&] {
            const QByteArray sjis = from == 10 ? in : ConvertKanjiCode(in, from, 10);
            if (to == 80)
                return DecodeText(sjis, 0).text.toUtf8();
            return to == 10 ? sjis : ConvertKanjiCode(sjis, 10, to);
        });
        QVERIFY2(direct == stepped, qPrintable(QStringLiteral("to %1: %2 / %3").arg(to).arg(
                                        QString::fromLatin1(direct), QString::fromLatin1(stepped))));
    }
}

void tst_KanjiCode::textRoundTrip_data()
{
    QTest::addColumn<int>("codeType");
    QTest::newRow("shift_jis") << 0;
    QTest::newRow("euc-jp") << 1;
    QTest::newRow("iso-2022-jp") << 2;
    QTest::newRow("utf-8") << 3;
    QTest::newRow("utf-8 with mark") << 4;
}

void tst_KanjiCode::textRoundTrip()
{
    QFETCH(int, codeType);
    QString text = corpus();
    // These characters lie outside the 16-bit range and need surrogate pairs, which the Unicode
    // codes alone can carry.
    if (codeType >= 3)
        text += QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\xA0\x80\x8B");   // emoji, CJK ext. B
    // EUC-JP reaches this character through the three-byte form starting with 8f; ISO-2022-JP as
    // written here has no way to hold it.
    if (codeType == 1)
        text += QChar(0x4E02);   // JIS X 0212 only
    const EncodedText e = EncodeText(text, codeType);
    QVERIFY(e.ok());
    // EncodeText leaves the mark to its caller, for type 4 too. That is why detection of these
    // bytes is expected to give type 3.
    if (codeType == 4)
        QVERIFY(!e.bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(CodeTypeFromKanjiCode(DetectKanjiCode(e.bytes)), codeType == 4 ? 3 : codeType);
    const DecodedText d = DecodeText(e.bytes, codeType);
    QVERIFY(d.complete());
    QCOMPARE(d.text, text);
    // An opened document keeps this text: no room for one character a byte.
    QVERIFY2(d.text.capacity() - d.text.size() <= d.text.size() / 8,
             qPrintable(QStringLiteral("%1 characters in room for %2").arg(d.text.size()).arg(d.text.capacity())));
    if (codeType == 4) {
        // Type 4 must give the same text whether the mark is there or not; the unmarked bytes were
        // decoded above.
        const DecodedText m = DecodeText("\xEF\xBB\xBF" + e.bytes, 4);
        QCOMPARE(m.text, text);
    }
}

// pos counts UTF-16 units and ch is the full code point. Where ConvertKanjiCode would write a
// question mark, EncodeText refuses and says which character is to blame.
void tst_KanjiCode::encodeReportsUnwritable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("codeType");
    QTest::addColumn<int>("pos");
    QTest::addColumn<uint>("ch");
    const QString emoji = QString::fromUtf8("ab\xF0\x9F\x98\x80");
    QTest::newRow("emoji in sjis") << emoji << 0 << 2 << 0x1F600u;
    QTest::newRow("emoji in euc") << emoji << 1 << 2 << 0x1F600u;
    QTest::newRow("emoji in jis") << emoji << 2 << 2 << 0x1F600u;
    // The yen sign must not be turned quietly into the backslash byte 5c, so it is reported
    // instead.
    QTest::newRow("yen sign in sjis") << QString::fromUtf8("100\u00A5") << 0 << 3 << 0xA5u;
    QTest::newRow("accented letter in sjis") << QString::fromUtf8("caf\u00E9") << 0 << 3 << 0xE9u;
    QTest::newRow("private use in euc") << QString(QChar(0xE000)) << 1 << 0 << 0xE000u;
    QTest::newRow("jis x 0212 in jis") << QString::fromUtf8("x\u4E02") << 2 << 1 << 0x4E02u;
    // A typed ESC would be read back as the start of an escape sequence, so ISO-2022-JP can't hold
    // it as text. The next row shows the same for a sequence that looks complete.
    QTest::newRow("ESC in jis") << QStringLiteral("a\u001B") << 2 << 1 << 0x1Bu;
    QTest::newRow("ESC $ B typed in jis") << QStringLiteral("\u3042\u001B$Bxy") << 2 << 1 << 0x1Bu;
    QTest::newRow("lone surrogate in utf-8") << QString::fromUtf16(u"a\xD800z") << 3 << 1 << 0xD800u;
    QTest::newRow("first of several") << QString::fromUtf8("\u00A5\u00A5") << 0 << 0 << 0xA5u;
}

void tst_KanjiCode::encodeReportsUnwritable()
{
    QFETCH(QString, text);
    QFETCH(int, codeType);
    QFETCH(int, pos);
    QFETCH(uint, ch);
    const EncodedText e = EncodeText(text, codeType);
    QVERIFY(!e.ok());
    QCOMPARE(e.badPos, qsizetype(pos));
    QCOMPARE(uint(e.badChar), ch);
    // Nothing is handed out on failure, so a caller can't save half a text by mistake.
    QVERIFY(e.bytes.isEmpty());
    // Type 9 is refused for writing, although DecodeText accepts it for reading and treats the
    // bytes as Shift_JIS.
    QCOMPARE(errorOf([] { EncodeText(QStringLiteral("a"), 9); }), 65000);
}

// Every character that cannot be written is reported, in text order, with
// its index; a pair of surrogates counts as one character.
void tst_KanjiCode::encodeReportsEveryUnwritable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("codeType");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<uint>>("chars");
    // Positions by UTF-16 unit: the accents at 0 and 2, the emoji at 4 and 5, CR and LF at 6 and
    // 7, the kana at 8 and the yen sign at 9. An ESC added at the end is therefore at 10.
    const QString mixed = QString::fromUtf8("\u00E9t\u00E9 \xF0\x9F\x98\x80\r\n\u3042\u00A5");
    QTest::newRow("sjis: accents, emoji, yen") << mixed << 0 << QList<int>{0, 2, 4, 9}
                                               << QList<uint>{0xE9u, 0xE9u, 0x1F600u, 0xA5u};
    QTest::newRow("jis: the same and an ESC")
        << mixed + QStringLiteral("\u001B$B") << 2 << QList<int>{0, 2, 4, 9, 10}
        << QList<uint>{0xE9u, 0xE9u, 0x1F600u, 0xA5u, 0x1Bu};
    QTest::newRow("euc: JIS X 0212 holds the accents")
        << mixed << 1 << QList<int>{4, 9} << QList<uint>{0x1F600u, 0xA5u};
    // The literal is split because the letter a would otherwise join the hex escape. A low
    // surrogate coming first and a high one coming last are both alone.
    QTest::newRow("utf-8: two lone surrogates") << QString::fromUtf16(u"\xDC00" u"a\xD800") << 3 << QList<int>{0, 2}
                                                << QList<uint>{0xDC00u, 0xD800u};
}

void tst_KanjiCode::encodeReportsEveryUnwritable()
{
    QFETCH(QString, text);
    QFETCH(int, codeType);
    QFETCH(QList<int>, positions);
    QFETCH(QList<uint>, chars);
    const EncodedText e = EncodeText(text, codeType);
    QVERIFY(!e.ok());
    QVERIFY(e.bytes.isEmpty());
    QList<int> gotPositions;
    QList<uint> gotChars;
    for (const UnwritableChar &u : e.unwritable) {
        gotPositions << int(u.pos);
        gotChars << uint(u.ch);
    }
    QCOMPARE(gotPositions, positions);
    QCOMPARE(gotChars, chars);
    // badPos and badChar must repeat the first entry of the list, so callers that want one
    // character needn't walk it.
    QCOMPARE(e.badPos, qsizetype(positions.first()));
    QCOMPARE(uint(e.badChar), chars.first());
}

// The JIS forms Unicode sources use (the wave dash of most Japanese input,
// the double bar, the minus, the cent, pound and not signs, the em dash) are
// written as code page 932 writes them, and in the same row and cell in
// EUC-JP and ISO-2022-JP.
void tst_KanjiCode::jisFormsWrittenAsCodePage932_data()
{
    QTest::addColumn<QString>("ch");
    QTest::addColumn<QByteArray>("sjis");
    QTest::addColumn<QByteArray>("euc");
    QTest::newRow("wave dash") << QStringLiteral("\u301C") << hex("8160") << hex("a1c1");
    QTest::newRow("double vertical line") << QStringLiteral("\u2016") << hex("8161") << hex("a1c2");
    QTest::newRow("minus sign") << QStringLiteral("\u2212") << hex("817c") << hex("a1dd");
    QTest::newRow("cent sign") << QStringLiteral("\u00A2") << hex("8191") << hex("a1f1");
    QTest::newRow("pound sign") << QStringLiteral("\u00A3") << hex("8192") << hex("a1f2");
    QTest::newRow("not sign") << QStringLiteral("\u00AC") << hex("81ca") << hex("a2cc");
    QTest::newRow("em dash") << QStringLiteral("\u2014") << hex("815c") << hex("a1bd");
}

void tst_KanjiCode::jisFormsWrittenAsCodePage932()
{
    QFETCH(QString, ch);
    QFETCH(QByteArray, sjis);
    QFETCH(QByteArray, euc);
    const QString text = QStringLiteral("10") + ch + QStringLiteral("20");
    const EncodedText s = EncodeText(text, 0);
    QVERIFY(s.ok());
    QCOMPARE(s.bytes, "10" + sjis + "20");
    QCOMPARE(s.bytes, viaIconv(text, "CP932"));
    QCOMPARE(EncodeText(text, 1).bytes, "10" + euc + "20");
    // EUC-JP and ISO-2022-JP share row and cell and differ in the high bit: a1c1 becomes 2141.
    // Deriving one from the other checks that both writers use the same cell.
    QByteArray jis = euc;
    jis[0] = char(jis[0] & 0x7F);
    jis[1] = char(jis[1] & 0x7F);
    // The sign alone is wrapped in escapes: ASCII, ESC $ B, two bytes, ESC ( B, then ASCII again.
    QCOMPARE(EncodeText(text, 2).bytes, "10\x1b$B" + jis + "\x1b(B20");
    // Read back, the bytes give code page 932's own character for them.
    const DecodedText back = DecodeText(s.bytes, 0);
    QVERIFY(back.complete());
    QCOMPARE(back.text.size(), text.size());
    // Index 2 is the sign after the two digits. It must come back as a different character, so
    // reading such a file and comparing it with the original text finds a change.
    QVERIFY(back.text.at(2) != ch.at(0));
}

// firstBad is an offset in the input bytes, not in the text, and -1 means nothing was wrong.
// Damage becomes U+FFFD in the text and raises no error.
void tst_KanjiCode::decodeMalformed_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<int>("codeType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("firstBad");
    const QString r(QChar(0xFFFD));
    QTest::newRow("sjis lead cut off") << hex("4182") << 0 << "A" + r << 1;
    QTest::newRow("sjis bad byte") << hex("80a0fd41") << 0 << r + r + r + "A" << 0;
    // A well-shaped pair with no character is consumed whole and gives one replacement, so A and B
    // both survive.
    QTest::newRow("sjis unassigned pair") << hex("85404142") << 0 << r + "AB" << 0;
    // Zero can't be a second byte, so 82 is replaced alone and the zero is kept. The EUC-JP row
    // with a441 follows the same rule and keeps its A.
    QTest::newRow("sjis embedded zero") << hex("820082a0") << 0 << r + QChar(0) + QString::fromUtf8("あ") << 0;
    QTest::newRow("unsupported read as sjis") << hex("82a05c") << 9 << QString::fromUtf8("あ\\") << -1;
    QTest::newRow("euc lead cut off") << hex("41a4") << 1 << "A" + r << 1;
    QTest::newRow("euc bad trail") << hex("a441") << 1 << r + "A" << 0;
    QTest::newRow("euc kana cut off") << hex("8e") << 1 << r << 0;
    QTest::newRow("euc jis x 0212") << hex("8fb0a1") << 1 << QString(QChar(0x4E02)) << -1;
    QTest::newRow("euc wave dash") << hex("a1c1") << 1 << QString(QChar(0xFF5E)) << -1;
    QTest::newRow("jis lone esc") << hex("411b") << 2 << "A" + r << 1;
    // The escape byte is replaced here, while ConvertKanjiCode drops it without a trace.
    QTest::newRow("jis unknown escape") << hex("1b2b41") << 2 << r + "+A" << 0;
    // The offset is 3, the lone lead byte, since the escape before it was good.
    QTest::newRow("jis pair cut off") << hex("1b244224") << 2 << r << 3;
    QTest::newRow("jis high byte") << hex("41e3") << 2 << "A" + r << 1;
    // A line end inside kanji mode is read as itself and the mode continues, so 2424 after it is
    // still a kana.
    QTest::newRow("jis line end inside kanji mode") << hex("1b244224220d0a2424") << 2
                                                    << QString::fromUtf8("あ\r\nい") << -1;
    // Under ESC ( J the bytes 5c and 7e are read as backslash and tilde, the same as in ASCII.
    QTest::newRow("jis ESC ( J") << hex("1b284a5c7e") << 2 << "\\~" << -1;
    // In these UTF-8 rows each byte of a bad sequence gets its own replacement: two for c0af,
    // three for the surrogate, four for f4908080.
    QTest::newRow("utf8 overlong") << hex("c0af41") << 3 << r + r + "A" << 0;
    QTest::newRow("utf8 cut off") << hex("41e381") << 3 << "A" + r + r << 1;
    QTest::newRow("utf8 surrogate") << hex("eda080") << 3 << r + r + r << 0;
    QTest::newRow("utf8 beyond unicode") << hex("f4908080") << 3 << r + r + r + r << 0;
    // The type decides what a mark is: type 3 keeps it as U+FEFF, and type 4 in the next row
    // removes it.
    QTest::newRow("utf8 mark kept as a character") << hex("efbbbf41") << 3 << QChar(0xFEFF) + QStringLiteral("A") << -1;
    QTest::newRow("utf8 mark dropped") << hex("efbbbf41") << 4 << "A" << -1;
    // A missing mark is no error for type 4, so the first bad byte is the ff at 1.
    // ConvertKanjiCode refuses such input for code 81.
    QTest::newRow("utf8 mark missing") << hex("41ff") << 4 << "A" + r << 1;
    // The removed mark still counts in the offset: three mark bytes and the A put ff at 4.
    QTest::newRow("utf8 bad after mark") << hex("efbbbf41ff") << 4 << "A" + r << 4;
}

void tst_KanjiCode::decodeMalformed()
{
    QFETCH(QByteArray, in);
    QFETCH(int, codeType);
    QFETCH(QString, text);
    QFETCH(int, firstBad);
    const DecodedText d = DecodeText(in, codeType);
    QCOMPARE(d.text, text);
    QCOMPARE(d.firstBadByte, qsizetype(firstBad));
}

QTEST_GUILESS_MAIN(tst_KanjiCode)
#include "tst_kanjicode.moc"
