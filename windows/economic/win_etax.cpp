// The economic tax rates ("Win1" of "win_etax", a dialog for item 17/3/3):
// the two rates of the income tax block that the economic tables read. The
// rates live in the tax item's block, which the dialog changes directly; a
// pair of zeros stands for no rates. A project without its tax item cannot
// keep rates: the fields are dimmed and OK stores nothing.
#include <string>

#include "framework/close_protocol.h"
#include "framework/entry_refusal.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_etax.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/number_field.h"
#include "windows/common/printed_form.h"
#include "windows/economic/economic_fields.h"
#include "windows/economic/economic_windows.h"

namespace {

using namespace layout::win_etax::Win1;

// Edits two yearly rates in a working copy and writes them back when the dialog is accepted. Data
// goes from the slot's tax block through fill into EconomicTaxRates, rate_event changes it there,
// is_modified compares it with the block, and store puts it back, creating the block if there is
// none. The tax item and its block are looked up anew by slot at every step, so the slot has to be
// set before anything else. The printed page bypasses the working copy and reads the block.
constexpr int decimals = 2;
constexpr double highestRate = 100.0;
// The number of year lines that store initialises in a newly made tax block.
constexpr int lineCount = 10;

// The item here is the one the dialog was opened for, whose state store updates. It is not the tax
// item holding the rates, which tax_item finds through the slot.
struct EconomicTaxRates : PrivateBlock {
  double rateA = 0.0;
  double rateB = 0.0;
  InputItem* item = nullptr;
  int slot = 0;
};


InputItem* tax_item(int slot) { return slots[slot].data.itemRoot(rootIncomeTax); }
// Gives null in three cases: no tax item, a tax item without data, or data of another type. Code
// that must tell a missing item from a missing block asks tax_item as well.
TaxData* tax_data(int slot) {
  InputItem* item = tax_item(slot);
  return item && item->data ? dynamic_cast<TaxData*>(item->data.get()) : nullptr;
}

// Expects the window's state to exist; both callers test it first.
void show_rates(VgmWidget* window) {
  EconomicTaxRates* s = recipe_state<EconomicTaxRates>(window);
  show_field_number(Vgm_Child(window, RateATEd), s->rateA, decimals);
  show_field_number(Vgm_Child(window, RateBTEd), s->rateB, decimals);
}

// A rate from 0 to 100 is taken; anything else is refused with a word.
long rate_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  EconomicTaxRates* s = recipe_state<EconomicTaxRates>(window);
  // The field's ordinary handling runs first and its result is returned in all cases, also when
  // the window has no state yet.
  const long result = handle_edit_event(field, event);
  if (!s) return result;
  // While the field has the focus, the edit menu works on a real number with two decimals; losing
  // the focus sets it back to a text context with nothing to edit.
  if (event == Ev_FocusGot) {
    set_edit_context(FieldKind::real, 0, 0.0, decimals, editAll, s->slot);
    update_edit_menu(window);
  }
  if (event == Ev_FocusLost || event == Ev_EditAccepted) {
    double v = 0.0;
    // A refused entry leaves both stored rates as they were. An accepted one goes to the rate
    // whose field sent the event, and then both fields are written again with two decimals.
    if (take_entry(field, percentage_rule(0.0, highestRate), &v)) {
      (field == Vgm_Child(window, RateATEd) ? s->rateA : s->rateB) = v;
      show_rates(window);
    }
  }
  if (event == Ev_FocusLost) {
    set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, s->slot);
    update_edit_menu(window);
  }
  return result;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, RateATEd), rate_event);
  Res_SetCallback(Vgm_Child(window, RateBTEd), rate_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  EconomicTaxRates* s = recipe_state<EconomicTaxRates>(window);
  if (!s) return;
  s->item = request.object_as<InputItem>();
  s->slot = slot_of(window);
  // Without a tax block both rates keep their starting value of zero.
  if (const TaxData* tax = tax_data(s->slot)) {
    s->rateA = tax->image.taxPercent;
    s->rateB = tax->image.valueD;
  }
  show_rates(window);
  // The test is for the tax item, not its block: an item that has no block yet can still take
  // rates, because store makes the block.
  const bool canKeep = tax_item(s->slot) != nullptr;
  Vgm_Enable(Vgm_Child(window, RateATEd), canKeep ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, RateBTEd), canKeep ? 1 : 0);
}

// Compares the working copy with what is stored. The rates were copied from the block by fill, so
// untouched ones compare equal. If there is no block, zeros count as the stored state, and
// entering 0 and 0 is no change.
int is_modified(VgmWidget* window, int, int* keepResults) {
  EconomicTaxRates* s = recipe_state<EconomicTaxRates>(window);
  *keepResults = 0;
  if (!s || !tax_item(s->slot)) return 0;
  if (const TaxData* tax = tax_data(s->slot)) {
    return s->rateA != tax->image.taxPercent || s->rateB != tax->image.valueD ? 1 : 0;
  }
  return s->rateA != 0.0 || s->rateB != 0.0 ? 1 : 0;
}

void store(VgmWidget* window, int) {
  EconomicTaxRates* s = recipe_state<EconomicTaxRates>(window);
  InputItem* taxes = s ? tax_item(s->slot) : nullptr;
  if (!taxes) return;
  const bool none = s->rateA == 0.0 && s->rateB == 0.0;
  TaxData* tax = tax_data(s->slot);
  // Two zeros do not create a block where none exists, but they do overwrite the rates of an
  // existing one.
  if (!tax && !none) {
    // The tax item keeps its own state: the block carries only the rates.
    auto made = std::make_unique<TaxData>();
    init_tax_data(*made, s->slot);
    for (int line = 0; line < lineCount; ++line) init_year_values(*made, line, s->slot);
    // The plain pointer is taken before ownership moves to the tax item; it stays valid because
    // the move does not relocate the block.
    tax = made.get();
    taxes->data = std::move(made);
  }
  if (tax) {
    tax->image.taxPercent = s->rateA;
    tax->image.valueD = s->rateB;
  }
  // The state marks the dialog's own item: a pair of zeros makes it new again, while one rate
  // above zero is enough to make it complete.
  if (s->item) s->item->dataState = none ? itemNew : itemComplete;
  finish_item_store(s->slot);
}

int finish(VgmWidget* window, int code) {
  // Stored rates made the results stale: their windows go, as when an input
  // window closes.
  drop_stale_results(window);
  select_outline_item(context_of_window(window));
  return code;
}

constexpr ChildText texts[] = {{RateATEd, 831}, {RateBTEd, 832}};

// The four functions at the end are matched by position, so their order must be kept.
const WindowRecipe recipe = editing_recipe<EconomicTaxRates>({.module = "win_etax",
                                                              .kind = WindowKind::economicTaxes,
                                                              .modal = true,
                                                              .title = 830,
                                                              .texts = texts,
                                                              .focus = {RateATEd},
                                                              .finish = finish},
                                                             {is_modified, store, set_callbacks, fill});

// Puts the "per year" words after the percentage, or before it in a right-to-left report.
std::string rate_text(double rate) {
  const std::string percent = format_percent(rate, decimals, reportRtl ? 1 : 0, 0, nullptr);
  const std::string perYear = text_by_number(text_number::perYear, reportLanguage);
  return reportRtl ? perYear + " " + percent : percent + " " + perYear;
}

}  // namespace

// Prints the stored rates, found through the slot; the request's object only has to be present.
// Without a tax block no page is made and 0 is returned, whereas a block holding two zeros does
// get its page.
int make_win_etax_print_page(const PrintPageRequest& request, PrintPage* page) {
  using Form = layout::win_etax::WinPrint::PrintPanelChildren;
  const int slot = request.slot;
  if (!request.object || slot < 0 || slot >= slotCount) return 0;
  const TaxData* tax = tax_data(slot);
  if (!tax) return 0;
  const PrintedForm form = load_printed_form("win_etax", "WinPrint", layout::win_etax::WinPrint::PrintPanel);
  if (!form.window) return 0;
  Vgm_ShowWindow(form.window);
  const std::string title = form_text(830);
  Tkit_StaticSetText(Vgm_Child(form.panel, Form::NameStatic), title.c_str());
  set_form_field(form.panel, Form::RateATEd, 831, rate_text(tax->image.taxPercent));
  set_form_field(form.panel, Form::RateBTEd, 832, rate_text(tax->image.valueD));
  return hand_printed_form(page, form, title);
}

extern const WindowModule economicTaxRatesWindow = {.recipe = &recipe, .printForm = make_win_etax_print_page};
