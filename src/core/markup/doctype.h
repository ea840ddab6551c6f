#pragma once
// Document type declarations: finding the one in a text, telling its kind,
// composing the declarations and html start tags of the DOCTYPE setter.
#include <QString>
#include <QStringView>

namespace kv {

class EditBuffer;

namespace DocType {

// Rows of the DOCTYPE list.
constexpr int RowCount = 11;
constexpr int RowOther = 9;   // "その他": the declaration stays
constexpr int RowNone = 10;   // "(なし)": the declaration is removed

// The caption of a row as the list shows it.
QString Caption(int row);
// Rows 5 to 8 write XHTML.
bool IsXhtmlRow(int row);

// The encoding name of the xml declaration for a CodeType.
QString EncodingName(int codeType);

// The declaration a row writes (no line break at its end): "" for "(なし)",
// a null string for "その他".
QString Declaration(int row, const QString &encodingName);

// The row that fits a declaration text ("<!DOCTYPE" through ">").
int RowOf(QStringView declaration);

// Where the declaration stands, and the row that fits it.
struct Location
{
    bool XmlDeclFirst = false;
    int DeclStart = 0;
    int DeclLength = 0;   // 0: a new declaration is inserted at DeclStart
    int Row = RowNone;
};

// Finds the declaration of a text, outside comments. Only a declaration
// closed before the html start tag counts, so the range never reaches
// into that tag. An xml declaration at the top goes with the range, also
// when there is no declaration to replace, and so does one standing right
// before the declaration, so that a text never ends up with two of them.
Location Find(QStringView text);

// The html start tag as a browser reads it ("<html" and a blank, "/" or
// ">", not inside a comment): its position and length through its ">";
// length 0 when there is none.
struct Span
{
    int start = -1;
    int length = 0;
};
Span FindHtmlStartTag(QStringView text);

// The html start tag of a row. The old tag's attributes other than lang,
// xml:lang and xmlns are kept, in their order, after the row's own.
QString HtmlStartTag(int row, QStringView oldTag = {});

// Writes a row into the buffer as one change: the html start tag, then the
// declaration over [declStart, declStart + declLength) (unless the row is
// "その他"). The caret ends behind the declaration, or behind the html
// start tag for "その他".
void Apply(EditBuffer &buffer, int declStart, int declLength, int row, const QString &encodingName);

} // namespace DocType
} // namespace kv
