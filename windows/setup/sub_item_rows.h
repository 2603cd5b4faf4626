// The rows of the structure editor: an item's stored sub-items and the new
// ones added while the editor is open, with their numbers, names and
// percentage shares, and the rules of adding, deleting, typing, cutting,
// copying a share and pasting. Nothing reaches the input tree before the
// store (sub_item_split.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class PasteRefusals;
struct InputItem;

inline constexpr int maxSubItems = 20;
inline constexpr int firstUserKeyByte = 21;  // user sub-item k is numbered k - 20
inline constexpr double noShare = -1.0;      // shown as "---"
inline constexpr int subItemNameSize = 64;
inline constexpr int subItemKeyColumn = 0;
inline constexpr int subItemNameColumn = 1;
inline constexpr int subItemShareColumn = 2;

struct SubItemEntry {
  char name[subItemNameSize] = {};
  std::int32_t nameNumber = 0;  // 0: a new user name
  std::int16_t listKind = 0;    // 0: the slot's user names (editable)
  std::uint8_t rootType = 0;    // a template row's root-type byte
  double share = noShare;
  std::uint8_t keyByte = 0;
  std::uint8_t keyPath[8] = {};
  InputItem* item = nullptr;  // the stored sub-item; null for a new row
};

struct StructureEditorState {
  SubItemEntry entries[maxSubItems];
  int typingFlag = 0;
  int applyGuard = 0;
  int addCount = 0;
  int count = 0;
  int storedCount = 0;
  int userCount = 0;
  int templateCount = 0;
  int addMode = 1;  // 1 user sub-items, 0 the template's missing ones
  int changed = 0;
  int shareTreeMode = 0;
  InputItem* item = nullptr;  // the item whose sub-items these are
  int slot = 0;

  SubItemEntry* row(int r) { return r >= 1 && r <= count ? &entries[r - 1] : nullptr; }
  const SubItemEntry* row(int r) const { return r >= 1 && r <= count ? &entries[r - 1] : nullptr; }
};

// The rows of the item's children in tree order.
void fill_sub_item_rows(StructureEditorState& s, InputItem* item, int slot);
// The item's place in the definition tree (production-cost branches share
// one template), or null.
InputItem* sub_item_definition(const InputItem* item, int slot);
// Whether the definition has a child that no row holds yet.
bool template_rows_missing(const StructureEditorState& s);
// Appends rows as Add does in the state's mode; returns how many.
int add_sub_items(StructureEditorState& s);
// Takes out new row r (rows after it move up; user rows after it take the
// lowest free numbers below their own, their default names following).
void delete_sub_item(StructureEditorState& s, int r);

// Which paths may change shares (typing also in share-tree mode).
bool shares_typed(const StructureEditorState& s);
// Whether row r's share takes what is typed: shares are typed, and the row
// shows one (a "---" share takes none).
bool row_takes_share(const StructureEditorState& s, int r);
bool shares_cut_or_pasted(const StructureEditorState& s);

// The text of a cell: headings in row 0, "---" for no share; decimals for
// the share by form (2 screen, 4 input line, 6 clipboard with the
// locale's separators).
enum class SubItemForm { screen, line, clipboard };
std::string sub_item_cell_text(const StructureEditorState& s, int column, int row, SubItemForm form);

using CellSelected = std::function<bool(int column, int row)>;
// Whether the shares of the selected rows take the typed text: a number
// from 0 up to what keeps the total at or below 100 in every row. Else
// false with the most each row could take. A name, or a text typed where no
// share is typed, is no share's concern.
bool typed_share_taken(const StructureEditorState& s, int firstColumn, int firstRow, const CellSelected& selected,
                       const std::string& text, double* most);
// The typed text into the selected rows from the first selected cell
// (column, row) downwards: a name into user rows, a share while the total
// stays at or below 100. True when anything changed.
bool type_into_sub_items(StructureEditorState& s, int firstColumn, int firstRow, const CellSelected& selected,
                         const std::string& text);
// The clipboard block (first/last column and row) as text; mode 3 moves
// changePercent % of each share to the clipboard, mode 2 then clears names
// and shares.
std::string copy_sub_items(StructureEditorState& s, int c0, int c1, int r0, int r1, int mode, double changePercent);
// Pastes the clipboard's cells over the block (scaled shares within 100 %);
// a share that is no number is left out and counted in refusals.
void paste_sub_items(StructureEditorState& s, int c0, int c1, int r0, int r1, const char* text, double pastePercent,
                     PasteRefusals& refusals);
