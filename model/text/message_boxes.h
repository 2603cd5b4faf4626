// The message boxes as the model calls them. Each shows message n (text
// 1001 + n with the argument put into it) and returns the code of the
// pressed button. The GUI installs the real boxes; until then (and in tests
// that install their own answers) the defaults below answer without showing
// anything.
#pragma once

#include <string>

#include "model/text/messages.h"

struct MessageBoxHooks {
  int (*showErrorBox)(int message, const char* argument);                     // -> 0
  int (*showNoticeBox)(int message, const char* argument);                    // -> 0
  int (*askOkCancel)(int message, const char* argument);                      // -> 0 OK, 1 Cancel
  int (*askYesNo)(int message, const char* argument);                         // -> 2 Yes, 3 No
  int (*askYesNoCancel)(int message, const char* argument);                   // -> 2, 3, 1 Cancel
  int (*askYesAllNoCancel)(int message, const char* argument, int allowAll);  // -> 2, 4, 3, 1
};

// Installs the boxes; a null member keeps the default of that box.
void set_message_box_hooks(const MessageBoxHooks& hooks);
// The boxes installed now (to put them back after a while).
MessageBoxHooks message_box_hooks();
// Back to the defaults: no box is shown; error and notice give 0, the
// questions Cancel (1) or, for yes/no, No (3).
void reset_message_box_hooks();

int show_error_box(int message, const char* argument);
int show_notice_box(int message, const char* argument);
int ask_ok_cancel(int message, const char* argument);
int ask_yes_no(int message, const char* argument);
int ask_yes_no_cancel(int message, const char* argument);
int ask_yes_all_no_cancel(int message, const char* argument, int allowAll);

// The text of message n with the argument put in its place (plainly, never
// as a format); empty while no language is loaded.
std::string message_text(int message, const std::string& argument);

// Shows the message (48 unless told) with the path and ends the program
// (Core_FatalExit) with the same text, so that what is wrong with the file
// is said where the program's end is recorded too. Only for start-up,
// before a project can be loaded; later a file error is reported and the
// operation fails (report_file_error, framework/message_box_window.h).
[[noreturn]] void fail_on_file_error(const char* path, int message = messageFileError);
