/*
 * Fills the head of a sales item's printed form and closes the gaps left by lines without content.
 * One running count of blank lines, raised first by missing ancestors and then by a missing
 * product, decides how far the later widgets move, so the lines must be handled from top to
 * bottom. The period text is looked up separately in the project's period list, behind the
 * construction periods.
 */
#include "windows/invest/sales_form_head.h"

#include <cstdio>

#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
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
#include "windows/common/form_texts.h"

namespace {

constexpr int productList = 1;
constexpr int ancestorLevel = 3;  // an item below this level prints its parent
constexpr int productLevel = 2;   // a product's own sales item

}  // namespace

std::string sales_form_period(int period, int slot) {
  const ProjectData& data = slots[slot].data;
  const int index = data.constructionPeriods() + period;
  // With 2 construction periods, production period 1 reads index 3. A period below 1 would land
  // among the earlier entries and one past the end has no date, so both give an empty text.
  if (period < 1 || index >= static_cast<int>(data.periods.size())) return {};
  std::string t;
  format_month_year(data.periods[static_cast<std::size_t>(index)].start, t);
  return t;
}

void fill_sales_form_head(const SalesFormHead& head, const InputItem* item, const ItemDataHeader& header, int slot) {
  const ProjectData& data = slots[slot].data;
  Tkit_StaticSetText(head.headline, form_item_name(data.itemRoot(rootSales), slot).c_str());
  set_form_value(head.name,
                 form_label(item->level <= productLevel ? text_number::productLabel : text_number::itemLabel),
                 form_item_name(item, slot));
  int missing = 0;
  const InputItem* parent = item->level > ancestorLevel ? item->parent : nullptr;
  set_form_value(head.parent1, "", parent ? form_item_name(parent, slot) : "");
  if (!parent) ++missing;
  const InputItem* grandParent = parent && parent->level > ancestorLevel ? parent->parent : nullptr;
  set_form_value(head.parent2, "", grandParent ? form_item_name(grandParent, slot) : "");
  if (!grandParent) ++missing;
  // The product line moves by the blank ancestor lines alone, before its own absence is counted.
  // For an item at level 2 it moves by 2, and the widgets below then move by 3.
  move_form_line_up(head.product, missing);
  const int product = item->key[0];
  if (item->level <= productLevel || product < 1 || product > static_cast<int>(data.products.size())) {
    set_form_value(head.product, "", "");
    ++missing;
  } else {
    // Product numbers start at 1 and the list at 0; the range check above keeps this index valid.
    const ProductRecordImage& p = data.products[static_cast<std::size_t>(product) - 1].image;
    set_form_value(head.product, form_label(text_number::productLabel),
                   item_name(p.nameNumber, productList, reportLanguage, slot));
  }
  for (VgmWidget* w : head.below) move_form_line_up(w, missing);
  set_form_value(head.currency, form_label(text_number::currencyLabel), form_currency_name(header.currency, slot));
  set_form_value(head.market, form_label(text_number::columnLabel), form_text(header.currencyColumn == 1 ? text_number::foreign : text_number::local));
  set_form_value(head.escalation, form_label(text_number::escalationLabel), form_rate_per_year(header.escalationRate));
}
