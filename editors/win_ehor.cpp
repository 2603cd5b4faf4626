// The equity table editor ("win_ehor", "Win1"): every equity and subsidy
// item under the equity root in the editors' frame. An equity item has four
// rows (paid in, paid back, a yearly amount and a yearly percentage), a
// subsidy one (its amount); the parameter page holds the share percentage
// and the currency column. No equity item may ever have paid back more
// than was paid in: a value or block that would do so is refused for that
// item with message 3.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "editors/editor_commit.h"
#include "editors/editor_modules.h"
#include "editors/editor_period_columns.h"
#include "editors/table_editor.h"
#include "editors/table_editor_recipe.h"
#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/paste_refusals.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_ehor.h"
#include "model/data_blocks/equity_balance.h"
#include "model/data_blocks/financing_data.h"
#include "model/dates/date_text.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

using namespace layout::win_ehor::Win1;

// The rows of an equity item, and the one row of a subsidy.
enum EquityRow : int { paidInRow = 1, paidBackRow = 2, yearAmountRow = 3, yearPercentRow = 4, subsidyRow = 5 };

constexpr int equityRows = 4;
constexpr int lastEquityKey = 21;  // second key bytes above it are subsidies
constexpr int periodsPage = 1;
constexpr int textTitle = 660;
constexpr int pageTitles[] = {895, 900};
constexpr int textShare = 928;
constexpr int rowLabels[] = {896, 897, 898, 899, 896};
constexpr int shareColumn = 1;
constexpr int currencyColumnColumn = 2;
constexpr int lastParameterColumn = 2;
// The frame refuses typing into a cell that shows it.
constexpr const char* notApplicable = noValueMark;

FinancingData* copy_of(const TableEditorState& s, int r) { return dynamic_cast<FinancingData*>(s.copyOf(r)); }

// The share lies unaligned in the packed image: assigned, never pointed to.
void set_share(TableEditorState& s, int r, FinancingData* copy, float value) {
  if (copy->image.returnRate == value) return;
  copy->image.returnRate = value;
  editor_redraw_value(s, r, shareColumn);
}

bool is_subsidy(const InputItem* item) { return item && item->key[1] > lastEquityKey; }

// The row's type: 1..4 of an equity item, 5 a subsidy, 0 a group.
int type_of(const TableEditorState& s, int r) {
  const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
  if (row.rowType == 0) return 0;
  return is_subsidy(row.item) ? subsidyRow : row.rowType;
}

bool is_year_end(const TableEditorState& s, int period) {
  const ProjectData& data = slots[s.slot].data;
  if (period <= data.constructionPeriods() || period >= static_cast<int>(data.periods.size())) return false;
  return data.periods[static_cast<std::size_t>(period)].end.month == data.horizon().horizonStart.month;
}

bool shows_value(const TableEditorState& s, int type, int period) {
  return (type != yearAmountRow && type != yearPercentRow) || is_year_end(s, period);
}

double* field_of(FinancingEntry& e, int type) {
  switch (type) {
    case paidBackRow: return &e.paidBack;
    case yearAmountRow: return &e.fixedReturn;
    case yearPercentRow: return &e.returnRate;
    default: return &e.paidIn;
  }
}

int rows_of_leaf(const InputItem* leaf) { return is_subsidy(leaf) ? 1 : equityRows; }

ItemData* make_work_copy(const InputItem* leaf, int slot) {
  auto copy = std::make_unique<FinancingData>();
  init_financing_data(*copy, slot);
  if (const auto* data = dynamic_cast<const FinancingData*>(leaf->data.get())) {
    copy->image.header = data->image.header;
    copy->image.returnRate = data->image.returnRate;
    for (std::size_t i = 0; i < copy->entries.size() && i < data->entries.size(); ++i) copy->entries[i] = data->entries[i];
    copy->costCentreItem = data->costCentreItem;
  }
  return copy.release();
}

int last_column(const TableEditorState& s, int page) {
  return page == parameterPage ? lastParameterColumn : slots[s.slot].data.periodCount() + lead_column(s);
}

std::string heading(const TableEditorState& s, int column, int page, int output) {
  std::string text;
  if (page == parameterPage) {
    if (column == shareColumn) text = text_by_number(textShare, output);
    if (column == currencyColumnColumn) text = text_by_number(text_number::currencyColumnHeading, output);
  } else if (column >= 1) {
    const int period = column - lead_column(s);
    const ProjectData& data = slots[s.slot].data;
    if (lead_column(s) && column == 1)
      text = text_by_number(text_number::beforeStart, output);
    else if (period < static_cast<int>(data.periods.size()))
      format_month_year(data.periods[static_cast<std::size_t>(period)].start, text);
  }
  wrap_title(text, 10, 20);
  return text;
}

std::string share_text(float share, CellUse use) {
  // The share is always shown with two decimals.
  char plain[48];
  std::snprintf(plain, sizeof plain, "%.2f", static_cast<double>(share));
  std::string text = plain;
  format_number_text(text, use == CellUse::clipboard ? 1 : 0);
  return text;
}

std::string value_text(const TableEditorState& s, int r, int column, int page, CellUse use, int* nonZero) {
  *nonZero = 0;
  const int output = use == CellUse::print ? 1 : 0;
  if (r == 0) return heading(s, column, page, output);
  const int type = type_of(s, r);
  FinancingData* copy = copy_of(s, r);
  if (type == 0 || !copy) return {};
  if (page == parameterPage) {
    if (type != paidInRow && type != subsidyRow) return {};
    if (column == shareColumn) {
      if (type == subsidyRow) return notApplicable;
      *nonZero = copy->image.returnRate != 0.0f;
      return share_text(copy->image.returnRate, use);
    }
    if (column == currencyColumnColumn)
      return text_by_number(copy->image.header.currencyColumn ? text_number::foreign : text_number::local, output);
    return {};
  }
  if (column == 0) return text_by_number(rowLabels[type - 1], output);
  const int period = column - lead_column(s);
  if (period < 0 || period >= static_cast<int>(copy->entries.size())) return {};
  if (!shows_value(s, type, period)) return notApplicable;
  const double value = *field_of(copy->entries[static_cast<std::size_t>(period)], type);
  *nonZero = value != 0.0;
  return editor_number_text(value, use);
}

bool parameter_uses_combo(int column) { return column == currencyColumnColumn; }

// The item's rows from its first one on, as far as the last taken row.
int first_row_of_item(const TableEditorState& s, int r) { return s.firstRowOf(r); }

void store_entries(TableEditorState& s, int first, FinancingData* copy, const std::vector<FinancingEntry>& changed) {
  const int lead = lead_column(s);
  for (std::size_t k = 0; k < changed.size(); ++k) {
    for (int t = paidInRow; t <= yearPercentRow; ++t) {
      FinancingEntry& e = copy->entries[k];
      FinancingEntry n = changed[k];
      editor_update_value(s, first + t - 1, static_cast<int>(k) + lead, field_of(e, t), *field_of(n, t));
    }
  }
}

// A typed value that would leave an item's balance below zero is refused
// as an entry of the input line (naming the first such item): it stays
// there, with the keys, for its correction, which goes into the same
// cells. The other items of the block take it.
void apply_periods(TableEditorState& s, const ApplyBlock& block, double value) {
  const int lead = lead_column(s);
  const int lastTaken = block.rows.empty() ? 0 : block.rows.back();
  std::string refusedItem;
  for (std::size_t i = 0; i < block.rows.size();) {
    const int r = block.rows[i];
    const int type = type_of(s, r);
    FinancingData* copy = copy_of(s, r);
    if (type == 0 || !copy) {
      ++i;
      continue;
    }
    if (type == subsidyRow) {
      for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
        const int period = c - lead;
        if (period >= 0 && period < static_cast<int>(copy->entries.size()))
          editor_update_value(s, r, c, &copy->entries[static_cast<std::size_t>(period)].paidIn, value);
      }
      ++i;
      continue;
    }
    const int first = first_row_of_item(s, r);
    const int lastType = std::min<int>(yearPercentRow, type + (lastTaken - r));
    std::vector<FinancingEntry> changed = copy->entries;
    if (value >= 0.0) {
      for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
        const int period = c - lead;
        if (period < 0 || period >= static_cast<int>(changed.size())) continue;
        for (int t = type; t <= lastType; ++t) {
          if (shows_value(s, t, period)) *field_of(changed[static_cast<std::size_t>(period)], t) = value;
        }
      }
    }
    if (equity_balance_ok(changed))
      store_entries(s, first, copy, changed);
    else if (refusedItem.empty())
      refusedItem = s.rows[static_cast<std::size_t>(first)].name;
    const int next = first + equityRows;
    while (i < block.rows.size() && block.rows[i] < next) ++i;
  }
  if (!refusedItem.empty())
    editor_refuse_entry_saying(s, with_correction_line(message_text(messageNegativeBalance, refusedItem)));
}

void apply(TableEditorState& s, const ApplyBlock& block, double value, int choice) {
  if (block.page != parameterPage) {
    apply_periods(s, block, value);
    return;
  }
  for (int r : block.rows) {
    const int type = type_of(s, r);
    FinancingData* copy = copy_of(s, r);
    if (!copy) continue;
    if (block.firstColumn == shareColumn && type == paidInRow && choice < 0)
      set_share(s, r, copy, static_cast<float>(value));
    if (block.lastColumn >= currencyColumnColumn && choice >= 0 && (type == paidInRow || type == subsidyRow)) {
      copy->image.header.currencyColumn = static_cast<std::int16_t>(choice);
      redraw_cell(editor_value_grid(s, parameterPage), currencyColumnColumn, r);
    }
  }
}

bool is_empty(const TableEditorState& s, int r) {
  const FinancingData* copy = copy_of(s, r);
  if (!copy || copy->entries.empty()) return true;
  for (std::size_t k = lead_column(s) ? 0 : 1; k < copy->entries.size(); ++k) {
    const FinancingEntry& e = copy->entries[k];
    if (e.paidIn != 0.0 || e.paidBack != 0.0 || e.fixedReturn != 0.0 || e.returnRate != 0.0) return false;
  }
  return true;
}

bool data_changed(const TableEditorState& s, int r) {
  const InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  const auto* data = dynamic_cast<const FinancingData*>(item->data.get());
  if (is_empty(s, r)) return item->data != nullptr;
  const FinancingData* copy = copy_of(s, r);
  if (!data || data->entries.size() != copy->entries.size()) return true;
  return std::memcmp(&copy->image.header, &data->image.header, sizeof(ItemDataHeader)) != 0 ||
         copy->image.returnRate != data->image.returnRate ||
         std::memcmp(copy->entries.data(), data->entries.data(), copy->entries.size() * sizeof(FinancingEntry)) != 0;
}

void commit_data(TableEditorState& s, int r) {
  if (commit_empty_row(s, r, EmptyCounterpart::keep)) return;
  InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  const FinancingData* copy = copy_of(s, r);
  bool made = false;
  FinancingData* data = &item_data_block<FinancingData>(*item, &made);
  if (made) data->image = copy->image;
  data->image.header = copy->image.header;
  data->image.returnRate = copy->image.returnRate;
  data->costCentreItem = copy->costCentreItem;
  data->entries = copy->entries;
  item->dataState = itemComplete;
}

// What a typed value must be: amounts paid in, back and each year are
// never negative, nor is a share or a yearly percentage; a subsidy is any
// number.
EntryRule cell_rule(const TableEditorState& s, int page, int column, int r) {
  const int type = type_of(s, r);
  if (page == parameterPage) return column == shareColumn ? percentage_rule() : number_rule();
  if (type == yearPercentRow) return percentage_rule(0.0, std::nullopt);
  return type == subsidyRow ? number_rule() : amount_rule();
}

// ---- the clipboard ----------------------------------------------------------------------------------

using Factors = std::map<std::pair<int, int>, double>;

// Before a block changes paid-in or paid-back cells: each item's balance
// with the block applied (cut or share: the cells times g; paste: the
// clipboard's numbers times g). An item that would go below zero is named
// with message 3 and its paid-in and paid-back cells of the block keep
// their values (factor 0).
void check_block_balance(TableEditorState& s, const std::vector<BlockCell>& cells, double g, bool paste,
                         Factors& factors) {
  std::vector<int> rows;
  for (const BlockCell& cell : cells) {
    if (rows.empty() || rows.back() != cell.row) rows.push_back(cell.row);
  }
  const int lead = lead_column(s);
  std::vector<FinancingEntry> changed;
  int itemFirst = -1;
  const InputItem* item = nullptr;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = rows[i];
    const int type = type_of(s, r);
    FinancingData* copy = copy_of(s, r);
    if ((type != paidInRow && type != paidBackRow) || !copy) continue;
    if (itemFirst < 0 || type == paidInRow || item != s.rows[static_cast<std::size_t>(r)].item) {
      changed = copy->entries;
      itemFirst = r;
      item = s.rows[static_cast<std::size_t>(r)].item;
    }
    for (const BlockCell& cell : cells) {
      const int period = cell.column - lead;
      if (cell.row != r || cell.column < 1 || period < 0 || period >= static_cast<int>(changed.size())) continue;
      double* field = field_of(changed[static_cast<std::size_t>(period)], type);
      double v = 0.0;
      if (!paste)
        *field *= g;
      else if (cell.present && editor_clip_number(cell.clipText, &v))
        *field = v * g;
    }
    const bool itemEnds = type == paidBackRow || i + 1 == rows.size() ||
                          s.rows[static_cast<std::size_t>(rows[i + 1])].item != item;
    if (!itemEnds) continue;
    if (!equity_balance_ok(changed)) {
      // The box must not lose the block the slot's edit context holds.
      const EditContext saved = slots[s.slot].editContext;
      show_error_box(messageNegativeBalance, s.rows[static_cast<std::size_t>(s.firstRowOf(r))].name.c_str());
      slots[s.slot].editContext = saved;
      for (const BlockCell& cell : cells) {
        if (cell.row >= itemFirst && cell.row <= r && cell.column >= 1) factors[{cell.row, cell.column}] = 0.0;
      }
    }
    itemFirst = -1;
  }
}

double factor_of(const Factors& factors, const BlockCell& cell, double factor) {
  const auto found = factors.find({cell.row, cell.column});
  return found == factors.end() ? factor : found->second;
}

void take_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, bool cut) {
  Factors factors;
  if (s.page == periodsPage) check_block_balance(s, cells, 1.0 - factor, false, factors);
  const int lead = lead_column(s);
  for (BlockCell& cell : cells) {
    const int type = type_of(s, cell.row);
    FinancingData* copy = copy_of(s, cell.row);
    if (type == 0 || !copy) continue;
    const double f = factor_of(factors, cell, factor);
    if (s.page == parameterPage) {
      if (cell.column == shareColumn && type == paidInRow) {
        const float part = static_cast<float>(f * copy->image.returnRate);
        cell.clipText = share_text(part, CellUse::clipboard);
        cell.present = true;
        set_share(s, cell.row, copy, copy->image.returnRate - part);
      } else if (cell.column == currencyColumnColumn && cut) {
        copy->image.header.currencyColumn = settings.defaultColumn;
        redraw_cell(editor_value_grid(s, parameterPage), currencyColumnColumn, cell.row);
      }
      continue;
    }
    const int period = cell.column - lead;
    if (cell.column < 1 || period < 0 || period >= static_cast<int>(copy->entries.size())) continue;
    if (!shows_value(s, type, period)) continue;
    double* field = field_of(copy->entries[static_cast<std::size_t>(period)], type);
    const double part = f * *field;
    cell.clipText = editor_number_text(part, CellUse::clipboard);
    cell.present = true;
    editor_update_value(s, cell.row, cell.column, field, *field - part);
  }
}

// The cell shows a value that a paste writes: the share on an item's
// paid-in row, a period that shows one (a period paste at 0 % or less
// writes none).
bool shows_pasted_value(const TableEditorState& s, const BlockCell& cell, double factor) {
  const int type = type_of(s, cell.row);
  if (type == 0 || !copy_of(s, cell.row) || !cell.present) return false;
  if (s.page == parameterPage) return type == paidInRow && cell.column == shareColumn;
  const int period = cell.column - lead_column(s);
  return factor > 0.0 && cell.column >= 1 && period >= 0 &&
         period < static_cast<int>(copy_of(s, cell.row)->entries.size()) && shows_value(s, type, period);
}

// A value its cell does not take (a negative amount, a share outside 0 to
// 100 %, a text that is no number) is left out before the balance is
// checked, as a typed one is refused; the frame says so once the paste is
// shown.
void leave_out_refused(const TableEditorState& s, std::vector<BlockCell>& cells, double factor,
                       PasteRefusals& refusals) {
  for (BlockCell& cell : cells) {
    if (!shows_pasted_value(s, cell, factor)) continue;
    double v = 0.0;
    if (!editor_paste_number(s, refusals, cell, &v) ||
        !editor_paste_takes(s, refusals, cell.column, cell.row, v * factor))
      cell.present = false;
  }
}

void paste_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, PasteRefusals& refusals) {
  leave_out_refused(s, cells, factor, refusals);
  Factors factors;
  if (s.page == periodsPage) check_block_balance(s, cells, factor, true, factors);
  const int lead = lead_column(s);
  for (BlockCell& cell : cells) {
    const int type = type_of(s, cell.row);
    FinancingData* copy = copy_of(s, cell.row);
    if (type == 0 || !copy || !cell.present) continue;
    double v = 0.0;
    const bool number = editor_clip_number(cell.clipText, &v);
    if (s.page == parameterPage) {
      if (type != paidInRow) continue;
      if (cell.column == shareColumn && number)
        set_share(s, cell.row, copy, static_cast<float>(v * factor));
      if (cell.column == currencyColumnColumn) {
        if (cell.clipText == text_by_number(text_number::local, 0)) copy->image.header.currencyColumn = 0;
        if (cell.clipText == text_by_number(text_number::foreign, 0)) copy->image.header.currencyColumn = 1;
      }
      continue;
    }
    const int period = cell.column - lead;
    const double f = factor_of(factors, cell, factor);
    if (!number || f <= 0.0 || cell.column < 1 || period < 0 || period >= static_cast<int>(copy->entries.size())) continue;
    if (!shows_value(s, type, period)) continue;
    editor_update_value(s, cell.row, cell.column, field_of(copy->entries[static_cast<std::size_t>(period)], type), v * f);
  }
}

// The construction phase ends at a doubled rule on the period page.
void draw_phase_rule(TableEditorState& s, VgmWidget* grid, int page, int column, int) {
  if (page == periodsPage && column == slots[s.slot].data.constructionPeriods() + lead_column(s)) editor_double_right_rule(grid);
}

const EditorMember equityMember = {
    .kind = WindowKind::equityEditor,
    .groupEntry = groupEquity,
    .rootType = rootEquity,
    .periodPages = 1,
    .children = {CancelIBut, PocketIBut, OkIBut, Inputline, InputCBox, OkBut, CancelBut, NBook, EquLBox, EquLBox1,
                 EquLBox2},
    .titleText = textTitle,
    .pageTitles = pageTitles,
    .refuses = nullptr,
    .leftOut = nullptr,
    .rowsOfLeaf = rows_of_leaf,
    .makeWorkCopy = make_work_copy,
    .decorate = nullptr,
    .lastColumn = last_column,
    .valueText = value_text,
    .parameterUsesCombo = parameter_uses_combo,
    .apply = apply,
    .isEmpty = is_empty,
    .dataChanged = data_changed,
    .commitData = commit_data,
    .takeBlock = take_block,
    .pasteBlock = paste_block,
    .decorateCell = draw_phase_rule,
    .cellRule = cell_rule,
};

const WindowRecipe equityRecipe = table_editor_recipe<equityMember>("win_ehor");

}  // namespace

extern const WindowModule equityEditor = table_editor_module<equityMember, equityRecipe>();
