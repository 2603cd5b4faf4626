// The message boxes as windows ("Win_ew1", "Win_ew3" .. "Win_ew7" of
// resource module "win_err"). The model asks them through the hooks of
// model/text/message_boxes.h; install_message_boxes puts these in.
#pragma once

#include <string>

#include "model/text/message_boxes.h"

// Which box a question uses.
enum MessageBoxKind {
  boxError,           // show_error_box: OK -> 0
  boxYesNoCancel,     // ask_yes_no_cancel: Yes 2, No 3, Cancel 1
  boxOkCancel,        // ask_ok_cancel: OK 0, Cancel 1
  boxNotice,          // show_notice_box: OK -> 0
  boxYesNo,           // ask_yes_no: Yes 2, No 3
  boxYesAllNoCancel,  // ask_yes_all_no_cancel: Yes 2, All 4, No 3, Cancel 1
};

// Shows message n in a box of that kind and returns the code of the button
// pressed (a box closed by the system gives its Cancel, its No or its OK).
int run_message_box(MessageBoxKind kind, int n, const char* argument, int allowAll);
// The numbered messages are 1..54; the calculation's refusals of unusable
// inputs follow as 55..58 (the engine's CalcInputMessage), and the framework
// adds messages of its own after them.
inline constexpr int lastNumberedMessage = 54;
inline constexpr int lastCalculationMessage = 58;
// The text of message n: text 1001 + n with the argument put in place of its
// "%s" (plain substitution); an empty text for n below 1 or without a text.
std::string message_text(int n, const char* argument);
// Message 28 of ask_ok_cancel: text 1029 with the last calculation time m of
// the current slot, the argument (a count k) and k x m, each a duration.
std::string duration_forecast_text(const char* argument);
// A duration given in minutes: below a minute in seconds with one decimal
// (at least 0.1), else in minutes with two, in the number format of the
// defaults.
std::string duration_text(double minutes);
// Makes the boxes the ones the model asks.
void install_message_boxes();

// A file error: message 48 (or the message given, messageFileDamaged for a
// file that is there but damaged) with the path. During start-up, before a
// project can be loaded, it ends the program (fail_on_file_error);
// afterwards it only reports and returns 0, so that the caller fails the
// operation and no loaded project is lost.
int report_file_error(const char* path, int message = messageFileError);
// While one lives, report_file_error tells each file's error once: one OK
// that reads and writes a file several times (the fonts file, for the
// face stored and again for the fonts applied) says once that it failed.
class FileErrorsOnce {
 public:
  FileErrorsOnce();
  ~FileErrorsOnce();
  FileErrorsOnce(const FileErrorsOnce&) = delete;
  FileErrorsOnce& operator=(const FileErrorsOnce&) = delete;
};
// Start-up ends (1) when the first project can be loaded.
void set_startup_finished(int finished);
int startup_finished();
