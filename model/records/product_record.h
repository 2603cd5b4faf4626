// A product of a project with its optional opening values, and the
// project's block of opening values (the per-product parameter group).
#pragma once

#include <cstdint>
#include <memory>

#include "model/dates/packed_date.h"

struct InputItem;

#pragma pack(push, 2)

struct ProductRecordImage {
  std::int32_t nameNumber;   // user-name entry, 0 = none
  double capacity;           // 0 = not given
  PackedDate startDate;      // first sales date
  PackedDate endDate;        // last sales date
  std::uint8_t firstPeriod;  // first production period, 1-based
  std::uint8_t lastPeriod;   // last production period
  std::uint8_t listPosition;
  std::uint8_t reserved23;
  float coverageDaysA;       // raw-material stock, days
  float coverageDaysB;       // finished stock, days
  std::uint32_t parameters;  // file offset of the StbEntry
  std::uint32_t costBranch;  // runtime; 0 in a file
  std::uint32_t salesItem;   // runtime; 0 in a file
  double derivationFactor;   // quantity of the last product per unit of this one
};
static_assert(sizeof(ProductRecordImage) == 52);

// One product's opening values (56 bytes).
struct StbEntry {
  double openAmountForeign;
  double openAmountLocal;
  double stockQuantity;  // the opening stock
  double stockUnitValue;
  double stockValue;
  double stockForeignPercent;
  double stockLocalPercent;  // 100.0
};
static_assert(sizeof(StbEntry) == 56);

// The project's opening values (298 bytes).
struct StbData {
  double salesOpenLocal;
  double salesOpenForeign;
  double salesOpenDaysForeign;  // defaultCoverage
  double salesOpenDaysLocal;    // defaultCoverage
  double fixedOpenLocal;
  double fixedOpenForeign;
  double otherOpenLocal;
  double otherOpenForeign;
  double fixedOpenExtraLocal;
  double stbSpareA;
  double liabilitiesOpenLocal;
  double liabilitiesOpenForeign;
  double liabilitiesOpenDaysForeign;  // defaultCoverage
  double liabilitiesOpenDaysLocal;    // defaultCoverage
  double stbSpareB[3];
  double partnerValues[20];
  std::uint8_t stbFlag;  // 1
  std::uint8_t reserved297;
};
static_assert(sizeof(StbData) == 298);

#pragma pack(pop)

inline constexpr int maxProducts = 20;

struct ProductRecord {
  ProductRecordImage image;
  std::unique_ptr<StbEntry> parameters;  // null while the product has its default
  InputItem* costBranch = nullptr;       // its production-cost item
  InputItem* salesItem = nullptr;        // its sales item

  ProductRecord() = default;
  ProductRecord(const ProductRecord& other);
  ProductRecord& operator=(const ProductRecord& other);
  ProductRecord(ProductRecord&&) noexcept = default;
  ProductRecord& operator=(ProductRecord&&) noexcept = default;
};

// newName: non-zero makes a new user name from template text 12.
// years21: non-zero limits the product to the production periods that end
// before productionStart + 21 years (and gives it no coverage days).
void init_product_record(ProductRecord& record, int ignored, int newName, int years21, int slot);
void init_stb_entry(StbEntry& block);
void init_stb_data(StbData& block);
