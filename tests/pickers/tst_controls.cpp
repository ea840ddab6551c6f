/*
 * Exercises a set of small picker controls through Qt Test: a caption label, combo box setters
 * that take a handler, step buttons tied to a line edit, a key filter and a colour swatch. Each
 * test builds its own widgets on the stack, so nothing carries over between tests except the
 * application clipboard, which the key filter test overwrites. The table-driven tests run once for
 * each row of the matching _data slot.
 */
#include "pickers/controls.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

class tst_Controls : public QObject
{
    Q_OBJECT
private slots:
    void valueLabelSignalsRealChanges();
    void listHelperRunsHandlerOnce();
    void spinBuddy_data();
    void spinBuddy();
    void keyFilter_data();
    void keyFilter();
    void swatchColours();
};

void tst_Controls::valueLabelSignalsRealChanges()
{
    kv::ValueLabel label;
    QSignalSpy spy(&label, &kv::ValueLabel::Change);
    label.setCaption(QStringLiteral("#FFFFFF"));
    label.setCaption(QStringLiteral("#FFFFFF"));
    label.setCaption(QString());
    // Three calls give two signals: the first caption and the change to an empty one count, the
    // repeated caption does not.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(label.Caption(), QString());
    // Plain text: a value is never read as markup.
    label.setCaption(QStringLiteral("<b>x</b>"));
    QCOMPARE(label.textFormat(), Qt::PlainText);
}

void tst_Controls::listHelperRunsHandlerOnce()
{
    QComboBox box;
    box.addItems({"(指定なし)", "em", "px"});
    int runs = 0;
    // The connected slot and the handler raise the same counter, so a change that also reached
    // this slot would give 2 instead of 1.
    QObject::connect(&box, &QComboBox::currentIndexChanged, [&] { ++runs; });
    auto handler = [&] { ++runs; };
    QVERIFY(kv::SetListText(&box, QStringLiteral("em"), handler));
    QCOMPARE(box.currentIndex(), 1);
    QCOMPARE(runs, 1);
    // The same row again still runs the handler, once.
    QVERIFY(kv::SetListText(&box, QStringLiteral("em"), handler));
    QCOMPARE(runs, 2);
    // The lookup is case-sensitive: "EM" matches no row, so the handler stays idle and "em" stays
    // selected.
    QVERIFY(!kv::SetListText(&box, QStringLiteral("EM"), handler));
    QCOMPARE(runs, 2);
    QCOMPARE(box.currentIndex(), 1);
    kv::SetListIndex(&box, 0, handler);
    QCOMPARE(runs, 3);
    QCOMPARE(box.currentText(), QStringLiteral("(指定なし)"));
}

void tst_Controls::spinBuddy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty up") << "" << 1 << "1";
    QTest::newRow("up") << "12" << 1 << "13";
    QTest::newRow("down") << "12" << -1 << "11";
    QTest::newRow("not below 0") << "0" << -1 << "0";
    // The limit applies after the step: -2 + 1 = -1 becomes 0, and 250 - 1 = 249 becomes 100.
    // Limiting first would give 1 and 99.
    QTest::newRow("negative up") << "-2" << 1 << "0";
    QTest::newRow("not above max") << "100" << 1 << "100";
    QTest::newRow("above max down") << "250" << -1 << "100";
    QTest::newRow("fraction") << "1.5" << 1 << "3";
    // Text that is not a number counts as 0, like the empty box, so one step up gives 1.
    QTest::newRow("no number") << "abc" << 1 << "1";
}

void tst_Controls::spinBuddy()
{
    QFETCH(QString, text);
    QFETCH(int, steps);
    QFETCH(QString, after);
    QLineEdit edit;
    kv::SpinBuddy spin(&edit, 100);
    edit.setText(text);
    // The box itself keeps whatever is typed.
    QCOMPARE(edit.text(), text);
    (steps > 0 ? spin.upButton() : spin.downButton())->click();
    QCOMPARE(edit.text(), after);
}

void tst_Controls::keyFilter_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");
    QTest::newRow("hex digits") << "0aF9" << "0aF9";
    QTest::newRow("others dropped") << "g-1 .Zb" << "1b";
}

void tst_Controls::keyFilter()
{
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QLineEdit edit;
    kv::InstallKeyFilter(&edit, kv::IsHexDigitKey);
    // Text composed by an input method does not arrive as plain key presses, so it would get round
    // a filter on keys.
    QVERIFY(!edit.testAttribute(Qt::WA_InputMethodEnabled));
    QTest::keyClicks(&edit, keys);
    QCOMPARE(edit.text(), typed);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Editing keys must pass the filter too: Backspace takes the last accepted digit away.
    QCOMPARE(edit.text(), typed.left(typed.size() - 1));
    // Pasting is not filtered.
    edit.clear();
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("xyz"));
}

void tst_Controls::swatchColours()
{
    kv::ColorSwatch swatch;
    QCOMPARE(swatch.color(), kv::NoColorValue);
    QCOMPARE(kv::ColorOf(kv::NoColorValue, swatch.palette()), swatch.palette().color(QPalette::Button));
    // Red sits in the lowest byte: 0x563412 splits into red 0x12, green 0x34 and blue 0x56.
    QCOMPARE(kv::ColorOf(0x563412, swatch.palette()), QColor(0x12, 0x34, 0x56));
    QCOMPARE(kv::ColorValueOf(QColor(0x12, 0x34, 0x56)), kv::ColorValue(0x563412));
    QSignalSpy clicks(&swatch, &kv::ColorSwatch::Click);
    // The size makes the point (10, 10) used below fall inside the swatch.
    swatch.resize(20, 20);
    QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&swatch, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(clicks.count(), 1);
}

QTEST_MAIN(tst_Controls)
#include "tst_controls.moc"
