/*
 * Checks the dialog that names a new class or ID, first opened alone and then from the New button
 * of a test wizard that takes its behaviour from a named policy. mdlCSS::NewClassTarget tells the
 * dialog which kind of rule it works for; load() sets it by hand, while ok() expects the wizard to
 * have set it. The outer window script clicks New, the inner one types the name and answers, and
 * then the wizard's list and buttons are read. Accepted names are followed to the written rules,
 * and a cancelled dialog has to leave wizard and document unchanged.
 */
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"
#include "platform/windowregistry.h"
#include "policywizard.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QtTest>

namespace {

QString page(const QString &rules)
{
    return "<html>\r\n<head>\r\n<title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n" + rules
           + "-->\r\n</style>\r\n</head>\r\n<body>\r\n<p>x</p>\r\n</body>\r\n</html>\r\n";
}

// setCurrentIndex() alone does not emit activated(), which Qt keeps for a user's choice, so it is
// emitted by hand for the slots that listen to it. A row that is not found fails the test, but
// only choose() returns; the caller goes on.
void choose(QComboBox *list, const QString &row)
{
    const int i = list->findText(row);
    QVERIFY2(i >= 0, qPrintable(row));
    list->setCurrentIndex(i);
    emit list->activated(i);
}

QStringList rows(QComboBox *list)
{
    QStringList r;
    for (int i = 0; i < list->count(); ++i)
        r << list->itemText(i);
    return r;
}

QLineEdit *nameBox(QDialog *d)
{
    return kvtest::child<QLineEdit>(d, QStringLiteral("txtNewClassName"));
}

// There is one class for each kind of selector the policies work on, so every list already has an
// entry before a new name is added. The three classes named a stay apart by their element.
const QString kRules = QStringLiteral("ul.a { color : red ; }\r\nspan.a { color : red ; }\r\ntable.a { color : red ; }\r\n"
                                      "a.menu1 { color : red ; }\r\n");

} // namespace

class tst_NewClassName : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void load_data();
    void load();
    void ok_data();
    void ok();
    void cancel();

private:
    kv::DesignPane *pane() const { return m_main->rtxDesign; }
    std::unique_ptr<kvtest::MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
};

void tst_NewClassName::init()
{
    kvtest::resetSharedState();
    PolicyWizard::members() = {};
    PolicyWizard::log.clear();
    kv::registerWindow(QStringLiteral("dlgPolicyWizard"), &PolicyWizard::Open);
    kv::dlgSplash::Interval = 0;
    // Set up before the main window so that message boxes during the start are caught as well;
    // clear() below drops those from the count.
    m_boxes = std::make_unique<kvtest::MsgBoxScript>();
    m_main = kvtest::startMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    pane()->setText(page(kRules));
    mdlCSS::DocKind = 0;
    m_main->MarkSaved();
    m_boxes->clear();
}

void tst_NewClassName::cleanup()
{
    m_main.reset();
    m_boxes.reset();
    kvtest::resetSharedState();
}

void tst_NewClassName::load_data()
{
    // Codes 0 and 1 offer classes only, so the kind list is locked; 3, 4 and 5 can make an ID as
    // well. The menu prompt lacks the line about the first character because a digit is allowed
    // there.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("kindChoice");
    const QString one = QStringLiteral("※重複しないように名前を付けて下さい.");
    const QString two = one + "\n※半角英数字のみ. 最初の１文字に数字は使用できません.";
    QTest::newRow("menu") << 0 << "新しいクラス" << one << false;
    QTest::newRow("table") << 1 << "新しいクラス" << two << false;
    QTest::newRow("block") << 3 << "新しいクラス/ID" << two << true;
    QTest::newRow("list") << 4 << "新しいクラス/ID" << two << true;
    QTest::newRow("inline") << 5 << "新しいクラス/ID" << two << true;
}

// Opened alone (no wizard to receive it): its load, its filters, and an
// OK that has nowhere to write.
void tst_NewClassName::load()
{
    QFETCH(int, code);
    QFETCH(QString, caption);
    QFETCH(QString, prompt);
    QFETCH(bool, kindChoice);
    mdlCSS::NewClassTarget = code;
    QStringList seen;
    kvtest::WindowScript script(QStringLiteral("dlgNewClassName"), [&](QDialog *d) {
        auto *kind = kvtest::child<QComboBox>(d, QStringLiteral("cmbCorI"));
        auto *ok = kvtest::child<QPushButton>(d, QStringLiteral("OKButton"));
        seen << d->windowTitle() << kvtest::child<QLabel>(d, QStringLiteral("Label1"))->text()
             << QString::number(kind->isEnabled()) << kind->currentText() << QString::number(ok->isEnabled());
        QLineEdit *box = nameBox(d);
        box->setFocus();
        // The box drops characters other than letters and digits, leaving abcd. One backspace and
        // 25 more keys would make 28 characters, but the box stops at 20: abcc and sixteen digits.
        QTest::keyClicks(box, QStringLiteral("a-b_c d.!"));
        seen << box->text() << QString::number(ok->isEnabled());
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("c123456789012345678901234"));
        seen << box->text();
        // Pasted text must hold the same characters.
        box->clear();
        seen << QString::number(ok->isEnabled());
        // An insertion with one bad character is refused as a whole, unlike typing, where only the
        // bad key is lost.
        box->insert(QStringLiteral("x y"));
        seen << box->text();
        // A leading digit: code 0 takes it, the others answer with one message and -1.
        box->setText(QStringLiteral("9x"));
        return kvtest::pressOk(d);
    });
    const int r = kv::openWindow(QStringLiteral("dlgNewClassName"), m_main.get());
    QCOMPARE(seen, (QStringList{caption, prompt, QString::number(kindChoice), "クラス", "0", "abcd", "1",
                                "abcc1234567890123456", "0", ""}));
    // Without a wizard to receive it nothing is written, after the digit
    // test of the codes that make it.
    QCOMPARE(r, code == 0 ? int(QDialog::Accepted) : -1);
    QCOMPARE(m_boxes->count(), code == 0 ? 0 : 1);
    QCOMPARE(pane()->Text(), page(kRules));
}

void tst_NewClassName::ok_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("id");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("written");
    // A leading digit is refused by all but the menu; the kind list of menu
    // and table stays at "クラス". A name already listed is listed again.
    QTest::newRow("menu: name as typed, digit first") << "menu" << "2col" << false
        << QStringList{"(未指定)", "1", "2col"}
        << "div.menu2col {\r\n}\r\na.menu2col {\r\n}\r\na.menu2col:hover {\r\n}";
    // The leading digit is refused first, and ok() tries again with it moved to the end, so 2col
    // becomes col2. A table class is written as four rules.
    QTest::newRow("table: a class") << "table" << "2col" << false
        << QStringList{"(未指定)", "(クラス/IDなし)", ".a", ".col2"}
        << "table.col2 {\r\n}\r\nth.col2 {\r\n}\r\ntd.col2 {\r\n}\r\ncaption.col2 {\r\n}";
    QTest::newRow("list: an ID") << "list" << "footer" << true
        << QStringList{"(未指定)", "(クラス/IDなし)", ".a", "#footer"} << "ul#footer {\r\n}";
    // The name exists already, so no rule is added; span.a is rewritten in place in the wizard's
    // layout.
    QTest::newRow("inline: a class listed twice") << "inline" << "a" << false
        << QStringList{"(未指定)", "(クラス/IDなし)", ".a", ".a"} << "span.a {\r\n    color : red ;\r\n}";
}

void tst_NewClassName::ok()
{
    QFETCH(QString, policy);
    QFETCH(QString, name);
    QFETCH(bool, id);
    QFETCH(QStringList, list);
    QFETCH(QString, written);
    QStringList refusals;
    kvtest::WindowScript dialog(QStringLiteral("dlgNewClassName"), [&](QDialog *d) {
        auto *kind = kvtest::child<QComboBox>(d, QStringLiteral("cmbCorI"));
        if (id)
            choose(kind, QStringLiteral("ID"));
        QTest::keyClicks(nameBox(d), name);
        int r = kvtest::pressOk(d);
        if (d->isVisible()) {
            // Refused: the message, the name kept, the dialog open.
            refusals << m_boxes->last().text << m_boxes->last().title << nameBox(d)->text();
            nameBox(d)->setText(name.mid(1) + name.left(1));
            r = kvtest::pressOk(d);
        }
        return r;
    });
    QString states;
    PolicyWizard::Use(PolicyWizard::PolicyNamed(policy));
    kvtest::WindowScript wizard(QStringLiteral("dlgPolicyWizard"), [&](QDialog *d) {
        auto *w = static_cast<PolicyWizard *>(d);
        if (w->cmbSelector)
            choose(w->cmbSelector, policy == "list" ? QStringLiteral("通常マーク ul") : QStringLiteral("汎用 span"));
        kvtest::clickButton(w, QStringLiteral("cmdNewClass"));
        // QCOMPARE returns without a value, which the outer lambda with its int result does not
        // allow; the small void lambda gives it a place to return from. A failure here therefore
        // does not stop the script.
        [&] { QCOMPARE(rows(w->cmbClassName), list); }();
        // Read straight after the dialog has closed: the new name must be selected as the last
        // row, the first tag choice on, New disabled and Next enabled. sample is -1 for a wizard
        // that has no CheckSample.
        states = QStringLiteral("%1 tag1=%2 tags=%3 new=%4 next=%5 sample=%6")
                     .arg(w->cmbClassName->currentIndex() == w->cmbClassName->count() - 1)
                     .arg(w->OptionTag[1]->isChecked())
                     .arg(w->OptionTag[1]->isEnabled() && w->OptionTag[2]->isEnabled())
                     .arg(w->cmdNewClass->isEnabled())
                     .arg(w->cmdNext->isEnabled())
                     .arg(w->CheckSample ? w->CheckSample->isEnabled() : -1);
        // Next is pressed until the wizard closes, so the number of its pages does not matter; the
        // last page must close it or the loop would not end.
        while (w->isVisible())
            kvtest::clickButton(w, QStringLiteral("cmdNext"));
        return d->result();
    });
    QCOMPARE(kv::openWindow(QStringLiteral("dlgPolicyWizard"), m_main.get()), int(QDialog::Accepted));
    const bool classOnly = policy == "menu" || policy == "table";
    QCOMPARE(states, QStringLiteral("1 tag1=1 tags=1 new=0 next=1 sample=%1").arg(classOnly ? 1 : -1));
    const QMap<QString, int> codes{{"menu", 0}, {"table", 1}, {"list", 4}, {"inline", 5}};
    QCOMPARE(mdlCSS::NewClassTarget, codes[policy]);
    // The menu accepts the digit, so no message may appear. The names footer and a start with a
    // letter and match neither branch.
    if (policy == "menu")
        QCOMPARE(refusals, QStringList());
    else if (name.front().isDigit())
        QCOMPARE(refusals, (QStringList{"最初の１文字には数字は使用できません.", "新規クラス/ID", name}));
    // The new rules, byte for byte; the clipboard option was chosen.
    QString expected = page(kRules);
    // An existing rule is replaced where it stands; a new one goes in directly before the closing
    // -->, which occurs once in the page.
    if (policy == "inline")
        expected.replace("span.a { color : red ; }", written);
    else
        expected.replace("-->", written + "\r\n-->");
    QCOMPARE(pane()->Text(), expected);
    QCOMPARE(m_boxes->last().title, QStringLiteral("クリップボードに格納"));
}

void tst_NewClassName::cancel()
{
    for (const QString policy : {"menu", "table", "list", "inline"}) {
        int shown = 0;
        kvtest::WindowScript dialog(QStringLiteral("dlgNewClassName"), [&](QDialog *d) {
            ++shown;
            QTest::keyClicks(nameBox(d), QStringLiteral("fresh"));
            return kvtest::clickButton(d, QStringLiteral("CancelButton"));
        });
        PolicyWizard::Use(PolicyWizard::PolicyNamed(policy));
        QString before;
        QString after;
        kvtest::WindowScript wizard(QStringLiteral("dlgPolicyWizard"), [&](QDialog *d) {
            auto *w = static_cast<PolicyWizard *>(d);
            if (w->cmbSelector)
                choose(w->cmbSelector, policy == "list" ? QStringLiteral("通常マーク ul") : QStringLiteral("汎用 span"));
            // Notes the list rows and the current text, then four flags: second tag choice on,
            // New, Next and first tag choice enabled. Before a class is chosen, 1100 means that
            // neither Next nor the first tag choice can be used; the menu reads 1101.
            auto note = [w] {
                return rows(w->cmbClassName).join('|') + w->cmbClassName->currentText()
                       + QStringLiteral(" %1%2%3%4").arg(w->OptionTag[2]->isChecked()).arg(w->cmdNewClass->isEnabled())
                             .arg(w->cmdNext->isEnabled()).arg(w->OptionTag[1]->isEnabled());
            };
            before = note();
            kvtest::clickButton(w, QStringLiteral("cmdNewClass"));
            after = note();
            return kvtest::clickButton(w, QStringLiteral("CancelButton"));
        });
        kv::openWindow(QStringLiteral("dlgPolicyWizard"), m_main.get());
        QCOMPARE(shown, 1);
        QCOMPARE(after, before);
        QVERIFY(before.endsWith(policy == "table" ? " 1100" : " 110" + QString::number(policy == "menu")));
    }
    QCOMPARE(pane()->Text(), page(kRules));
}

QTEST_MAIN(tst_NewClassName)
#include "tst_newclassname.moc"
