// The allocation key on the printed forms: an investment's cost line, the
// depreciation adjustments and a loan name the same key the same way, a
// built-in key by the template's text (the adjustments and the loan used to
// print the program's text of the same number, "Sector template 17" for the
// direct costs) and a user key by its user's name. The depreciation
// method on the forms of an investment and of a loan's two depreciations is
// named as the table editors show it: a method outside the list (from a
// damaged file) as the nearest of the list, where the forms printed
// whatever text followed the list ("At the end of its life:" for method 4).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gui_test_support.h"
#include "model/data_blocks/investment_data.h"
#include "model/data_blocks/loan_data.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "print/win_print.h"
#include "print_results_fixture.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/finance/finance_windows.h"
#include "windows/invest/invest_windows.h"

namespace {

constexpr int slot = 0;

struct Form {
  const char* what;
  int kind;
  ItemKey key;
  int (*build)(const PrintPageRequest&, PrintPage*);
  const char* field;
};

class PrintedNames : public PrintResultsTest {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(load_project("examples/dairy.Q30", slot));
    load_output_language(1, slot);
  }
  void TearDown() override {
    unload_output_language(1, slot);
    PrintResultsTest::TearDown();
  }
  // The text of the form's field for its item changed by `change`.
  static std::string printed(const Form& f, const std::function<void(ItemData&)>& change) {
    InputItem* item = find_item(treeInput, f.kind, f.key, slot);
    if (!item || !item->data) return "(no item)";
    change(*item->data);
    PrintPageRequest request;
    request.object = item;
    request.slot = slot;
    PrintPage page;
    if (f.build(request, &page) != 1) return "(no page)";
    std::string text = Tkit_EditText(Vgm_ChildByName(page.document, f.field));
    if (page.release) page.release();
    tear_down_window(page.ownWindow);
    Vgm_ProcessEvents();
    return text;
  }
};

TEST_F(PrintedNames, EveryFormNamesAKeyAsTheTemplateOrItsUserDoes) {
  ASSERT_NE(slots[slot].data.image.allocationKeysEnabled, 0);
  const Form forms[] = {
      {"investment", kindInvestment, {1}, make_win_inv_print_page, "KeyTEd"},
      {"depreciation adjustments", kindTaxes, {3}, make_win_dadj_print_page, "KeyTEd"},
      {"loan", kindFinancing, {2, 21}, make_win_loan_print_page, "AllocationTEd"},
  };
  struct Case {
    int key;
    std::string name;
  };
  const Case keys[] = {
      {0, "Direct costs"},  // the template's texts
      {5, "Equal shares"},
      {6, allocation_key_name(6, reportLanguage, slot)},  // the dairy's own key
  };
  ASSERT_NE(keys[2].name, "");
  for (const Form& f : forms) {
    for (const Case& c : keys) {
      auto give_key = [&](ItemData& d) { d.header()->allocationKeyNumber = static_cast<std::uint8_t>(c.key); };
      EXPECT_EQ(printed(f, give_key), c.name) << f.what << ", key " << c.key;
    }
  }
}

DepreciationParams& investment(ItemData& d) { return static_cast<InvestmentData&>(d).image.depreciation; }
DepreciationParams& loan_interest(ItemData& d) { return static_cast<LoanData&>(d).image.interestDepreciation; }
DepreciationParams& loan_fees(ItemData& d) { return static_cast<LoanData&>(d).image.feeDepreciation; }

TEST_F(PrintedNames, EveryFormNamesADepreciationMethodAsTheEditorsShowIt) {
  struct MethodForm {
    Form form;
    DepreciationParams& (*depreciation)(ItemData&);
  };
  const MethodForm forms[] = {
      {{"investment", kindInvestment, {1}, make_win_inv_print_page, "MethodTEd"}, investment},
      {{"loan interest", kindFinancing, {2, 21}, make_win_loan_print_page, "IMethodTEd"}, loan_interest},
      {{"loan fees", kindFinancing, {2, 21}, make_win_loan_print_page, "FMethodTEd"}, loan_fees},
  };
  struct Case {
    int method;
    const char* name;  // the English report texts
  };
  const Case methods[] = {
      {0, "Straight line on cost"},
      {2, "Declining, then straight line"},
      {3, "Sum of the years' digits"},
      {4, "Sum of the years' digits"},
      {-1, "Straight line on cost"},
  };
  for (const MethodForm& f : forms) {
    for (const Case& c : methods) {
      auto give_method = [&](ItemData& d) { f.depreciation(d).method = static_cast<std::int16_t>(c.method); };
      EXPECT_EQ(printed(f.form, give_method), c.name) << f.form.what << ", method " << c.method;
    }
  }
}

}  // namespace
