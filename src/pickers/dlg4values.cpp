/*
 * Edits four lengths or keywords, one row per side, for margins, paddings and rectangles; the
 * target's code picks the title and whether the value is a rect( ). Form_Load sets the target and
 * GetVal splits its text, readPart turning each part into a keyword, a unit and a number.
 * SideValue and composed make the text again for loaded and OKButton_Click. A keyword or unit the
 * lists lack is added to them as a new item, so the controls hold the whole value and no second
 * store is needed. Under a ticked box rows 1 to 3 are locked and the top row alone is written,
 * except for a rect.
 */
#include "pickers/dlg4values.h"

#include "core/common/doevents.h"
#include "core/common/errortrap.h"
#include "core/values/foursides.h"
#include "core/values/unittable.h"
#include "core/values/wizardvalues.h"
#include "pickers/targets.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kName = QStringLiteral("dlg4Values");
const QString kNone = QStringLiteral("(なし)");
const QString kPixels = QStringLiteral("ピクセル");
const QString kAuto = QStringLiteral("auto");

const char16_t *const kUnits[] = {u"(なし)", u"ピクセル", u"ポイント", u"%",     u"em",
                                  u"ex",     u"mm",       u"cm",       u"インチ", u"pc"};

// The unit item of a length by its last two characters, lower-cased.
QString unitByEnding(const QString &part)
{
    // The case of the unit does not matter: 12PX ends in "px" and gives pixels. A bare 5 is
    // shorter than two characters, so right(2) returns all of it and the result is the row without
    // a unit.
    const QString end = part.right(2).toLower();
    if (end == QLatin1String("px"))
        return kPixels;
    if (end == QLatin1String("pt"))
        return QStringLiteral("ポイント");
    if (end == QLatin1String("in"))
        return QStringLiteral("インチ");
    for (const char *u : {"em", "ex", "mm", "cm", "pc"})
        if (end == QLatin1String(u))
            return end;
    return kNone;
}

bool hasDigit(const QString &s)
{
    return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.isDigit(); });
}
} // namespace

const TargetTable &dlg4Values::Codes()
{
    using K = TargetKind;
    // Filled once, on the first call. The Rect flag of 20, 21 and 120 is what Form_Load, GetVal
    // and composed ask for to treat the value as a rectangle.
    static const TargetTable t = [] {
        TargetTable table{};
        table.addRange(0, 8, K::D)
            .addRange(9, 9, K::L)
            .addRange(10, 11, K::P)
            .addRange(20, 20, K::L, Rect)
            .addRange(21, 21, K::P, Rect)
            .addRange(30, 31, K::D)
            .addRange(109, 109, K::T)
            .addRange(120, 120, K::T, Rect);
        return table;
    }();
    return t;
}

QString dlg4Values::CaptionOf(int code)
{
    switch (code) {
    case 0: case 2: case 4: case 7: case 10:
        return QStringLiteral("余白(外側)の設定");
    case 1: case 3: case 5: case 6: case 8: case 11: case 30: case 31:
        return QStringLiteral("余白(内側)の設定");
    case 9: case 109:
        return QStringLiteral("余白の設定");
    case 20: case 21: case 120:
        return QStringLiteral("矩形の設定");
    // An empty caption tells Form_Load to leave the window title alone.
    default:
        return QString();
    }
}

// Only an accepted close is passed on to the base class; a cancelled one ends here.
void dlg4Values::closed(int result)
{
    if (result == QDialog::Accepted)
        EditorDialog::closed(result);
}

dlg4Values::dlg4Values(QWidget *parent) : EditorWindow(parent, kName, QString())
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    const char *labelNames[4] = {"LabelTop", "LabelRight", "LabelBottom", "LabelLeft"};
    const char16_t *labelTexts[4] = {u"上(すべて):", u"右:", u"下:", u"左:"};
    std::array<QLabel *, 4> labels{};
    for (int r = 0; r < 4; ++r) {
        const size_t i = size_t(r);
        labels[i] = NamedLabel(this, QLatin1String(labelNames[r]), QString::fromUtf16(labelTexts[r]));
        // Just the number row and auto to begin with; setKeyword adds other words when a value
        // brings them.
        cmbKW[i] = NamedList(this, ControlArrayName(QStringLiteral("cmbKW"), r), {kNumberRow, kAuto});
        cmbKW[i]->setCurrentIndex(-1);
        cmbKW[i]->setMinimumWidth(80);
        txt4[i] = new QLineEdit(QStringLiteral("0"), this);
        txt4[i]->setObjectName(ControlArrayName(QStringLiteral("txt4"), r));
        txt4[i]->setAlignment(Qt::AlignRight);
        txt4[i]->setFixedWidth(56);
        up4[i] = new SpinBuddy(txt4[i], 300, this);
        up4[i]->setObjectName(ControlArrayName(QStringLiteral("up4"), r));
        cmb4Tani[i] = new QComboBox(this);
        cmb4Tani[i]->setObjectName(ControlArrayName(QStringLiteral("cmb4Tani"), r));
        for (const char16_t *u : kUnits)
            cmb4Tani[i]->addItem(QString::fromUtf16(u));
        cmb4Tani[i]->setCurrentIndex(-1);
        cmb4Tani[i]->setMinimumWidth(90);

        grid->addWidget(labels[i], r, 0);
        grid->addWidget(cmbKW[i], r, 1);
        auto *number = new QHBoxLayout;
        number->setSpacing(1);
        number->addWidget(txt4[i]);
        number->addWidget(up4[i]);
        grid->addLayout(number, r, 2);
        grid->addWidget(cmb4Tani[i], r, 3);

        // Filters what is typed. Numbers set by GetVal or copyRow do not pass through it.
        InstallKeyFilter(txt4[i], IsDecimalKey);
        connect(cmbKW[i], qOverload<int>(&QComboBox::activated), this, [this, r] { cmbKW_Click(r); });
    }
    LabelTop = labels[0];
    LabelRight = labels[1];
    LabelBottom = labels[2];
    LabelLeft = labels[3];

    Check4Syncro = NamedCheckBox(this, QStringLiteral("Check4Syncro"), QStringLiteral("すべて同じ値"));
    makeOkCancel();

    auto *left = new QVBoxLayout;
    left->addLayout(grid);
    left->addSpacing(4);
    left->addWidget(Check4Syncro);
    ContentBesideButtons(this, left, okCancelColumn(), 8);

    // Only a real change of the box runs its step.
    connect(Check4Syncro, &QCheckBox::toggled, this, [this] { Check4Syncro_Click(); });
}

void dlg4Values::Form_Load()
{
    Trapped("dlg4Val.Load", [&] {
        // Gives each row a unit before anything is read; GetVal then replaces it in the rows it
        // fills.
        for (int r = 0; r < 4; ++r)
            setUnit(r, kPixels);
        const int code = mdlCSS::FourValueTarget;
        setTarget(Codes(), code, members().sel);
        m_target->allow(RepeatSides | RectWithoutCommas);
        const QString caption = CaptionOf(code);
        if (!caption.isEmpty())
            setWindowTitle(caption);
        GetVal();
        // Has to follow GetVal, which ticks the box for an empty value or a single part. Unticking
        // it then runs Check4Syncro_Click, which opens rows 1 to 3 again, and disabling the box
        // keeps a rect at four separate sides.
        if (m_target->hasFlag(Rect)) {
            Check4Syncro->setChecked(false);
            Check4Syncro->setEnabled(false);
            LabelTop->setText(QStringLiteral("上辺:"));
            LabelRight->setText(QStringLiteral("右辺:"));
            LabelBottom->setText(QStringLiteral("下辺:"));
            LabelLeft->setText(QStringLiteral("左辺:"));
        }
    });
}

void dlg4Values::GetVal()
{
    Trapped("dlg4Val.GetVal", [&] {
        TargetValue read;
        // A failed read counts as an empty text and ends in the branch for no parts.
        QString text = m_target && m_target->read(read) ? read.text : QString();
        qsizetype at = 0;
        qsizetype length = 0;
        if (m_target && m_target->kind() == TargetKind::P && m_target->hasFlag(Rect)) {
            // The four offsets inside one rect( ) are read as they stand,
            // so a var() or calc() among them stays whole and a changed
            // side goes in its place.
            if (RectOffsets(text, &at, &length) && ReadValueWords(text.mid(at, length)).words.size() == 4) {
                text = text.mid(at, length);
                // `at` tells m_sides where the offsets start within the whole value, because the
                // text handed over is only the piece cut out of it.
                m_sides.setRead(text, at);
            } else {
                // Any other form is stripped to its bare words: rect(1px, 2px) becomes 1px, 2px.
                // With all parentheses gone the positions no longer fit the value, and m_sides is
                // given no text on this path.
                text.remove(QStringLiteral("rect"), Qt::CaseInsensitive)
                    .remove(QLatin1Char('('))
                    .remove(QLatin1Char(')'));
            }
        } else {
            m_sides.setRead(text);
        }
        const QStringList parts = SplitFourSides(ValueWithoutComments(text));
        // Row 0 is filled before the box is ticked, since ticking copies it down. The rows are
        // then locked here as well, because an already ticked box emits no toggled.
        if (parts.isEmpty()) {
            for (int r = 0; r < 4; ++r) {
                setKeyword(r, kNumberRow);
                txt4[size_t(r)]->setText(QStringLiteral("0"));
                setUnit(r, kNone);
            }
            Check4Syncro->setChecked(true);
            for (int r = 1; r < 4; ++r)
                lockRow(r);
            return;
        }
        // readPart sets keyword and unit at once, while the numbers wait here until the switch.
        // There is room for four, which relies on SplitFourSides giving no more parts than that.
        std::array<QString, 4> numbers;
        for (int k = 0; k < int(parts.size()); ++k)
            readPart(k, parts.at(k), numbers[size_t(k)]);
        // Must stand before the switch: for a single part, ticking the box copies this number into
        // rows 1 to 3.
        txt4[0]->setText(numbers[0]);
        switch (parts.size()) {
        case 1:
            Check4Syncro->setChecked(true);
            for (int r = 1; r < 4; ++r)
                lockRow(r);
            break;
        // Top and bottom share the first part, right and left the second: "1px 2px" fills the rows
        // with 1, 2, 1, 2. The right number has to be in its box before row 1 is copied.
        case 2:
            Check4Syncro->setChecked(false);
            txt4[1]->setText(numbers[1]);
            copyRow(0, 2);
            copyRow(1, 3);
            break;
        // Only the left side is missing, and it repeats the right.
        case 3:
            Check4Syncro->setChecked(false);
            txt4[1]->setText(numbers[1]);
            txt4[2]->setText(numbers[2]);
            copyRow(1, 3);
            break;
        default:
            Check4Syncro->setChecked(false);
            for (size_t r = 1; r < 4; ++r)
                txt4[r]->setText(numbers[r]);
            break;
        }
    });
}

// One part into a row's keyword and unit; its number is left for the caller.
void dlg4Values::readPart(int row, const QString &part, QString &number)
{
    const QString lower = part.toLower();
    const QString num = GetNumPart(lower);
    // A signed or fractional length (-5px, .5em) is a length too.
    if (hasDigit(num)) {
        // A percent sign is a single character and would slip past the two-character endings, so
        // it is handled first: 50% gives the unit % and the number 50.
        if (lower.endsWith(QLatin1Char('%'))) {
            setUnit(row, QStringLiteral("%"));
            number = part.chopped(1).trimmed();
        } else {
            // A unit no row offers keeps a row of its own, written back as read.
            const QString unlisted = UnlistedUnit(part);
            // The unlisted unit is asked for first because endings can mislead: 2rem ends in "em"
            // and would otherwise turn into 2em.
            setUnit(row, unlisted.isEmpty() ? unitByEnding(part) : unlisted);
            number = num;
        }
        setKeyword(row, kNumberRow);
        return;
    }
    const QString word = part.trimmed();
    if (word.toLower() == kAuto) {
        setKeyword(row, kAuto);
    } else if (word.isEmpty()) {
        setKeyword(row, kNumberRow);
        txt4[size_t(row)]->setText(QStringLiteral("0"));
    } else {
        // A keyword the list lacks (inherit) is shown and written back as read.
        setKeyword(row, word);
    }
    // A keyword row still gets a number and unit, 0 pixels, so that a later change to the number
    // row starts from a usable length.
    setUnit(row, kPixels);
    number = QStringLiteral("0");
}

// Selects the unit and adds it when missing, so a unit such as rem gets its row. An empty item
// clears the selection; copyRow passes one when the source row has no unit selected.
void dlg4Values::setUnit(int row, const QString &item)
{
    QComboBox *list = cmb4Tani[size_t(row)];
    if (item.isEmpty()) {
        list->setCurrentIndex(-1);
        return;
    }
    if (list->findText(item, Qt::MatchExactly) < 0)
        list->addItem(item);
    list->setCurrentIndex(list->findText(item, Qt::MatchExactly));
}

void dlg4Values::setKeyword(int row, const QString &item)
{
    QComboBox *list = cmbKW[size_t(row)];
    if (item.isEmpty()) {
        list->setCurrentIndex(-1);
        // setCurrentIndex emits no activated, so the step is called directly. The empty text is
        // not the number row, which shuts the number controls.
        cmbKW_Click(row);
        return;
    }
    if (list->findText(item, Qt::MatchExactly) < 0)
        list->addItem(item);
    SetListIndex(list, list->findText(item, Qt::MatchExactly), [this, row] { cmbKW_Click(row); });
}

// The keyword goes last: its click step then opens or shuts the number controls to suit the copied
// row. Items the target lists lack are added on the way by setUnit and setKeyword.
void dlg4Values::copyRow(int from, int to)
{
    setUnit(to, cmb4Tani[size_t(from)]->currentText());
    txt4[size_t(to)]->setText(txt4[size_t(from)]->text());
    setKeyword(to, cmbKW[size_t(from)]->currentText());
}

void dlg4Values::enableNumber(int row, bool on)
{
    const size_t i = size_t(row);
    txt4[i]->setEnabled(on);
    up4[i]->setEnabled(on);
    cmb4Tani[i]->setEnabled(on);
}

void dlg4Values::lockRow(int row)
{
    cmbKW[size_t(row)]->setEnabled(false);
    enableNumber(row, false);
}

void dlg4Values::Check4Syncro_Click()
{
    Trapped("dlg4Val.Sync", [&] {
        if (Check4Syncro->isChecked()) {
            for (int r = 1; r < 4; ++r) {
                // Copy first, lock second: copying a number row opens the number controls again
                // through cmbKW_Click.
                copyRow(0, r);
                lockRow(r);
            }
            return;
        }
        // On unticking, rows 1 to 3 hold copies of the top, so the top's keyword decides for them
        // whether their number controls open.
        const bool number = cmbKW[0]->currentText() == kNumberRow;
        for (int r = 1; r < 4; ++r) {
            cmbKW[size_t(r)]->setEnabled(true);
            enableNumber(r, number);
        }
    });
}

void dlg4Values::cmbKW_Click(int row)
{
    enableNumber(row, cmbKW[size_t(row)]->currentText() == kNumberRow);
}

// Never returns an empty text, which is why composed has no sides to fill. A missing keyword
// counts as the number row, and a keyword other than auto is written just as the list shows it.
QString dlg4Values::SideValue(int row) const
{
    const size_t i = size_t(row);
    const QString keyword = cmbKW[i]->currentText();
    if (keyword == kAuto)
        return kAuto;
    if (!keyword.isEmpty() && keyword != kNumberRow)
        return keyword;
    const QString item = cmb4Tani[i]->currentText();
    QString unit;
    // Only the Japanese labels need translating; the others are the unit itself, so 2 with an
    // added rem item gives 2rem. A row with no unit selected writes px.
    if (item.isEmpty() || item == kPixels)
        unit = QStringLiteral("px");
    else if (item == QStringLiteral("インチ"))
        unit = QStringLiteral("in");
    else if (item == QStringLiteral("ポイント"))
        unit = QStringLiteral("pt");
    else if (item != kNone)
        unit = item;
    // An emptied box stands for 0, as an empty part reads, so the side never
    // writes a bare unit.
    QString number = txt4[i]->text().trimmed();
    if (number.isEmpty())
        number = QStringLiteral("0");
    // A length without a unit is valid in CSS only as zero: 5 with no unit becomes 5px, while 0
    // stays 0.
    if (unit.isEmpty() && number != QLatin1String("0"))
        unit = QStringLiteral("px");
    return number + unit;
}

QString dlg4Values::composed(std::array<QString, 4> &sides) const
{
    for (int r = 0; r < 4; ++r)
        sides[size_t(r)] = SideValue(r);
    // A rect needs all four offsets, so the box is ignored for it. Sides 1px, auto, 3px and auto
    // give rect(1px auto 3px auto).
    const bool rect = m_target && m_target->hasFlag(Rect);
    if (Check4Syncro->isChecked() && !rect)
        return sides[0];
    const QString value = QStringList(sides.begin(), sides.end()).join(QLatin1Char(' ')).trimmed();
    return rect ? QStringLiteral("rect(") + value + QLatin1Char(')') : value;
}

// Passes on the value as the rows compose it right after loading; composed is const, so this
// changes no control.
void dlg4Values::loaded()
{
    std::array<QString, 4> sides;
    const QString value = composed(sides);
    m_sides.loaded(m_target.get(), value, sides);
}

void dlg4Values::OKButton_Click()
{
    // The inner block ends the busy state before the window closes. accept sits inside the trapped
    // step, so an exception from the write skips it and the window stays open.
    m_press.run([&] {
        Trapped("dlg4Val.OK", [&] {
            std::array<QString, 4> sides;
            const QString value = composed(sides);
            {
                BusyScope busy;
                if (m_target)
                    m_target->write({value, false, NoColorValue, {}, m_sides.changes(sides)});
            }
            accept();
        });
    });
}

} // namespace kv
