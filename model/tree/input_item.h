// The node of an input tree. Its persisted part is the 86-byte item record
// of project files and user templates (InputItemRecord); the links, the open
// window and the owned blocks live beside it in InputItem. In a file the
// pointer fields of the record carry no meaning, except `dataOffset` and
// `economicDataOffset` (file offsets of the item's blocks, 0 = none) and
// `linkedItemRef` (non-zero = the item has an economic counterpart).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/data_blocks/item_data.h"
#include "model/gui_handles.h"
#include "model/records/econ_item_record.h"
#include "model/tree/item_data_state.h"

#pragma pack(push, 2)

struct InputItemRecord {
  std::uint32_t parentRef;       // 0
  std::uint32_t firstChildRef;   // 4
  std::uint32_t nextSiblingRef;  // 8
  std::uint32_t prevSiblingRef;  // 12
  std::uint32_t linkedItemRef;   // 16: non-zero = linked to an economic counterpart
  std::uint32_t outlineLineRef;  // 20
  std::int16_t kind;             // 24: ItemKind
  std::uint8_t key[8];           // 26: bytes 0 .. level - 2 set, the others 0
  std::int16_t listKind;         // 34: name table and clone level
  std::int32_t nameNumber;       // 36
  std::uint8_t rootType;         // 40: 1..27, 0 none
  std::uint8_t reserved41;
  std::int16_t classCode;         // 42: the definition's root-type byte when above 39
  std::int16_t structureAllowed;  // 44
  std::int16_t economicLinkable;  // 46
  std::int16_t mark;              // 48
  std::uint8_t level;             // 50: 0 root, 1 top-level node of a kind, ...
  std::uint8_t reserved51;
  std::int16_t stateIcon;   // 52: 0 node with children, 1 loaded root, 2 leaf, 6 fixed economic node
  std::uint32_t windowRef;  // 54
  std::int16_t dataState;   // 58: ItemDataState
  std::uint8_t childCount;  // 60
  std::uint8_t reserved61;
  std::uint32_t dataOffset;          // 62: file offset of the data block
  std::uint32_t workCopyRef;         // 66
  float sensChangeA;                 // 70: %
  float sensChangeB;                 // 74: %
  std::uint32_t economicDataOffset;  // 78: file offset of the EconItemRecord
  std::uint32_t calcArrayRef;        // 82
};
static_assert(sizeof(InputItemRecord) == 86);

#pragma pack(pop)

// Item kinds (the `kind` field).
enum ItemKind : std::int16_t {
  kindRoot = 0,
  kindIdentification = 1,
  kindHorizon = 2,
  kindProducts = 3,
  kindCurrencies = 4,
  kindCostCentres = 5,
  kindInflation = 6,
  kindPartners = 7,
  kindDiscounting = 8,
  kindInvestment = 9,
  kindProductionCosts = 10,
  kindSales = 11,
  kindWorkingCapital = 12,
  kindFinancing = 13,
  kindPartnerFinancing = 14,  // only in definition trees
  kindTaxes = 15,
  kindProductParameters = 16,
  kindEconomic = 17,
  kindDerivedInvestment = 18,  // clone_item_branch only: the investment of root-type byte 39
};

// Root-type bytes with a meaning of their own.
inline constexpr int rootTypeDerivedInvestment = 39;  // cloned only with lastProductDerived
inline constexpr int rootTypeNotLinkable = 50;        // also the class of the financial charges
inline constexpr int firstClassCode = 40;             // root-type bytes above 39 are cost classes

// A node of an input tree or of a definition tree. The record is the base, so
// `item->kind` and `item->key[0]` read as the item's fields; the links and
// blocks below replace the record's pointer fields in memory.
struct InputItem : InputItemRecord {
  InputItem* parent = nullptr;
  InputItem* firstChild = nullptr;
  InputItem* nextSibling = nullptr;
  InputItem* prevSibling = nullptr;
  // Kinds 9, 10, 11 and 17: the economic counterpart, linked both ways. Kind
  // 13 uses linkedItemRef as a mark (taken into the economic analysis).
  InputItem* linkedItem = nullptr;
  OutlineLineHandle outlineLine = nullptr;
  WindowHandle window = nullptr;   // the open input window
  std::unique_ptr<ItemData> data;  // the committed data block
  void* workCopy = nullptr;        // owned by the window that edits the item
  std::unique_ptr<EconItemRecord> economicData;
  std::vector<double> calcArray;  // empty = none
  // The elements of calcArray its last computation may have written
  // [begin, end); every element outside is +0, so the engine clears, sums
  // and tests only these. Kept by the engine's item computations; an array
  // made elsewhere counts as written everywhere.
  std::size_t calcWrittenBegin = 0;
  std::size_t calcWrittenEnd = static_cast<std::size_t>(-1);
  // An all-zero array the item released during a calculation, kept for its
  // next computation in the same calculation (every element +0).
  std::vector<double> calcSpare;

  // A zero-filled node.
  InputItem() : InputItemRecord{} {}
  InputItem(const InputItem&) = delete;
  InputItem& operator=(const InputItem&) = delete;

  InputItemRecord& record() { return *this; }
  const InputItemRecord& record() const { return *this; }
  // The key byte of the item's own level (0 for the root and top-level nodes).
  int ownKeyByte() const { return level >= 2 ? key[level - 2] : 0; }
};
