// Every editable field of the investment, cost and sales windows takes what
// is typed: the investment item and its disposal dialog, a production cost
// in both forms of its cost line, the sales of a product and of the derived
// product, the working capital with the stock per product, and the remarks.
// A row per field: the value typed (or chosen, or clicked), what the field
// shows when left, and what the project holds after OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/commands.h"
#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/investment_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_window.h"
#include "typed_fields_tables.h"
#include "user_driver.h"
#include "windows/invest/remark_topics.h"

namespace {

using namespace typed;
using enum WindowKind;

// Groups 0 to 3 of the table work on the cannery. Group 4 takes the full example, because its rows
// need an investment with the key 21 and a sales item 3 that holds the block of a derived product.
constexpr const char* fishCannery = "examples/fish_cannery.Q30";
constexpr const char* fullExample = "tests/data/example_full_project.Q30";

// A reference to the live data of the project, so a reader called after OK sees what the window
// stored. The slot is used as an index as it stands: the -1 of a project that did not open must be
// caught before a reader runs.
const ProjectData& data(const Program& p) { return slots[p.slot].data; }
// The value at the index, or zeros past the end.
template <class T>
T at(const std::vector<T>& values, std::size_t index) {
  // Returned by value, since the T{} past the end is a temporary. With one entry in the list,
  // index 0 gives that entry and index 1 gives T{}, so a row on a list that is too short fails its
  // comparison instead of reading beyond the end.
  return index < values.size() ? values[index] : T{};
}

// The item's block; an item without one reads as a block of zeros.
template <class Block>
const Block& block(const Program& p, int kind, std::initializer_list<int> key) {
  static const Block none{};
  const InputItem* i = p.item(kind, key);
  // Three cases end in the shared empty block: no item under the key, an item without data, and
  // data of another type than Block, for which dynamic_cast gives null. The empty block is static
  // because the caller gets a reference that must outlive this call.
  const Block* b = i && i->data ? dynamic_cast<const Block*>(i->data.get()) : nullptr;
  return b ? *b : none;
}
std::string name_of(const Program& p, int kind, std::initializer_list<int> key) {
  const InputItem* i = p.item(kind, key);
  // The text is looked up from the item's name number and list kind in the project's slot. The
  // words for a missing item then appear in the failed comparison.
  return i ? item_name(i->nameNumber, i->listKind, 0, p.slot) : "no item";
}

// ---- the investment item and its disposal -------------------------------------------------------

const InvestmentData& investment_of(const Program& p) { return block<InvestmentData>(p, kindInvestment, {1}); }
const ItemDataHeader& investment_header(const Program& p) { return investment_of(p).image.header; }
const DepreciationParams& depreciation(const Program& p) { return investment_of(p).image.depreciation; }
// The period is the index itself: grid row 1 is entries[1] and row 2 is entries[2], unlike the
// sales further down, where row 1 is entries[0]. The period must lie within the entries.
const InvestmentEntry& entry(const Program& p, int period) {
  return investment_of(p).entries[static_cast<std::size_t>(period)];
}
// The month gets no leading zero, so the start that the combo box shows as 01/2029 reads as 1/2029
// here. The shown and the stored text of that row differ for this reason.
std::string month_of(const PackedDate& d) { return std::to_string(d.month) + "/" + std::to_string(d.year); }

// The disposal cell of the first period opens the dialog.
Step disposal_of_first_period() {
  // The step that opens the investment window is made when the table is built and copied into the
  // lambda, because the lambda runs after this function has returned.
  const Step open = item_window(kindInvestment, {1});
  return [open](const Program& p) {
    open(p);
    VgmWidget* w = Tkit_MdiActiveWindow();
    ASSERT_NE(w, nullptr);
    // Column 4 of row 1 belongs to period 1, so the dialog edits entry(p, 1), which is the entry
    // the disposal rows read back.
    user::click_cell(child(w, "GridLBox"), 4, 1);
  };
}

// The rows run in this order on one opened project, so each starts from what the earlier ones
// stored. The foreign button comes before the local one: 1 is stored first, and the 0 after it is
// then a real change. The disposal's NotSetRBut comes last and replaces the given value with
// -1.00, the mark for no value.
std::vector<Row> investment_rows() {
  // Clicked before the entry in the rows for the dialog's value, period and currency, so that each
  // works with a given value chosen. The period row also shows that an entry's place need not be
  // its stored number: entry 2, 12/2027, is stored as 1.
  const Inside given = click_button("GivenRBut");
  // The grid's row n is the planning period n; the disposal dialog is that
  // of the first.
  return {
      {"investment", "CurrencyPanel/EscalationTEd", "2.5", "2.50",
       [](const Program& p) { return fixed(investment_header(p).escalationRate, 2); }, "2.50"},
      {"investment", "CurrencyPanel/ForeignRBut", "on", "on",
       [](const Program& p) { return std::to_string(investment_header(p).currencyColumn); }, "1"},
      {"investment", "CurrencyPanel/LocalRBut", "on", "on",
       [](const Program& p) { return std::to_string(investment_header(p).currencyColumn); }, "0"},
      {"investment", "CurrencyPanel/CurrencyCBox", "#1", "Euro",
       [](const Program& p) { return std::to_string(investment_header(p).currency); }, "1"},
      {"investment", "DepreciationPanel/StartCBox", "#1", "01/2029",
       [](const Program& p) { return month_of(depreciation(p).start); }, "1/2029"},
      // The rate before the method: the sum of the years' digits takes none.
      {"investment", "DepreciationPanel/RateTEd", "12.5", "12.50",
       [](const Program& p) { return fixed(depreciation(p).rate, 2); }, "12.50"},
      {"investment", "DepreciationPanel/LifeTEd", "8", "8.00",
       [](const Program& p) { return fixed(depreciation(p).life, 2); }, "8.00"},
      {"investment", "DepreciationPanel/SalvageTEd", "5", "5.00",
       [](const Program& p) { return fixed(depreciation(p).salvage, 2); }, "5.00"},
      {"investment", "DepreciationPanel/MethodCBox", "#3", "Sum of the years' digits",
       [](const Program& p) { return std::to_string(depreciation(p).method); }, "3"},
      {"investment", "GridLBox", "3", "3.00", [](const Program& p) { return fixed(entry(p, 1).quantity, 4); }, "3.0000",
       1, 1},
      {"investment", "GridLBox", "1500", "1500.00", [](const Program& p) { return fixed(entry(p, 1).unitPrice, 2); },
       "1500.00", 2, 1},
      {"investment", "GridLBox", "4000", "4000.00", [](const Program& p) { return fixed(entry(p, 2).amount, 2); },
       "4000.00", 3, 2},
      {"disposal", "GivenRBut", "on", "on", [](const Program& p) { return fixed(entry(p, 1).residualValue, 2); },
       "0.00"},
      {"disposal", "ValueTEd", "750", "750.00", [](const Program& p) { return fixed(entry(p, 1).residualValue, 2); },
       "750.00", 0, 0, given},
      {"disposal", "DisposalPanel/PeriodCBox", "#2", "12/2027",
       [](const Program& p) { return std::to_string(entry(p, 1).disposalPeriod); }, "1", 0, 0, given},
      {"disposal", "DisposalPanel/ForeignRBut", "on", "on",
       [](const Program& p) { return std::to_string(entry(p, 1).residualForeign); }, "1", 0, 0, given},
      {"disposal", "DisposalPanel/LocalRBut", "on", "on",
       [](const Program& p) { return std::to_string(entry(p, 1).residualForeign); }, "0", 0, 0, given},
      {"disposal", "DisposalPanel/CurrencyCBox", "#1", "Euro",
       [](const Program& p) { return std::to_string(entry(p, 1).residualCurrency); }, "1", 0, 0, given},
      {"disposal", "NotSetRBut", "on", "on", [](const Program& p) { return fixed(entry(p, 1).residualValue, 2); },
       "-1.00"},
  };
}

// ---- a production cost in both forms of its cost line --------------------------------------------

const CostData& cost(const Program& p) { return block<CostData>(p, kindProductionCosts, {2, 1}); }
// Two groups read this one cost item: the production cost rows its form, prices and shares, and
// the working capital rows its stockCoverage and paymentCoverage, which are stored from another
// window.
const CostDataImage& line(const Program& p) { return cost(p).image; }
// Indexed by the grid's own row number: row 1, column 1 is extraQuantity of entries[1], and row 3,
// column 5 is fixedPercent of entries[3].
const CostEntry& cost_entry(const Program& p, int period) { return cost(p).entries[static_cast<std::size_t>(period)]; }

// Both forms write the same quantity, unitPrice and amount of the line, so their rows type
// different values: 1, 30 and 65000 in the share form, then 2, 22 and 30000 in the unit form. With
// equal values the second set would pass even if nothing were stored. The first row adds its item
// below {2, 5}, which leaves {2, 1}, the item the other rows edit, without a sub-item.
std::vector<Row> production_cost_rows() {
  // Chosen again before each field of this form, so that a row does not depend on the form its
  // neighbours left. The project keeps 1 for this form and 0 for the share form.
  const Inside unitForm = click_button("FormPanel/UnitRBut");
  const Inside shareForm = click_button("FormPanel/ShareRBut");
  return {
      {"production cost of the user's", "NameTEd", "Night shift", "Night shift",
       user_item_name(kindProductionCosts, {2, 5}), "Night shift"},
      {"production cost", "CurrencyPanel/EscalationTEd", "3", "3.00",
       [](const Program& p) { return fixed(line(p).header.escalationRate, 2); }, "3.00"},
      {"production cost", "CurrencyPanel/CurrencyCBox", "#1", "Euro",
       [](const Program& p) { return std::to_string(line(p).header.currency); }, "1"},
      {"production cost", "CurrencyPanel/ForeignRBut", "on", "on",
       [](const Program& p) { return std::to_string(line(p).header.currencyColumn); }, "1"},
      {"production cost", "CurrencyPanel/LocalRBut", "on", "on",
       [](const Program& p) { return std::to_string(line(p).header.currencyColumn); }, "0"},
      // The share form: quantity and price per unit at the capacity, the
      // variable and fixed shares.
      {"production cost", "FormPanel/ShareRBut", "on", "on",
       [](const Program& p) { return std::to_string(line(p).form); }, "0"},
      {"production cost", "FormPanel/QuantityTEd", "1", "1.0000",
       [](const Program& p) { return fixed(line(p).quantity, 4); }, "1.0000", 0, 0, shareForm},
      {"production cost", "FormPanel/PriceTEd", "30", "30.0000",
       [](const Program& p) { return fixed(line(p).unitPrice, 4); }, "30.0000", 0, 0, shareForm},
      {"production cost", "FormPanel/AmountTEd", "65000", "65000.0000",
       [](const Program& p) { return fixed(line(p).amount, 4); }, "65000.0000", 0, 0, shareForm},
      {"production cost", "FormPanel/VariableTEd", "70", "70.00",
       [](const Program& p) { return fixed(line(p).variablePercent, 2); }, "70.00", 0, 0, shareForm},
      {"production cost", "FormPanel/FixedTEd", "40", "40.00",
       [](const Program& p) { return fixed(line(p).fixedPercent, 2); }, "40.00", 0, 0, shareForm},
      // The unit form: quantity and price per unit produced, a fixed amount.
      {"production cost", "FormPanel/UnitRBut", "on", "on",
       [](const Program& p) { return std::to_string(line(p).form); }, "1"},
      {"production cost", "FormPanel/QuantityTEd", "2", "2.0000",
       [](const Program& p) { return fixed(line(p).quantity, 4); }, "2.0000", 0, 0, unitForm},
      {"production cost", "FormPanel/PriceTEd", "22", "22.0000",
       [](const Program& p) { return fixed(line(p).unitPrice, 4); }, "22.0000", 0, 0, unitForm},
      {"production cost", "FormPanel/AmountTEd", "30000", "30000.0000",
       [](const Program& p) { return fixed(line(p).amount, 4); }, "30000.0000", 0, 0, unitForm},
      {"production cost", "FormPanel/FixedAmountTEd", "12000", "12000.0000",
       [](const Program& p) { return fixed(line(p).fixedAmount, 4); }, "12000.0000", 0, 0, unitForm},
      // The periods' further quantities, prices, amounts and shares.
      {"production cost", "GridPanel/GridLBox", "5", "5.00",
       [](const Program& p) { return fixed(cost_entry(p, 1).extraQuantity, 4); }, "5.0000", 1, 1},
      {"production cost", "GridPanel/GridLBox", "12", "12.00",
       [](const Program& p) { return fixed(cost_entry(p, 1).unitPrice, 4); }, "12.0000", 2, 1},
      {"production cost", "GridPanel/GridLBox", "800", "800.00",
       [](const Program& p) { return fixed(cost_entry(p, 2).extraAmount, 4); }, "800.0000", 3, 2},
      {"production cost", "GridPanel/GridLBox", "60", "60.00",
       [](const Program& p) { return fixed(cost_entry(p, 2).variablePercent, 2); }, "60.00", 4, 2},
      {"production cost", "GridPanel/GridLBox", "25", "25.00",
       [](const Program& p) { return fixed(cost_entry(p, 3).fixedPercent, 2); }, "25.00", 5, 3},
  };
}

// ---- sales, the derived product's sales, the working capital, the remarks -------------------------

const SalesData& sales_of(const Program& p) { return block<SalesData>(p, kindSales, {1}); }
// Here the index runs from 0 while the grid's rows run from 1: the quantity typed in row 1 is in
// entries[0], the price in row 2 in entries[1]. A new row of the table must take one off.
const SalesEntry& sales_entry(const Program& p, int period) {
  return sales_of(p).entries[static_cast<std::size_t>(period)];
}
const SalesProgrammeData& derived(const Program& p) { return block<SalesProgrammeData>(p, kindSales, {3}); }

std::vector<Row> sales_rows() {
  // Pages count from 0, so this is the second one. The grid is called SalesLBox on both pages, and
  // only the page tells the cells apart: row 1, column 1 is the quantity on the first page and
  // revenuePercentA on this one. Rows without this step rely on the first page being in front.
  const Inside revenuePage = click_tab("NBook", 1);
  return {
      {"sales", "CurrencyPanel/EscalationTEd", "1.5", "1.50",
       [](const Program& p) { return fixed(sales_of(p).image.header.escalationRate, 2); }, "1.50"},
      {"sales", "CurrencyPanel/CurrencyCBox", "#1", "Euro",
       [](const Program& p) { return std::to_string(sales_of(p).image.header.currency); }, "1"},
      {"sales", "CurrencyPanel/ForeignRBut", "on", "on",
       [](const Program& p) { return std::to_string(sales_of(p).image.header.currencyColumn); }, "1"},
      {"sales", "CurrencyPanel/LocalRBut", "on", "on",
       [](const Program& p) { return std::to_string(sales_of(p).image.header.currencyColumn); }, "0"},
      {"sales", "SalesLBox", "40000", "40000.00", [](const Program& p) { return fixed(sales_entry(p, 0).quantity, 2); },
       "40000.00", 1, 1},
      {"sales", "SalesLBox", "2.75", "2.75", [](const Program& p) { return fixed(sales_entry(p, 1).unitPrice, 2); },
       "2.75", 2, 2},
      {"sales", "SalesLBox", "90000", "90000.00", [](const Program& p) { return fixed(sales_entry(p, 2).amount, 2); },
       "90000.00", 3, 3},
      {"sales", "SalesLBox", "5", "5.00", [](const Program& p) { return fixed(sales_entry(p, 0).revenuePercentA, 2); },
       "5.00", 1, 1, revenuePage},
      {"sales", "SalesLBox", "3", "3.00", [](const Program& p) { return fixed(sales_entry(p, 0).revenuePercentB, 2); },
       "3.00", 2, 1, revenuePage},
      {"sales", "SalesLBox", "700", "700.00",
       [](const Program& p) { return fixed(sales_entry(p, 0).furtherAmount, 2); }, "700.00", 3, 1, revenuePage},
      // An item of the user's added below the sales makes them a group: last.
      {"sales of the user's", "NameTEd", "Export sales", "Export sales", user_item_name(kindSales, {1}),
       "Export sales"},
  };
}

// The derived product's grid is read from two lists of its block: column 2 from shareEntries,
// columns 4 and 5 from entries, with row 1 as index 0 in both. The readers go through at(), so a
// list that is too short gives zeros.
std::vector<Row> full_example_rows() {
  return {
      {"investment of the user's", "NameTEd", "Wind turbine", "Wind turbine",
       [](const Program& p) { return name_of(p, kindInvestment, {21}); }, "Wind turbine"},
      {"derived product", "CurrPanel/Escalation", "2", "2.00",
       [](const Program& p) { return fixed(derived(p).image.header.escalationRate, 2); }, "2.00"},
      {"derived product", "CurrPanel/CurrCBox", "#1", "Euro",
       [](const Program& p) { return std::to_string(derived(p).image.header.currency); }, "1"},
      {"derived product", "CurrPanel/ForeignRBut", "on", "on",
       [](const Program& p) { return std::to_string(derived(p).image.header.currencyColumn); }, "1"},
      {"derived product", "CurrPanel/LocalRBut", "on", "on",
       [](const Program& p) { return std::to_string(derived(p).image.header.currencyColumn); }, "0"},
      {"derived product", "QSLBox", "40", "40.00",
       [](const Program& p) { return fixed(at(derived(p).shareEntries, 0).share, 2); }, "40.00", 2, 1},
      {"derived product", "QSLBox", "1.8", "1.80",
       [](const Program& p) { return fixed(at(derived(p).entries, 0).unitPrice, 2); }, "1.80", 4, 1},
      {"derived product", "QSLBox", "5000", "5000.00",
       [](const Program& p) { return fixed(at(derived(p).entries, 1).amount, 2); }, "5000.00", 5, 2},
      // An item of the user's added below the derived product makes it a
      // group: last.
      {"derived product of the user's", "Description", "Whey powder", "Whey powder", user_item_name(kindSales, {3}),
       "Whey powder"},
  };
}

// The stock page lists the raw materials of the first product in row 3 and
// its stock of work in progress and of finished products in rows 5 and 6;
// the payables page its raw materials in row 4.
std::vector<Row> working_capital_rows() {
  // The return type is written out because the lambda would otherwise return a copy of the whole
  // record for each field read. It captures nothing, so the readers can keep copies of it after
  // this function returns.
  const auto product = [](const Program& p) -> const ProductRecordImage& { return data(p).products[0].image; };
  // The grid is called LBox on all the pages, so a row beyond the first page needs its tab clicked
  // before the entry. Row 1, column 1 is the coverage of the sales here and nwcDaysA on the next
  // page.
  const Inside salesPage = click_tab("NBook", 1);
  const Inside fixedPage = click_tab("NBook", 2);
  const Inside payablesPage = click_tab("NBook", 3);
  // Column 1 takes days and column 2 a turnover, and the project keeps days for both. The turnover
  // row types 12 and finds 30.00, which is 360 / 12, so a year counts 360 days; the cell goes on
  // showing 12.00. The row after it types 20 days and finds 20.00.
  return {
      {"working capital", "LBox", "45", "45.00", [](const Program& p) { return fixed(line(p).stockCoverage, 2); },
       "45.00", 1, 3},
      // A turnover typed is kept as the days it stands for.
      {"working capital", "LBox", "12", "12.00", [=](const Program& p) { return fixed(product(p).coverageDaysA, 2); },
       "30.00", 2, 5},
      {"working capital", "LBox", "20", "20.00", [=](const Program& p) { return fixed(product(p).coverageDaysB, 2); },
       "20.00", 1, 6},
      {"working capital", "LBox", "15", "15.00",
       [](const Program& p) { return fixed(sales_of(p).image.stockCoverage, 2); }, "15.00", 1, 1, salesPage},
      {"working capital", "LBox", "45", "45.00", [](const Program& p) { return fixed(data(p).image.nwcDaysA, 2); },
       "45.00", 1, 1, fixedPage},
      {"working capital", "LBox", "25", "25.00", [](const Program& p) { return fixed(data(p).image.nwcDaysB, 2); },
       "25.00", 1, 2, fixedPage},
      {"working capital", "LBox", "10", "10.00", [](const Program& p) { return fixed(data(p).image.nwcDaysC, 2); },
       "10.00", 1, 3, fixedPage},
      {"working capital", "LBox", "4.5", "4.50", [](const Program& p) { return fixed(data(p).image.nwcDaysD, 2); },
       "4.50", 1, 4, fixedPage},
      {"working capital", "LBox", "35", "35.00", [](const Program& p) { return fixed(line(p).paymentCoverage, 2); },
       "35.00", 1, 4, payablesPage},
  };
}

std::vector<Row> remark_rows() {
  const auto remark = [](int topic) {
    return [topic](const Program& p) {
      // A null pointer reads as "none", a text that no row expects, so a remark that was not
      // stored fails the comparison.
      const std::string* r = remark_of_topic(topic, p.slot);
      return r ? *r : std::string("none");
    };
  };
  // The window is opened from the investment's line and the first row chooses no topic, so its
  // remark has to land under kindInvestment. In the second row the entry is the topic and the
  // after step types the remark: the shown text is the topic's, with its leading blanks, while the
  // stored text is the remark.
  return {
      {"remarks", "RemarkTArea", "Kilns bought used", "Kilns bought used", remark(kindInvestment), "Kilns bought used"},
      // The identification's topic chosen, a remark typed into it.
      {"remarks",
       "TopicCBox",
       "#0",
       "    Input: Project identification",
       remark(kindIdentification),
       "As planned",
       0,
       0,
       {},
       [](VgmWidget* w) { user::enter(child(w, "RemarkTArea"), "As planned"); }},
  };
}

}  // namespace

namespace typed {

// The first list holds the ways, the second the groups, each with a title, a project file and its
// rows. A row refers to its way by name, so the two texts must agree to the letter. Three ways
// carry a step for the structure editor, because user_item_window goes through it when the parent
// has no item of the user's yet.
const Table& invest_table() {
  static const Table table = {
      {
          {"investment", "win_inv Win1", investment, item_window(kindInvestment, {1})},
          {"disposal", "win_inv Win2", investmentEntry, disposal_of_first_period(), {}, true},
          {"production cost", "win_pcost Win1", productionCost, item_window(kindProductionCosts, {2, 1})},
          {"sales", "win_sales Win1", sales, item_window(kindSales, {1})},
          {"derived product", "win_cdm Win2", derivedProductSales, item_window(kindSales, {3})},
          {"working capital", "win_nwc Win1", workingCapital, item_window(kindWorkingCapital)},
          {"remarks", "win_rem Win1", remarks, command_on(kindInvestment, {}, commandRemarks)},
          {"investment of the user's", "win_inv Win1", investment, item_window(kindInvestment, {21})},
          {"sales of the user's",
           "win_sales Win1",
           sales,
           user_item_window(kindSales, {1}),
           {{structureEditor, add_user_item}}},
          {"derived product of the user's",
           "win_cdm Win2",
           derivedProductSales,
           user_item_window(kindSales, {3}),
           {{structureEditor, add_user_item}}},
          {"production cost of the user's",
           "win_pcost Win1",
           productionCost,
           user_item_window(kindProductionCosts, {2, 5}),
           {{structureEditor, add_user_item}}},
      },
      {
          {"investment and its disposal", fishCannery, investment_rows()},
          {"production cost in both forms", fishCannery, production_cost_rows()},
          {"sales and the remarks", fishCannery,
           [] {
             // The 11 sales rows come first, then the 2 remark rows. The sub-item that the last
             // sales row adds does not get in their way, since the remarks are reached from the
             // investment's line.
             std::vector<Row> rows = sales_rows();
             for (Row& r : remark_rows()) rows.push_back(r);
             return rows;
           }()},
          {"working capital", fishCannery, working_capital_rows()},
          {"the derived product and an investment of the user's", fullExample, full_example_rows()},
      },
  };
  return table;
}

}  // namespace typed

namespace {

// The number is the group's place in the table's second list, so moving or inserting a group there
// means changing the numbers in these tests too.
TEST_F(TypedFieldsTest, InvestmentAndItsDisposal) { run_group(invest_table(), 0); }
TEST_F(TypedFieldsTest, ProductionCostInBothForms) { run_group(invest_table(), 1); }
TEST_F(TypedFieldsTest, SalesAndTheRemarks) { run_group(invest_table(), 2); }
TEST_F(TypedFieldsTest, WorkingCapital) { run_group(invest_table(), 3); }
// This group also holds the row that renames investment {21}, which is reached by its key and read
// back by the same key after the rename.
TEST_F(TypedFieldsTest, SalesOfTheDerivedProduct) { run_group(invest_table(), 4); }

}  // namespace
