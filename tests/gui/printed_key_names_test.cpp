// The allocation key on the printed forms: an investment's cost line, the
// depreciation adjustments and a loan name the same key the same way, a
// built-in key by the template's text (the adjustments and the loan used to
// print the program's text of the same number, "Sector template 17" for the
// direct costs) and a user key by its user's name.
#include <gtest/gtest.h>

#include <string>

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
  const char* keyField;
};

class PrintedKeyNames : public PrintResultsTest {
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
  // The text of the form's key line for an item given key k.
  static std::string printed_key(const Form& f, int k) {
    InputItem* item = find_item(treeInput, f.kind, f.key, slot);
    if (!item || !item->data) return "(no item)";
    item->data->header()->allocationKeyNumber = static_cast<std::uint8_t>(k);
    PrintPageRequest request;
    request.object = item;
    request.slot = slot;
    PrintPage page;
    if (f.build(request, &page) != 1) return "(no page)";
    std::string text = Tkit_EditText(Vgm_ChildByName(page.document, f.keyField));
    if (page.release) page.release();
    Vgm_CloseWindow(page.ownWindow);
    Vgm_ProcessEvents();
    return text;
  }
};

TEST_F(PrintedKeyNames, EveryFormNamesAKeyAsTheTemplateOrItsUserDoes) {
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
    for (const Case& c : keys) EXPECT_EQ(printed_key(f, c.key), c.name) << f.what << ", key " << c.key;
  }
}

}  // namespace
