/*
 * Turns the parameter cells of an item's working copy into text, fills the combos that edit them,
 * and writes choices, cuts and pastes back into the copy. column_of maps a column number to its
 * meaning under the project's options, which shift the key column. A centre combo needs two steps
 * in order: filling it stores the centres in s.comboItems, and chosen_centre later turns an
 * entry's value back into a centre. Centre and key are coupled, because a key outside the built-in
 * ones must match the products its item's centre serves.
 */
#include "editors/editor_assignments.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "framework/grid_helpers.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "model/data_blocks/block_defaults.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "toolkit/gui/tkit_combo.h"

namespace assignments {

namespace {

constexpr int listedTopCentres = 6;
constexpr int centreIndentLevel = 2;  // the root's children are not indented
constexpr int maxProductFlags = 20;
// "The cost centre chosen has been deleted ...": a stale entry of the combo.
constexpr int centreNoLongerListedText = 1894;
// The frame refuses typing into a cell that shows it.
constexpr const char* notApplicable = noValueMark;

const ProjectData& project(int slot) { return slots[slot].data; }

// Null both for a missing centre and for one whose block is not CostCentreData. centre_serves then
// refuses every product, and item_flags leaves all flags at 0.
const std::int16_t* centre_flags(const InputItem* centre) {
  const auto* data = centre ? dynamic_cast<const CostCentreData*>(centre->data.get()) : nullptr;
  return data ? data->image.productFlags : nullptr;
}

// Every product flagged.
std::vector<std::int16_t> all_products(int slot) {
  // The count is clamped at 0 because a negative one would become a huge size in the cast.
  return std::vector<std::int16_t>(static_cast<std::size_t>(std::max(project(slot).productCount(), 0)), 1);
}

std::string centre_name(const InputItem* centre, int output, int slot) {
  return centre ? item_name(centre->nameNumber, centre->listKind, output, slot) : std::string();
}

// Lists depth first, each centre before its children. The limit counts top-level centres whether
// or not they serve the product, so a filter never pulls in a seventh one; below the top there is
// no limit. Children are tested on their own, so one can be listed without its parent.
void list_centres(InputItem* centre, int product, std::vector<InputItem*>& out, int limit) {
  for (int n = 0; centre && (limit < 0 || n < limit); centre = centre->nextSibling, ++n) {
    if (product < 0 || centre_serves(centre, product)) out.push_back(centre);
    list_centres(centre->firstChild, product, out, -1);
  }
}

// The flags a key of row 1's item must match: its centre's with cost
// centres on (an item without one is given the first), else every product.
std::vector<std::int16_t> item_flags(TableEditorState& s, ItemData& copy, bool* anyDefined) {
  *anyDefined = false;
  if (project(s.slot).image.costCentresEnabled) {
    // This changes the working copy, not just the result: merely asking for the flags gives an
    // item its first centre. Callers that show the centre must redraw it.
    if (!copy.costCentreItem) copy.costCentreItem = first_centre(s.slot);
    std::vector<std::int16_t> flags(static_cast<std::size_t>(std::max(project(s.slot).productCount(), 0)), 0);
    if (const std::int16_t* f = centre_flags(copy.costCentreItem)) {
      // A centre holds flags for 20 products at most, so later products keep 0 and count as not
      // served.
      for (std::size_t p = 0; p < flags.size() && p < maxProductFlags; ++p) flags[p] = f[p];
    }
    return flags;
  }
  return all_products(s.slot);
}

// The key column follows the centre column when there is one: 4 with cost centres on, otherwise 3.
// 0 means that the project shows no key column.
int key_column(int slot) {
  if (!keys_in_use(slot)) return 0;
  return project(slot).image.costCentresEnabled ? 4 : 3;
}

}  // namespace

bool keys_in_use(int slot) { return project(slot).image.allocationKeysEnabled && project(slot).productCount() > 1; }

int column_count(int slot) { return 2 + (project(slot).image.costCentresEnabled ? 1 : 0) + (keys_in_use(slot) ? 1 : 0); }

Column column_of(int slot, int column) {
  if (column == escalationColumn) return Column::escalation;
  if (column == currencyColumnColumn) return Column::currencyColumn;
  if (column == 3 && project(slot).image.costCentresEnabled) return Column::costCentre;
  // The test against 0 is needed because key_column returns 0 when keys are not in use, and column
  // 0 would then pass for the key column.
  if (column == key_column(slot) && column != 0) return Column::allocationKey;
  return Column::none;
}

std::string heading(int slot, int column, int output) {
  switch (column_of(slot, column)) {
    case Column::escalation: return text_by_number(text_number::escalationHeading, output);
    case Column::currencyColumn: return text_by_number(text_number::currencyColumnHeading, output);
    case Column::costCentre: return text_by_number(text_number::costCentreHeading, output);
    case Column::allocationKey: return text_by_number(text_number::keyHeading, output);
    default: return {};
  }
}

std::string fixed_decimals_text(double value, CellUse use) {
  char plain[64];
  std::snprintf(plain, sizeof plain, "%.2f", value);
  std::string text = plain;
  format_number_text(text, use == CellUse::clipboard ? 1 : 0, use == CellUse::input ? maxValueLength : 0);
  return text;
}

// Only the escalation column writes *nonZero; for the other columns the caller's value stays as it
// was.
std::string cell_text(const TableEditorState& s, const ItemData& copy, int product, int column, CellUse use,
                      int* nonZero, bool fixedTwoDecimals) {
  const int output = use == CellUse::print ? 1 : 0;
  const ItemDataHeader& header = *copy.header();
  switch (column_of(s.slot, column)) {
    case Column::escalation: {
      const double rate = header.escalationRate;
      *nonZero = rate != 0.0;
      return fixedTwoDecimals ? fixed_decimals_text(rate, use) : editor_number_text(rate, use);
    }
    case Column::currencyColumn:
      return text_by_number(header.currencyColumn ? text_number::foreign : text_number::local, output);
    case Column::costCentre: return centre_name(copy.costCentreItem, output, s.slot);
    case Column::allocationKey:
      if (product != -1) return notApplicable;
      return allocation_key_name(header.allocationKeyNumber, output, s.slot);
    default: return {};
  }
}

// Null when the project has no centre root or the root has no children, so callers must cope with
// an item that still has no centre.
InputItem* first_centre(int slot) {
  const InputItem* root = project(slot).itemRoot(rootCostCentres);
  return root ? root->firstChild : nullptr;
}

bool centre_serves(const InputItem* centre, int product) {
  if (product < 0) return true;
  const std::int16_t* flags = centre_flags(centre);
  // Products count from 1 and flags from 0: product 3 reads flags[2]. Product 0 and products above
  // 20 are served by no centre.
  return flags && product >= 1 && product <= maxProductFlags && flags[product - 1] != 0;
}

// Built-in keys pass whatever the flags say. Any other key must exist and be defined, and unless
// anyDefined is set its products must equal the given ones exactly, not just overlap: with three
// products, a key flagged 1, 0, 1 fails against 1, 1, 1 at the second. Flags must hold one entry
// per product, or be null for none.
bool key_allowed(int key, const std::int16_t* flags, bool anyDefined, int slot) {
  if (key >= 0 && key < builtInKeyCount) return true;
  const ProjectData& data = project(slot);
  if (key < 0 || key >= static_cast<int>(data.allocationKeys.size())) return false;
  const AllocationKey& k = data.allocationKeys[static_cast<std::size_t>(key)];
  if (!k.image.defined) return false;
  if (anyDefined) return true;
  for (int p = 0; p < data.productCount(); ++p) {
    // A key may hold fewer flags than the project has products; the missing ones count as 0.
    const std::int16_t own = p < static_cast<int>(k.productFlags.size()) ? k.productFlags[static_cast<std::size_t>(p)] : 0;
    if ((own != 0) != (flags && flags[p] != 0)) return false;
  }
  return true;
}

void ensure_keys(int slot) {
  ProjectData& data = slots[slot].data;
  // A key count other than 0 means the project has its keys already, so repeated openings leave
  // them alone.
  if (!keys_in_use(slot) || data.image.allocationKeyCount != 0) return;
  data.image.allocationKeyCount = builtInKeyCount;
  make_allocation_keys(data, slot);
}

int fill_currency_column_combo(VgmWidget* combo, const ItemData* copy) {
  Tkit_ComboAddItem(combo, text_by_number(text_number::local, 0), 0);
  Tkit_ComboAddItem(combo, text_by_number(text_number::foreign, 0), 1);
  return copy && copy->header()->currencyColumn ? 1 : 0;
}

std::vector<InputItem*> listed_centres(int slot, int product) {
  const InputItem* root = project(slot).itemRoot(rootCostCentres);
  std::vector<InputItem*> centres;
  list_centres(root ? root->firstChild : nullptr, product, centres, listedTopCentres);
  return centres;
}

int fill_centre_combo(TableEditorState& s, VgmWidget* combo, int product, const InputItem* preset) {
  const std::vector<InputItem*> centres = listed_centres(s.slot, product);
  // Entry values are indexes into this list, so it has to start empty with each filling.
  s.comboItems.clear();
  int chosen = 0;
  for (std::size_t i = 0; i < centres.size(); ++i) {
    // Three blanks per level below the top: a centre at level 4 gets 3 * (4 - 2) = 6 blanks, one
    // at level 2 none.
    const int depth = std::max(0, centres[i]->level - centreIndentLevel);
    const std::string text = std::string(static_cast<std::size_t>(3 * depth), ' ') + centre_name(centres[i], 0, s.slot);
    s.comboItems.push_back(centres[i]);
    Tkit_ComboAddItem(combo, text.c_str(), static_cast<long>(i));
    if (centres[i] == preset) chosen = static_cast<int>(i);
  }
  return chosen;
}

// A value outside the list is refused in the same way as a deleted centre, with the error box and
// null.
InputItem* chosen_centre(TableEditorState& s, long value) {
  InputItem* centre =
      value >= 0 && value < static_cast<long>(s.comboItems.size()) ? s.comboItems[static_cast<std::size_t>(value)] : nullptr;
  // The combo was filled when its cell was entered: a centre deleted on the
  // outline since then is no longer the project's to choose.
  const std::vector<InputItem*> centres = listed_centres(s.slot, -1);
  // The stored pointer may belong to a deleted centre, so it is only compared with the fresh list
  // and not read before it is found there. The list is unfiltered; whether the centre serves the
  // product is left to the caller.
  if (centre && std::find(centres.begin(), centres.end(), centre) != centres.end()) return centre;
  show_error_box(messageGivenText, text_by_number(centreNoLongerListedText, 0));
  return nullptr;
}

int fill_combo(TableEditorState& s, VgmWidget* combo, Column what, int row, int firstRow, int lastRow, int product) {
  ItemData* copy = s.copyOf(row);
  if (what == Column::costCentre) {
    // Filtered by the product when the block is of one product, and then
    // the row's centre preset; else every centre and the root's first child.
    const bool oneProduct = copy && product != noProduct;
    const InputItem* preset = oneProduct && copy->costCentreItem ? copy->costCentreItem : first_centre(s.slot);
    return fill_centre_combo(s, combo, oneProduct ? product : -1, preset);
  }
  // Allocation keys: one item's own flags, else any defined key.
  const bool oneItem = copy && s.firstRowOf(firstRow) == s.firstRowOf(lastRow);
  // For a selection across several items the flags play no part and every defined key is offered;
  // apply_choice later tests the chosen key against each row's own item.
  bool anyDefined = true;
  std::vector<std::int16_t> flags = all_products(s.slot);
  int current = settings.defaultKeyNumber;
  if (oneItem) {
    flags = item_flags(s, *copy, &anyDefined);
    current = copy->header()->allocationKeyNumber;
  }
  // A key that no longer fits the item's products cannot be preselected, so the default takes its
  // place.
  if (!key_allowed(current, flags.data(), anyDefined, s.slot)) current = settings.defaultKeyNumber;
  int chosen = 0;
  for (int k = 0; k < allocationKeyTableSize; ++k) {
    if (!key_allowed(k, flags.data(), anyDefined, s.slot)) continue;
    // Refused keys leave no gap, so an entry's position can differ from its key number. The key
    // travels as the entry's value, and the position is kept only for the selection.
    const int position = Tkit_ComboAddItem(combo, allocation_key_name(k, interfaceTexts, s.slot).c_str(), k);
    if (k == current) chosen = position;
  }
  return chosen;
}

// Works on one row, so a choice for a block can be taken by some items and refused by others. A
// negative value, or a row without a copy, changes nothing.
void apply_choice(TableEditorState& s, int row, Column what, int value, int product) {
  ItemData* copy = s.copyOf(row);
  if (!copy || value < 0) return;
  ItemDataHeader& header = *copy->header();
  if (what == Column::currencyColumn) {
    header.currencyColumn = static_cast<std::int16_t>(value);
    editor_redraw_value(s, row, currencyColumnColumn);
    return;
  }
  if (what == Column::costCentre) {
    InputItem* centre = chosen_centre(s, value);
    if (!centre || (product != -1 && !centre_serves(centre, product))) return;
    copy->costCentreItem = centre;
    editor_redraw_value(s, row, 3);
    if (keys_in_use(s.slot)) {
      bool anyDefined = false;
      const std::vector<std::int16_t> flags = item_flags(s, *copy, &anyDefined);
      // The new centre may serve other products than the old one. If the key covers products 1 and
      // 2 and the new centre only product 1, they differ at product 2 and the key falls back to
      // the default.
      if (!key_allowed(header.allocationKeyNumber, flags.data(), false, s.slot)) {
        header.allocationKeyNumber = settings.defaultKeyNumber;
        editor_redraw_value(s, row, key_column(s.slot));
      }
    }
    return;
  }
  if (what == Column::allocationKey) {
    if (product != -1) return;
    bool anyDefined = false;
    std::vector<std::int16_t> flags = all_products(s.slot);
    if (project(s.slot).image.costCentresEnabled) {
      // Must be read before item_flags, which fills in a missing centre; afterwards the change
      // could not be detected and the centre cell would keep its old text.
      const bool hadNone = copy->costCentreItem == nullptr;
      flags = item_flags(s, *copy, &anyDefined);
      if (hadNone) editor_redraw_value(s, row, 3);
    }
    if (!key_allowed(value, flags.data(), false, s.slot)) return;
    header.allocationKeyNumber = static_cast<std::uint8_t>(value);
    editor_redraw_value(s, row, key_column(s.slot));
  }
}

// Changes only the copy and redraws nothing, unlike apply_choice. A key is reset only for an item
// common to all products, as the others show no key.
void cut_cell(TableEditorState& s, int row, Column what, int product) {
  ItemData* copy = s.copyOf(row);
  if (!copy) return;
  ItemDataHeader& header = *copy->header();
  switch (what) {
    case Column::escalation: header.escalationRate = 0.0; break;
    case Column::currencyColumn: header.currencyColumn = settings.defaultColumn; break;
    case Column::costCentre: copy->costCentreItem = block_defaults::cost_centre(s.slot); break;
    case Column::allocationKey:
      if (product == -1) header.allocationKeyNumber = settings.defaultKeyNumber;
      break;
    default: break;
  }
}

void paste_currency_column(TableEditorState& s, int row, const std::string& text) {
  ItemData* copy = s.copyOf(row);
  if (!copy) return;
  // The text must equal one of the two interface texts exactly; anything else leaves the column
  // unchanged.
  if (text == text_by_number(text_number::local, 0)) copy->header()->currencyColumn = 0;
  if (text == text_by_number(text_number::foreign, 0)) copy->header()->currencyColumn = 1;
}

void paste_parameter_cells(TableEditorState& s, const std::vector<BlockCell>& cells, double factor,
                           PasteRefusals& refusals) {
  for (const BlockCell& cell : cells) {
    ItemData* copy = s.copyOf(cell.row);
    ItemDataHeader* header = copy ? copy->header() : nullptr;
    // Only row 1 of an item takes parameters; cells on its other rows, and cells the clipboard did
    // not supply, are skipped.
    if (!header || s.rows[static_cast<std::size_t>(cell.row)].rowType != 1 || !cell.present) continue;
    const Column what = column_of(s.slot, cell.column);
    double v = 0.0;
    if (what == Column::escalation && editor_paste_number(s, refusals, cell, &v))
      header->escalationRate = factor * v;
    else if (what == Column::currencyColumn)
      paste_currency_column(s, cell.row, cell.clipText);
    // Redrawn even when nothing was taken, so the cell shows the stored value again.
    editor_redraw_value(s, cell.row, cell.column);
  }
}

}  // namespace assignments
