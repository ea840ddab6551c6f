/*
 * Drives the encoding checks of the kv namespace through the globals in mdlCSS: a test sets
 * globals, calls a check, then reads back the globals, the edit buffer and the message boxes
 * shown. CheckCodeType takes a file path and sets CodeType from the bytes; CheckCharset and
 * CheckXhtml work on the text behind rtxDesign. The expected CodeType numbers are 0 Shift_JIS, 1
 * EUC-JP, 2 ISO-2022-JP, 3 UTF-8, 4 UTF-8 with mark and 9 unsupported. A MsgBoxScript must exist
 * before the check runs, because it supplies the answers and records the requests.
 */
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/encoding/encodingchecks.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once per row, so
// renaming one of a pair separates them.
class tst_EncodingChecks : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void codeType_data();
    void codeType();
    void codeTypeOfMissingAndEmptyFiles();
    void charset_data();
    void charset();
    void xhtml_data();
    void xhtml();

private:
    // A member rather than a local, because mdlCSS::StatusBar1 keeps pointing at it while a test
    // function runs.
    StatusPanels m_panels;
};

// Qt Test calls this before each test function and again before each data row, so globals changed
// by one row don't reach the next. The panel pointer is set after the reset, so the reset has no
// chance to undo it.
void tst_EncodingChecks::init()
{
    kvtest::resetSharedState();
    mdlCSS::StatusBar1 = &m_panels;
}

// The notices column is the full list of expected message texts; an empty list means the check
// must stay silent.
void tst_EncodingChecks::codeType_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("showCodeDialog");
    QTest::addColumn<int>("codeType");
    QTest::addColumn<QStringList>("notices");
    const QString n = QStringLiteral("このファイルの文字コードは %1 のようです.");
    // Plain ASCII and Shift_JIS both give 0 and no notice, although the dialog setting is on in
    // both rows.
    QTest::newRow("ascii") << QByteArray("p { }\r\n") << 1 << 0 << QStringList();
    QTest::newRow("Shift_JIS") << QByteArray("\x93\xfa\x96\x7b\x8c\xea") << 1 << 0 << QStringList();
    QTest::newRow("EUC-JP") << QByteArray("\xc6\xfc\xcb\xdc\xb8\xec\xa4\xce\xca\xb8") << 1 << 1
                            << QStringList{n.arg(QStringLiteral("EUC"))};
    // The same bytes as the next row. With the setting at 0 the code is still recognised as 3, but
    // nothing is shown.
    QTest::newRow("UTF-8 silent") << QByteArray("\xe6\x97\xa5\xe6\x9c\xac") << 0 << 3 << QStringList();
    QTest::newRow("UTF-8") << QByteArray("\xe6\x97\xa5\xe6\x9c\xac") << 1 << 3
                           << QStringList{n.arg(QStringLiteral("UTF-8"))};
    // The literal is split after the mark because the letter a is a hex digit and would be taken
    // into the \xbf escape.
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xef\xbb\xbf" "a\xe6\x97\xa5") << 1 << 4
                                                << QStringList{n.arg(QStringLiteral("UTF-8(BOM)"))};
    // The length 6 is passed because the bytes hold zeros, at which the constructor would
    // otherwise stop. The notice is expected even with the setting at 0, as the file can't be
    // supported.
    QTest::newRow("UTF-16LE always told") << QByteArray("\xff\xfe" "a\0b\0", 6) << 0 << 9
                                          << QStringList{n.arg(QStringLiteral("サポート外[UTF-16(LE)]"))};
    QTest::newRow("UTF-16BE always told") << QByteArray("\xfe\xff\0a\0b", 6) << 0 << 9
                                          << QStringList{n.arg(QStringLiteral("サポート外[UTF-16(BE)]"))};
    QTest::newRow("ISO-2022-JP") << QByteArray("a\x1b$B\x46\x7c\x1b(B") << 1 << 2
                                 << QStringList{n.arg(QStringLiteral("ISO-2022-JP(JIS)"))};
}

// Writes the row's bytes to a real file, since CheckCodeType takes a path, and the temporary
// folder is deleted when dir goes out of scope.
void tst_EncodingChecks::codeType()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, showCodeDialog);
    QFETCH(int, codeType);
    QFETCH(QStringList, notices);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.html"));
    kvtest::writeFile(path, bytes);
    mdlCSS::ShowCodeDialog = showCodeDialog;
    kvtest::MsgBoxScript boxes;
    kv::CheckCodeType(path);
    QCOMPARE(mdlCSS::CodeType, codeType);
    // Collecting the texts and comparing whole lists checks their number and order as well as
    // their wording.
    QStringList shown;
    for (const kv::MsgBoxRequest &r : boxes.shown()) {
        QCOMPARE(r.title, QStringLiteral("文字コードのチェック"));
        QCOMPARE(r.icon(), int(kv::vbInformation));
        shown << r.text;
    }
    QCOMPARE(shown, notices);
}

void tst_EncodingChecks::codeTypeOfMissingAndEmptyFiles()
{
    kvtest::MsgBoxScript boxes;
    // Starts from 3 so that the 0 expected below proves the check wrote the value. An empty path
    // counts as Shift_JIS, is shown in the status panel and raises no box.
    mdlCSS::CodeType = 3;
    kv::CheckCodeType(QString());
    QCOMPARE(mdlCSS::CodeType, 0);
    QCOMPARE(m_panels.panelText(4), QStringLiteral("Shift_JIS"));
    QCOMPARE(boxes.count(), 0);

    // A path that can't be opened gives 9 and one message box, whose text names the routine where
    // the error arose.
    kv::CheckCodeType(QStringLiteral("/nonexistent/a.html"));
    QCOMPARE(mdlCSS::CodeType, 9);
    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.last().text.contains(QStringLiteral("場所: main.CheckCodeType")));
}

// Each row gives the document, its code and the state expected after answering Yes. When question
// is empty, after is unused and the text must stay as it was.
void tst_EncodingChecks::charset_data()
{
    QTest::addColumn<int>("docKind");
    QTest::addColumn<int>("codeType");
    QTest::addColumn<int>("sjisChosen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("question");   // "" = none asked
    QTest::addColumn<QString>("after");      // text after Yes
    QTest::addColumn<int>("codeTypeAfter");
    QTest::addColumn<int>("sjisAfter");

    const QString meta = QStringLiteral("<head>\r\n<META http-equiv='Content-Type' content='text/html; charset=%1'>\r\n");
    const QString q = QStringLiteral("文字コードと宣言に矛盾があります.\r\n修正しますか?[%1]");
    QTest::newRow("html utf-8 declared EUC-JP") << 0 << 3 << 0 << meta.arg(QStringLiteral("EUC-JP"))
                                                << q.arg(QStringLiteral("utf-8")) << meta.arg(QStringLiteral("utf-8"))
                                                << 3 << 0;
    // Codes 3 and 4 share the charset name utf-8, so the mark makes no difference to the question
    // or the correction.
    QTest::newRow("html utf-8 bom same question") << 0 << 4 << 0 << meta.arg(QStringLiteral("EUC-JP"))
                                                  << q.arg(QStringLiteral("utf-8")) << meta.arg(QStringLiteral("utf-8"))
                                                  << 4 << 0;
    QTest::newRow("html agreeing name in other case") << 0 << 1 << 0 << meta.arg(QStringLiteral("euc-JP")) << QString()
                                                      << QString() << 1 << 0;
    // Code 0 alone isn't enough to ask about Shift_JIS. This row and the next differ in
    // SjisChosen: 0 asks nothing, -1 asks, and the flag is back at 0 afterwards.
    QTest::newRow("html Shift_JIS not chosen asks nothing") << 0 << 0 << 0 << meta.arg(QStringLiteral("x-sjis"))
                                                            << QString() << QString() << 0 << 0;
    QTest::newRow("html Shift_JIS chosen") << 0 << 0 << -1 << meta.arg(QStringLiteral("x-sjis"))
                                           << q.arg(QStringLiteral("Shift_JIS"))
                                           << meta.arg(QStringLiteral("Shift_JIS")) << 0 << 0;
    QTest::newRow("html short form has an empty name")
        << 0 << 1 << 0 << QStringLiteral("<meta charset=\"utf-8\">") << QString() << QString() << 1 << 0;
    // The search goes on past a meta tag that has no charset. The first tag must come through
    // unchanged while the second is corrected.
    QTest::newRow("html first meta without charset skipped")
        << 0 << 2 << 0 << QStringLiteral("<meta name=a>\r\n<meta content=\"text/html;charset=utf-8\" />")
        << q.arg(QStringLiteral("iso-2022-jp"))
        << QStringLiteral("<meta name=a>\r\n<meta content=\"text/html;charset=iso-2022-jp\" />") << 2 << 0;
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n");
    // One question covers both declarations, and one Yes corrects both.
    QTest::newRow("xhtml utf-8: xml declaration and meta both corrected")
        << 0 << 3 << 0 << xml.arg(QStringLiteral("Shift_JIS")) + meta.arg(QStringLiteral("Shift_JIS"))
        << q.arg(QStringLiteral("utf-8")) << xml.arg(QStringLiteral("utf-8")) + meta.arg(QStringLiteral("utf-8"))
        << 3 << 0;
    QTest::newRow("xhtml euc-jp: only the xml declaration contradicts")
        << 0 << 1 << 0 << xml.arg(QStringLiteral("Shift_JIS")) + meta.arg(QStringLiteral("EUC-JP"))
        << q.arg(QStringLiteral("EUC-JP")) << xml.arg(QStringLiteral("EUC-JP")) + meta.arg(QStringLiteral("EUC-JP"))
        << 1 << 0;
    // The comment in front pushes the XML declaration off the start of the text, so its EUC-JP is
    // ignored and the agreeing meta decides.
    QTest::newRow("xml declaration not at the start is not one")
        << 0 << 3 << 0 << QStringLiteral("<!-- x -->\r\n") + xml.arg(QStringLiteral("EUC-JP")) + meta.arg(QStringLiteral("utf-8"))
        << QString() << QString() << 3 << 0;
    QTest::newRow("html unrecognised asks nothing") << 0 << 9 << 0 << meta.arg(QStringLiteral("EUC-JP")) << QString()
                                                    << QString() << 9 << 0;
    // Here the declaration wins: ASCII bytes are valid UTF-8 too, so CodeType moves from 0 to 3
    // without a question and the text stays.
    QTest::newRow("css ascii adopts utf-8") << 1 << 0 << 0 << QStringLiteral("@charset \"utf-8\";\r\np{}")
                                            << QString() << QString() << 3 << 0;
    // The correction rewrites the whole rule: the keyword becomes lower case and the single quotes
    // become double ones.
    QTest::newRow("css Shift_JIS chosen") << 1 << 0 << -1 << QStringLiteral("@CHARSET 'euc-jp';\r\np{}")
                                          << q.arg(QStringLiteral("Shift_JIS"))
                                          << QStringLiteral("@charset \"Shift_JIS\";\r\np{}") << 0 << 0;
    QTest::newRow("css EUC-JP declared utf-8") << 1 << 1 << 0 << QStringLiteral("@charset \"utf-8\";")
                                               << q.arg(QStringLiteral("EUC-JP"))
                                               << QStringLiteral("@charset \"EUC-JP\";") << 1 << 0;
    // The semicolon further down, after red, must not be taken as the end of the @charset rule.
    // With no complete rule nothing is asked and SjisChosen keeps -1.
    QTest::newRow("css without semicolon keeps SjisChosen")
        << 1 << 0 << -1 << QStringLiteral("@charset \"utf-8\"\r\np { color : red ; }") << QString() << QString() << 0
        << -1;
    // For document kind 2 the contradicting rule is left alone, yet SjisChosen is still cleared.
    QTest::newRow("text document") << 2 << 1 << -1 << QStringLiteral("@charset \"utf-8\";") << QString() << QString()
                                   << 1 << 0;
}

void tst_EncodingChecks::charset()
{
    QFETCH(int, docKind);
    QFETCH(int, codeType);
    QFETCH(int, sjisChosen);
    QFETCH(QString, text);
    QFETCH(QString, question);
    QFETCH(QString, after);
    QFETCH(int, codeTypeAfter);
    QFETCH(int, sjisAfter);
    kv::PlainEditBuffer pane(text);
    mdlCSS::rtxDesign = &pane;
    mdlCSS::DocKind = docKind;
    mdlCSS::CodeType = codeType;
    mdlCSS::SjisChosen = sjisChosen;
    kvtest::MsgBoxScript boxes({kv::vbYes});

    // True means a correction was made, which with Yes scripted is the same as a question having
    // been asked.
    QCOMPARE(kv::CheckCharset(), !question.isEmpty());
    QCOMPARE(pane.Text(), question.isEmpty() ? text : after);
    QCOMPARE(mdlCSS::CodeType, codeTypeAfter);
    QCOMPARE(mdlCSS::SjisChosen, sjisAfter);
    QCOMPARE(boxes.count(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty()) {
        QCOMPARE(boxes.last().text, question);
        QCOMPARE(boxes.last().title, QStringLiteral("CharSetチェック"));
        QCOMPARE(boxes.last().style, int(kv::vbYesNo | kv::vbQuestion));
    }

    // No keeps the text and leaves the declaration selected.
    if (!question.isEmpty()) {
        // The Yes pass changed the text and may have changed the globals. With SjisChosen left at
        // 0, for example, the Shift_JIS rows would ask nothing this time.
        pane.setText(text);
        mdlCSS::CodeType = codeType;
        mdlCSS::SjisChosen = sjisChosen;
        boxes.answer(kv::vbNo);
        QVERIFY(!kv::CheckCharset());
        QCOMPARE(pane.Text(), text);
        // If the XML declaration alone contradicts, the selection must still begin at the charset
        // of the meta tag, as the XML declaration holds no such word.
        QVERIFY(pane.SelText().startsWith(QStringLiteral("charset"), Qt::CaseInsensitive)
                || pane.SelText().startsWith(QStringLiteral("@charset"), Qt::CaseInsensitive));
    }
    // The pane is a local, so the global pointer is dropped before the pane is destroyed.
    mdlCSS::rtxDesign = nullptr;
}

void tst_EncodingChecks::xhtml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::newRow("XHTML 1.0") << QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\">") << -1;
    QTest::newRow("lower case") << QStringLiteral("<!doctype html public \"-//w3c//dtd xhtml 1.1//en\">") << -1;
    QTest::newRow("HTML 4.01") << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">") << 0;
    QTest::newRow("no DOCTYPE") << QStringLiteral("<p>-//W3C//DTD XHTML</p>") << 0;
    // The XHTML identifier has to stand inside the DOCTYPE itself; a later comment containing it
    // leaves the mode at 0.
    QTest::newRow("after the DOCTYPE does not count")
        << QStringLiteral("<!DOCTYPE html>\r\n<!-- -//W3C//DTD XHTML -->") << 0;
}

void tst_EncodingChecks::xhtml()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    kv::PlainEditBuffer pane(text);
    mdlCSS::rtxDesign = &pane;
    // Starts from the opposite of the expected value, so the test can't pass unless CheckXhtml
    // writes the result.
    mdlCSS::XhtmlMode = mode == 0 ? -1 : 0;
    kv::CheckXhtml();
    QCOMPARE(mdlCSS::XhtmlMode, mode);
    mdlCSS::rtxDesign = nullptr;
}

// The guiless main needs no display. The moc output is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_GUILESS_MAIN(tst_EncodingChecks)
#include "tst_encodingchecks.moc"
