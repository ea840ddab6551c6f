/*
 * Checks the conversion of empty elements' tags between the <br> and the <br /> form, started from
 * the main window's menu. Two texts that differ only in those tags serve as input and expected
 * result in both directions. A WindowScript registered beforehand operates the dialog, and a
 * MsgBoxScript collects the report that follows it. The mode in mdlCSS::XhtmlMode decides which
 * option is preselected; the DOCTYPE dialog writes it, and the last test runs both dialogs in turn
 * to show that they fit together.
 */
#include "core/common/mdlcss.h"
#include "editor/designpane.h"
#include "fakeservices.h"
#include "mainwindow/frmmain.h"
#include "testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace kv;

namespace {
// Holds the eight tags behind the reported count: meta, link, three forms of br, img, hr and col.
// The upper-case BR must be found with its case kept, the > inside alt must not end the img tag,
// and colgroup is not an empty element.
const QString Html = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
    "<html lang=\"ja\">\r\n<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
    "<link rel=\"stylesheet\" href=\"a.css\">\r\n</head>\r\n<body>\r\n"
    "<p>一<br>二<BR>三<br clear=all></p>\r\n"
    "<img src=\"a.png\" alt=\"a>b\"><hr>\r\n"
    "<table><colgroup><col span=2></colgroup></table>\r\n"
    "</body>\r\n</html>\r\n");
// Keeps the HTML declaration although its tags are XHTML, so a run back to Html has nothing but
// the tags to change. The blank before each slash keeps it apart from unquoted values such as
// clear=all.
const QString Xhtml = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
    "<html lang=\"ja\">\r\n<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\" />\r\n"
    "<link rel=\"stylesheet\" href=\"a.css\" />\r\n</head>\r\n<body>\r\n"
    "<p>一<br />二<BR />三<br clear=all /></p>\r\n"
    "<img src=\"a.png\" alt=\"a>b\" /><hr />\r\n"
    "<table><colgroup><col span=2 /></colgroup></table>\r\n"
    "</body>\r\n</html>\r\n");
}

class tst_DlgEmpty : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        kvtest::resetSharedState();
    }
    void fromMenu_data();
    void fromMenu();
    void refusesOtherKinds();
    void withDocTypeSetter();
};

void tst_DlgEmpty::fromMenu_data()
{
    QTest::addColumn<QString>("text");
    // -1 preselects option 0 (to XHTML), 0 preselects option 1 (to HTML).
    QTest::addColumn<int>("xhtml");
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("option");       // -1: Cancel
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("report");

    QTest::newRow("to XHTML") << Html << -1 << 0 << 0 << Xhtml << "8 件を変換しました";
    QTest::newRow("to HTML") << Xhtml << 0 << 1 << 1 << Html << "8 件を変換しました";
    // The option picked in the dialog counts, not the mode: 0 preselects the way to HTML, yet the
    // text goes to XHTML.
    QTest::newRow("to XHTML against the preselection") << Html << 0 << 1 << 0 << Xhtml << "8 件を変換しました";
    // A slash directly behind an unquoted value already counts as converted. No blank is added and
    // no tag is counted.
    QTest::newRow("tags already converted")
        << Xhtml + "<img src=x/>" << -1 << 0 << 0 << Xhtml + "<img src=x/>" << "変換対象がありませんでした.";
    // Neither the > in double quotes nor the /> in single quotes ends the tag. Stopping at the
    // first would cut the tag short, and taking the second for its end would report nothing to
    // convert.
    QTest::newRow("quoted > in values")
        << "<input value=\"a>b\" title='/>'>" << -1 << 0 << 0
        << "<input value=\"a>b\" title='/>' />" << "1 件を変換しました";
    QTest::newRow("Cancel") << Html << -1 << 0 << -1 << Html << "";
}

void tst_DlgEmpty::fromMenu()
{
    QFETCH(QString, text);
    QFETCH(int, xhtml);
    QFETCH(int, option);
    QFETCH(QString, result);
    QFETCH(QString, report);
    auto w = kvtest::startMainWindow();
    kvtest::MsgBoxScript boxes;
    w->rtxDesign->setText(text);
    // A place other than 0 tells the two endings apart: Cancel leaves the caret at 20, a finished
    // run moves it to 0.
    w->rtxDesign->setSelStart(20);
    mdlCSS::XhtmlMode = xhtml;

    int preselected = -1;
    QStringList captions;
    kvtest::WindowScript script(QStringLiteral("dlgEmpty"), [&](QDialog *d) {
        captions << d->windowTitle();
        for (int i = 0; i < 2; ++i) {
            auto *b = kvtest::child<QRadioButton>(d, QStringLiteral("OptionEmpty%1").arg(i));
            captions << b->text();
            if (b->isChecked())
                preselected = i;
        }
        if (option < 0)
            return kvtest::clickButton(d, QStringLiteral("CancelButton"));
        kvtest::child<QRadioButton>(d, QStringLiteral("OptionEmpty%1").arg(option))->click();
        return kvtest::pressOk(d);
    });
    w->mnuEmpty->trigger();
    QCOMPARE(script.count(), 1);
    QCOMPARE(captions, (QStringList{QStringLiteral("空要素のタグ書式変換"), QStringLiteral("<*> を <* /> へ (XHTML)"),
                                    QStringLiteral("<* /> を <*> へ (HTML)")}));
    QTEST(preselected, "preselected");
    QCOMPARE(w->rtxDesign->Text(), result);
    // The converter reads the mode but never writes it, even when the chosen option contradicts
    // it.
    QCOMPARE(mdlCSS::XhtmlMode, xhtml);
    if (option < 0) {
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(w->rtxDesign->SelStart(), 20);
        return;
    }
    // One box appears after every OK, also when nothing was converted.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, report);
    QCOMPARE(boxes.last().title, QStringLiteral("空タグの書式変換"));
    QCOMPARE(boxes.last().icon(), int(vbInformation));
    QCOMPARE(w->rtxDesign->SelStart(), 0);
    QCOMPARE(w->rtxDesign->SelLength(), 0);
    if (result != text) {
        // The whole run is one change.
        w->mnuUndo->trigger();
        QCOMPARE(w->rtxDesign->Text(), text);
    }
}

void tst_DlgEmpty::refusesOtherKinds()
{
    auto w = kvtest::startMainWindow();
    kvtest::MsgBoxScript boxes;
    // The <br> in the comment would become <br /> if the converter ran after all, so an unchanged
    // text proves the refusal.
    const QString css = QStringLiteral("/* <br> */\r\np { color : red ; }\r\n");
    w->rtxDesign->setText(css);
    mdlCSS::DocKind = 1;
    // Not expected to run. It is there so that a dialog opened by mistake would be counted and
    // closed instead of blocking the test.
    kvtest::WindowScript script(QStringLiteral("dlgEmpty"), [&](QDialog *d) { return kvtest::pressOk(d); });
    // Called directly because trigger() does nothing on a disabled action; this way the handler's
    // own check is reached in either case.
    w->mnuEmpty_Click();
    QCOMPARE(script.count(), 0);
    QCOMPARE(w->rtxDesign->Text(), css);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("HTMLファイルではありません."));
    QCOMPARE(boxes.last().title, QStringLiteral("空要素のタグ書式変換"));
    QCOMPARE(boxes.last().icon(), int(vbInformation));
}

// As an author does it: an XHTML declaration, then the converter with the
// option it preselects, and back again.
void tst_DlgEmpty::withDocTypeSetter()
{
    auto w = kvtest::startMainWindow();
    kvtest::MsgBoxScript boxes;
    w->rtxDesign->setText(Html);
    mdlCSS::XhtmlMode = 0;
    // Captured by reference, so the one script picks XHTML 1.0 Transitional (5) now and HTML 4.01
    // Transitional (0) after the change below.
    int row = 5;
    kvtest::WindowScript docType(QStringLiteral("dlgDocType"), [&](QDialog *d) {
        kvtest::child<QComboBox>(d, QStringLiteral("cmbDocType"))->setCurrentIndex(row);
        return kvtest::pressOk(d);
    });
    // Presses OK without touching the options, so the direction comes solely from the mode the
    // DOCTYPE dialog has just written.
    kvtest::WindowScript empty(QStringLiteral("dlgEmpty"), [&](QDialog *d) { return kvtest::pressOk(d); });

    w->mnuDocType->trigger();
    QCOMPARE(mdlCSS::XhtmlMode, -1);
    w->mnuEmpty->trigger();
    const QString head = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \r\n"
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"ja\" lang=\"ja\">");
    // The position is measured in Html but used in Xhtml as well. That holds because the two are
    // identical up to the meta tag, which comes after <head>.
    const int cut = int(Html.indexOf(QStringLiteral("\r\n<head>")));
    QCOMPARE(w->rtxDesign->Text(), head + Xhtml.mid(cut));
    QCOMPARE(boxes.last().text, QStringLiteral("8 件を変換しました"));

    row = 0;
    w->mnuDocType->trigger();
    QCOMPARE(mdlCSS::XhtmlMode, 0);
    w->mnuEmpty->trigger();
    // The way back must restore every character: the xml declaration and xmlns are gone and the
    // eight tags are in their short form again.
    QCOMPARE(w->rtxDesign->Text(), Html);
    QCOMPARE(empty.count(), 2);
    QCOMPARE(docType.count(), 2);
}

QTEST_MAIN(tst_DlgEmpty)
#include "tst_dlgempty.moc"
