/*
 * Shows a CSS font value in a dialog and composes it again from the controls. Form_Load attaches
 * the target, GetValues reads the value into the static Members, and fill puts them into the
 * controls. loaded then composes once to record what an unedited window would give, and OK
 * composes again and hands both states to the target. Text the controls cannot represent is held
 * in m_keptSize, m_keptLineHeight and m_systemFont, which the connections in the constructor clear
 * as soon as the author edits the matching control.
 */
#include "pickers/dlgfont.h"

#include "core/values/cssvalues.h"
#include "core/common/doevents.h"
#include "core/common/errortrap.h"
#include "core/values/shorthandvalues.h"
#include "core/values/unittable.h"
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
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kName = QStringLiteral("dlgFont");
const QString kNormalRow = QStringLiteral("通常");
const QString kPoints = QStringLiteral("ポイント");

// A system font stands alone as the whole value.
bool isSystemFont(const QString &value)
{
    // The whole trimmed value has to match, in either case: " Caption " counts, while "bold
    // caption" does not and is parsed as an ordinary font.
    static const QStringList fonts{QStringLiteral("caption"),     QStringLiteral("icon"),
                                   QStringLiteral("menu"),        QStringLiteral("message-box"),
                                   QStringLiteral("small-caption"), QStringLiteral("status-bar")};
    return fonts.contains(value.trimmed(), Qt::CaseInsensitive);
}

// The row of a read keyword; "通常" for anything the table lacks.
QString rowOf(const KeywordTable &table, const QString &keyword)
{
    bool found = false;
    const QString row = KeywordLabel(table, keyword, &found);
    return found ? row : kNormalRow;
}

// Number and unit of a length box; "pt" when no unit row is chosen.
QString lengthOf(QLineEdit *box, QComboBox *units)
{
    // Index -1 is what fill leaves when the unit read has no row. The kept text wins until it is
    // edited, so the fallback shows when a new number is typed without choosing a unit: 1.5 typed
    // over "1.2rem" gives "1.5pt".
    return box->text() + (units->currentIndex() < 0 ? QStringLiteral("pt") : UnitText(units->currentText()));
}
} // namespace

const TargetTable &dlgFont::Codes()
{
    return ShorthandCodes();
}

dlgFont::dlgFont(QWidget *parent) : EditorDialog(parent, kName, QStringLiteral("フォント一括設定"))
{
    cmbStyle = NamedList(this, "cmbStyle", KeywordLabels(FontDialogStyleKeywords()));
    cmbVariant = NamedList(this, "cmbVariant", KeywordLabels(FontVariantKeywords()));
    cmbWeight = NamedList(this, "cmbWeight", KeywordLabels(FontWeightKeywords()));
    // The number row is no keyword. cmbSize_Click and SetValues compare against it to tell a typed
    // length from a size word.
    cmbSize = NamedList(this, "cmbSize", QStringList{kNumberRow} + KeywordLabels(FontSizeKeywords()));
    txtSize = NumberBox(this, QStringLiteral("txtSize"), 56);
    upSize = new SpinBuddy(txtSize, 99, this);
    upSize->setObjectName(QStringLiteral("upSize"));
    cmbSizeTani = NamedList(this, "cmbSizeTani", UnitListRows());
    CheckLineHeight = NamedCheckBox(this, QStringLiteral("CheckLineHeight"), QStringLiteral("指定"));
    txtLineHeight = NumberBox(this, QStringLiteral("txtLineHeight"), 56);
    UpLineHeight = new SpinBuddy(txtLineHeight, 99, this);
    UpLineHeight->setObjectName(QStringLiteral("UpLineHeight"));
    cmbLineHeightTani = NamedList(this, "cmbLineHeightTani", UnitListRows());
    cmbFontFamily = FontFamilyBox(this, 300);
    CheckSyouryaku = NamedCheckBox(this, QStringLiteral("CheckSyouryaku"), QString());
    Label7 = NamedLabel(this, "Label7", QStringLiteral("※サイズと文字種は省略できません"));
    makeOkCancel();

    auto *grid = new QGridLayout;
    auto row = [&](int r, const char *name, const char *text, QLayout *content) {
        grid->addWidget(NamedLabel(this, name, QString::fromUtf8(text)), r, 0);
        grid->addLayout(content, r, 1);
    };
    auto line = [](std::initializer_list<QWidget *> widgets) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : widgets)
            h->addWidget(w);
        h->addStretch(1);
        return h;
    };
    row(0, "Label1", "スタイル:", line({cmbStyle}));
    row(1, "Label2", "ｽﾓｰﾙｷｬﾋﾟﾀﾙ:", line({cmbVariant}));
    row(2, "Label3", "太さ:", line({cmbWeight}));
    row(3, "Label4", "サイズ:", line({cmbSize, txtSize, upSize, cmbSizeTani}));
    row(4, "Label5", "行の高さ:", line({CheckLineHeight, txtLineHeight, UpLineHeight, cmbLineHeightTani}));
    row(5, "Label6", "文字種:", line({cmbFontFamily}));
    ContentOverButtons(this, grid, okCancelRow(Label7), 0)->insertWidget(1, CheckSyouryaku);

    // currentIndexChanged also fires for changes made in code, so fill must store m_keptSize after
    // it has set the lists, or this handler would wipe it.
    connect(cmbSize, &QComboBox::currentIndexChanged, this, [this] {
        m_keptSize.clear();
        cmbSize_Click();
    });
    connect(cmbSizeTani, &QComboBox::currentIndexChanged, this, [this] { m_keptSize.clear(); });
    // textEdited reports typing only, not setText, so filling the box leaves the kept size alone.
    connect(txtSize, &QLineEdit::textEdited, this, [this] { m_keptSize.clear(); });
    // toggled also follows setChecked and keeps the boxes enabled or disabled in step; the clicked
    // connection below reacts to the author alone, so loading does not drop the kept line height.
    connect(CheckLineHeight, &QCheckBox::toggled, this, [this] { CheckLineHeight_Click(); });
    connect(CheckLineHeight, &QCheckBox::clicked, this, [this] { m_keptLineHeight.clear(); });
    connect(cmbLineHeightTani, &QComboBox::currentIndexChanged, this, [this] { m_keptLineHeight.clear(); });
    connect(txtLineHeight, &QLineEdit::textEdited, this, [this] { m_keptLineHeight.clear(); });
    // The arrows get connections of their own because textEdited covers only typing in the box.
    for (QToolButton *b : {upSize->upButton(), upSize->downButton()})
        connect(b, &QToolButton::clicked, this, [this] { m_keptSize.clear(); });
    for (QToolButton *b : {UpLineHeight->upButton(), UpLineHeight->downButton()})
        connect(b, &QToolButton::clicked, this, [this] { m_keptLineHeight.clear(); });
    // Any change by the author composes the value from the controls.
    auto changed = [this] { m_systemFont.clear(); };
    // activated fires only for a choice made by the author, so filling the lists at load keeps
    // m_systemFont. Choosing the row already shown counts as a change too.
    for (QComboBox *c : {cmbStyle, cmbVariant, cmbWeight, cmbSize, cmbSizeTani, cmbLineHeightTani, cmbFontFamily})
        connect(c, &QComboBox::activated, this, changed);
    for (QLineEdit *e : {txtSize, txtLineHeight, cmbFontFamily->lineEdit()})
        connect(e, &QLineEdit::textEdited, this, changed);
    for (QCheckBox *c : {CheckLineHeight, CheckSyouryaku})
        connect(c, &QCheckBox::clicked, this, changed);
    for (QToolButton *b : {upSize->upButton(), upSize->downButton(), UpLineHeight->upButton(),
                           UpLineHeight->downButton()})
        connect(b, &QToolButton::clicked, this, changed);
}

// The order matters: the family rows must exist before fill selects or overwrites one, and the
// target must be set before GetValues reads through it.
void dlgFont::Form_Load()
{
    Trapped("dlgFont.Load", [&] {
        CheckSyouryaku->setText(QStringLiteral("スタイル/ｽﾓｰﾙｷｬﾋﾟﾀﾙ/太さ が「通常」の時は省略する"));
        CheckSyouryaku->setChecked(true);
        cmbFontFamily->clear();
        cmbFontFamily->addItems(FontFamilyEditorRows());
        cmbFontFamily->setCurrentIndex(0);
        setTarget(Codes(), mdlCSS::FontTarget, members().sel);
        m_target->allow(ReorderParts | DropNormal);
        GetValues();
        fill();
    });
}

// Leaves the members and m_readAt empty when nothing can be read. fill then shows the defaults,
// and loaded sees the empty m_readAt and records no baseline.
void dlgFont::GetValues()
{
    Trapped("dlgFont.GetValues", [&] {
        Members &m = members();
        // The members outlive the window, so without this a failed read would show the font of the
        // previous opening.
        for (QString *s : {&m.FontStyle, &m.FontVariant, &m.FontWeight, &m.FontSize, &m.FontLineHeight,
                           &m.FontFamilyText})
            s->clear();
        m_systemFont.clear();
        m_readAt.clear();
        TargetValue v;
        if (!readSelected(v))
            return;
        // A system font is shown as the family over the defaults, never
        // taken apart ("small-caption" holds the size word "small").
        if (isSystemFont(v.text))
            m_systemFont = v.text.trimmed();
        // For a system font an empty text is parsed instead, so no part or position is taken from
        // the keyword.
        const FontParts p = ReadFont(m_systemFont.isEmpty() ? v.text : QString());
        // Same six places, in the same order, as the pieces in compose; OK pairs the two lists by
        // index, so a change to one needs the other changed too.
        m_readAt = {p.styleAt, p.variantAt, p.weightAt, p.sizeAt, p.lineHeightAt, p.familyAt};
        m.FontStyle = p.style;
        m.FontVariant = p.variant;
        m.FontWeight = p.weight;
        m.FontSize = p.size;
        m.FontLineHeight = p.lineHeight;
        m.FontFamilyText = m_systemFont.isEmpty() ? p.family : m_systemFont;
    });
}

void dlgFont::fill()
{
    const Members &m = members();
    SetListText(cmbStyle, rowOf(FontDialogStyleKeywords(), m.FontStyle), {});
    SetListText(cmbVariant, rowOf(FontVariantKeywords(), m.FontVariant), {});
    SetListText(cmbWeight, rowOf(FontWeightKeywords(), m.FontWeight), {});

    m_keptSize.clear();
    // A size such as "12px" goes to the number box and unit list; a word such as "large", or no
    // size, takes the other branch.
    if (BeginsWithNumber(m.FontSize)) {
        const LengthParts len = SplitLength(m.FontSize);
        txtSize->setText(len.number);
        if (!SetListText(cmbSizeTani, len.unitLabel, {}))
            SetListIndex(cmbSizeTani, -1, {});
        SetListText(cmbSize, kNumberRow, [this] { cmbSize_Click(); });
        // Set last, because the list changes above can run the handler that clears it.
        if (!len.shown)
            m_keptSize = m.FontSize;
    } else {
        SetListText(cmbSize, rowOf(FontSizeKeywords(), m.FontSize), [this] { cmbSize_Click(); });
        // "0" is only a placeholder here; SetValues does not accept it as a size.
        txtSize->setText(QStringLiteral("0"));
        SetListText(cmbSizeTani, kPoints, {});
    }

    m_keptLineHeight.clear();
    if (BeginsWithNumber(m.FontLineHeight)) {
        const LengthParts len = SplitLength(m.FontLineHeight);
        txtLineHeight->setText(len.number);
        if (!SetListText(cmbLineHeightTani, len.unitLabel, {}))
            SetListIndex(cmbLineHeightTani, -1, {});
        CheckLineHeight->setChecked(true);
        // Called directly as well, since toggled stays silent when the box already had this state,
        // and the fields would then keep their old enabling.
        CheckLineHeight_Click();
        if (!len.shown)
            m_keptLineHeight = m.FontLineHeight;
    } else {
        txtLineHeight->setText(QStringLiteral("0"));
        SetListText(cmbLineHeightTani, kPoints, {});
        CheckLineHeight->setChecked(false);
        CheckLineHeight_Click();
    }

    if (m.FontFamilyText.isEmpty())
        cmbFontFamily->setCurrentIndex(0);
    else
        cmbFontFamily->setEditText(m.FontFamilyText);
}

void dlgFont::cmbSize_Click()
{
    const bool number = cmbSize->currentText() == kNumberRow;
    for (QWidget *w : std::initializer_list<QWidget *>{txtSize, upSize, cmbSizeTani})
        w->setEnabled(number);
}

void dlgFont::CheckLineHeight_Click()
{
    const bool on = CheckLineHeight->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{txtLineHeight, UpLineHeight, cmbLineHeightTani})
        w->setEnabled(on);
}

// Collects the controls into the members without touching the target. Kept texts take precedence
// over the boxes, which cannot show them in full.
void dlgFont::SetValues()
{
    Members &m = members();
    m.FontStyle = KeywordOf(FontDialogStyleKeywords(), cmbStyle->currentText());
    m.FontVariant = KeywordOf(FontVariantKeywords(), cmbVariant->currentText());
    m.FontWeight = KeywordOf(FontWeightKeywords(), cmbWeight->currentText());

    // Tried in this order: size word, kept text, typed number, "medium". A "14" with no unit row
    // becomes "14pt", while "0", an empty box or a non-number becomes "medium", so the shorthand
    // does not lose its required size.
    if (cmbSize->currentText() != kNumberRow)
        m.FontSize = KeywordOf(FontSizeKeywords(), cmbSize->currentText());
    else if (!m_keptSize.isEmpty())
        m.FontSize = m_keptSize;
    else if (IsNumericText(txtSize->text()) && txtSize->text() != QLatin1String("0"))
        m.FontSize = lengthOf(txtSize, cmbSizeTani);
    else
        m.FontSize = QStringLiteral("medium");

    // Unlike the size, a typed "0" is accepted here. A ticked box with a non-number gives no line
    // height at all.
    if (!CheckLineHeight->isChecked())
        m.FontLineHeight.clear();
    else if (!m_keptLineHeight.isEmpty())
        m.FontLineHeight = m_keptLineHeight;
    else if (IsNumericText(txtLineHeight->text()))
        m.FontLineHeight = lengthOf(txtLineHeight, cmbLineHeightTani);
    else
        m.FontLineHeight.clear();

    m.FontFamilyText = FontDialogFamily(cmbFontFamily->currentText());
}

// Builds the result in three shapes from one pass over the controls, so the value, its parts and
// its pieces agree. Used at load for the baseline and at OK for the result.
dlgFont::Composed dlgFont::compose()
{
    SetValues();
    Members &m = members();
    // Blanked after SetValues, so the words vanish from the value, the parts and the pieces alike.
    // Size and line height are not touched.
    if (CheckSyouryaku->isChecked())
        for (QString *s : {&m.FontStyle, &m.FontVariant, &m.FontWeight})
            if (*s == QLatin1String("normal"))
                s->clear();
    // With normal style and variant dropped, "bold" and "12px" join and trim to "bold 12px"; a
    // line height of 1.5em then follows without a space, giving "bold 12px/1.5em".
    QString head = QStringList{m.FontStyle, m.FontVariant, m.FontWeight, m.FontSize}.join(QLatin1Char(' ')).trimmed();
    const QString lineHeight = m.FontLineHeight.isEmpty() ? QString() : QLatin1Char('/') + m.FontLineHeight;
    head += lineHeight;
    Composed c;
    // A system font still held replaces the composed text entirely, because it cannot be combined
    // with a size or family.
    c.value = !m_systemFont.isEmpty() ? m_systemFont
                                      : JoinShorthand({head}) + QLatin1Char(' ') + m.FontFamilyText.trimmed();
    // Five entries, with the line height joined to the size; pieces below has six, with the line
    // height separate to match m_readAt.
    c.parts = QStringList{m.FontStyle, m.FontVariant, m.FontWeight, m.FontSize + lineHeight, m.FontFamilyText};
    c.pieces = QStringList{m.FontStyle, m.FontVariant, m.FontWeight, m.FontSize, lineHeight, m.FontFamilyText.trimmed()};
    return c;
}

// The baseline is composed from the controls, not copied from the text read, so differences that
// come from composing alone can be told from the author's edits. Skipped when nothing was read.
void dlgFont::loaded()
{
    if (!m_target || m_readAt.empty())
        return;
    Trapped("dlgFont.SetValues", [&] {
        const Composed c = compose();
        m_loadedPieces = c.pieces;
        m_target->setLoaded({c.value, false, NoColorValue, c.parts});
    });
}

void dlgFont::OKButton_Click()
{
    Composed c;
    // The first step only composes; the second compares its pieces with those from load and
    // writes. c lives outside both so that it carries the result across.
    collectThenWrite("dlgFont.SetValues", [&] { c = compose(); }, "dlgFont.OK", [&] {
        std::vector<ValuePart> changes = ZipParts(m_readAt, m_loadedPieces, c.pieces);
        // Entry 4 is the line height, which brings its own "/" and follows the size directly. The
        // check keeps the index valid when there is nothing to compare.
        if (!changes.empty())
            changes[4].attached = true;
        if (m_target)
            m_target->write({c.value, false, NoColorValue, c.parts, changes});
    });
}

} // namespace kv
