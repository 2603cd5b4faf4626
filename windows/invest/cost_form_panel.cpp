// The form panel of the production-cost window and its view: the cost
// line in unit or share form (quantity, price, amount, the variable and
// fixed shares, the fixed amount), converted by the model's rules
// (cost_forms.h), and the chart of fixed and total cost over the quantity.
#include <string>
#include <vector>

#include "engine/items/product_quantities.h"
#include "framework/entry_refusal.h"
#include "framework/field_kinds.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/widget_texts.h"
#include "layouts/win_pcost.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/invest/cost_window_parts.h"

using namespace cost_window;

namespace {

using namespace layout::win_pcost::Win1;
using Form = FormPanelChildren;

// Edit option that lets the variable share be typed; set_cost_form_state chooses between it and
// TkitEdit_ReadOnlyLine.
constexpr int typingLine = 1;

// The child numbers count within FormPanel, so the lookup takes two steps. The handlers tell the
// fields apart by comparing their widget with the pointer returned here.
VgmWidget* form_field(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, FormPanel), child); }

}  // namespace

// ---- the chart ---------------------------------------------------------------------------------

void cost_window::draw_cost_chart(CostWindowState& s, bool refresh) {
  constexpr int chartXyLines = 5;
  constexpr int textValueAxis = 602;
  constexpr int textQuantityAxis = 505;
  constexpr int textTotalLegend = 223;
  constexpr int textFixedLegend = 462;
  // Product numbers start at 1, and the number indexes productRows directly, so without a chosen
  // product there is no row to draw from and the chart stays as it is.
  if (!s.chart || s.product < 1) return;
  const std::vector<double>& row = slots[s.slot].productRows[static_cast<std::size_t>(s.product)];
  // The six points come in pairs, each at quantity 0 and at Q: the quantities in [0] and [1], the
  // fixed cost in [2] and [3], the total in [4] and [5]. The two factors go in so that the chart
  // follows the same scaling as the fields.
  s.chartPoints = cost_chart_points(s.work.image, capacity_of(s), row, data_of(s).productionPeriods(),
                                    product_sold_by_amount_only(s.product, s.slot), s.quantityFactor, s.priceFactor);
  const CostChartAxes axes = cost_chart_axes(s.chartPoints);
  VgmWidget* chart = s.chart;
  // Series 0 holds the quantities, the x values of the XY chart, which is why only series 1 and 2
  // get a legend label.
  Tkit_ChartSetSeriesCount(chart, 3);
  Tkit_ChartSetCategoryCount(chart, 2);
  Tkit_ChartSetCategoryLabel(chart, 0, "");
  Tkit_ChartSetCategoryLabel(chart, 1, "");
  Tkit_ChartSetSeriesLabel(chart, 1, item_name(textFixedLegend, templateNamed, 0, s.slot));
  Tkit_ChartSetSeriesLabel(chart, 2, item_name(textTotalLegend, templateNamed, 0, s.slot));
  std::string axis = text_by_number(textQuantityAxis, 0);
  // The text may end in a colon, which an axis title does without. The test for empty must come
  // first, since back() on an empty string is undefined.
  if (!axis.empty() && axis.back() == ':') axis.pop_back();
  Tkit_ChartSetAxisTitle(chart, 0, axis.c_str());
  Tkit_ChartSetAxisTitle(chart, 1, item_name(textValueAxis, templateNamed, 0, s.slot));
  Tkit_ChartSetTitle(chart, "");
  // The current format is read, changed in one member and written back, so that its other settings
  // survive.
  VgmChartFormat format = Tkit_ChartFormat(chart);
  format.format = chartXyLines;
  Tkit_ChartSetFormat(chart, format);
  Tkit_ChartSetValueRange(chart, 0.0, axes.valueLimit);
  // Category by category: (quantity, fixed, total) at quantity 0 and Q.
  const double values[6] = {s.chartPoints[0], s.chartPoints[2], s.chartPoints[4],
                            s.chartPoints[1], s.chartPoints[3], s.chartPoints[5]};
  // Points {0, 100, 40, 40, 40, 90} are handed over as {0, 40, 40, 100, 40, 90}: two categories of
  // three series each, hence 6 values.
  Tkit_ChartSetData(chart, values, 6, 0);
  if (refresh) Tkit_ChartUpdate(chart);
}

namespace {

// ---- the fields ---------------------------------------------------------------------------------

void show_cost_form_values(VgmWidget* window) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  const CostDataImage& r = s->work.image;
  const bool unit = r.form == costUnitForm;
  show_field_number(form_field(window, Form::CapacityTEd), capacity_of(*s), 2);
  // The factors scale only what is shown; the image keeps its own values. With quantity 10, price
  // 5, amount 50 and factors 1.2 and 1.1 the fields read 12, 5.5 and 66.
  const double qf = s->quantityFactor, pf = s->priceFactor;
  show_field_number(form_field(window, Form::QuantityTEd), r.quantity * qf, 4);
  show_field_number(form_field(window, Form::PriceTEd), r.unitPrice * pf, 4);
  // The amount scaled whole: an amount without quantity and price (costs
  // common to all products) changes as the analysis applies it.
  show_field_number(form_field(window, Form::AmountTEd), r.amount * qf * pf, 4);
  show_field_number(form_field(window, Form::VariableTEd), r.variablePercent, 2);
  // The fixed cost is a sum in unit form and a percentage in share form. The field of the other
  // form is cleared, so that no number from before a conversion stays in it.
  if (unit) {
    Tkit_EditSetText(form_field(window, Form::FixedTEd), "");
    show_field_number(form_field(window, Form::FixedAmountTEd), r.fixedAmount * qf * pf, 4);
  } else {
    show_field_number(form_field(window, Form::FixedTEd), r.fixedPercent, 2);
    Tkit_EditSetText(form_field(window, Form::FixedAmountTEd), "");
  }
  refresh_cost_views(*s, true);
}

// What the form shows for the quantity, price or amount field: a field
// that still reads so was not typed into (or pasted over), and leaving it
// must not put its rounded text in place of the value.
std::string shown_triple_text(VgmWidget* window, VgmWidget* field) {
  const CostWindowState* s = recipe_state<CostWindowState>(window);
  const CostDataImage& r = s->work.image;
  const double qf = s->quantityFactor, pf = s->priceFactor;
  // The amount is the default, replaced for the other two fields. Factors and the 4 decimals must
  // match show_cost_form_values, or an untouched field would count as typed.
  double v = r.amount * qf * pf;
  if (field == form_field(window, Form::QuantityTEd)) v = r.quantity * qf;
  if (field == form_field(window, Form::PriceTEd)) v = r.unitPrice * pf;
  return field_number_text(v, 4, field);
}

// A typed entry the field does not take stays in it, refused with a word.
void take_form_field(VgmWidget* window, VgmWidget* field) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  CostDataImage& r = s->work.image;
  const bool triple = field == form_field(window, Form::QuantityTEd) || field == form_field(window, Form::PriceTEd) ||
                      field == form_field(window, Form::AmountTEd);
  // A stored 1.23456 shows as 1.2346. Leaving the field untouched ends here, so the image keeps
  // 1.23456 and the other two members are not worked out anew.
  if (triple && Tkit_EditText(field) == shown_triple_text(window, field)) {
    accept_entry(field);
    return;
  }
  const bool share = field == form_field(window, Form::VariableTEd) || field == form_field(window, Form::FixedTEd);
  double v = 0.0;
  // Returning here skips show_cost_form_values below, which would write the stored value over the
  // refused text.
  if (!take_entry(field, share ? percentage_rule() : number_rule(), &v)) return;
  if (triple) {
    const int typed = field == form_field(window, Form::QuantityTEd) ? tripleQuantity
                      : field == form_field(window, Form::PriceTEd)  ? triplePrice
                                                                     : tripleAmount;
    // The range {typed, typed} names a single member as typed. type_over works on the whole
    // triple, so all of it goes back into the image.
    put_triple(r, type_over(triple_of(r), {typed, typed}, v, AllThreeTyped::zeroOnly));
  } else if (share) {
    // Both shares pass through the model's rule and both are written back, because setting one may
    // change the other.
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
  // All fields are rewritten, not just the one typed in, so that derived members show at once;
  // this also redraws the side column and the chart.
  show_cost_form_values(window);
}

// Serves all six fields of the form. The edit's own handling runs first and its result is returned
// whatever follows; gaining focus sets the edit context, leaving or accepting takes the entry.
long form_field_event(VgmWidget* field, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(field);
  CostWindowState* s = recipe_state<CostWindowState>(window);
  const long result = handle_edit_event(field, event);
  if (!s) return result;
  switch (event) {
    case Ev_FocusGot:
      // The decimals, 2 for the shares and 4 for the rest, agree with those show_cost_form_values
      // uses.
      set_edit_context(
          FieldKind::real, 0, 0.0,
          field == form_field(window, Form::VariableTEd) || field == form_field(window, Form::FixedTEd) ? 2 : 4,
          editAll, s->slot);
      update_edit_menu(window);
      break;
    case Ev_FocusLost:
    case Ev_EditAccepted:
      take_form_field(window, field);
      // Accepting an entry does not mean the field was left, so the edit context is withdrawn on
      // lost focus only.
      if (event == Ev_FocusLost) {
        set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, s->slot);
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
  // set_form_callbacks attaches this handler to two buttons only, so any button but ShareRBut is
  // UnitRBut.
  if (button == form_field(window, Form::ShareRBut)) {
    convert_cost_to_share_form(s->work.image, true, s->product, s->slot);
  } else {
    convert_cost_to_unit_form(s->work.image, true, s->product, s->slot);
  }
  // Both buttons and the fields are set again from the converted image, so they show the form the
  // image really has and not merely the click.
  set_cost_form_state(window);
  return result;
}

}  // namespace

// Redraws what depends on the cost line. commit_typed passes `chart` as false, because the chart
// points are computed from the image and not from the period entries.
void cost_window::refresh_cost_views(CostWindowState& s, bool chart) {
  if (s.product < 1) return;
  if (s.sideGrid) Tkit_ListRedraw(s.sideGrid);
  if (chart) draw_cost_chart(s, true);
}

// Brings buttons, field access and values into line with the form stored in the image. It ends by
// showing the values, so a caller need not do that separately.
void cost_window::set_cost_form_state(VgmWidget* window) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  const bool unit = s->work.image.form == costUnitForm;
  Tkit_ButtonSetChecked(form_field(window, Form::UnitRBut), unit ? 1 : 0);
  Tkit_ButtonSetChecked(form_field(window, Form::ShareRBut), unit ? 0 : 1);
  // In unit form the variable share can still be read but not typed; in the view it is read-only
  // in either form.
  Tkit_EditSetOptions(form_field(window, Form::VariableTEd), unit || s->view ? TkitEdit_ReadOnlyLine : typingLine);
  Vgm_Enable(form_field(window, Form::FixedTEd), unit ? 0 : 1);
  Vgm_Enable(form_field(window, Form::FixedStatic), unit ? 0 : 1);
  Vgm_Enable(form_field(window, Form::FixedAmountTEd), unit ? 1 : 0);
  show_cost_form_values(window);
}

void cost_window::set_form_callbacks(VgmWidget* window) {
  Res_SetCallback(form_field(window, Form::ShareRBut), form_button_event);
  Res_SetCallback(form_field(window, Form::UnitRBut), form_button_event);
  for (int f :
       {Form::QuantityTEd, Form::PriceTEd, Form::AmountTEd, Form::VariableTEd, Form::FixedTEd, Form::FixedAmountTEd}) {
    Res_SetCallback(form_field(window, f), form_field_event);
  }
}
