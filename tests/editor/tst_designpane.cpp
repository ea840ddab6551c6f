#include "core/mdlcss.h"
#include "core/texthistory.h"
#include "editor/designpane.h"
#include "mainwindow/frmmain.h"
#include "testsupport.h"

#include <QAction>
#include <QtTest>

using kv::DesignPane;

class tst_DesignPane : public QObject
{
    Q_OBJECT
private slots:
    void init() { kvtest::resetSharedState(); }
    void textIsCrlf();
    void caretAfterLineBreak();
    void selectionAcrossLines();
    void selTextAcrossLines();
    void positionBetweenCrAndLf();
    void specialSpacesKept();
    void oneWriteIsOneChange();
    void sameTextRaisesNoChange();
    void shiftEnterWritesBreakTag_data();
    void shiftEnterWritesBreakTag();
    void typingRaisesKeyPress();
    void modifiedStateFollowsSavedText();
    void undoThroughPaneAndModifiedState();
    void lineNumberKeys_data();
    void lineNumberKeys();
};

void tst_DesignPane::textIsCrlf()
{
    DesignPane p;
    p.setText(QStringLiteral("a\nbc\r\nd"));
    QCOMPARE(p.Text(), QStringLiteral("a\r\nbc\r\nd"));
    QCOMPARE(p.toPlainText(), QStringLiteral("a\nbc\nd"));
    QCOMPARE(p.SelStart(), 0);
}

void tst_DesignPane::caretAfterLineBreak()
{
    DesignPane p;
    p.setText(QStringLiteral("ab\r\ncd"));
    p.setSelStart(4); // before "c"
    QCOMPARE(p.textCursor().position(), 3);
    QCOMPARE(p.SelStart(), 4);
    p.setSelStart(6);
    QCOMPARE(p.SelStart(), 6);
    QCOMPARE(p.textCursor().position(), 5);
}

void tst_DesignPane::selectionAcrossLines()
{
    DesignPane p;
    p.setText(QStringLiteral("ab\r\ncd\r\nef"));
    p.setSelStart(1);
    p.setSelLength(7); // "b\r\ncd\r\n"
    QCOMPARE(p.SelLength(), 7);
    QCOMPARE(p.SelText(), QStringLiteral("b\r\ncd\r\n"));
    QCOMPARE(p.textCursor().selectedText().size(), 5);
}

void tst_DesignPane::selTextAcrossLines()
{
    DesignPane p;
    p.setText(QStringLiteral("ab\r\ncd\r\nef"));
    p.setSelStart(1);
    p.setSelLength(6);
    p.setSelText(QStringLiteral("X\r\nY"));
    QCOMPARE(p.Text(), QStringLiteral("aX\r\nY\r\nef"));
    QCOMPARE(p.SelStart(), 5);
    QCOMPARE(p.SelLength(), 0);
}

void tst_DesignPane::positionBetweenCrAndLf()
{
    DesignPane p;
    p.setText(QStringLiteral("ab\r\ncd"));
    // Position 3 lies between CR and LF: the caret goes to the line's end.
    p.setSelStart(3);
    QCOMPARE(p.SelStart(), 2);
    QCOMPARE(p.toCrlfPos(p.toDocPos(3)), 2);
    // A selection that would end between CR and LF ends before the CR.
    p.setSelStart(1);
    p.setSelLength(2);
    QCOMPARE(p.SelText(), QStringLiteral("b"));
}

void tst_DesignPane::specialSpacesKept()
{
    DesignPane p;
    const QString t = QStringLiteral("a\u00A0b\u3000c\r\n\u00A0");
    p.setText(t);
    QCOMPARE(p.Text(), t);
    p.setSelStart(1);
    p.setSelLength(1);
    QCOMPARE(p.SelText(), QStringLiteral("\u00A0"));
    p.setSelText(QStringLiteral("\u3000\u00A0"));
    QCOMPARE(p.Text(), QStringLiteral("a\u3000\u00A0b\u3000c\r\n\u00A0"));
}

void tst_DesignPane::oneWriteIsOneChange()
{
    DesignPane p;
    p.setText(QStringLiteral("abc\r\ndef"));
    int changes = 0;
    p.addChangeListener([&] { ++changes; });
    p.setSelStart(1);
    p.setSelLength(5);
    p.setSelText(QStringLiteral("1\r\n2\r\n3"));
    QCOMPARE(changes, 1);
    p.setText(QStringLiteral("other"));
    QCOMPARE(changes, 2);
}

void tst_DesignPane::sameTextRaisesNoChange()
{
    DesignPane p;
    p.setText(QStringLiteral("abc"));
    int changes = 0;
    p.addChangeListener([&] { ++changes; });
    p.setText(QStringLiteral("abc"));
    QCOMPARE(changes, 0);
}

void tst_DesignPane::shiftEnterWritesBreakTag_data()
{
    QTest::addColumn<int>("xhtml");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    QTest::newRow("html") << 0 << int(Qt::ShiftModifier) << QStringLiteral("a<br>\r\nb");
    QTest::newRow("xhtml") << -1 << int(Qt::ShiftModifier) << QStringLiteral("a<br />\r\nb");
    QTest::newRow("ctrl+shift xhtml") << -1 << int(Qt::ShiftModifier | Qt::ControlModifier)
                                      << QStringLiteral("a<br />\r\nb");
    QTest::newRow("plain enter") << -1 << int(Qt::NoModifier) << QStringLiteral("a\r\nb");
}

void tst_DesignPane::shiftEnterWritesBreakTag()
{
    QFETCH(int, xhtml);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    DesignPane p;
    mdlCSS::XhtmlMode = xhtml;
    p.setText(QStringLiteral("ab"));
    p.setSelStart(1);
    QTest::keyClick(&p, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(p.Text(), expected);
    QVERIFY(!p.document()->toRawText().contains(QChar(QChar::LineSeparator)));
    QCOMPARE(p.SelStart(), int(expected.size()) - 1);
}

void tst_DesignPane::typingRaisesKeyPress()
{
    DesignPane p;
    QList<int> pressed;
    QList<int> up;
    connect(&p, &DesignPane::KeyPress, this, [&](int c) { pressed << c; });
    connect(&p, &DesignPane::KeyUp, this, [&](int k, int) { up << k; });
    QTest::keyClicks(&p, QStringLiteral("<a"));
    QTest::keyClick(&p, Qt::Key_Backspace);
    QTest::keyClick(&p, Qt::Key_F12);
    QCOMPARE(p.Text(), QStringLiteral("<"));
    QCOMPARE(pressed, (QList<int>{'<', 'a', 8}));
    QVERIFY(up.contains(123));
}

void tst_DesignPane::modifiedStateFollowsSavedText()
{
    kv::frmMain w;
    w.rtxDesign->setText(QStringLiteral("<html>\r\n</html>"));
    w.MarkSaved();
    QCOMPARE(w.DocModified, 0);
    QVERIFY(!w.mnuSave->isEnabled());
    w.rtxDesign->setSelStart(6);
    QTest::keyClicks(w.rtxDesign, QStringLiteral("x"));
    QCOMPARE(w.DocModified, -1);
    QVERIFY(w.mnuSave->isEnabled());
    QVERIFY(w.mnuUndo->isEnabled());
    // Typed back to the saved text: not modified.
    QTest::keyClick(w.rtxDesign, Qt::Key_Backspace);
    QCOMPARE(w.DocModified, 0);
    QVERIFY(!w.mnuSave->isEnabled());
    QVERIFY(!w.mnuUndo->isEnabled());
}

void tst_DesignPane::undoThroughPaneAndModifiedState()
{
    kv::frmMain w;
    w.rtxDesign->setText(QStringLiteral("body {\r\n}"));
    w.MarkSaved();
    w.rtxDesign->setSelStart(8);
    w.rtxDesign->setSelText(QStringLiteral("    color : red ;\r\n"));
    QCOMPARE(w.DocModified, -1);
    w.mnuUndo_Click();
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("body {\r\n}"));
    QCOMPARE(w.DocModified, 0);
    QVERIFY(!w.mnuUndo->isEnabled());
    QVERIFY(w.mnuRedo->isEnabled());
    w.mnuRedo_Click();
    QCOMPARE(w.rtxDesign->Text(), QStringLiteral("body {\r\n    color : red ;\r\n}"));
    QCOMPARE(w.rtxDesign->SelStart(), 27);
    QCOMPARE(w.DocModified, -1);
}

void tst_DesignPane::lineNumberKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("panel");
    QTest::newRow("down updates") << int(Qt::Key_Down) << QStringLiteral("2行目");
    QTest::newRow("page down does not") << int(Qt::Key_PageDown) << QStringLiteral("1行目");
    QTest::newRow("end does not") << int(Qt::Key_End) << QStringLiteral("1行目");
}

void tst_DesignPane::lineNumberKeys()
{
    QFETCH(int, key);
    QFETCH(QString, panel);
    kv::frmMain w;
    w.rtxDesign->setText(QStringLiteral("a\r\nb\r\nc"));
    w.rtxDesign->setSelStart(0);
    mdlCSS::ShowLineNumber();
    QTest::keyClick(w.rtxDesign, Qt::Key(key));
    if (key == Qt::Key_PageDown)
        QVERIFY(w.rtxDesign->SelStart() > 0);
    QCOMPARE(w.StatusBar1->panelText(1), panel);
}

QTEST_MAIN(tst_DesignPane)
#include "tst_designpane.moc"
