// A small project built in code in one slot for the tests of the loan,
// financing and cost-centre computations and of the loan tables: a horizon
// of equal periods, two currencies, and input items linked by hand.
#pragma once

#include <memory>
#include <vector>

#include "model/data_blocks/financing_data.h"
#include "model/data_blocks/loan_data.h"
#include "model/dates/packed_date.h"
#include "model/tree/input_item.h"

struct HorizonShape {
  int firstMonth = 1;
  int firstYear = 2001;
  int monthsPerPeriod = 12;
  int constructionPeriods = 1;
  int productionPeriods = 3;
  int closingMonth = 12;  // the month of horizonStart
};

class TestProject {
 public:
  explicit TestProject(int slot, const HorizonShape& horizon = HorizonShape());
  ~TestProject();
  TestProject(const TestProject&) = delete;
  TestProject& operator=(const TestProject&) = delete;

  int slot() const { return slot_; }
  int periodCount() const;

  // Currency c (0 or 1) with rateB / rateA = ratio.
  void set_currency_ratio(int c, double ratio);
  void set_constant_inflation(int c, double rate);

  // A root item of a root type (its own tree; not linked below another).
  InputItem* add_root(int kind, int rootType, int nameNumber);
  // An item below a parent, after its last child.
  InputItem* add_item(InputItem* parent, int kind, int nameNumber, int listKind = 1);

  // A loan block with every term at "nothing" (local, yearly, no schedule).
  static std::unique_ptr<LoanData> make_loan();
  // 1000 drawn on 1 January 2001 at 10 %, all interest capitalised up to
  // 31 December 2001, two yearly equal instalments from 31 December 2002.
  // Hand computation: 100 capitalised in 2001; 1100 repaid 550 + 550;
  // interest charged 110 in 2002 and 55 in 2003.
  static std::unique_ptr<LoanData> make_construction_loan();
  InputItem* add_loan(InputItem* parent, int nameNumber, std::unique_ptr<LoanData> loan);
  // A financing block with one zero entry per planning period 0..n.
  std::unique_ptr<FinancingData> make_financing() const;
  InputItem* add_financing(InputItem* parent, int nameNumber, std::unique_ptr<FinancingData> block);

 private:
  InputItem* keep(std::unique_ptr<InputItem> item);

  int slot_;
  std::vector<std::unique_ptr<InputItem>> items_;
};

inline PackedDate date_of(int day, int month, int year) { return PackedDate::make(day, month, year); }
