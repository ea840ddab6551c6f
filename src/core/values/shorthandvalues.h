#pragma once
// The background, border and font shorthands without their dialogs: the
// keyword tables of their lists, reading a value into its parts and
// joining the parts again.
#include "core/values/shorthandreader.h"
#include "core/values/wizardvalues.h"

#include <QString>
#include <QStringList>

namespace kv {

// Not-set row of the font-family lists.
extern const QString kUnsetRow; // "(未指定)"

// Parts joined by one blank each; then every run of three blanks becomes
// one, then every run of two, and the text is trimmed.
QString JoinShorthand(const QStringList &parts);

// --- background
// The same repeat and attachment rows as the wizards.
inline const KeywordTable &BackgroundRepeatKeywords() { return BackRepeatKeywords(); }
inline const KeywordTable &BackgroundAttachmentKeywords() { return BackAttachmentKeywords(); }
// Colour names of the background reading, spelt as written back ("Gray").
const QStringList &BackgroundColorNames();

struct BackgroundParts
{
    QString color;
    QString image; // "url(...)" as written
    QString repeat;
    QString attachment;
    QString posX;
    QString posY;
    // Where each part stood in the value read (empty: it was not there).
    TextSpans colorAt, imageAt, repeatAt, attachmentAt, posXAt, posYAt;
};
BackgroundParts ReadBackground(const QString &value);

// --- border
const KeywordTable &BorderStyleKeywords(); // none "(なし)" ... hidden "(表示しない)"
const KeywordTable &BorderWidthKeywords(); // thin, medium, thick
// The unit rows of the border width: "ピクセル" ... "pc", then the empty
// row of a bare number.
const QStringList &BorderUnitRows();
const QStringList &BorderColorNames();

struct BorderParts
{
    QString style;
    QString width;
    QString color;
    TextSpans styleAt, widthAt, colorAt;
};
BorderParts ReadBorder(const QString &value);

// --- font
const KeywordTable &FontDialogStyleKeywords(); // normal "通常", italic "斜体", oblique
const KeywordTable &FontVariantKeywords();     // normal, small-caps

struct FontParts
{
    QString style;
    QString variant;
    QString weight;
    QString size;
    QString lineHeight;
    QString family;
    // The line height's stretch holds its "/" and any keyword after it
    // ("/normal") the reading drops.
    TextSpans styleAt, variantAt, weightAt, sizeAt, lineHeightAt, familyAt;
};
FontParts ReadFont(const QString &value);

// The family the font dialog writes for its combo's text: "(未指定)" and
// "" give sans-serif, a font row its list, any other text trimmed.
QString FontDialogFamily(const QString &comboText);
// The rows of the font-family editor and the font dialog: "(未指定)", the
// four font rows and the three generic rows.
QStringList FontFamilyEditorRows();

} // namespace kv
