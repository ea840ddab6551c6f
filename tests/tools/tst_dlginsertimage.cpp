/*
 * Drives the insert-image dialog in a real main window and checks the img element it leaves in the
 * design pane. Pictures and a page are written once into a temporary site, while a fresh window
 * showing Doc is started for each test function or data row. A test first registers scripts for
 * the windows it expects, namely the image dialog, the address chooser above it and the file
 * dialog, and then calls open(). The scripts work the controls and close the windows during that
 * call, so what they recorded is compared afterwards.
 */
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmpopupmenu.h"
#include "pickers/controls.h"
#include "testsupport.h"
#include "tools/dlgimgurl.h"
#include "tools/dlginsertimage.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using kv::dlgInsertImage;

namespace {

// Offsets matter here: each CR LF counts as two characters, so "old" starts at 19 and its closing
// tag at 22. With nothing selected the element is expected at 22, and with "old" selected it
// replaces 19 to 21.
const QString Doc = QStringLiteral("<html>\r\n<body>\r\n<p>old</p>\r\n</body>\r\n</html>\r\n");

// A GIF of w x h pixels in four colours, its LZW codes kept at three bits by
// a clear code before every second pixel.
QByteArray gif(int w, int h)
{
    // The tests read the size back from this header, so it has to be a well-formed GIF whose
    // screen size and image size agree.
    QByteArray b("GIF89a");
    auto le16 = [&b](int v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    };
    le16(w);
    le16(h);
    // The flag byte 0x81 announces a global colour table of 2^(1+1) = 4 entries, which is why 12
    // bytes of RGB follow. The lengths are passed explicitly because both literals contain zero
    // bytes, where a plain C string would end.
    b.append("\x81\x00\x00", 3);
    b.append("\xFF\x00\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF", 12);
    b.append(',');
    // The image descriptor places the frame at 0,0 and makes it cover the whole screen; the zero
    // flag byte after it means no local colour table and no interlacing.
    le16(0);
    le16(0);
    le16(w);
    le16(h);
    b.append('\0');
    // A minimum code size of 2 makes 0 to 3 colours, 4 the clear code and 5 the end code, and
    // starts the codes at 3 bits.
    b.append('\x02');
    QByteArray data;
    quint32 acc = 0;
    int bits = 0;
    auto code = [&](int c) {
        // Codes are packed from the low bit up. After the codes 4, 0, 0 there are 9 bits: the byte
        // 0x04 goes out and one bit waits in acc for the next code.
        acc |= quint32(c) << bits;
        bits += 3;
        while (bits >= 8) {
            data.append(char(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    };
    // A decoder adds table entries as it reads pixels and widens its codes once the table outgrows
    // 3 bits. Clearing before pixels 0, 2, 4 and so on keeps the table too small for that, so the
    // fixed width in code() stays right.
    for (int i = 0; i < w * h; ++i) {
        if (i % 2 == 0)
            code(4);
        // The colour is the row number modulo 4, giving one-pixel stripes; row 5, for example, has
        // colour 1.
        code((i / w) % 4);
    }
    code(5);
    // The end code rarely finishes on a byte boundary, so the remaining bits are written as a last
    // byte padded with zeros.
    if (bits > 0)
        data.append(char(acc & 0xFF));
    // GIF data is cut into blocks with a one-byte length in front, hence 255 at most. For 120 x 60
    // there are 10801 codes, or 4051 bytes, which make 15 full blocks and one of 226.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        b.append(char(block.size()));
        b.append(block);
    }
    // A block of length zero ends the picture data, and the semicolon ends the file.
    b.append('\0');
    b.append(';');
    return b;
}

QByteArray encoded(int w, int h, const char *format)
{
    // The picture is encoded in memory through a QBuffer writing into bytes; format is the name of
    // a Qt image writer, such as "PNG".
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

dlgInsertImage *imageDialog(QDialog *d)
{
    // Gives null when the scripted window is of another class, so callers depend on the window
    // name given to WindowScript.
    return qobject_cast<dlgInsertImage *>(d);
}

} // namespace

// Qt Test calls initTestCase() once and wraps init() and cleanup() around each function or data
// row. A slot ending in _data supplies the rows for the slot of the same name.
class tst_DlgInsertImage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fromEntries_data();
    void fromEntries();
    void pictures_data();
    void pictures();
    void earlierOpeningsFile();
    void sizeBoxes();
    void unsavedDocument();
    void cancelLeavesDocument();

private:
    QString path(const QString &rel) const { return m_root.path() + u'/' + rel; }
    kv::DesignPane *pane() const { return m_main->rtxDesign; }
    void open(const QString &entry);

    QTemporaryDir m_root;
    // Declared before m_main so that, if cleanup() did not run, the window would still be
    // destroyed before the message box script, the same order cleanup() uses.
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

void tst_DlgInsertImage::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(QDir().mkpath(path("site/img")));
    // The first 33 bytes of a PNG are its signature and IHDR chunk, so cutting at 40 keeps the
    // size 16 x 8 readable while the pixel data is lost.
    QByteArray corruptPng = encoded(16, 8, "PNG");
    corruptPng.truncate(40);
    corruptPng.append(QByteArray(30, 'x'));
    // For bad.gif, 30 bytes cover the header, the screen size 20 x 10, the colour table and the
    // frame position; the frame size and data that follow are filler. Both damaged files therefore
    // still give a size but no picture.
    const struct { const char *name; QByteArray bytes; } files[] = {
        {"site/img/a.gif", gif(120, 60)},
        {"site/img/b.jpg", encoded(40, 30, "JPG")},
        {"site/img/c.png", encoded(16, 8, "PNG")},
        {"site/img/D.PNG", encoded(10, 5, "PNG")},
        {"site/img/bad.gif", gif(20, 10).left(30) + QByteArray(20, '\x7F')},
        {"site/img/bad.png", corruptPng},
        {"site/page.html", Doc.toUtf8()},
    };
    for (const auto &f : files)
        QVERIFY(kvtest::writeFile(path(QLatin1String(f.name)), f.bytes));
}

void tst_DlgInsertImage::init()
{
    // Shared state is static and outlives the window, so it is reset before the window is built;
    // otherwise the path or target of an earlier row would show up in this one.
    kvtest::resetSharedState();
    kv::dlgImgUrl::members() = {};
    kv::dlgSplash::Interval = 0;
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    pane()->setText(Doc);
    mdlCSS::DocKind = 0;
    mdlCSS::CurrentFilePath = path("site/page.html");
    mdlCSS::LocalSiteFolder = path("site/");
    // Setting the text and paths comes first, so that the document counts as saved in its final
    // state. Messages from start-up are then dropped, and the tests can count boxes from zero.
    m_main->MarkSaved();
    m_boxes->clear();
}

void tst_DlgInsertImage::cleanup()
{
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
}

// Triggers one of three entries to the same command; an entry other than "toolbar" or "pop-up"
// means the main menu. Scripts must be registered before this call, because the dialog is run
// inside it.
void tst_DlgInsertImage::open(const QString &entry)
{
    if (entry == "toolbar")
        m_main->Toolbar1ButtonByKey(QStringLiteral("Image"))->trigger();
    else if (entry == "pop-up")
        m_main->PopupMenu()->findChild<QAction *>(QStringLiteral("mnuImage"))->trigger();
    else
        m_main->findChild<QAction *>(QStringLiteral("mnuImage"))->trigger();
}

void tst_DlgInsertImage::fromEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("xhtml");
    QTest::addColumn<QString>("selected");     // text selected in the pane
    QTest::addColumn<QString>("file");         // browsed below the site, or "=typed"
    QTest::addColumn<QString>("width");        // "*" as filled in
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("alt");
    QTest::addColumn<QString>("element");

    QTest::newRow("menu, GIF, HTML") << "menu" << 0 << "" << "img/a.gif" << "*" << "*" << "ロゴ"
                                     << "<img src=\"img/a.gif\" border=\"0\" width=\"120\" height=\"60\" alt=\"ロゴ\">";
    QTest::newRow("toolbar, XHTML") << "toolbar" << -1 << "" << "img/a.gif" << "*" << "*" << "ロゴ"
                                    << "<img src=\"img/a.gif\" border=\"0\" width=\"120\" height=\"60\" alt=\"ロゴ\" />";
    QTest::newRow("pop-up, selection overwritten, JPEG") << "pop-up" << 0 << "old" << "img/b.jpg" << "*" << "*" << "b"
                                                         << "<img src=\"img/b.jpg\" border=\"0\" width=\"40\" height=\"30\" alt=\"b\">";
    // The leading zero in "0150" is expected unchanged, so sizes are written as text and not
    // converted to numbers.
    QTest::newRow("changed size") << "menu" << 0 << "" << "img/c.png" << "300" << "0150" << ""
                                  << "<img src=\"img/c.png\" border=\"0\" width=\"300\" height=\"0150\" alt=\"\">";
    // The size attributes are written as a pair: with the height emptied, the filled-in width of
    // 120 is dropped as well.
    QTest::newRow("width only: no size") << "menu" << 0 << "" << "img/a.gif" << "*" << "" << "x"
                                         << "<img src=\"img/a.gif\" border=\"0\" alt=\"x\">";
    QTest::newRow("both emptied") << "menu" << 0 << "" << "img/a.gif" << "" << "" << "x"
                                  << "<img src=\"img/a.gif\" border=\"0\" alt=\"x\">";
    QTest::newRow("nothing picked, empty alt") << "menu" << 0 << "old" << "" << "*" << "*" << ""
                                               << "<img src=\"\" border=\"0\" alt=\"\">";
    // A typed address fills in no size, so "*" leaves both boxes empty here, and quotes in address
    // and text become entities.
    QTest::newRow("quotes escaped") << "menu" << -1 << "" << "=a\"b.gif" << "*" << "*" << "say \"hi\""
                                    << "<img src=\"a&quot;b.gif\" border=\"0\" alt=\"say &quot;hi&quot;\" />";
}

void tst_DlgInsertImage::fromEntries()
{
    QFETCH(QString, entry);
    QFETCH(int, xhtml);
    QFETCH(QString, selected);
    QFETCH(QString, file);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, alt);
    QFETCH(QString, element);
    mdlCSS::XhtmlMode = xhtml;
    // Without a selection the caret goes right behind "old", at the start of the closing tag.
    const int at = selected.isEmpty() ? int(Doc.indexOf(QLatin1String("</p>"))) : int(Doc.indexOf(selected));
    pane()->setSelStart(at);
    pane()->setSelLength(int(selected.size()));
    const int states = mdlCSS::TextHistory->Count();

    kvtest::CommonDialogScript files;
    if (!file.isEmpty() && !file.startsWith(u'='))
        files.answerFile(path("site/" + file));
    // This script runs nested in the one below, when that one clicks cmdPath. The order of the two
    // declarations does not matter, but both must exist before open().
    kvtest::WindowScript chooser(QStringLiteral("dlgImgUrl"), [&](QDialog *d) {
        if (file.startsWith(u'='))
            kvtest::child<QLineEdit>(d, QStringLiteral("txtURL"))->setText(file.mid(1));
        else
            kvtest::clickButton(d, QStringLiteral("cmdSansyo"));
        return kvtest::pressOk(d);
    });
    QWidget *owner = nullptr;
    kvtest::WindowScript script(QStringLiteral("dlgInsertImage"), [&](QDialog *d) {
        dlgInsertImage *dlg = imageDialog(d);
        owner = d->parentWidget();
        if (!file.isEmpty())
            kvtest::clickButton(d, QStringLiteral("cmdPath"));
        // Typed sizes have to come after the chooser, since accepting a browsed file fills both
        // boxes and would overwrite them.
        if (width != "*")
            dlg->txtWidth->setText(width);
        if (height != "*")
            dlg->txtHeight->setText(height);
        dlg->txtAlt->insert(alt);
        return kvtest::pressOk(d);
    });
    open(entry);
    QCOMPARE(script.count(), 1);
    QCOMPARE(chooser.count(), file.isEmpty() ? 0 : 1);
    QCOMPARE(owner, m_main.get());
    QCOMPARE(mdlCSS::ImgUrlTarget, file.isEmpty() ? 0 : 20);
    // replace() changes its object, so it works on a copy of Doc; with a length of 0 it simply
    // inserts.
    QCOMPARE(pane()->Text(), QString(Doc).replace(at, selected.size(), element));
    QCOMPARE(pane()->SelStart(), at + element.size());
    QCOMPARE(pane()->SelLength(), 0);
    QCOMPARE(m_main->focusWidget(), static_cast<QWidget *>(pane()));
    QCOMPARE(m_boxes->count(), 0);
    // The insertion must be a single undo state, and undoing it has to bring back the exact
    // original, including overwritten text.
    QCOMPARE(mdlCSS::TextHistory->Count(), states + 1);
    mdlCSS::TextHistory->Undo();
    QCOMPARE(pane()->Text(), Doc);
}

void tst_DlgInsertImage::pictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QSize>("picture");      // 0 x 0: none
    QTest::addColumn<bool>("refused");       // "ピクチャーが不正です", chooser stays open
    QTest::newRow("gif") << "img/a.gif" << "120" << "60" << QSize(120, 60) << false;
    QTest::newRow("jpeg") << "img/b.jpg" << "40" << "30" << QSize(40, 30) << false;
    QTest::newRow("png") << "img/c.png" << "16" << "8" << QSize(16, 8) << false;
    QTest::newRow("png with a capital extension") << "img/D.PNG" << "10" << "5" << QSize(10, 5) << false;
    QTest::newRow("corrupt gif") << "img/bad.gif" << "20" << "10" << QSize(0, 0) << true;
    QTest::newRow("corrupt png: no picture") << "img/bad.png" << "16" << "8" << QSize(0, 0) << false;
}

// What the chooser fills in for the image dialog (code 20).
void tst_DlgInsertImage::pictures()
{
    QFETCH(QString, file);
    QFETCH(QSize, picture);
    QFETCH(bool, refused);
    kvtest::CommonDialogScript files;
    files.answerFile(path("site/" + file));
    int okResult = 0;
    QString pathAtRefusal;
    // pressOk() gives -1 when the chooser refuses and stays open. The script must then cancel it,
    // or the window would never close; the path label is read first to show that it was already
    // filled in.
    kvtest::WindowScript chooser(QStringLiteral("dlgImgUrl"), [&](QDialog *d) {
        kvtest::clickButton(d, QStringLiteral("cmdSansyo"));
        okResult = kvtest::pressOk(d);
        if (okResult == -1) {
            pathAtRefusal = qobject_cast<dlgInsertImage *>(d->parentWidget())->lblPath->Caption();
            return kvtest::clickButton(d, QStringLiteral("CancelButton"));
        }
        return okResult;
    });
    QStringList shown;
    QSize shownPicture;
    kvtest::WindowScript script(QStringLiteral("dlgInsertImage"), [&](QDialog *d) {
        dlgInsertImage *dlg = imageDialog(d);
        kvtest::clickButton(d, QStringLiteral("cmdPath"));
        shown << dlg->lblPath->Caption() << dlg->txtWidth->text() << dlg->txtHeight->text();
        shownPicture = dlg->picture().size();
        // QVERIFY returns without a value on failure, which this int-returning lambda does not
        // allow, so it sits in a void lambda of its own. The pixmap must have the picture's own
        // size, unscaled.
        if (!dlg->picture().isNull())
            [&] { QVERIFY(dlg->Picture1->pixmap().size() == picture); }();
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    open(QStringLiteral("menu"));
    QCOMPARE(okResult, refused ? -1 : int(QDialog::Accepted));
    QFETCH(QString, width);
    QFETCH(QString, height);
    // Holds for the refused GIF too: path and size remain in the dialog after the chooser is
    // cancelled, here 20 and 10.
    QCOMPARE(shown, (QStringList{file, width, height}));
    QCOMPARE(shownPicture, picture);
    QCOMPARE(m_boxes->count(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(pathAtRefusal, file);
        QCOMPARE(m_boxes->last().text, QStringLiteral("ピクチャーが不正です"));
        QCOMPARE(m_boxes->last().title, QStringLiteral("URL参照設定"));
        QCOMPARE(m_boxes->last().icon(), int(kv::vbCritical));
    }
    QCOMPARE(pane()->Text(), Doc);
}

// Sizes and picture only for a file browsed in this opening whose path still
// stands in the address box.
void tst_DlgInsertImage::earlierOpeningsFile()
{
    kvtest::CommonDialogScript files;
    // Two answers for three openings, because the second opening types its path and asks for no
    // file.
    files.answerFile(path("site/img/a.gif"));
    files.answerFile(path("site/img/a.gif"));
    int step = 0;
    kvtest::WindowScript chooser(QStringLiteral("dlgImgUrl"), [&](QDialog *d) {
        auto *box = kvtest::child<QLineEdit>(d, QStringLiteral("txtURL"));
        ++step;
        if (step == 1) {   // browsed, then cancelled
            kvtest::clickButton(d, QStringLiteral("cmdSansyo"));
            return kvtest::clickButton(d, QStringLiteral("CancelButton"));
        }
        if (step == 2) {   // typed the same path in a later opening
            box->setText(QStringLiteral("img/a.gif"));
            return kvtest::pressOk(d);
        }
        kvtest::clickButton(d, QStringLiteral("cmdSansyo"));   // browsed, then edited
        box->setText(QStringLiteral("img/a.gif?v=2"));
        return kvtest::pressOk(d);
    });
    QList<QStringList> seen;
    kvtest::WindowScript script(QStringLiteral("dlgInsertImage"), [&](QDialog *d) {
        dlgInsertImage *dlg = imageDialog(d);
        for (int i = 0; i < 3; ++i) {
            // A marker that tells "left alone" from "cleared": it survives the cancelled chooser
            // and is emptied by an accepted address without a picture.
            dlg->txtWidth->setText(QStringLiteral("7"));
            kvtest::clickButton(d, QStringLiteral("cmdPath"));
            seen << QStringList{dlg->lblPath->Caption(), dlg->txtWidth->text(), dlg->txtHeight->text(),
                                dlg->picture().isNull() ? "none" : "picture"};
        }
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    open(QStringLiteral("menu"));
    QCOMPARE(seen, (QList<QStringList>{{"", "7", "", "none"},
                                       {"img/a.gif", "", "", "none"},
                                       {"img/a.gif?v=2", "", "", "none"}}));
    // The browsed path is still remembered after the edit, so the dialog cannot go by it alone;
    // the text in the address box has to match too.
    QCOMPARE(kv::dlgImgUrl::members().ChosenFilePath, path("site/img/a.gif"));
}

void tst_DlgInsertImage::sizeBoxes()
{
    kvtest::WindowScript script(QStringLiteral("dlgInsertImage"), [&](QDialog *d) {
        dlgInsertImage *dlg = imageDialog(d);
        [&] {
            QCOMPARE(d->windowTitle(), QStringLiteral("画像の挿入"));
            QVERIFY(dlg->txtWidth->text().isEmpty());
            QVERIFY(dlg->lblPath->Caption().isEmpty());
            QVERIFY(dlg->txtWidth->alignment() & Qt::AlignRight);
            QVERIFY(!dlg->txtHeight->testAttribute(Qt::WA_InputMethodEnabled));
            // Letters, space, point and minus are dropped, leaving 123456, and the limit of four
            // characters cuts that to 1234.
            QTest::keyClicks(dlg->txtWidth, QStringLiteral("1a2 3.4-56"));
            QCOMPARE(dlg->txtWidth->text(), QStringLiteral("1234"));
            dlg->UpWidth->stepBy(1);
            QCOMPARE(dlg->txtWidth->text(), QStringLiteral("1235"));
            // The buttons stop at both ends: 9999 does not go up, and an empty height goes to 0 on
            // the first step down and stays there on the second.
            dlg->txtWidth->setText(QStringLiteral("9999"));
            dlg->UpWidth->upButton()->click();
            QCOMPARE(dlg->txtWidth->text(), QStringLiteral("9999"));
            dlg->UpHeight->downButton()->click();
            QCOMPARE(dlg->txtHeight->text(), QStringLiteral("0"));
            dlg->UpHeight->downButton()->click();
            QCOMPARE(dlg->txtHeight->text(), QStringLiteral("0"));
            dlg->UpHeight->upButton()->click();
            QCOMPARE(dlg->txtHeight->text(), QStringLiteral("1"));
        }();
        return kvtest::pressOk(d);
    });
    open(QStringLiteral("menu"));
    QCOMPARE(script.count(), 1);
    QVERIFY(pane()->Text().contains(QLatin1String("<img src=\"\" border=\"0\" width=\"9999\" height=\"1\" alt=\"\">")));
}

void tst_DlgInsertImage::unsavedDocument()
{
    mdlCSS::CurrentFilePath.clear();
    // Starts at -1 so that a script which never ran cannot pass for one that saw no message. The
    // value 1 shows that the notice comes before the dialog, which opens all the same.
    int boxesAtOpen = -1;
    kvtest::WindowScript script(QStringLiteral("dlgInsertImage"), [&](QDialog *d) {
        boxesAtOpen = m_boxes->count();
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    open(QStringLiteral("menu"));
    QCOMPARE(script.count(), 1);
    QCOMPARE(boxesAtOpen, 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("あらかじめファイルを保存して下さい."));
    QCOMPARE(m_boxes->last().title, QStringLiteral("ファイル未保存"));
    QCOMPARE(m_boxes->last().icon(), int(kv::vbInformation));
}

void tst_DlgInsertImage::cancelLeavesDocument()
{
    pane()->setSelStart(int(Doc.indexOf(QLatin1String("old"))));
    pane()->setSelLength(3);
    // Both ways out must leave text and selection alone even though a field was changed. The
    // script is made anew in each pass so that it serves one opening.
    for (const QString &how : {QStringLiteral("CancelButton"), QStringLiteral("close")}) {
        kvtest::WindowScript script(QStringLiteral("dlgInsertImage"), [&](QDialog *d) {
            imageDialog(d)->txtAlt->setText(QStringLiteral("x"));
            if (how == "close")
                d->close();
            else
                kvtest::clickButton(d, how);
            return d->result();
        });
        open(QStringLiteral("menu"));
        QCOMPARE(pane()->Text(), Doc);
        QCOMPARE(pane()->SelText(), QStringLiteral("old"));
    }
}

// The dialog after a GIF was chosen, and the chooser over it, as pictures.

QTEST_MAIN(tst_DlgInsertImage)
#include "tst_dlginsertimage.moc"
