#include "tools/samples/sample_setup.h"

#include <cstring>

#include "model/dates/date_arithmetic.h"
#include "model/dates/period_lookup.h"
#include "model/folders.h"
#include "model/records/currency_record.h"
#include "model/records/field_text.h"
#include "model/records/partner_record.h"
#include "model/records/product_record.h"
#include "model/settings_record.h"
#include "model/text/texts.h"
#include "model/tree/result_tree.h"
#include "model/tree/template_files.h"

namespace samples {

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
  return load_item_definitions(templateName, slot) == 1 && load_result_definitions(templateName, slot) == 1;
}

void free_slot(int slot) {
  free_slot_data(0, slot);
  reset_slot(slot);
}

std::vector<int> periods_of(int n, int months) { return std::vector<int>(static_cast<std::size_t>(n), months); }

namespace {

// The first day of the month that lies months after (year, month).
PackedDate month_start(int year, int month, int months) {
  const int n = year * 12 + (month - 1) + months;
  return PackedDate::make(1, n % 12 + 1, n / 12);
}

PackedDate month_end(int year, int month, int months) {
  const int n = year * 12 + (month - 1) + months;
  const int y = n / 12;
  const int m = n % 12 + 1;
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return PackedDate::make(m == 2 && y % 4 == 0 ? 29 : days[m - 1], m, y);
}

}  // namespace

void set_horizon(ProjectData& data, int firstYear, const std::vector<int>& constructionMonths,
                 const std::vector<int>& productionMonths) {
  HorizonHeader& h = data.horizon();
  const int c = static_cast<int>(constructionMonths.size());
  const int q = static_cast<int>(productionMonths.size());
  const int count = c + q;
  int buildMonths = 0;
  for (int m : constructionMonths) buildMonths += m;
  int runMonths = 0;
  for (int m : productionMonths) runMonths += m;

  data.periods.assign(static_cast<std::size_t>(count + 2), PeriodEntry{});
  const PackedDate before = month_end(firstYear, 1, -1);
  data.periods[0].start = before;
  data.periods[0].end = before;
  data.periods[0].months = 0;
  int offset = 0;
  bool offYearEnd = false;
  for (int p = 1; p <= count + 1; ++p) {
    const int months = p <= c       ? constructionMonths[static_cast<std::size_t>(p - 1)]
                       : p <= count ? productionMonths[static_cast<std::size_t>(p - 1 - c)]
                                    : 12;
    PeriodEntry& e = data.periods[static_cast<std::size_t>(p)];
    e.start = month_start(firstYear, 1, offset);
    e.end = month_end(firstYear, 1, offset + months - 1);
    e.months = static_cast<std::uint8_t>(months);
    if (p <= count && e.end.month != 12) offYearEnd = true;
    offset += months;
  }

  h.horizonStart = before;
  h.constructionStart = month_start(firstYear, 1, 0);
  h.constructionEnd = month_end(firstYear, 1, buildMonths - 1);
  h.productionStart = month_start(firstYear, 1, buildMonths);
  h.horizonEnd = month_end(firstYear, 1, buildMonths + runMonths - 1);
  h.referenceYearIndex = 0;
  h.constructionYears = static_cast<std::uint8_t>(buildMonths / 12);
  h.constructionMonths = static_cast<std::uint8_t>(buildMonths % 12);
  h.productionYears = static_cast<std::int16_t>((runMonths + 11) / 12);
  h.constructionPeriods = static_cast<std::uint8_t>(c);
  h.productionPeriods = static_cast<std::uint8_t>(q);
  h.leadingProductionPeriods = 0;
  h.periodCount = static_cast<std::uint8_t>(count);
  h.yearCount = static_cast<std::uint8_t>((buildMonths + runMonths + 11) / 12);
  h.productionMonths = 0;
  h.yearlyTables = offYearEnd ? 1 : 0;
  // The discounting data follow the horizon as the discounting window makes
  // them (the discount date at the end of the first accounting year).
  init_discount_data(data.image.discount, data);
}

void set_products(ProjectData& data, const std::vector<std::string>& names, bool derived, int slot) {
  data.products.clear();
  data.products.resize(maxProducts);
  for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(maxProducts); ++i) {
    ProductRecord& record = data.products[i];
    init_product_record(record, 0, 0, 0, slot);
    record.image.nameNumber = store_item_name(0, names[i].c_str(), slot);
  }
  data.image.productCount = static_cast<std::uint8_t>(names.size());
  data.image.lastProductDerived = derived ? 1 : 0;
}

void set_partners(ProjectData& data, const std::vector<std::string>& names, int slot) {
  data.partners.clear();
  data.partners.resize(maxPartners);
  for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(maxPartners); ++i) {
    PartnerRecord& record = data.partners[i];
    init_partner_record(record, static_cast<int>(i) + 1, 0, slot);
    record.image.nameNumber = store_item_name(0, names[i].c_str(), slot);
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
  item->dataState = 0;
}

int period_of(const ProjectData& data, PackedDate date) {
  const int count = data.periodCount();
  const PeriodEntry& last = data.periods[static_cast<std::size_t>(count)];
  if (compare_dates('>', date, last.end)) return count + 1;
  return find_period_clamped(date, data.periods.data(), count);
}

void sum_period_drawings(LoanData& loan, const ProjectData& data) {
  loan.periodDrawings.assign(static_cast<std::size_t>(data.periodCount()) + 1, 0.0);
  for (const DatedAmount& d : loan.drawings) {
    const int p = period_of(data, d.date);
    if (p >= 0 && p <= data.periodCount()) loan.periodDrawings[static_cast<std::size_t>(p)] += d.amount;
  }
  loan.image.drawingCount = static_cast<std::int16_t>(loan.drawings.size());
  loan.image.rateChangeCount = static_cast<std::uint8_t>(loan.rateChanges.size());
}

}  // namespace samples
