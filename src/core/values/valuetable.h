#pragma once
// Values offered in the value list after a property was inserted from the
// property list: CSS keywords as they are written, and bracketed labels that
// stand for a value editor.
#include <QString>
#include <QStringList>
#include <vector>

namespace kv {

struct ListValueRow
{
    QString property;
    QStringList items;
};

// Every row, in the order the names are tested.
const std::vector<ListValueRow> &ListValueTable();

// The items of the row whose property equals the name (letter case
// included); empty, with *found false, when there is none.
QStringList ListValueItems(const QString &property, bool *found = nullptr);

// The bracketed labels that open a value editor instead of being written.
const QStringList &ValueEditorLabels();
bool IsValueEditorLabel(const QString &item);

} // namespace kv
