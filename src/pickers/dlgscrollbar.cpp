/*
 * Edits the seven scrollbar colours of the "html,body" rule. Form_Load reads them through GetVal
 * into the static Members and onto the labels, and the row buttons then change only what is shown.
 * OK copies the captions back into Members, and SBarString turns them into one rule inside a write
 * session, committed only if everything succeeded. Names, colours, priorities and widgets share
 * one row index.
 */
#include "pickers/dlgscrollbar.h"

#include "core/common/doevents.h"
#include "core/text/editbuffer.h"
#include "core/common/errortrap.h"
#include "core/common/mdlcss.h"
#include "core/css/rulewriter.h"
#include "core/css/styleblock.h"
#include "core/values/wizardvalues.h"
#include "core/common/busycursor.h"
#include "platform/services.h"

#include <QGridLayout>
#include <QPushButton>

namespace kv {

namespace {
const QString kName = QStringLiteral("dlgScrollBar");
const QString kSelector = QStringLiteral("html,body");
// Must keep the order of PropertyNames, since a row's caption and its property are paired only by
// index.
const char16_t *const kRowLabels[dlgScrollBar::Rows] = {
    u"基本:", u"表面:", u"矢印:", u"ハイライト　:", u"ﾎﾞﾀﾝのﾊｲﾗｲﾄ:", u"シャドウ:", u"ﾎﾞﾀﾝのｼｬﾄﾞｳ:"};
} // namespace

const dlgScrollBar::Texts &dlgScrollBar::PropertyNames()
{
    static const Texts names{
        QStringLiteral("scrollbar-base-color"),      QStringLiteral("scrollbar-face-color"),
        QStringLiteral("scrollbar-arrow-color"),     QStringLiteral("scrollbar-highlight-color"),
        QStringLiteral("scrollbar-3dlight-color"),   QStringLiteral("scrollbar-shadow-color"),
        QStringLiteral("scrollbar-darkshadow-color")};
    return names;
}

dlgScrollBar::dlgScrollBar(QWidget *parent) : EditorDialog(parent, kName, QStringLiteral("スクロールバー(IE拡張)"))
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    makeColorRows(this, grid, kRowLabels, 60, 130, Qt::AlignRight, [this](int i) { cmdColor_Click(i); },
                  [this](int i) { cmdColorClear_Click(i); });
    makeOkCancel();
    // Stays disabled until Form_Load has read the colours. GetVal calls DoEvents between rows, and
    // an early OK would write captions that are not filled yet.
    OKButton->setEnabled(false);
    ContentOverButtons(this, grid, okCancelRow());
}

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
            // The priority is split off because the label shows the value alone; it is kept in
            // Members and written back with the colour.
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
    m_press.run([&] { pickColor(60 + index); });
}

// Changes the widgets only; Members takes the empty caption at OK.
void dlgScrollBar::cmdColorClear_Click(int index)
{
    ClearColor(lblColor[size_t(index)], picColor[size_t(index)]);
}

// Returns false if composing the rule raised an error, which makes OK skip the commit.
bool dlgScrollBar::SBarString(RuleWriteSession &session)
{
    bool ok = false;
    Trapped("dlgSBar.SBarString", [&] {
        const Members &m = members();
        RuleSpec rule;
        rule.lookup = kSelector;
        // Governs a rule left with no declarations, as when all seven colours have been cleared.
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
        // The window is hidden before the work ends, so a repeated press must not write a second
        // time.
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
                // Only DocKind 0 needs a style block prepared first; for other kinds the test
                // short-circuits and the rule is written directly.
                if (mdlCSS::DocKind != 0 || session.PrepareStyleBlock())
                    if (SBarString(session))
                        session.Commit();
            }
            ResetBusyCursor();
            services().SetCssView();
            finished = true;
        });
        // Repeated because an error can leave the block above before its own reset.
        ResetBusyCursor();
        // Hidden already: even after an error it must not stay as an
        // invisible modal window.
        done(finished ? QDialog::Accepted : QDialog::Rejected);
    });
}

} // namespace kv
