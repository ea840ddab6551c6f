#include "pickers/dlg4color.h"

#include "core/errortrap.h"
#include "core/foursides.h"
#include "pickers/targets.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kName = QStringLiteral("dlg4Color");
const char16_t *const kRowLabels[4] = {u"上 (すべて):", u"右:", u"下:", u"左:"};
} // namespace

const TargetTable &dlg4Color::Codes()
{
    using K = TargetKind;
    static const TargetTable t{{0, K::D}, {1, K::D}, {2, K::D}, {3, K::P},
                               {4, K::D}, {10, K::L}, {110, K::T}};
    return t;
}

dlg4Color::Members &dlg4Color::members()
{
    static Members m;
    return m;
}

int dlg4Color::Open(QWidget *owner)
{
    dlg4Color dlg(owner ? owner : topWindow());
    dlg.setWindowModality(Qt::ApplicationModal);
    dlg.Form_Load();
    const int r = platform::RunModal(&dlg);
    if (dlg.m_target)
        FinishEditorTarget(*dlg.m_target);
    return r;
}

dlg4Color::dlg4Color(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("枠線の色設定"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    for (int i = 0; i < 4; ++i) {
        const size_t n = size_t(i);
        Label1[n] = new QLabel(QString::fromUtf16(kRowLabels[i]), this);
        Label1[n]->setObjectName(ControlArrayName(QStringLiteral("Label1"), i));
        lblColor[n] = new ValueLabel(this);
        lblColor[n]->setObjectName(ControlArrayName(QStringLiteral("lblColor"), i));
        lblColor[n]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        lblColor[n]->setAutoFillBackground(true);
        lblColor[n]->setBackgroundRole(QPalette::Base);
        lblColor[n]->setMinimumWidth(150);
        picColor[n] = new ColorSwatch(this);
        picColor[n]->setObjectName(ControlArrayName(QStringLiteral("picColor"), i));
        picColor[n]->setFixedSize(24, 20);
        cmdColor[n] = new QPushButton(QStringLiteral("..."), this);
        cmdColor[n]->setObjectName(ControlArrayName(QStringLiteral("cmdColor"), i));
        cmdColorClear[n] = new QPushButton(QStringLiteral("C"), this);
        cmdColorClear[n]->setObjectName(ControlArrayName(QStringLiteral("cmdColorClear"), i));
        for (QPushButton *b : {cmdColor[n], cmdColorClear[n]}) {
            b->setAutoDefault(false);
            b->setFixedWidth(28);
        }
        grid->addWidget(Label1[n], i, 0);
        grid->addWidget(lblColor[n], i, 1);
        grid->addWidget(picColor[n], i, 2);
        grid->addWidget(cmdColor[n], i, 3);
        grid->addWidget(cmdColorClear[n], i, 4);

        // The picker writes into the row through the row's slot.
        new LabelSlot(QStringLiteral("dlg216Color"), 30 + i, lblColor[n], picColor[n], this);
        connect(lblColor[n], &ValueLabel::Change, this, [this, i] { lblColor_Change(i); });
        connect(cmdColor[n], &QPushButton::clicked, this, [this, i] { cmdColor_Click(i); });
        connect(cmdColorClear[n], &QPushButton::clicked, this, [this, i] { cmdColorClear_Click(i); });
    }

    CheckSyncro = new QCheckBox(QStringLiteral("すべて同色"), this);
    CheckSyncro->setObjectName(QStringLiteral("CheckSyncro"));
    connect(CheckSyncro, &QCheckBox::toggled, this, [this] { CheckSyncro_Click(); });

    OKButton = MakeOkButton(this);
    OKButton->setEnabled(false);
    CancelButton = MakeCancelButton(this);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CheckSyncro);
    bottom->addStretch(1);
    bottom->addWidget(OKButton);
    bottom->addWidget(CancelButton);

    auto *top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addSpacing(6);
    top->addLayout(bottom);
    top->setSizeConstraint(QLayout::SetFixedSize);
}

dlg4Color::~dlg4Color() = default;

void dlg4Color::setSync(bool ticked)
{
    if (CheckSyncro->isChecked() == ticked)
        CheckSyncro_Click(); // the program's own setting runs the handler too
    else
        CheckSyncro->setChecked(ticked);
}

void dlg4Color::Form_Load()
{
    m_target = std::make_unique<EditorTarget>(kName, Codes(), mdlCSS::FourColorTarget, members().sel);
    TargetValue v;
    if (!m_target->read(v))
        return;
    switch (m_target->kind()) {
    case TargetKind::D:
        if (v.text.isEmpty())
            setSync(true);
        else
            GetVal(v.text);
        break;
    case TargetKind::P:
        GetVal(v.text);
        break;
    default:
        setSync(true);
        break;
    }
}

void dlg4Color::GetVal(const QString &text)
{
    Trapped("dlg4Color.GetVal", [&] {
        for (int i = 0; i < 4; ++i) {
            lblColor[size_t(i)]->setCaption(QString());
            picColor[size_t(i)]->setColor(NoColorValue);
        }
        const QStringList parts = SplitFourSides(text);
        for (int i = 0; i < int(parts.size()); ++i) {
            const QString part = parts.at(i).trimmed();
            if (!part.isEmpty())
                lblColor[size_t(i)]->setCaption(part);
            picColor[size_t(i)]->setColor(part.isEmpty() ? NoColorValue : CssColorToLong(part));
        }
        lblColor[0]->setCaption(parts.value(0).trimmed());
        const int count = FourSideCount(parts);
        if (count == 1) {
            setSync(true);
            return;
        }
        setSync(false);
        for (int side = count; side < 4; ++side)
            copyRow(FourSideSource(side), side);
    });
}

void dlg4Color::copyRow(int from, int to)
{
    // The swatch first: the text change that follows sees the new colour.
    picColor[size_t(to)]->setColor(picColor[size_t(from)]->color());
    lblColor[size_t(to)]->setCaption(lblColor[size_t(from)]->Caption());
}

void dlg4Color::CheckSyncro_Click()
{
    Trapped("dlg4Color.Sync", [&] {
        const bool ticked = CheckSyncro->isChecked();
        for (int i = 1; i < 4; ++i) {
            if (ticked)
                copyRow(0, i);
            cmdColor[size_t(i)]->setEnabled(!ticked);
            cmdColorClear[size_t(i)]->setEnabled(!ticked);
        }
    });
}

void dlg4Color::lblColor_Change(int)
{
    OKButton->setEnabled(!lblColor[0]->Caption().isEmpty());
    if (CheckSyncro->isChecked())
        for (int i = 1; i < 4; ++i)
            copyRow(0, i);
}

void dlg4Color::cmdColor_Click(int index)
{
    m_press.run([&] {
        mdlCSS::ColorTarget = 30 + index;
        openWindow(QStringLiteral("dlg216Color"), this);
    });
}

void dlg4Color::cmdColorClear_Click(int index)
{
    picColor[size_t(index)]->setColor(NoColorValue);
    lblColor[size_t(index)]->setCaption(QString());
}

QString dlg4Color::Value() const
{
    if (CheckSyncro->isChecked())
        return lblColor[0]->Caption().trimmed();
    QStringList sides;
    for (const ValueLabel *l : lblColor)
        sides << l->Caption();
    return sides.join(QLatin1Char(' ')).trimmed();
}

void dlg4Color::OKButton_Click()
{
    m_press.run([&] {
        bool done = false;
        Trapped("dlg4Color.OK", [&] {
            if (!CheckSyncro->isChecked())
                for (int side = 1; side < 4; ++side)
                    if (lblColor[size_t(side)]->Caption().isEmpty())
                        copyRow(FourSideSource(side), side);
            if (m_target) {
                m_target->write({Value(), false, NoColorValue});
                if (m_target->kind() == TargetKind::D)
                    if (ValueSlot *slot = ValueSlots::find(kName, m_target->code()))
                        for (int i = 0; i < 4; ++i)
                            slot->setSideColor(i, picColor[size_t(i)]->color());
            }
            done = true;
        });
        if (done)
            accept();
    });
}

} // namespace kv
