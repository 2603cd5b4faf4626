#include "framework/message_box_window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <utility>

#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_opening.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// Every box has its buttons, from left to right, as its children from this
// one on (resources/modules/win_err.res).
constexpr int firstButtonChild = 2;

// The n-th button of a box, from the left.
VgmWidget* box_button(VgmWidget* box, int n) { return Vgm_Child(box, firstButtonChild + n); }

struct BoxLayout {
  const char* window;
  WindowKind windowKind;
  int titleText;
  int buttons;
  int labels[4];
  int codes[4];
  int closedCode;  // the answer when the system closes the box
};

// The titles say what a box wants of the user: "Error", "Note" (to take
// in) or "Question" (every box with a choice); a box without a title read
// "varnok", and "Note" stood over questions.
constexpr int titleError = 1000;
constexpr int titleNote = 1001;
constexpr int titleQuestion = 1370;

const BoxLayout boxLayouts[] = {
    {"Win_ew1", WindowKind::messageBox, titleError, 1, {65}, {answerOk}, answerOk},
    {"Win_ew3",
     WindowKind::yesNoCancelBox,
     titleQuestion,
     3,
     {75, 76, 66},
     {answerYes, answerNo, answerCancel},
     answerCancel},
    {"Win_ew4", WindowKind::okCancelBox, titleQuestion, 2, {65, 66}, {answerOk, answerCancel}, answerCancel},
    {"Win_ew5", WindowKind::messageBox, titleNote, 1, {65}, {answerOk}, answerOk},
    {"Win_ew6", WindowKind::yesNoBox, titleQuestion, 2, {75, 76}, {answerYes, answerNo}, answerNo},
    {"Win_ew7",
     WindowKind::yesNoBox,
     titleQuestion,
     4,
     {75, 78, 76, 66},
     {answerYes, answerYesToAll, answerNo, answerCancel},
     answerCancel},
};

int startupDone = 0;

// The units of a duration: "%s seconds" and "%s minutes".
constexpr int textSeconds = 1303;
constexpr int textMinutes = 1304;

// A button ends the run with its code, kept in its user data.
long box_button_event(VgmWidget* button, int event, void* data) {
  if (event == Ev_ButtonPressed) {
    Vgm_EndModal(Vgm_WindowOf(button), static_cast<int>(reinterpret_cast<std::intptr_t>(Vgm_UserData(button))));
    return 0;
  }
  return Vgm_DefaultHandler(button, event, data);
}

// Escape answers as closing the box does (Cancel, or the only OK, or No).
long box_window_event(VgmWidget* box, int event, void* data) {
  if (event == Ev_Key && Vgm_KeyKind() == KeyKind_Cancel) {
    Vgm_EndModal(box, -1);
    return 0;
  }
  return handle_common_window_event(box, event, data);
}

void replace_first(std::string& text, const std::string& place, const std::string& value, std::size_t* from) {
  std::size_t at = text.find(place, *from);
  if (at == std::string::npos) return;
  text.replace(at, place.size(), value);
  *from = at + value.size();
}

// The box is as wide as its text field and this much more; the window
// system's frame adds about as much as this on either side.
constexpr int boxBesideField = 80;
constexpr int frameSide = 8;

// Sizes the box to its text and places it over the main window's area.
void lay_out_box(VgmWidget* w, VgmWidget* field, const BoxLayout& layout, const std::string& text) {
  const int b = layout.buttons;
  const int wmin = 140 * b - 60;
  VgmRect big{0, 0, 2000, 2000};
  int tw = 0, th = 0;
  const int flags = VgmText_Left | VgmText_Top | VgmText_Wrap;
  Vgm_MeasureTextInRect(field, text.c_str(), &big, flags, &tw, &th);
  int screenWidth = 0, screenHeight = 0;
  Vgm_ScreenSize(&screenWidth, &screenHeight);
  // The box with its frame stays on the screen: a field as wide as the
  // screen made the box stick out by its margins (1608 pixels on 1600).
  const int widest = std::max(wmin, screenWidth - boxBesideField - 2 * frameSide);
  int width = std::min(std::max(wmin, tw + 20), widest);
  if (width < tw + 20) {
    // The text wraps in the widest field the screen holds: measured again
    // at that width, so that every line shows.
    VgmRect narrow{0, 0, std::max(1, width - 20), 20000};
    Vgm_MeasureTextInRect(field, text.c_str(), &narrow, flags, &tw, &th);
  }
  // The text's height as the field shows it, its margins with it: the
  // measured lines alone left the last one cut off at the field's foot.
  th = Tkit_EditHeightForText(field, th);
  VgmRect fieldRect;
  Vgm_GetRect(field, &fieldRect);
  Vgm_MoveWidget(field, fieldRect.x, fieldRect.y, width, std::max(th, 40));
  const int boxWidth = width + boxBesideField;
  const int boxHeight = std::max(th + 80, 120);
  int ax = 0, ay = 0, aw = 0, ah = 0;
  VgmRect area;
  if (Tkit_MdiClientRect(&area)) {
    ax = area.x, ay = area.y, aw = area.width, ah = area.height;
  } else {
    Vgm_ScreenSize(&aw, &ah);
  }
  // The size is the client area's, so that the buttons below the text
  // show whatever frame the window system draws.
  // Centred over the area, and moved in where that would put its frame off
  // the screen's side (an area that does not start at the screen's edge).
  const int x = std::clamp(ax + aw / 2 - boxWidth / 2, frameSide,
                           std::max(frameSide, screenWidth - boxWidth - frameSide));
  Vgm_SetWindowRect(w, x, ay + ah / 2 - boxHeight / 2 - 50, boxWidth, boxHeight);
  // Sized to what it says, the box is not for resizing: the window system
  // drew a resize handle under the buttons, as if the box were cut off.
  Vgm_FixWindowSize(w);
  for (int i = 0; i < b; ++i) {
    VgmWidget* button = box_button(w, i);
    VgmRect own;
    Vgm_GetRect(button, &own);
    Vgm_MoveWidget(button, (width - (wmin - 40)) / 2 + 140 * i, std::max(th + 40, 80), own.width, own.height);
  }
}

int error_box(int n, const char* argument) { return run_message_box(boxError, n, argument, 0); }
int notice_box(int n, const char* argument) { return run_message_box(boxNotice, n, argument, 0); }
int ok_cancel_box(int n, const char* argument) { return run_message_box(boxOkCancel, n, argument, 0); }
int yes_no_box(int n, const char* argument) { return run_message_box(boxYesNo, n, argument, 0); }
int yes_no_cancel_box(int n, const char* argument) { return run_message_box(boxYesNoCancel, n, argument, 0); }
int yes_all_no_cancel_box(int n, const char* argument, int allowAll) {
  return run_message_box(boxYesAllNoCancel, n, argument, allowAll);
}

}  // namespace

std::string message_text(int n, const char* argument) {
  // Every numbered message is shown: a list of the allowed numbers would
  // silence each message added after it (an empty box tells the user
  // nothing).
  if (n < 1) return std::string();
  std::string text = text_by_number(1001 + n, 0);
  // Filled by substitution, never used as a format: a text cannot make the
  // program read or write memory.
  if (argument) {
    std::size_t from = 0;
    replace_first(text, "%s", argument, &from);
  }
  return text;
}

namespace {

constexpr double secondsPerMinute = 60.0;

// A duration as it is told: below a minute in tenths of a second (a
// calculation shorter than the clock's step still took a tenth), else in
// hundredths of a minute; in minutes.
double told_minutes(double minutes) {
  constexpr double shortestSeconds = 0.1;
  if (minutes < 1.0) {
    const double seconds = std::max(std::round(minutes * secondsPerMinute * 10.0) / 10.0, shortestSeconds);
    return seconds / secondsPerMinute;
  }
  return std::round(minutes * 100.0) / 100.0;
}

}  // namespace

std::string duration_text(double minutes) {
  const double told = told_minutes(minutes);
  const bool inSeconds = told < 1.0;
  const double value = inSeconds ? told * secondsPerMinute : told;
  char plain[64];
  std::snprintf(plain, sizeof plain, inSeconds ? "%.1f" : "%.2f", value);
  std::string number = plain;
  format_number_text(number, 0);
  std::string text = text_by_number(inSeconds ? textSeconds : textMinutes, 0);
  std::size_t from = 0;
  replace_first(text, "%s", number, &from);
  return text;
}

std::string duration_forecast_text(const char* argument) {
  const double m = currentSlot >= 0 && currentSlot < slotCount ? slots[currentSlot].calcMinutes : 0.0;
  const long k = argument ? std::strtol(argument, nullptr, 10) : 0;
  std::string text = text_by_number(1029, 0);
  std::size_t from = 0;
  replace_first(text, "%s", duration_text(m), &from);
  replace_first(text, "%s", argument ? argument : "", &from);
  // The whole is the steps times the time told for one, so that the two
  // agree (6 steps at 0.1 seconds read "about 0.2 seconds" from the
  // unrounded 0.03).
  replace_first(text, "%s", duration_text(static_cast<double>(k) * told_minutes(m)), &from);
  return text;
}

int run_message_box(MessageBoxKind kind, int n, const char* argument, int allowAll) {
  const BoxLayout& layout = boxLayouts[kind];
  VgmWidget* w = Vgm_LoadWindow("win_err", layout.window);
  if (!w) {
    std::cerr << "message box " << layout.window << " of module win_err is missing: " << Res_LastErrorText() << "\n";
    return layout.closedCode;
  }
  make_window_context(nullptr, layout.windowKind, w, currentSlot);
  Res_SetCallback(w, box_window_event);
  for (int i = 0; i < layout.buttons; ++i) {
    VgmWidget* button = box_button(w, i);
    Vgm_SetUserData(button, reinterpret_cast<void*>(static_cast<std::intptr_t>(layout.codes[i])));
    Res_SetCallback(button, box_button_event);
  }
  const std::string text = kind == boxOkCancel && n == messageDurationForecast ? duration_forecast_text(argument)
                                                                               : message_text(n, argument);
  VgmWidget* field = Vgm_ChildByName(w, "MessageTEd");
  lay_out_box(w, field, layout, text);
  Vgm_ShowWindow(w);
  Vgm_SetWindowTitle(w, text_by_number(layout.titleText, 0));
  for (int i = 0; i < layout.buttons; ++i) Tkit_ButtonSetLabel(box_button(w, i), text_by_number(layout.labels[i], 0));
  if (kind == boxYesAllNoCancel && !allowAll) Vgm_Enable(Vgm_ChildByName(w, "AllBut"), 0);
  Vgm_Beep();
  set_field_label(field, 0, 0);
  Tkit_EditSetText(field, text.c_str());
  // The first button answers Return, as in the system's own boxes.
  Vgm_SetFocus(box_button(w, 0));
  int code = run_modal_box(w);
  if (code < 0) code = layout.closedCode;
  free_window_context(w);
  Vgm_CloseWindow(w);
  Vgm_UpdateDisplay();
  return code;
}

void install_message_boxes() {
  MessageBoxHooks hooks{};
  hooks.showErrorBox = error_box;
  hooks.showNoticeBox = notice_box;
  hooks.askOkCancel = ok_cancel_box;
  hooks.askYesNo = yes_no_box;
  hooks.askYesNoCancel = yes_no_cancel_box;
  hooks.askYesAllNoCancel = yes_all_no_cancel_box;
  set_message_box_hooks(hooks);
}

namespace {

int errorsOnceDepth = 0;
std::set<std::pair<std::string, int>> errorsTold;

}  // namespace

FileErrorsOnce::FileErrorsOnce() { ++errorsOnceDepth; }

FileErrorsOnce::~FileErrorsOnce() {
  if (--errorsOnceDepth == 0) errorsTold.clear();
}

int report_file_error(const char* path, int message) {
  if (!startupDone) fail_on_file_error(path, message);
  if (errorsOnceDepth > 0 && !errorsTold.emplace(path ? path : "", message).second) return 0;
  show_error_box(message, path);
  return 0;
}

void set_startup_finished(int finished) { startupDone = finished ? 1 : 0; }

int startup_finished() { return startupDone; }
