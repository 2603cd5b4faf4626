/*
 * Builds investment, sales and product data in a slot that already holds a test project, and reads
 * stored tables back as flat lists of rows. The block builders size their entries from the slot's
 * horizon, so the project has to be in place first, and products have to be set before sales items
 * are linked to them. The reader turns the linked nodes of a table into display order. The
 * remaining functions set up the economic analysis: they switch it on, and give an item's
 * valuation record a typed factor or a stored unit-value mode.
 */
#include "invest_fixture.h"

#include <gtest/gtest.h>

#include "engine/items/calc_array.h"
#include "model/records.h"
#include "model/store/work_files.h"

// Entries run from 0 to periodCount, one more than the number of periods. The disposal period is
// set one past the last entry, so with four periods the entries are 0 to 4 and disposal is at 5,
// which the horizon never reaches.
std::unique_ptr<InvestmentData> make_investment(int slot, double life) {
  const ProjectData& data = slots[slot].data;
  auto block = std::make_unique<InvestmentData>();
  InvestmentDataImage& image = block->image;
  image.header.currency = 0;
  image.header.currencyColumn = 0;
  image.header.escalationRate = 0.0;
  image.header.allocationKeyNumber = 5;
  image.depreciation.method = 1;
  image.depreciation.rate = 0.0;
  image.depreciation.salvage = 0.0;
  image.depreciation.life = life;
  image.depreciation.start = data.horizon().productionStart;
  InvestmentEntry entry{};
  entry.residualValue = -1.0;
  entry.disposalPeriod = static_cast<std::int16_t>(data.periodCount() + 1);
  entry.retireWhenDepreciated = 0;
  block->entries.assign(static_cast<std::size_t>(data.periodCount()) + 1, entry);
  return block;
}

InputItem* add_investment(TestProject& project, InputItem* parent, int nameNumber,
                          std::unique_ptr<InvestmentData> block) {
  InputItem* item = project.add_item(parent, kindInvestment, nameNumber);
  item->data = std::move(block);
  return item;
}

// Replaces the whole product list, and with it the links to sales items that add_sales made, so it
// has to be called before add_sales.
void set_products(int slot, int count, double coverageDays) {
  ProjectData& data = slots[slot].data;
  data.image.productCount = static_cast<std::uint8_t>(count);
  data.products.assign(static_cast<std::size_t>(count), ProductRecord{});
  for (ProductRecord& p : data.products) {
    p.image = ProductRecordImage{};
    p.image.firstPeriod = 1;
    p.image.lastPeriod = static_cast<std::uint8_t>(data.productionPeriods());
    p.image.coverageDaysA = static_cast<float>(coverageDays);
    p.image.coverageDaysB = static_cast<float>(coverageDays);
  }
}

std::unique_ptr<SalesData> make_sales(int slot, int product, double coverageDays) {
  const ProjectData& data = slots[slot].data;
  auto block = std::make_unique<SalesData>();
  block->image.header.currency = 0;
  block->image.header.currencyColumn = 0;
  block->image.header.escalationRate = 0.0;
  block->image.productNumber = static_cast<std::int8_t>(product);
  block->image.stockCoverage = static_cast<float>(coverageDays);
  // Unlike the investment entries, these begin with production: entry 0 is the first production
  // period, not period 0.
  block->entries.assign(static_cast<std::size_t>(data.productionPeriods()), SalesEntry{});
  return block;
}

// Links the item to its product only if that product exists. Product numbers are 1-based, so
// product 1 is element 0 of the list; for a number outside the list the item is still added, but
// no product points to it.
InputItem* add_sales(TestProject& project, InputItem* salesRoot, int product, std::unique_ptr<SalesData> block) {
  InputItem* item = project.add_item(salesRoot, kindSales, 0, 1);
  item->key[0] = static_cast<std::uint8_t>(product);
  item->data = std::move(block);
  ProjectData& data = slots[project.slot()].data;
  if (product >= 1 && product <= static_cast<int>(data.products.size())) {
    data.products[static_cast<std::size_t>(product - 1)].salesItem = item;
  }
  return item;
}

double cell_of(const InputItem* item, int rows, int quantities, int row, int quantity, int column) {
  return calc_cell(item, CalcDims{rows, quantities}, row, quantity, column);
}

namespace {

// Appends a row, then its children by recursion, then moves on to the next sibling. A node that
// cannot be read ends its own list and keeps the rows gathered so far. The limit of 10000 rows
// stops the walk if damaged links form a circle.
void read_rows_from(std::int32_t number, const TableRecord& record, int limit, std::vector<StoredRow>& out) {
  // limit: the top level walks exactly rowCount rows; children follow their links.
  for (int i = 0; number != 0 && (limit < 0 || i < limit) && out.size() < 10000; ++i) {
    RowNode node{};
    if (read_row_node(static_cast<std::uint32_t>(number), &node) != 1) return;
    StoredRow row;
    row.key = node.key;
    row.subKey = node.subKey;
    row.status = node.status;
    row.level = node.level;
    row.depth = node.depth;
    row.style = node.style;
    row.blockEnd = node.blockEnd;
    row.childCount = node.childCount;
    row.cells.assign(static_cast<std::size_t>(record.rowWidth), 0.0);
    // Value row 0 means that nothing is stored, and the cells keep the zeros given above.
    if (node.valueRow != 0) read_value_row(record.valueFileType, record.rowWidth, row.cells.data(), node.valueRow);
    out.push_back(row);
    if (node.childCount > 0 && node.firstChild != 0) read_rows_from(node.firstChild, record, -1, out);
    number = node.nextSibling;
  }
}

}  // namespace

// The top level is bounded by the record's row count and not by the sibling links alone. If the
// table record cannot be read, the caller's record is left as it was.
std::vector<StoredRow> read_stored_table(int table, TableRecord* record) {
  std::vector<StoredRow> rows;
  TableRecord r{};
  if (read_table_record(static_cast<std::uint32_t>(table), &r) != 1) return rows;
  if (record != nullptr) *record = r;
  read_rows_from(r.rootNode, r, r.rowCount, rows);
  return rows;
}

// The result points into the given vector, so it is valid only while that vector lives and is not
// changed.
const StoredRow* find_stored_row(const std::vector<StoredRow>& rows, std::int32_t key) {
  for (const StoredRow& row : rows) {
    if (row.depth == 0 && row.subKey == 3 && row.key == key) return &row;
  }
  return nullptr;
}

// Starts from fresh settings, so changes a test makes to them must come after this call.
void enable_economic_analysis(int slot) {
  ProjectData& data = slots[slot].data;
  data.image.economicEnabled = 1;
  data.economicSettings = std::make_unique<EconomicSettings>();
  *data.economicSettings = EconomicSettings{};
  data.economicSettings->valuationMode = 1;
  data.economicSettings->currencyFactors[0].factor = 2.0;
}

// The list is built once and lives until the program ends, so tests may keep references to its
// elements.
const std::vector<AmountOnlyValuation>& amount_only_valuations() {
  static const std::vector<AmountOnlyValuation> valuations = {
      {"counterpart added: as if the factor were 1", false, 1.0},
      {"0.7 typed: 0.7 of the amount", true, 0.7},
      {"0 typed: nothing", true, 0.0},
  };
  return valuations;
}

const std::vector<StoredUnitValueMode>& stored_unit_value_modes() {
  static const std::vector<StoredUnitValueMode> modes = {
      {"mode 1: a shadow price plus a percent", 1},
      {"mode 3: a shadow price less a percent", 3},
  };
  return modes;
}

// The item needs its valuation record already. A failed assertion leaves only this function, and
// the calling test goes on unless it checks for the failure itself. The fields for both modes are
// filled, so the same values serve whichever mode is stored.
void store_unit_value_mode(InputItem* item, const StoredUnitValueMode& stored) {
  ASSERT_NE(item->economicData, nullptr);
  EconItemRecord& r = *item->economicData;
  r.valuationMode = static_cast<std::int16_t>(stored.mode);
  r.unitValueModes01 = r.unitValueModes23 = 40.0;
  r.unitValueMode3A = r.unitValueMode3B = 25.0;
}

void clear_economic_arrays(int slot) {
  constexpr std::size_t arrays = 20, years = 7;
  slots[slot].data.economicArrays.assign(arrays, std::vector<double>(years, 0.0));
}

// Dropping the old record first makes the first update build a new one, as for a counterpart just
// added. A typed factor is then written into it before the second update, which must leave it in
// force: 0.7 typed has to count the amounts at 0.7.
void value_amount_only(InputItem* item, const AmountOnlyValuation& valuation, int slot) {
  item->economicData.reset();
  update_econ_item_record(item, slot);
  ASSERT_NE(item->economicData, nullptr);
  EconItemRecord& r = *item->economicData;
  EXPECT_EQ(double(r.financialValue), 0.0) << "an amount-only item has no financial unit value";
  if (valuation.typed) {
    // As the valuation stores a typed factor: set by hand, nothing to convert.
    r.conversionFactor = valuation.factor;
    r.economicValue = 0.0;
    r.recompute = 0;
  }
  update_econ_item_record(item, slot);
}
