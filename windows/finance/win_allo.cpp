// The tax allowances window ("Win1" of "win_allo"): per production year an
// amount deducted from the taxable profit only and one deducted from the
// profit before tax, in the item's currency. A renamed user item alone
// keeps the results valid.
#include "layouts/win_allo.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/year_pair_window.h"

namespace {

using namespace layout::win_allo::Win1;
using Panel = CurrencyPanelChildren;

constexpr YearPairChildren children = {
    NameTEd,    CurrencyPanel, Panel::CurrencyCBox, Panel::LocalRBut, Panel::ForeignRBut,
    CancelIBut, CalcIBut,      AcceptIBut,          InputTEd,         YearLBox};
constexpr YearPairKind kind = {.firstHeading = 731,
                               .secondHeading = 732,
                               .localChosen = true,
                               .compareName = true,
                               .keepResults = true,
                               .costCentre = false};

void set_callbacks(VgmWidget* window) { set_year_pair_callbacks(window, children); }
void fill(VgmWidget* window, const WindowRequest& request) { fill_year_pair_window(window, children, kind, request.object); }
int is_modified(VgmWidget* window, int, int* keepResults) {
  return year_pair_modified(window, children, kind, keepResults);
}
void store(VgmWidget* window, int keepResults) { store_year_pair(window, children, kind, keepResults); }

constexpr ChildText texts[] = {
    {NameTEd, 146},
    {Panel::CurrencyStatic, 105, CurrencyPanel},
    {Panel::LocalRBut, 110, CurrencyPanel},
    {Panel::ForeignRBut, 111, CurrencyPanel},
};

const WindowRecipe recipe = {
    .module = "win_allo",
    .window = "Win1",
    .kind = WindowKind::taxAllowances,
    .title = 730,
    .texts = texts,
    .okButton = OkBut,
    .cancelButton = CancelBut,
    .makeBlock = new_block<YearPairState>,
    .isModified = is_modified,
    .store = store,
    .setCallbacks = set_callbacks,
    .fill = fill,
};

}  // namespace

extern const WindowModule taxAllowancesWindow = {.recipe = &recipe,
                                                 .measureSelection = measure_year_pair_selection,
                                                 .copySelection = copy_year_pair_selection,
                                                 .pasteSelection = paste_year_pair_selection};
