// What the two yearly tables of the tax group share: the allowances
// ("win_allo") and the depreciation adjustments ("win_dadj") each edit two
// amounts per production year in a currency of the item. The windows are
// twins; a YearPairKind says where they differ.
#pragma once

#include <string>

#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_allo.h"
#include "model/data_blocks/tax_data.h"
#include "windows/finance/production_year_label.h"

struct VgmWidget;
struct InputItem;

struct YearPairKind {
  const char* module;  // the window's resource module and kind, its title
  WindowKind windowKind;
  int title;
  int firstHeading;  // texts of the grid's columns 1 and 2
  int secondHeading;
  bool localChosen;  // the local radio button on (else both dimmed)
  bool compareName;  // a changed name of a user item is a change
  bool keepResults;  // a store of the name alone keeps the results
  bool costCentre;   // the block starts with the slot's cost-centre root
};

struct YearPairState : PrivateBlock {
  YearPairData work;
  InputGrid bar;
  int yearRows = 0;
  void visit_work_blocks(const std::function<void(ItemData&)>& visit) override { visit(work); }
};

InputItem* year_pair_item(const VgmWidget* widget);

// The two windows' layouts have the same children at the same places
// (win_dadj adds its link button after them).
namespace year_pair_layout = layout::win_allo::Win1;

void set_year_pair_callbacks(VgmWidget* window);
void fill_year_pair_window(VgmWidget* window, const YearPairKind& kind, void* object);
int year_pair_modified(VgmWidget* window, const YearPairKind& kind, int* keepResults);
void store_year_pair(VgmWidget* window, const YearPairKind& kind, int keepResults);

inline constexpr auto measure_year_pair_selection = measure_input_grid<YearPairState, &YearPairState::bar>;
inline constexpr auto copy_year_pair_selection = copy_input_grid<YearPairState, &YearPairState::bar>;
// Without a selected cell nothing changes.
void paste_year_pair_selection(VgmWidget* window, const char* text);

// The recipe of a window of the family and its module; a window with more
// children sets its own setCallbacks and setTexts.
inline constexpr ChildText yearPairTexts[] = {
    {year_pair_layout::NameTEd, 146},
    {year_pair_layout::CurrencyPanelChildren::CurrencyStatic, 105, year_pair_layout::CurrencyPanel},
    {year_pair_layout::CurrencyPanelChildren::LocalRBut, 110, year_pair_layout::CurrencyPanel},
    {year_pair_layout::CurrencyPanelChildren::ForeignRBut, 111, year_pair_layout::CurrencyPanel},
};

template <const YearPairKind& kind>
void fill_year_pair_hook(VgmWidget* window, const WindowRequest& request) {
  fill_year_pair_window(window, kind, request.object);
}
template <const YearPairKind& kind>
int year_pair_modified_hook(VgmWidget* window, int, int* keepResults) {
  return year_pair_modified(window, kind, keepResults);
}
template <const YearPairKind& kind>
void store_year_pair_hook(VgmWidget* window, int keepResults) {
  store_year_pair(window, kind, keepResults);
}

template <const YearPairKind& kind>
constexpr WindowRecipe year_pair_recipe() {
  return editing_recipe<YearPairState>(
      {.module = kind.module, .kind = kind.windowKind, .title = kind.title, .texts = yearPairTexts},
      {year_pair_modified_hook<kind>, store_year_pair_hook<kind>, set_year_pair_callbacks, fill_year_pair_hook<kind>});
}

constexpr WindowModule year_pair_module(const WindowRecipe& recipe, PrintFormBuilder printForm) {
  return {.recipe = &recipe,
          .measureSelection = measure_year_pair_selection,
          .copySelection = copy_year_pair_selection,
          .pasteSelection = paste_year_pair_selection,
          .printForm = printForm};
}
