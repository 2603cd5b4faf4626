/*
 * Sends the model's message boxes through one file-wide table of function pointers, so the model
 * can ask questions without knowing any window. The table starts with silent answers, and
 * installing or resetting hooks changes what later calls reach. Message texts are looked up by
 * number and filled in here, also for the start-up failure that ends the program.
 */
#include "model/text/message_boxes.h"

#include <string>

#include "model/text/texts.h"
#include "toolkit/core/core.h"

namespace {

// Message n is text 1001 + n.
constexpr int firstMessageText = 1001;

int answer_zero(int, const char*) { return 0; }
int answer_cancel(int, const char*) { return 1; }
int answer_no(int, const char*) { return 3; }
int answer_cancel_all(int, const char*, int) { return 1; }

// The order follows the members of MessageBoxHooks: error and notice give 0, yes/no gives 3, and
// the other questions give 1, so an unanswered question never counts as consent.
const MessageBoxHooks defaultHooks = {answer_zero, answer_zero,   answer_cancel,
                                      answer_no,   answer_cancel, answer_cancel_all};
MessageBoxHooks hooks = defaultHooks;

}  // namespace

void set_message_box_hooks(const MessageBoxHooks& h) {
  // A null member falls back to the default, not to the box installed before, so no pointer in the
  // table is ever null and the callers need no check.
  hooks.showErrorBox = h.showErrorBox ? h.showErrorBox : defaultHooks.showErrorBox;
  hooks.showNoticeBox = h.showNoticeBox ? h.showNoticeBox : defaultHooks.showNoticeBox;
  hooks.askOkCancel = h.askOkCancel ? h.askOkCancel : defaultHooks.askOkCancel;
  hooks.askYesNo = h.askYesNo ? h.askYesNo : defaultHooks.askYesNo;
  hooks.askYesNoCancel = h.askYesNoCancel ? h.askYesNoCancel : defaultHooks.askYesNoCancel;
  hooks.askYesAllNoCancel = h.askYesAllNoCancel ? h.askYesAllNoCancel : defaultHooks.askYesAllNoCancel;
}

MessageBoxHooks message_box_hooks() { return hooks; }

void reset_message_box_hooks() { hooks = defaultHooks; }

int show_error_box(int message, const char* argument) { return hooks.showErrorBox(message, argument); }
int show_notice_box(int message, const char* argument) { return hooks.showNoticeBox(message, argument); }
int ask_ok_cancel(int message, const char* argument) { return hooks.askOkCancel(message, argument); }
int ask_yes_no(int message, const char* argument) { return hooks.askYesNo(message, argument); }
int ask_yes_no_cancel(int message, const char* argument) { return hooks.askYesNoCancel(message, argument); }
int ask_yes_all_no_cancel(int message, const char* argument, int allowAll) {
  return hooks.askYesAllNoCancel(message, argument, allowAll);
}

// Message 48 reads text 1049. Only the first "%s" is replaced, and percent signs inside the
// argument stay as they are.
std::string message_text(int message, const std::string& argument) {
  std::string text = text_by_number(firstMessageText + message, 0);
  const std::size_t place = text.find("%s");
  if (place != std::string::npos) text.replace(place, 2, argument);
  return text;
}

void fail_on_file_error(const char* path, int message) {
  const std::string file = path ? path : "";
  show_error_box(message, file.c_str());
  // Before any language is loaded (or with a text that has no place for
  // the path) a plain English line.
  std::string text = message_text(message, file);
  // An empty path is found in any text, so then only an empty text leads to the English line.
  if (text.empty() || text.find(file) == std::string::npos) {
    text = file + (message == messageFileDamaged ? ": the file does not have the size of its kind, or it is damaged"
                                                 : ": the file cannot be read or written");
  }
  Core_FatalExit(text.c_str());
}
