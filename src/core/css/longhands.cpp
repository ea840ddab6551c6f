/*
 * Answers a property name from a fixed table that maps each shorthand to the names it sets. The
 * table is filled once, on the first lookup that needs it, by helpers that compose the regular
 * names per side; the irregular ones are written out. A lookup takes a single step and does not
 * expand its result, so every list must hold final names only, never another key of the table.
 */
#include "core/css/longhands.h"

#include "core/css/stylescanner.h"

#include <QHash>

namespace kv {

namespace {

// The prefix and suffix enclose the side: "border-" and "-width" give border-top-width,
// border-right-width and so on, while two empty strings give plain top, right, bottom, left, as
// inset needs.
QStringList sides(const char *prefix, const char *suffix)
{
    QStringList out;
    for (const char *side : {"top", "right", "bottom", "left"})
        out << QString::fromLatin1(prefix) + QString::fromLatin1(side) + QString::fromLatin1(suffix);
    return out;
}

QStringList borderSide(const char *side)
{
    const QString s = QStringLiteral("border-") + QString::fromLatin1(side);
    return {s + QStringLiteral("-width"), s + QStringLiteral("-style"), s + QStringLiteral("-color")};
}

// Keys must be in lower case, because the lookup lowers the name it is given before searching.
const QHash<QString, QStringList> &families()
{
    // Built by a lambda that runs once; being const afterwards, the table can be handed out by
    // reference and its iterators stay valid between calls.
    static const QHash<QString, QStringList> t = [] {
        QHash<QString, QStringList> f;
        f[QStringLiteral("margin")] = sides("margin-", "");
        f[QStringLiteral("padding")] = sides("padding-", "");
        f[QStringLiteral("inset")] = sides("", "");
        f[QStringLiteral("border-width")] = sides("border-", "-width");
        f[QStringLiteral("border-style")] = sides("border-", "-style");
        f[QStringLiteral("border-color")] = sides("border-", "-color");
        // Twelve names, so a border overlaps with border-top as well as with border-width.
        f[QStringLiteral("border")] = sides("border-", "-width") + sides("border-", "-style") + sides("border-", "-color");
        for (const char *side : {"top", "right", "bottom", "left"})
            f[QStringLiteral("border-") + QString::fromLatin1(side)] = borderSide(side);
        // Corners join two sides in one name, which the side helper cannot compose.
        f[QStringLiteral("border-radius")] = {QStringLiteral("border-top-left-radius"), QStringLiteral("border-top-right-radius"),
                                             QStringLiteral("border-bottom-right-radius"),
                                             QStringLiteral("border-bottom-left-radius")};
        f[QStringLiteral("background-position")] = {QStringLiteral("background-position-x"),
                                                    QStringLiteral("background-position-y")};
        // The position is listed by its two axes, not as background-position, which is itself a
        // key and would not be expanded.
        f[QStringLiteral("background")] = {QStringLiteral("background-color"),      QStringLiteral("background-image"),
                                           QStringLiteral("background-repeat"),     QStringLiteral("background-attachment"),
                                           QStringLiteral("background-position-x"), QStringLiteral("background-position-y"),
                                           QStringLiteral("background-size"),       QStringLiteral("background-origin"),
                                           QStringLiteral("background-clip")};
        // The font shorthand also resets line-height, although the name does not begin with
        // "font-".
        f[QStringLiteral("font")] = {QStringLiteral("font-style"),   QStringLiteral("font-variant"),
                                     QStringLiteral("font-weight"),  QStringLiteral("font-stretch"),
                                     QStringLiteral("font-size"),    QStringLiteral("line-height"),
                                     QStringLiteral("font-family")};
        f[QStringLiteral("list-style")] = {QStringLiteral("list-style-type"), QStringLiteral("list-style-position"),
                                           QStringLiteral("list-style-image")};
        f[QStringLiteral("text-decoration")] = {QStringLiteral("text-decoration-line"), QStringLiteral("text-decoration-style"),
                                                QStringLiteral("text-decoration-color"),
                                                QStringLiteral("text-decoration-thickness")};
        f[QStringLiteral("outline")] = {QStringLiteral("outline-color"), QStringLiteral("outline-style"),
                                        QStringLiteral("outline-width")};
        f[QStringLiteral("overflow")] = {QStringLiteral("overflow-x"), QStringLiteral("overflow-y")};
        f[QStringLiteral("columns")] = {QStringLiteral("column-width"), QStringLiteral("column-count")};
        f[QStringLiteral("flex")] = {QStringLiteral("flex-grow"), QStringLiteral("flex-shrink"), QStringLiteral("flex-basis")};
        f[QStringLiteral("flex-flow")] = {QStringLiteral("flex-direction"), QStringLiteral("flex-wrap")};
        f[QStringLiteral("gap")] = {QStringLiteral("row-gap"), QStringLiteral("column-gap")};
        f[QStringLiteral("grid-gap")] = f[QStringLiteral("gap")];
        // The older names of the gap longhands set the same values.
        f[QStringLiteral("grid-row-gap")] = {QStringLiteral("row-gap")};
        f[QStringLiteral("grid-column-gap")] = {QStringLiteral("column-gap")};
        return f;
    }();
    return t;
}

} // namespace

QStringList Longhands(const QString &property)
{
    // Tested before lowering, since --Main and --main are different properties.
    if (StyleScanner::isCustomProperty(property))
        return {property};
    const QString key = property.toLower();
    const auto it = families().constFind(key);
    // The result is never empty: "Color" is no key and gives just color, while "GAP" gives row-gap
    // and column-gap.
    return it == families().cend() ? QStringList{key} : *it;
}

} // namespace kv
