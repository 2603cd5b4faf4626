#include "windows/invest/sales_form_head.h"

#include <cstdio>

#include "framework/text_helpers.h"
#include "framework/widget_texts.h"
#include "model/data_blocks/item_data.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

constexpr int reportLanguage = 1;
constexpr int linePitch = 20;  // units of one header line of the form
constexpr int productList = 1;
constexpr int ancestorLevel = 3;  // an item below this level prints its parent
constexpr int productLevel = 2;   // a product's own sales item
constexpr int textName = 146;
constexpr int textProduct = 611;
constexpr int textCurrency = 105;
constexpr int textMarket = 599;
constexpr int textLocal = 110;
constexpr int textForeign = 111;
constexpr int textEscalation = 581;
constexpr int textPerYear = 579;
constexpr int percentDecimals = 2;

void move_up(VgmWidget* w, int lines) {
  if (!w || lines <= 0) return;
  VgmRect r;
  Vgm_GetRect(w, &r);
  Vgm_MoveWidget(w, r.x, r.y - lines * linePitch, r.width, r.height);
}

std::string name_of(const InputItem* item, int slot) {
  return item ? item_name(item->nameNumber, item->listKind, reportLanguage, slot) : "";
}

}  // namespace

std::string sales_form_label(int n) {
  std::string t = text_by_number(n, reportLanguage);
  set_label_colon(t, 1, reportLanguage);
  return t;
}

std::string sales_form_text(int n) {
  std::string t = text_by_number(n, reportLanguage);
  set_label_colon(t, 0, reportLanguage);
  return t;
}

std::string sales_form_number(double v) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string t = buffer;
  format_number_text(t, 0);
  return t;
}

std::string sales_form_period(int period, int slot) {
  const ProjectData& data = slots[slot].data;
  const int index = data.constructionPeriods() + period;
  if (period < 1 || index >= static_cast<int>(data.periods.size())) return {};
  std::string t;
  format_month_year(data.periods[static_cast<std::size_t>(index)].start, t);
  return t;
}

void set_sales_form_value(VgmWidget* field, const std::string& label, const std::string& value) {
  if (!field) return;
  set_field_label_direct(field, label.c_str());
  Tkit_EditSetText(field, value.c_str());
}

void fill_sales_form_head(const SalesFormHead& head, const InputItem* item, const ItemDataHeader& header, int slot) {
  const ProjectData& data = slots[slot].data;
  Tkit_StaticSetText(head.headline, name_of(data.itemRoot(rootSales), slot).c_str());
  set_sales_form_value(head.name, sales_form_label(item->level <= productLevel ? textProduct : textName),
                       name_of(item, slot));
  int missing = 0;
  const InputItem* parent = item->level > ancestorLevel ? item->parent : nullptr;
  set_sales_form_value(head.parent1, "", parent ? name_of(parent, slot) : "");
  if (!parent) ++missing;
  const InputItem* grandParent = parent && parent->level > ancestorLevel ? parent->parent : nullptr;
  set_sales_form_value(head.parent2, "", grandParent ? name_of(grandParent, slot) : "");
  if (!grandParent) ++missing;
  move_up(head.product, missing);
  const int product = item->key[0];
  if (item->level <= productLevel || product < 1 || product > static_cast<int>(data.products.size())) {
    set_sales_form_value(head.product, "", "");
    ++missing;
  } else {
    const ProductRecordImage& p = data.products[static_cast<std::size_t>(product) - 1].image;
    set_sales_form_value(head.product, sales_form_label(textProduct), item_name(p.nameNumber, productList, reportLanguage, slot));
  }
  for (VgmWidget* w : head.below) move_up(w, missing);
  set_sales_form_value(head.currency, sales_form_label(textCurrency),
                       header.currency < data.currencies.size() ? data.currencies[header.currency].image.name : "");
  set_sales_form_value(head.market, sales_form_label(textMarket),
                       sales_form_text(header.currencyColumn == 1 ? textForeign : textLocal));
  const std::string rate = format_percent(header.escalationRate, percentDecimals, reportRtl ? 1 : 0, 0, nullptr);
  const std::string perYear = sales_form_text(textPerYear);
  set_sales_form_value(head.escalation, sales_form_label(textEscalation),
                       reportRtl ? perYear + " " + rate : rate + " " + perYear);
}
