// The program's messages by number (the text of message n is text 1001 + n)
// and the answers of the message boxes (model/text/message_boxes.h). The
// refusals of the calculation's input check (55 to 58 and 61) are the
// engine's (engine/calc_input_check.h).
#pragma once

enum Message : int {
  messageStoreChanges = 1,         // "%s has been changed. Do you want to store the changes?"
  messageKeepDialogChanges = 2,    // a dialog left by Cancel with changes: keep them?
  messageNegativeBalance = 3,      // equity: the balance would become negative
  messageDeleteEntries = 4,        // delete the selected entries? (also the refusal of an item without a window)
  messageConstructionTooLong = 5,  // more than 120 construction months
  messageProductionYears = 6,      // production years outside 1..50 or before the detail months end
  messageDetailMonths = 7,         // detail months outside 0..24 or past the horizon end
  messageReplaceFile = 8,          // a file of that name exists: replace it?
  messageOperationFailed = 9,
  messageOtherKindOpen = 10,  // a window of the other mode is open for the same items
  messageKeyDoesNotFit = 11,
  messageCostCentresDropped = 12,
  messageFinancialWindowOpen = 13,  // an economic window while its financial items' window is open
  messageValuationOpen = 14,
  messageSameDataOpen = 15,  // another window on the same data is open
  messageNoTable = 16,
  messageApplyAllocationKey = 17,
  messageWorkingCapitalRefused = 18,
  messageLoanDatesCorrected = 19,
  messageRateDatesMoved = 20,
  messageKeepBackup = 22,
  messageConstructionMonths = 23,  // construction months outside 0..11
  messagePeriodTableChanged = 24,  // OK/Cancel before a refit
  messageApplyChanges = 27,
  messageDurationForecast = 28,
  messageIrrLowered = 29,
  messageIrrRaised = 30,
  messageNpvLowered = 31,
  messageNpvRaised = 32,
  messageChartsNoClipboard = 33,
  messagePageTooSmall = 35,
  messageAllSlotsInUse = 36,  // close the least recently used project to make room?
  messageFileDamaged = 41,    // a file not of its kind's size, or damaged
  messageTemplateOutsideWork = 42,
  messageRescaleCosts = 47,
  messageFileError = 48,  // a file cannot be read or written
  messageDeleteItem = 52,
  messageLoanDateForAll = 53,
  messageEmptyTemplate = 54,
  messageWindowNotAvailable = 59,  // a window kind this version does not have
  messageGivenText = 60,           // the argument as it stands
  messageNothingToPrint = 62,
  messageItemWindowNotAvailable = 299,  // the window of a named item is not in this version
  messageFileInUse = 300,               // the file of another loaded project
  messageNoHelp = 301,
  messageHelpDamaged = 869,  // the help file's pages cannot be read
  messageEntriesNotPrinted = 349,  // the entries of a print run that printed no page
  messageDeleteValuation = 509,     // the marker of a valued item: delete its economic valuation?
  messageDeleteAllValuations = 510,  // the marker of the input root: delete every valuation?
  messageChooseTemplate = 959,       // OK in the template chooser without a template chosen
};

// A reader's error e (1 to 8) of a project or picture file: message 36 + e
// with the path.
constexpr int read_error_message(int error) { return messageAllSlotsInUse + error; }

// The codes the boxes return: ask_ok_cancel 0 or 1; the yes/no questions 2,
// 3, 4 (yes to all) or 1.
enum Answer : int {
  answerOk = 0,
  answerCancel = 1,
  answerYes = 2,
  answerNo = 3,
  answerYesToAll = 4,
};
