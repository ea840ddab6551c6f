/*
 * Lets a colour be entered as hex digits, decimal components or a basic colour name, and passes it
 * to the picker that opened the dialog. cmbColorStyle selects which of three overlaid frames is
 * visible, and each input handler repaints picColor from its own fields. OK builds the text from
 * the selected form only, then sets the picker's caption and swatch. The swatch is only a preview;
 * OK does not read it.
 */
#include "pickers/dlgfreecolor.h"

#include "core/values/cssvalues.h"
#include "core/common/errortrap.h"
#include "core/values/wizardvalues.h"
#include "pickers/editordialog.h"
#include "pickers/dlg216color.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <array>
#include <cmath>

namespace kv {

namespace {
const QString kRRGGBB = QStringLiteral("#RRGGBB");
const QString kRGB = QStringLiteral("#RGB");
const QString kDecimal = QStringLiteral("rgb(n,n,n)");
const QString kKeyword = QStringLiteral("キーワード(基本色)");

QLineEdit *field(QWidget *parent, const char *name, int width)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFixedWidth(width);
    SelectAllOnFocus(e);
    return e;
}

// A frame of the three colour fields, each after its caption, between a
// lead caption and, when there is one, a tail caption.
struct FieldFrame
{
    const char *name;
    const char *fields[3];
    int width;
    const char *labels[5]; // lead, red, green, blue, tail
    const char *lead;
    const char *tail;
};
// Without a tail, fieldFrame creates no fifth label, so the null label name is never used.
constexpr FieldFrame kHexFrame{"FrameRRGGBB", {"txtRed", "txtGreen", "txtBlue"}, 32,
                               {"Label2", "Label3", "Label4", "Label5", nullptr}, "#", nullptr};
constexpr FieldFrame kDecimalFrame{"Frame255", {"txtRed255", "txtGreen255", "txtBlue255"}, 40,
                                   {"Label7", "Label10", "Label9", "Label8", "Label11"}, "rgb(", ")"};

// Returns the fields in the order red, green, blue, and the frame itself through the reference.
// The parent owns the frame, and the frame its fields and labels.
std::array<QLineEdit *, 3> fieldFrame(QWidget *parent, const FieldFrame &spec, QFrame *&frame)
{
    static const char16_t *const captions[3] = {u"赤:", u"緑:", u"青:"};
    frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(spec.name));
    auto *h = new QHBoxLayout(frame);
    h->setContentsMargins(0, 0, 0, 0);
    std::array<QLineEdit *, 3> fields{};
    for (size_t i = 0; i < 3; ++i)
        fields[i] = field(frame, spec.fields[i], spec.width);
    h->addWidget(NamedLabel(frame, QLatin1String(spec.labels[0]), QString::fromUtf8(spec.lead)));
    for (size_t i = 0; i < 3; ++i) {
        h->addWidget(NamedLabel(frame, QLatin1String(spec.labels[i + 1]), QString::fromUtf16(captions[i])));
        h->addWidget(fields[i]);
    }
    if (spec.tail)
        h->addWidget(NamedLabel(frame, QLatin1String(spec.labels[4]), QString::fromUtf8(spec.tail)));
    h->addStretch(1);
    return fields;
}
} // namespace

// Each row is a name, padding and a seven-character code at the end. cmbKW16C_Click relies on that
// ending, GetKWName on the "#", and Form_Load names the black row literally, so its spacing must
// stay the same there.
const QStringList &dlgFreeColor::KeywordRows()
{
    static const QStringList rows{
        "red      #FF0000", "fuchsia  #FF00FF", "purple   #800080", "maroon   #800000",
        "navy     #000080", "blue     #0000FF", "aqua     #00FFFF", "teal     #008080",
        "green    #008000", "lime     #00FF00", "olive    #808000", "yellow   #FFFF00",
        "black    #000000", "gray     #808080", "silver   #C0C0C0", "white    #FFFFFF",
    };
    return rows;
}

// Any owner other than the picker is refused before a window is built, since the result has
// nowhere else to go.
int dlgFreeColor::Open(QWidget *owner)
{
    auto *picker = qobject_cast<dlg216Color *>(owner);
    if (!picker)
        return QDialog::Rejected;
    dlgFreeColor dlg(picker);
    dlg.Form_Load();
    return platform::RunModal(&dlg);
}

dlgFreeColor::dlgFreeColor(dlg216Color *picker)
    : EditorDialog(picker, QStringLiteral("dlgFreeColor"), QStringLiteral("色の入力")), m_picker(picker)
{
    setWindowModality(Qt::ApplicationModal);

    auto *Label1 = NamedLabel(this, "Label1", QStringLiteral("形式:"));
    cmbColorStyle = NamedList(this, QStringLiteral("cmbColorStyle"), {kRRGGBB, kRGB, kDecimal, kKeyword});
    picColor = new ColorSwatch(this);
    picColor->setObjectName(QStringLiteral("picColor"));
    picColor->setFixedSize(48, 40);
    makeOkCancel();

    const std::array<QLineEdit *, 3> hex = fieldFrame(this, kHexFrame, FrameRRGGBB);
    txtRed = hex[0];
    txtGreen = hex[1];
    txtBlue = hex[2];
    const std::array<QLineEdit *, 3> decimal = fieldFrame(this, kDecimalFrame, Frame255);
    txtRed255 = decimal[0];
    txtGreen255 = decimal[1];
    txtBlue255 = decimal[2];
    // Three characters allow up to 999, which txt255_Change brings down to 255. The starting "0"
    // is set before the handlers are connected, so it triggers none of them.
    for (QLineEdit *e : decimal) {
        e->setMaxLength(3);
        e->setText(QStringLiteral("0"));
    }
    FrameKW16C = new QFrame(this);
    FrameKW16C->setObjectName(QStringLiteral("FrameKW16C"));
    {
        auto *h = new QHBoxLayout(FrameKW16C);
        h->setContentsMargins(0, 0, 0, 0);
        cmbKW16C = NamedList(FrameKW16C, QStringLiteral("cmbKW16C"), KeywordRows());
        // A fixed-width font keeps the colour codes in one column, as the rows are padded with
        // spaces.
        QFont mono(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::TypeWriter);
        cmbKW16C->setFont(mono);
        h->addWidget(cmbKW16C);
        h->addStretch(1);
    }

    // The three input frames take the same place below the form list.
    auto *frames = new QWidget(this);
    auto *stack = new QGridLayout(frames);
    stack->setContentsMargins(0, 0, 0, 0);
    for (QFrame *f : {FrameRRGGBB, Frame255, FrameKW16C})
        stack->addWidget(f, 0, 0);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cmbColorStyle, 0, 1);
    grid->addWidget(picColor, 0, 2, 2, 1);
    grid->addWidget(OKButton, 0, 3);
    grid->addWidget(frames, 1, 1);
    grid->addWidget(CancelButton, 1, 3);
    grid->setColumnStretch(1, 1);
    // Ties the window to its size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // textChanged also fires for setText, so setHexFields repaints the swatch for each field whose
    // text really changes.
    for (QLineEdit *e : {txtRed, txtGreen, txtBlue}) {
        InstallKeyFilter(e, IsHexDigitKey);
        connect(e, &QLineEdit::textChanged, this, [this] { txtHex_Change(); });
    }
    for (QLineEdit *e : {txtRed255, txtGreen255, txtBlue255})
        InstallKeyFilter(e, IsDecimalKey);
    connect(txtRed255, &QLineEdit::textChanged, this,
            [this] { txt255_Change(txtRed255, "dlgFreeColor.txtRed255.Change"); });
    connect(txtGreen255, &QLineEdit::textChanged, this,
            [this] { txt255_Change(txtGreen255, "dlgFreeColor.txtGreen255.Change"); });
    connect(txtBlue255, &QLineEdit::textChanged, this,
            [this] { txt255_Change(txtBlue255, "dlgFreeColor.txtBlue255.Change"); });
    // activated answers only to the user. That is why Form_Load hands the same handlers to
    // SetListText.
    connect(cmbColorStyle, qOverload<int>(&QComboBox::activated), this, [this] { cmbColorStyle_Click(); });
    connect(cmbKW16C, qOverload<int>(&QComboBox::activated), this, [this] { cmbKW16C_Click(); });
}

void dlgFreeColor::Form_Load()
{
    Trapped("dlgFreeColor.Load", [&] {
        // The hex form comes first with all digits zero and the name list on black, so the inputs
        // start on the same colour.
        SetListText(cmbColorStyle, kRRGGBB, [this] { cmbColorStyle_Click(); });
        SetListText(cmbKW16C, QStringLiteral("black    #000000"), [this] { cmbKW16C_Click(); });
        Frame255->setVisible(false);
        FrameKW16C->setVisible(false);
    });
}

void dlgFreeColor::showFrame(QFrame *frame)
{
    for (QFrame *f : {FrameRRGGBB, Frame255, FrameKW16C})
        f->setVisible(f == frame);
}

// The limit must be set before the text: going from one digit to two, "00" would otherwise be cut
// to "0". Digits typed earlier are overwritten.
void dlgFreeColor::setHexFields(int limit, const QString &text)
{
    for (QLineEdit *e : {txtRed, txtGreen, txtBlue}) {
        e->setMaxLength(limit);
        e->setText(text);
    }
}

// Holds no opening "rgb(", because the callers add their own. Fields "007", "0" and "255" give
// "7,0,255)".
QString dlgFreeColor::rgbText() const
{
    return StripZero(txtRed255->text()) + QLatin1Char(',') + StripZero(txtGreen255->text())
           + QLatin1Char(',') + StripZero(txtBlue255->text()) + QLatin1Char(')');
}

// Switching to a hex form resets its digits, while the decimal fields and the chosen name keep
// theirs. Each branch repaints the swatch from the frame it has just shown.
void dlgFreeColor::cmbColorStyle_Click()
{
    Trapped("dlgFreeColor.cmbColorStyle", [&] {
        const QString form = cmbColorStyle->currentText();
        if (form == kRRGGBB || form == kRGB) {
            showFrame(FrameRRGGBB);
            if (form == kRRGGBB)
                setHexFields(2, QStringLiteral("00"));
            else
                setHexFields(1, QStringLiteral("0"));
            // Needed even after the reset: textChanged is silent when the digits were already
            // zero, and the swatch would keep the colour of the form just left.
            txtHex_Change();
        } else if (form == kDecimal) {
            showFrame(Frame255);
            picColor->setColor(CssColorToLong(QStringLiteral("RGB(") + rgbText()));
        } else if (form == kKeyword) {
            showFrame(FrameKW16C);
            cmbKW16C_Click();
        }
    });
}

// The fields are joined as they stand: FF, 80, 00 gives "#FF8000", and F, 8, 0 in the short form
// gives "#F80".
void dlgFreeColor::txtHex_Change()
{
    picColor->setColor(CssColorToLong(QLatin1Char('#') + txtRed->text() + txtGreen->text() + txtBlue->text()));
}

// Checks only the field that changed, but paints from all three. tag names the handler for the
// error trap.
void dlgFreeColor::txt255_Change(QLineEdit *field, const char *tag)
{
    Trapped(tag, [&] {
        const QString t = field->text();
        // An empty or non-numeric field leaves the swatch on the last colour painted.
        if (!IsNumericText(t))
            return;
        // rint rounds halves to the even number in the default mode.
        if (std::rint(t.toDouble()) > 255) {
            // Typing 300 lands here; the nested call sees 255, passes the limit and paints the
            // swatch.
            field->setText(QStringLiteral("255"));
            return; // the change above ran this handler again
        }
        picColor->setColor(CssColorToLong(QStringLiteral("RGB(") + rgbText()));
    });
}

// The last seven characters are the code: "navy     #000080" gives "#000080".
void dlgFreeColor::cmbKW16C_Click()
{
    picColor->setColor(ColorCodeToLong(cmbKW16C->currentText().right(7).trimmed()));
}

void dlgFreeColor::OKButton_Click()
{
    bool done = false;
    Trapped("dlgFreeColor.OK", [&] {
        const QString form = cmbColorStyle->currentText();
        QString text;
        // Hex digits are written in capitals whatever was typed; the rgb form stays in lower case.
        if (form == kRRGGBB || form == kRGB)
            text = (QLatin1Char('#') + txtRed->text() + txtGreen->text() + txtBlue->text()).toUpper();
        else if (form == kDecimal)
            text = QStringLiteral("rgb(") + rgbText();
        else if (form == kKeyword)
            text = GetKWName(cmbKW16C->currentText());
        if (m_picker) {
            m_picker->lblColorHex->setCaption(text);
            m_picker->picSelectedColor->setColor(CssColorToLong(text));
        }
        // Reached only when the picker has been updated without an error; otherwise the dialog
        // stays open.
        done = true;
    });
    if (done)
        accept();
}

// "007" becomes "7" and "000" becomes "0": the last character is kept, and an empty text stays
// empty.
QString dlgFreeColor::StripZero(const QString &text)
{
    QString t = text;
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    return t;
}

// The name is what stands before the "#", without its padding: "navy     #000080" gives "navy". A
// row with no "#" falls back to "black".
QString dlgFreeColor::GetKWName(const QString &row)
{
    const qsizetype hash = row.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return QStringLiteral("black");
    return row.left(hash).trimmed();
}

} // namespace kv
