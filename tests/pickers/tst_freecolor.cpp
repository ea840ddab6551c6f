/*
 * Tests the free colour dialog, which is opened from the button in the picker dlg216Color, so most
 * tests nest two scripted dialogs. The text composed in the inner dialog goes to the picker's
 * label and swatch, and the picker's OK writes it at the caret of a plain buffer that takes the
 * place of the design pane. Both scripts must exist before the picker is opened, since its
 * callback opens the inner dialog and reads the result as soon as that has closed. Colour values
 * hold blue in the high byte and red in the low one, so 0x0000FF is red.
 */
#include "core/values/cssvalues.h"
#include "core/text/editbuffer.h"
#include "core/common/mdlcss.h"
#include "pickers/controls.h"
#include "pickers/dlg216color.h"
#include "pickers/dlgfreecolor.h"
#include "platform/windowregistry.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QtTest>

using kv::ColorValue;
using kv::dlgFreeColor;

// Allows ColorValue in test columns and QFETCH. The macro has to stand outside any namespace and
// before the first such use.
Q_DECLARE_METATYPE(kv::ColorValue)

namespace {
// The author moves into a field and types.
void type(QLineEdit *field, const QString &keys)
{
    // The focus event is sent directly, so the field selects its old text without the window
    // having to be active. The first key then replaces that text, and with no keys the call merely
    // selects it.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(field, &in);
    for (const QChar c : keys) {
        // A backspace right after the focus event deletes the whole selection, which is how a case
        // gets an empty field.
        if (c == u'\b')
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, QString(c));
    }
}

// The author picks a row of a drop-down list in its pop-up.
void choose(QComboBox *list, int row)
{
    // Changing the index does not emit activated, so the signal is invoked by name to make the
    // dialog react as to a user's choice.
    list->setCurrentIndex(row);
    QMetaObject::invokeMethod(list, "activated", Q_ARG(int, row));
}

// The author steps through a drop-down list with the arrow keys.
void step(QComboBox *list, int row)
{
    while (list->currentIndex() < row)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > row)
        QTest::keyClick(list, Qt::Key_Up);
}

QStringList texts(std::initializer_list<QLineEdit *> fields)
{
    QStringList out;
    for (QLineEdit *f : fields)
        out << f->text();
    return out;
}
} // namespace

class tst_FreeColor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void forms_data();
    void forms();
    void startAndSwitching();
    void clickSelectsField_data();
    void clickSelectsField();
    void cancelKeepsThePicker();
    void textFunctions_data();
    void textFunctions();

private:
    std::unique_ptr<kv::PlainEditBuffer> m_buffer;
};

// The caret stands behind the colon of "color:", where the picker's OK is to insert. The test
// object owns the buffer; mdlCSS only points at it.
void tst_FreeColor::init()
{
    kvtest::resetSharedState();
    m_buffer = std::make_unique<kv::PlainEditBuffer>(QStringLiteral("color:"));
    m_buffer->setSelStart(6);
    mdlCSS::rtxDesign = m_buffer.get();
}

// The shared pointer is cleared first, so nothing refers to the buffer when the next init replaces
// it.
void tst_FreeColor::cleanup()
{
    mdlCSS::rtxDesign = nullptr;
    kvtest::resetSharedState();
}

// swatch is the colour the picker shows after the inner dialog's OK, and preview the one shown
// inside it; they differ when the text is not a full colour. An empty key leaves that field alone.
void tst_FreeColor::forms_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("keys");      // red, green, blue (or the name row)
    QTest::addColumn<QString>("written");
    QTest::addColumn<ColorValue>("swatch");
    QTest::addColumn<ColorValue>("preview");
    const ColorValue none = kv::NoColorValue;
    QTest::newRow("OK at once") << 0 << QStringList{} << "#000000" << ColorValue(0) << ColorValue(0);
    QTest::newRow("ff cc 00") << 0 << QStringList{"ff", "cC", "00"} << "#FFCC00" << ColorValue(0x00CCFF)
                              << ColorValue(0x00CCFF);
    // The digits are simply joined, so f, 0 and 0 give three digits, which read as the short form:
    // #F00 is red FF, green 00, blue 00.
    QTest::newRow("f 0 0 reads as #RGB") << 0 << QStringList{"f", "0", "0"} << "#F00" << ColorValue(0x0000FF)
                                         << ColorValue(0x0000FF);
    // ff, 0 and 00 join to five digits, which is no colour in either form. The text is still
    // passed on, and both swatches show no colour.
    QTest::newRow("five digits passed on") << 0 << QStringList{"ff", "0", "00"} << "#FF000" << none << none;
    // Keys that are not hex digits are refused: gA leaves A, -9 leaves 9 and Zf leaves F. #A9F
    // expands to AA, 99, FF, stored as 0xFF99AA.
    QTest::newRow("hex key filter") << 0 << QStringList{"gA", "-9", "Zf"} << "#A9F" << ColorValue(0xFF99AA)
                                    << ColorValue(0xFF99AA);
    QTest::newRow("#RGB") << 1 << QStringList{"a", "b", "c"} << "#ABC" << ColorValue(0xCCBBAA)
                          << ColorValue(0xCCBBAA);
    // In this form a field takes one digit, so the second key of 12 and of 45 is refused, leaving
    // 1, 3 and 4.
    QTest::newRow("#RGB one digit each") << 1 << QStringList{"12", "3", "45"} << "#134" << ColorValue(0x443311)
                                         << ColorValue(0x443311);
    QTest::newRow("rgb leading zeros") << 2 << QStringList{"007", "0", "255"} << "rgb(7,0,255)"
                                       << ColorValue(0xFF0007) << ColorValue(0xFF0007);
    // 300 is brought down to 255, while the two untouched fields keep their starting 0.
    QTest::newRow("rgb above 255") << 2 << QStringList{"300", "", ""} << "rgb(255,0,0)" << ColorValue(0x0000FF)
                                   << ColorValue(0x0000FF);
    // The emptied field stays empty in the text. The preview counts it as 0 and shows black,
    // whereas the picker's swatch comes from reading the composed text.
    QTest::newRow("rgb emptied field") << 2 << QStringList{"\b", "", ""} << "rgb(,0,0)"
                                       << kv::CssColorToLong(QStringLiteral("rgb(,0,0)")) << ColorValue(0);
    // Letters and the minus are refused but the point is accepted. The lone x changes nothing, so
    // the selected 0 stays in the blue field.
    QTest::newRow("rgb key filter") << 2 << QStringList{"a1.5", "-2", "x"} << "rgb(1.5,2,0)"
                                    << kv::CssColorToLong(QStringLiteral("rgb(1.5,2,0)"))
                                    << kv::CssColorToLong(QStringLiteral("rgb(1.5,2,0)"));
    QTest::newRow("keyword silver") << 3 << QStringList{"14"} << "silver" << ColorValue(0xC0C0C0)
                                    << ColorValue(0xC0C0C0);
    // The list starts at black, so reaching row 0 takes the upward loop of step.
    QTest::newRow("keyword red") << 3 << QStringList{"0"} << "red" << ColorValue(0x0000FF) << ColorValue(0x0000FF);
}

// From the picker's "手入力>>", through the picker's OK into the caret:
// the text is handed on exactly as composed.
void tst_FreeColor::forms()
{
    QFETCH(int, form);
    QFETCH(QStringList, keys);
    QFETCH(QString, written);
    QFETCH(ColorValue, swatch);
    QFETCH(ColorValue, preview);
    // Starting at 1 instead of 0 keeps a callback that did not run from passing the rows that
    // expect black.
    ColorValue previewed = 1;
    QString pickerText;
    ColorValue pickerSwatch = 1;
    kvtest::WindowScript free(QStringLiteral("dlgFreeColor"), [&](QDialog *d) {
        auto *f = qobject_cast<dlgFreeColor *>(d);
        choose(f->cmbColorStyle, form);
        if (form == 3) {
            step(f->cmbKW16C, keys.first().toInt());
        } else if (!keys.isEmpty()) {
            QLineEdit *const hex[] = {f->txtRed, f->txtGreen, f->txtBlue};
            QLineEdit *const dec[] = {f->txtRed255, f->txtGreen255, f->txtBlue255};
            for (int i = 0; i < 3; ++i)
                if (!keys.at(i).isEmpty())
                    type(form == 2 ? dec[i] : hex[i], keys.at(i));
        }
        previewed = f->picColor->color();
        return kvtest::pressOk(d);
    });
    kvtest::WindowScript picker(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        auto *p = qobject_cast<kv::dlg216Color *>(d);
        kvtest::clickButton(d, QStringLiteral("cmdFreeColor"));
        pickerText = p->lblColorHex->Caption();
        pickerSwatch = p->picSelectedColor->color();
        return kvtest::pressOk(d);
    });
    mdlCSS::ColorTarget = 50;
    kv::openWindow(QStringLiteral("dlg216Color"));
    QCOMPARE(free.count(), 1);
    QCOMPARE(previewed, preview);
    QCOMPARE(pickerText, written);
    QCOMPARE(pickerSwatch, swatch);
    // The picker adds one blank before the text and one after it, and leaves the composed text as
    // it is, even when it is no valid colour.
    QCOMPARE(m_buffer->Text(), "color: " + written + ' ');
}

// Records the dialog's state as one string after each switch of form: the form's name, a digit for
// each frame's visibility, the hex fields with their length limit, the decimal fields and the
// keyword row.
void tst_FreeColor::startAndSwitching()
{
    QStringList seen;
    kvtest::WindowScript free(QStringLiteral("dlgFreeColor"), [&](QDialog *d) {
        auto *f = qobject_cast<dlgFreeColor *>(d);
        auto state = [&] {
            QString visible;
            // Visibility is asked relative to the dialog, so it reflects which frame the form has
            // shown or hidden and not whether the window is on screen.
            for (QFrame *fr : {f->FrameRRGGBB, f->Frame255, f->FrameKW16C})
                visible += fr->isVisibleTo(f) ? u'1' : u'0';
            seen << f->cmbColorStyle->currentText() + u' ' + visible + u' '
                        + texts({f->txtRed, f->txtGreen, f->txtBlue}).join(u',') + u' '
                        + QString::number(f->txtRed->maxLength()) + u' '
                        + texts({f->txtRed255, f->txtGreen255, f->txtBlue255}).join(u',') + u' '
                        + f->cmbKW16C->currentText();
        };
        state();
        type(f->txtGreen, QStringLiteral("ab"));
        choose(f->cmbColorStyle, 2);
        type(f->txtRed255, QStringLiteral("12"));
        state();
        choose(f->cmbColorStyle, 1);
        state();
        choose(f->cmbColorStyle, 2);
        state();
        choose(f->cmbColorStyle, 3);
        state();
        // Moving into a field selects its text.
        type(f->txtBlue255, QString());
        seen << f->txtBlue255->selectedText();
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    kvtest::WindowScript picker(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        kvtest::clickButton(d, QStringLiteral("cmdFreeColor"));
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    kv::openWindow(QStringLiteral("dlg216Color"));
    // Switching to rgb() leaves 00,ab,00 in the hex fields, but switching to #RGB resets them to 0
    // with a limit of one digit. The decimal fields keep 12,0,0 through every later switch, and
    // the last entry is the selected 0 of the blue field.
    QCOMPARE(seen, (QStringList{
                       "#RRGGBB 100 00,00,00 2 0,0,0 black    #000000",
                       "rgb(n,n,n) 010 00,ab,00 2 12,0,0 black    #000000",
                       "#RGB 100 0,0,0 1 12,0,0 black    #000000",
                       "rgb(n,n,n) 010 0,0,0 1 12,0,0 black    #000000",
                       "キーワード(基本色) 001 0,0,0 1 12,0,0 black    #000000",
                       "0",
                   }));
    QCOMPARE(m_buffer->Text(), QStringLiteral("color:"));
}

void tst_FreeColor::clickSelectsField_data()
{
    QTest::addColumn<int>("style"); // row of the form list
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("#RRGGBB green") << 0 << "txtGreen" << "ab";
    QTest::newRow("#RGB red") << 1 << "txtRed" << "f";
    QTest::newRow("rgb() blue") << 2 << "txtBlue255" << "128";
}

// A click into a short field selects its text, so what is typed replaces
// it (the length limit would refuse it after the old digits).
void tst_FreeColor::clickSelectsField()
{
    QFETCH(int, style);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QString shown;
    kvtest::WindowScript free(QStringLiteral("dlgFreeColor"), [&](QDialog *d) {
        auto *f = qobject_cast<dlgFreeColor *>(d);
        d->activateWindow();
        // Real clicks and focus need the active window. If the dialog does not become active it is
        // cancelled, shown stays empty and the final comparison fails.
        if (!QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }))
            return kvtest::clickButton(d, QStringLiteral("CancelButton"));
        choose(f->cmbColorStyle, style);
        auto *e = d->findChild<QLineEdit *>(field);
        // The click lands near the right edge, behind the old digits, where a plain click would
        // put the caret and the length limit would refuse more digits in a full field.
        const QPoint end(e->width() - 4, e->height() / 2);
        QTest::mouseClick(e, Qt::LeftButton, {}, end);
        // The short wait lets the event loop finish whatever follows the click before the keys
        // arrive.
        QTest::qWait(20);
        QTest::keyClicks(e, typed);
        shown = e->text();
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    kvtest::WindowScript picker(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        kvtest::clickButton(d, QStringLiteral("cmdFreeColor"));
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    kv::openWindow(QStringLiteral("dlg216Color"));
    QCOMPARE(shown, typed);
}

// Picks the first swatch, #FF0000, then types 12 into the inner dialog and cancels it. The picker
// must still show the colour chosen before, so a cancelled dialog passes nothing on.
void tst_FreeColor::cancelKeepsThePicker()
{
    QString text;
    ColorValue swatch = 1;
    kvtest::WindowScript free(QStringLiteral("dlgFreeColor"), [&](QDialog *d) {
        auto *f = qobject_cast<dlgFreeColor *>(d);
        type(f->txtRed, QStringLiteral("12"));
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    kvtest::WindowScript picker(QStringLiteral("dlg216Color"), [&](QDialog *d) {
        auto *p = qobject_cast<kv::dlg216Color *>(d);
        QTest::mouseClick(p->picColor[0], Qt::LeftButton, {}, p->picColor[0]->rect().center());
        kvtest::clickButton(d, QStringLiteral("cmdFreeColor"));
        text = p->lblColorHex->Caption();
        swatch = p->picSelectedColor->color();
        return kvtest::clickButton(d, QStringLiteral("CancelButton"));
    });
    kv::openWindow(QStringLiteral("dlg216Color"));
    QCOMPARE(free.count(), 1);
    QCOMPARE(text, QStringLiteral("#FF0000"));
    QCOMPARE(swatch, ColorValue(0x0000FF));
}

// StripZero drops leading zeros but leaves one when there is nothing else: 000 gives 0 and 007
// gives 7, while 0.5 becomes .5. GetKWName takes the name in front of the code and falls back to
// black when the row has no "#".
void tst_FreeColor::textFunctions_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("strip 000") << "StripZero" << "000" << "0";
    QTest::newRow("strip 007") << "StripZero" << "007" << "7";
    QTest::newRow("strip 0.5") << "StripZero" << "0.5" << ".5";
    QTest::newRow("strip empty") << "StripZero" << "" << "";
    QTest::newRow("strip 100") << "StripZero" << "100" << "100";
    QTest::newRow("name gray") << "GetKWName" << "gray     #808080" << "gray";
    QTest::newRow("name without #") << "GetKWName" << "gray" << "black";
}

void tst_FreeColor::textFunctions()
{
    QFETCH(QString, function);
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(function == "StripZero" ? dlgFreeColor::StripZero(in) : dlgFreeColor::GetKWName(in), out);
    for (const QString &row : dlgFreeColor::KeywordRows()) {
        // A row is a name padded with blanks to 9 characters plus a 7-character code, so "gray
        // #808080" has 16. The next check relies on this when it takes the code from the last 7,
        // and the name must stand for the same colour as the code.
        QCOMPARE(row.size(), 16);
        QCOMPARE(kv::CssColorToLong(dlgFreeColor::GetKWName(row)), kv::ColorCodeToLong(row.right(7)));
    }
}

QTEST_MAIN(tst_FreeColor)
#include "tst_freecolor.moc"
