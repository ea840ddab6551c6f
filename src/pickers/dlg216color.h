#pragma once
// The colour picker "カラーパレット(基本色 & セーフカラー)": web-safe palette
// over four hue tabs, base, grey and sample swatches, "transparent", the
// system colour dialog and the typed-colour dialog. OK hands the colour to
// the target named by ColorTarget.
#include "core/valuetarget.h"

#include <QColor>
#include <QDialog>
#include <array>
#include <memory>

#include "pickers/controls.h"

class QPushButton;
class QTabBar;
class QGroupBox;

namespace kv {

class dlg216Color : public QDialog
{
    Q_OBJECT
public:
    // Flags of the code table.
    enum : unsigned { Transparent = 1, SwatchFirst = 2 };
    static const TargetTable &Codes();

    // Members kept from one opening to the next (codes 40 and 41 only).
    struct Members
    {
        SelectedDeclaration sel;
    };
    static Members &members();

    // The registered opener: builds the picker afresh, loads it and shows it
    // application-modal over the owner (the topmost window without one).
    static int Open(QWidget *owner);

    explicit dlg216Color(QWidget *parent = nullptr);
    ~dlg216Color() override;

    QTabBar *TabStrip1 = nullptr;
    std::array<ColorSwatch *, 63> picColor{};
    std::array<ColorSwatch *, 6> picBasic{};
    std::array<ColorSwatch *, 8> picGrey{};
    std::array<ColorSwatch *, 20> Picture3{};
    ColorSwatch *picSelectedColor = nullptr;
    ValueLabel *lblColorHex = nullptr;
    QPushButton *cmdFullColor = nullptr;
    QPushButton *cmdTransparent = nullptr;
    QPushButton *cmdFreeColor = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void Form_Load();
    void TabStrip1_Click();
    void SetRed();
    void SetBlue();
    void SetGreen();
    void SetYellow();
    void Swatch_Click(ColorSwatch *swatch);
    void cmdTransparent_Click();
    void cmdFullColor_Click();
    void cmdFreeColor_Click();
    void lblColorHex_Change();
    void OKButton_Click();

    // The palette of a tab, in grid order, as 0xRRGGBB.
    static const std::vector<quint32> &TabColors(int tab);

private:
    void fillPalette(const char *tag, int tab);

    std::unique_ptr<EditorTarget> m_target;
    QColor m_fullColor = Qt::black;
    OncePerPress m_press;
};

} // namespace kv
