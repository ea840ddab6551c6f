/*
 * Tries out the points where a test can stand in for the user: message boxes, modal dialogs, file
 * and colour choosers, and windows opened by name. A script object from kvtest is made first, the
 * program's own call then runs, and the script answers it and records what was asked. The scripts
 * are local objects, so they have to live until the call returns. One further test checks that
 * DoEvents still runs timers inside a BusyScope.
 */
#include "core/common/busycursor.h"
#include "core/common/doevents.h"
#include "core/common/msgbox.h"
#include "platform/commondialogs.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"
#include "testsupport.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Lets the click handler, which captures nothing, hand the inner window's result to the test. The
// starting 0 equals QDialog::Rejected, so a later Accepted shows that the handler stored it.
int &seenResult()
{
    static int r = 0;
    return r;
}
} // namespace

class tst_Seams : public QObject
{
    Q_OBJECT
private slots:
    void scriptedYesNoCancel_data();
    void scriptedYesNoCancel();
    void unscriptedBoxTakesFirstButton();
    void modalRunnerDrivesDialog();
    void commonDialogsAreScripted();
    void busyScopeExcludesInputButRunsTimers();
    void windowsOpenByNameAndAreScriptedByName();
};

void tst_Seams::scriptedYesNoCancel_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(kv::vbYes);
    QTest::newRow("no") << int(kv::vbNo);
    QTest::newRow("cancel") << int(kv::vbCancel);
}

void tst_Seams::scriptedYesNoCancel()
{
    QFETCH(int, answer);
    kvtest::MsgBoxScript boxes({answer});
    const int r = kv::MsgBox(QStringLiteral("[新規] は変更されています.\r\n保存しますか?"),
                             kv::vbYesNoCancel | kv::vbQuestion, QStringLiteral("変更保存確認"));
    QCOMPARE(r, answer);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("変更保存確認"));
    // The one style argument is split again: buttons() gives the button set without the icon flag,
    // icon() the icon without the buttons.
    QCOMPARE(boxes.last().buttons(), int(kv::vbYesNoCancel));
    QCOMPARE(boxes.last().icon(), int(kv::vbQuestion));
}

void tst_Seams::unscriptedBoxTakesFirstButton()
{
    // No answers are given, so Yes of Yes/No and OK of OK/Cancel come back; both boxes are still
    // counted.
    kvtest::MsgBoxScript boxes;
    QCOMPARE(kv::MsgBox(QStringLiteral("t"), kv::vbYesNo), int(kv::vbYes));
    QCOMPARE(kv::MsgBox(QStringLiteral("t"), kv::vbOKCancel), int(kv::vbOK));
    QCOMPARE(boxes.count(), 2);
}

void tst_Seams::modalRunnerDrivesDialog()
{
    QString seen;
    // Runs inside RunModal, when the box already holds "start"; the edit it makes is still there
    // after RunModal returns.
    kvtest::ModalScript modal([&](QDialog *d) {
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("txtName"));
        seen = edit->text();
        edit->setText(QStringLiteral("新しい名前"));
        d->accept();
        return int(QDialog::Accepted);
    });
    QDialog dlg;
    auto *edit = new QLineEdit(&dlg);
    edit->setObjectName(QStringLiteral("txtName"));
    edit->setText(QStringLiteral("start"));
    QCOMPARE(kv::platform::RunModal(&dlg), int(QDialog::Accepted));
    QCOMPARE(modal.count(), 1);
    QCOMPARE(seen, QStringLiteral("start"));
    QCOMPARE(edit->text(), QStringLiteral("新しい名前"));
    QVERIFY(!dlg.isVisible());
}

void tst_Seams::commonDialogsAreScripted()
{
    QTemporaryDir site;
    kvtest::CommonDialogScript dialogs;
    // One file and one colour are queued. The later folder request and the second colour request
    // find nothing left and come back as cancelled: an empty string and an invalid colour.
    dialogs.answerFile(site.filePath(QStringLiteral("a.html")));
    dialogs.answerColor(QColor(0x12, 0x34, 0x56));
    QCOMPARE(kv::platform::GetOpenFileName(nullptr, QStringLiteral("開く"), site.path(),
                                           QStringLiteral("HTML (*.html)")),
             site.filePath(QStringLiteral("a.html")));
    QCOMPARE(kv::platform::BrowseForFolder(nullptr, QStringLiteral("フォルダ"), QStringLiteral("/")),
             QString());
    QCOMPARE(kv::platform::GetColor(nullptr, Qt::white), QColor(0x12, 0x34, 0x56));
    QVERIFY(!kv::platform::GetColor(nullptr, Qt::white).isValid());
    // Four choosers were called, but the request list holds just the file and folder ones.
    QCOMPARE(dialogs.requests().size(), 2);
    QCOMPARE(dialogs.requests().at(0).title, QStringLiteral("開く"));
    QCOMPARE(int(dialogs.requests().at(1).kind), int(kv::platform::FileDialogRequest::Folder));
}

void tst_Seams::busyScopeExcludesInputButRunsTimers()
{
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    {
        kv::BusyScope busy;
        QVERIFY(kv::BusyScope::active());
        QElapsedTimer t;
        t.start();
        // The zero-delay timer needs event processing to fire, which DoEvents provides here. The
        // one-second limit turns a timer that never fires into a failure instead of an endless
        // loop.
        while (!fired && t.elapsed() < 1000)
            kv::DoEvents();
    }
    QVERIFY(fired);
    QVERIFY(!kv::BusyScope::active());
}


// A picker opened from a button of a wizard is scripted apart from the wizard.
void tst_Seams::windowsOpenByNameAndAreScriptedByName()
{
    kvtest::resetSharedState();
    // An unregistered name gives -1, which is neither Rejected (0) nor Accepted (1).
    QCOMPARE(kv::openWindow(QStringLiteral("dlgNone")), -1);
    QStringList seen;
    kv::registerWindow(QStringLiteral("dlgInner"), [&](QWidget *owner) {
        seen << QStringLiteral("inner over ") + (owner ? owner->objectName() : QStringLiteral("-"));
        QDialog d(owner);
        d.setObjectName(QStringLiteral("dlgInner"));
        return kv::platform::RunModal(&d);
    });
    kv::registerWindow(QStringLiteral("dlgOuter"), [&](QWidget *owner) {
        QDialog d(owner);
        d.setObjectName(QStringLiteral("dlgOuter"));
        auto *b = new QPushButton(&d);
        b->setObjectName(QStringLiteral("cmdPick"));
        QObject::connect(b, &QPushButton::clicked, &d,
                         [] { seenResult() = kv::openWindow(QStringLiteral("dlgInner")); });
        return kv::platform::RunModal(&d);
    });
    kvtest::WindowScript inner(QStringLiteral("dlgInner"), [&](QDialog *d) {
        seen << QStringLiteral("inner scripted");
        d->accept();
        return int(QDialog::Accepted);
    });
    kvtest::WindowScript outer(QStringLiteral("dlgOuter"), [&](QDialog *d) {
        d->findChild<QPushButton *>(QStringLiteral("cmdPick"))->click();
        return int(QDialog::Rejected);
    });
    // Opening the outer window starts its script, which clicks cmdPick; the click opens the inner
    // window, whose script accepts it, and only then does the outer script return Rejected. The
    // two results must not be mixed up.
    QCOMPARE(kv::openWindow(QStringLiteral("dlgOuter")), int(QDialog::Rejected));
    QCOMPARE(outer.count(), 1);
    QCOMPARE(inner.count(), 1);
    QCOMPARE(seenResult(), int(QDialog::Accepted));
    // The inner window took the topmost modal window, the outer one, as owner.
    QCOMPARE(seen, (QStringList{QStringLiteral("inner over dlgOuter"), QStringLiteral("inner scripted")}));
}

QTEST_MAIN(tst_Seams)
#include "tst_seams.moc"
