// The tax allowances window ("Win1" of "win_allo"): per production year an
// amount deducted from the taxable profit only and one deducted from the
// profit before tax, in the item's currency. A renamed user item alone
// keeps the results valid.
#include "windows/finance/finance_windows.h"
#include "windows/finance/year_pair_window.h"

namespace {

constexpr YearPairKind kind = {.module = "win_allo",
                               .windowKind = WindowKind::taxAllowances,
                               .title = 730,
                               .firstHeading = 731,
                               .secondHeading = 732,
                               .localChosen = true,
                               .compareName = true,
                               .keepResults = true,
                               .costCentre = false};

constexpr WindowRecipe recipe = year_pair_recipe<kind>();

}  // namespace

extern const WindowModule taxAllowancesWindow = year_pair_module(recipe, make_win_allo_print_page);
