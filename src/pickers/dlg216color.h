#pragma once
// The colour picker "カラーパレット(基本色 & セーフカラー)": web-safe palette
// over four hue tabs, base, grey and sample swatches, "transparent", the
// system colour dialog and the typed-colour dialog. OK hands the colour to
// the target named by ColorTarget.
#include "pickers/editordialog.h"

#include <QColor>

class QTabBar;
class QGroupBox;

namespace kv {

class dlg216Color : public EditorWindow<dlg216Color, true>
{
    Q_OBJECT
public:
    // Flags of the code table.
    enum : unsigned { Transparent = 1, SwatchFirst = 2 };
    static const TargetTable &Codes();

    explicit dlg216Color(QWidget *parent = nullptr);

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

    void Form_Load() override;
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
    void OKButton_Click() override;

    // The palette of a tab, in grid order, as 0xRRGGBB.
    static const std::vector<quint32> &TabColors(int tab);

protected:
    void loaded() override;

private:
    void fillPalette(const char *tag, int tab);

    QColor m_fullColor = Qt::black;
    // The declaration's value as read and the colour shown at load.
    QString m_read;
    QString m_loaded;
};

} // namespace kv
