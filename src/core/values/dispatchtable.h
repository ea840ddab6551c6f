#pragma once
// Which window opens for what the author points at, and which target codes
// its opener stores first: the style tree's property pop-up ("ダイアログを
// 開く"), its selector pop-up ("ウィザードを開く"), and the bracketed items
// of the value list and of the tag-style editor's value box. Constant data;
// the windows open by name through the window registry.
#include <QString>
#include <array>
#include <vector>

namespace kv {

// One target variable and the code stored into it; a null variable stores
// nothing (the variable keeps its last writer's value).
struct CodeStore
{
    int *variable = nullptr;
    int value = 0;
};

using CodeStores = std::array<CodeStore, 3>;

// Stores the codes of a row.
void StoreCodes(const CodeStores &stores);

struct DialogRow
{
    const char *properties;   // blank-separated, in test order
    const char *window;
    CodeStores stores;
};

struct WizardRow
{
    const char *names;        // blank-separated prefixes or whole selectors
    const char *window;
};

struct ValueItemRow
{
    const char16_t *label;
    const char *window;
    CodeStores list;          // opened from the design pane's value list
    CodeStores tag;           // from the tag-style editor's value box; none: opens nothing
};

const std::vector<DialogRow> &DialogRows();
const std::vector<WizardRow> &WizardPrefixRows();
const std::vector<WizardRow> &WizardSelectorRows();
const std::vector<ValueItemRow> &ValueItemRows();

// The properties of a row, in test order.
QStringList RowNames(const char *names);

// The first row whose property equals the node text, lower-cased; null
// when no dialog fits.
const DialogRow *FindDialogRow(const QString &nodeText);
// The wizard of a selector node: prefixes first, then whole selectors,
// both lower-cased; empty when none fits.
QString FindWizard(const QString &selector);
// The row of a bracketed item, compared exactly; null for any other item.
const ValueItemRow *FindValueItemRow(const QString &item);

} // namespace kv
