#include "tools/samples/sample_setup.h"

#include <strings.h>
#include <cstring>
#include <stdexcept>
#include <string>

#include "model/dates/date_arithmetic.h"
#include "model/dates/period_lookup.h"
#include "model/folders.h"
#include "model/horizon/horizon_dates.h"
#include "model/horizon/horizon_fields.h"
#include "model/horizon/horizon_store.h"
#include "model/horizon/month_strip.h"
#include "model/horizon/period_table.h"
#include "model/loans/period_drawings.h"
#include "model/records/currency_record.h"
#include "model/records/econ_item_record.h"
#include "model/records/field_text.h"
#include "model/records/partner_record.h"
#include "model/records/product_record.h"
#include "model/settings_record.h"
#include "model/text/texts.h"
#include "model/tree/result_tree.h"
#include "model/tree/template_files.h"

namespace samples {

namespace {

constexpr const char* industrialTemplate = "Q3_IND";
constexpr std::uint8_t industrialTemplateNumber = 1;

}  // namespace

bool load_template(const std::string& serverFolder, int slot, const char* templateName) {
  std::string folder = serverFolder;
  if (folder.empty() || folder.back() != '/') folder += '/';
  if (folder.size() >= sizeof paths.serverFolder) return false;
  std::memset(paths.serverFolder, 0, sizeof paths.serverFolder);
  std::memcpy(paths.serverFolder, folder.data(), folder.size());
  interfaceLanguage = 1;
  // New items take their defaults from the settings: the built-in ones, so
  // that a sample does not depend on the defaults of whoever generates it.
  rebuild_settings_record(settings, nullptr);
  install_tree_free_hooks();
  free_slot_data(0, slot);
  reset_slot(slot);
  slots[slot].templateName = templateName;
  // File > New numbers the project by its template in the chooser's order:
  // the industrial template is the first.
  if (strcasecmp(templateName, industrialTemplate) == 0)
    slots[slot].data.image.templateIndex = industrialTemplateNumber;
  return load_item_definitions(templateName, slot) == 1 && load_result_definitions(templateName, slot) == 1;
}

void free_slot(int slot) {
  free_slot_data(0, slot);
  reset_slot(slot);
}

void set_horizon(ProjectData& data, const HorizonInput& input) {
  // The window's own steps on a new horizon: the closing month, the start,
  // each count as typed, then the divisions, each followed by the same
  // rebuild the window runs.
  HorizonWorkRecord work;
  init_horizon_header(work.horizon);
  choose_closing_month(work, input.closingMonth);
  work.horizon.constructionStart = PackedDate::make(1, input.startMonth, input.startYear);
  recompute_horizon(work);
  // A value the window would refuse is a fault of the sample, not a
  // silently different horizon.
  auto type = [](HorizonEntry entry, const char* field) {
    if (entry.message != 0) throw std::logic_error(std::string("the window refuses the ") + field);
  };
  type(enter_construction_years(work, std::to_string(input.constructionYears).c_str()), "construction years");
  type(enter_construction_months(work, std::to_string(input.constructionMonths).c_str()), "construction months");
  type(enter_production_years(work, std::to_string(input.productionYears).c_str()), "production years");
  type(enter_detail_months(work, std::to_string(input.detailMonths).c_str()), "detail months");
  for (const StripDivision& d : input.divisions) apply_period_division(work, d.column, d.length, d.count);
  normalise_horizon_start(work);
  build_period_table(work);
  commit_horizon(work, data);
  // The discounting data follow the horizon as the discounting window makes
  // them: the discount date at the end of the first accounting year, its
  // choice numbered by the window's list of dates (0 the start of the first
  // period, i the end of period i).
  DiscountBlock& discount = data.image.discount;
  init_discount_data(discount, data);
  for (int i = 1; i <= data.periodCount() && i < static_cast<int>(data.periods.size()); ++i) {
    if (dates_equal(data.periods[static_cast<std::size_t>(i)].end, discount.discountDate)) {
      discount.discountDateBase = static_cast<std::int16_t>(i);
      break;
    }
  }
}

void set_products(ProjectData& data, const std::vector<std::string>& names, bool derived, int slot) {
  data.products.clear();
  data.products.resize(maxProducts);
  for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(maxProducts); ++i) {
    ProductRecord& record = data.products[i];
    init_product_record(record, 0, 0, 0, slot);
    record.image.nameNumber = store_item_name(0, names[i].c_str(), slot);
    // The place in the list, as the products window's store numbers it.
    record.image.listPosition = static_cast<std::uint8_t>(i + 1);
  }
  data.image.productCount = static_cast<std::uint8_t>(names.size());
  data.image.lastProductDerived = derived ? 1 : 0;
}

void set_partners(ProjectData& data, const std::vector<std::string>& names, int slot) {
  // The partners the joint-venture option made are renamed under their own
  // name numbers, as the partners window stores them; only new ones take a
  // new number (the old names would stay in the name table and shift every
  // later number).
  std::vector<int> made;
  for (int i = 0; i < data.image.partnerCount && static_cast<std::size_t>(i) < data.partners.size(); ++i) {
    made.push_back(data.partners[static_cast<std::size_t>(i)].image.nameNumber);
  }
  data.partners.clear();
  data.partners.resize(maxPartners);
  for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(maxPartners); ++i) {
    PartnerRecord& record = data.partners[i];
    init_partner_record(record, static_cast<int>(i) + 1, 0, slot);
    record.image.nameNumber = store_item_name(i < made.size() ? made[i] : 0, names[i].c_str(), slot);
  }
  data.image.partnerCount = static_cast<std::uint8_t>(names.size());
  data.image.jvEnabled = names.empty() ? 0 : 1;
}

void set_currencies(ProjectData& data, const char* localName, const char* localCode, const char* foreignName,
                    const char* foreignCode, double rate) {
  make_currency_table(data);
  data.image.currencyCount = 2;
  for (CurrencyRecord& c : data.currencies) {
    std::memset(c.image.name, 0, sizeof c.image.name);
    std::memset(c.image.code, 0, sizeof c.image.code);
  }
  set_field_text(data.currencies[0].image.name, 30, localName);
  set_field_text(data.currencies[0].image.code, 6, localCode);
  CurrencyRecord& foreign = data.currencies[1];
  set_field_text(foreign.image.name, 30, foreignName);
  set_field_text(foreign.image.code, 6, foreignCode);
  foreign.image.rateA = 1.0;
  foreign.image.rateB = rate;
}

InputItem* input(int kind, std::initializer_list<int> key, int slot) {
  return find_item(treeInput, kind, ItemKey(key), slot);
}

InputItem* add_user_item(int kind, std::initializer_list<int> key, const char* name, int slot) {
  TemplateRecord record{};
  record.kind = static_cast<std::int16_t>(kind);
  int i = 0;
  for (int byte : key) record.key[i++] = static_cast<std::uint8_t>(byte);
  record.listKind = 0;
  record.structureAllowed = 1;
  return insert_item(treeInput, record, nullptr, name, slot);
}

void give(InputItem* item, std::unique_ptr<ItemData> block) {
  if (!item) return;
  item->data = std::move(block);
  item->dataState = itemComplete;
}

namespace {

// The key prefix of a kind's counterparts in the economic branch; 0 bytes
// for kinds without one.
int counterpart_prefix(int kind, std::uint8_t prefix[2]) {
  switch (kind) {
    case kindInvestment:
      prefix[0] = 3;
      prefix[1] = 1;
      return 2;
    case kindProductionCosts:
      prefix[0] = 3;
      prefix[1] = 2;
      return 2;
    case kindSales: prefix[0] = 2; return 1;
    default: return 0;
  }
}

int key_length(const InputItem* item) {
  int n = 0;
  while (n < keyLength && item->key[n] != 0) ++n;
  return n;
}

}  // namespace

InputItem* add_economic_counterpart(InputItem* item, int slot) {
  std::uint8_t prefix[2] = {};
  const int prefixLength = item ? counterpart_prefix(item->kind, prefix) : 0;
  if (!prefixLength) return nullptr;
  const InputItem* linked = nullptr;
  for (const InputItem* a = item->parent; a && a->level > 0; a = a->parent) {
    if (a->linkedItem) {
      linked = a;
      break;
    }
  }
  const int last = key_length(item) - 1;
  for (int d = linked ? linked->level - 1 : 0; d <= last; ++d) {
    if (prefixLength + d + 1 > keyLength) break;
    std::uint8_t sourceKey[keyLength] = {};
    for (int i = 0; i <= d; ++i) sourceKey[i] = item->key[i];
    InputItem* source = find_item(treeInput, item->kind, sourceKey, slot);
    if (!source || source->linkedItem) continue;
    TemplateRecord r{};
    r.kind = kindEconomic;
    for (int i = 0; i < prefixLength; ++i) r.key[i] = prefix[i];
    for (int i = 0; i <= d; ++i) r.key[prefixLength + i] = sourceKey[i];
    r.nameNumber = source->nameNumber;
    r.listKind = static_cast<std::int16_t>(source->listKind == 3 ? 4 : source->listKind);
    InputItem* counterpart = find_item(treeInput, kindEconomic, r.key, slot);
    if (!counterpart) {
      insert_item(treeInput, r, nullptr, nullptr, slot);
      counterpart = find_item(treeInput, kindEconomic, r.key, slot);
    }
    if (!counterpart) continue;
    counterpart->linkedItem = source;
    source->linkedItem = counterpart;
  }
  update_econ_item_record(item, slot);
  return item->linkedItem;
}

int period_of(const ProjectData& data, PackedDate date) { return drawing_period_of(data, date); }

void sum_period_drawings(LoanData& loan, const ProjectData& data) { ::sum_period_drawings(loan, data); }

}  // namespace samples
