// The program's commands by number. A command's number is the id of its
// menu item, the command of its tool-bar button and the number of its text
// (the item's label and the button's hint); the menus of a bar are found by
// the number of their entry in it. Numbers the program gives no action (17,
// 26, 38, 44, 49, 50, 58, 59 as menus, 1108 to 1152, 1174) do nothing.
#pragma once

enum Command : int {
  // menus of the bars
  menuFile = 9,
  menuView = 17,
  menuEdit = 26,
  menuOptions = 38,
  menuPrint = 44,
  menuCalculation = 49,
  menuChart = 50,
  menuWindow = 58,
  menuHelp = 59,

  // file
  commandNewProject = 10,
  commandOpenProjectFile = 11,
  commandCloseProject = 12,
  commandSave = 13,
  commandSaveAs = 14,
  commandSaveAsTemplate = 15,
  commandExit = 16,

  // view modes of the project window
  commandViewInputs = 18,
  commandViewResultsTree = 19,
  commandViewResults = 21,

  // calculation
  commandCalculate = 20,
  commandSensitivity = 22,
  commandNeverEnabledA = 23,  // offered by no rule: never enabled
  commandNeverEnabledB = 24,
  commandNeverEnabledC = 25,
  commandWarnings = 937,
  commandCompareProjects = 1175,
  commandCalculator = 28,

  // options
  commandDefaults = 27,
  commandClassicWindows = 39,
  commandTableEditors = 40,
  commandExpandBranches = 41,
  commandLanguage = 42,
  commandColours = 43,

  // edit
  commandRemarks = 29,
  commandRename = 30,
  commandStructure = 31,
  commandDelete = 32,
  commandCopy = 33,
  commandCut = 34,
  commandCopyShare = 35,
  commandPaste = 36,
  commandEconomicCounterparts = 37,

  // print
  commandPrint = 45,
  commandAddToPrintList = 46,
  commandPrintSelection = 47,
  commandPrintOptions = 48,

  // a results window: its switches and chart dialogs
  commandChartGridLines = 51,
  commandChartLegend = 52,
  commandReadoutPanel = 53,
  commandFurtherSeries = 54,
  commandChartPeriods = 55,
  commandChartProjects = 56,
  commandChartSeries = 57,
  commandComparisonProject = 1107,
  commandNeverEnabledD = 1151,
  commandSingleNotice = 1153,

  // help
  commandHelpContents = 60,
  commandContextHelp = 61,
  commandHelpOnHelp = 62,
  commandShowHelpViewer = 64,  // the open help viewer in front again
  commandAbout = 63,
  commandProductWebPage = 1176,
  commandMakerWebPage = 1177,

  // windows and projects
  commandCascade = 1154,
  commandTileHorizontally = 1155,
  commandTileVertically = 1156,
  commandNextProject = 1157,
  commandPreviousProject = 1158,
  commandNextItem = 1170,
  commandPreviousItem = 1171,
  commandNextItemWithoutStoring = 1172,
  commandPreviousItemWithoutStoring = 1173,

  // generated items: an open project, a window of a project, a recent file
  commandOpenProject = 2000,
  commandProjectWindow = 2001,
  commandRecentFile = 2002,
};

// What the clipboard commands do (the mode of the clipboard command).
enum ClipboardMode : int {
  clipboardCopy = 1,
  clipboardCut = 2,
  clipboardCopyShare = 3,  // copies a share of each value, leaves the rest
  clipboardPaste = 4,
};

// Fixed items carry numbers up to this one; generated items come after it.
inline constexpr int lastFixedCommand = 1999;
// Tool-bar buttons carry commands up to this one.
inline constexpr int lastToolBarCommand = 9999;
