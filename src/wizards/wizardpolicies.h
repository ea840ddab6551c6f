#pragma once
// The menu, table, list and inline wizards as data: where each departs
// from the common wizard sequence, and the element rows of the two wizards
// that choose an element.
#include "wizards/csswizardbase.h"

#include <vector>

namespace kv {

WizardPolicy MenuWizardPolicy();
WizardPolicy TableWizardPolicy();
WizardPolicy ListWizardPolicy();
WizardPolicy InlineWizardPolicy();

std::vector<SelectorRow> ListElementRows();
std::vector<SelectorRow> InlineElementRows();

} // namespace kv
