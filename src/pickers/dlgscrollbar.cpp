#include "pickers/dlgscrollbar.h"

#include "core/doevents.h"
#include "core/editbuffer.h"
#include "core/errortrap.h"
#include "core/mdlcss.h"
#include "core/rulewriter.h"
#include "core/styleblock.h"
#include "core/wizardvalues.h"
#include "core/busycursor.h"
#include "platform/services.h"
#include "pickers/targets.h"
#include "platform/modalrunner.h"
#include "platform/windowregistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString kName = QStringLiteral("dlgScrollBar");
const QString kSelector = QStringLiteral("html,body");
const char16_t *const kRowLabels[dlgScrollBar::Rows] = {
    u"基本:", u"表面:", u"矢印:", u"ハイライト　:", u"ﾎﾞﾀﾝのﾊｲﾗｲﾄ:", u"シャドウ:", u"ﾎﾞﾀﾝのｼｬﾄﾞｳ:"};
} // namespace

dlgScrollBar::Members &dlgScrollBar::members()
{
    static Members m;
    return m;
}

const dlgScrollBar::Texts &dlgScrollBar::PropertyNames()
{
    static const Texts names{
        QStringLiteral("scrollbar-base-color"),      QStringLiteral("scrollbar-face-color"),
        QStringLiteral("scrollbar-arrow-color"),     QStringLiteral("scrollbar-highlight-color"),
        QStringLiteral("scrollbar-3dlight-color"),   QStringLiteral("scrollbar-shadow-color"),
        QStringLiteral("scrollbar-darkshadow-color")};
    return names;
}

int dlgScrollBar::Open(QWidget *owner)
{
    dlgScrollBar dlg(owner ? owner : topWindow());
    dlg.setWindowModality(Qt::ApplicationModal);
    dlg.Form_Load();
    return platform::RunModal(&dlg);
}

dlgScrollBar::dlgScrollBar(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("スクロールバー(IE拡張)"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    for (int i = 0; i < Rows; ++i) {
        const size_t n = size_t(i);
        Label1[n] = new QLabel(QString::fromUtf16(kRowLabels[i]), this);
        Label1[n]->setObjectName(ControlArrayName(QStringLiteral("Label1"), i));
        lblColor[n] = new ValueLabel(this);
        lblColor[n]->setObjectName(ControlArrayName(QStringLiteral("lblColor"), i));
        lblColor[n]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        lblColor[n]->setAutoFillBackground(true);
        lblColor[n]->setBackgroundRole(QPalette::Base);
        lblColor[n]->setMinimumWidth(130);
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
        grid->addWidget(Label1[n], i, 0, Qt::AlignRight);
        grid->addWidget(lblColor[n], i, 1);
        grid->addWidget(picColor[n], i, 2);
        grid->addWidget(cmdColor[n], i, 3);
        grid->addWidget(cmdColorClear[n], i, 4);

        new LabelSlot(QStringLiteral("dlg216Color"), 60 + i, lblColor[n], picColor[n], this);
        connect(cmdColor[n], &QPushButton::clicked, this, [this, i] { cmdColor_Click(i); });
        connect(cmdColorClear[n], &QPushButton::clicked, this, [this, i] { cmdColorClear_Click(i); });
    }

    OKButton = MakeOkButton(this);
    OKButton->setEnabled(false);
    CancelButton = MakeCancelButton(this);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto *top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addSpacing(6);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);
}

dlgScrollBar::~dlgScrollBar() = default;

void dlgScrollBar::Form_Load()
{
    members().SBarName = PropertyNames();
    GetVal();
    ResetBusyCursor();
    OKButton->setEnabled(true);
}

void dlgScrollBar::GetVal()
{
    Members &m = members();
    Trapped("dlgSBar.GetVal", [&] {
        GetCssWorkArea();
        for (int i = 0; i < Rows; ++i) {
            const size_t n = size_t(i);
            const ValuePriority v = SplitPriority(GetCssValue(QStringLiteral("HTML,BODY"), m.SBarName[n]));
            m.SBarColor[n] = v.value;
            m.SBarPriority[n] = v.priority;
            lblColor[n]->setCaption(v.value);
            picColor[n]->setColor(v.value.isEmpty() ? NoColorValue : CssColorToLong(v.value));
            DoEvents();
        }
    });
}

void dlgScrollBar::cmdColor_Click(int index)
{
    m_press.run([&] {
        mdlCSS::ColorTarget = 60 + index;
        openWindow(QStringLiteral("dlg216Color"), this);
    });
}

void dlgScrollBar::cmdColorClear_Click(int index)
{
    lblColor[size_t(index)]->setCaption(QString());
    picColor[size_t(index)]->setColor(NoColorValue);
}

bool dlgScrollBar::SBarString(RuleWriteSession &session)
{
    bool ok = false;
    Trapped("dlgSBar.SBarString", [&] {
        const Members &m = members();
        RuleSpec rule;
        rule.lookup = kSelector;
        rule.empty = EmptyRule::Delete;
        for (int i = 0; i < Rows; ++i)
            rule.own.push_back({m.SBarName[size_t(i)], m.SBarColor[size_t(i)], m.SBarPriority[size_t(i)]});
        session.WriteRule(rule);
        ok = true;
    });
    return ok;
}

void dlgScrollBar::OKButton_Click()
{
    m_press.run([&] {
        if (m_done)
            return;
        m_done = true;
        bool finished = false;
        Trapped("dlgSBar.OK", [&] {
            Members &m = members();
            for (int i = 0; i < Rows; ++i)
                m.SBarColor[size_t(i)] = lblColor[size_t(i)]->Caption();
            hide();
            SetBusyCursor();
            if (EditBuffer *doc = mdlCSS::rtxDesign) {
                // Composed on a copy: the document takes it as one change,
                // and nothing when there is no place for the rule or the
                // composing failed.
                RuleWriteSession session(*doc);
                if (mdlCSS::DocKind != 0 || session.PrepareStyleBlock())
                    if (SBarString(session))
                        session.Commit();
            }
            ResetBusyCursor();
            services().SetCssView();
            finished = true;
        });
        ResetBusyCursor();
        // Hidden already: even after an error it must not stay as an
        // invisible modal window.
        done(finished ? QDialog::Accepted : QDialog::Rejected);
    });
}

} // namespace kv
