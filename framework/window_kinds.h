// Every kind of window of the program, by its number. The number is the
// window's kind in its WindowContext, its help context and the key of its
// module in the window registry; the clipboard, print and help dispatch
// switch on it. Kinds are listed whether this version builds their window or
// not, so that a window added later finds its number here and nowhere else.
#pragma once

#include <cstdint>

enum class WindowKind : std::int16_t {
  main = 0,     // the main window with its MDI area
  project = 1,  // a project window: the outline of one project

  // project set-up
  identification = 2,         // win_pid Win1
  identificationOptions = 3,  // win_pid Win2 (modal)
  productList = 6,            // win_prod
  currencies = 7,             // win_curr Win1
  currencyNotes = 8,          // win_curr Win2 (modal)
  partners = 9,               // win_jv
  planningHorizon = 10,       // win_phor Win1
  inflation = 11,             // win_infl
  discounting = 12,           // win_disc

  // investment, costs and sales
  investment = 13,           // win_inv Win1
  investmentEntry = 14,      // win_inv Win2 (modal)
  productionCost = 15,       // win_pcost Win1
  sales = 16,                // win_sales Win1
  workingCapital = 17,       // win_nwc
  productParameters = 27,    // win_stb
  investmentView = 76,       // win_inv Win3 (modal, read-only)
  productionCostView = 77,   // win_pcost Win2 (modal, read-only)
  salesView = 78,            // win_sales Win2 (modal, read-only)
  derivedProductSales = 86,  // win_cdm Win2
  allocationKeys = 66,       // win_all Win1 (modal)
  costCentrePicker = 67,     // win_all Win2 (modal)
  costCentre = 68,           // win_cc Win1
  costLinks = 69,            // win_cc Win2 (modal)

  // financing and taxes
  equity = 18,                 // win_equ
  subsidies = 19,              // win_subs
  loan = 20,                   // win_loan Win1
  distribution = 21,           // win_dist
  depreciationAdditions = 22,  // win_dadj
  taxAllowances = 23,          // win_allo
  taxes = 24,                  // win_taxes Win1
  taxBrackets = 25,            // win_taxes Win2 (modal)
  taxYears = 26,               // win_taxes Win3 (modal)
  loanCostDepreciation = 39,   // win_loan Win2 (modal)

  // economic analysis
  economicOverview = 30,         // win_dsp Win3
  economicSettings = 31,         // win_eglo
  economicUserItem = 32,         // win_eind Win1
  linkedLoans = 33,              // win_eflo
  employment = 34,               // win_eemp
  economicOutput = 35,           // win_eout
  economicInput = 36,            // win_einp
  economicValueCalculator = 37,  // win_ecal (modal)
  economicTaxes = 65,            // win_etax (modal)
  economicUserItemView = 79,     // win_eind Win2 (modal, read-only)

  // editing the tree and the clipboard
  remarks = 28,          // win_rem (modal)
  structureEditor = 38,  // win_edit Win1 (modal)
  horizonChanges = 40,   // win_phor Win2 (modal)
  sharePercent = 61,     // win_edit Win2 (modal)
  pastePercent = 62,     // win_edit Win3 (modal)
  renameItem = 63,       // win_edit Win4 (modal)

  // table editors, one per area of the input tree
  salesEditor = 90,           // win_shor
  equityEditor = 91,          // win_ehor
  productionCostEditor = 92,  // win_pcho
  investmentEditor = 93,      // win_inho
  costCentreEditor = 94,      // win_ccho
  economicItemEditor = 95,    // win_eiho
  loanEditor = 96,            // win_loho

  // results
  results = 29,            // win_res: one result table or chart
  chartDefaults = 50,      // win_gra Win1 (modal)
  chartPeriods = 51,       // win_gra Win2 (modal): the range of a chart
  chartProjects = 52,      // win_gra Win4 (modal): the projects a chart is drawn across
  chartSeries = 53,        // win_gra Win5 (modal): the change a chart shows
  calculation = 64,        // win_cal Win1 (modal)
  sensitivity = 74,        // win_sens Win1 (modal)
  switching = 75,          // win_sens Win2 (modal)
  singleNotice = 81,       // win_pes Win2 (modal)
  comparisonProject = 83,  // win_diff (modal): the project a table is compared with
  warnings = 82,           // win_cal Win2 (modal)
  comparison = 85,         // win_cdm Win1: the projects side by side

  // printing
  printSelection = 44,  // win_pri Win1 (modal)
  printOptions = 45,    // win_pri Win2 (modal)
  printProgress = 46,   // win_pri Win3 (modal)
  logo = 47,            // win_pri Win4 (modal)

  // the program
  language = 41,         // win_dsp Win1 (modal)
  colours = 42,          // win_dsp Win2 (modal)
  displayLists = 43,     // win_dsp Win4: no command opens it
  templateChooser = 48,  // win_load (modal)
  projectFile = 49,      // the project file dialog: open, save as, save as template
  about = 54,            // win_adv (modal)
  calculator = 70,       // win_pc (modal)
  defaults = 71,         // win_def Win1 (modal)
  numberFormat = 80,     // win_def Win2 (modal)

  // the message boxes of win_err (their kind is their help context)
  messageBox = 55,      // Win_ew1 and Win_ew5: error and notice
  yesNoCancelBox = 57,  // Win_ew3
  okCancelBox = 58,     // Win_ew4
  yesNoBox = 60,        // Win_ew6 and Win_ew7
};

// The kind's number (the help context, the print list's window kind).
constexpr int kind_number(WindowKind kind) { return static_cast<int>(kind); }

// A window below the main and the project windows: an input, results or
// editor window, or a dialog.
constexpr bool is_item_window(WindowKind kind) { return kind != WindowKind::main && kind != WindowKind::project; }
// The set-up windows (kinds up to the discounting): while one is open no
// window of the areas that depend on the set-up may open.
constexpr bool is_setup_window(WindowKind kind) {
  return is_item_window(kind) && kind_number(kind) <= kind_number(WindowKind::currencyNotes);
}
// The table editors of the areas of the input tree.
constexpr bool is_table_editor(WindowKind kind) {
  return kind_number(kind) >= kind_number(WindowKind::salesEditor) &&
         kind_number(kind) <= kind_number(WindowKind::loanEditor);
}
// The windows whose object is a group-window record (table editors and the
// economic overview) rather than an input item.
constexpr bool edits_group_record(WindowKind kind) {
  return kind == WindowKind::economicOverview || is_table_editor(kind);
}
