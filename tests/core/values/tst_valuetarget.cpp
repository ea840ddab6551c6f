/*
 * Tests how a value is read from and written back to the place a dialog was opened for. That place
 * is either a declaration in the edit buffer, reached through mdlCSS::rtxDesign, or a ValueSlot
 * registered for a dialog name and a code. kv::EditorTarget picks between them by looking the code
 * up in a table of kinds; the tests open a target, read it, write to it and in some cases finish
 * it, then compare buffer, caret and slot log. The buffer pointer, the slot registry and the
 * property name are shared state, cleared after every test.
 */
#include "core/css/declarationline.h"
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "core/values/valuetarget.h"

#include <QtTest>

using kv::TargetKind;

namespace {
class Slot : public kv::ValueSlot
{
public:
    explicit Slot(QString t, bool swatch = true) : m_text(std::move(t)), m_hasSwatch(swatch) {}
    QString text() const override { return m_text; }
    void setText(const QString &t) override { m_text = t; log << "text " + t; }
    bool hasSwatch() const override { return m_hasSwatch; }
    kv::ColorValue color() const override { return m_color; }
    void setColor(kv::ColorValue c) override { m_color = c; log << "color " + QString::number(c, 16); }
    QString m_text;
    bool m_hasSwatch;
    // Starts without a colour, so hasSwatch() and having a colour remain separate things.
    kv::ColorValue m_color = kv::NoColorValue;
    QStringList log;
};

// One code for each kind used here. Code 13 is left out on purpose of the lookup: unlistedCode
// relies on it having no entry.
const kv::TargetTable &table()
{
    static const kv::TargetTable t{{1, TargetKind::P}, {2, TargetKind::L}, {3, TargetKind::T}, {4, TargetKind::D}};
    return t;
}
} // namespace

class tst_ValueTarget : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void declarationLine_data();
    void declarationLine();
    void declarationTarget_data();
    void declarationTarget();
    void caretTarget();
    void unlistedCode();
    void slotsStack();
};

// Runs after every test function and data row. The buffers and slots are locals of the tests, so
// the shared pointer and the registry would otherwise still refer to objects that are gone.
void tst_ValueTarget::cleanup()
{
    mdlCSS::rtxDesign = nullptr;
    kv::ValueSlots::clear();
    kv::PropertyNodeText.clear();
}

void tst_ValueTarget::declarationLine_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("priority");
    QTest::addColumn<QString>("line");
    // The line is name, " : ", value, priority and " ;", with single blanks between the parts. An
    // empty value leaves the blanks on both sides of it, hence the two in "color :  ;".
    QTest::newRow("with priority") << "blue" << "!important" << "color : blue !important ;";
    QTest::newRow("without") << "blue" << "" << "color : blue ;";
    QTest::newRow("empty value") << "" << "" << "color :  ;";
    QTest::newRow("priority alone") << "" << "! important" << "color : ! important ;";
    // Only blanks are trimmed: a no-break space belongs to the value.
    QTest::newRow("no-break space kept") << QStringLiteral("blue\u00A0") << "" << QStringLiteral("color : blue\u00A0 ;");
    QTest::newRow("form feed trimmed") << "blue\f" << "" << "color : blue ;";
    // A " ;" after a string left open would be written inside it.
    QTest::newRow("string left open") << "\"Times" << "" << "color : \"Times";
}

void tst_ValueTarget::declarationLine()
{
    QFETCH(QString, value);
    QFETCH(QString, priority);
    QFETCH(QString, line);
    QCOMPARE(kv::DeclarationLine(QStringLiteral("color"), value, priority), line);
}

void tst_ValueTarget::declarationTarget_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("priority");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");
    // The caret ends right behind the written declaration: 4 characters of "p { " plus 14 of
    // "color : blue ;" give 18. With the priority kept the declaration has 26 characters, which
    // gives 30.
    QTest::newRow("plain") << "p { color : red ; }" << "color : red ;" << "red" << "" << "p { color : blue ; }" << 18;
    QTest::newRow("priority kept") << "p { color : red ! important; }" << "color : red ! important;" << "red"
                                   << "! important" << "p { color : blue ! important ; }" << 30;
    // Without ";" the selection runs to "}": the break and indentation stay.
    QTest::newRow("no semicolon") << "p {\r\n  color : red\r\n  }" << "color : red\r\n  " << "red" << ""
                                  << "p {\r\n  color : blue ;\r\n  }" << 21;
    QTest::newRow("value over two lines read whole") << "p { color : red\r\n  blue ; }" << "color : red\r\n  blue ;"
                                                     << "red blue" << "" << "p { color : blue ; }" << 18;
    QTest::newRow("nothing selected: at the caret") << "p {  }" << "" << "" << "" << "p { color : blue ; }" << 18;
}

void tst_ValueTarget::declarationTarget()
{
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(QString, read);
    QFETCH(QString, priority);
    QFETCH(QString, after);
    QFETCH(int, caret);
    kv::PlainEditBuffer buffer(text);
    mdlCSS::rtxDesign = &buffer;
    // With nothing selected the caret goes to offset 4, between the two blanks of "p {  }";
    // otherwise the selection starts at the property name.
    buffer.setSelStart(selected.isEmpty() ? 4 : int(text.indexOf(QLatin1String("color"))));
    buffer.setSelLength(int(selected.size()));
    QCOMPARE(buffer.SelText(), selected);
    int changes = 0;
    // Attached after the selection is set up, so it counts only what read, write and finish cause.
    // They must add up to a single change.
    buffer.addChangeListener([&] { ++changes; });
    kv::PropertyNodeText = QStringLiteral("color");

    // Filled with other values first, to show that reading replaces both members, even by empty
    // strings when nothing is selected.
    kv::SelectedDeclaration sel{QStringLiteral("old"), QStringLiteral("!old")};
    kv::EditorTarget target(QStringLiteral("dlgX"), table(), 1, sel);
    kv::TargetValue v;
    QVERIFY(target.read(v));
    QCOMPARE(v.text, read);
    QCOMPARE(sel.SelValue, read);
    QCOMPARE(sel.SelPriority, priority);
    QVERIFY(target.write({QStringLiteral("blue")}));
    target.finish();
    QCOMPARE(buffer.Text(), after);
    QCOMPARE(buffer.SelStart(), caret);
    QCOMPARE(buffer.SelLength(), 0);
    QCOMPARE(changes, 1);
}

void tst_ValueTarget::caretTarget()
{
    kv::PlainEditBuffer buffer(QStringLiteral("p { color: }"));
    mdlCSS::rtxDesign = &buffer;
    // Offset 10 is directly behind the colon. The write puts a blank on each side of the value, so
    // " #FF0000 " adds 9 characters and the caret ends at 19.
    buffer.setSelStart(10);
    kv::SelectedDeclaration sel{QStringLiteral("kept"), QStringLiteral("!kept")};
    kv::EditorTarget target(QStringLiteral("dlgX"), table(), 2, sel);
    // Preset so that the empty result has to come from read, which succeeds here although there is
    // no value to find.
    kv::TargetValue v{QStringLiteral("x")};
    QVERIFY(target.read(v));
    QCOMPARE(v.text, QString());
    QVERIFY(target.write({QStringLiteral("#FF0000")}));
    QCOMPARE(buffer.Text(), QStringLiteral("p { color: #FF0000  }"));
    QCOMPARE(buffer.SelStart(), 19);
    // Only a P opening sets the members; L never writes the priority.
    QCOMPARE(sel.SelValue, QStringLiteral("kept"));
    QCOMPARE(sel.SelPriority, QStringLiteral("!kept"));
}

void tst_ValueTarget::unlistedCode()
{
    kv::PlainEditBuffer buffer(QStringLiteral("p { color : red ; }"));
    mdlCSS::rtxDesign = &buffer;
    buffer.setSelStart(4);
    // Covers exactly "color : red ;". The selection length is compared again at the end, since a
    // refused write must leave the selection as well as the text alone.
    buffer.setSelLength(13);
    Slot slot(QStringLiteral("#FFFFFF"));
    // A slot is registered under the unlisted code, yet its log must stay empty: the kind from the
    // table decides first, and without one the slot is not written.
    kv::ValueSlots::add(QStringLiteral("dlgX"), 13, &slot);
    kv::SelectedDeclaration sel;
    kv::EditorTarget target(QStringLiteral("dlgX"), table(), 13, sel);
    QCOMPARE(target.kind(), TargetKind::None);
    kv::TargetValue v;
    QVERIFY(!target.read(v));
    QVERIFY(!target.write({QStringLiteral("blue")}));
    target.finish();
    QCOMPARE(buffer.Text(), QStringLiteral("p { color : red ; }"));
    QCOMPARE(buffer.SelLength(), 13);
    QVERIFY(slot.log.isEmpty());
}

// The latest registration of a key wins; removing it uncovers the earlier.
void tst_ValueTarget::slotsStack()
{
    Slot outer(QStringLiteral("#FFFFFF"));
    Slot inner(QStringLiteral(""), false);
    kv::ValueSlots::add(QStringLiteral("dlgX"), 4, &outer);
    kv::ValueSlots::add(QStringLiteral("dlgX"), 4, &inner);
    kv::SelectedDeclaration sel;
    kv::EditorTarget target(QStringLiteral("dlgX"), table(), 4, sel);
    kv::TargetValue v;
    QVERIFY(target.read(v));
    QVERIFY(!v.hasColor);
    // Carries a colour, but the inner slot has no swatch, so only its text is set. In these values
    // red is the low byte: blue is 0xFF0000 and red 0xFF.
    QVERIFY(target.write({QStringLiteral("blue"), true, 0xFF0000}));
    QCOMPARE(inner.log, QStringList{"text blue"});

    // The target was opened before this removal and is used again without being reopened, so it
    // looks the slot up at each call.
    kv::ValueSlots::remove(QStringLiteral("dlgX"), 4, &inner);
    QVERIFY(target.read(v));
    QCOMPARE(v.text, QStringLiteral("#FFFFFF"));
    QVERIFY(v.hasColor);
    QVERIFY(target.write({QStringLiteral("red"), true, 0xFF}, true));
    // For a slot with a swatch, and with the second argument true, the colour is set before the
    // text.
    QCOMPARE(outer.log, (QStringList{"color ff", "text red"}));
    kv::ValueSlots::remove(QStringLiteral("dlgX"), 4, &outer);
    QVERIFY(!target.read(v));
    QVERIFY(!kv::ValueSlots::find(QStringLiteral("dlgY"), 4));
}

QTEST_GUILESS_MAIN(tst_ValueTarget)
#include "tst_valuetarget.moc"
