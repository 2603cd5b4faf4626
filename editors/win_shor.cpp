// The sales table editor ("win_shor", "Win1"): every sales item of the
// project in the editors' frame, three rows per item (quantity, unit price,
// amount per production period), a second period page with the revenue
// shares and the further amount, and a parameter page with the escalation
// rate and the currency column. Every write keeps the amount equal to
// quantity times unit price.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "editors/editor_commit.h"
#include "editors/editor_modules.h"
#include "editors/editor_triple.h"
#include "editors/sales_rules.h"
#include "editors/table_editor.h"
#include "editors/table_editor_recipe.h"
#include "framework/grid_helpers.h"
#include "framework/item_edits.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_shor.h"
#include "model/data_blocks/sales_data.h"
#include "model/dates/date_text.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"

namespace {

using namespace layout::win_shor::Win1;

// An item takes three consecutive rows, with row types 1 to 3. The code finds an item's first row
// as r - (rowType - 1), so the three must stay together and in this order.
constexpr int rowsPerItem = 3;
constexpr int quantitiesPage = 1;
constexpr int sharesPage = 2;
constexpr int pageTitles[] = {895, 631, 632};
// Indexed by page - 1 and rowType - 1, so both period pages and the row types have to keep
// counting from 1 without gaps.
constexpr int rowLabels[2][rowsPerItem] = {{587, 588, 589}, {925, 926, 927}};
constexpr int escalationColumn = 1;
constexpr int currencyColumnColumn = 2;
constexpr int lastParameterColumn = 2;

// Null when the row has no working copy or one of another data type. Callers test this before they
// touch a cell, together with row type 0.
SalesData* copy_of(const TableEditorState& s, int r) { return dynamic_cast<SalesData*>(s.copyOf(r)); }

// The rate lies unaligned in the packed header: assigned, never pointed to.
void set_escalation(TableEditorState& s, int r, SalesData* copy, double value) {
  // An unchanged rate returns before the write, so the cell is not redrawn for nothing.
  if (copy->image.header.escalationRate == value) return;
  copy->image.header.escalationRate = value;
  editor_redraw_value(s, r, escalationColumn);
}

int entry_form() { return settings.defaultEntryForm; }

// Searches the item, its later siblings and all their subtrees, depth first. Pass a first child:
// given a node itself, it would count the windows of that node's siblings too. Null gives false.
bool window_open_below(const InputItem* item) {
  for (; item; item = item->nextSibling) {
    if (item->window || window_open_below(item->firstChild)) return true;
  }
  return false;
}

// While the economic outputs are open in a window, their counterparts of the
// sales items must not change under it.
bool refuses(int slot) {
  const ProjectData& data = slots[slot].data;
  const InputItem* branch = data.itemRoot(rootEconomic);
  if (!branch) return false;
  // The outputs are found by position, as the second child of the economic root. A change in the
  // order of those children would make this look at the wrong branch.
  const InputItem* outputs = branch->firstChild ? branch->firstChild->nextSibling : nullptr;
  const auto& record = group_window(data, groupEconomicOutputs);
  // Three places can hold an open window: the outputs item itself, anything below it, and the
  // group's own window record. One is enough to show the notice and refuse.
  if ((outputs && (outputs->window || window_open_below(outputs->firstChild))) || (record && record->window)) {
    show_notice_box(messageValuationOpen, nullptr);
    return true;
  }
  return false;
}

// The last product's sales programme is derived and has its own window.
bool left_out(const InputItem* item, int slot) {
  const ProjectData& data = slots[slot].data;
  // Keys count products from 1. With three products and the derived flag set, key 3 is left out
  // while keys 1 and 2 stay in the table.
  return data.image.lastProductDerived == 1 && item->key[0] >= data.productCount();
}

int rows_of_leaf(const InputItem*) { return rowsPerItem; }

// Builds a full set of default entries first and then lays the stored values over it, so an item
// without data still gets a complete block to edit. The caller takes ownership of the raw pointer
// returned.
ItemData* make_work_copy(const InputItem* leaf, int slot) {
  auto copy = std::make_unique<SalesData>();
  init_sales_data(*copy, leaf->key[0], slot);
  if (const auto* data = dynamic_cast<const SalesData*>(leaf->data.get())) {
    // Only the header and the stock coverage are carried over from the stored image. The product
    // number stays as initialised, and data_changed compares it with the stored one.
    copy->image.header = data->image.header;
    copy->image.stockCoverage = data->image.stockCoverage;
    // Copies just the entries both sides have. With 5 stored and 8 in the fresh copy, the last
    // three keep their initial values; surplus stored entries are dropped.
    for (std::size_t i = 0; i < copy->entries.size() && i < data->entries.size(); ++i) copy->entries[i] = data->entries[i];
  }
  copy->costCentreItem = leaf->data ? leaf->data->costCentreItem : nullptr;
  return copy.release();
}

// The periods before a product's first and after its last sales period are
// shaded (they can still be typed into).
void shade_periods_without_sales(TableEditorState& s) {
  const ProjectData& data = slots[s.slot].data;
  const int periods = data.productionPeriods();
  VgmCellFormat shade;
  shade.set = VgmCellFormat::Fore | VgmCellFormat::Back;
  shade.fore = Vgm_Color("Color9");
  shade.back = Vgm_Color("Color6");
  VgmWidget* grid = editor_value_grid(s, quantitiesPage);
  // Row 0 holds the headings, so the walk starts at 1. Only an item's first row passes the row
  // type test below, and each range then covers all three of its rows.
  for (int r = 1; r < s.rowCount(); ++r) {
    const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
    const int product = row.item ? row.item->key[0] - 1 : -1;
    if (row.rowType != 1 || product < 0 || product >= static_cast<int>(data.products.size())) continue;
    const int first = data.products[static_cast<std::size_t>(product)].image.firstPeriod;
    const int last = data.products[static_cast<std::size_t>(product)].image.lastPeriod;
    // With sales from period 3 to 6 out of 10, columns 1 to 2 are shaded here and 7 to 10 by the
    // next line. The minimum keeps the range inside the grid when the first period lies beyond the
    // last column.
    if (first > 1) Tkit_ListSetRangeFormat(grid, 1, std::min(first - 1, periods), r, r + rowsPerItem - 1, shade);
    // A last period of 0 or less shades nothing at the end, and neither does one at or past the
    // final column.
    if (last >= 1 && last < periods) Tkit_ListSetRangeFormat(grid, last + 1, periods, r, r + rowsPerItem - 1, shade);
  }
}

int last_column(const TableEditorState& s, int page) {
  return page == parameterPage ? lastParameterColumn : slots[s.slot].data.productionPeriods();
}

// The shares page reuses the same three row types for other fields: the quantity row holds the
// first percentage, the price row the second and the amount row the further amount. The pointer
// leads into e itself, so a write through it bypasses the quantity times price rule.
double* field_of(SalesEntry& e, int page, int rowType) {
  if (page == quantitiesPage) {
    switch (rowType) {
      case salesQuantity: return &e.quantity;
      case salesUnitPrice: return &e.unitPrice;
      default: return &e.amount;
    }
  }
  switch (rowType) {
    case salesQuantity: return &e.revenuePercentA;
    case salesUnitPrice: return &e.revenuePercentB;
    default: return &e.furtherAmount;
  }
}

std::string period_heading(const TableEditorState& s, int column) {
  const ProjectData& data = slots[s.slot].data;
  // Production columns follow the construction periods: with 2 of those, column 1 reads
  // periods[3]. An index past the end leaves the heading empty.
  const std::size_t period = static_cast<std::size_t>(data.constructionPeriods() + column);
  std::string text;
  if (period < data.periods.size()) format_month_year(data.periods[period].start, text);
  wrap_title(text, 10, 20);
  return text;
}

// Gives headings for row 0, labels for column 0 of the period pages and values elsewhere. nonZero
// is cleared at the start, so every early return reports 0, and it is set only where a number is
// shown.
std::string value_text(const TableEditorState& s, int r, int column, int page, CellUse use, int* nonZero) {
  *nonZero = 0;
  const int output = use == CellUse::print ? 1 : 0;
  if (r == 0) {
    std::string text;
    if (page == parameterPage && column == escalationColumn)
      text = text_by_number(text_number::escalationHeading, output);
    if (page == parameterPage && column == currencyColumnColumn)
      text = text_by_number(text_number::currencyColumnHeading, output);
    if (page != parameterPage && column >= 1) return period_heading(s, column);
    wrap_title(text, 10, 20);
    return text;
  }
  const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
  SalesData* copy = copy_of(s, r);
  if (row.rowType == 0 || !copy) return {};
  if (page == parameterPage) {
    // The parameters belong to the whole item and appear on its first row only.
    if (row.rowType != 1) return {};
    if (column == escalationColumn) {
      *nonZero = copy->image.header.escalationRate != 0.0;
      return editor_number_text(copy->image.header.escalationRate, use);
    }
    if (column == currencyColumnColumn)
      return text_by_number(copy->image.header.currencyColumn ? text_number::foreign : text_number::local, output);
    return {};
  }
  if (column == 0) return text_by_number(rowLabels[page - 1][row.rowType - 1], output);
  // Columns without an entry stay blank; the check also keeps the index below in range.
  if (column > static_cast<int>(copy->entries.size())) return {};
  const double value = *field_of(copy->entries[static_cast<std::size_t>(column - 1)], page, row.rowType);
  *nonZero = value != 0.0;
  return editor_number_text(value, use);
}

bool parameter_uses_combo(int column) { return column == currencyColumnColumn; }

// Call this after the entry has been changed. Each old value sits in a local copy, and
// editor_update_value gets that copy with the new value, so the write lands in the copy while the
// real entry already holds its result.
void redraw_item(TableEditorState& s, int first, int column, const SalesEntry& before, const SalesEntry& after) {
  SalesEntry b = before;
  SalesEntry a = after;
  for (int t = salesQuantity; t <= salesAmount; ++t) {
    double* from = field_of(b, quantitiesPage, t);
    editor_update_value(s, first + t - 1, column, from, *field_of(a, quantitiesPage, t));
  }
}

// A choice of 0 or more is an option picked in the combo box; a negative one means that value was
// typed. On the period pages the rows are walked item by item, because one typed value can settle
// several rows at once.
void apply(TableEditorState& s, const ApplyBlock& block, double value, int choice) {
  if (block.page == parameterPage) {
    for (int r : block.rows) {
      SalesData* copy = copy_of(s, r);
      if (!copy || s.rows[static_cast<std::size_t>(r)].rowType != 1) continue;
      // A typed rate is taken whenever the block spans the escalation column, even if it reaches
      // further. A picked currency column is taken only when the block starts in that column.
      if (block.firstColumn <= escalationColumn && block.lastColumn >= escalationColumn && choice < 0)
        set_escalation(s, r, copy, value);
      if (block.firstColumn == currencyColumnColumn && choice >= 0) {
        copy->image.header.currencyColumn = static_cast<std::int16_t>(choice);
        redraw_cell(editor_value_grid(s, parameterPage), currencyColumnColumn, r);
      }
    }
    return;
  }
  // i advances over the block's list of rows, not over table rows, and the loop at the end moves
  // it past whatever the current row has covered.
  for (std::size_t i = 0; i < block.rows.size();) {
    const int r = block.rows[i];
    const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
    SalesData* copy = copy_of(s, r);
    if (row.rowType == 0 || !copy) {
      ++i;
      continue;
    }
    // Stays 1 when no column of the block has an entry, so the outer loop still moves on.
    int covered = 1;
    for (int c = block.firstColumn; c <= block.lastColumn && c <= static_cast<int>(copy->entries.size()); ++c) {
      SalesEntry& e = copy->entries[static_cast<std::size_t>(c - 1)];
      if (block.page == sharesPage) {
        double* field = field_of(e, sharesPage, row.rowType);
        // A negative number leaves the field as it was, in line with cell_rule for this page.
        if (value >= 0.0) editor_update_value(s, r, c, field, value);
        continue;
      }
      const int first = r - (row.rowType - 1);
      const SalesEntry before = e;
      // The rule gets the span of the item's rows that lie in the block, so quantity, price and
      // amount are worked out together. Typing on the price row covers 3 - 2 + 1 = 2 rows, and the
      // amount row is then not applied a second time.
      put_triple(e, type_over(triple_of(e), typed_span(block, first, row.rowType), value, AllThreeTyped::zeroOrOne));
      // The rule covers the item's rows from this one down.
      covered = salesAmount - row.rowType + 1;
      redraw_item(s, first, c, before, e);
    }
    if (block.page == sharesPage) covered = 1;
    // The rows the rule covered are not taken again.
    const int next = r + covered;
    while (i < block.rows.size() && block.rows[i] < next) ++i;
  }
}

// What a typed value must be: the revenue shares and the further amount
// are never negative; quantities, prices and the escalation any number.
EntryRule cell_rule(const TableEditorState& s, int page, int, int r) {
  if (page != sharesPage) return number_rule();
  return s.rows[static_cast<std::size_t>(r)].rowType == salesAmount ? amount_rule() : percentage_rule(0.0, std::nullopt);
}

// Looks at the entries alone: an escalation rate or currency column by itself does not make an
// item count as filled. The default entry form is passed because what an untouched entry contains
// depends on it.
bool is_empty(const TableEditorState& s, int r) {
  const SalesData* copy = copy_of(s, r);
  return !copy || copy->entries.empty() || sales_entries_empty(copy->entries, entry_form());
}

bool same_entries(const std::vector<SalesEntry>& a, const std::vector<SalesEntry>& b) {
  // The sizes are compared first so that memcmp reads equal lengths. The comparison is bytewise,
  // so 0.0 and -0.0 count as different.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(SalesEntry)) == 0;
}

bool data_changed(const TableEditorState& s, int r) {
  const InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  const auto* data = dynamic_cast<const SalesData*>(item->data.get());
  // An empty item has changed only if there is stored data to remove.
  if (is_empty(s, r)) return item->data != nullptr;
  const SalesData* copy = copy_of(s, r);
  if (!data || data->entries.empty()) return true;
  // The stock coverage is not compared: the editor only carries it from the stored data to the
  // copy and back.
  return std::memcmp(&copy->image.header, &data->image.header, sizeof(ItemDataHeader)) != 0 ||
         copy->image.productNumber != data->image.productNumber ||
         copy->image.reserved23 != data->image.reserved23 || !same_entries(copy->entries, data->entries);
}

void commit_data(TableEditorState& s, int r) {
  // The counterpart of an item without sales has nothing to value.
  if (commit_empty_row(s, r, EmptyCounterpart::remove)) return;
  InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  const SalesData* copy = copy_of(s, r);
  bool made = false;
  SalesData* data = &item_data_block<SalesData>(*item, &made);
  // A new block takes the copy's whole image. An existing one keeps its other image fields and
  // receives just those assigned below.
  if (made) data->image = copy->image;
  data->image.header = copy->image.header;
  data->image.productNumber = copy->image.productNumber;
  data->image.reserved23 = copy->image.reserved23;
  data->image.stockCoverage = copy->image.stockCoverage;
  data->costCentreItem = copy->costCentreItem;
  data->entries = copy->entries;
  // Comes after the data is written, so that the linked record is updated from the new values.
  if (item->linkedItem) update_econ_item_record(item, s.slot);
  item->dataState = itemComplete;
}

std::string number_clip(double value) { return editor_number_text(value, CellUse::clipboard); }

// A cut resets cells and leaves their clip text alone. A copy with a share moves that part out: at
// factor 0.25 a rate of 4 puts 1 on the clipboard and leaves 3.
void take_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, bool cut) {
  // One walk serves the whole block and is built before the loop, since the linked rows of an item
  // are shared out together and not cell by cell.
  TripleShareWalk shares(cells, factor);
  for (BlockCell& cell : cells) {
    const EditorRow& row = s.rows[static_cast<std::size_t>(cell.row)];
    SalesData* copy = copy_of(s, cell.row);
    if (row.rowType == 0 || !copy) continue;
    const int c = cell.column;
    if (s.page == parameterPage) {
      if (row.rowType != 1) continue;
      const double rate = copy->image.header.escalationRate;
      if (c == escalationColumn) {
        const double part = cut ? rate : factor * rate;
        if (!cut) {
          cell.clipText = number_clip(part);
          cell.present = true;
        }
        set_escalation(s, cell.row, copy, cut ? 0.0 : rate - part);
      } else if (c == currencyColumnColumn && cut) {
        copy->image.header.currencyColumn = settings.defaultColumn;
      }
      continue;
    }
    if (c < 1 || c > static_cast<int>(copy->entries.size())) continue;
    SalesEntry& e = copy->entries[static_cast<std::size_t>(c - 1)];
    const SalesEntry before = e;
    const int first = cell.row - (row.rowType - 1);
    if (s.page == sharesPage) {
      double* field = field_of(e, sharesPage, row.rowType);
      const double part = cut ? *field : factor * *field;
      if (!cut) {
        cell.clipText = number_clip(part);
        cell.present = true;
      }
      // For a cut, part is the whole value, so this leaves 0; for a share it leaves the rest.
      editor_update_value(s, cell.row, c, field, *field - part);
      continue;
    }
    // The triple is worked on as a copy and written back in both cases. Where take returns no
    // number, the cell's clip text stays as it is.
    CostTriple t = triple_of(e);
    if (cut) {
      // A cut clears cell by cell.
      const int field = row.rowType - salesQuantity;
      t = cut_over(t, {field, field}, entry_form_defaults(entry_form()));
    } else if (const std::optional<double> part = shares.take(t, first, c, row.rowType)) {
      cell.clipText = number_clip(*part);
      cell.present = true;
    }
    put_triple(e, t);
    redraw_item(s, first, c, before, e);
  }
}

// Works in two passes. The first writes parameters and shares, where each cell stands alone; the
// second handles the quantities page, where the cells of an item depend on each other.
void paste_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, PasteRefusals& refusals) {
  // Every cell takes a number but the currency column's words.
  editor_leave_out_no_numbers(s, cells, refusals, [&](const BlockCell& cell) {
    return s.rows[static_cast<std::size_t>(cell.row)].rowType != 0 && copy_of(s, cell.row) &&
           (s.page != parameterPage || cell.column == escalationColumn);
  });
  for (BlockCell& cell : cells) {
    const EditorRow& row = s.rows[static_cast<std::size_t>(cell.row)];
    SalesData* copy = copy_of(s, cell.row);
    if (row.rowType == 0 || !copy || !cell.present) continue;
    const int c = cell.column;
    if (s.page == parameterPage) {
      if (row.rowType != 1) continue;
      double v = 0.0;
      if (c == escalationColumn && editor_clip_number(cell.clipText, &v))
        set_escalation(s, cell.row, copy, v * factor);
      if (c == currencyColumnColumn) {
        // Compared with the words as shown on screen (output 0), not as printed. Other text leaves
        // the currency column unchanged.
        if (cell.clipText == text_by_number(text_number::local, 0)) copy->image.header.currencyColumn = 0;
        if (cell.clipText == text_by_number(text_number::foreign, 0)) copy->image.header.currencyColumn = 1;
      }
      continue;
    }
    if (c < 1 || c > static_cast<int>(copy->entries.size())) continue;
    SalesEntry& e = copy->entries[static_cast<std::size_t>(c - 1)];
    double v = 0.0;
    if (s.page == sharesPage) {
      if (editor_clip_number(cell.clipText, &v)) editor_update_value(s, cell.row, c, field_of(e, sharesPage, row.rowType), v * factor);
    }
  }
  if (s.page != quantitiesPage) return;
  // The rows of one item go together, from the block's first row of the
  // item down to its last.
  for (const BlockCell& cell : cells) {
    const EditorRow& row = s.rows[static_cast<std::size_t>(cell.row)];
    SalesData* copy = copy_of(s, cell.row);
    const int c = cell.column;
    if (row.rowType == 0 || !copy || c < 1 || c > static_cast<int>(copy->entries.size())) continue;
    // The cells run from the top down, so the item's uppermost pasted row does the work for all
    // its rows in this column, and the lower ones get no paste of their own.
    const int first = cell.row - (row.rowType - 1);
    const std::optional<TriplePaste> paste = triple_paste_at(cells, first, row.rowType, c);
    if (!paste) continue;  // handled with the row above
    SalesEntry& e = copy->entries[static_cast<std::size_t>(c - 1)];
    const SalesEntry before = e;
    // The factor is handed to the rule with the raw clipboard numbers, not multiplied in
    // beforehand as on the other pages.
    put_triple(e, paste_over(triple_of(e), paste->span, paste->in, factor));
    redraw_item(s, first, c, before, e);
  }
}

// The quantities page's rows of an item are its linked three.
bool linked_triple(const TableEditorState&, const ApplyBlock& block, int) { return block.page == quantitiesPage; }

// The table through which the shared editor frame calls the functions above. Two period pages plus
// the parameter page match the three page titles and the three list boxes, so a page added here
// needs all of them. The initialisers must follow the declaration order of EditorMember.
const EditorMember salesMember = {
    .kind = WindowKind::salesEditor,
    .groupEntry = groupSales,
    .rootType = rootSales,
    .periodPages = 2,
    .children = {CancelIBut, PocketIBut, OkIBut, Inputline, InputCBox, OkBut, CancelBut, NBook, SalesLBox, SalesLBox1,
                 SalesLBox2},
    .titleText = text_number::salesProgrammeTitle,
    .pageTitles = pageTitles,
    .refuses = refuses,
    .leftOut = left_out,
    .rowsOfLeaf = rows_of_leaf,
    .makeWorkCopy = make_work_copy,
    .decorate = shade_periods_without_sales,
    .lastColumn = last_column,
    .valueText = value_text,
    .parameterUsesCombo = parameter_uses_combo,
    .apply = apply,
    .isEmpty = is_empty,
    .dataChanged = data_changed,
    .commitData = commit_data,
    .takeBlock = take_block,
    .pasteBlock = paste_block,
    .cellRule = cell_rule,
    .linkedTriple = linked_triple,
};

const WindowRecipe salesRecipe = table_editor_recipe<salesMember>("win_shor");

}  // namespace

// The explicit extern gives this constant external linkage; a const at namespace scope would
// otherwise be visible in this source file only.
extern const WindowModule salesEditor = table_editor_module<salesMember, salesRecipe>();
