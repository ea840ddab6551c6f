#pragma once
// Finding, selecting, reading and inserting style rules and declarations in
// the design pane's text (mdlCSS::rtxDesign), and the work area
// mdlCSS::CssWorkArea. Selectors compare upper-cased, properties too (custom
// properties, "--name", exactly); every search for tags ignores letter case.
// Each operation on the pane also takes an edit buffer of its own, so that
// windows and tests can work on a buffer that is not the design pane.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kv {

class EditBuffer;

struct CssDeclaration
{
    QString Selector;
    QString Property;
    QString Value;
    int Handled = 0;
};

// Makes sure an HTML document has a head with a style element and puts the
// caret where rules go. Its body and head tags are those of the markup,
// never words in a comment, script or style text. False (after the message) when the document has
// neither a body nor a head to put it in, when a style element written there
// would close a comment, style element or quote left open before it, or when
// the rules written there would not be read back (a head closed again after
// the body, a style start tag without its ">"); callers then write nothing.
bool SetStyleTag();
bool SetStyleTag(EditBuffer &ed);

// Selects the rule of the selector from its first character through its
// "}". `occurrence` picks a later rule of the same selector (1 = the first).
// 1 selected, 0 not.
int SelectCssRule(const QString &selector, int occurrence = 1);
int SelectCssRule(EditBuffer &ed, const QString &selector, int occurrence = 1);

// Inserts a line break where a new rule goes and leaves the caret before it.
void SetNewRulePos(const QString &text);
void SetNewRulePos(EditBuffer &ed, const QString &text);

// The property names of the selector's rule, each followed by ",".
QString GetRuleProperties(const QString &selector);
QString GetRuleProperties(EditBuffer &ed, const QString &selector);

// Selects one declaration of the selector's rule, from its property name
// through its ";". 1 selected, 0 not.
int SelectCssProperty(const QString &selector, const QString &property,
                      int ruleOccurrence = 1, int propertyOccurrence = 1);
int SelectCssProperty(EditBuffer &ed, const QString &selector, const QString &property,
                      int ruleOccurrence = 1, int propertyOccurrence = 1);

// Value and priority ("!important") of the selected declaration. 1 read, 0 not.
int GetSelValue(QString &value, QString &priority);
int GetSelValue(const EditBuffer &ed, QString &value, QString &priority);

// The value of a property of a selector in the work area; "" when none.
// The last rule that declares it wins. The second form reads the given work
// area instead.
QString GetCssValue(const QString &selector, const QString &property);
QString GetCssValue(const QString &workArea, const QString &selector, const QString &property);

// Rebuilds mdlCSS::CssWorkArea from the design pane; the caret goes to the
// start of the text. The second form reads the given buffer.
void GetCssWorkArea();
void GetCssWorkArea(EditBuffer &ed);

// Text as the work area holds it: line breaks removed, tabs and ideographic
// spaces as blanks, blanks trimmed.
QString NormalizeAsWorkArea(QStringView s);

// Where the head of an HTML text lies: the first head start tag ("<header"
// is another element) and the last "</head>", letter case ignored, that
// stand in the markup (not in a comment, an attribute value, script or
// style text); -1 where missing.
struct HeadTags
{
    int open = -1;
    int close = -1;
};
HeadTags FindHeadTags(QStringView text);
// The same for a buffer's text, scanned once per change of the buffer and
// shared by every reader until the next change.
HeadTags FindHeadTags(const EditBuffer &ed);

// Position of the first style start tag ("<style" followed by ">", "/" or
// white space) in the markup of t[from, to), not one in a comment, an
// attribute value or another tag; -1 when none.
int FindStyleStartTag(QStringView t, int from, int to);

// The paths of the "@import" statements of style text, in order.
QStringList GetImportPaths(QStringView css);

} // namespace kv
