/*
 * Plays the user for modal windows that open while a test case acts. run_cases installs
 * on_modal_run as the hook, which answers a message box on the spot and puts off other windows to
 * a zero-delay timer. That timer runs the front entry of modalSteps if its kind matches, then
 * leaves the window. A case therefore queues its steps in the order its windows will open, and
 * boxesShown collects the box texts as they come.
 */
#include "modal_script.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "framework/commands.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace modal_script {

std::deque<ModalStep> modalSteps;
std::vector<std::string> boxesShown;
std::string boxPicture = "box";
std::function<void(VgmWidget* box)> whileBoxShown;

namespace {

// The box's text without the line ends the box breaks its lines with.
std::string box_text(VgmWidget* box) {
  constexpr int textChild = 1;
  std::string text;
  for (char c : Tkit_EditText(Vgm_Child(box, textChild)))
    if (c != '\r') text += c;
  return text;
}

}  // namespace

// A kind not listed here takes the dialog path in on_modal_run: its text is not recorded and it is
// left by Escape.
bool is_message_box(WindowKind kind) {
  return kind == WindowKind::messageBox || kind == WindowKind::okCancelBox || kind == WindowKind::yesNoBox ||
         kind == WindowKind::yesNoCancelBox;
}

void answer_box(VgmWidget* box) {
  boxesShown.push_back(box_text(box));
  if (whileBoxShown) whileBoxShown(box);
  // The text is already in boxesShown, so the count includes this box: with the name "box" the
  // pictures are box, box_2, box_3.
  render_test_picture(box, boxPicture + (boxesShown.size() > 1 ? "_" + std::to_string(boxesShown.size()) : ""));
  for (const char* name : {"NoBut", "CancelBut", "OkBut"}) {
    if (VgmWidget* button = Vgm_ChildByName(box, name)) {
      user::click(button);
      return;
    }
  }
}

void leave_dialog(VgmWidget* w) {
  // Asked again before each attempt, because the one before may have ended the run or destroyed
  // the window.
  const auto open = [w] { return Vgm_WindowExists(w) && !modal_run_ended(w); };
  if (!open()) return;
  user::activate(w);
  user::press(keys::Escape);
  Vgm_ProcessEvents();
  VgmWidget* cancel = Vgm_ChildByName(w, "CancelBut");
  if (open() && cancel && user::enabled(cancel)) user::click(cancel);
  Vgm_ProcessEvents();
  if (open()) system_close(w);
}

void on_modal_run(VgmWidget* w) {
  const WindowContext* ctx = context_of_window(w);
  if (!ctx) return;
  if (is_message_box(ctx->kind)) {
    answer_box(w);
    return;
  }
  const WindowKind kind = ctx->kind;
  // The kind is captured by value, so the timer does not need the window's context to find the
  // step.
  QTimer::singleShot(0, [w, kind] {
    if (!modalSteps.empty() && modalSteps.front().kind == kind) {
      // Copied and popped before it runs: the step may open another modal window, whose own timer
      // must find the next step at the front.
      const ModalStep step = modalSteps.front();
      modalSteps.pop_front();
      step.act(w);
    }
    leave_dialog(w);
    user::end_left_open(w, "Escape, its Cancel and its close box");
  });
}

std::vector<std::string> boxes_during(const std::string& picture, const std::function<void()>& action) {
  boxesShown.clear();
  boxPicture = picture;
  action();
  Vgm_ProcessEvents();
  return boxesShown;
}

std::string only(const std::vector<std::string>& texts) {
  EXPECT_EQ(texts.size(), 1u) << "the boxes shown";
  return texts.empty() ? std::string() : texts.front();
}

VgmWidget* child(VgmWidget* window, const char* name) {
  VgmWidget* c = Vgm_ChildByName(window, name);
  EXPECT_NE(c, nullptr) << name;
  return c;
}

void leave_windows(VgmWidget* projectWindow) {
  for (VgmWidget* w = Tkit_MdiActiveWindow(); w && w != projectWindow; w = Tkit_MdiActiveWindow()) {
    // A window that stays open would be the active one again and the loop would never end.
    if (!user::leave(w)) break;
  }
  Vgm_ActivateWindow(projectWindow);
}

InputItem* item_named(InputItem* node, int kind, const std::string& name, int slot) {
  for (; node; node = node->nextSibling) {
    if (node->kind == kind && item_name(node->nameNumber, node->listKind, 0, slot) == name) return node;
    // Depth first: an item's whole subtree is searched before its next sibling.
    if (InputItem* found = item_named(node->firstChild, kind, name, slot)) return found;
  }
  return nullptr;
}

VgmWidget* table_editor_of(const typed::Program& p, InputItem* item) {
  user::choose_command(p.projectWindow, commandTableEditors);
  EXPECT_TRUE(outline_driver::double_click_item(item, p.slot));
  return Tkit_MdiActiveWindow();
}

void run_cases(const std::vector<Case>& cases) {
  Vgm_SetModalHook(on_modal_run);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const typed::Program p = typed::open_program(c.project);
    ASSERT_GE(p.slot, 0);
    // A step left over from a failed case would otherwise block or answer the next case's windows.
    modalSteps.clear();
    EXPECT_EQ(c.seen(p), c.reads);
    EXPECT_TRUE(modalSteps.empty()) << "a window of the case did not come up";
    leave_windows(p.projectWindow);
    for (ProjectSlot& s : slots) s.modified = 0;
    close_projects(0, 1, 1, 0);
  }
  Vgm_SetModalHook(nullptr);
}

}  // namespace modal_script
