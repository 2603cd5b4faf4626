// The help's sentences on a calculation held against what the program
// computes: each check opens a sample or a small fixture as opening a
// project does, calculates it and reads the tables, the windows or the
// files that the sentence speaks of.
#pragma once

#include <string>
#include <vector>

#include "engine/table_reader.h"
#include "model/dates/packed_date.h"
#include "results_fixture.h"
#include "support/tables_tool.h"

namespace help_figures {

// A table of the slot's store as the calculation left it.
ReadTable stored_table(int table, int slot);
// A table of a sample (below the source folder) as varnok-tables prints it.
tables_tool::PrintedTable printed_table(const std::string& sample, int table);

}  // namespace help_figures

class HelpPageTexts : public ResultsTest {
 public:
  // A product's stocks and receivables are its own costs and its part of
  // the common costs over their days: without allocation keys the
  // products without costs of their own share the common costs equally,
  // and a product without costs beside one with costs gets no amount.
  void common_costs_reach_products_without_costs();
  // A loss is set against the following years' profits, a holiday year's
  // too, where it saves no tax.
  void holiday_years_take_carried_losses();
  // A user template keeps the user's own items of the areas it lists, no
  // data and none of the cost centres' or later products' own items.
  void user_template_keeps_the_structure();
  // The payback by year counts whole accounting years, a short first one
  // too; by planning period it counts months.
  void payback_counts_years_or_months();
  // A finance and a reinvestment rate not set make the modified rate of
  // return the internal rate of return.
  void modified_rate_without_rates_is_the_internal_rate();
  // The net present value ratio divides by the present value of the
  // investment and the increase in net working capital.
  void ratio_counts_the_working_capital();
  // A fixed return owed for a year whose dividends are none is neither
  // paid nor carried into a later year.
  void returns_of_a_year_without_dividends_are_lost();
  // The partners share what the dividends leave once the equity items'
  // returns are paid.
  void partners_share_what_the_returns_leave();
  // Only the return on equity and the partners' tables give the present
  // value over the years of the discounting window.
  void present_value_over_years_in_equity_tables();
  // The charts of a rate list every fourth of their 41 points on their
  // Values page: the brick plant's, and the fish cannery's, whose
  // partners have charts of their own.
  void brick_plant_rate_charts_list_every_fourth_point();
  void fish_cannery_rate_charts_list_every_fourth_point();

  // An amount bought in the period depreciation starts, or later, is
  // depreciated from the period after its purchase.
  void investment_depreciated_after_its_purchase();
  // The first accounting year's amounts carry that year's inflation; its
  // escalation counts only over the years before the start.
  void inflation_raises_the_first_year_already();
  // Receivables are valued at the fixed costs and the variable costs of
  // the quantity sold.
  void receivables_at_the_costs_of_the_quantity_sold();
  // The value added's output is the gross sales with the fall of the
  // stocks, and its investment and working capital the growth of the
  // stocks: of the working capital only the stocks count.
  void value_added_counts_gross_sales_and_stocks();

  // Every slot emptied again, its results windows closed, for the next
  // check.
  void release_slots();

  // What an amount bought in a planning period adds to an investment item
  // of a sample: to its investment in that period (as the tables value
  // it) and to the depreciation of each production period; with the
  // item's depreciation terms.
  struct AddedInvestment {
    double invested = 0.0;
    std::vector<double> depreciation;
    int method = 0;
    double life = 0.0;
    PackedDate start;
    int nameNumber = 0;
  };
  AddedInvestment added_investment(const char* sample, int item, int period, double amount);

 private:
  void rate_charts_list_every_fourth_point(const char* sample);
};
