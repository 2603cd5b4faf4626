/*
 * Turns an economically valued item into one printed page: make_valuation_print_page loads the
 * module's form and takes a working copy of the valuation, and fill_page writes the single fields
 * from that copy. The two lists draw through reference_cell and grid_cell_text, which find the
 * same copy in the list's user data and mirror their columns in right-to-left reports. The copy
 * has to outlive the drawing, so it is handed to the page and detached from the grid on release.
 * Lines left without content are counted, and what stands below them moves up.
 */
#include "windows/economic/valuation_print.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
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
#include "windows/common/form_texts.h"
#include "windows/common/number_field.h"
#include "windows/common/printed_form.h"
#include "windows/economic/economic_fields.h"
#include "windows/economic/valuation_grid.h"
#include "windows/economic/valuation_record.h"

namespace {

// The reference periods' columns: label, period, quantity, unit price, amount.
constexpr int lastReferenceColumn = 5;
// The grid's row headings in column 1, the three components after them.
constexpr int lastGridColumn = 1 + gridLastColumn;
constexpr int textCalculator = 850;

struct PrintedValuation {
  ValuationWork work;
  int slot = 0;
};

std::string number(double v) { return field_number_text(v, valuationDecimals); }
std::string percent(double v) { return format_percent(v, valuationDecimals, reportRtl ? 1 : 0, 0, nullptr); }

// The reference periods: label, period, quantity, unit price, amount.
void reference_cell(VgmWidget* list, int row, int column, std::string* text) {
  const auto* p = static_cast<const PrintedValuation*>(Vgm_UserData(list));
  // Right to left, column 1 shows content 5 and column 5 content 1. The range check follows the
  // mirroring, so a column 6 becomes 0 and stays empty.
  if (reportRtl) column = 6 - column;
  text->clear();
  if (!p || column < 1 || column > lastReferenceColumn) return;
  if (row == 0) {
    if (column == 2) *text = form_text(text_number::periodHeading);
    // Columns 3, 4 and 5 take quantityHeading and the two numbers after it, so these three texts
    // must stay consecutive; column 1 has no heading.
    if (column >= 3) *text = form_text(text_number::quantityHeading + column - 3);
    return;
  }
  *text = valuation_reference_cell(p->work, row, column - 1, reportLanguage, p->slot);
}

// The calculator's grid: headings by mode, then value, factor, product and
// share of the three components.
void grid_cell_text(VgmWidget* list, int row, int column, std::string* text) {
  const auto* p = static_cast<const PrintedValuation*>(Vgm_UserData(list));
  if (reportRtl) column = 5 - column;
  text->clear();
  // The widget may draw a column past the grid's own; it stays empty.
  if (!p || column < 1 || column > lastGridColumn) return;
  if (row == 0 || column == 1) {
    // The printed grid has one column more than the stored one: printed column 1 is heading column
    // 0 and printed column 2 is component 1, hence column - 1 here and for the numbers below.
    const int heading = valuation_grid_heading(p->work.record.valuationMode, column - 1, row);
    if (heading != 0) *text = form_text(heading);
    return;
  }
  *text = number(grid_cell(p->work.record, row, column - 1));
}

std::string mode_text(int mode) {
  if (mode == modeFactor) return form_text(text_number::factorOnFinancialValue);
  if (mode < 0 || mode >= 4) return {};
  const std::string prefix = form_text(text_number::shadowPrice);
  const std::string text = form_text(valuationModeTexts[mode]);
  return reportRtl ? text + "-" + prefix : prefix + "-" + text;
}

// Writes the form's fields and counts the emptied lines in omitted, from which fill_page works out
// how far later lines move up.
struct FormFiller {
  const ValuationForm& form;
  VgmWidget* panel;
  int slot;
  int omitted = 0;

  VgmWidget* child(int c) const { return Vgm_Child(panel, c); }
  void set(int c, int label, const std::string& value) const {
    if (c >= 0) set_form_field(panel, c, label, value);
  }
  void empty(int c) {
    set(c, 0, "");
    ++omitted;
  }
};

void fill_page(const ValuationForm& form, VgmWidget* panel, const InputItem* item, const PrintedValuation& p) {
  const int slot = p.slot;
  const EconItemRecord& r = p.work.record;
  FormFiller f{form, panel, slot};
  Tkit_StaticSetText(f.child(form.title), form_text(form.titleText).c_str());
  f.set(form.item, 146, form_item_name(item, slot));
  // The ancestors below the branch, each on a line of its own; the lines
  // left empty close up.
  int lines = 2;
  // Of the two ancestor lines, each one filled takes 1 off lines. An item on level 6 with a parent
  // on level 5 and a grandparent leaves 0, one on level 5 leaves 1, and one on level 4 leaves 2.
  const InputItem* parent = item->level > 4 ? item->parent : nullptr;
  if (parent) {
    Tkit_StaticSetText(f.child(form.parent), form_item_name(parent, slot).c_str());
    --lines;
    if (parent->level > 4 && parent->parent) {
      Tkit_StaticSetText(f.child(form.grand), form_item_name(parent->parent, slot).c_str());
      --lines;
    }
  }
  const InputItem* linked = item->linkedItem;
  if (form.isInput) {
    const bool cost = linked && linked->kind == kindProductionCosts;
    const InputItem* root = slots[slot].data.itemRoot(cost ? rootProductionCosts : rootInvestment);
    f.set(form.basis, 761, form_item_name(root, slot));
  } else {
    f.set(form.basis, 611, linked ? product_name(linked->key[0], reportLanguage, slot) : std::string());
  }
  f.set(form.currency, 105, form_currency_name(p.work.itemCurrency, slot));
  f.set(form.column, 599, form_text(p.work.notTraded ? 110 : 111));
  if (form.isInput) {
    f.set(form.itemPercent, 805, percent(r.splitPercent));
    f.set(form.reductions, 806, percent(r.valuesE[0]) + "   " + percent(r.valuesE[1]) + "   " + percent(r.valuesE[2]));
    f.set(form.remaining, 829, percent(r.percentage));
  }
  f.set(form.mode, 907, mode_text(r.valuationMode));
  const std::string firstCode = slots[slot].data.currencies.empty() ? "" : slots[slot].data.currencies[0].image.code;
  // Marks the count before the price lines, so that the difference after the switch is what the
  // mode left empty: 0 for modeAdditive, 1 for modeAdditiveTyped, 2 for an input that follows the
  // financial value, 3 for an unknown mode.
  const int priceLines = f.omitted;
  switch (r.valuationMode) {
    case modeAdditiveTyped:
    case modeAdditive:
    case modeSubtractiveTraded:
    case modeSubtractive: {
      // A price plus or less costs; the percent of the costs only where the
      // mode has one.
      const bool additive = r.valuationMode == modeAdditiveTyped || r.valuationMode == modeAdditive;
      f.set(form.priceCurrency, 105, form_currency_name(r.unitCurrency, slot));
      f.set(form.price, additive ? 817 : 815, number(additive ? r.unitValueModes01 : r.unitValueModes23));
      if (r.valuationMode == modeAdditive || r.valuationMode == modeSubtractive) {
        f.set(form.percent, additive ? 818 : 816, percent(additive ? r.unitValueMode3B : r.unitValueMode3A));
      } else {
        f.empty(form.percent);
      }
      break;
    }
    case modeFactor:
      if (r.followsFinancial) {
        f.set(form.priceCurrency, 0, form_text(813));
        if (form.isInput) {
          f.empty(form.price);
        } else {
          // The price line is reused for the output's percent, which recalc_valuation adds to the
          // financial value in this case.
          f.set(form.price, 819, percent(r.splitPercent));
        }
      } else {
        f.set(form.priceCurrency, 0, form_text(814));
        f.set(form.price, 0, number(r.unitValueMode4) + " " + firstCode);
      }
      f.empty(form.percent);
      break;
    default:
      for (int c : {form.priceCurrency, form.price, form.percent}) f.empty(c);
      break;
  }
  f.set(form.financial, 820, number(r.financialValue) + " " + firstCode);
  f.set(form.factor, 821, number(r.conversionFactor));
  f.set(form.economic, 822, number(r.economicValue) + " " + firstCode);
  f.set(form.traded, 823, percent(r.foreignShare));
  // A non-zero flag212, which recalc_valuation sets when it takes the value straight from a price,
  // hides the grid and its caption.
  if (r.flag212 != 0) {
    Vgm_SetVisible(f.child(form.gridStatic), 0);
    Vgm_SetVisible(f.child(form.gridList), 0);
  } else {
    Tkit_StaticSetText(f.child(form.gridStatic), form_label(textCalculator).c_str());
  }
  // Close up: the ancestors' empty lines move everything below them, the
  // empty price lines what follows them.
  const int priceOmitted = f.omitted - priceLines;
  const int upper[] = {form.basis, form.currency, form.column, form.referenceList, form.itemPercent, form.reductions,
                       form.remaining, form.mode, form.priceCurrency, form.price, form.percent};
  // Outputs leave the three percent fields at noChild, so only children the form has are moved.
  for (int c : upper) {
    if (c >= 0) move_form_line_up(f.child(c), lines);
  }
  // These lines also close the gaps in the price lines: with one ancestor line and one price line
  // empty, the upper fields move by 1 and these by 2.
  for (int c : {form.financial, form.factor, form.economic, form.traded, form.gridStatic, form.gridList}) {
    move_form_line_up(f.child(c), lines + priceOmitted);
  }
}

}  // namespace

int make_valuation_print_page(const ValuationForm& form, const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  // Past this test the link and its stored record exist, so load_valuation_work copies that record
  // and does not fall back on defaults.
  if (!item || slot < 0 || slot >= slotCount || item->level < form.lowestLevel || !item->linkedItem ||
      !item->linkedItem->economicData) {
    return 0;
  }
  const PrintedForm printedForm = load_printed_form(form.module, "WinPrint", form.panel);
  if (!printedForm.window) return 0;
  VgmWidget* panel = printedForm.panel;
  VgmWidget* reference = Vgm_Child(panel, form.referenceList);
  VgmWidget* grid = Vgm_Child(panel, form.gridList);
  Res_SetCallback(reference, printed_grid_event<reference_cell>);
  Res_SetCallback(grid, printed_grid_event<grid_cell_text>);
  Tkit_ListSetRowCount(reference, 2);
  Tkit_ListSetRowCount(grid, gridShareRow);
  Vgm_ShowWindow(printedForm.window);
  auto printed = std::make_unique<PrintedValuation>();
  printed->work = load_valuation_work(*item, form.isInput, slot);
  printed->slot = slot;
  Vgm_SetUserData(grid, printed.get());
  // The reference stays valid after the ownership moves to the page below, because moving the
  // unique_ptr leaves the object where it is.
  const PrintedValuation& p = *printed;
  keep_page_record(page, reference, std::move(printed));
  // The release set so far is copied into the new one, which first clears the grid's pointer;
  // otherwise the grid could still reach the record after the page has given it up.
  const std::function<void()> release = page->release;
  page->release = [grid, release] {
    Vgm_SetUserData(grid, nullptr);
    release();
  };
  // Sizing comes after the record is attached, since the cell functions passed here return empty
  // text without it.
  size_print_grid(reference, reference_cell);
  size_print_grid(grid, grid_cell_text);
  fill_page(form, panel, item, p);
  return hand_printed_form(page, printedForm, form_item_name(item, slot));
}
