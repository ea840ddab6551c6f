// Saves pictures of a few windows as the author sees them, for reviewing
// their layout by eye. Not a test: it checks nothing and is not run by
// ctest. scripts/shots.sh runs it with the folder for the pictures.
#include "core/common/mdlcss.h"
#include "editordriver.h"
#include "mainwindow/frmmain.h"
#include "testsupport.h"
#include "wizards/dlgpage.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

namespace {

// Empty when the variable is unset; initTestCase stops the run in that case, before save() could
// build a path such as /dlgPage-1.png at the root.
QString outFolder()
{
    return qEnvironmentVariable("KOVANE_SHOTS");
}

// Renders the widget itself rather than the screen, so windows lying over it do not appear. The
// name becomes the file name, as in dlgValue-width.png.
void save(QWidget *w, const QString &name)
{
    w->grab().save(outFolder() + u'/' + name + QStringLiteral(".png"));
}

// Opens each property's editor from the style tree and pictures it.
void editorShots(const QString &window, const QString &rules, const QStringList &properties)
{
    kvtest::EditorDriver driver;
    driver.hold(kvtest::stylePage(rules));
    for (const QString &property : properties) {
        // Installed before openFromTree, because the editor runs inside that call and the picture
        // is taken from within it. A new script for each property puts that property's name into
        // the file name.
        kvtest::WindowScript script(window, [&](QDialog *d) {
            save(d, window + u'-' + property);
            return kvtest::pressCancel(d);
        });
        driver.openFromTree(property);
    }
}

// Every page of a wizard, the last one once its preview has loaded.
int wizardPages(QDialog *d, const QString &prefix, int pages, bool preview)
{
    d->show();
    for (int i = 1; i <= pages; ++i) {
        if (i == pages && preview) {
            if (auto *page = qobject_cast<kv::dlgPage *>(d)) {
                // Only the last page of a dlgPage waits here. If loadFinished does not come within
                // 20 seconds, the picture is taken all the same.
                QSignalSpy loaded(page->WebBrowser1, &QWebEngineView::loadFinished);
                loaded.wait(20000);
            }
        }
        // Lets events run so that the page just switched to is laid out and painted before it is
        // grabbed.
        QTest::qWait(100);
        save(d, prefix + QString::number(i));
        // Next is pressed one time less than there are pages: five pages need four clicks, and the
        // last page is left with Cancel.
        if (i < pages)
            kvtest::clickButton(d, QStringLiteral("cmdNext"));
    }
    return kvtest::pressCancel(d);
}

} // namespace

class Shots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void valueEditors();
    void pageWizard();
    void layoutWizard();
    void linkAndImage();

private:
    QTemporaryDir m_root;
};

void Shots::initTestCase()
{
    // QFAIL returns at once, and after a failed initTestCase Qt Test skips the other functions, so
    // no picture is written.
    if (outFolder().isEmpty())
        QFAIL("KOVANE_SHOTS names no folder for the pictures");
    QVERIFY(QDir().mkpath(outFolder()));
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("site/img"))));
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    QVERIFY(logo.save(m_root.filePath(QStringLiteral("site/img/a.png"))));
}

void Shots::valueEditors()
{
    // Gives dlg4Values-margin.png and dlg4Values-clip.png; the second call gives two dlgValue
    // pictures. The properties asked for are declared in the rules passed with them.
    editorShots(QStringLiteral("dlg4Values"), QStringLiteral("p { margin : 0 auto ; clip : rect(1px 2px 3px 4px) ; }\r\n"),
                {QStringLiteral("margin"), QStringLiteral("clip")});
    editorShots(QStringLiteral("dlgValue"), QStringLiteral("p { font-size : small ; width : 120px ; }\r\n"),
                {QStringLiteral("font-size"), QStringLiteral("width")});
}

void Shots::pageWizard()
{
    kvtest::EditorDriver driver;
    driver.hold(kvtest::stylePage(
        "body { color : #333333 ; font-size : 12px ; background-color : #FFFFEE ; }\r\n"
        "a:link { color : #0000CC ; } a:hover { color : red ; background-color : #FFFF00 ; text-decoration : none ; }\r\n"));
    kvtest::WindowScript script(QStringLiteral("dlgPage"),
                                [](QDialog *d) { return wizardPages(d, QStringLiteral("dlgPage-"), 4, true); });
    driver.main()->mnuPage->trigger();
}

void Shots::layoutWizard()
{
    kvtest::EditorDriver driver;
    driver.holdAs(kvtest::stylePage("#ccontainer { width : 700px ; }\r\n"
                                    "#cheader { height : 90px ; border : 1px solid red ; }\r\n"
                                    "#cleft { width : 160px ; }\r\n"
                                    "#cmain { float : right ; color : red !important ; }\r\n"
                                    "#cendfloat { clear : left ; width : 0 ; }\r\n"),
                  0, QString());
    // Five pages and no preview to wait for, giving dlgColumn-1.png to dlgColumn-5.png.
    kvtest::WindowScript script(QStringLiteral("dlgColumn"),
                                [](QDialog *d) { return wizardPages(d, QStringLiteral("dlgColumn-"), 5, false); });
    driver.main()->mnuColumn->trigger();
}

void Shots::linkAndImage()
{
    kvtest::EditorDriver driver;
    driver.hold(kvtest::htmlPage(QString(), QStringLiteral("<p>x</p>\r\n")));
    // Set before the windows open so that they find a page inside the temporary site. The path is
    // enough here: page.html itself is not written, unlike img/a.png.
    mdlCSS::CurrentFilePath = m_root.filePath(QStringLiteral("site/page.html"));
    mdlCSS::LocalSiteFolder = m_root.filePath(QStringLiteral("site/"));
    driver.main()->MarkSaved();
    kv::frmMain *main = driver.main();

    kvtest::WindowScript link(QStringLiteral("dlgInsertLink"), [](QDialog *d) {
        save(d, QStringLiteral("dlgInsertLink"));
        return kvtest::pressCancel(d);
    });
    kvtest::WindowScript anchor(QStringLiteral("dlgInsertLinkKW"), [](QDialog *d) {
        // Sent as key events, so the text passes through the box's own input handling as typing
        // would.
        QTest::keyClicks(kvtest::child<QLineEdit>(d, QStringLiteral("txtKW")), QStringLiteral("top"));
        save(d, QStringLiteral("dlgInsertLinkKW"));
        return kvtest::pressCancel(d);
    });
    main->findChild<QAction *>(QStringLiteral("mnuLink"))->trigger();
    main->findChild<QAction *>(QStringLiteral("mnuLinkKW"))->trigger();

    kvtest::CommonDialogScript files;
    files.answerFile(m_root.filePath(QStringLiteral("site/img/a.png")));
    // The scripts nest here. mnuImage opens dlgInsertImage, whose handler clicks cmdPath; that
    // opens this chooser, whose cmdSansyo asks for a file and gets a.png. The chooser ends with
    // OK, control returns to the outer handler, and the alt text is filled in before its picture
    // is taken.
    kvtest::WindowScript chooser(QStringLiteral("dlgImgUrl"), [](QDialog *d) {
        kvtest::clickButton(d, QStringLiteral("cmdSansyo"));
        save(d, QStringLiteral("dlgImgUrl"));
        return kvtest::pressOk(d);
    });
    kvtest::WindowScript image(QStringLiteral("dlgInsertImage"), [](QDialog *d) {
        kvtest::clickButton(d, QStringLiteral("cmdPath"));
        kvtest::child<QLineEdit>(d, QStringLiteral("txtAlt"))->setText(QStringLiteral("ロゴ"));
        save(d, QStringLiteral("dlgInsertImage"));
        return kvtest::pressCancel(d);
    });
    main->findChild<QAction *>(QStringLiteral("mnuImage"))->trigger();
}

QTEST_MAIN(Shots)
#include "shots.moc"
