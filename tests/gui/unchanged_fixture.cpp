#include "unchanged_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/close_protocol.h"
#include "gui_test_support.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace unchanged {

std::string key_text(const InputItem* item) {
  std::string text = std::to_string(item->kind);
  for (int i = 0; i < 8 && item->key[i]; ++i) text += "." + std::to_string(item->key[i]);
  return text;
}

namespace {

InputItem* find_key(InputItem* node, const std::string& key) {
  for (; node; node = node->nextSibling) {
    if (node->level > 0 && key_text(node) == key) return node;
    if (InputItem* found = find_key(node->firstChild, key)) return found;
  }
  return nullptr;
}

}  // namespace

InputItem* item_of_key(const std::string& key, int slot) { return find_key(slots[slot].data.inputRoot, key); }

void click_button(VgmWidget* button) {
  VgmRect r;
  Vgm_GetRect(button, &r);
  click_at(button, r.width / 2, r.height / 2);
  Vgm_ProcessEvents();
}

}  // namespace unchanged

namespace {

using unchanged::cancelButton;
using unchanged::click_button;

std::vector<int>* recorded = nullptr;

// The boxes are recorded; a question is answered so that nothing is
// stored: Cancel, or No.
constexpr int answerCancel = 1;
constexpr int answerNo = 3;
int record_box(int n, const char*) {
  if (recorded) recorded->push_back(n);
  return 0;
}
int cancel_box(int n, const char*) {
  record_box(n, nullptr);
  return answerCancel;
}
int no_box(int n, const char*) {
  record_box(n, nullptr);
  return answerNo;
}
int no_save(int n, const char*, int) {
  record_box(n, nullptr);
  return answerNo;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first place where two files differ, for the message of a failure.
std::string first_difference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  char text[120];
  std::snprintf(text, sizeof text, "sizes %zu and %zu, first difference at byte %zu", a.size(), b.size(), i);
  return text;
}

std::vector<VgmWidget*> open_windows() {
  std::vector<VgmWidget*> out;
  for (int i = 0; i < Tkit_MdiWindowCount(); ++i) out.push_back(Tkit_MdiWindowAt(i));
  return out;
}

VgmWidget* new_window(const std::vector<VgmWidget*>& before) {
  for (VgmWidget* w : open_windows()) {
    bool known = false;
    for (VgmWidget* b : before) known = known || b == w;
    if (!known) return w;
  }
  return nullptr;
}

// A modal dialog that opens is answered, as its run starts, by a click on
// the button the case presses; a dialog without Cancel is cancelled by
// its close box.
const char* modalButton = nullptr;
VgmWidget* modalSeen = nullptr;
bool modalPressed = false;

void answer_modal(VgmWidget* dialog) {
  if (!modalButton || modalSeen) {
    system_close(dialog);
    return;
  }
  modalSeen = dialog;
  if (VgmWidget* b = Vgm_ChildByName(dialog, modalButton)) {
    modalPressed = true;
    click_button(b);
  } else {
    modalPressed = std::string(modalButton) == cancelButton;
    system_close(dialog);
  }
}

}  // namespace

void UnchangedTest::run(const std::string& file, const std::function<void()>& steps) {
  runWithSteps([&] {
    recorded = &boxes;
    MessageBoxHooks hooks{};
    hooks.showErrorBox = record_box;
    hooks.showNoticeBox = record_box;
    hooks.askOkCancel = cancel_box;
    hooks.askYesNo = no_box;
    hooks.askYesNoCancel = cancel_box;
    hooks.askYesAllNoCancel = no_save;
    set_message_box_hooks(hooks);
    Vgm_SetModalHook(answer_modal);
    ASSERT_NO_FATAL_FAILURE(open(file));
    steps();
    recorded = nullptr;
  });
}

void UnchangedTest::open(const std::string& file) {
  path = std::string(VARNOK_SOURCE_DIR) + "/" + file;
  original = file_bytes(path);
  ASSERT_FALSE(original.empty()) << path;
  boxes.clear();
  slot = open_project_file(path.c_str(), 0);
  ASSERT_GE(slot, 0);
  Vgm_ProcessEvents();
  ASSERT_EQ(slots[slot].resultsValid, 1) << "opening calculates";
  opened = project_file_bytes(slot);
  boxes.clear();
}

void UnchangedTest::reopen() {
  for (ProjectSlot& s : slots) s.modified = 0;
  close_projects(0, 1, 1, 0);
  Vgm_ProcessEvents();
  const std::string file = path.substr(std::string(VARNOK_SOURCE_DIR).size() + 1);
  open(file);
}

bool UnchangedTest::open_and_close(const Opener& opener, const char* button, const std::string& what) {
  const std::vector<VgmWidget*> before = open_windows();
  modalButton = button;
  modalSeen = nullptr;
  modalPressed = false;
  const bool reached = opener();
  modalButton = nullptr;
  if (!reached) {
    ADD_FAILURE() << what << ": the way to the window cannot be taken";
    return false;
  }
  if (modalSeen) {
    if (!modalPressed) ADD_FAILURE() << what << ": the dialog has no " << button;
    return modalPressed;
  }
  VgmWidget* window = new_window(before);
  if (!window) {
    ADD_FAILURE() << what << ": no window opened (" << boxes.size() << " boxes shown)";
    return false;
  }
  if (VgmWidget* b = Vgm_ChildByName(window, button)) {
    click_button(b);
  } else if (std::string(button) == cancelButton) {
    system_close(window);
  } else {
    ADD_FAILURE() << what << ": the window has no " << button;
    system_close(window);
    return false;
  }
  if (Vgm_WindowExists(window)) {
    ADD_FAILURE() << what << ": " << button << " left the window open";
    closeReason = closeCancel;
    boxes.clear();
    system_close(window);
    return false;
  }
  return true;
}

void UnchangedTest::check_unchanged(const Opener& forCancel, const Opener& forOk, const std::string& what) {
  boxes.clear();
  if (open_and_close(forCancel, cancelButton, what + ", Cancel")) {
    EXPECT_TRUE(boxes.empty()) << what << ": Cancel on the untouched window showed message " << boxes.front();
  }
  boxes.clear();
  bool changed = false;
  if (open_and_close(forOk, unchanged::okButton, what + ", OK")) {
    EXPECT_TRUE(boxes.empty()) << what << ": OK on the untouched window showed message " << boxes.front();
    const std::string now = project_file_bytes(slot);
    changed = now != opened || slots[slot].resultsValid != 1;
    EXPECT_TRUE(now == opened) << what << ": OK changed the project, " << first_difference(opened, now);
    EXPECT_EQ(slots[slot].resultsValid, 1) << what << ": OK put the results out of date";
  }
  if (changed) reopen();
}

void UnchangedTest::check_item(InputItem* item) {
  const std::string key = unchanged::key_text(item);
  const std::string what = key + " " + item_name(item->nameNumber, item->listKind, 0, slot);
  // The item is found again by its key: a case that opened the project
  // again has new items.
  auto by_double_click = [this, key] {
    InputItem* i = unchanged::item_of_key(key, slot);
    return i && outline_driver::double_click_item(i, slot);
  };
  auto by_return = [this, key] {
    InputItem* i = unchanged::item_of_key(key, slot);
    return i && outline_driver::press_return_on(i, slot);
  };
  check_unchanged(by_double_click, by_return, what);
}
