// The printed form of a production-cost item ("WinPrint" of "win_pcost"):
// the item's names, currency, escalation, cost centre or allocation key,
// its cost line in unit or share form, and its extra costs per period up to
// the last period with a value; in the report language. Header lines
// without content close up, 20 units each (the form line of an item
// without product counts two).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "layouts/win_pcost.h"
#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/cost_forms.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "print/print_grid.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/form_page_fit.h"
#include "windows/common/form_texts.h"
#include "windows/common/number_field.h"
#include "windows/common/printed_form.h"
#include "windows/invest/cost_line_print.h"
#include "windows/invest/cost_windows.h"

namespace {

using namespace layout::win_pcost::WinPrint;
using Form = PrintPanelChildren;

constexpr int classCodeWithConstruction = 48;
constexpr int gridColumns = 6;
constexpr int ancestorLevel = 3;  // items below this level print their ancestors
constexpr int unitForm = 1;

// What the grid prints from: the committed block and where its rows start.
struct CostPrintRecord {
  CostData block;
  int leadingRow = 0;
  int firstEntryOffset = 0;
  int slot = 0;
};


void set_value(VgmWidget* panel, int child, const std::string& labelText, const std::string& value) {
  set_form_value(Vgm_Child(panel, child), labelText, value);
}

void cost_cell(VgmWidget* grid, int row, int column, std::string* out) {
  const auto* r = static_cast<const CostPrintRecord*>(Vgm_UserData(grid));
  *out = r ? cost_print_cell_text(r->block, r->leadingRow, r->firstEntryOffset, row, column, r->slot) : std::string();
}

void fill_page(VgmWidget* panel, const InputItem* item, const CostData& block, int slot) {
  const ProjectData& data = slots[slot].data;
  const CostDataImage& image = block.image;
  const int product = cost_item_product(item, slot);
  const bool withProduct = product > 0;
  Tkit_StaticSetText(Vgm_Child(panel, Form::BranchStatic),
                     form_item_name(data.itemRoot(rootProductionCosts), slot).c_str());
  set_value(panel, Form::NameTEd, form_label(146), form_item_name(item, slot));
  // The parent and the grandparent of an item deep in the tree.
  int empty = 0;
  const InputItem* parent = item->level > ancestorLevel ? item->parent : nullptr;
  const InputItem* grandparent = parent && parent->level > ancestorLevel ? parent->parent : nullptr;
  for (auto [child, ancestor] : {std::pair{Form::Parent1TEd, parent}, std::pair{Form::Parent2TEd, grandparent}}) {
    set_value(panel, child, "", ancestor ? form_item_name(ancestor, slot) : "");
    if (!ancestor) ++empty;
  }
  move_form_lines_up(panel, Form::ProductTEd, Form::CentreTEd, empty);
  std::string productName = form_text(text_number::allProducts);
  if (withProduct && product <= static_cast<int>(data.products.size())) {
    productName = item_name(data.products[static_cast<std::size_t>(product - 1)].image.nameNumber, userNamedProduct,
                            reportLanguage, slot);
  }
  set_value(panel, Form::ProductTEd, form_label(611), productName);
  const CostLinePrintHead head{Vgm_Child(panel, Form::CurrencyTEd), Vgm_Child(panel, Form::ColumnTEd),
                               Vgm_Child(panel, Form::EscalationTEd), Vgm_Child(panel, Form::CentreTEd),
                               Vgm_Child(panel, Form::KeyTEd)};
  fill_cost_line_print_head(head, block, !withProduct, slot, empty);
  move_form_lines_up(panel, Form::FormTEd, Form::FixedTEd, empty);
  const int valueFields[] = {Form::FormTEd, Form::QuantityTEd, Form::PriceTEd, Form::AmountTEd, Form::VariableTEd,
                             Form::FixedTEd};
  if (!withProduct) {
    for (int child : valueFields) set_value(panel, child, "", "");
    // The form line counts two lines, the five value lines one each.
    empty += 2 + 5;
  } else {
    const bool unit = image.form == unitForm;
    std::string formText = form_text(615);
    if (!unit) {
      const std::string capacity = form_number(product_capacity(product, slot), 2);
      formText = reportRtl ? form_text(614) + " " + capacity : capacity + " " + form_text(614);
    }
    set_value(panel, Form::FormTEd, form_label(612), formText);
    set_value(panel, Form::QuantityTEd, form_label(616), form_number(image.quantity, 4));
    set_value(panel, Form::PriceTEd, form_label(617), form_number(image.unitPrice, 4));
    set_value(panel, Form::AmountTEd, form_label(618), form_number(image.amount, 4));
    set_value(panel, Form::VariableTEd, form_label(619), form_percent(image.variablePercent));
    if (unit) {
      set_value(panel, Form::FixedTEd, form_label(621), form_number(image.fixedAmount, 4));
    } else {
      set_value(panel, Form::FixedTEd, form_label(620), form_percent(image.fixedPercent));
    }
  }
  Tkit_StaticSetText(Vgm_Child(panel, Form::CostStatic), form_label(613).c_str());
  move_form_lines_up(panel, Form::CostStatic, Form::CostLBox, empty);
}

}  // namespace

int cost_print_row_count(const CostData& block, int classCode, int slot) {
  const ProjectData& data = slots[slot].data;
  int last = -1;
  const int top = std::min(data.periodCount(), static_cast<int>(block.entries.size()) - 1);
  for (int i = top; i >= 0 && last < 0; --i) {
    const CostEntry& e = block.entries[static_cast<std::size_t>(i)];
    if (e.extraQuantity != 0.0 || e.unitPrice != 0.0 || e.extraAmount != 0.0) last = i;
  }
  int n = last + 1;
  if (n < 1) n = 1;
  const bool construction = classCode == classCodeWithConstruction;
  if (!construction) n -= data.constructionPeriods();
  if (!(data.image.stbEnabled == 1 && construction)) n -= 1;
  return std::max(n, 1);
}

std::string cost_print_cell_text(const CostData& block, int leadingRow, int firstEntryOffset, int row, int column,
                                 int slot) {
  if (reportRtl) column = gridColumns + 1 - column;
  if (row == 0) {
    static constexpr int headings[] = {0, 0, 587, 588, 589, 622, 623};
    return column >= 2 && column <= gridColumns ? form_text(headings[column]) : std::string();
  }
  const ProjectData& data = slots[slot].data;
  const int e = row - leadingRow + firstEntryOffset;
  if (column == 1) {
    if (leadingRow == 1 && row == 1) return form_text(text_number::beforeStart);
    if (e < 0 || e >= static_cast<int>(data.periods.size())) return {};
    std::string t;
    format_month_year(data.periods[static_cast<std::size_t>(e)].start, t);
    return t;
  }
  const bool has = e >= 0 && e < static_cast<int>(block.entries.size());
  const CostEntry none{0.0, 0.0, 0.0, 100.0, 0.0};
  const CostEntry& x = has ? block.entries[static_cast<std::size_t>(e)] : none;
  const bool shares = firstEntryOffset != 0 || row > data.constructionPeriods() + leadingRow;
  switch (column) {
    case 2: return form_number(x.extraQuantity, 2);
    case 3: return form_number(x.unitPrice, 2);
    case 4: return form_number(x.extraAmount, 2);
    case 5: return shares ? form_number(x.variablePercent, 2) : noValueText;
    case 6: return shares ? form_number(x.fixedPercent, 2) : noValueText;
    default: return {};
  }
}

int make_win_pcost_print_page(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  const auto* block = item && item->data ? dynamic_cast<const CostData*>(item->data.get()) : nullptr;
  if (!block || slot < 0 || slot >= slotCount) return 0;
  const PrintedForm form = load_printed_form("win_pcost", "WinPrint", PrintPanel);
  if (!form.window) return 0;
  VgmWidget* panel = form.panel;
  const ProjectData& data = slots[slot].data;
  auto record = std::make_unique<CostPrintRecord>();
  record->block = *block;
  record->slot = slot;
  const bool construction = item->classCode == classCodeWithConstruction;
  record->leadingRow = construction && data.image.stbEnabled == 1 ? 1 : 0;
  record->firstEntryOffset = construction ? 0 : data.constructionPeriods();
  VgmWidget* grid = Vgm_Child(panel, Form::CostLBox);
  Res_SetCallback(grid, printed_grid_event<cost_cell>);
  Tkit_ListSetRowCount(grid, cost_print_row_count(*block, item->classCode, slot));
  Tkit_ListSetColumnCount(grid, gridColumns);
  set_print_font(grid, gridColumns, Tkit_ListRowCount(grid));
  Vgm_ShowWindow(form.window);
  keep_page_record(page, grid, std::move(record));
  size_print_grid(grid, cost_cell);
  fill_page(panel, item, *block, slot);
  fit_form_page_to_content(panel);
  return hand_printed_form(page, form, form_item_name(item, slot));
}
