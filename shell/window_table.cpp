#include "shell/window_table.h"

#include "editors/editor_modules.h"
#include "framework/window_registry.h"
#include "print/print_forms.h"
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
#include "windows/setup/setup_windows.h"

namespace {

struct WindowTableLine {
  WindowKind kind;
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
    {WindowKind::planningHorizon, &planningHorizonWindow},
    {WindowKind::horizonChanges, &horizonChangeList},
    {WindowKind::salesEditor, &salesEditor},
    {WindowKind::equityEditor, &equityEditor},
};

struct PrintFormLine {
  WindowKind kind;
  PrintPageBuilder builder;
};

// The printed forms of the input windows, by the window that prints them.
constexpr PrintFormLine printForms[] = {
    {WindowKind::planningHorizon, make_win_phor_print_page},
};

}  // namespace

void register_program_windows() {
  install_window_services();
  for (const WindowTableLine& line : windowTable) register_window(line.kind, *line.module);
  for (const PrintFormLine& line : printForms) set_print_form_builder(line.kind, line.builder);
}
