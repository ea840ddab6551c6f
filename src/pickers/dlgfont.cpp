#include "pickers/dlgfont.h"

#include "core/cssvalues.h"
#include "core/doevents.h"
#include "core/errortrap.h"
#include "core/shorthandvalues.h"
#include "core/unittable.h"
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

QLabel *caption(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QComboBox *dropDown(QWidget *parent, const char *name, const QStringList &rows)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(rows);
    return c;
}

QStringList labels(const KeywordTable &table)
{
    QStringList l;
    for (const KeywordRow &r : table)
        l << r.label;
    return l;
}

QLineEdit *numberBox(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(QLatin1String(name));
    e->setFixedWidth(56);
    InstallKeyFilter(e, IsDecimalKey);
    SelectAllOnFocus(e);
    return e;
}

bool beginsWithNumber(const QString &text)
{
    return IsNumericText(GetNumPart(text));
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
    return box->text() + (units->currentIndex() < 0 ? QStringLiteral("pt") : UnitText(units->currentText()));
}
} // namespace

const TargetTable &dlgFont::Codes()
{
    using K = TargetKind;
    static const TargetTable t{{0, K::P}, {1, K::L}, {101, K::T}};
    return t;
}

dlgFont::Members &dlgFont::members()
{
    static Members m;
    return m;
}

int dlgFont::Open(QWidget *owner)
{
    dlgFont dlg(owner ? owner : topWindow());
    dlg.Form_Load();
    const int r = platform::RunModal(&dlg);
    if (dlg.m_target)
        FinishEditorTarget(*dlg.m_target);
    return r;
}

dlgFont::dlgFont(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("フォント一括設定"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    cmbStyle = dropDown(this, "cmbStyle", labels(FontDialogStyleKeywords()));
    cmbVariant = dropDown(this, "cmbVariant", labels(FontVariantKeywords()));
    cmbWeight = dropDown(this, "cmbWeight", labels(FontWeightKeywords()));
    cmbSize = dropDown(this, "cmbSize", QStringList{kNumberRow} + labels(FontSizeKeywords()));
    txtSize = numberBox(this, "txtSize");
    upSize = new SpinBuddy(txtSize, 99, this);
    upSize->setObjectName(QStringLiteral("upSize"));
    cmbSizeTani = dropDown(this, "cmbSizeTani", UnitListRows());
    CheckLineHeight = new QCheckBox(QStringLiteral("指定"), this);
    CheckLineHeight->setObjectName(QStringLiteral("CheckLineHeight"));
    txtLineHeight = numberBox(this, "txtLineHeight");
    UpLineHeight = new SpinBuddy(txtLineHeight, 99, this);
    UpLineHeight->setObjectName(QStringLiteral("UpLineHeight"));
    cmbLineHeightTani = dropDown(this, "cmbLineHeightTani", UnitListRows());
    cmbFontFamily = new QComboBox(this);
    cmbFontFamily->setObjectName(QStringLiteral("cmbFontFamily"));
    cmbFontFamily->setEditable(true);
    cmbFontFamily->setInsertPolicy(QComboBox::NoInsert);
    cmbFontFamily->setMinimumWidth(300);
    CheckSyouryaku = new QCheckBox(this);
    CheckSyouryaku->setObjectName(QStringLiteral("CheckSyouryaku"));
    Label7 = caption(this, "Label7", QStringLiteral("※サイズと文字種は省略できません"));
    OKButton = MakeOkButton(this);
    CancelButton = MakeCancelButton(this);

    auto *grid = new QGridLayout;
    auto row = [&](int r, const char *name, const char *text, QLayout *content) {
        grid->addWidget(caption(this, name, QString::fromUtf8(text)), r, 0);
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
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Label7);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addWidget(CheckSyouryaku);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmbSize, &QComboBox::currentIndexChanged, this, [this] {
        m_keptSize.clear();
        cmbSize_Click();
    });
    connect(cmbSizeTani, &QComboBox::currentIndexChanged, this, [this] { m_keptSize.clear(); });
    connect(txtSize, &QLineEdit::textEdited, this, [this] { m_keptSize.clear(); });
    connect(CheckLineHeight, &QCheckBox::toggled, this, [this] { CheckLineHeight_Click(); });
    connect(CheckLineHeight, &QCheckBox::clicked, this, [this] { m_keptLineHeight.clear(); });
    connect(cmbLineHeightTani, &QComboBox::currentIndexChanged, this, [this] { m_keptLineHeight.clear(); });
    connect(txtLineHeight, &QLineEdit::textEdited, this, [this] { m_keptLineHeight.clear(); });
    for (QToolButton *b : {upSize->upButton(), upSize->downButton()})
        connect(b, &QToolButton::clicked, this, [this] { m_keptSize.clear(); });
    for (QToolButton *b : {UpLineHeight->upButton(), UpLineHeight->downButton()})
        connect(b, &QToolButton::clicked, this, [this] { m_keptLineHeight.clear(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
}

dlgFont::~dlgFont() = default;

void dlgFont::Form_Load()
{
    Trapped("dlgFont.Load", [&] {
        CheckSyouryaku->setText(QStringLiteral("スタイル/ｽﾓｰﾙｷｬﾋﾟﾀﾙ/太さ が「通常」の時は省略する"));
        CheckSyouryaku->setChecked(true);
        cmbFontFamily->clear();
        cmbFontFamily->addItems(FontFamilyEditorRows());
        cmbFontFamily->setCurrentIndex(0);
        m_target = std::make_unique<EditorTarget>(kName, Codes(), mdlCSS::FontTarget, members().sel);
        GetValues();
        fill();
    });
}

void dlgFont::GetValues()
{
    Trapped("dlgFont.GetValues", [&] {
        Members &m = members();
        for (QString *s : {&m.FontStyle, &m.FontVariant, &m.FontWeight, &m.FontSize, &m.FontLineHeight,
                           &m.FontFamilyText})
            s->clear();
        TargetValue v;
        if (!m_target || m_target->kind() != TargetKind::P || !m_target->read(v))
            return;
        const FontParts p = ReadFont(v.text);
        m.FontStyle = p.style;
        m.FontVariant = p.variant;
        m.FontWeight = p.weight;
        m.FontSize = p.size;
        m.FontLineHeight = p.lineHeight;
        m.FontFamilyText = p.family;
    });
}

void dlgFont::fill()
{
    const Members &m = members();
    SetListText(cmbStyle, rowOf(FontDialogStyleKeywords(), m.FontStyle), {});
    SetListText(cmbVariant, rowOf(FontVariantKeywords(), m.FontVariant), {});
    SetListText(cmbWeight, rowOf(FontWeightKeywords(), m.FontWeight), {});

    m_keptSize.clear();
    if (beginsWithNumber(m.FontSize)) {
        const LengthParts len = SplitLength(m.FontSize);
        txtSize->setText(len.number);
        if (!SetListText(cmbSizeTani, len.unitLabel, {}))
            SetListIndex(cmbSizeTani, -1, {});
        SetListText(cmbSize, kNumberRow, [this] { cmbSize_Click(); });
        if (!len.shown)
            m_keptSize = m.FontSize;
    } else {
        SetListText(cmbSize, rowOf(FontSizeKeywords(), m.FontSize), [this] { cmbSize_Click(); });
        txtSize->setText(QStringLiteral("0"));
        SetListText(cmbSizeTani, kPoints, {});
    }

    m_keptLineHeight.clear();
    if (beginsWithNumber(m.FontLineHeight)) {
        const LengthParts len = SplitLength(m.FontLineHeight);
        txtLineHeight->setText(len.number);
        if (!SetListText(cmbLineHeightTani, len.unitLabel, {}))
            SetListIndex(cmbLineHeightTani, -1, {});
        CheckLineHeight->setChecked(true);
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

void dlgFont::SetValues()
{
    Members &m = members();
    m.FontStyle = KeywordOf(FontDialogStyleKeywords(), cmbStyle->currentText());
    m.FontVariant = KeywordOf(FontVariantKeywords(), cmbVariant->currentText());
    m.FontWeight = KeywordOf(FontWeightKeywords(), cmbWeight->currentText());

    if (cmbSize->currentText() != kNumberRow)
        m.FontSize = KeywordOf(FontSizeKeywords(), cmbSize->currentText());
    else if (!m_keptSize.isEmpty())
        m.FontSize = m_keptSize;
    else if (IsNumericText(txtSize->text()) && txtSize->text() != QLatin1String("0"))
        m.FontSize = lengthOf(txtSize, cmbSizeTani);
    else
        m.FontSize = QStringLiteral("medium");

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

void dlgFont::OKButton_Click()
{
    m_press.run([&] {
        BusyScope busy;
        // An error leaves the dialog open with nothing written.
        if (!Trapped("dlgFont.SetValues", [&] { SetValues(); }))
            return;
        const bool done = Trapped("dlgFont.OK", [&] {
            Members &m = members();
            if (CheckSyouryaku->isChecked())
                for (QString *s : {&m.FontStyle, &m.FontVariant, &m.FontWeight})
                    if (*s == QLatin1String("normal"))
                        s->clear();
            QString head = QStringList{m.FontStyle, m.FontVariant, m.FontWeight, m.FontSize}
                               .join(QLatin1Char(' '))
                               .trimmed();
            if (!m.FontLineHeight.isEmpty())
                head += QLatin1Char('/') + m.FontLineHeight;
            const QString value = JoinShorthand({head}) + QLatin1Char(' ') + m.FontFamilyText.trimmed();
            if (m_target)
                m_target->write({value});
        });
        if (done)
            accept();
    });
}

} // namespace kv
