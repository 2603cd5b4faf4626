/*
 * Ties the program's window kinds to the modules that implement them and enters the pairs in the
 * window registry. The pairs sit in a constant table of addresses, so building it creates no
 * window. Registration first installs the services that the windows give to the layers below, then
 * walks the table from top to bottom. From then on a window is reached by its kind alone: the code
 * that opens it, such as the node openers, asks the registry and needs no knowledge of the module
 * behind it.
 */
#include "shell/window_table.h"

#include "editors/editor_modules.h"
#include "framework/window_registry.h"
#include "print/win_pri.h"
#include "print/win_pri_select.h"
#include "results/calc_window.h"
#include "results/results_window.h"
#include "results/win_cdm.h"
#include "results/win_diff.h"
#include "results/win_gra.h"
#include "results/win_sens.h"
#include "shell/about_box.h"
#include "shell/file_dialogs.h"
#include "shell/pocket_calculator.h"
#include "shell/settings/settings_dialogs.h"
#include "shell/window_services.h"
#include "windows/economic/economic_windows.h"
#include "windows/finance/finance_windows.h"
#include "windows/invest/cost_windows.h"
#include "windows/invest/invest_windows.h"
#include "windows/setup/allocation_windows.h"
#include "windows/setup/setup_windows.h"

namespace {

// Pairs a kind with its module by address. The modules are objects with static lifetime defined in
// their own source files, as templateChooser is in the template chooser's file, and the address of
// such an object is a constant expression, which is what lets the table be constexpr. A local or
// temporary module could not be used here.
struct WindowTableLine {
  // The key for the registry lookup. No kind occurs twice in the table, so the order of its lines
  // does not decide which module a kind gets.
  WindowKind kind;
  // Must not be null, since registration dereferences it without a check.
  const WindowModule* module;
};

// One line per window, by window kind. A kind without a line is not in this
// version: opening it shows the framework's notice.
constexpr WindowTableLine windowTable[] = {
    {WindowKind::results, &resultsWindow},
    {WindowKind::calculation, &calculationWindow},
    {WindowKind::warnings, &warningsList},
    {WindowKind::chartDefaults, &chartDefaultsDialog},
    {WindowKind::chartPeriods, &chartPeriodsDialog},
    {WindowKind::chartProjects, &chartProjectsDialog},
    {WindowKind::chartSeries, &chartSeriesDialog},
    {WindowKind::comparison, &comparisonWindow},
    {WindowKind::comparisonProject, &comparisonProjectDialog},
    {WindowKind::singleNotice, &singleNoticeBox},
    {WindowKind::sensitivity, &sensitivityWindow},
    {WindowKind::switching, &switchingWindow},
    {WindowKind::printSelection, &printSelectionWindow},
    {WindowKind::printProgress, &printProgressBox},
    {WindowKind::logo, &logoDialog},
    {WindowKind::printOptions, &printOptionsDialog},
    {WindowKind::defaults, &defaultsDialog},
    {WindowKind::numberFormat, &numberFormatDialog},
    {WindowKind::language, &languageDialog},
    {WindowKind::colours, &coloursDialog},
    {WindowKind::calculator, &pocketCalculator},
    {WindowKind::about, &aboutBox},
    {WindowKind::templateChooser, &templateChooser},
    {WindowKind::sharePercent, &sharePercentDialog},
    {WindowKind::pastePercent, &pastePercentDialog},
    {WindowKind::renameItem, &renameDialog},
    {WindowKind::identification, &identificationWindow},
    {WindowKind::identificationOptions, &identificationOptionsDialog},
    {WindowKind::currencies, &currencyWindow},
    {WindowKind::currencyNotes, &currencyNotesDialog},
    {WindowKind::inflation, &inflationWindow},
    {WindowKind::planningHorizon, &planningHorizonWindow},
    {WindowKind::horizonChanges, &horizonChangeList},
    {WindowKind::salesEditor, &salesEditor},
    {WindowKind::equityEditor, &equityEditor},
    {WindowKind::investment, &investmentWindow},
    {WindowKind::productionCost, &productionCostWindow},
    {WindowKind::productionCostView, &productionCostView},
    {WindowKind::investmentEntry, &investmentEntryDialog},
    {WindowKind::investmentView, &investmentView},
    {WindowKind::allocationKeys, &allocationKeyDialog},
    {WindowKind::costCentrePicker, &costCentrePicker},
    {WindowKind::costCentre, &costCentreWindow},
    {WindowKind::costLinks, &costLinkList},
    {WindowKind::sales, &salesWindow},
    {WindowKind::workingCapital, &workingCapitalWindow},
    {WindowKind::remarks, &remarksDialog},
    {WindowKind::loan, &loanWindow},
    {WindowKind::loanCostDepreciation, &loanDepreciationDialog},
    {WindowKind::linkedLoans, &linkedLoansWindow},
    {WindowKind::partners, &partnersWindow},
    {WindowKind::equity, &equityWindow},
    {WindowKind::subsidies, &subsidiesWindow},
    {WindowKind::salesView, &salesView},
    {WindowKind::loanEditor, &loanEditor},
    {WindowKind::costCentreEditor, &costCentreEditor},
    {WindowKind::economicItemEditor, &economicItemEditor},
    {WindowKind::distribution, &distributionWindow},
    {WindowKind::taxes, &taxesWindow},
    {WindowKind::taxBrackets, &taxBracketsDialog},
    {WindowKind::taxYears, &taxYearsDialog},
    {WindowKind::taxAllowances, &taxAllowancesWindow},
    {WindowKind::depreciationAdditions, &depreciationAdditionsWindow},
    {WindowKind::economicSettings, &economicSettingsWindow},
    {WindowKind::economicValueCalculator, &valueCalculatorWindow},
    {WindowKind::economicOutput, &outputValuationWindow},
    {WindowKind::economicInput, &inputValuationWindow},
    {WindowKind::employment, &employmentWindow},
    {WindowKind::economicTaxes, &economicTaxRatesWindow},
    {WindowKind::economicUserItem, &economicUserItemWindow},
    {WindowKind::economicUserItemView, &economicUserItemView},
    {WindowKind::economicOverview, &economicOverviewWindow},
    {WindowKind::discounting, &discountingWindow},
    {WindowKind::structureEditor, &structureEditor},
    {WindowKind::productList, &productListWindow},
    {WindowKind::derivedProductSales, &derivedProductSalesWindow},
    {WindowKind::productParameters, &productParametersWindow},
    {WindowKind::productionCostEditor, &productionCostEditor},
    {WindowKind::investmentEditor, &investmentEditor},
};

}  // namespace

void register_program_windows() {
  // Runs before the first registration, so that by the time a window can be found by its kind,
  // what it relies on is in place; the calculation window, for example, already has its hooks for
  // stopping and restarting the backup timer.
  install_window_services();
  // The loop takes its length from the array, so an added line needs no count adjusted. The line
  // for WindowKind::templateChooser, for instance, passes that kind and the templateChooser object
  // itself.
  for (const WindowTableLine& line : windowTable) register_window(line.kind, *line.module);
}
