// The common part of every item data block: the 22-byte header, the
// depreciation parameters that investment and loan blocks share, and the
// base class through which the input tree owns a block without knowing its
// kind. Each block keeps its persisted bytes in a packed `image` (laid out as
// in the project file) and its arrays beside it; a pointer field of an image
// holds the file offset of its array, written by the project writer, and is
// never followed in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "model/dates/packed_date.h"

struct InputItem;

#pragma pack(push, 2)

struct ItemDataHeader {
  std::uint8_t currency;  // index into the slot's currency table
  std::uint8_t reserved1;
  std::int16_t currencyColumn;  // 0 local, 1 foreign
  double escalationRate;        // % per year
  // In the file the key path of the cost-centre item (all zero = none). In
  // memory the item itself is ItemData::costCentreItem; these bytes are then
  // kept as read.
  std::uint8_t costCentre[8];
  std::uint8_t allocationKeyNumber;  // 0..49
  std::uint8_t reserved21;
};
static_assert(sizeof(ItemDataHeader) == 22);

struct DepreciationParams {
  std::int16_t method;
  double rate;     // %
  double salvage;  // %
  double life;     // years
  PackedDate start;
};
static_assert(sizeof(DepreciationParams) == 30);

// The depreciation methods (DepreciationParams::method). Any other value
// depreciates nothing.
inline constexpr int methodStraightOnCost = 0;       // straight line on the cost
inline constexpr int methodStraightLessSalvage = 1;  // straight line on the cost less the salvage value
inline constexpr int methodDeclining = 2;            // declining balance, then the straight line
inline constexpr int methodYearsDigits = 3;          // sum of the years' digits: no rate of its own
inline constexpr int depreciationMethodCount = 4;

#pragma pack(pop)

// Fills a packed image with the byte 1: bytes that no field covers keep that
// value, also in saved files.
template <class Image>
void fill_image_with_ones(Image& image) {
  std::memset(static_cast<void*>(&image), 1, sizeof(Image));
}

enum class ItemDataType {
  Investment,
  Cost,
  Sales,
  SalesProgramme,
  Financing,
  Loan,
  Tax,
  YearPair,
  EconUser,
  CostCentre,
};

// A data block as the input tree owns it (committed block and working copy).
class ItemData {
 public:
  virtual ~ItemData() = default;
  virtual ItemDataType type() const = 0;
  // A deep copy (arrays included); runtime item pointers are copied as they are.
  virtual std::unique_ptr<ItemData> clone() const = 0;
  // The persisted bytes of the block.
  virtual unsigned char* imageBytes() = 0;
  virtual const unsigned char* imageBytes() const = 0;
  virtual std::size_t imageSize() const = 0;
  // The header, or null for a block without one (CostCentreData).
  virtual ItemDataHeader* header() = 0;
  const ItemDataHeader* header() const { return const_cast<ItemData*>(this)->header(); }

  // The cost-centre item the header names (item kind 5), or null.
  InputItem* costCentreItem = nullptr;
};

// The shared implementation of a block with image type Image.
template <class Derived, class Image, ItemDataType Type>
class ItemDataOf : public ItemData {
 public:
  ItemDataOf() { fill_image_with_ones(image); }
  Image image;

  ItemDataType type() const override { return Type; }
  std::unique_ptr<ItemData> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  unsigned char* imageBytes() override { return reinterpret_cast<unsigned char*>(&image); }
  const unsigned char* imageBytes() const override { return reinterpret_cast<const unsigned char*>(&image); }
  std::size_t imageSize() const override { return sizeof(Image); }
  ItemDataHeader* header() override {
    if constexpr (requires(Image & i) { i.header; }) {
      return &image.header;
    } else {
      return nullptr;
    }
  }
};

// The header defaults: currency and column as given, no escalation, no cost
// centre, the default allocation key of the settings record.
void init_item_header(ItemDataHeader& header, int currency, int column);
