/*
 * Brings a project's data into the state of a new, empty project. init_project_header clears the
 * owned blocks, fills the image, sets its fields and then derives the discount defaults from the
 * horizon and options just written, so that order must hold. The discount functions also work on
 * their own, for a given project or by slot number.
 */
#include "model/project_data.h"

#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"

// The slot -1 stands for none, so constructing a project leaves the currencies kept per slot in
// the settings alone.
ProjectData::ProjectData() { init_project_header(*this, -1); }

ProjectData::~ProjectData() = default;

// Leaves the image untouched, so its counts and pointer fields have to be reset separately, as
// init_project_header does.
void ProjectData::clearBlocks() {
  description.reset();
  products.clear();
  partners.clear();
  periods.clear();
  currencies.clear();
  stbData.reset();
  distShareA.clear();
  distShareB.clear();
  for (auto& r : remarks) r.reset();
  allocationKeys.clear();
  economicSettings.reset();
  itemRoots.fill(nullptr);
  inputRoot = nullptr;
  templateRoot = nullptr;
  resultRoot = nullptr;
  resultTemplateRoot = nullptr;
  resultGroupNodes.fill(nullptr);
  for (auto& g : groupWindow) g.reset();
  economicArrays.clear();
  printListHead = nullptr;
  printListTail = nullptr;
  sensListHead = nullptr;
  sensListTail = nullptr;
}

void init_horizon_header(HorizonHeader& h) {
  // Year 0 marks a start not yet placed in time; init_discount_data uses just its day and month.
  h.horizonStart = PackedDate::make(31, 12, 0);
  h.constructionStart = PackedDate{};
  h.constructionEnd = PackedDate{};
  h.productionStart = PackedDate{};
  h.horizonEnd = PackedDate{};
  h.referenceYearIndex = 0;
  h.constructionYears = 1;
  h.constructionMonths = 0;
  h.productionYears = 10;
}

void init_discount_data(DiscountBlock& block, const ProjectData& data) {
  // Fields not assigned below keep this fill value. The horizon, its year count and stbEnabled
  // must be set before the call, since the defaults are read from them.
  fill_image_with_ones(block);
  block.discountRate = 0.0;
  block.discountRate2 = 0.0;
  block.discountRate3 = -1.0;
  block.discountRate4 = -1.0;
  block.discountRate5 = -1.0;
  block.discountRate6 = -1.0;
  block.discountYears = data.image.horizon.yearCount;
  const HorizonHeader& h = data.image.horizon;
  PackedDate date;
  if (data.image.stbEnabled == 1) {
    block.discountDateBase = 0;
    date = h.constructionStart;
  } else {
    block.discountDateBase = 1;
    date = h.horizonStart;
  }
  // The date keeps its day and month and falls in the year of the
  // construction start, or the year after when its month comes earlier.
  date.year = static_cast<std::int16_t>(h.constructionStart.year + (date.month < h.constructionStart.month ? 1 : 0));
  // With construction starting in July 2030, a horizon start of 31 December gives 31 December
  // 2030, while one of 31 March gives 31 March 2031.
  block.discountDate = date;
}

PackedDate calculation_discount_date(const ProjectData& data) {
  const PackedDate date = data.image.discount.discountDate;
  // Year 0 counts as not set. The date is then worked out from the present horizon and returned
  // without being stored in the image.
  if (date.year != 0) return date;
  DiscountBlock defaults{};
  init_discount_data(defaults, data);
  return defaults.discountDate;
}

void init_discount_data(DiscountBlock& block, int slot) {
  // A slot number out of range leaves the block as it was.
  if (slot < 0 || slot >= slotCount) return;
  init_discount_data(block, slots[slot].data);
}

void init_project_header(ProjectData& data, int slot) {
  data.clearBlocks();
  ProjectDataImage& r = data.image;
  // A field without an assignment below keeps the fill value, so one added to the image needs its
  // own line here if it is to start at something else.
  fill_image_with_ones(r);
  r.title[0] = '\0';
  r.description = 0;
  r.subtitle[0] = '\0';
  r.templateIndex = 0;
  r.templateKind = 0;
  r.stbEnabled = 0;
  r.jvEnabled = 0;
  r.economicEnabled = 0;
  r.costCentresEnabled = 0;
  r.allocationKeysEnabled = 0;
  r.inflationEnabled = 0;
  r.inflationOptionB = 0;
  r.costOptionC = 0;
  r.productCount = 0;
  r.products = 0;
  r.partnerCount = 0;
  r.partners = 0;
  // The bound comes from the array's own type, here and in the similar loops below, so a changed
  // array size stays covered.
  for (std::size_t i = 0; i < std::extent_v<decltype(r.itemRoots16to20)>; ++i) r.itemRoots16to20[i] = 0;

  init_horizon_header(r.horizon);
  // init_horizon_header leaves these counts alone; they start at 0 to agree with the period list
  // that clearBlocks has emptied. yearCount also has to be set before the discount defaults copy
  // it.
  r.horizon.constructionPeriods = 0;
  r.horizon.productionPeriods = 0;
  r.horizon.leadingProductionPeriods = 0;
  r.horizon.periodCount = 0;
  r.horizon.yearCount = 0;
  r.horizon.productionMonths = 0;
  r.horizon.yearlyTables = 0;
  r.periods = 0;
  // Reads the options and dates just set.
  init_discount_data(r.discount, data);

  r.lastProductDerived = 0;
  r.currencyCount = 0;
  r.currencies = 0;
  r.accountingCurrency = 0;
  r.unitExponent = 0;
  r.currencyLabelA[0] = '\0';
  r.currencyLabelB[0] = '\0';
  // Both values are read from the settings at the moment of the call, so a later change of the
  // setting does not reach a project already initialised.
  r.nwcDaysA = static_cast<float>(settings.defaultCoverage);
  r.nwcDaysB = static_cast<float>(settings.defaultCoverage);
  r.stbData = 0;
  r.nwcDaysC = 0.0f;
  r.nwcDaysD = 0.0f;
  r.distShareA = 0;
  r.distShareB = 0;
  r.distValue = 0.0f;
  for (std::size_t i = 0; i < std::extent_v<decltype(r.itemRoots1to5)>; ++i) r.itemRoots1to5[i] = 0;
  r.reserved390 = 0;
  for (std::size_t i = 0; i < std::extent_v<decltype(r.itemRoots6to11)>; ++i) r.itemRoots6to11[i] = 0;
  r.inputRoot = 0;
  r.templateRoot = 0;
  for (std::size_t i = 0; i < std::extent_v<decltype(r.itemRoots12to15)>; ++i) r.itemRoots12to15[i] = 0;
  for (std::size_t i = 0; i < std::extent_v<decltype(r.itemRoots21to27)>; ++i) r.itemRoots21to27[i] = 0;
  r.resultRoot = 0;
  r.resultTemplateRoot = 0;
  for (std::size_t i = 0; i < std::extent_v<decltype(r.resultGroupNodes)>; ++i) r.resultGroupNodes[i] = 0;
  for (std::size_t i = 0; i < std::extent_v<decltype(r.groupWindow)>; ++i) r.groupWindow[i] = 0;
  for (std::size_t i = 0; i < std::extent_v<decltype(r.reserved546)>; ++i) r.reserved546[i] = 0;
  r.escalationLeadYears = 0;
  for (std::size_t i = 0; i < std::extent_v<decltype(r.remarks)>; ++i) r.remarks[i] = 0;
  r.reserved680 = 0;
  r.reserved684 = 0;
  for (std::size_t i = 0; i < std::extent_v<decltype(r.reserved686)>; ++i) r.reserved686[i] = -1;
  r.allocationKeys = 0;
  r.allocationKeyCount = 0;
  r.economicSettings = 0;
  r.economicArrays = 0;
  r.printOptionA = 0;
  r.printOptionB = 2;
  r.printListHead = 0;
  r.printListTail = 0;
  r.sensTargetA = 0.0;
  r.sensTargetB = 0.0;
  r.sensListHead = 0;
  r.sensListTail = 0;

  // New item data of the slot take their currency from here.
  if (slot >= 0 && slot < slotCount) settings.slotCurrency[slot] = 0;
}
