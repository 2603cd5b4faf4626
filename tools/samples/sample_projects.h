// The sample projects of examples/, built in code the way the input windows
// build a project (template "Q3_IND", create_item_branch, the blocks' own
// constructors, then filled), and the large project that the tests
// calculate at the limits. docs/examples.md describes each sample.
#pragma once

#include <string>
#include <vector>

namespace samples {

struct SampleFile {
  const char* fileName;  // in examples/
  void (*build)(int slot);
};

// The three samples, in order: the single-product plant, the multi-product
// plant, the joint venture with the economic analysis.
const std::vector<SampleFile>& sample_files();

void build_single_product_plant(int slot);
void build_multi_product_plant(int slot);
void build_joint_venture(int slot);
// The joint venture in two steps: everything but its economic inputs, then
// those (valuations, settings, employment figures, user items), which the
// economic windows give.
void build_joint_venture_finances(int slot);
void add_joint_venture_economics(int slot);
// products products (the last one derived) and 20 partners over the longest
// horizon the planning-horizon window allows (120 monthly construction
// periods, 24 monthly production periods, 50 production years), every item
// of every root given data. productCount above 20 is cut to 20 in the slot;
// the caller writes a count of its own into the file to test the reader.
void build_large_project(int slot, int products = 20);

// A service project of two products over one construction year (2027) and
// five production years: storage sold by quantity at a unit price, the
// delivery by its amount alone, with an indirect tax in its second year;
// costs common to both by amount, the storage's by quantity, the
// delivery's by amount; receivables and payables days, finished-product
// days on the storage, the economic analysis on. Its figures:
inline constexpr int serviceProductionYears = 5;
inline constexpr double serviceStorageQuantity = 72000.0;
inline constexpr double serviceStoragePrice = 12.0;
inline constexpr double serviceStorageUnitCost = 2.0;
inline constexpr double serviceDeliveryAmount = 300000.0;
inline constexpr int serviceTaxedPeriod = 1;  // production period 2, 2029
inline constexpr double serviceDeliveryTaxPercent = 10.0;
inline constexpr double serviceCommonCosts = 120000.0;    // a year
inline constexpr double serviceDeliveryCosts = 150000.0;  // a year
inline constexpr double serviceReceivableDays = 45.0;
inline constexpr double servicePayableDays = 30.0;
inline constexpr double serviceFinishedDays = 10.0;
void build_service_project(int slot);
// The same project started in July 2027: its accounting years close in
// December, so its first one, 2027, has six months.
inline constexpr int serviceMidYearStartMonth = 7;
void build_mid_year_service_project(int slot);

// The slot's project in the project file format after build(slot) on a slot
// with the template loaded from serverFolder, calculated as opening it
// calculates it: what the program saves. Empty when the template cannot be
// loaded or the project not calculated.
std::string sample_bytes(void (*build)(int), const std::string& serverFolder, int slot);

}  // namespace samples
