/*
 * Drives the DOCTYPE dialog through the main window's menu action and compares the pane's whole
 * text afterwards. The dialog is modal, so a WindowScript has to be registered under its name
 * before the action is triggered; its lambda runs while the dialog is open and carries what it saw
 * out in captured locals. Those locals are compared once trigger() has returned. Encoding and
 * XHTML mode travel through statics of mdlCSS, which is why shared state is reset before each run.
 */
#include "core/markup/doctype.h"
#include "core/common/mdlcss.h"
#include "editor/designpane.h"
#include "fakeservices.h"
#include "mainwindow/frmmain.h"
#include "testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kv;

namespace {
const QString T401 = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">");
// This text has no blank before its second line break, while the declarations the dialog writes do
// have one there. It must still be recognised as row 6.
const QString X10S = QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                                    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\r\n"
                                    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
// Starts with a line break and leaves out the html tag, so a row is put together as declaration,
// html tag, Rest. Its <br> stays as it is in every result: this dialog does not touch empty tags.
const QString Rest = QStringLiteral("\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n<p>a<br>b</p>\r\n</body>\r\n</html>\r\n");
const QString HtmlJa = QStringLiteral("<html lang=\"ja\">");
const QString Html10 = QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"ja\" lang=\"ja\">");
// XHTML 1.1 gets xml:lang alone, whereas XHTML 1.0 gets xml:lang and lang.
const QString Html11 = QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"ja\">");
}

class tst_DlgDocType : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each data row too, so an XhtmlMode or CodeType left by one row
    // can't decide the next.
    void init()
    {
        kvtest::resetSharedState();
    }
    void fromMenu_data();
    void fromMenu();
    void controls();
};

void tst_DlgDocType::fromMenu_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    // The row the dialog derives from the text in the pane; 10 when it finds no declaration.
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("selStart");       // the pane's selection while the dialog is open
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("row");            // -1: Cancel
    QTest::addColumn<QString>("result");
    // -1 after an XHTML row, 0 after an HTML row, その他 or (なし), and 7 when Cancel leaves the test's
    // own mark in place.
    QTest::addColumn<int>("xhtml");

    const QString x11 = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                       "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \r\n"
                                       "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">");
    QTest::newRow("HTML 4.01 to XHTML 1.1, UTF-8")
        << T401 + "\r\n<html>" + Rest << 4 << 0 << 0 << int(T401.size()) << 8
        << x11 + "\r\n" + Html11 + Rest << -1;
    QTest::newRow("XHTML 1.0 Strict to HTML 4.01 Strict")
        << X10S + "\r\n" + Html10 + Rest << 0 << 6 << 0 << int(X10S.size()) << 2
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n" + HtmlJa + Rest << 0;
    // The comment is 10 characters and its line break 2, so the selection starts at 12. The old
    // lang="en" gives way to the ja attributes while dir is kept; chopped(1) takes the closing >
    // off Html10 so that dir can follow.
    QTest::newRow("comment first, to XHTML 1.0 Transitional, EUC-JP, other attributes kept")
        << "<!-- x -->\r\n" + T401 + "\r\n<html dir=\"ltr\" lang=\"en\">" + Rest << 1 << 0 << 12
        << int(T401.size()) << 5
        << "<!-- x -->\r\n<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\r\n"
           "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \r\n"
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
           + Html10.chopped(1) + " dir=\"ltr\">" + Rest
        << -1;
    // With nothing to replace the selection is empty at 0, and the new declaration goes in without
    // a line break before the html tag.
    QTest::newRow("no declaration: HTML 4.01 Frameset inserted at the start")
        << "<html>" + Rest << 0 << 10 << 0 << 0 << 4
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" \r\n"
           "\"http://www.w3.org/TR/html4/frameset.dtd\">" + HtmlJa + Rest
        << 0;
    // The 15 selected characters are the unlisted declaration itself. It stays, yet the html tag
    // is still rewritten to the HTML form and the mode becomes 0.
    QTest::newRow("その他 keeps the declaration")
        << "<!DOCTYPE html>\r\n" + Html11 + Rest << 0 << 9 << 0 << 15 << 9
        << "<!DOCTYPE html>\r\n" + HtmlJa + Rest << 0;
    // Only the two declarations are removed. The line break behind them remains, so the result
    // begins with an empty line.
    QTest::newRow("(なし) removes xml declaration and declaration")
        << X10S + "\r\n" + Html10 + Rest << 0 << 6 << 0 << int(X10S.size()) << 10
        << "\r\n" + HtmlJa + Rest << 0;
    // Preselection and selection differ here: there is no DOCTYPE, hence row 10, but the 21
    // characters of the xml declaration are selected and replaced, so the result doesn't end up
    // with two of them.
    QTest::newRow("xml declaration without declaration is replaced, ISO-2022-JP")
        << "<?xml version=\"1.0\"?>\r\n<html>" + Rest << 2 << 10 << 0 << 21 << 7
        << "<?xml version=\"1.0\" encoding=\"iso-2022-jp\"?>\r\n"
           "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Frameset//EN\" \r\n"
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd\">\r\n" + Html10 + Rest
        << -1;
    // The search ends at the html tag. The later declaration is neither preselected nor removed,
    // and the new one is inserted at 0.
    QTest::newRow("declaration behind the html tag is none")
        << "<html>\r\n" + T401 + Rest << 0 << 10 << 0 << 0 << 2
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">" + HtmlJa + "\r\n" + T401 + Rest << 0;
    QTest::newRow("Cancel changes nothing") << T401 + "\r\n<html>" + Rest << 0 << 0 << 0 << int(T401.size())
                                            << -1 << T401 + "\r\n<html>" + Rest << 7;
}

void tst_DlgDocType::fromMenu()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(int, row);
    QFETCH(QString, result);
    auto w = kvtest::startMainWindow();
    kvtest::MsgBoxScript boxes;
    mdlCSS::CodeType = code;
    w->rtxDesign->setText(text);
    mdlCSS::XhtmlMode = 7;   // neither value: shows whether OK wrote it

    int preselected = -1, selStart = -1, selLength = -1;
    // Runs inside trigger() below. The selection has to be read here, because OK collapses it and
    // it could not be checked afterwards.
    kvtest::WindowScript script(QStringLiteral("dlgDocType"), [&](QDialog *d) {
        auto *cmb = kvtest::child<QComboBox>(d, QStringLiteral("cmbDocType"));
        preselected = cmb->currentIndex();
        selStart = w->rtxDesign->SelStart();
        selLength = w->rtxDesign->SelLength();
        if (row < 0)
            return kvtest::clickButton(d, QStringLiteral("CancelButton"));
        cmb->setCurrentIndex(row);
        return kvtest::pressOk(d);
    });
    w->mnuDocType->trigger();
    // Shows that the dialog opened once and the lambda ran; otherwise the -1 start values would be
    // compared.
    QCOMPARE(script.count(), 1);
    QTEST(preselected, "preselected");
    QTEST(selStart, "selStart");
    QTEST(selLength, "selLength");
    QCOMPARE(w->rtxDesign->Text(), result);
    QTEST(mdlCSS::XhtmlMode, "xhtml");
    QCOMPARE(boxes.count(), 0);
    // One undo must bring back both the declaration and the html tag, so the two edits have to
    // form a single history step. Rows that change nothing are left out, since they have no step
    // of their own to take back.
    if (row >= 0 && result != text) {
        QCOMPARE(w->rtxDesign->SelLength(), 0);
        w->mnuUndo->trigger();
        QCOMPARE(w->rtxDesign->Text(), text);
    }
}

void tst_DlgDocType::controls()
{
    auto w = kvtest::startMainWindow();
    kvtest::FakeServices fake(*w);
    int helps = 0;
    fake.on.ShowHelpFile = [&] { ++helps; };
    QString title, label;
    QStringList rows;
    // Both start values are the opposite of what is expected, so a lambda that never ran can't
    // pass.
    bool editable = true, okDefault = false;
    QString okText, cancelText;
    int helpsByClick = 0, helpsByKey = 0;
    kvtest::WindowScript script(QStringLiteral("dlgDocType"), [&](QDialog *d) {
        title = d->windowTitle();
        label = kvtest::child<QLabel>(d, QStringLiteral("Label1"))->text();
        auto *cmb = kvtest::child<QComboBox>(d, QStringLiteral("cmbDocType"));
        for (int row = 0; row < cmb->count(); ++row)
            rows << cmb->itemText(row);
        editable = cmb->isEditable();
        auto *ok = kvtest::child<QPushButton>(d, QStringLiteral("OKButton"));
        okText = ok->text();
        okDefault = ok->isDefault();
        cancelText = kvtest::child<QPushButton>(d, QStringLiteral("CancelButton"))->text();
        QTest::mouseClick(kvtest::child<QLabel>(d, QStringLiteral("picHelp")), Qt::LeftButton);
        helpsByClick = helps;
        QTest::keyClick(cmb, Qt::Key_F1);
        // The counter runs on across both ways of asking for help: 1 after the click, 2 after F1,
        // and the difference gives 1 for the key.
        helpsByKey = helps - helpsByClick;
        // Escape is Cancel.
        QTest::keyClick(d, Qt::Key_Escape);
        return int(QDialog::Rejected);
    });
    const QString before = w->rtxDesign->Text();
    w->mnuDocType->trigger();
    QCOMPARE(script.count(), 1);
    QCOMPARE(title, QStringLiteral("文書型(DOCTYPE)宣言 設定"));
    QCOMPARE(label, QStringLiteral("タイプ:"));
    QStringList captions;
    // Ties the list to DocType's own row order. The literal check of row 9 below then pins the
    // numbering, on which the row numbers in fromMenu_data rest.
    for (int row = 0; row < DocType::RowCount; ++row)
        captions << DocType::Caption(row);
    QCOMPARE(rows, captions);
    QCOMPARE(rows.value(9), QStringLiteral("その他"));
    QVERIFY(!editable);
    QCOMPARE(okText, QStringLiteral("O K"));
    QVERIFY(okDefault);
    QCOMPARE(cancelText, QStringLiteral("ｷｬﾝｾﾙ"));
    QCOMPARE(helpsByClick, 1);
    QCOMPARE(helpsByKey, 1);
    QCOMPARE(w->rtxDesign->Text(), before);
}

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_DlgDocType)
#include "tst_dlgdoctype.moc"
