// Sales item data (item kind 11): one entry per production period; the
// sales programme of a derived last product adds one share entry per period.
#pragma once

#include <vector>

#include "model/data_blocks/item_data.h"

#pragma pack(push, 2)

struct SalesEntry {
  double quantity;
  double unitPrice;
  double amount;
  double revenuePercentA;
  double revenuePercentB;
  double furtherAmount;
};
static_assert(sizeof(SalesEntry) == 48);

struct ShareEntry {
  double available;  // first real
  double carried;    // second real
  double share;      // % (100.0)
};
static_assert(sizeof(ShareEntry) == 24);

struct SalesDataImage {
  ItemDataHeader header;
  std::int8_t productNumber;
  std::uint8_t reserved23;
  float stockCoverage;    // finished stock, days
  std::uint32_t entries;  // file offset of the SalesEntry array
};
static_assert(sizeof(SalesDataImage) == 32);

struct SalesProgrammeDataImage {
  ItemDataHeader header;
  std::int8_t productNumber;
  std::uint8_t reserved23;
  float stockCoverage;
  std::uint32_t entries;       // file offset of the SalesEntry array
  std::uint32_t shareEntries;  // file offset of the ShareEntry array
  double value;                // 100.0
  double share;                // %, 100.0
};
static_assert(sizeof(SalesProgrammeDataImage) == 52);

#pragma pack(pop)

class SalesData : public ItemDataOf<SalesData, SalesDataImage, ItemDataType::Sales> {
 public:
  std::vector<SalesEntry> entries;  // Q
};

class SalesProgrammeData
    : public ItemDataOf<SalesProgrammeData, SalesProgrammeDataImage, ItemDataType::SalesProgramme> {
 public:
  std::vector<SalesEntry> entries;       // Q
  std::vector<ShareEntry> shareEntries;  // Q
};

void init_sales_data(SalesData& block, int product, int slot);
// flag 0 leaves all six reals at 0.0; otherwise defaultEntryForm applies.
void init_sales_period(SalesEntry& entry, int flag);
void init_sales_programme_data(SalesProgrammeData& block, int product, int slot);
void init_share_entry(ShareEntry& entry);

// The product byte of a sales block of either form; null for other blocks.
std::int8_t* sales_product_number(ItemData& block);
