/*
 * Sets up products and the project's opening values, and defines how product records are copied. A
 * new product spans the whole production phase unless the 21-year limit shortens it. Its dates and
 * period numbers come from the horizon and period table, which must therefore be built first.
 * Opening values per product are optional and start out absent.
 */
#include "model/records/product_record.h"

#include "model/data_blocks/block_defaults.h"
#include "model/data_blocks/item_data.h"
#include "model/dates/date_arithmetic.h"
#include "model/records/name_source.h"

// The opening values are duplicated, so each record owns its own, while both copies point to the
// same cost and sales items, which the record does not own.
ProductRecord::ProductRecord(const ProductRecord& other)
    : image(other.image),
      parameters(other.parameters ? std::make_unique<StbEntry>(*other.parameters) : nullptr),
      costBranch(other.costBranch),
      salesItem(other.salesItem) {}

ProductRecord& ProductRecord::operator=(const ProductRecord& other) {
  if (this != &other) {
    image = other.image;
    parameters = other.parameters ? std::make_unique<StbEntry>(*other.parameters) : nullptr;
    costBranch = other.costBranch;
    salesItem = other.salesItem;
  }
  return *this;
}

void init_product_record(ProductRecord& record, int, int newName, int years21, int slot) {
  const ProjectData& data = block_defaults::project(slot);
  const HorizonHeader& h = data.horizon();
  auto& r = record.image;
  fill_image_with_ones(r);
  r.nameNumber = newName ? store_template_name(0, 12, slot) : 0;
  r.capacity = 0.0;
  r.startDate = h.productionStart;
  r.endDate = h.horizonEnd;
  r.firstPeriod = 1;
  r.lastPeriod = static_cast<std::uint8_t>(data.productionPeriods());
  r.listPosition = 0;
  const float coverage = years21 ? 0.0f : static_cast<float>(settings.defaultCoverage);
  r.coverageDaysA = coverage;
  r.coverageDaysB = coverage;
  if (years21) {
    // The last production period that ends before 21 years of production.
    PackedDate limit = h.productionStart;
    // Only the year moves: a start on 1 January 2000 gives the limit 1 January 2021.
    limit.year = static_cast<std::int16_t>(limit.year + 21);
    int last = 0;
    PackedDate lastEnd = h.horizonEnd;
    for (int t = 1; t <= data.productionPeriods(); ++t) {
      // Production periods follow the construction periods in the table, whose entry 0 comes
      // before both: with 2 construction periods, production period 1 is entry 3.
      const std::size_t index = static_cast<std::size_t>(data.constructionPeriods() + t);
      if (index >= data.periods.size()) break;
      // The comparison is strict, so a period ending exactly on the limit is left out.
      if (compare_dates('<', data.periods[index].end, limit)) {
        last = t;
        lastEnd = data.periods[index].end;
      }
    }
    r.lastPeriod = static_cast<std::uint8_t>(last);
    r.endDate = lastEnd;
  }
  r.parameters = 0;
  r.costBranch = 0;
  r.salesItem = 0;
  r.derivationFactor = 0.0;
  record.parameters.reset();
  record.costBranch = nullptr;
  record.salesItem = nullptr;
}

void init_stb_entry(StbEntry& block) {
  // Zeroes every value, so the foreign share is 0 % and the local share set next makes up the full
  // 100 %.
  block = StbEntry{};
  block.stockLocalPercent = 100.0;
}

void init_stb_data(StbData& b) {
  // Must precede the assignments, as it overwrites the whole block; the reserved byte keeps this
  // fill.
  fill_image_with_ones(b);
  const double coverage = settings.defaultCoverage;
  b.salesOpenLocal = 0.0;
  b.salesOpenForeign = 0.0;
  b.salesOpenDaysForeign = coverage;
  b.salesOpenDaysLocal = coverage;
  b.fixedOpenLocal = 0.0;
  b.fixedOpenForeign = 0.0;
  b.otherOpenLocal = 0.0;
  b.otherOpenForeign = 0.0;
  b.fixedOpenExtraLocal = 0.0;
  b.stbSpareA = 0.0;
  b.liabilitiesOpenLocal = 0.0;
  b.liabilitiesOpenForeign = 0.0;
  b.liabilitiesOpenDaysForeign = coverage;
  b.liabilitiesOpenDaysLocal = coverage;
  for (std::size_t i = 0; i < std::extent_v<decltype(b.stbSpareB)>; ++i) b.stbSpareB[i] = 0.0;
  for (std::size_t i = 0; i < std::extent_v<decltype(b.partnerValues)>; ++i) b.partnerValues[i] = 0.0;
  b.stbFlag = 1;
}
