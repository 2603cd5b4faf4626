// The production-cost window ("Win1" of "win_pcost"): one production-cost
// item's currency, escalation, cost centre or allocation key, its cost line
// in unit or share form with a chart of fixed and total cost, and per
// planning period the extra quantity, price, amount and shares, beside the
// resulting cost of each period. The window edits a working copy; the
// rules of the forms and of the grid's linked columns are the model's
// (cost_forms.h, cost_grid_rules.h).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/entry_refusal.h"
#include "framework/close_protocol.h"
#include "framework/grid_helpers.h"
#include "framework/item_edits.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/widget_texts.h"
#include "layouts/win_pcost.h"
#include "model/clipboard_text.h"
#include "model/data_blocks/cost_grid_rules.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/text/message_boxes.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/invest/cost_windows.h"
#include "windows/invest/counterpart_guard.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/investment_cells.h"

namespace {

using namespace layout::win_pcost::Win1;
using Currency = CurrencyPanelChildren;
using Form = FormPanelChildren;
using Grid = GridPanelChildren;
using Side = CostPanelChildren;

constexpr int fieldText = 0;
constexpr int fieldReal = 2;
constexpr int allowed = 1;
constexpr int forbidden = 0;
constexpr int programSeparators = 0;
constexpr int localeSeparators = 1;
constexpr int listKindUser = 0;
constexpr int listKindProducts = 1;
constexpr int listKindTemplate = 3;
constexpr int classCodeWithConstruction = 48;
constexpr int textAllocationCentre = 591;
constexpr int textAllocationKey = 592;
constexpr int textNoProduct = 624;
constexpr int textLeadingRow = 590;
constexpr int textAmount = 589;
constexpr int textCostColumn = 352;
constexpr int textFixedLegend = 462;
constexpr int textTotalLegend = 223;
constexpr int textQuantityAxis = 505;
constexpr int textValueAxis = 602;
constexpr int textShownPlain = 1209;
constexpr int textShownChanged = 1210;
constexpr int textShown = 761;
constexpr double hundredthsOfPercent = 10000.0;
constexpr int lastColumn = costColumnFixed;
constexpr int readOnlyLine = 3;  // one line, no typing
constexpr int typingLine = 1;
constexpr int chartXyLines = 5;
constexpr int colourLines = 8;  // "Color9"
constexpr int headings[] = {0, 587, 588, 589, 622, 623};

// The view's layout begins with the window's children, so that one set of
// callbacks and fills serves both.
static_assert(int{layout::win_pcost::Win2::FormPanel} == int{FormPanel} && int{layout::win_pcost::Win2::OkBut} == int{OkBut} &&
              int{layout::win_pcost::Win2::ProductTEd} == int{ProductTEd});


VgmWidget* panel_child(VgmWidget* window, int panel, int child) { return Vgm_Child(Vgm_Child(window, panel), child); }
VgmWidget* form_field(VgmWidget* window, int child) { return panel_child(window, FormPanel, child); }

std::string number_text(double v, int decimals, VgmWidget* field = nullptr) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  std::string text = buffer;
  format_number_text(text, programSeparators, field ? Tkit_EditMaxLength(field) : 0);
  return text;
}

const ProjectData& data_of(const CostWindowState& s) { return slots[s.slot].data; }

double capacity_of(const CostWindowState& s) { return product_capacity(s.product, s.slot); }

// ---- rows and cells ---------------------------------------------------------------------------

int entry_index(const CostWindowState& s, int row) { return row - s.leadingRow + s.firstEntryOffset; }

CostEntry* entry_of_row(CostWindowState& s, int row) {
  const int e = entry_index(s, row);
  if (row < 1 || row > s.rowCount || e < 0 || e >= static_cast<int>(s.work.entries.size())) return nullptr;
  return &s.work.entries[static_cast<std::size_t>(e)];
}

// The grid leaves the shares of the leading row and the construction
// periods empty, and shows no period cost there.
bool shares_hidden(const CostWindowState& s, int row) {
  return s.firstEntryOffset == 0 && row <= data_of(s).constructionPeriods() + s.leadingRow;
}

std::string row_heading(const CostWindowState& s, int row) {
  if (s.leadingRow && row == 1) return text_by_number(textLeadingRow, 0);
  const int e = entry_index(s, row);
  const ProjectData& data = data_of(s);
  if (e < 0 || e >= static_cast<int>(data.periods.size())) return {};
  std::string text;
  format_month_year(data.periods[static_cast<std::size_t>(e)].start, text);
  return text;
}


// ---- the period-cost column and the chart -----------------------------------------------------

std::string period_cost_text(CostWindowState& s, int row) {
  if (row == 0) return text_by_number(textAmount, 0);
  if (row > s.rowCount || shares_hidden(s, row) || s.product < 1) return {};
  return number_text(period_cost_of_entry(s.work, entry_index(s, row), s.product, s.slot, s.quantityFactor, s.priceFactor), 2);
}

void draw_cost_chart(CostWindowState& s, bool refresh) {
  if (!s.chart || s.product < 1) return;
  const std::vector<double>& row = slots[s.slot].productRows[static_cast<std::size_t>(s.product)];
  s.chartPoints = cost_chart_points(s.work.image, capacity_of(s), row, data_of(s).productionPeriods(), s.quantityFactor,
                                    s.priceFactor);
  const CostChartAxes axes = cost_chart_axes(s.chartPoints);
  VgmWidget* chart = s.chart;
  Tkit_ChartSetSeriesCount(chart, 3);
  Tkit_ChartSetCategoryCount(chart, 2);
  Tkit_ChartSetCategoryLabel(chart, 0, "");
  Tkit_ChartSetCategoryLabel(chart, 1, "");
  Tkit_ChartSetSeriesLabel(chart, 1, item_name(textFixedLegend, listKindTemplate, 0, s.slot));
  Tkit_ChartSetSeriesLabel(chart, 2, item_name(textTotalLegend, listKindTemplate, 0, s.slot));
  std::string axis = text_by_number(textQuantityAxis, 0);
  if (!axis.empty() && axis.back() == ':') axis.pop_back();
  Tkit_ChartSetAxisTitle(chart, 0, axis.c_str());
  Tkit_ChartSetAxisTitle(chart, 1, item_name(textValueAxis, listKindTemplate, 0, s.slot));
  Tkit_ChartSetTitle(chart, "");
  VgmChartFormat format = Tkit_ChartFormat(chart);
  format.format = chartXyLines;
  Tkit_ChartSetFormat(chart, format);
  Tkit_ChartSetValueRange(chart, 0.0, axes.valueLimit);
  // Category by category: (quantity, fixed, total) at quantity 0 and Q.
  const double values[6] = {s.chartPoints[0], s.chartPoints[2], s.chartPoints[4],
                            s.chartPoints[1], s.chartPoints[3], s.chartPoints[5]};
  Tkit_ChartSetData(chart, values, 6, 0);
  if (refresh) Tkit_ChartUpdate(chart);
}

void refresh_cost_views(CostWindowState& s, bool chart) {
  if (s.product < 1) return;
  if (s.sideGrid) Tkit_ListRedraw(s.sideGrid);
  if (chart) draw_cost_chart(s, true);
}

// ---- the form panel -----------------------------------------------------------------------------

void show_field(VgmWidget* field, double v, int decimals) { set_edit_text(field, number_text(v, decimals, field).c_str()); }

void show_cost_form_values(VgmWidget* window) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  const CostDataImage& r = s->work.image;
  const bool unit = r.form == costUnitForm;
  show_field(form_field(window, Form::CapacityTEd), capacity_of(*s), 2);
  const double qf = s->quantityFactor, pf = s->priceFactor;
  show_field(form_field(window, Form::QuantityTEd), r.quantity * qf, 4);
  show_field(form_field(window, Form::PriceTEd), r.unitPrice * pf, 4);
  // The amount scaled whole: an amount without quantity and price (costs
  // common to all products) changes as the analysis applies it.
  show_field(form_field(window, Form::AmountTEd), r.amount * qf * pf, 4);
  show_field(form_field(window, Form::VariableTEd), r.variablePercent, 2);
  if (unit) {
    Tkit_EditSetText(form_field(window, Form::FixedTEd), "");
    show_field(form_field(window, Form::FixedAmountTEd), r.fixedAmount * qf * pf, 4);
  } else {
    show_field(form_field(window, Form::FixedTEd), r.fixedPercent, 2);
    Tkit_EditSetText(form_field(window, Form::FixedAmountTEd), "");
  }
  refresh_cost_views(*s, true);
}

void set_cost_form_state(VgmWidget* window) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  const bool unit = s->work.image.form == costUnitForm;
  Tkit_ButtonSetChecked(form_field(window, Form::UnitRBut), unit ? 1 : 0);
  Tkit_ButtonSetChecked(form_field(window, Form::ShareRBut), unit ? 0 : 1);
  Tkit_EditSetOptions(form_field(window, Form::VariableTEd), unit || s->view ? readOnlyLine : typingLine);
  Vgm_Enable(form_field(window, Form::FixedTEd), unit ? 0 : 1);
  Vgm_Enable(form_field(window, Form::FixedStatic), unit ? 0 : 1);
  Vgm_Enable(form_field(window, Form::FixedAmountTEd), unit ? 1 : 0);
  show_cost_form_values(window);
}

// What the form shows for the quantity, price or amount field: a field
// that still reads so was not typed into (or pasted over), and leaving it
// must not put its rounded text in place of the value.
std::string shown_triple_text(VgmWidget* window, VgmWidget* field) {
  const CostWindowState* s = recipe_state<CostWindowState>(window);
  const CostDataImage& r = s->work.image;
  const double qf = s->quantityFactor, pf = s->priceFactor;
  double v = r.amount * qf * pf;
  if (field == form_field(window, Form::QuantityTEd)) v = r.quantity * qf;
  if (field == form_field(window, Form::PriceTEd)) v = r.unitPrice * pf;
  return number_text(v, 4, field);
}

// A typed entry the field does not take stays in it, refused with a word.
void take_form_field(VgmWidget* window, VgmWidget* field) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  CostDataImage& r = s->work.image;
  const bool triple = field == form_field(window, Form::QuantityTEd) || field == form_field(window, Form::PriceTEd) ||
                      field == form_field(window, Form::AmountTEd);
  if (triple && Tkit_EditText(field) == shown_triple_text(window, field)) {
    accept_entry(field);
    return;
  }
  const bool share = field == form_field(window, Form::VariableTEd) || field == form_field(window, Form::FixedTEd);
  double v = 0.0;
  if (!take_entry(field, share ? percentage_rule() : number_rule(), &v)) return;
  if (triple) {
    CostTriple t = triple_of(r);
    if (field == form_field(window, Form::AmountTEd)) {
      t = with_amount(t, v);
    } else {
      t = field == form_field(window, Form::QuantityTEd) ? with_quantity(t, v) : with_price(t, v);
    }
    put_triple(r, t);
  } else if (share) {
    CostShares shares{r.variablePercent, r.fixedPercent};
    if (field == form_field(window, Form::VariableTEd)) {
      with_variable_share(shares, v);
    } else {
      with_fixed_share(shares, v);
    }
    r.variablePercent = shares.variable;
    r.fixedPercent = shares.fixed;
  } else if (field == form_field(window, Form::FixedAmountTEd)) {
    r.fixedAmount = v;
  }
  show_cost_form_values(window);
}

long form_field_event(VgmWidget* field, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(field);
  CostWindowState* s = recipe_state<CostWindowState>(window);
  const long result = handle_edit_event(field, event);
  if (!s) return result;
  switch (event) {
    case Ev_FocusGot:
      set_edit_context(fieldReal, 0, 0.0, field == form_field(window, Form::VariableTEd) ||
                                                  field == form_field(window, Form::FixedTEd) ? 2 : 4,
                       allowed, allowed, allowed, allowed, s->slot);
      update_edit_menu(window);
      break;
    case Ev_FocusLost:
    case Ev_EditAccepted:
      take_form_field(window, field);
      if (event == Ev_FocusLost) {
        set_edit_context(fieldText, 0, 0.0, 0, forbidden, forbidden, forbidden, forbidden, s->slot);
        update_edit_menu(window);
      }
      break;
    default: break;
  }
  (void)data;
  return result;
}

long form_button_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  CostWindowState* s = recipe_state<CostWindowState>(window);
  if (event != Ev_ButtonPressed || !s) return result;
  if (button == form_field(window, Form::ShareRBut)) {
    convert_cost_to_share_form(s->work.image, true, s->product, s->slot);
  } else {
    convert_cost_to_unit_form(s->work.image, true, s->product, s->slot);
  }
  set_cost_form_state(window);
  return result;
}

// ---- the header fields ---------------------------------------------------------------------------

long escalation_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  CostWindowState* s = recipe_state<CostWindowState>(window);
  const long result = handle_edit_event(field, event);
  if (!s) return result;
  if (event == Ev_FocusGot) {
    set_edit_context(fieldReal, 0, 0.0, 2, allowed, allowed, allowed, allowed, s->slot);
    update_edit_menu(window);
  } else if (event == Ev_FocusLost || event == Ev_EditAccepted) {
    double v = 0.0;
    if (take_entry(field, number_rule(), &v)) {
      s->work.image.header.escalationRate = v;
      show_field(field, s->work.image.header.escalationRate, 2);
    }
    if (event == Ev_FocusLost) {
      set_edit_context(fieldText, 0, 0.0, 0, forbidden, forbidden, forbidden, forbidden, s->slot);
      update_edit_menu(window);
    }
  }
  return result;
}

long combo_event(VgmWidget* combo, int event, void*) { return handle_list_event(combo, event); }

long column_radio_event(VgmWidget* radio, int event, void* data) {
  const long result = Vgm_DefaultHandler(radio, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* window = Vgm_WindowOf(radio);
  const bool local = radio == panel_child(window, CurrencyPanel, Currency::LocalRBut);
  Tkit_ButtonSetChecked(panel_child(window, CurrencyPanel, Currency::LocalRBut), local ? 1 : 0);
  Tkit_ButtonSetChecked(panel_child(window, CurrencyPanel, Currency::ForeignRBut), local ? 0 : 1);
  return result;
}

long name_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  CostWindowState* s = recipe_state<CostWindowState>(window);
  if (event == Ev_EditAccepted) return 0;
  const long result = handle_edit_event(field, event);
  if (!s) return result;
  if (event == Ev_FocusGot || event == Ev_FocusLost) {
    const int on = event == Ev_FocusGot ? allowed : forbidden;
    set_edit_context(fieldText, 0, 0.0, 0, on, on, on, on, s->slot);
    update_edit_menu(window);
  }
  return result;
}

// ---- the period grid ----------------------------------------------------------------------------

// A typed value: the columns of the commit come from the first selected
// cell's row; the rows below follow while their cell in that column is.
void commit_typed(CostWindowState& s, double v) {
  VgmWidget* grid = s.input.grid;
  if (!find_selected_cell(grid)) return;
  const int column = std::max(Tkit_ListCursorColumn(grid), 1);
  int row = std::max(Tkit_ListCursorRow(grid), 1);
  std::array<bool, 6> selected{};
  for (int c = 1; c <= lastColumn; ++c) selected[static_cast<std::size_t>(c)] = Tkit_ListIsSelected(grid, c, row) != 0;
  const CostColumnRanges ranges = typed_ranges(column, selected);
  for (; row <= s.rowCount; ++row) {
    if (CostEntry* e = entry_of_row(s, row)) {
      CostColumnRanges own = ranges;
      if (shares_hidden(s, row)) own.shareFirst = own.shareLast = 0;
      apply_typed_value(*e, own, v);
      for (int c = 1; c <= lastColumn; ++c) redraw_cell(grid, c, row);
    }
    if (row >= s.rowCount || !Tkit_ListIsSelected(grid, column, row + 1)) break;
  }
  refresh_cost_views(s, false);
}

void sync_cost_grid_scroll(CostWindowState& s, VgmWidget* scrolled) {
  VgmWidget* other = scrolled == s.input.grid ? s.sideGrid : s.input.grid;
  if (!other || !scrolled) return;
  const int row = Tkit_ListFirstVisibleRow(scrolled);
  if (Tkit_ListFirstVisibleRow(other) == row) return;
  Tkit_ListSetCursor(other, Tkit_ListFirstVisibleColumn(other), row);
  Tkit_ListScrollToCursor(other);
  Tkit_ListRedraw(other);
}

void draw_double_rule(CostWindowState& s, VgmWidget* grid, int column, int row) {
  if (s.firstEntryOffset != 0 || row == 0 || row != data_of(s).constructionPeriods() + s.leadingRow) return;
  VgmRect cell;
  Tkit_ListCellRect(grid, &cell);
  const bool selected = Tkit_ListIsSelected(grid, column, row) != 0;
  if (!Vgm_BeginDraw(grid, &cell)) return;
  const VgmColor colour = selected ? Vgm_ColorSelection() : screen_colour(colourLines);
  for (int y : {cell.y + cell.height - 2, cell.y + cell.height - 3}) Vgm_DrawLine(cell.x, y, cell.x + cell.width - 1, y, colour);
  Vgm_EndDraw(grid);
}

long grid_event(VgmWidget* grid, int event, void* data) {
  CostWindowState* s = recipe_state<CostWindowState>(grid);
  if (!s) return Vgm_DefaultHandler(grid, event, data);
  // The view takes no input: a click selects nothing.
  if (s->view && event == Ev_CellClick) return 0;
  if (s->view && event != Ev_DrawCell && event != Ev_ListScrolled) return Vgm_DefaultHandler(grid, event, data);
  if (event == Ev_ListScrolled) {
    const long result = handle_input_grid_event(s->input, event, data);
    sync_cost_grid_scroll(*s, grid);
    return result;
  }
  if (event == Ev_DrawCell) {
    const int column = Tkit_ListCursorColumn(grid), row = Tkit_ListCursorRow(grid);
    if (column < 0 || row < 0) return 0;
    if (row > s->rowCount) {
      paint_blank_cell(grid);
      return 0;
    }
    Tkit_ListDrawCellText(grid, grid_screen_text(s->input, column, row).c_str());
    draw_double_rule(*s, grid, column, row);
    return 0;
  }
  return handle_input_grid_event(s->input, event, data);
}

long side_grid_event(VgmWidget* grid, int event, void* data) {
  CostWindowState* s = recipe_state<CostWindowState>(grid);
  if (!s) return Vgm_DefaultHandler(grid, event, data);
  switch (event) {
    case Ev_DrawCell: {
      const int column = Tkit_ListCursorColumn(grid), row = Tkit_ListCursorRow(grid);
      if (column < 0 || row < 0) return 0;
      if (row > s->rowCount || column != 1) {
        paint_blank_cell(grid);
        return 0;
      }
      Tkit_ListDrawCellText(grid, period_cost_text(*s, row).c_str());
      draw_double_rule(*s, grid, column, row);
      return 0;
    }
    case Ev_ListScrolled: {
      const long result = Vgm_DefaultHandler(grid, event, data);
      sync_cost_grid_scroll(*s, grid);
      return result;
    }
    default: return Vgm_DefaultHandler(grid, event, data);
  }
}

long line_event(VgmWidget* line, int event, void* data) {
  CostWindowState* s = recipe_state<CostWindowState>(line);
  return s ? handle_input_line_event(s->input, event, data) : handle_edit_event(line, event);
}

// The screen text of a cell the view does not scale (headings, shares).
std::string grid_screen_text_plain(CostWindowState& s, int column, int row) {
  InputGrid plain = s.input;
  plain.screenText = nullptr;
  return grid_screen_text(plain, column, row);
}

void attach_grid(CostWindowState& s, VgmWidget* window) {
  InputGrid& g = s.input;
  g.grid = panel_child(window, GridPanel, Grid::GridLBox);
  g.inputLine = panel_child(window, GridPanel, Grid::Inputline);
  g.acceptButton = panel_child(window, GridPanel, Grid::OkIBut);
  g.cancelButton = panel_child(window, GridPanel, Grid::CancelIBut);
  g.calculatorButton = panel_child(window, GridPanel, Grid::PocketIBut);
  g.slot = s.slot;
  g.allowed = allowedSigned;
  g.lineDecimals = 4;
  g.lastRow = s.rowCount;
  g.lastColumn = lastColumn;
  CostWindowState* state = &s;
  g.value = [state](int column, int row) -> double* {
    CostEntry* e = entry_of_row(*state, row);
    if (!e) return nullptr;
    switch (column) {
      case costColumnQuantity: return &e->extraQuantity;
      case costColumnPrice: return &e->unitPrice;
      case costColumnAmount: return &e->extraAmount;
      case costColumnVariable: return shares_hidden(*state, row) ? nullptr : &e->variablePercent;
      case costColumnFixed: return shares_hidden(*state, row) ? nullptr : &e->fixedPercent;
      default: return nullptr;
    }
  };
  g.heading = [state](int column, int row) -> std::string {
    if (row == 0) return column >= 1 && column <= lastColumn ? text_by_number(headings[column], 0) : std::string();
    return column == 0 ? row_heading(*state, row) : std::string();
  };
  g.commitTyped = [state](double v) { commit_typed(*state, v); };
  if (s.view) {
    g.screenText = [state](int column, int row) -> std::string {
      CostEntry* e = entry_of_row(*state, row);
      if (!e || column < costColumnQuantity || column > costColumnAmount) return grid_screen_text_plain(*state, column, row);
      const double qf = state->quantityFactor, pf = state->priceFactor;
      const double v = column == costColumnQuantity ? e->extraQuantity * qf
                       : column == costColumnPrice  ? e->unitPrice * pf
                                                    : e->extraAmount * qf * pf;
      return number_text(v, 2);
    };
  }
  Tkit_ListSetRowCount(g.grid, s.rowCount);
  Tkit_ListMarkEndCell(g.grid, lastColumn, s.rowCount, 1);
  align_grid_for_rtl(g.grid);
  s.sideGrid = panel_child(window, CostPanel, Side::CostLBox);
  Tkit_ListSetRowCount(s.sideGrid, s.rowCount);
  Tkit_ListMarkEndCell(s.sideGrid, 1, s.rowCount, 1);
  align_grid_for_rtl(s.sideGrid);
}

// ---- the allocation -----------------------------------------------------------------------------

void choose_allocation(VgmWidget* window) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  const ProjectData& data = data_of(*s);
  WindowRequest request;
  request.object = s->item;
  request.slot = s->slot;
  request.from = window;
  request.fromKind = WindowKind::productionCost;
  if (data.image.costCentresEnabled) {
    AllocationRequest allocation{&s->work, s->product, nullptr};
    request.kind = WindowKind::costCentrePicker;
    request.first = &allocation;
    if (open_window(request) == 1 && allocation.chosenCentre) s->work.costCentreItem = allocation.chosenCentre;
    return;
  }
  std::int16_t flags[maxProducts] = {};
  for (int i = 0; i < maxProducts && i < data.productCount(); ++i) flags[i] = 1;
  AllocationRequest allocation{&s->work, -1, flags};
  request.kind = WindowKind::allocationKeys;
  request.first = &allocation;
  open_window(request);
}

long button_event(VgmWidget* button, int event, void* data) {
  CostWindowState* s = recipe_state<CostWindowState>(button);
  if (event == Ev_ButtonPressed && s && handle_mini_button(s->input, button)) return 0;
  if (event == Ev_ButtonPressed && s && button == Vgm_Child(Vgm_WindowOf(button), AllocBut)) {
    choose_allocation(Vgm_WindowOf(button));
    return 0;
  }
  return Vgm_DefaultHandler(button, event, data);
}

// ---- the recipe's hooks -------------------------------------------------------------------------

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, NameTEd), name_event);
  Res_SetCallback(Vgm_Child(window, AllocBut), button_event);
  Res_SetCallback(panel_child(window, CurrencyPanel, Currency::CurrencyCBox), combo_event);
  Res_SetCallback(panel_child(window, CurrencyPanel, Currency::EscalationTEd), escalation_event);
  Res_SetCallback(panel_child(window, CurrencyPanel, Currency::LocalRBut), column_radio_event);
  Res_SetCallback(panel_child(window, CurrencyPanel, Currency::ForeignRBut), column_radio_event);
  Res_SetCallback(form_field(window, Form::ShareRBut), form_button_event);
  Res_SetCallback(form_field(window, Form::UnitRBut), form_button_event);
  for (int f : {Form::QuantityTEd, Form::PriceTEd, Form::AmountTEd, Form::VariableTEd, Form::FixedTEd, Form::FixedAmountTEd}) {
    Res_SetCallback(form_field(window, f), form_field_event);
  }
  for (int b : {Grid::OkIBut, Grid::CancelIBut, Grid::PocketIBut}) Res_SetCallback(panel_child(window, GridPanel, b), button_event);
  Res_SetCallback(panel_child(window, GridPanel, Grid::Inputline), line_event);
  Res_SetCallback(panel_child(window, GridPanel, Grid::GridLBox), grid_event);
  Res_SetCallback(panel_child(window, CostPanel, Side::CostLBox), side_grid_event);
}

void start_work(CostWindowState& s, InputItem* item) {
  const ProjectData& data = data_of(s);
  s.product = cost_item_product(item, s.slot);
  const bool construction = item->classCode == classCodeWithConstruction;
  const int c = data.constructionPeriods(), q = data.productionPeriods();
  if (construction && data.image.stbEnabled == 1) {
    s.rowCount = c + q + 1;
    s.leadingRow = 1;
    s.firstEntryOffset = 0;
  } else if (construction) {
    s.rowCount = c + q;
    s.leadingRow = 0;
    s.firstEntryOffset = 0;
  } else {
    s.rowCount = q;
    s.leadingRow = 0;
    s.firstEntryOffset = c;
  }
  init_cost_data(s.work, s.product, s.slot);
  const auto* committed = item->data ? dynamic_cast<const CostData*>(item->data.get()) : nullptr;
  if (!committed) return;
  CostDataImage& w = s.work.image;
  const CostDataImage& r = committed->image;
  w.header = r.header;
  s.work.costCentreItem = committed->costCentreItem;
  w.quantity = r.quantity;
  w.unitPrice = r.unitPrice;
  w.amount = r.amount;
  w.variablePercent = r.variablePercent;
  w.fixedPercent = r.fixedPercent;
  w.fixedAmount = r.fixedAmount;
  w.form = r.form;
  w.stockCoverage = r.stockCoverage;
  w.paymentCoverage = r.paymentCoverage;
  if (committed->entries.size() == s.work.entries.size()) s.work.entries = committed->entries;
}

// An item without product has neither form panel nor period-cost column:
// the grid panel takes their room.
void hide_product_panels(VgmWidget* window) {
  VgmWidget* form = Vgm_Child(window, FormPanel);
  VgmWidget* grid = Vgm_Child(window, GridPanel);
  VgmRect f, g;
  Vgm_GetRect(form, &f);
  Vgm_GetRect(grid, &g);
  const int moved = g.y - f.y;
  Vgm_MoveWidget(grid, g.x, f.y, g.width, g.height + moved);
  VgmWidget* list = panel_child(window, GridPanel, Grid::GridLBox);
  VgmRect l;
  Vgm_GetRect(list, &l);
  Vgm_MoveWidget(list, l.x, l.y, l.width, l.height + moved);
  for (int panel : {FormPanel, CostPanel}) {
    Vgm_Enable(Vgm_Child(window, panel), 0);
    Vgm_SetVisible(Vgm_Child(window, panel), 0);
  }
}

// The view shows and converts, but takes nothing typed.
void fill_view_parts(VgmWidget* window, CostWindowState& s) {
  const bool changed = s.quantityFactor != 1.0 || s.priceFactor != 1.0;
  VgmWidget* shown = Vgm_Child(window, layout::win_pcost::Win2::ShownTEd);
  Tkit_EditSetText(shown, text_by_number(changed ? textShownChanged : textShownPlain, 0));
  Tkit_EditSetOptions(shown, readOnlyLine);
  Tkit_EditSetOptions(Vgm_Child(window, NameTEd), readOnlyLine);
  Vgm_Enable(panel_child(window, CurrencyPanel, Currency::CurrencyCBox), 0);
  Tkit_EditSetOptions(panel_child(window, CurrencyPanel, Currency::EscalationTEd), readOnlyLine);
  const bool foreign = s.work.image.header.currencyColumn == 1;
  Vgm_Enable(panel_child(window, CurrencyPanel, foreign ? Currency::LocalRBut : Currency::ForeignRBut), 0);
  Vgm_Enable(Vgm_Child(window, AllocBut), 0);
  Vgm_SetVisible(panel_child(window, GridPanel, Grid::Inputline), 0);
  Vgm_SetVisible(Vgm_Child(window, CancelBut), 0);
  for (int f : {Form::QuantityTEd, Form::PriceTEd, Form::AmountTEd, Form::FixedTEd, Form::FixedAmountTEd}) {
    Tkit_EditSetOptions(form_field(window, f), readOnlyLine);
  }
}

void fill(VgmWidget* window, const WindowRequest& request) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  s->item = item;
  s->slot = slot_of_context(context_of_window(window));
  // The view applies the changes the sensitivity analysis asks for
  // (values[0] and values[1]: the changes A and B in hundredths of a percent).
  s->view = context_of_window(window)->kind == WindowKind::productionCostView;
  if (s->view) {
    s->quantityFactor = 1.0 + request.values[0] / hundredthsOfPercent;
    s->priceFactor = 1.0 + request.values[1] / hundredthsOfPercent;
  }
  start_work(*s, item);
  item->workCopy = &s->work;

  VgmWidget* name = Vgm_Child(window, NameTEd);
  Tkit_EditSetText(name, item_name(item->nameNumber, item->listKind, 0, s->slot));
  if (item->listKind != listKindUser) {
    Tkit_EditSetOptions(name, readOnlyLine);
  } else {
    make_edit_rtl(name);
  }
  const ProjectData& data = data_of(*s);
  VgmWidget* product = Vgm_Child(window, ProductTEd);
  if (s->product >= 1) {
    Tkit_EditSetText(product, item_name(data.products[static_cast<std::size_t>(s->product - 1)].image.nameNumber,
                                        listKindProducts, 0, s->slot));
  } else {
    Tkit_EditSetText(product, text_by_number(textNoProduct, 0));
  }
  Tkit_EditSetOptions(product, readOnlyLine);
  VgmWidget* currency = panel_child(window, CurrencyPanel, Currency::CurrencyCBox);
  for (int i = 0; i < data.image.currencyCount && i < static_cast<int>(data.currencies.size()); ++i) {
    Tkit_ComboAddItem(currency, data.currencies[static_cast<std::size_t>(i)].image.name, i);
  }
  if (s->work.image.header.currency < Tkit_ComboCount(currency)) Tkit_ComboSelect(currency, s->work.image.header.currency);
  set_grid_header_style(currency);
  show_field(panel_child(window, CurrencyPanel, Currency::EscalationTEd), s->work.image.header.escalationRate, 2);
  const bool foreign = s->work.image.header.currencyColumn == 1;
  Tkit_ButtonSetChecked(panel_child(window, CurrencyPanel, Currency::ForeignRBut), foreign ? 1 : 0);
  Tkit_ButtonSetChecked(panel_child(window, CurrencyPanel, Currency::LocalRBut), foreign ? 0 : 1);

  for (int b : {Grid::OkIBut, Grid::CancelIBut}) Vgm_SetVisible(panel_child(window, GridPanel, b), 0);
  attach_grid(*s, window);
  if (s->view) fill_view_parts(window, *s);
  if (s->product < 1) {
    hide_product_panels(window);
    Vgm_SetFocus(s->input.grid);
    return;
  }
  s->chart = form_field(window, Form::CostChart);
  Vgm_SetFocus(s->input.grid);
  if (!(capacity_of(*s) > 0.0)) {
    Vgm_Enable(form_field(window, Form::ShareRBut), 0);
    Vgm_Enable(form_field(window, Form::CapacityTEd), 0);
  }
  Tkit_EditSetOptions(form_field(window, Form::CapacityTEd), readOnlyLine);
  if (!s->view) Vgm_SetFocus(form_field(window, Form::QuantityTEd));
  draw_cost_chart(*s, false);
  set_cost_form_state(window);
  if (s->view) Vgm_SetFocus(Vgm_Child(window, OkBut));
}

void set_texts(VgmWidget* window) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  if (!s) return;
  const ProjectData& data = data_of(*s);
  VgmWidget* alloc = Vgm_Child(window, AllocBut);
  if (s->view) {
    set_widget_text(alloc, !data.image.costCentresEnabled && data.image.allocationKeysEnabled == 1 ? textAllocationKey
                                                                                                : textAllocationCentre,
                    0);
    Vgm_Enable(alloc, 0);
  } else if (data.image.costCentresEnabled) {
    set_widget_text(alloc, textAllocationCentre, 0);
    Vgm_Enable(alloc, 1);
  } else if (data.image.allocationKeysEnabled == 1) {
    set_widget_text(alloc, textAllocationKey, 0);
    Vgm_Enable(alloc, data.productCount() != 1 && s->product < 1 ? 1 : 0);
  } else {
    set_widget_text(alloc, textAllocationCentre, 0);
    Vgm_Enable(alloc, 0);
  }
  Tkit_PanelSetTitle(Vgm_Child(window, CostPanel), item_name(textCostColumn, listKindTemplate, 0, s->slot));
  if (s->input.grid) Tkit_ListRedraw(s->input.grid);
  if (s->sideGrid) Tkit_ListRedraw(s->sideGrid);
}

void read_widgets(VgmWidget* window) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  ItemDataHeader& h = s->work.image.header;
  h.currencyColumn = Tkit_ButtonChecked(panel_child(window, CurrencyPanel, Currency::LocalRBut)) ? 0 : 1;
  const int currency = Tkit_ComboSelected(panel_child(window, CurrencyPanel, Currency::CurrencyCBox));
  if (currency >= 0) h.currency = static_cast<std::uint8_t>(currency);
}

bool work_empty(const CostWindowState& s) { return is_cost_record_empty(s.work, s.slot).empty; }

bool data_changed(const CostWindowState& s) {
  const auto* committed = s.item->data ? dynamic_cast<const CostData*>(s.item->data.get()) : nullptr;
  const CostEmptiness empty = is_cost_record_empty(s.work, s.slot);
  // What the store would write is compared, not how the block holds it: a
  // committed block of defaults is no data, and entries that are all zero
  // are as none, so that an untouched window is unchanged.
  if (empty.empty) return committed != nullptr && !is_cost_record_empty(*committed, s.slot).empty;
  if (!committed) return true;
  const CostDataImage& a = committed->image;
  const CostDataImage& b = s.work.image;
  if (std::memcmp(&a.header, &b.header, sizeof a.header) != 0 || committed->costCentreItem != s.work.costCentreItem) return true;
  if (a.productNumber != static_cast<std::int8_t>(s.product)) return true;
  if (a.quantity != b.quantity || a.unitPrice != b.unitPrice || a.amount != b.amount ||
      a.variablePercent != b.variablePercent || a.fixedPercent != b.fixedPercent || a.fixedAmount != b.fixedAmount ||
      a.form != b.form) {
    return true;
  }
  if (empty.entriesZero) return !is_cost_record_empty(*committed, s.slot).entriesZero;
  if (committed->entries.size() != s.work.entries.size()) return true;
  return std::memcmp(committed->entries.data(), s.work.entries.data(), s.work.entries.size() * sizeof(CostEntry)) != 0;
}

bool name_changed(VgmWidget* window, const CostWindowState& s) {
  if (s.item->listKind != listKindUser) return false;
  return Tkit_EditText(Vgm_Child(window, NameTEd)) != item_name(s.item->nameNumber, s.item->listKind, 0, s.slot);
}

int is_modified(VgmWidget* window, int, int* keepResults) {
  *keepResults = 1;
  CostWindowState* s = recipe_state<CostWindowState>(window);
  if (!s || !s->item || s->view) return 0;
  read_widgets(window);
  const bool changed = data_changed(*s);
  *keepResults = changed ? 0 : 1;
  return changed || name_changed(window, *s) ? 1 : 0;
}

void store(VgmWidget* window, int keepResults) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  if (!s || !s->item || s->view) return;
  InputItem* item = s->item;
  if (item->listKind == listKindUser) {
    item->nameNumber = store_item_name(item->nameNumber, Tkit_EditText(Vgm_Child(window, NameTEd)).c_str(), s->slot);
  }
  read_widgets(window);
  if (work_empty(*s)) {
    item->data.reset();
    if (item->linkedItem) delete_economic_items(item->linkedItem, 1, 0, s->slot);
    item->dataState = 1;
  } else {
    auto block = std::make_unique<CostData>(s->work);
    block->image.productNumber = static_cast<std::int8_t>(s->product);
    if (is_cost_record_empty(s->work, s->slot).entriesZero) block->entries.clear();
    item->data = std::move(block);
    if (item->linkedItem) update_econ_item_record(item, s->slot);
    item->dataState = 0;
  }
  finish_item_store(s->slot, keepResults);
  redraw_item_line(item, s->slot);
}

void free_work_copy(VgmWidget* window) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  if (!s || !s->item) return;
  s->item->workCopy = nullptr;
  // The view's run leaves the item as it found it: without a window.
  if (s->view && s->item->window == window) s->item->window = nullptr;
}

constexpr ChildText texts[] = {
    {NameTEd, 146},
    {ProductTEd, 611},
    {Currency::CurrencyStatic, 105, CurrencyPanel},
    {Currency::EscalationTEd, 581, CurrencyPanel},
    {Currency::EscalationStatic, 582, CurrencyPanel},
    {Currency::LocalRBut, 110, CurrencyPanel},
    {Currency::ForeignRBut, 111, CurrencyPanel},
    {FormPanel, 612},
    {Form::ShareRBut, 614, FormPanel},
    {Form::UnitRBut, 615, FormPanel},
    {Form::QuantityTEd, 616, FormPanel},
    {Form::PriceTEd, 617, FormPanel},
    {Form::AmountTEd, 618, FormPanel},
    {Form::VariableTEd, 619, FormPanel},
    {Form::FixedTEd, 620, FormPanel},
    {Form::FixedAmountTEd, 621, FormPanel},
    {GridPanel, 613},
};

const WindowRecipe recipe = {
    .module = "win_pcost",
    .window = "Win1",
    .kind = WindowKind::productionCost,
    .title = 610,
    .texts = texts,
    .okButton = OkBut,
    .cancelButton = CancelBut,
    .makeBlock = new_block<CostWindowState>,
    .isModified = is_modified,
    .store = store,
    .freeWorkCopy = free_work_copy,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .setTexts = set_texts,
};

// The view's run ends: the item is left without window and working copy.
int finish_view(VgmWidget* window, int code) {
  free_work_copy(window);
  return code;
}

constexpr ChildText viewTexts[] = {
    {NameTEd, 146},
    {ProductTEd, 611},
    {layout::win_pcost::Win2::ShownTEd, textShown},
    {Currency::CurrencyStatic, 105, CurrencyPanel},
    {Currency::EscalationTEd, 581, CurrencyPanel},
    {Currency::EscalationStatic, 582, CurrencyPanel},
    {Currency::LocalRBut, 110, CurrencyPanel},
    {Currency::ForeignRBut, 111, CurrencyPanel},
    {FormPanel, 612},
    {Form::ShareRBut, 614, FormPanel},
    {Form::UnitRBut, 615, FormPanel},
    {Form::QuantityTEd, 616, FormPanel},
    {Form::PriceTEd, 617, FormPanel},
    {Form::AmountTEd, 618, FormPanel},
    {Form::VariableTEd, 619, FormPanel},
    {Form::FixedTEd, 620, FormPanel},
    {Form::FixedAmountTEd, 621, FormPanel},
    {GridPanel, 613},
};

const WindowRecipe viewRecipe = {
    .module = "win_pcost",
    .window = "Win2",
    .kind = WindowKind::productionCostView,
    .modal = true,
    .projectCaption = true,
    .title = 610,
    .texts = viewTexts,
    .okButton = OkBut,
    .cancelButton = -1,
    .makeBlock = new_block<CostWindowState>,
    .isModified = is_modified,
    .store = store,
    .freeWorkCopy = free_work_copy,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .setTexts = set_texts,
    .finish = finish_view,
};

int open_cost_window(const WindowRequest& request) {
  auto* item = static_cast<InputItem*>(request.object);
  if (refuse_while_counterpart_open(item, EconomicArea::inputs, request.slot)) return 0;
  return open_recipe(recipe, request);
}

}  // namespace

namespace cost_window {
CostWindowState* state(VgmWidget* window) { return recipe_state<CostWindowState>(window); }
CostEntry* entry(CostWindowState& s, int row) { return entry_of_row(s, row); }
void refresh_period_costs(CostWindowState& s) { refresh_cost_views(s, false); }
}  // namespace cost_window

int cost_item_product(const InputItem* item, int slot) {
  if (slots[slot].data.productCount() < 2) return 1;
  if (!item || item->key[0] == 1) return -1;
  return item->key[0] - 1;
}

extern const WindowModule productionCostView = {
    .recipe = &viewRecipe,
};

extern const WindowModule productionCostWindow = {
    .open = open_cost_window,
    .recipe = &recipe,
    .measureSelection = cost_window::measure,
    .copySelection = cost_window::copy,
    .pasteSelection = cost_window::paste,
};
