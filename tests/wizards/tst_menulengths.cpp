// Heights and widths of the menu wizard that its number box cannot show.
#include "core/mdlcss.h"
#include "editor/designpane.h"
#include "editordriver.h"
#include "mainwindow/frmmain.h"
#include "testsupport.h"
#include "wizards/dlgmenu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

namespace {

QString page(const QString &rules)
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n" + rules
           + "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
}

// The rule the wizard writes for the link starts with these two lines, so the expected text of
// every row contains them.
const QString kFixed = QStringLiteral("    display : block ;\r\n    text-decoration : none ;\r\n");

} // namespace

class tst_MenuLengths : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keywordLengths_data();
    void keywordLengths();

private:
    std::unique_ptr<kvtest::EditorDriver> m_driver;
};

void tst_MenuLengths::init()
{
    // The wizard's members are static and would carry one row's values into the next, so they are
    // emptied before the driver is built.
    kv::dlgMenu::members() = {};
    m_driver = std::make_unique<kvtest::EditorDriver>();
    QGuiApplication::clipboard()->clear();
}

void tst_MenuLengths::cleanup()
{
    m_driver.reset();
}

void tst_MenuLengths::keywordLengths_data()
{
    // edits holds control=value pairs separated by semicolons. shown holds the text of six
    // controls joined by |, and an empty shown skips that comparison.
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written");

    QTest::newRow("untouched keywords go back as read")
        << "div.menu1 { width : INHERIT !important ; }\r\na.menu1 { height : auto ; }\r\n" << ""
        << "off|0|ピクセル|off|0|ピクセル"
        << "div.menu1 {\r\n    width : INHERIT !important ;\r\n}\r\n"
           "a.menu1 {\r\n" + kFixed + "    height : auto ;\r\n}\r\n";
    // A keyword leaves the box off and the number at 0. Ticking CheckPHeight without typing
    // therefore writes 0px, while the width gets the typed 120 with the pixel unit.
    QTest::newRow("ticking the box writes the number")
        << "div.menu1 { width : auto ; }\r\na.menu1 { height : auto ; }\r\n"
        << "CheckPHeight=click;CheckWidth=click;txtWidth=120" << "off|0|ピクセル|off|0|ピクセル"
        << "div.menu1 {\r\n    width : 120px ;\r\n}\r\na.menu1 {\r\n" + kFixed + "    height : 0px ;\r\n}\r\n";
    // After two clicks the box is off again but height : auto is gone, whereas the untouched width
    // keeps its auto.
    QTest::newRow("ticked and cleared again drops it")
        << "div.menu1 { width : auto ; }\r\na.menu1 { height : auto ; }\r\n"
        << "CheckPHeight=click;CheckPHeight=click" << "off|0|ピクセル|off|0|ピクセル"
        << "div.menu1 {\r\n    width : auto ;\r\n}\r\na.menu1 {\r\n" + kFixed + "}\r\n";
    QTest::newRow("numbers stay ticked")
        << "div.menu1 { width : 3em ; }\r\na.menu1 { height : 20px ; }\r\n" << ""
        << "on|20|ピクセル|on|3|em"
        << "div.menu1 {\r\n    width : 3em ;\r\n}\r\na.menu1 {\r\n" + kFixed + "    height : 20px ;\r\n}\r\n";
    // The controls are not compared here; the row checks that 10vw and 2rem survive the trip
    // through the wizard.
    QTest::newRow("an unlisted unit keeps its number ticked")
        << "div.menu1 { width : 10vw ; }\r\na.menu1 { height : 2rem ; }\r\n" << "" << ""
        << "div.menu1 {\r\n    width : 10vw ;\r\n}\r\na.menu1 {\r\n" + kFixed + "    height : 2rem ;\r\n}\r\n";
}

void tst_MenuLengths::keywordLengths()
{
    QFETCH(QString, rules);
    QFETCH(QString, edits);
    QFETCH(QString, written);
    const QString before = page(rules);
    m_driver->hold(before);
    mdlCSS::DocKind = 0;
    mdlCSS::CurrentFilePath = QStringLiteral("/tmp/site/index.html");
    m_driver->main()->mnuStyleview->trigger();
    m_driver->boxes().clear();
    const int states = m_driver->states();

    QString seen, enabled;
    // The script gathers strings and leaves the comparing to the code after it, because QCOMPARE
    // returns without a value and cannot stand in a lambda that returns an int.
    kvtest::WindowScript script("dlgMenu", [&](QDialog *d) {
        kvtest::setControls(d, QStringLiteral("cmbClassName=1"));
        kvtest::clickButton(d, QStringLiteral("cmdNext"));
        seen = kvtest::controlTexts(d, QStringLiteral("CheckPHeight,txtPHeight,cmbPHeight,CheckWidth,txtWidth,cmbWidth"));
        enabled = QStringLiteral("%1%2").arg(kvtest::child<QWidget>(d, "txtPHeight")->isEnabled())
                      .arg(kvtest::child<QWidget>(d, "cmbWidth")->isEnabled());
        kvtest::setControls(d, edits);
        for (int i = 0; i < 3; ++i)
            kvtest::clickButton(d, QStringLiteral("cmdNext"));
        return d->result();
    });
    m_driver->main()->mnuMenu->trigger();
    QCOMPARE(script.count(), 1);
    QFETCH(QString, shown);
    if (!shown.isEmpty()) {
        QCOMPARE(seen, shown);
        // One flag serves both lengths, since in the rows that fill shown the two boxes are either
        // both on or both off.
        QCOMPARE(enabled, shown.startsWith(QLatin1String("on")) ? QStringLiteral("11") : QStringLiteral("00"));
    }
    // No row has a hover rule, so the wizard adds an empty one at the end.
    QCOMPARE(m_driver->pane()->Text(), page(written + "a.menu1:hover {\r\n}\r\n"));
    // The whole edit has to be a single undo state, which is why one undo must bring back the page
    // as it was.
    QCOMPARE(m_driver->states(), states + 1);
    m_driver->undo();
    QCOMPARE(m_driver->pane()->Text(), before);
}

QTEST_MAIN(tst_MenuLengths)
#include "tst_menulengths.moc"
