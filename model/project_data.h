// The project record of a slot: the 748 bytes saved as the data of the
// project-identification item, and the blocks its pointer fields name. The
// image keeps the file layout; each pointer field of the image holds a file
// offset (written by the project writer, 0 = none) and the block itself
// lives in the same-named member of ProjectData.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/dates/packed_date.h"
#include "model/gui_handles.h"
#include "model/records.h"

struct InputItem;
struct ResultNode;
struct PrintListEntry;  // an entry of the print selection
struct SwitchingEntry;  // an entry of the switching-value result list

#pragma pack(push, 2)

// The planning horizon, written whole by the planning-horizon window.
struct HorizonHeader {
  PackedDate horizonStart;  // day before the horizon; its month closes the accounting year
  PackedDate constructionStart;
  PackedDate constructionEnd;
  PackedDate productionStart;
  PackedDate horizonEnd;
  std::int16_t referenceYearIndex;
  std::uint8_t constructionYears;
  std::uint8_t constructionMonths;
  std::int16_t productionYears;  // read as a byte
  std::uint8_t constructionPeriods;
  std::uint8_t productionPeriods;
  std::uint8_t leadingProductionPeriods;
  std::uint8_t periodCount;
  std::uint8_t yearCount;
  std::uint8_t reserved31;
  std::int16_t productionMonths;
  std::int16_t yearlyTables;
};
static_assert(sizeof(HorizonHeader) == 36);

// The discounting data, edited by the discounting window.
struct DiscountBlock {
  double discountRate;   // %
  double discountRate2;  // %
  double discountRate3;  // -1.0 = not set
  double discountRate4;
  double discountRate5;
  double discountRate6;
  std::int16_t discountDateBase;  // 0 from constructionStart, 1 from horizonStart
  PackedDate discountDate;
  std::uint8_t discountYears;
  std::uint8_t reserved55;
};
static_assert(sizeof(DiscountBlock) == 56);

struct ProjectDataImage {
  char title[52];
  std::uint32_t description;
  char subtitle[51];
  std::uint8_t templateIndex;
  std::int16_t templateKind;
  std::int16_t stbEnabled;
  std::int16_t jvEnabled;
  std::int16_t economicEnabled;
  std::int16_t costCentresEnabled;
  std::int16_t allocationKeysEnabled;
  std::int16_t inflationEnabled;
  std::int16_t inflationOptionB;
  std::int16_t costOptionC;
  std::uint8_t productCount;
  std::uint8_t reserved127;
  std::uint32_t products;
  std::uint8_t partnerCount;
  std::uint8_t reserved133;
  std::uint32_t partners;
  std::uint32_t itemRoots16to20[5];  // runtime
  HorizonHeader horizon;             // 158
  std::uint32_t periods;             // 194
  DiscountBlock discount;            // 198
  std::int16_t lastProductDerived;   // 254
  std::uint8_t reserved256[13];
  std::uint8_t currencyCount;  // 269
  std::uint32_t currencies;
  std::uint8_t accountingCurrency;
  std::uint8_t unitExponent;
  char currencyLabelA[31];
  char currencyLabelB[31];
  float nwcDaysA;  // 338
  float nwcDaysB;
  std::uint32_t stbData;
  float nwcDaysC;
  float nwcDaysD;
  std::uint32_t distShareA;
  std::uint32_t distShareB;
  float distValue;
  std::uint32_t itemRoots1to5[5];     // 370, runtime
  std::uint32_t reserved390;          // runtime
  std::uint32_t itemRoots6to11[6];    // runtime
  std::uint32_t inputRoot;            // 418
  std::uint32_t templateRoot;         // runtime
  std::uint32_t itemRoots12to15[4];   // runtime
  std::uint32_t itemRoots21to27[7];   // runtime
  std::uint32_t resultRoot;           // 470, runtime
  std::uint32_t resultTemplateRoot;   // runtime
  std::uint32_t resultGroupNodes[8];  // runtime
  std::uint32_t groupWindow[9];       // runtime
  std::uint32_t reserved546[9];       // runtime
  std::int16_t escalationLeadYears;   // 582
  std::uint32_t remarks[24];          // 584
  std::int32_t reserved680;
  std::int16_t reserved684;
  std::int16_t reserved686[6];   // -1 each
  std::uint32_t allocationKeys;  // 698
  std::uint8_t allocationKeyCount;
  std::uint8_t reserved703;
  std::uint32_t economicSettings;  // 704
  std::uint32_t economicArrays;    // runtime
  std::int16_t printOptionA;       // 712
  std::int16_t printOptionB;
  std::uint32_t printListHead;  // runtime
  std::uint32_t printListTail;  // runtime
  double sensTargetA;           // 724
  double sensTargetB;
  std::uint32_t sensListHead;  // runtime
  std::uint32_t sensListTail;  // runtime
};
static_assert(sizeof(ProjectDataImage) == 748);

#pragma pack(pop)

// The record of one item group's table editor or overview grid.
struct GroupWindowRecord {
  WindowHandle window = nullptr;  // 0 when closed
  InputItem* item = nullptr;      // the group's top item
  std::int32_t wordA = 0;         // the table editors' own use
  std::int32_t wordB = 0;
};

inline constexpr int rootTypeCount = 27;
inline constexpr int remarkCount = 24;
inline constexpr int groupWindowCount = 9;
inline constexpr int maxDescriptionLength = 5000;  // also the limit of a remark

struct ProjectData {
  ProjectDataImage image;

  // Blocks the image names (empty or null = none).
  std::optional<std::string> description;
  std::vector<ProductRecord> products;     // 20 records when made
  std::vector<PartnerRecord> partners;     // 20 records when made
  std::vector<PeriodEntry> periods;        // periodCount + 2
  std::vector<CurrencyRecord> currencies;  // 20 records when made
  std::unique_ptr<StbData> stbData;
  std::vector<float> distShareA;
  std::vector<float> distShareB;
  // Topics 1..13, 15..17 and 20..27 in that order.
  std::array<std::optional<std::string>, remarkCount> remarks;
  std::vector<AllocationKey> allocationKeys;  // 50 keys when made
  std::unique_ptr<EconomicSettings> economicSettings;

  // Runtime only.
  std::array<InputItem*, rootTypeCount + 1> itemRoots{};  // index = root type 1..27
  InputItem* inputRoot = nullptr;                         // non-null = the slot is in use
  InputItem* templateRoot = nullptr;
  ResultNode* resultRoot = nullptr;
  ResultNode* resultTemplateRoot = nullptr;
  std::array<ResultNode*, 8> resultGroupNodes{};  // root codes 50..57
  // Kinds 5, 9, 10, 11, 13/1, 13/2-3, 17/2, 17/3, 17/5.
  std::array<std::unique_ptr<GroupWindowRecord>, groupWindowCount> groupWindow;
  std::vector<std::vector<double>> economicArrays;  // 20 x (periodCount + 2) during a run
  PrintListEntry* printListHead = nullptr;
  PrintListEntry* printListTail = nullptr;
  SwitchingEntry* sensListHead = nullptr;
  SwitchingEntry* sensListTail = nullptr;

  ProjectData();
  ~ProjectData();
  ProjectData(const ProjectData&) = delete;
  ProjectData& operator=(const ProjectData&) = delete;

  HorizonHeader& horizon() { return image.horizon; }
  const HorizonHeader& horizon() const { return image.horizon; }
  DiscountBlock& discount() { return image.discount; }
  const DiscountBlock& discount() const { return image.discount; }
  // The counts most computations size their arrays by.
  int periodCount() const { return image.horizon.periodCount; }                  // P
  int constructionPeriods() const { return image.horizon.constructionPeriods; }  // C
  int productionPeriods() const { return image.horizon.productionPeriods; }      // Q
  int productionYears() const { return image.horizon.productionYears & 0xff; }   // Y (read as a byte)
  int yearCount() const { return image.horizon.yearCount; }
  int productCount() const { return image.productCount; }
  InputItem* itemRoot(int rootType) const {
    return rootType >= 1 && rootType <= rootTypeCount ? itemRoots[rootType] : nullptr;
  }
  // Drops every block and runtime pointer (does not free trees or lists).
  void clearBlocks();
};

// Every field of the record to its default; also slotCurrency[slot] = 0.
void init_project_header(ProjectData& data, int slot);
void init_horizon_header(HorizonHeader& horizon);
// Computed from the slot's options and dates as the record holds them now.
void init_discount_data(DiscountBlock& block, int slot);
// The same from the options and dates of a given record.
void init_discount_data(DiscountBlock& block, const ProjectData& data);
// The date a calculation discounts to: the record's discount date, or, while
// it has year 0 (a record nobody has set since the horizon was planned), the
// default that the discounting data would take for the present horizon.
PackedDate calculation_discount_date(const ProjectData& data);
