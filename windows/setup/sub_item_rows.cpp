/*
 * Keeps the structure editor's list of sub-items in a StructureEditorState and applies each edit
 * to it, leaving the input tree as it is. fill_sub_item_rows must come first: it resets the state
 * and loads the stored children, which stay at the front, while add_sub_items appends new rows
 * behind them. Typing and pasting write shares through write_share, which guards the total of 100.
 * What may be done with a row depends on storedCount, shareTreeMode and the kind of item;
 * functions that alter rows set the changed flag.
 */
#include "windows/setup/sub_item_rows.h"
#include "framework/input_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/commands.h"
#include "framework/entry_refusal.h"
#include "framework/paste_refusals.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "model/clipboard_text.h"
#include "model/data_blocks/sales_data.h"
#include "model/data_blocks/whole_share.h"
#include "model/project_slot.h"
#include "model/text/clipboard_number.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"

namespace {

constexpr std::size_t parentNameLimit = 51;  // room for "-%d" in a name of 63
constexpr int sharedCostTemplate = 2;        // every product's cost branch has the template of product 2
constexpr double shareTolerance = 1e-9;
constexpr const char* noShareText = "---";

// Longer text is cut to 63 bytes so that the terminator always fits.
void set_name(SubItemEntry& e, const std::string& text) {
  const std::size_t n = std::min(text.size(), sizeof e.name - 1);
  std::memcpy(e.name, text.data(), n);
  e.name[n] = '\0';
}

std::string name_of(int nameNumber, int listKind, int slot) {
  const char* name = item_name(nameNumber, listKind, interfaceTexts, slot);
  return name ? name : "";
}

// The name a user row gets by its number: the item's name, "-", k - 20.
std::string default_name(const StructureEditorState& s, int keyByte) {
  // The result depends only on the item and the number: number 23 gives the item's name and "-3".
  // delete_sub_item relies on this to tell a default name from a typed one.
  std::string parent = name_of(s.item->nameNumber, s.item->listKind, s.slot);
  if (parent.size() > parentNameLimit) parent.resize(parentNameLimit);
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "-%d", keyByte - (firstUserKeyByte - 1));
  return parent + suffix;
}

// Rows count from 1, so an except of 0 leaves no row out.
bool number_held(const StructureEditorState& s, int keyByte, int except) {
  for (int r = 1; r <= s.count; ++r) {
    if (r != except && s.row(r)->keyByte == keyByte) return true;
  }
  return false;
}

bool is_cost_centre(const StructureEditorState& s) { return s.item->kind == kindCostCentres; }

// A new row's share: none when the item's data are not split (it has
// sub-items already, is a cost centre, or has no data), else all of it for
// the first row and nothing for the others.
double new_share(const StructureEditorState& s, bool costCentreCounts) {
  // costCentreCounts is true for user rows and false for template rows. In share-tree mode a new
  // user row starts at 0 instead of "---", so that a share can be typed into it.
  if (s.shareTreeMode && costCentreCounts) return 0.0;
  if (s.storedCount > 0 || !s.item->data || (costCentreCounts && is_cost_centre(s))) return noShare;
  return s.count == 0 ? wholeShare : 0.0;
}

// noShare is -1 and must count as nothing, or every "---" row would lower the total by one.
double total_share(const StructureEditorState& s) {
  double total = 0.0;
  for (int r = 1; r <= s.count; ++r) total += std::max(s.row(r)->share, 0.0);
  return total;
}

// Writes a share when it keeps the total within 100 (total follows).
bool write_share(SubItemEntry& e, double v, double* total) {
  // The row's old share is taken off before the test. With shares 60 and 40, writing 50 over the
  // 60 leaves a total of 90, while 70 would make 110 and is turned down. The caller's total must
  // be current on entry and is updated only on success. An unchanged share also returns false, so
  // it does not mark the list as changed.
  if (v == e.share || v < 0.0) return false;
  const double rest = *total - std::max(e.share, 0.0);
  if (shares_exceed_whole(rest + v)) return false;
  e.share = v;
  *total = rest + v;
  return true;
}

}  // namespace

// Only the first key byte, the product, is replaced for the lookup. With fewer than two products,
// product 1 uses the template of product 2; with two or more, products 1 and 2 keep their own byte
// and product 3 onwards uses 2.
InputItem* sub_item_definition(const InputItem* item, int slot) {
  ItemKey key(item->key);
  if (item->kind == kindProductionCosts &&
      (slots[slot].data.image.productCount < 2 || key.bytes[0] > sharedCostTemplate))
    key.bytes[0] = sharedCostTemplate;
  return find_item(treeDefinitions, item->kind, key, slot);
}

void fill_sub_item_rows(StructureEditorState& s, InputItem* item, int slot) {
  // Everything goes back to its default, including addMode and the changed flag, so edits held in
  // s are lost.
  s = StructureEditorState{};
  s.item = item;
  s.slot = slot;
  const ProjectData& data = slots[slot].data;
  // Share-tree mode belongs to one item only: the sales item of the last product when that product
  // is derived.
  s.shareTreeMode =
      item->kind == kindSales && data.image.lastProductDerived == 1 && item->key[0] == data.image.productCount ? 1 : 0;
  // Children beyond maxSubItems get no row.
  for (InputItem* child = item->firstChild; child && s.count < maxSubItems; child = child->nextSibling) {
    SubItemEntry& e = s.entries[s.count++];
    set_name(e, name_of(child->nameNumber, child->listKind, slot));
    e.nameNumber = child->nameNumber;
    e.listKind = child->listKind;
    e.rootType = child->rootType;
    std::memcpy(e.keyPath, child->key, sizeof e.keyPath);
    e.item = child;
    e.keyByte = static_cast<std::uint8_t>(child->ownKeyByte());
    e.share = noShare;
    // Stored shares are read in share-tree mode only; otherwise a stored row keeps noShare and
    // shows "---".
    if (s.shareTreeMode && child->data && child->data->type() == ItemDataType::SalesProgramme)
      e.share = static_cast<const SalesProgrammeData&>(*child->data).image.share;
    (e.keyByte >= firstUserKeyByte ? s.userCount : s.templateCount)++;
  }
  // Marks the border between stored and new rows. Deleting and the share rules depend on stored
  // rows filling exactly rows 1 to storedCount.
  s.storedCount = s.count;
}

// Compares by number alone; a renamed row still holds its template place.
bool template_rows_missing(const StructureEditorState& s) {
  const InputItem* definition = sub_item_definition(s.item, s.slot);
  if (!definition) return false;
  for (const InputItem* child = definition->firstChild; child; child = child->nextSibling) {
    if (!number_held(s, child->ownKeyByte(), 0)) return true;
  }
  return false;
}

int add_sub_items(StructureEditorState& s) {
  const int before = s.count;
  if (s.addMode == 1) {
    for (int n = 0; n < s.addCount && s.count < maxSubItems; ++n) {
      // Takes the lowest free user number, filling gaps first. The search ends because at most 19
      // rows exist at this point, so k goes no higher than 40.
      int k = firstUserKeyByte;
      while (number_held(s, k, 0)) ++k;
      // Must run before the count goes up: an empty list is what gives the first row the whole
      // share.
      const double share = new_share(s, true);
      SubItemEntry& e = s.entries[s.count];
      e = SubItemEntry{};
      set_name(e, default_name(s, k));
      // A user row carries the parent's key path; its own number is held in keyByte only.
      std::memcpy(e.keyPath, s.item->key, sizeof e.keyPath);
      e.keyByte = static_cast<std::uint8_t>(k);
      e.share = share;
      ++s.count;
      ++s.userCount;
    }
  } else if (const InputItem* definition = sub_item_definition(s.item, s.slot)) {
    for (const InputItem* child = definition->firstChild; child && s.count < maxSubItems; child = child->nextSibling) {
      if (number_held(s, child->ownKeyByte(), 0)) continue;
      // A row of this root type is added only while the list is still empty.
      if (s.count > 0 && child->rootType == rootTypeDerivedInvestment) continue;
      const double share = new_share(s, false);
      SubItemEntry& e = s.entries[s.count];
      e = SubItemEntry{};
      set_name(e, name_of(child->nameNumber, child->listKind, s.slot));
      e.nameNumber = child->nameNumber;
      e.listKind = child->listKind;
      e.rootType = child->rootType;
      std::memcpy(e.keyPath, child->key, sizeof e.keyPath);
      // The definition may be the template of another product, so the path gets this item's
      // product byte back.
      e.keyPath[0] = s.item->key[0];
      e.keyByte = static_cast<std::uint8_t>(child->ownKeyByte());
      e.share = share;
      ++s.count;
      ++s.templateCount;
    }
  }
  if (s.count != before) s.changed = 1;
  return s.count - before;
}

void delete_sub_item(StructureEditorState& s, int r) {
  // Stored rows are left alone; only rows added since the list was filled can go.
  if (r <= s.storedCount || r > s.count) return;
  // Read before the rows move up, because the entry at r is overwritten below. Deleting a template
  // row changes no numbers. The deleted share is not handed to the other rows.
  const bool renumber = s.entries[r - 1].keyByte >= firstUserKeyByte;
  if (renumber)
    --s.userCount;
  else
    --s.templateCount;
  for (int i = r; i < s.count; ++i) s.entries[i - 1] = s.entries[i];
  --s.count;
  // Clears the slot left at the end, which still holds a copy of the last row.
  s.entries[s.count] = SubItemEntry{};
  s.changed = 1;
  if (!renumber) return;
  // A moved user row takes the lowest number no other row holds, when it is
  // below its own: a stored sub-item may hold the number just below.
  for (int i = r; i <= s.count; ++i) {
    // With a stored row 21 and new rows 22, 23 and 24, deleting 22 turns 23 into 22 and then 24
    // into 23. Going upwards matters, since each row frees its number for the next.
    SubItemEntry& e = s.entries[i - 1];
    if (e.keyByte < firstUserKeyByte) continue;
    int k = firstUserKeyByte;
    while (number_held(s, k, i)) ++k;
    if (k >= e.keyByte) continue;
    // Has to be compared while the row still has its old number. A default name then follows from
    // "-3" to "-2", and a typed name stays.
    const bool defaultNamed = default_name(s, e.keyByte) == e.name;
    e.keyByte = static_cast<std::uint8_t>(k);
    if (defaultNamed) set_name(e, default_name(s, k));
  }
}

bool shares_typed(const StructureEditorState& s) {
  return s.shareTreeMode || (s.storedCount == 0 && !is_cost_centre(s));
}

bool row_takes_share(const StructureEditorState& s, int r) {
  const SubItemEntry* e = s.row(r);
  return e && shares_typed(s) && e->share != noShare;
}

// Unlike typing, cutting and pasting have no exception for share-tree mode: once the item has
// stored sub-items, their shares can be typed but not cut or pasted.
bool shares_cut_or_pasted(const StructureEditorState& s) { return s.storedCount == 0 && !is_cost_centre(s); }

std::string sub_item_cell_text(const StructureEditorState& s, int column, int row, SubItemForm form) {
  // Also gives an empty text for rows past the end, which keeps a copied block rectangular.
  if (row < 0 || column < 0) return {};
  if (row == 0) {
    if (column == subItemNameColumn) return text_by_number(text_number::nameHeading, interfaceTexts);
    if (column == subItemShareColumn) return text_by_number(text_number::shareHeading, interfaceTexts);
    return {};
  }
  const SubItemEntry* e = s.row(row);
  if (!e) return {};
  switch (column) {
    case subItemKeyColumn: return std::to_string(e->keyByte);
    case subItemNameColumn: return e->name;
    case subItemShareColumn: {
      if (e->share == noShare) return noShareText;
      const int decimals = form == SubItemForm::screen ? gridCellDecimals
                           : form == SubItemForm::line ? inputLineDecimals
                                                       : clipboardDecimals;
      // Only the clipboard form follows the locale; the input line is read back with the program's
      // separators.
      return format_decimal(e->share, decimals, form == SubItemForm::clipboard ? localeSeparators : programSeparators);
    }
    default: return {};
  }
}

// Only tests and changes no row, so it can be asked before type_into_sub_items. Blank text passes,
// as does a selection in which no row takes a share.
bool typed_share_taken(const StructureEditorState& s, int firstColumn, int firstRow, const CellSelected& selected,
                       const std::string& text, double* most) {
  // A selection starting in the key column is treated as starting at the name.
  const int column = std::max(firstColumn, subItemNameColumn);
  const int top = std::max(firstRow, 1);
  if (!shares_typed(s) || text.find_first_not_of(' ') == std::string::npos) return true;
  double v = 0.0;
  std::string typed = text;
  const bool number = parse_number_text(typed, &v, programSeparators) != 0;
  // A name typed over a name and a share together is the name's.
  if (!number && column != subItemShareColumn) return true;
  // The rows whose shares take the entry, and what the other rows hold.
  int taking = 0;
  double held = 0.0;
  // The selection is followed downwards and ends at the first row not selected.
  for (int r = top; r <= s.count && selected(column, r); ++r) {
    if (column != subItemShareColumn && !selected(subItemShareColumn, r)) continue;
    if (!row_takes_share(s, r)) continue;
    ++taking;
    held += std::max(s.row(r)->share, 0.0);
  }
  if (taking == 0) return true;
  // With shares 30, 30 and 40 and the first two rows selected, the others hold 40, so each
  // selected row may take (100 - 40) / 2 = 30. Three selected rows that share the whole 100 may
  // take 33.33 each, rounded down so that the sum stays within 100. The tolerance stops a result
  // just under a full hundredth from losing that hundredth.
  const double others = total_share(s) - held;
  // The most each row can take, to the hundredth the grid shows.
  double free = std::floor((wholeShare - others) / taking * 100.0 + shareTolerance) / 100.0;
  free = std::clamp(free, 0.0, wholeShare);
  if (number && v >= 0.0 && v <= free) return true;
  if (most) *most = free;
  return false;
}

// One text can serve both columns: with name and share selected, a number becomes the name of a
// user row and its share as well. Text that is no number from 0 to 100 leaves the shares alone.
bool type_into_sub_items(StructureEditorState& s, int firstColumn, int firstRow, const CellSelected& selected,
                         const std::string& text) {
  const int column = std::max(firstColumn, subItemNameColumn);
  const int top = std::max(firstRow, 1);
  double v = 0.0;
  std::string typed = text;
  const bool isShare =
      shares_typed(s) && parse_number_text(typed, &v, programSeparators) != 0 && v >= 0.0 && v <= wholeShare;
  // Carried from row to row, so each share written counts in the test of the next.
  double total = total_share(s);
  bool any = false;
  for (int r = top; r <= s.count && selected(column, r); ++r) {
    SubItemEntry& e = *s.row(r);
    // Only names from the slot's user names can be changed; names from another list stay.
    if (column == subItemNameColumn && e.listKind == 0 && text != e.name) {
      set_name(e, text);
      any = true;
    }
    const bool shareTakesPart = column == subItemShareColumn || selected(subItemShareColumn, r);
    if (shareTakesPart && isShare && row_takes_share(s, r) && write_share(e, v, &total)) any = true;
  }
  if (any) s.changed = 1;
  return any;
}

std::string copy_sub_items(StructureEditorState& s, int c0, int c1, int r0, int r1, int mode, double changePercent) {
  std::string text;
  for (int r = r0; r <= r1; ++r) {
    if (r != r0) append_clipboard_newline(text);
    for (int c = c0; c <= c1; ++c) {
      if (c != c0) append_clipboard_tab(text);
      SubItemEntry* e = s.row(r);
      std::string cell;
      // Copying a share moves it: 40 at 25 percent puts 10 on the clipboard and leaves 30 in the
      // row. Rows without a share, and lists with stored sub-items, are copied as plain text
      // instead.
      if (mode == clipboardCopyShare && e && c == subItemShareColumn && s.storedCount == 0 && e->share >= 0.0) {
        const double part = e->share * changePercent / 100.0;
        cell = format_decimal(part, clipboardDecimals, localeSeparators);
        e->share -= part;
        s.changed = 1;
      } else {
        cell = sub_item_cell_text(s, c, r, SubItemForm::clipboard);
      }
      append_clipboard_text(text, std::string_view(cell));
    }
  }
  // Cutting clears only after the whole block has become text, so the clipboard gets the old
  // contents.
  if (mode != clipboardCut) return text;
  // The block may include the heading or run past the last row, and neither has an entry to clear.
  for (int r = std::max(r0, 1); r <= std::min(r1, s.count); ++r) {
    SubItemEntry& e = *s.row(r);
    if (c0 <= subItemNameColumn && c1 >= subItemNameColumn && e.listKind == 0 && e.name[0] != '\0') {
      e.name[0] = '\0';
      s.changed = 1;
    }
    if (c1 >= subItemShareColumn && shares_cut_or_pasted(s) && e.share != 0.0) {
      e.share = 0.0;
      s.changed = 1;
    }
  }
  return text;
}

void paste_sub_items(StructureEditorState& s, int c0, int c1, int r0, int r1, const char* text, double pastePercent,
                     PasteRefusals& refusals) {
  std::string cell;
  // The loop skips the heading, but cells are still read relative to r0 and c0. If the block
  // starts at row 0, row 1 therefore takes the clipboard's second line.
  for (int r = std::max(r0, 1); r <= std::min(r1, s.count); ++r) {
    double total = total_share(s);
    SubItemEntry& e = *s.row(r);
    for (int c = std::max(c0, subItemNameColumn); c <= std::min(c1, subItemShareColumn); ++c) {
      if (!read_paste_cell(text, r - r0, c - c0, &cell)) continue;
      if (c == subItemNameColumn) {
        if (e.listKind == 0 && std::strcmp(cell.c_str(), e.name) != 0) {
          set_name(e, cell);
          s.changed = 1;
        }
        continue;
      }
      double v = 0.0;
      // A blank cell keeps the old share and is not counted as a refusal.
      if (!shares_cut_or_pasted(s) || paste_cell_blank(cell)) continue;
      if (!parse_pasted_number(cell, &v)) {
        refusals.refuse(percentage_rule(), text_by_number(text_number::shareHeading, 0), e.name, text_left_out(cell));
        continue;
      }
      // With shares 60 and 40, pasting 90 at 50 percent over the 60 writes 45. Pasting 80 at 100
      // percent would make 120, so the row keeps its 60.
      if (write_share(e, v * pastePercent / 100.0, &total)) s.changed = 1;
    }
  }
}
