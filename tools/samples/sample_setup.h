// Set-up services of the sample projects: a slot with the standard template
// loaded, a planning horizon divided into periods of given lengths, the
// product and partner lists, and small helpers that find and fill input
// items the way the input windows do.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/tree/input_tree.h"

namespace samples {

// Points the program at the server folder, chooses language 1 and loads the
// template's definitions into the emptied slot. false when the template
// cannot be loaded.
bool load_template(const std::string& serverFolder, int slot, const char* templateName = "Q3_IND");
// Frees the slot again.
void free_slot(int slot);

// A planning horizon as the planning-horizon window makes it from what the
// user types: the closing month, the construction start (month and year),
// its length, the production years and the detail months, then the
// divisions applied on the month strip in order. The period table, the
// counts and the dates are those the window stores; the discounting data
// are made anew for them.
struct StripDivision {
  int column;  // strip column where the first period starts (1 = the first construction month)
  int length;  // months per period
  int count;   // periods; -1 to the end of the phase
};
struct HorizonInput {
  int closingMonth = 12;
  int startMonth = 1;
  int startYear = 0;
  int constructionYears = 1;
  int constructionMonths = 0;
  int productionYears = 10;
  int detailMonths = 0;
  std::vector<StripDivision> divisions;
};
void set_horizon(ProjectData& data, const HorizonInput& input);

// count products named by names (or "Product n"); with derived the last one
// is derived from the others.
void set_products(ProjectData& data, const std::vector<std::string>& names, bool derived, int slot);
// Joint venture with the partners of names.
void set_partners(ProjectData& data, const std::vector<std::string>& names, int slot);
// Two-currency table: the local currency and one foreign currency worth
// rate units of the local one.
void set_currencies(ProjectData& data, const char* localName, const char* localCode, const char* foreignName,
                    const char* foreignCode, double rate);

InputItem* input(int kind, std::initializer_list<int> key, int slot);
// A user item below the item of the key, as the structure command makes it.
InputItem* add_user_item(int kind, std::initializer_list<int> key, const char* name, int slot);
// The item's data block.
void give(InputItem* item, std::unique_ptr<ItemData> block);
// The economic counterpart of an investment, production-cost or sales item
// as the command that adds counterparts makes it: an economic item with the
// item's key below its area (17/3/1, 17/3/2 or 17/2), with those of the
// ancestors below the nearest one that has one, all linked both ways; then
// the item's valuation record as that command makes it. Returns the
// counterpart; null for an item of another kind.
InputItem* add_economic_counterpart(InputItem* item, int slot);
// Calls f for every node of a subtree, the node first.
template <class F>
void for_each_item(InputItem* node, F f) {
  if (!node) return;
  f(node);
  for (InputItem* c = node->firstChild; c; c = c->nextSibling) for_each_item(c, f);
}

// The planning period (1..P) of a date, the period after the horizon for a
// later date.
int period_of(const ProjectData& data, PackedDate date);
// The sum of the drawings of each period, as the loan window keeps them.
void sum_period_drawings(LoanData& loan, const ProjectData& data);

}  // namespace samples
