// Every editable field of the economic windows takes what is typed: the
// economic settings, the employment, an economic item of the user's list,
// the economic tax rates, the valuation of an output and of an input in
// each of their modes, and the value calculator. A row per field: the value
// typed (or chosen, or clicked), what the field shows when left, and what
// the project holds after OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/records/economic_settings.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "toolkit/gui/vgm_window.h"
#include "typed_fields_tables.h"
#include "user_driver.h"

namespace {

using namespace typed;
using enum WindowKind;

constexpr const char* fishCannery = "examples/fish_cannery.Q30";

const ProjectData& data(const Program& p) { return slots[p.slot].data; }

// The settings record; a project without one reads as zeros.
EconomicSettings settings(const Program& p) {
  return data(p).economicSettings ? *data(p).economicSettings : EconomicSettings{};
}
// The valuation record of the item the economic item values; zeros when
// it has none.
EconItemRecord valuation(const Program& p, std::initializer_list<int> key) {
  const InputItem* i = p.item(kindEconomic, key);
  const InputItem* linked = i ? i->linkedItem : nullptr;
  return linked && linked->economicData ? *linked->economicData : EconItemRecord{};
}
const TaxData* income_tax(const Program& p) {
  const InputItem* i = p.item(kindTaxes, {1});
  return i ? dynamic_cast<const TaxData*>(i->data.get()) : nullptr;
}
const EconUserData* user_item(const Program& p) {
  const InputItem* i = p.item(kindEconomic, {5, 1});
  return i ? dynamic_cast<const EconUserData*>(i->data.get()) : nullptr;
}

std::vector<Row> settings_rows() {
  const auto mode = [](const Program& p) { return std::to_string(settings(p).valuationMode); };
  // The reciprocal typed is kept as the factor it stands for; the grid of
  // the employment holds its figures row by row, the domestic workers of
  // the construction first and the foreign management last.
  return {
      {"economic settings", "BasisPanel/NonTradedRBut", "on", "on", mode, "1"},
      {"economic settings", "BasisPanel/CurrencyRBut", "on", "on", mode, "2"},
      {"economic settings", "BasisPanel/CurrencyCBox", "#0", "Euro",
       [](const Program& p) { return std::to_string(settings(p).reportCurrency); }, "1", 0, 0,
       click_button("BasisPanel/CurrencyRBut")},
      {"economic settings", "BasisPanel/TradedRBut", "on", "on", mode, "0"},
      {"economic settings", "BasisPanel/UnitCBox", "#1", "Tens of Local currency",
       [](const Program& p) { return std::to_string(settings(p).reportUnit); }, "1"},
      {"economic settings", "FactorPanel/FactorTEd", "0.8", "0.8000",
       [](const Program& p) { return fixed(settings(p).currencyFactors[0].factor, 4); }, "0.8000"},
      {"economic settings", "FactorPanel/ReciprocalTEd", "2", "2.0000",
       [](const Program& p) { return fixed(settings(p).currencyFactors[0].factor, 4); }, "0.5000"},
      {"economic settings", "RatePanel/RateTEd", "11", "11.00",
       [](const Program& p) { return fixed(settings(p).economicRate, 2); }, "11.00"},
      {"employment", "CurrencyPanel/CurrencyCBox", "#1", "Euro",
       [](const Program& p) { return std::to_string(settings(p).employmentCurrency); }, "1"},
      {"employment", "EmpLBox", "12", "12.00",
       [](const Program& p) { return fixed(settings(p).employmentAmounts[0], 2); }, "12.00", 1, 2},
      {"employment", "EmpLBox", "3", "3.00",
       [](const Program& p) { return fixed(settings(p).employmentAmounts[9], 2); }, "3.00", 2, 8},
      {"economic tax rates", "RateATEd", "28", "28.00",
       [](const Program& p) { return income_tax(p) ? fixed(income_tax(p)->image.taxPercent, 2) : "none"; }, "28.00"},
      {"economic tax rates", "RateBTEd", "4", "4.00",
       [](const Program& p) { return income_tax(p) ? fixed(income_tax(p)->image.valueD, 2) : "none"; }, "4.00"},
      {"economic item of the user's", "NameTEd", "Road repairs", "Road repairs", user_item_name(kindEconomic, {5, 2}),
       "Road repairs"},
      {"economic user item", "CurrencyPanel/CurrencyCBox", "#1", "Euro",
       [](const Program& p) { return user_item(p) ? std::to_string(user_item(p)->image.header.currency) : "none"; },
       "1"},
      {"economic user item", "CurrencyPanel/RateTEd", "2.5", "2.50",
       [](const Program& p) { return user_item(p) ? fixed(user_item(p)->image.header.escalationRate, 2) : "none"; },
       "2.50"},
      {"economic user item", "CurrencyPanel/ForeignRBut", "on", "on",
       [](const Program& p) {
         return user_item(p) ? std::to_string(user_item(p)->image.header.currencyColumn) : "none";
       },
       "1"},
      {"economic user item", "CurrencyPanel/LocalRBut", "on", "on",
       [](const Program& p) {
         return user_item(p) ? std::to_string(user_item(p)->image.header.currencyColumn) : "none";
       },
       "0"},
      {"economic user item", "ValueLBox", "900", "900.00",
       [](const Program& p) {
         return user_item(p) && user_item(p)->values.size() > 2 ? fixed(user_item(p)->values[2], 2) : "none";
       },
       "900.00", 1, 3},
  };
}

using Field = double EconItemRecord::*;

// The record's value of the economic item at the key, as a text.
Reader record_value(std::initializer_list<int> key, Field field, int decimals = 2) {
  const std::vector<int> k(key);
  return [=](const Program& p) {
    const ItemKey itemKey = k.size() == 2 ? ItemKey{k[0], k[1]} : ItemKey{k[0], k[1], k[2]};
    const InputItem* i = find_item(treeInput, kindEconomic, itemKey, p.slot);
    const InputItem* linked = i ? i->linkedItem : nullptr;
    return linked && linked->economicData ? fixed(linked->economicData.get()->*field, decimals) : "none";
  };
}
Reader record_mode(std::initializer_list<int> key) {
  const std::vector<int> k(key);
  return [=](const Program& p) {
    const EconItemRecord r = k.size() == 2 ? valuation(p, {k[0], k[1]}) : valuation(p, {k[0], k[1], k[2]});
    return std::to_string(r.valuationMode) + " " + std::to_string(r.followsFinancial) + " " +
           std::to_string(r.recompute) + " " + std::to_string(r.unitCurrency);
  };
}

// The item the valuation values put into a column by its own window, as a
// user makes an output not traded or an input traded, then the valuation.
Step valued_in_column(int kind, std::initializer_list<int> item, const char* column,
                      std::initializer_list<int> economic) {
  const Step own = item_window(kind, item);
  const Step valuation = item_window(kindEconomic, economic);
  return [=](const Program& p) {
    own(p);
    VgmWidget* w = Tkit_MdiActiveWindow();
    ASSERT_NE(w, nullptr);
    click_button(column)(w);
    user::ok(w);
    valuation(p);
  };
}

// The mode chosen as the user chooses it: a price mode by its entry.
Inside price_mode(int entry) {
  return [entry](VgmWidget* w) {
    click_button("ModePanel/PriceRBut")(w);
    user::choose(child(w, "ModePanel/ModeCBox"), entry);
  };
}

// The canned tuna is sold for foreign currency (traded: a border price
// less costs); the fish meal, put into the local column, is not traded.
// A mode's record reads "mode, follows the financial value, recompute,
// currency".
std::vector<Row> output_rows() {
  const auto tuna = record_mode({2, 1});
  const auto meal = record_mode({2, 2});
  const Inside valuedByFactor = click_button("ModePanel/FinancialRBut");
  return {
      {"output", "ModePanel/PriceRBut", "on", "on", tuna, "2 1 1 1"},
      {"output", "ModePanel/ModeCBox", "#0", "Border price less costs", tuna, "2 1 1 1"},
      {"output", "Mode2Panel/CurrencyCBox", "#1", "Euro", tuna, "2 1 1 1"},
      {"output", "Mode2Panel/PriceTEd", "3.5", "3.50", record_value({2, 1}, &EconItemRecord::unitValueModes23), "3.50"},
      {"output", "ValuesPanel/FactorTEd", "0.9", "0.90", record_value({2, 1}, &EconItemRecord::conversionFactor),
       "0.90"},
      {"output", "ValuesPanel/EconomicTEd", "2.75", "2.75", record_value({2, 1}, &EconItemRecord::economicValue),
       "2.75"},
      {"output", "ValuesPanel/TradedTEd", "60", "60.00", record_value({2, 1}, &EconItemRecord::foreignShare), "60.00"},
      // The share the calculator gives beyond the whole, typed.
      {"output", "ValuesPanel/TradedTEd", "103.7", "103.70", record_value({2, 1}, &EconItemRecord::foreignShare),
       "103.70"},
      {"output", "ValuesPanel/HandCBut", "on", "on", tuna, "2 1 0 1"},
      {"output not traded", "ModePanel/FinancialRBut", "on", "on", meal, "4 1 1 0"},
      {"output not traded", "Mode4Panel/TypedRBut", "on", "on", meal, "4 0 1 0", 0, 0, valuedByFactor},
      {"output not traded", "Mode4Panel/TypedTEd", "1.25", "1.25",
       record_value({2, 2}, &EconItemRecord::unitValueMode4), "1.25", 0, 0,
       both(valuedByFactor, click_button("Mode4Panel/TypedRBut"))},
      {"output not traded", "Mode4Panel/FinancialRBut", "on", "on", meal, "4 1 1 0", 0, 0, valuedByFactor},
      {"output not traded", "ModePanel/ModeCBox", "#1", "Domestic price plus costs", meal, "1 1 1 0", 0, 0,
       click_button("ModePanel/PriceRBut")},
      {"output not traded", "Mode3Panel/CurrencyCBox", "#1", "Euro", meal, "3 1 1 1", 0, 0, price_mode(0)},
      {"output not traded", "Mode3Panel/PriceTEd", "0.8", "0.80",
       record_value({2, 2}, &EconItemRecord::unitValueModes23), "0.80", 0, 0, price_mode(0)},
      {"output not traded", "Mode3Panel/PercentTEd", "15", "15.00",
       record_value({2, 2}, &EconItemRecord::unitValueMode3A), "15.00", 0, 0, price_mode(0)},
      {"output not traded", "Mode1Panel/CurrencyCBox", "#1", "Euro", meal, "1 1 1 1", 0, 0, price_mode(1)},
      {"output not traded", "Mode1Panel/PriceTEd", "0.7", "0.70",
       record_value({2, 2}, &EconItemRecord::unitValueModes01), "0.70", 0, 0, price_mode(1)},
      {"output not traded", "Mode1Panel/PercentTEd", "12", "12.00",
       record_value({2, 2}, &EconItemRecord::unitValueMode3B), "12.00", 0, 0, price_mode(1)},
  };
}

// The land is bought in the local column (not traded: a price plus or less
// costs, or the financial value); the plant machinery, put into the foreign
// column, is traded (a border price plus costs).
std::vector<Row> input_rows() {
  const auto land = record_mode({3, 1, 1});
  const auto machinery = record_mode({3, 1, 4});
  const Inside valuedByFactor = click_button("ModePanel/FinancialRBut");
  return {
      {"input", "ModePanel/PriceRBut", "on", "on", land, "1 1 1 0"},
      {"input", "ModePanel/FinancialRBut", "on", "on", land, "4 1 1 0"},
      {"input", "Mode4Panel/TypedRBut", "on", "on", land, "4 0 1 0", 0, 0, valuedByFactor},
      {"input", "Mode4Panel/TypedTEd", "40", "40.00", record_value({3, 1, 1}, &EconItemRecord::unitValueMode4), "40.00",
       0, 0, both(valuedByFactor, click_button("Mode4Panel/TypedRBut"))},
      {"input", "Mode4Panel/FinancialRBut", "on", "on", land, "4 1 1 0", 0, 0, valuedByFactor},
      {"input", "ModePanel/ModeCBox", "#1", "Domestic price less costs", land, "3 1 1 0", 0, 0,
       click_button("ModePanel/PriceRBut")},
      {"input", "Mode1Panel/CurrencyCBox", "#1", "Euro", land, "1 1 1 1", 0, 0, price_mode(0)},
      {"input", "Mode1Panel/PriceTEd", "30", "30.00", record_value({3, 1, 1}, &EconItemRecord::unitValueModes01),
       "30.00", 0, 0, price_mode(0)},
      {"input", "Mode1Panel/PercentTEd", "8", "8.00", record_value({3, 1, 1}, &EconItemRecord::unitValueMode3B), "8.00",
       0, 0, price_mode(0)},
      {"input", "Mode3Panel/CurrencyCBox", "#1", "Euro", land, "3 1 1 1", 0, 0, price_mode(1)},
      {"input", "Mode3Panel/PriceTEd", "35", "35.00", record_value({3, 1, 1}, &EconItemRecord::unitValueModes23),
       "35.00", 0, 0, price_mode(1)},
      {"input", "Mode3Panel/PercentTEd", "6", "6.00", record_value({3, 1, 1}, &EconItemRecord::unitValueMode3A), "6.00",
       0, 0, price_mode(1)},
      {"input", "PercentPanel/ItemPercentTEd", "20", "20.00", record_value({3, 1, 1}, &EconItemRecord::splitPercent),
       "20.00"},
      {"input", "PercentPanel/Reduction1TEd", "10", "10.00",
       [](const Program& p) {
         return fixed(valuation(p, {3, 1, 1}).valuesE[0], 2);
       },
       "10.00"},
      {"input", "PercentPanel/Reduction2TEd", "5", "5.00",
       [](const Program& p) {
         return fixed(valuation(p, {3, 1, 1}).valuesE[1], 2);
       },
       "5.00"},
      {"input", "PercentPanel/Reduction3TEd", "2", "2.00",
       [](const Program& p) {
         return fixed(valuation(p, {3, 1, 1}).valuesE[2], 2);
       },
       "2.00"},
      {"input", "ValuesPanel/FactorTEd", "0.9", "0.90", record_value({3, 1, 1}, &EconItemRecord::conversionFactor),
       "0.90"},
      {"input", "ValuesPanel/EconomicTEd", "45", "45.00", record_value({3, 1, 1}, &EconItemRecord::economicValue),
       "45.00"},
      {"input", "ValuesPanel/TradedTEd", "30", "30.00", record_value({3, 1, 1}, &EconItemRecord::foreignShare),
       "30.00"},
      {"input", "ValuesPanel/TradedTEd", "-5", "-5.00", record_value({3, 1, 1}, &EconItemRecord::foreignShare),
       "-5.00"},
      {"input", "ValuesPanel/HandCBut", "on", "on", land, "3 1 0 1"},
      {"input traded", "Mode0Panel/CurrencyCBox", "#1", "Euro", machinery, "0 1 1 1"},
      {"input traded", "Mode0Panel/PriceTEd", "5000", "5000.00",
       record_value({3, 1, 4}, &EconItemRecord::unitValueModes01), "5000.00"},
  };
}

// The calculator's first column is the converted price, which takes no
// typing; the two further components take their values by row, and their
// traded shares in the last.
std::vector<Row> calculator_rows() {
  const auto cell = [](int n) {
    return [n](const Program& p) { return fixed(valuation(p, {2, 1}).calculatorRows[n], 2); };
  };
  return {
      {"value calculator", "ValueLBox", "4", "4.00", cell(1), "4.00", 2, 1},
      {"value calculator", "ValueLBox", "0.5", "0.50", cell(4), "0.50", 2, 2},
      {"value calculator", "ValueLBox", "25", "25.00", cell(8), "25.00", 3, 3},
      {"value calculator", "ValueLBox", "40", "40.00", cell(10), "40.00", 2, 4},
  };
}

}  // namespace

namespace typed {

const Table& economic_table() {
  static const Table table = {
      {
          {"economic settings", "win_eglo Win1", economicSettings, item_window(kindEconomic, {1})},
          {"employment", "win_eemp Win1", employment, item_window(kindEconomic, {5, 5})},
          {"economic tax rates", "win_etax Win1", economicTaxes, item_window(kindEconomic, {3, 3})},
          {"economic user item", "win_eind Win1", economicUserItem, item_window(kindEconomic, {5, 1})},
          {"economic item of the user's",
           "win_eind Win1",
           economicUserItem,
           user_item_window(kindEconomic, {5, 2}),
           {{structureEditor, add_user_item}}},
          {"output", "win_eout Win1", economicOutput, item_window(kindEconomic, {2, 1})},
          {"input", "win_einp Win1", economicInput, item_window(kindEconomic, {3, 1, 1})},
          {"output not traded", "win_eout Win1", economicOutput,
           valued_in_column(kindSales, {2}, "CurrencyPanel/LocalRBut", {2, 2})},
          {"input traded", "win_einp Win1", economicInput,
           valued_in_column(kindInvestment, {4}, "CurrencyPanel/ForeignRBut", {3, 1, 4})},
          {"value calculator",
           "win_ecal Win1",
           economicValueCalculator,
           button_of(kindEconomic, {2, 1}, "CalcBut"),
           {},
           true},
      },
      {
          {"settings, employment, taxes and a user item", fishCannery, settings_rows()},
          {"an output and the value calculator", fishCannery,
           [] {
             std::vector<Row> rows = output_rows();
             for (Row& r : calculator_rows()) rows.push_back(r);
             return rows;
           }()},
          {"an input", fishCannery, input_rows()},
      },
  };
  return table;
}

}  // namespace typed

namespace {

TEST_F(TypedFieldsTest, EconomicSettingsEmploymentTaxesAndAUserItem) { run_group(economic_table(), 0); }
TEST_F(TypedFieldsTest, EconomicValuationOfAnOutput) { run_group(economic_table(), 1); }
TEST_F(TypedFieldsTest, EconomicValuationOfAnInput) { run_group(economic_table(), 2); }

}  // namespace
