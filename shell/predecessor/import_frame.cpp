// The frame of an imported project: identification, planning horizon,
// products, allocation keys, currencies, discounting and the main branches.
// The head file holds no calendar dates, so years count from 1 and the
// production phase always has 15 years.
#include <string>
#include <vector>

#include "model/project_slot.h"
#include "model/records.h"
#include "model/records/field_text.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "shell/predecessor/import_context.h"

namespace predecessor_import {

namespace {

// Sets up the slot's project from the predecessor's head file, so that the later import steps find
// their periods, products and item branches in place. The steps run in a fixed order: the product
// list is sized before products are stored, and the allocation keys and later imports use the
// product count and columns kept in the context. Each part creates its branch in the input tree
// where it has one and marks the item complete.
constexpr int titleLength = 50;
constexpr int currencyNameLength = 29;
constexpr int templateKindIndustry = 3;
// The two allocation keys of the predecessor's local and foreign shares.
constexpr int localKey = 6;
constexpr int foreignKey = 7;
// One more than foreignKey, so that counting from 0 both imported keys lie inside the count.
constexpr int importKeyCount = 8;

const char* template_text(int n, int slot) { return item_name(n, 3, 0, slot); }

// Does nothing when the kind has no item in the slot.
void mark_complete(int kind, int slot) {
  if (InputItem* item = find_item(treeInput, kind, nullptr, slot)) item->dataState = itemComplete;
}

void import_identification(ImportContext& c) {
  ProjectData& d = slots[c.slot].data;
  d.image.templateKind = templateKindIndustry;
  d.description = c.pair.head_text(predecessor_head::description);
  // import_products stores by index and never grows the list, so it must have its full size here.
  d.products.assign(maxProducts, ProductRecord{});
  create_item_branch(kindIdentification, 0, c.slot);
  if (d.inputRoot) {
    d.inputRoot->mark = 1;
    if (d.inputRoot->firstChild) d.inputRoot->firstChild->dataState = itemComplete;
  }
  set_field_text(d.image.title, titleLength, c.pair.head_text(predecessor_head::title).c_str());
  set_field_text(d.image.subtitle, titleLength, c.pair.head_text(predecessor_head::subtitle).c_str());
  create_item_branch(kindHorizon, 0, c.slot);
  mark_complete(kindHorizon, c.slot);
}

// Writes the same horizon twice, as header fields and as a table of periods. With 2 construction
// years of 2 periods there are 4 + 15 = 19 periods; production starts on 1 January of year 3 and
// the horizon ends on 31 December of year 17.
void import_planning_horizon(ImportContext& c) {
  ProjectData& d = slots[c.slot].data;
  const ImportHorizon ih = import_horizon(c.pair);
  const int years = ih.constructionYears;
  const int periods = ih.constructionPeriods();
  const int count = ih.periodCount();
  HorizonHeader& h = d.horizon();
  h.horizonStart = PackedDate::make(31, 12, 1);
  h.constructionStart = PackedDate::make(1, 1, 1);
  h.constructionEnd = PackedDate::make(31, 12, years);
  h.productionStart = PackedDate::make(1, 1, years + 1);
  h.horizonEnd = PackedDate::make(31, 12, years + productionYears);
  h.referenceYearIndex = 0;
  h.constructionYears = static_cast<std::uint8_t>(years);
  h.constructionMonths = 0;
  h.productionYears = productionYears;
  h.constructionPeriods = static_cast<std::uint8_t>(periods);
  h.productionPeriods = productionYears;
  h.leadingProductionPeriods = 0;
  h.periodCount = static_cast<std::uint8_t>(count);
  h.yearCount = static_cast<std::uint8_t>(years + productionYears);
  h.productionMonths = 0;
  h.yearlyTables = ih.periodsPerYear == 2 ? 1 : 0;

  // Two entries more than there are periods: entry 0 is the day before year 1 begins, and entry
  // count + 1 is the year after the horizon.
  d.periods.assign(static_cast<std::size_t>(count + 2), PeriodEntry{});
  d.periods[0].start = d.periods[0].end = PackedDate::make(31, 12, 0);
  for (int k = 1; k <= count + 1; ++k) {
    PeriodEntry& e = d.periods[static_cast<std::size_t>(k)];
    const int year = ih.end_year(k);
    // Only construction periods can be half-years, and odd ones are the first halves. With 4 of
    // them, period 3 runs from 1 January to 30 June of year 2, period 4 from 1 July to 31
    // December, and period 5 is the whole of year 3.
    if (k <= periods && ih.periodsPerYear == 2) {
      const bool firstHalf = k % 2 == 1;
      e.start = PackedDate::make(1, firstHalf ? 1 : 7, year);
      e.end = PackedDate::make(firstHalf ? 30 : 31, firstHalf ? 6 : 12, year);
      e.months = 6;
    } else {
      e.start = PackedDate::make(1, 1, year);
      e.end = PackedDate::make(31, 12, year);
      e.months = 12;
    }
  }
  create_item_branch(kindProducts, 0, c.slot);
  mark_complete(kindProducts, c.slot);
}

// Closes the gaps between named columns: names in columns 1 and 4 become products 1 and 2, with
// productColumns[1] = 1 and productColumns[2] = 4. Later steps must go through productColumns to
// reach a product's records.
void import_products(ImportContext& c) {
  ProjectData& d = slots[c.slot].data;
  int count = 0;
  for (int column = 1; column <= 6; ++column) {
    const std::string name = c.pair.head_text(predecessor_head::product_name(column));
    if (name.empty()) continue;
    ++count;
    ProductRecord& product = d.products[static_cast<std::size_t>(count - 1)];
    init_product_record(product, 0, 1, 0, c.slot);
    product.image.nameNumber = store_item_name(product.image.nameNumber, name.c_str(), c.slot);
    c.productColumns[static_cast<std::size_t>(count)] = column;
  }
  if (count == 0) {
    // One product with the template's default name, in column 1.
    count = 1;
    init_product_record(d.products[0], 0, 1, 0, c.slot);
    c.productColumns[1] = 1;
  }
  d.image.productCount = static_cast<std::uint8_t>(count);
  c.productCount = count;
  const PredecessorRecord firstCoverage = c.record(188);
  const PredecessorRecord secondCoverage = c.record(189);
  for (int k = 1; k <= count; ++k) {
    const int column = c.productColumns[static_cast<std::size_t>(k)];
    ProductRecordImage& product = d.products[static_cast<std::size_t>(k - 1)].image;
    // Each column has a group of six records, so column 1 reads record 146 and column 4 reads
    // record 164. The coverage days below are the same for every product.
    product.capacity = c.record(146 + 6 * (column - 1))[0];
    product.coverageDaysA = static_cast<float>(firstCoverage[1]);
    product.coverageDaysB = static_cast<float>(secondCoverage[1]);
  }
}

// A single product leaves without keys, as there is nothing to share out. Needs the count and
// columns set by import_products.
void import_allocation_keys(ImportContext& c) {
  ProjectData& d = slots[c.slot].data;
  if (c.productCount < 2) return;
  make_allocation_keys(d, c.slot);
  d.image.allocationKeysEnabled = 1;
  d.image.allocationKeyCount = importKeyCount;
  // One flag per product, all set, so both keys are initialised for the full product list.
  const std::vector<std::int16_t> allProducts(static_cast<std::size_t>(c.productCount), 1);
  const PredecessorRecord shares = c.record(78);
  for (int n : {localKey, foreignKey}) {
    AllocationKey& key = d.allocationKeys[static_cast<std::size_t>(n)];
    key.image.defined = 1;
    init_allocation_key(key, n, allProducts.data(), c.slot);
    const std::string name =
        std::string(template_text(350, c.slot)) + "-" + template_text(n == localKey ? 220 : 221, c.slot);
    key.image.nameNumber = store_item_name(key.image.nameNumber, name.c_str(), c.slot);
    // Shares that add up to 100 within half a percent are taken as they are.
    const int offset = n == localKey ? -1 : 5;
    double sum = 0.0;
    for (int k = 1; k <= c.productCount; ++k) {
      sum += shares[static_cast<std::size_t>(c.productColumns[static_cast<std::size_t>(k)] + offset)];
    }
    // Sums outside the band leave the shares as init_allocation_key set them. Accepted ones are
    // not rescaled: 60 and 39.7 are stored as they stand, although they add up to 99.7.
    if (sum < 99.5 || sum > 100.5) continue;
    for (int k = 1; k <= c.productCount; ++k) {
      key.shares[static_cast<std::size_t>(k - 1)] =
          shares[static_cast<std::size_t>(c.productColumns[static_cast<std::size_t>(k)] + offset)];
    }
  }
}

// Fills currencies 1 and 2 of three; cells of the local row refer to currency 1. The divisions by
// b have no test here, so the pair must have passed check_predecessor_pair first. With a = 50 and
// b = 2, rateB is 25 for currency 1 and 0.5 for currency 2.
void import_currencies(ImportContext& c) {
  ProjectData& d = slots[c.slot].data;
  create_item_branch(kindCurrencies, 0, c.slot);
  mark_complete(kindCurrencies, c.slot);
  d.image.currencyCount = 3;
  d.image.accountingCurrency = 2;
  const double a = c.pair.head_f32(predecessor_head::valueA);
  const double b = c.pair.head_f32(predecessor_head::valueB);
  CurrencyRecordImage& first = d.currencies[1].image;
  set_field_text(first.name, sizeof first.name - 1, text_by_number(519, 0));
  set_field_text(first.code, sizeof first.code - 1, text_by_number(521, 0));
  first.rateA = 1.0;
  first.rateB = a / b;
  CurrencyRecordImage& results = d.currencies[2].image;
  set_field_text(results.name, currencyNameLength, c.pair.head_text(predecessor_head::resultsCurrency).c_str());
  results.rateA = 1.0;
  results.rateB = 1.0 / b;
}

// The head file gives one rate, which serves for both discount rates. It is set after
// init_discount_data so that the initial values cannot replace it.
void import_discounting(ImportContext& c) {
  ProjectData& d = slots[c.slot].data;
  create_item_branch(kindDiscounting, 0, c.slot);
  mark_complete(kindDiscounting, c.slot);
  init_discount_data(d.discount(), c.slot);
  const double rate = c.pair.head_f32(predecessor_head::discountRate);
  d.discount().discountRate = rate;
  d.discount().discountRate2 = rate;
}

}  // namespace

// Besides filling the slot, this sets productCount and productColumns in the context, so it must
// run before the imports of costs and other items that read them.
void import_project_frame(ImportContext& c) {
  import_identification(c);
  import_planning_horizon(c);
  import_products(c);
  import_allocation_keys(c);
  import_currencies(c);
  import_discounting(c);
  // The investment branch brings the costs, sales, working capital,
  // financing and taxes with it.
  create_item_branch(kindInvestment, 0, c.slot);
  // Marked complete here if the branch exists, whether or not any values are imported into it
  // later.
  if (InputItem* workingCapital = slots[c.slot].data.itemRoot(4)) workingCapital->dataState = itemComplete;
}

}  // namespace predecessor_import
