// A service project with a product sold by amount alone (the delivery,
// 300 000 a year, 10 % indirect tax in 2029) beside one sold by quantity
// (storage, 72 000 m3 at 12.00), calculated as opening it calculates it
// and printed by varnok-tables: the amount-only sales count in the gross
// sales, the receivables, the value added's output and the economic
// analysis' working capital as the priced sales do. They used to count
// nowhere but in the net sales: gross sales below net sales, no
// receivables for the delivery, an output of the storage alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "model/data_blocks/sales_data.h"
#include "support/tables_tool.h"
#include "support/temp_folder.h"
#include "table_identities.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"

namespace {

constexpr int slot = 1;
constexpr int years = samples::serviceProductionYears;  // 2028 .. 2032
constexpr int firstYear = 2028;
// Tables: the products' per-period tables in the total column (storage,
// delivery), the totals table, net working capital (total column), the
// value added (per year) and the economic return.
constexpr int storageTable = 101, deliveryTable = 102, productTotals = 33, workingCapital = 45, valueAdded = 73,
              economicReturn = 90;
constexpr double receivableShare = samples::serviceReceivableDays / 360.0;

// A wrong cent on amounts of a million.
void expect_cell(double expected, double found, const std::string& what) {
  EXPECT_NEAR(found, expected, 1e-8 * (1.0 + std::fabs(expected))) << what;
}

// The project's tables as varnok-tables prints them from the saved file
// (the share tree is installed by the samples' test environment).
std::map<int, DumpTable> tables_of(void (*build)(int), const TempFolder& folder, const std::string& name) {
  const std::string bytes = samples::sample_bytes(build, VARNOK_TEST_SERVER_DIR, slot);
  EXPECT_FALSE(bytes.empty()) << "the project is not calculated";
  const std::string path = folder.writeFile(name, bytes);
  int status = -1;
  const std::string dump = tables_tool::run_tool(path, "1-99999", &status);
  EXPECT_EQ(status, 0) << dump;
  return parse_table_dump(dump);
}

// The cell of a table's time cells labelled with the year.
std::size_t year_cell(const DumpTable& t, int year) {
  for (std::size_t c = 0; c < t.labels.size(); ++c) {
    if (t.label(c) == std::to_string(year)) return c;
  }
  ADD_FAILURE() << "table " << t.number << " has no column " << year;
  return t.labels.size();
}

double cell_of(const std::map<int, DumpTable>& tables, int table, const std::string& row, int year) {
  const auto t = tables.find(table);
  if (t == tables.end()) {
    ADD_FAILURE() << "no table " << table;
    return 0.0;
  }
  const DumpRow* r = t->second.row(row);
  if (r == nullptr) {
    ADD_FAILURE() << "table " << table << " has no row " << row;
    return 0.0;
  }
  return r->cell(year_cell(t->second, year));
}

// The delivery's indirect tax: 10 % of its 300 000 in 2029 alone.
double delivery_tax(int year) {
  return year == firstYear + samples::serviceTaxedPeriod
             ? samples::serviceDeliveryAmount * samples::serviceDeliveryTaxPercent / 100.0
             : 0.0;
}

void build_without_delivery_days(int s) {
  samples::build_service_project(s);
  auto& sales = static_cast<SalesData&>(*samples::input(kindSales, {2}, s)->data);
  sales.image.stockCoverage = 0.0f;
}

class AmountOnlySales : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    tables_ = new std::map<int, DumpTable>(tables_of(samples::build_service_project, *folder_, "service.Q30"));
  }
  static void TearDownTestSuite() {
    delete tables_;
    delete folder_;
  }
  static double at(int table, const std::string& row, int year) { return cell_of(*tables_, table, row, year); }

  static TempFolder* folder_;
  static std::map<int, DumpTable>* tables_;
};
TempFolder* AmountOnlySales::folder_ = nullptr;
std::map<int, DumpTable>* AmountOnlySales::tables_ = nullptr;

TEST_F(AmountOnlySales, GrossSalesAreNetSalesPlusIndirectTaxesInTheProductAndTotalsTables) {
  // Hand computation: storage 72 000 x 12 = 864 000 a year, untaxed; the
  // delivery 300 000 a year, and 330 000 gross in 2029.
  for (int year = firstYear; year < firstYear + years; ++year) {
    SCOPED_TRACE(year);
    const double storage = samples::serviceStorageQuantity * samples::serviceStoragePrice;
    const double delivery = samples::serviceDeliveryAmount;
    struct Expected {
      int table;
      double gross, tax, net;
    };
    for (const Expected& e : {Expected{storageTable, storage, 0.0, storage},
                              Expected{deliveryTable, delivery + delivery_tax(year), delivery_tax(year), delivery},
                              Expected{productTotals, storage + delivery + delivery_tax(year), delivery_tax(year),
                                       storage + delivery}}) {
      const std::string table = "table " + std::to_string(e.table);
      expect_cell(e.gross, at(e.table, "341", year), table + ", gross sales");
      expect_cell(e.tax, at(e.table, "342", year), table + ", indirect taxes");
      expect_cell(e.net, at(e.table, "343", year), table + ", net sales");
    }
    // The storage's unit price is its own; the delivery has none.
    expect_cell(samples::serviceStoragePrice, at(storageTable, "338", year), "the storage's unit price");
    expect_cell(0.0, at(deliveryTable, "338", year), "the delivery's unit price");
  }
  const std::vector<IdentityFault> faults = check_table_identities(*tables_);
  for (const IdentityFault& f : faults) ADD_FAILURE() << f.text();
}

TEST_F(AmountOnlySales, EachProductsReceivablesAreItsCostShareTimesTheReceivableDays) {
  // Hand computation: each product's receivables are its costs of the year
  // (its own and its part of the common rent, shared by the own costs) x
  // 45 / 360, whether it is sold by quantity or by amount. The storage's
  // own costs are its handling of the 72 000 m3 sold at 2.00 = 144 000, the
  // delivery's its drivers' 150 000; of the rent of 120 000 the storage
  // takes 144 / 294 and the delivery 150 / 294.
  const double storageOwn = samples::serviceStorageQuantity * samples::serviceStorageUnitCost;
  const double deliveryOwn = samples::serviceDeliveryCosts;
  const double rentShare = samples::serviceCommonCosts / (storageOwn + deliveryOwn);
  const double storage = (storageOwn + storageOwn * rentShare) * receivableShare;     // 25 346.94
  const double delivery = (deliveryOwn + deliveryOwn * rentShare) * receivableShare;  // 26 403.06
  for (int year = firstYear; year < firstYear + years; ++year) {
    SCOPED_TRACE(year);
    expect_cell(storage, at(workingCapital, "367>1/0", year), "the storage's receivables");
    expect_cell(delivery, at(workingCapital, "367>2/0", year), "the delivery's receivables");
    expect_cell(storage + delivery, at(workingCapital, "367", year), "the receivables");
  }
}

TEST_F(AmountOnlySales, TheValueAddedsOutputIsGrossSalesPlusTheStocksGivenBack) {
  // Row 507 is the gross sales (table 33's row 341) plus the working
  // capital given back in its inflow form: a fall of the stocks (row 363)
  // less a fall of the finished products in it (row 363 > 151), never
  // below 0. The stocks fall a little in 2029, when the storage's
  // production falls from 74 000 (10 days of finished stock built in 2028)
  // to the 72 000 sold.
  const auto stocks = [&](const char* row, int year) { return at(workingCapital, row, year); };
  for (int year = firstYear; year < firstYear + years - 1; ++year) {
    SCOPED_TRACE(year);
    double given = 0.0;
    if (year > firstYear) {
      const double fall = stocks("363", year - 1) - stocks("363", year);
      const double finishedFall = stocks("363>151", year - 1) - stocks("363>151", year);
      given = std::max((fall > 0.0 ? fall : 0.0) - (finishedFall > 0.0 ? finishedFall : 0.0), 0.0);
    }
    const double gross = samples::serviceStorageQuantity * samples::serviceStoragePrice +
                         samples::serviceDeliveryAmount + delivery_tax(year);
    expect_cell(gross, at(productTotals, "341", year), "gross sales");
    expect_cell(gross + given, at(valueAdded, "507", year), "output");
  }
}

TEST(AmountOnlySalesReceivables, TheDeliverysReceivablesReachTheEconomicWorkingCapital) {
  // The same project without the delivery's 45 days: the delivery's
  // receivables go from the working capital, the financial and the
  // economic analysis alike.
  TempFolder folder;
  const auto with = tables_of(samples::build_service_project, folder, "with.Q30");
  const auto without = tables_of(build_without_delivery_days, folder, "without.Q30");
  const double receivables = cell_of(with, workingCapital, "367>2/0", firstYear);
  EXPECT_GT(receivables, samples::serviceDeliveryCosts * receivableShare);
  expect_cell(0.0, cell_of(without, workingCapital, "367>2/0", firstYear), "no days, no receivables");
  expect_cell(receivables,
              cell_of(with, workingCapital, "366", firstYear) - cell_of(without, workingCapital, "366", firstYear),
              "the first year's increase in net working capital");
  // Table 90's row 366: present values at financial and economic prices.
  const DumpRow* a = with.at(economicReturn).row("366");
  const DumpRow* b = without.at(economicReturn).row("366");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (std::size_t c : {0u, 2u}) EXPECT_GT(a->cell(c), b->cell(c)) << "cell " << c;
}

}  // namespace
