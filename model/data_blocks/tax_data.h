// Tax data (item kind 15): the tax block with its ten yearly lines, the
// yearly pairs of keys 2 and 3, and the economic user item's values.
#pragma once

#include <array>
#include <vector>

#include "model/data_blocks/item_data.h"

#pragma pack(push, 2)

struct YearValues {
  std::int32_t valueA;
  std::int32_t valueB;
  std::uint32_t values;  // file offset: f64[Y]
};
static_assert(sizeof(YearValues) == 12);

struct TaxDataImage {
  ItemDataHeader header;
  std::uint8_t lineCount;
  std::uint8_t reserved23;
  YearValues lines[10];
  std::uint32_t yearValues;  // file offset: f64[Y]
  std::uint8_t flagA;  // tax-holiday years
  std::uint8_t flagB;  // a further year count that no window edits, kept as stored
  std::uint8_t flagC;  // loss carry-forward years
  std::uint8_t reserved151;
  double taxPercent;
  double valueD;
};
static_assert(sizeof(TaxDataImage) == 168);

struct YearPairDataImage {
  ItemDataHeader header;
  std::uint32_t firstRow;   // file offset: f64[Y]
  std::uint32_t secondRow;  // file offset: f64[Y]
};
static_assert(sizeof(YearPairDataImage) == 30);

struct EconUserDataImage {
  ItemDataHeader header;
  std::uint32_t values;  // file offset: f64[P]
};
static_assert(sizeof(EconUserDataImage) == 26);

#pragma pack(pop)

class TaxData : public ItemDataOf<TaxData, TaxDataImage, ItemDataType::Tax> {
 public:
  std::vector<double> yearValues;                  // Y
  std::array<std::vector<double>, 10> lineValues;  // Y each, one per line
};

class YearPairData : public ItemDataOf<YearPairData, YearPairDataImage, ItemDataType::YearPair> {
 public:
  std::vector<double> firstRow;   // Y
  std::vector<double> secondRow;  // Y
};

class EconUserData : public ItemDataOf<EconUserData, EconUserDataImage, ItemDataType::EconUser> {
 public:
  std::vector<double> values;  // P: planning period r + 1 at index r
};

// The ten lines stay unset: whoever makes a tax block makes every line with
// init_year_values right after it.
void init_tax_data(TaxData& block, int slot);
void init_year_values(YearValues& line, std::vector<double>& values, int slot);
// Line `line` (0..9) of a tax block.
void init_year_values(TaxData& block, int line, int slot);
void init_allo_data(YearPairData& block, int slot);
void init_dadj_data(YearPairData& block, int slot);
void init_econ_item_data(EconUserData& block, int slot);
