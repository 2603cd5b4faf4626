// The printed forms of the input windows: an item finds the window whose
// form prints it by its kind and key bytes, a window's module names its
// form, and the form page prints the registered form or nothing.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "framework/window_kinds.h"
#include "framework/window_registry.h"
#include "gui_fixture.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "print/print_forms.h"
#include "print/print_state.h"
#include "print/win_print.h"
#include "shell/window_table.h"
#include "test_project.h"

namespace {

class PrintForms : public FrameworkTest {
 protected:
  void TearDown() override {
    clear_window_registry();
    FrameworkTest::TearDown();
  }
};

struct FormCase {
  int kind;
  int key0, key1;
  std::optional<WindowKind> form;
};

// The table of forms by item kind and key bytes, as printing chooses them.
TEST_F(PrintForms, EachItemFindsTheFormOfItsWindow) {
  TestProject items(1);
  slots[1].data.image.productCount = 3;
  slots[1].data.image.lastProductDerived = 0;
  using enum WindowKind;
  const FormCase cases[] = {
      {kindIdentification, 0, 0, identification},
      {kindHorizon, 0, 0, planningHorizon},
      {kindProducts, 0, 0, productList},
      {kindCurrencies, 0, 0, currencies},
      {kindCostCentres, 0, 0, std::nullopt},  // printed as a listing
      {kindInflation, 0, 0, std::nullopt},
      {kindPartners, 0, 0, partners},
      {kindDiscounting, 0, 0, discounting},
      {kindInvestment, 1, 0, investment},
      {kindProductionCosts, 1, 0, productionCost},
      {kindSales, 3, 0, sales},  // the last product, not derived
      {kindWorkingCapital, 0, 0, std::nullopt},
      {kindFinancing, 1, 21, equity},
      {kindFinancing, 1, 22, subsidies},
      {kindFinancing, 2, 0, loan},
      {kindFinancing, 3, 0, loan},
      {kindFinancing, 4, 0, std::nullopt},
      {kindTaxes, 1, 0, std::nullopt},
      {kindTaxes, 2, 0, taxAllowances},
      {kindTaxes, 3, 0, depreciationAdditions},
      {kindProductParameters, 0, 0, std::nullopt},
      {kindEconomic, 1, 0, economicSettings},
      {kindEconomic, 2, 0, economicOutput},
      {kindEconomic, 3, 1, economicInput},
      {kindEconomic, 3, 2, economicInput},
      {kindEconomic, 3, 3, economicTaxes},
      {kindEconomic, 3, 4, std::nullopt},
      {kindEconomic, 4, 0, linkedLoans},
      {kindEconomic, 5, 5, employment},
      {kindEconomic, 5, 1, economicUserItem},
      {kindEconomic, 5, 2, economicUserItem},
  };
  for (const FormCase& c : cases) {
    InputItem* item = items.add_item(nullptr, c.kind);
    item->key[0] = static_cast<std::uint8_t>(c.key0);
    item->key[1] = static_cast<std::uint8_t>(c.key1);
    EXPECT_EQ(print_form_window(item, 1), c.form) << "kind " << c.kind << " key " << c.key0 << "." << c.key1;
  }
  // The sales of a derived last product print the derived programme's form.
  slots[1].data.image.lastProductDerived = 1;
  InputItem* lastSales = items.add_item(nullptr, kindSales);
  lastSales->key[0] = 3;
  EXPECT_EQ(print_form_window(lastSales, 1), derivedProductSales);
  lastSales->key[0] = 2;
  EXPECT_EQ(print_form_window(lastSales, 1), sales);
}

// The input windows that print a form, as the window table registers them:
// a module line that loses its form, or a window that gains one, shows
// here.
TEST_F(PrintForms, EachWindowWithAFormNamesItInItsModule) {
  register_program_windows();
  using enum WindowKind;
  const std::set<WindowKind> withForm = {
      identification,
      currencies,
      planningHorizon,
      investment,
      loan,
      linkedLoans,
      partners,
      equity,
      subsidies,
      taxAllowances,
      depreciationAdditions,
      economicSettings,
      employment,
      economicTaxes,
      economicUserItem,
      economicOutput,
      economicInput,
      discounting,
      productList,
      productionCost,
      sales,
      derivedProductSales,
  };
  for (int n = 0; n < 1000; ++n) {
    const auto kind = static_cast<WindowKind>(n);
    const WindowModule* module = registered_window(kind);
    if (withForm.count(kind)) {
      ASSERT_NE(module, nullptr) << "kind " << n;
      EXPECT_NE(module->printForm, nullptr) << "kind " << n;
      EXPECT_EQ(print_form_builder(kind), module->printForm) << "kind " << n;
    } else {
      EXPECT_EQ(print_form_builder(kind), nullptr) << "kind " << n;
    }
  }
}

int open_nothing(const WindowRequest&) { return 0; }

// A window of the kind whose module prints the given form (null: none).
void register_form(WindowKind kind, PrintFormBuilder form) {
  register_window(kind, WindowModule{.open = open_nothing, .printForm = form});
}

int formsBuilt = 0;
int build_stand_in_form(const PrintPageRequest&, PrintPage*) {
  ++formsBuilt;
  return 1;
}

TEST_F(PrintForms, TheFormPagePrintsTheRegisteredFormOrNothing) {
  TestProject project(0);
  InputItem* horizon = project.add_item(nullptr, kindHorizon);
  PrintPageRequest request;
  request.pageKind = pageForm;
  request.object = horizon;
  request.slot = 0;
  PrintPage page;
  formsBuilt = 0;
  // Without the window's form the item has nothing to print.
  EXPECT_EQ(build_input_form(request, &page), 0);
  register_form(WindowKind::planningHorizon, build_stand_in_form);
  EXPECT_EQ(build_input_form(request, &page), 1);
  EXPECT_EQ(formsBuilt, 1);
  // Another window's form does not print it.
  register_form(WindowKind::planningHorizon, nullptr);
  register_form(WindowKind::identification, build_stand_in_form);
  EXPECT_EQ(build_input_form(request, &page), 0);
  EXPECT_EQ(formsBuilt, 1);
}

int build_no_page(const PrintPageRequest&, PrintPage*) { return 0; }

// An item without a form, a form nobody registered and a form that builds
// nothing print nothing, say nothing, and the run goes on.
TEST_F(PrintForms, WithoutAFormNothingPrintsAndTheRunGoesOn) {
  TestProject project(0);
  set_print_page_builder(pageForm, build_input_form);
  printRun = PrintRunState{};
  printRun.pageWidth = 523;
  printRun.pageHeight = 769;
  InputItem* partnerFinancing = project.add_item(nullptr, kindPartnerFinancing);
  InputItem* horizon = project.add_item(nullptr, kindHorizon);
  InputItem* identification = project.add_item(nullptr, kindIdentification);
  register_form(WindowKind::identification, build_no_page);
  for (InputItem* item : {partnerFinancing, horizon, identification}) {
    EXPECT_EQ(print_report_item(nullptr, reportInputItem, item, 0, 0, 0, 0, 0, nullptr, 0), 1) << item->kind;
    EXPECT_FALSE(printRun.abort) << item->kind;
    EXPECT_EQ(printRun.pageTotal, 0);
  }
  set_print_page_builder(pageForm, nullptr);
}

}  // namespace
