// The cost-centre table editor ("win_ccho", "Win1"): the whole cost-centre
// tree in the editors' frame, one row per centre (groups included, each
// with its working copy), one yes/no column per product. A value written
// on a group goes to its whole subtree, and the centres of level 3 and
// deeper above it serve what their sub-centres serve; level 2 keeps its
// own. Before anything is stored, the cost items that the new products
// would leave on a centre that no longer serves them (or with a user key
// over other products) are listed for confirmation and corrected.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editors/editor_modules.h"
#include "editors/editor_print_table.h"
#include "editors/table_editor.h"
#include "editors/table_editor_recipe.h"
#include "framework/close_protocol.h"
#include "framework/cost_links.h"
#include "framework/entry_refusal.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_ccho.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

using namespace layout::win_ccho::Win1;

constexpr int textTitle = 530;
constexpr int pageTitles[] = {891};
constexpr int textServesOne = 1500;  // a centre serves at least one product
constexpr int textMainServesAll = 1640;  // a main centre serves every product
constexpr int productNameList = 1;
constexpr int firstEditedLevel = 3;
constexpr int yesValue = 1;  // the value the combo's "yes" entry carries

CostCentreData* centre_of(const TableEditorState& s, int r) { return dynamic_cast<CostCentreData*>(s.copyOf(r)); }

int level_of(const TableEditorState& s, int r) {
  const InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  return item ? item->level : 0;
}

int products(const TableEditorState& s) { return std::min<int>(slots[s.slot].data.productCount(), costCentreProductPlaces); }

void set_flag(TableEditorState& s, int r, int k, int value) {
  CostCentreData* c = centre_of(s, r);
  if (!c || c->image.productFlags[k] == value) return;
  c->image.productFlags[k] = static_cast<std::int16_t>(value);
  editor_redraw_value(s, r, k + 1);
}

// The value on row r, its subtree, then the ancestors of level 3 and deeper
// from their direct children.
void write_flag(TableEditorState& s, int r, int k, int value) {
  set_flag(s, r, k, value);
  const int level = level_of(s, r);
  for (int below = r + 1; below < s.rowCount() && level_of(s, below) > level; ++below) set_flag(s, below, k, value);
  int wanted = level - 1;
  for (int up = r - 1; up > 0 && wanted >= firstEditedLevel; --up) {
    const int l = level_of(s, up);
    if (l < firstEditedLevel) break;
    if (l != wanted) continue;
    int any = 0;
    for (int child = up + 1; child < s.rowCount() && level_of(s, child) > l; ++child) {
      const CostCentreData* c = centre_of(s, child);
      if (level_of(s, child) == l + 1 && c && c->image.productFlags[k]) any = 1;
    }
    set_flag(s, up, k, any);
    --wanted;
  }
}

// "no" may not take a centre's last product.
bool serves_another(const TableEditorState& s, int r, int k) {
  const CostCentreData* c = centre_of(s, r);
  if (!c) return false;
  for (int p = 0; p < products(s); ++p) {
    if (p != k && c->image.productFlags[p]) return true;
  }
  return false;
}

ItemData* make_work_copy(const InputItem* item, int slot) {
  auto copy = std::make_unique<CostCentreData>();
  set_product_flags(copy->image.productFlags, slot);
  if (const auto* data = dynamic_cast<const CostCentreData*>(item->data.get())) copy->image = data->image;
  return copy.release();
}

int rows_of_leaf(const InputItem*) { return 1; }

int last_column(const TableEditorState& s, int) { return products(s); }

std::string value_text(const TableEditorState& s, int r, int column, int, CellUse use, int* nonZero) {
  *nonZero = 0;
  const int output = use == CellUse::print ? 1 : 0;
  const int k = column - 1;
  if (k < 0 || k >= products(s)) return {};
  if (r == 0) {
    const ProjectData& data = slots[s.slot].data;
    if (k >= static_cast<int>(data.products.size())) return {};
    std::string text = item_name(data.products[static_cast<std::size_t>(k)].image.nameNumber, productNameList, output, s.slot);
    wrap_title(text, 10, 20);
    return text;
  }
  const CostCentreData* c = centre_of(s, r);
  if (!c) return {};
  return text_by_number(c->image.productFlags[k] ? text_number::yesAnswer : text_number::noAnswer, output);
}

bool uses_combo(const TableEditorState&, int, int column) { return column >= 1; }

int fill_combo(TableEditorState& s, VgmWidget* combo, int, int column, int row, int, int) {
  Tkit_ComboAddItem(combo, text_by_number(text_number::yesAnswer, 0), yesValue);
  Tkit_ComboAddItem(combo, text_by_number(text_number::noAnswer, 0), 0);
  const CostCentreData* c = centre_of(s, row);
  const int k = column - 1;
  return c && k >= 0 && k < products(s) && !c->image.productFlags[k] ? 1 : 0;
}

// The numbered text with the centre's name in its place, shown.
void tell_kept(int text, const std::string& centre) {
  if (centre.empty()) return;
  show_error_box(messageGivenText, text_with_places(text, {centre}).c_str());
}

// A "no" that would leave a centre serving no product keeps its last
// product, and one on a main centre (which serves every product) keeps
// its "yes"; each says so, naming the first such centre.
void apply_text(TableEditorState& s, const ApplyBlock& block, const std::string&, int choice) {
  if (choice < 0) return;
  const int value = choice == yesValue ? 1 : 0;
  std::string kept;
  std::string main;
  for (int r : block.rows) {
    if (!centre_of(s, r)) continue;
    if (level_of(s, r) < firstEditedLevel) {
      if (value == 0 && main.empty()) main = editor_row_name(s, r, 0);
      continue;
    }
    for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
      const int k = c - 1;
      if (k < 0 || k >= products(s)) continue;
      if (value == 0 && !serves_another(s, r, k)) {
        if (kept.empty()) kept = editor_row_name(s, r, 0);
        continue;
      }
      write_flag(s, r, k, value);
    }
  }
  tell_kept(textMainServesAll, main);
  tell_kept(textServesOne, kept);
}

bool data_changed(const TableEditorState& s, int r) {
  const InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  const auto* data = dynamic_cast<const CostCentreData*>(item->data.get());
  const CostCentreData* c = centre_of(s, r);
  if (!c) return false;
  if (!data) return true;
  return !std::equal(c->image.productFlags, c->image.productFlags + products(s), data->image.productFlags);
}

void commit_data(TableEditorState& s, int r) {
  InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  const CostCentreData* c = centre_of(s, r);
  if (!c) return;
  if (!dynamic_cast<CostCentreData*>(item->data.get())) item->data = std::make_unique<CostCentreData>();
  static_cast<CostCentreData*>(item->data.get())->image = c->image;
  item->dataState = itemComplete;
}

// A copied flag reads as the interface's yes or no; a pasted one is taken
// in that form too, and as "yes" and "no".
int pasted_flag(const std::string& text) {
  if (text == "yes" || text == text_by_number(text_number::yesAnswer, 0)) return 1;
  if (text == "no" || text == text_by_number(text_number::noAnswer, 0)) return 0;
  return -1;
}

void take_block(TableEditorState& s, std::vector<BlockCell>& cells, double, bool cut) {
  if (!cut) return;
  for (const BlockCell& cell : cells) {
    const int k = cell.column - 1;
    if (k >= 0 && k < products(s) && centre_of(s, cell.row)) write_flag(s, cell.row, k, 1);
  }
}

void paste_block(TableEditorState& s, std::vector<BlockCell>& cells, double, PasteRefusals&) {
  for (const BlockCell& cell : cells) {
    const int k = cell.column - 1;
    const int flag = cell.present ? pasted_flag(cell.clipText) : -1;
    if (flag >= 0 && k >= 0 && k < products(s) && centre_of(s, cell.row)) write_flag(s, cell.row, k, flag);
  }
}

void make_print_rows(const TableEditorState& s, EditorPrintTable& table) {
  table.lines.clear();
  table.root = s.rows.empty() ? nullptr : s.rows.front().item;
  table.editor = s.window;
  EditorPrintLine heading;
  heading.nameLine = 1;
  heading.hasValues = 1;
  table.lines.push_back(heading);
  for (int r = 1; r < s.rowCount(); ++r) {
    const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
    const int level = row.item ? row.item->level - s.rootLevel - 1 : 0;
    table.lines.push_back({r, 1, level, row.rowType, row.rowType, 1, row.hasValues});
  }
  table.lastLine = static_cast<int>(table.lines.size()) - 1;
  table.lastColumn = products(s);
  table.columns.assign(static_cast<std::size_t>(table.lastColumn + 1), EditorColumnFlags{});
  table.columns[0] = {1, 1};
  table.columns[static_cast<std::size_t>(table.lastColumn)].strongRule = 1;
}

std::string print_cell_text(const TableEditorState& s, const EditorPrintTable& table, int line, int column) {
  if (line < 0 || line > table.lastLine || column < 0 || column > table.lastColumn) return {};
  const int row = table.lines[static_cast<std::size_t>(line)].row;
  if (column == 0) {
    std::string name = editor_row_name(s, row, 1);
    if (line == 0) upper_case_text(name, 1);
    return name;
  }
  int nonZero = 0;
  return value_text(s, row, column, parameterPage, CellUse::print, &nonZero);
}

// The products every centre will serve, as the check of the cost items reads them.
std::vector<CentreProducts> edited_centres(const TableEditorState& s) {
  std::vector<CentreProducts> centres;
  for (int r = 1; r < s.rowCount(); ++r) {
    const CostCentreData* c = centre_of(s, r);
    if (!c) continue;
    CentreProducts p;
    p.centre = s.rows[static_cast<std::size_t>(r)].item;
    std::copy(c->image.productFlags, c->image.productFlags + costCentreProductPlaces, p.flags);
    centres.push_back(p);
  }
  return centres;
}

// The cost items the changes would leave misfitting, confirmed and
// corrected; false when the user cancelled the list.
bool check_cost_links(TableEditorState& s) {
  std::vector<CostLinkEntry> links = collect_centre_misfits(edited_centres(s), s.slot);
  if (links.empty()) return true;
  WindowRequest request;
  request.kind = WindowKind::costLinks;
  request.object = links.data();
  request.values[0] = static_cast<std::int32_t>(links.size());
  request.slot = s.slot;
  request.from = s.window;
  request.fromKind = WindowKind::costCentreEditor;
  if (open_window(request) != 1) return false;
  apply_cost_links(links, s.slot);
  return true;
}

int save_centres(VgmWidget* window, int query) {
  TableEditorState* s = editor_state(window);
  if (!s || query) return table_editor_save(window, query);
  // A cancelled list keeps the editor open with every edit, nothing stored.
  if (!check_cost_links(*s)) {
    closeReason = closeVetoed;
    return 0;
  }
  return table_editor_save(window, 0);
}

const EditorMember centreMember = {
    .kind = WindowKind::costCentreEditor,
    .groupEntry = groupCostCentres,
    .rootType = rootCostCentres,
    .periodPages = 0,
    .children = {CancelIBut, PocketIBut, OkIBut, Inputline, InputCBox, OkBut, CancelBut, NBook, CCNames, CCLBox,
                 CCLBox},
    .titleText = textTitle,
    .pageTitles = pageTitles,
    .refuses = nullptr,
    .leftOut = nullptr,
    .rowsOfLeaf = rows_of_leaf,
    .makeWorkCopy = make_work_copy,
    .decorate = nullptr,
    .lastColumn = last_column,
    .valueText = value_text,
    .parameterUsesCombo = nullptr,
    .apply = nullptr,
    .isEmpty = nullptr,
    .dataChanged = data_changed,
    .commitData = commit_data,
    .takeBlock = take_block,
    .pasteBlock = paste_block,
    .sharedGridPages = 1,
    .groupCopies = true,
    .usesCombo = uses_combo,
    .fillCombo = fill_combo,
    .applyText = apply_text,
    .pageLeft = nullptr,
    .beforeSave = nullptr,
    .makePrintRows = make_print_rows,
    .printCellText = print_cell_text,
};

const WindowRecipe centreRecipe = [] {
  WindowRecipe r = table_editor_recipe<centreMember>("win_ccho");
  r.editor = save_centres;
  return r;
}();

}  // namespace

extern const WindowModule costCentreEditor = table_editor_module<centreMember, centreRecipe>();
