// The callbacks, fill and texts that the production-cost window and its
// read-only view share: the item's head (cost_line_window.h), its product,
// the form panel and the period grid sized to the item's periods.
#include <cstdio>
#include <string>

#include "engine/items/product_quantities.h"
#include "framework/child_texts.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "layouts/win_pcost.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/currency_choice.h"
#include "windows/invest/cost_window_parts.h"

using namespace cost_window;

namespace {

using namespace layout::win_pcost::Win1;
using Currency = CurrencyPanelChildren;
using Form = FormPanelChildren;
using Grid = GridPanelChildren;


// Child numbers are kept per panel, so the panel is looked up first and the child inside it.
VgmWidget* panel_child(VgmWidget* window, int panel, int child) { return Vgm_Child(Vgm_Child(window, panel), child); }
VgmWidget* form_field(VgmWidget* window, int child) { return panel_child(window, FormPanel, child); }

// Sets the product and the row mapping, then builds the working copy in two layers:
// init_cost_data's fresh block, then the committed values over it. s.slot must already be set, as
// data_of and both product calls read it.
void start_work(CostWindowState& s, InputItem* item) {
  constexpr int classCodeWithConstruction = 48;
  const ProjectData& data = data_of(s);
  s.product = cost_item_product(item, s.slot);
  const bool construction = item->classCode == classCodeWithConstruction;
  const int c = data.constructionPeriods(), q = data.productionPeriods();
  // The three cases map grid rows to entries as row - leadingRow + firstEntryOffset. With c = 2
  // and q = 5, this case has 8 rows showing entries 0 to 7, the next has 7 rows showing entries 1
  // to 7, and the last has 5 rows showing entries 3 to 7.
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
  // The cast gives null for a block of another type as well, and the item then starts from the
  // fresh block.
  const auto* committed = item->data ? dynamic_cast<const CostData*>(item->data.get()) : nullptr;
  if (!committed) return;
  CostDataImage& w = s.work.image;
  const CostDataImage& r = committed->image;
  // The fields are copied by name, so an image field not listed here keeps what init_cost_data
  // gave it. A new stored field must be added to this list.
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
  // Entries are taken over only when their number fits the fresh block. Otherwise the fresh
  // entries stay, so that the row mapping set above still matches the vector.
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
  // Both rectangles are read before anything moves. With the form at y 100 and the grid at y 260,
  // height 200, moved is 160: the grid goes to y 100 with height 360, and its bottom edge stays at
  // 460.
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

}  // namespace

void cost_window::fill(VgmWidget* window, CostWindowState& s, InputItem* item) {
  s.item = item;
  // Item and slot come first because start_work and the head's fill work from them.
  s.slot = slot_of(window);
  start_work(s, item);
  // The item points into the window's own state from here on, until free_work_copy clears the
  // pointer.
  item->workCopy = &s.work;
  fill_cost_line_head(window, s);
  const ProjectData& data = data_of(s);
  VgmWidget* product = Vgm_Child(window, ProductTEd);
  if (s.product >= 1) {
    // s.product counts from 1 and the vector from 0, so product 1 is products[0].
    Tkit_EditSetText(product, item_name(data.products[static_cast<std::size_t>(s.product - 1)].image.nameNumber,
                                        userNamedProduct, 0, s.slot));
  } else {
    Tkit_EditSetText(product, text_by_number(text_number::allProducts, 0));
  }
  Tkit_EditSetOptions(product, TkitEdit_ReadOnlyLine);
  for (int b : {Grid::OkIBut, Grid::CancelIBut}) Vgm_SetVisible(panel_child(window, GridPanel, b), 0);
  attach_grid(s, window);
  // Without a product the fill ends here: s.chart stays unset and no form field is touched, since
  // the panels that hold them are hidden.
  if (s.product < 1) {
    Vgm_SetVisible(Vgm_Child(window, QuantityNoteStatic), 0);
    hide_product_panels(window);
    Vgm_SetFocus(s.bar.grid);
    return;
  }
  // Costs per unit of a product without quantities count 0; the window
  // says so rather than leave the user to wonder where they went.
  Vgm_SetVisible(Vgm_Child(window, QuantityNoteStatic), product_sold_by_amount_only(s.product, s.slot) ? 1 : 0);
  s.chart = form_field(window, Form::CostChart);
  Vgm_SetFocus(s.bar.grid);
  // Written as a negated comparison so that a capacity that is not a number disables the share
  // input too, just like zero or a negative one.
  if (!(capacity_of(s) > 0.0)) {
    Vgm_Enable(form_field(window, Form::ShareRBut), 0);
    Vgm_Enable(form_field(window, Form::CapacityTEd), 0);
  }
  Tkit_EditSetOptions(form_field(window, Form::CapacityTEd), TkitEdit_ReadOnlyLine);
  // The grid already has the focus; the editable window moves it on to the first quantity field,
  // while the view leaves it there.
  if (!s.view) Vgm_SetFocus(form_field(window, Form::QuantityTEd));
  draw_cost_chart(s, false);
  set_cost_form_state(window);
}

void cost_window::set_texts(VgmWidget* window) {
  constexpr int textCostColumn = 352;
  CostWindowState* s = recipe_state<CostWindowState>(window);
  if (!s) return;
  const ProjectData& data = data_of(*s);
  VgmWidget* alloc = Vgm_Child(window, AllocBut);
  // Cost centres take precedence over allocation keys. With keys, the button is enabled just for
  // an item without a single product in a project whose product count is not 1: with three
  // products, key byte 1 gives product -1 and enables it, key byte 2 gives product 1 and disables
  // it.
  if (data.image.costCentresEnabled) {
    set_widget_text(alloc, text_number::costCentreButton, 0);
    Vgm_Enable(alloc, 1);
  } else if (data.image.allocationKeysEnabled == 1) {
    set_widget_text(alloc, text_number::allocationKeyButton, 0);
    Vgm_Enable(alloc, data.productCount() != 1 && s->product < 1 ? 1 : 0);
  } else {
    set_widget_text(alloc, text_number::costCentreButton, 0);
    Vgm_Enable(alloc, 0);
  }
  Tkit_PanelSetTitle(Vgm_Child(window, CostPanel), item_name(textCostColumn, templateNamed, 0, s->slot));
  // Either pointer can still be null here, hence the checks before redrawing.
  if (s->bar.grid) Tkit_ListRedraw(s->bar.grid);
  if (s->sideGrid) Tkit_ListRedraw(s->sideGrid);
}

void cost_window::set_callbacks(VgmWidget* window) {
  set_cost_line_callbacks(window);
  set_form_callbacks(window);
  set_grid_callbacks(window);
}

void cost_window::free_work_copy(VgmWidget* window) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  // The working copy is a member of the window's state and ends with it, so the item's pointer
  // must be cleared while both still exist.
  if (s && s->item) s->item->workCopy = nullptr;
}

namespace {

// childTexts is a span onto this array and owns nothing, so the array needs static storage. The
// entries with FormPanel as third value are children of that panel.
constexpr auto texts =
    join_child_texts(std::array<ChildText, 3>{{{NameTEd, 146}, {ProductTEd, 611}, {QuantityNoteStatic, 1921}}},
                     currency_panel_texts({CurrencyPanel, Currency::CurrencyStatic, Currency::EscalationTEd,
                                           Currency::EscalationStatic, Currency::LocalRBut, Currency::ForeignRBut}),
                     std::array<ChildText, 10>{{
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
                     }});

}  // namespace

const std::span<const ChildText> cost_window::childTexts = texts;

void cost_window::refresh_period_costs(CostWindowState& s) { refresh_cost_views(s, false); }

// The product count is tested first, so a null item gives 1 in a project with fewer than two
// products and -1 otherwise. With three products, key byte 4 gives product 3; fill uses the result
// as a 1-based index into the products.
int cost_item_product(const InputItem* item, int slot) {
  if (slots[slot].data.productCount() < 2) return 1;
  if (!item || item->key[0] == 1) return -1;
  return item->key[0] - 1;
}
