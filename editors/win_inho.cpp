// The investment table editor ("win_inho", "Win1"): every investment item
// of the project in the editors' frame, four rows per item (quantity, unit
// price, amount and the disposal details of each period). The parameter
// page holds the escalation rate, the currency column, the cost centre and
// the allocation key; the depreciation page the method, its start, the
// rate and useful life (each follows the other) and the salvage value; the
// period page the values of each planning period. A double-click on a
// period's disposal cell opens the disposal details of that period.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "editors/economic_guard.h"
#include "editors/editor_assignments.h"
#include "editors/editor_commit.h"
#include "editors/editor_modules.h"
#include "editors/editor_print_table.h"
#include "editors/editor_triple.h"
#include "editors/table_editor_recipe.h"
#include "editors/win_inho_parts.h"
#include "framework/grid_helpers.h"
#include "framework/item_edits.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_inho.h"
#include "model/data_blocks/depreciation_terms.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/records/field_text.h"
#include "model/settings_record.h"
#include "model/text/label_text.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/vgm_widget.h"

namespace inho {

namespace {

using namespace layout::win_inho::Win1;

constexpr int textTitle = 580;
// In page order: parameters, depreciation, periods.
constexpr int pageTitles[] = {895, 917, 894};
constexpr int textResidualNotSet = 596;
constexpr int textDisposal = 594;
// Indexed by row type less 1, so the four labels must stay in the order quantity, price, amount,
// disposal.
constexpr int rowLabels[rowsPerItem] = {587, 588, 589, 594};
// Indexed by the column itself. The 0 in front only fills the place of column 0, which heading
// never looks up.
constexpr int depreciationHeadings[] = {0, 601, 919, 920, 570, 921};
constexpr int lastDepreciationColumn = salvageColumn;
// Distance between the disposal marker and the right edge of its cell.
constexpr int markerMargin = 5;
// The frame refuses typing into a cell that shows it.
constexpr const char* notApplicable = noValueMark;

}  // namespace

namespace {

std::string number_text(double value, CellUse use) { return editor_number_text(value, use); }

// A period's heading is returned as period_column_heading gives it, while the headings of the
// other two pages are wrapped. A column that fits no case has an empty heading.
std::string heading(const TableEditorState& s, int column, int page, int output) {
  std::string text;
  if (page == parameterPage) text = assignments::heading(s.slot, column, output);
  else if (page == depreciationPage && column >= methodColumn && column <= salvageColumn) text = text_by_number(depreciationHeadings[column], output);
  else if (page == periodsPage && column >= 1) return period_column_heading(s, column, output);
  wrap_title(text, 10, 20);
  return text;
}

// Only rate, life and salvage value can set nonZero; for the method and the start it keeps the 0
// that value_text wrote before the call.
std::string depreciation_text(const InvestmentData& d, int column, CellUse use, int* nonZero) {
  const int output = use == CellUse::print ? 1 : 0;
  const DepreciationParams p = d.image.depreciation;
  switch (column) {
    case methodColumn:
      return text_by_number(text_number::depreciation_method_text(p.method), output);
    case startColumn: {
      std::string text;
      format_month_year(p.start, text);
      return text;
    }
    case rateColumn:
      // Under this method there is no single rate to show, so the mark takes its place and the
      // cell cannot be typed into. The life stays open for typing.
      if (p.method == methodYearsDigits) return notApplicable;
      *nonZero = p.rate != 0.0;
      return number_text(p.rate, use);
    case lifeColumn: *nonZero = p.life != 0.0; return number_text(p.life, use);
    case salvageColumn: *nonZero = p.salvage != 0.0; return assignments::fixed_decimals_text(p.salvage, use);
    default: return {};
  }
}

// The disposal row has no number of its own. It would fall into the default case and give the
// amount, so value_text returns before it calls this for that row.
double entry_field(const InvestmentEntry& e, int rowType) {
  switch (rowType) {
    case quantityRow: return e.quantity;
    case priceRow: return e.unitPrice;
    default: return e.amount;
  }
}

// The parameter and depreciation pages show their values in the first of an item's four rows and
// leave the other three blank. The period page uses all four, though the text of a disposal cell
// stays empty because draw_marker paints it.
std::string value_text(const TableEditorState& s, int r, int column, int page, CellUse use, int* nonZero) {
  *nonZero = 0;
  const int output = use == CellUse::print ? 1 : 0;
  if (r == 0) return heading(s, column, page, output);
  const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
  const InvestmentData* copy = copy_of(s, r);
  // Row type 0 is a row that is not part of an item's block, and it has no values on any page.
  if (row.rowType == 0 || !copy) return {};
  if (page == parameterPage) return row.rowType == 1 ? assignments::cell_text(s, *copy, -1, column, use, nonZero, false) : "";
  if (page == depreciationPage) return row.rowType == 1 ? depreciation_text(*copy, column, use, nonZero) : "";
  if (column == 0) return text_by_number(rowLabels[row.rowType - 1], output);
  // Columns and entries are not numbered alike: entry_of_column turns one into the other, and its
  // result can be negative or lie past the entries, so both ends are tested before the index is
  // used.
  const int entry = entry_of_column(s, column);
  if (row.rowType == disposalRow || entry < 0 || entry >= static_cast<int>(copy->entries.size())) return {};
  const double value = entry_field(copy->entries[static_cast<std::size_t>(entry)], row.rowType);
  *nonZero = value != 0.0;
  return number_text(value, use);
}

int rows_of_leaf(const InputItem*) { return rowsPerItem; }

// Begins with initialised data for this slot and lays the stored image and entries over it. Where
// fewer entries are stored than the project now needs, the remaining ones keep their initial
// values; stored entries beyond the copy's length are left behind. The caller owns the result.
ItemData* make_work_copy(const InputItem* leaf, int slot) {
  auto copy = std::make_unique<InvestmentData>();
  init_investment_data(*copy, slot);
  if (const auto* data = dynamic_cast<const InvestmentData*>(leaf->data.get())) {
    // The field image.entries belongs to its own block and not to the investment's values, so it
    // is set aside while the image is overwritten. commit_data does the same in the other
    // direction, and data_changed leaves it out of the comparison.
    const std::uint32_t entries = copy->image.entries;
    copy->image = data->image;
    copy->image.entries = entries;
    copy->costCentreItem = data->costCentreItem;
    for (std::size_t i = 0; i < copy->entries.size() && i < data->entries.size(); ++i) copy->entries[i] = data->entries[i];
  }
  return copy.release();
}

// The period page has one column per construction and production period, plus the lead column
// where there is one: 3 construction periods, 10 production periods and a lead column give 14, and
// the construction phase then ends at column 4.
int last_column(const TableEditorState& s, int page) {
  const ProjectData& data = slots[s.slot].data;
  if (page == parameterPage) return assignments::column_count(s.slot);
  if (page == depreciationPage) return lastDepreciationColumn;
  return data.constructionPeriods() + data.productionPeriods() + lead_column(s);
}

// On the parameter page every column from the currency column on is a choice and only the
// escalation is typed. On the depreciation page just the method and the start are chosen.
bool uses_combo(const TableEditorState& s, int page, int column) {
  if (page == parameterPage) return column >= assignments::currencyColumnColumn && column <= assignments::column_count(s.slot);
  return page == depreciationPage && (column == methodColumn || column == startColumn);
}

// Fills the combo for one cell and returns the entry to select. A row without a work copy has no
// value of its own, so the method comes from the settings and the start from the beginning of
// production.
int fill_combo(TableEditorState& s, VgmWidget* combo, int page, int column, int row, int firstRow, int lastRow) {
  const InvestmentData* copy = copy_of(s, row);
  const ProjectData& data = slots[s.slot].data;
  if (page == depreciationPage && column == methodColumn) {
    for (int m = 0; m < depreciationMethodCount; ++m)
      Tkit_ComboAddItem(combo, text_by_number(text_number::depreciation_method_text(m), 0), m);
    // The clamp keeps the selection on an existing entry when a stored method lies outside the
    // known ones.
    return std::clamp<int>(copy ? copy->image.depreciation.method : settings.defaultDepreciationMethod, 0,
                           depreciationMethodCount - 1);
  }
  if (page == depreciationPage) {
    const PackedDate start = copy ? copy->image.depreciation.start : data.horizon().productionStart;
    int chosen = 0;
    // Depreciation can start only in a production period, so the construction periods are not
    // offered. The number kept with each entry counts from the first production period: with 3
    // construction periods, period 4 has 0 and period 5 has 1. apply_depreciation turns it back
    // into the period.
    for (int p = data.constructionPeriods() + 1; p <= data.periodCount() && p < static_cast<int>(data.periods.size()); ++p) {
      std::string text;
      format_month_year(data.periods[static_cast<std::size_t>(p)].start, text);
      const int i = Tkit_ComboAddItem(combo, text.c_str(), p - data.constructionPeriods() - 1);
      // When no offered period has the stored start date, the first entry stays selected.
      if (dates_equal(data.periods[static_cast<std::size_t>(p)].start, start)) chosen = i;
    }
    return chosen;
  }
  const assignments::Column what = assignments::column_of(s.slot, column);
  if (what == assignments::Column::currencyColumn) return assignments::fill_currency_column_combo(combo, copy);
  // Investment items serve every product: the centres are not filtered.
  return assignments::fill_combo(s, combo, what, row, firstRow, lastRow, copy ? -1 : assignments::noProduct);
}

// Enters a typed number or a choice into the depreciation terms of each item in the block. The
// first column decides what is meant: the method and the start need a choice of 0 or more, and the
// columns from the rate on take the typed value.
void apply_depreciation(TableEditorState& s, const ApplyBlock& block, double value, int choice) {
  const ProjectData& data = slots[s.slot].data;
  const int f = block.firstColumn;
  for (int r : block.rows) {
    InvestmentData* copy = copy_of(s, r);
    // Only the first row of an item counts. A block over all four rows therefore changes the item
    // once and not four times.
    if (!copy || s.rows[static_cast<std::size_t>(r)].rowType != 1) continue;
    // The steps below work on this local copy, and the terms go back into the image in one piece
    // once rate and life have been settled.
    DepreciationParams d = copy->image.depreciation;
    if (f == methodColumn && choice >= 0) {
      d.method = static_cast<std::int16_t>(choice);
      // The new method keeps the life, and the rate is brought into line with it.
      rate_follows_life(d);
    } else if (f == startColumn && choice >= 0) {
      // Reverses the numbering of fill_combo: with 3 construction periods choice 1 is period 3 + 1
      // + 1 = 5. An index past the last period leaves the start unchanged.
      const int period = data.constructionPeriods() + 1 + choice;
      if (period < static_cast<int>(data.periods.size())) d.start = data.periods[static_cast<std::size_t>(period)].start;
    } else if (f >= rateColumn) {
      // Every taken column of rate, life and salvage, in order.
      for (int c = std::max<int>(f, rateColumn); c <= block.lastColumn; ++c) {
        // The order matters because rate and life follow each other: when a block covers both, the
        // life is entered second and has the last word.
        if (c == rateColumn) enter_depreciation_rate(d, value);
        if (c == lifeColumn) enter_depreciation_life(d, value);
        // One value can be spread over several columns with different ranges. A number such as 120
        // may do for a life but not for a percentage, and then the salvage value stays as it was.
        if (c == salvageColumn && value >= 0.0 && value <= 100.0) d.salvage = value;
      }
    }
    copy->image.depreciation = d;
    redraw_depreciation(s, r);
  }
}

// The parameter page looks only at the block's first column. On the period page an item is handled
// once for each column, however many of its rows are in the block, because its quantity, price and
// amount are linked.
void apply(TableEditorState& s, const ApplyBlock& block, double value, int choice) {
  if (block.page == parameterPage) {
    const assignments::Column what = assignments::column_of(s.slot, block.firstColumn);
    for (int r : block.rows) {
      InvestmentData* copy = copy_of(s, r);
      if (!copy || s.rows[static_cast<std::size_t>(r)].rowType != 1) continue;
      if (what == assignments::Column::escalation) {
        copy->image.header.escalationRate = value;
        editor_redraw_value(s, r, assignments::escalationColumn);
      } else {
        assignments::apply_choice(s, r, what, choice, -1);
      }
    }
    return;
  }
  if (block.page == depreciationPage) {
    apply_depreciation(s, block, value, choice);
    return;
  }
  // The rows of the block must be in ascending order, since the loop passes over an item by
  // skipping the row numbers below the next one. The step is at least 1, so each round moves on.
  for (std::size_t i = 0; i < block.rows.size();) {
    const int r = block.rows[i];
    const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
    InvestmentData* copy = copy_of(s, r);
    int step = 1;
    if (row.rowType != 0 && row.rowType != disposalRow && copy) {
      // The item's quantity row, reached from whichever row the block meets first: a price row 6
      // gives 6 - 1 = 5.
      const int first = r - (row.rowType - 1);
      const TripleSpan span = typed_span(block, first, row.rowType);
      for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
        const int entry = entry_of_column(s, c);
        if (entry < 0 || entry >= static_cast<int>(copy->entries.size())) continue;
        InvestmentEntry& e = copy->entries[static_cast<std::size_t>(entry)];
        // The three linked values are read, changed and written back together. The span tells
        // type_over which of them were typed, and so the whole entry is drawn again and not just
        // the typed cell.
        put_triple(e, type_over(triple_of(e), span, value, AllThreeTyped::zeroOrOne));
        redraw_entry(s, first, c);
      }
      // Distance from this row to the first row of the next item. If an item lies in rows 5 to 8
      // and the block holds 5, 6, 7 and 9, row 5 has step 4, rows 6 and 7 are skipped and the loop
      // goes on with 9. Without this the same value would be entered again for the price and the
      // amount.
      step = row.rowType == quantityRow ? 4 : row.rowType == priceRow ? 3 : 2;
    }
    const int next = r + step;
    while (i < block.rows.size() && block.rows[i] < next) ++i;
  }
}

// What a typed value must be: a depreciation rate of 0 or more, a life of
// 0 or more years, a salvage value from 0 to 100 percent; the escalation,
// quantities, prices and amounts any number.
EntryRule cell_rule(const TableEditorState&, int page, int column, int) {
  if (page != depreciationPage) return number_rule();
  switch (column) {
    case rateColumn: return percentage_rule(0.0, std::nullopt);
    case lifeColumn: return life_rule();
    case salvageColumn: return percentage_rule();
    // The method and the start are picked from the combo, so the rule returned here does not limit
    // them.
    default: return number_rule();
  }
}

// An item is empty when each entry still has the default quantity and price and an amount of 0.
// Escalation, depreciation terms and disposal details do not count, so an item with nothing but
// those is treated as having no data.
bool is_empty(const TableEditorState& s, int r) {
  const InvestmentData* copy = copy_of(s, r);
  if (!copy) return true;
  // Entry 0 belongs to the lead column and is looked at only when that column is shown; entry 1 is
  // the first planning period.
  const int first = lead_column(s) ? 0 : 1;
  const int last = slots[s.slot].data.periodCount();
  for (int e = first; e <= last && e < static_cast<int>(copy->entries.size()); ++e) {
    const InvestmentEntry& x = copy->entries[static_cast<std::size_t>(e)];
    // The comparison is with the defaults and not with 0, because an entry nobody has touched
    // already has those values.
    if (x.quantity != default_quantity() || x.unitPrice != default_price() || x.amount != 0.0) return false;
  }
  return true;
}

// An empty copy counts as a change only if the item has stored data to give up. Otherwise a
// missing or empty stored block is a change, and after that the two blocks are compared byte by
// byte.
bool data_changed(const TableEditorState& s, int r) {
  const InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  const auto* data = dynamic_cast<const InvestmentData*>(item->data.get());
  if (is_empty(s, r)) return item->data != nullptr;
  const InvestmentData* copy = copy_of(s, r);
  if (!data || data->entries.empty()) return true;
  // Comparing copies allows the entries field, which is each block's own, to be cleared on both
  // sides without touching the data.
  InvestmentDataImage a = copy->image, b = data->image;
  a.entries = b.entries = 0;
  // The sizes are compared before the entries, and the chain stops at the first difference. The
  // last memcmp therefore runs only on vectors of equal length and does not read past the stored
  // one.
  return std::memcmp(&a, &b, sizeof a) != 0 || copy->costCentreItem != data->costCentreItem ||
         data->entries.size() != copy->entries.size() ||
         std::memcmp(data->entries.data(), copy->entries.data(), copy->entries.size() * sizeof(InvestmentEntry)) != 0;
}

void commit_data(TableEditorState& s, int r) {
  // The counterpart of an item without investment has nothing to value.
  if (commit_empty_row(s, r, EmptyCounterpart::remove)) return;
  InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  const InvestmentData* copy = copy_of(s, r);
  InvestmentData* data = &item_data_block<InvestmentData>(*item);
  // The stored block keeps its own entries field when the image of the work copy replaces the
  // rest.
  const std::uint32_t entries = data->image.entries;
  data->image = copy->image;
  data->image.entries = entries;
  data->costCentreItem = copy->costCentreItem;
  data->entries = copy->entries;
  // The linked economic item's record is brought up to date after the new values are in place,
  // because the call gets the item and not the work copy.
  if (item->linkedItem) update_econ_item_record(item, s.slot);
  item->dataState = itemComplete;
}

// ---- the disposal details -------------------------------------------------------------------------

bool details_set(const InvestmentEntry& e, int periodCount) {
  return e.residualValue != -1.0 || e.residualCurrency != 0 || e.residualForeign != 0 ||
         e.disposalPeriod != periodCount + 1 || e.retireWhenDepreciated != settings.defaultRetirementFlag;
}

// Finds the entry behind a disposal cell, or null if the cell is not one or its period has no
// amount. Both open_details and draw_marker ask here, so a marker appears just where a
// double-click has something to open. The pointer leads into the work copy's vector and holds only
// as long as that vector is not resized or destroyed.
InvestmentEntry* disposal_entry(const TableEditorState& s, int page, int column, int row) {
  if (page != periodsPage || column < 1 || row < 1 || row >= s.rowCount()) return nullptr;
  if (s.rows[static_cast<std::size_t>(row)].rowType != disposalRow) return nullptr;
  InvestmentData* copy = copy_of(s, row);
  const int entry = entry_of_column(s, column);
  if (!copy || entry < 0 || entry >= static_cast<int>(copy->entries.size())) return nullptr;
  InvestmentEntry& e = copy->entries[static_cast<std::size_t>(entry)];
  return e.amount != 0.0 ? &e : nullptr;
}

void open_details(TableEditorState& s, int page, int column, int row) {
  InvestmentEntry* e = disposal_entry(s, page, column, row);
  if (!e) return;
  WindowRequest request;
  request.kind = WindowKind::investmentEntry;
  // The window gets the entry of the work copy itself, so the item's stored data is not touched
  // before commit_data runs.
  request.object = e;
  request.values[0] = entry_of_column(s, column);
  request.values[1] = lead_column(s);
  request.slot = s.slot;
  request.from = s.window;
  open_window(request);
  // Draws the cell again so that draw_marker picks the colour from the details as they now are.
  editor_redraw_value(s, row, column);
}

// The marker of a period with an amount: highlighted when its details are
// not the defaults.
void draw_marker(TableEditorState& s, VgmWidget* grid, int page, int column, int row) {
  // The construction phase ends at a doubled rule.
  if (page == periodsPage && column == slots[s.slot].data.constructionPeriods() + lead_column(s)) editor_double_right_rule(grid);
  const InvestmentEntry* e = disposal_entry(s, page, column, row);
  if (!e) return;
  VgmRect a;
  Tkit_ListCellRect(grid, &a);
  // The marker is a square that leaves 6 off the shorter side of the cell. A cell 60 wide and 20
  // high gives a side of 14, placed 41 from the left and 3 from the top.
  const int side = std::min(a.width, a.height) - 6;
  // A cell too small for a marker is given up before drawing begins, so that each successful
  // Vgm_BeginDraw is matched by the Vgm_EndDraw below.
  if (side <= 0 || !Vgm_BeginDraw(grid, &a)) return;
  const bool set = details_set(*e, slots[s.slot].data.periodCount());
  const VgmRect box{a.x + a.width - markerMargin - side, a.y + (a.height - side) / 2, side, side};
  Vgm_FillRect(&box, Vgm_Color(set ? "Color3" : "Color1"));
  // Without the icon the coloured square still tells the two states apart.
  if (const VgmIcon* icon = Vgm_LoadIcon("q3_icons", "Icon5")) Vgm_DrawIcon(&box, icon);
  Vgm_EndDraw(grid);
}

// ---- the printed table: parameters, depreciation, periods and disposals ---------------------------

int print_depreciation_start(const TableEditorState& s) { return s.lastColumn[parameterPage] + 2; }
int print_label_column(const TableEditorState& s) { return print_depreciation_start(s) + s.lastColumn[depreciationPage]; }
// The detail lines carry on the numbering of the row types, 4 to 7, and detail_text and the detail
// labels count from here.
constexpr int firstDetailType = 4;

// Lays out the printed lines and columns. A group row or an item without values gets a single line
// with its name; an item with values gets three lines for quantity, price and amount and four for
// the disposal details. Only the first of an item's rows adds lines, and the loop passes over the
// other three.
void make_print_rows(const TableEditorState& s, EditorPrintTable& table) {
  EditorPrintLine heading;
  heading.nameLine = 1;
  heading.hasValues = 1;
  table.lines.push_back(heading);
  for (int r = 1; r < s.rowCount(); ++r) {
    const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
    // The level is counted from the root, so the rows directly below it print at level 0.
    const int level = row.item ? row.item->level - s.rootLevel - 1 : 0;
    if (row.rowType == 0) {
      table.lines.push_back({r, 2, level, 0, 0, 1, 0});
    } else if (row.rowType == 1 && !row.hasValues) {
      table.lines.push_back({r, 2, level, 1, 1, 1, 0});
    } else if (row.rowType == 1) {
      // These lines have pass 2 and point to the item's own rows, r to r + 2. Just the first of
      // them shows the name.
      for (int t = quantityRow; t <= amountRow; ++t) table.lines.push_back({r + t - 1, 2, level, t, 1, t == 1 ? 1 : 0, 1});
      // The disposal details: the marker's line, then currency column,
      // currency and proceeds.
      for (int t = firstDetailType; t <= firstDetailType + amountRow; ++t) table.lines.push_back({r + 3, 3, level, t, 1, 0, 1});
    }
  }
  mark_group_values(table);
  table.lastLine = static_cast<int>(table.lines.size()) - 1;
  table.lastColumn = s.lastColumn[parameterPage] + s.lastColumn[depreciationPage] + s.lastColumn[periodsPage] + 2;
  // The list needs one entry more than the last column number, as column 0 counts too. The strong
  // rules set below close the parameters, the depreciation, the labels and the table itself.
  table.columns.assign(static_cast<std::size_t>(table.lastColumn + 1), EditorColumnFlags{});
  table.columns[0] = {1, 1};
  table.columns[static_cast<std::size_t>(s.lastColumn[parameterPage] + 1)].strongRule = 1;
  table.columns[static_cast<std::size_t>(print_label_column(s) - 1)].strongRule = 1;
  table.columns[static_cast<std::size_t>(print_label_column(s))] = {1, 1};
  table.columns[static_cast<std::size_t>(table.lastColumn)].strongRule = 1;
}

// Without an amount there is nothing to dispose of, and each detail prints the mark for not
// applicable. The first detail is a date or, if none was chosen, whether the asset is retired or
// stays.
std::string detail_text(const TableEditorState& s, const InvestmentEntry& e, int type) {
  const ProjectData& data = slots[s.slot].data;
  if (e.amount == 0.0) return notApplicable;
  switch (type) {
    case firstDetailType: {
      if (e.disposalPeriod != data.periodCount() + 1) {
        std::string text;
        // A disposal period outside the project's periods prints as an empty text instead of being
        // used as an index.
        if (e.disposalPeriod >= 0 && e.disposalPeriod < static_cast<int>(data.periods.size()))
          format_month_year(data.periods[static_cast<std::size_t>(e.disposalPeriod)].end, text);
        return text;
      }
      return text_by_number(e.retireWhenDepreciated == 1 ? text_number::assetRetired : text_number::assetStays, 1);
    }
    case firstDetailType + 1: return text_by_number(e.residualForeign ? text_number::foreign : text_number::local, 1);
    case firstDetailType + 2: {
      // The currency is an index into the project's list, and one past its end prints nothing.
      if (e.residualCurrency >= data.currencies.size()) return {};
      const CurrencyRecordImage& c = data.currencies[e.residualCurrency].image;
      return field_text(c.code, sizeof c.code);
    }
    default: {
      // The value -1.0 stands for proceeds that were not set and prints as words; a real 0 prints
      // as a number.
      if (e.residualValue == -1.0) return text_by_number(textResidualNotSet, 1);
      char plain[64];
      std::snprintf(plain, sizeof plain, "%.2f", e.residualValue);
      std::string text = plain;
      format_number_text(text, 0);
      return text;
    }
  }
}

// Maps a printed cell back to a page and column of the editor and lets value_text supply the text,
// so paper and screen agree. With the depreciation at 6 and the labels at 11, printed column 7 is
// depreciation column 2 and printed column 12 is period column 1.
std::string print_cell_text(const TableEditorState& s, const EditorPrintTable& table, int line, int column) {
  int nonZero = 0;
  const int depreciation = print_depreciation_start(s), labels = print_label_column(s);
  if (line == 0) {
    if (column == 0) return editor_print_root_name(s);
    if (column == 1) return text_by_number(text_number::currencyHeading, 1);
    if (column < depreciation) return value_text(s, 0, column - 1, parameterPage, CellUse::print, &nonZero);
    if (column < labels) return value_text(s, 0, column - depreciation + 1, depreciationPage, CellUse::print, &nonZero);
    return value_text(s, 0, column - labels, periodsPage, CellUse::print, &nonZero);
  }
  const EditorPrintLine& l = table.lines[static_cast<std::size_t>(line)];
  if (column == 0) return l.nameLine ? editor_row_name(s, l.row, 1) : std::string();
  if (column == 1) return l.nameLine && l.rowType == 1 ? editor_currency_code(s, l.row) : std::string();
  // A group row or an item without values prints its name, and for an item the currency, and
  // nothing to the right.
  if ((l.nameLine && !l.hasValues) || l.rowType == 0) return {};
  if (l.pass == 2) {
    if (column < depreciation) return value_text(s, l.row, column - 1, parameterPage, CellUse::print, &nonZero);
    if (column < labels) return value_text(s, l.row, column - depreciation + 1, depreciationPage, CellUse::print, &nonZero);
    return value_text(s, l.row, column - labels, periodsPage, CellUse::print, &nonZero);
  }
  // The parameters and the depreciation stand beside the value lines above, so the detail lines
  // leave those columns blank.
  if (column < labels) return {};
  if (column == labels) {
    // In the order of the detail types, since the index is the line's type less firstDetailType:
    // type 6 gives the third label.
    constexpr int detailLabels[] = {textDisposal, text_number::currencyColumnHeading, text_number::currencyHeading,
                                    text_number::unitPriceHeading};
    return text_by_number(detailLabels[l.rowType - firstDetailType], 1);
  }
  const InvestmentData* copy = copy_of(s, l.row);
  const int entry = entry_of_column(s, column - labels);
  if (!copy || entry < 0 || entry >= static_cast<int>(copy->entries.size())) return {};
  return detail_text(s, copy->entries[static_cast<std::size_t>(entry)], l.rowType);
}

void prepare(TableEditorState& s) { assignments::ensure_keys(s.slot); }

bool refuses(int slot) { return economic_counterparts_open(economicInvestmentArea, slot); }

// Inside an item's block the light rule separates the four rows of the
// period page; the parameter and depreciation pages fill the first row
// only, and the name grid shows the currency there.
bool light_rule_below(const TableEditorState& s, int r, int page) {
  // The period page test relies on the row types rising from quantity to disposal. The disposal
  // row is left out because the item ends there, and so is type 0.
  const int type = s.rows[static_cast<std::size_t>(r)].rowType;
  if (page == periodsPage) return type >= quantityRow && type < disposalRow;
  return type == quantityRow;
}

// The period page's first three rows of an item are its linked three.
bool linked_triple(const TableEditorState&, const ApplyBlock& block, int) { return block.page == periodsPage; }

// Hands the functions of this editor to the frame. There are two parameter pages here, so
// uses_combo, which is told the page, takes the place of parameterUsesCombo, which is not.
const EditorMember investmentMember = {
    .kind = WindowKind::investmentEditor,
    .groupEntry = groupInvestment,
    .rootType = rootInvestment,
    .periodPages = 1,
    .children = {CancelIBut, PocketIBut, OkIBut, Inputline, InputCBox, OkBut, CancelBut, NBook, InvestLBox, InvestLBox1,
                 InvestLBox2},
    .titleText = textTitle,
    .pageTitles = pageTitles,
    .refuses = refuses,
    .leftOut = nullptr,
    .rowsOfLeaf = rows_of_leaf,
    .makeWorkCopy = make_work_copy,
    .decorate = prepare,
    .lastColumn = last_column,
    .valueText = value_text,
    .parameterUsesCombo = nullptr,
    .apply = apply,
    .isEmpty = is_empty,
    .dataChanged = data_changed,
    .commitData = commit_data,
    .takeBlock = take_block,
    .pasteBlock = paste_block,
    .parameterPages = 2,
    .usesCombo = uses_combo,
    .fillCombo = fill_combo,
    .activated = open_details,
    .decorateCell = draw_marker,
    .makePrintRows = make_print_rows,
    .printCellText = print_cell_text,
    .lightRuleBelow = light_rule_below,
    .cellRule = cell_rule,
    .linkedTriple = linked_triple,
};

const WindowRecipe investmentRecipe = table_editor_recipe<investmentMember>("win_inho");

}  // namespace
}  // namespace inho

// Stands outside the namespace and is marked extern, because a const object would otherwise be
// local to this source file.
extern const WindowModule investmentEditor = table_editor_module<inho::investmentMember, inho::investmentRecipe>();
