/*
 * Holds the shared state and the routines that reset it, report errors and show the caret line.
 * Panel numbers index the text array directly, which leaves slot 0 unused.
 */
#include "core/common/mdlcss.h"

#include "core/text/editbuffer.h"
#include "core/common/msgbox.h"
#include "core/common/resetregistry.h"

void StatusPanels::setPanelText(int panel, const QString &text)
{
    if (panel >= 1 && panel <= 4)
        m_text[size_t(panel)] = text;
}

QString StatusPanels::panelText(int panel) const
{
    return (panel >= 1 && panel <= 4) ? m_text[size_t(panel)] : QString();
}

namespace mdlCSS {

SharedState Shared;

void ResetState()
{
    // Assigned in place: the header's names are references to members of this object and stay
    // bound to it. The registered resets run afterwards and so see the cleared state.
    Shared = SharedState{};
    kv::RunResets();
}

void ShowErrorInfo(const QString &place, int number, const QString &description)
{
    // Calling an empty std::function would throw, here in the middle of reporting an error.
    if (CloseSplash)
        CloseSplash();
    const QString text = QStringLiteral("ご迷惑をおかけします.想定外の事象が発生しました.")
                         + QLatin1String("\r\n") + QStringLiteral("場所: ") + place
                         + QLatin1String("\r\n") + QStringLiteral("番号: ") + QString::number(number)
                         + QLatin1String("\r\n") + QStringLiteral("内容: ") + description;
    kv::MsgBox(text, kv::vbOKOnly | kv::vbCritical | kv::vbSetForeground,
               QStringLiteral("エラー情報"));
}

void ShowLineNumber()
{
    if (!rtxDesign || !StatusBar1)
        return;
    StatusBar1->setPanelText(1, QString::number(rtxDesign->LineFromChar(-1) + 1)
                                    + QStringLiteral("行目"));
}

} // namespace mdlCSS
