#include "unchanged_fixture.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/close_protocol.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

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

bool empty_economic_area(const InputItem* item) {
  if (item->kind != kindEconomic || item->firstChild) return false;
  const bool outputs = item->key[0] == 2 && item->key[1] == 0;
  const bool inputs = item->key[0] == 3 && (item->key[1] == 1 || item->key[1] == 2) && item->key[2] == 0;
  return outputs || inputs;
}

bool close_with(VgmWidget* window, const char* button) {
  if (VgmWidget* b = Vgm_ChildByName(window, button)) {
    user::click(b);
    return true;
  }
  // A window that only closes stores what changed as OK does.
  if (VgmWidget* close = Vgm_ChildByName(window, closeButton); close && std::string(button) == okButton) {
    user::click(close);
    return true;
  }
  if (std::string(button) != cancelButton) return false;
  system_close(window);  // a window without Cancel is cancelled by its close box
  return true;
}

bool choose_menu_command(VgmWidget* window, int command) {
  const WindowContext* ctx = context_of_window(window);
  if (!ctx || !ctx->menuBar) return false;
  const MenuPosition at = find_menu_command(ctx->menuBar, command);
  if (!at.menu || !Vgm_MenuItemEnabled(at.menu, at.index)) return false;
  Vgm_MenuChoose(at.menu, at.index);
  Vgm_ProcessEvents();
  return true;
}

}  // namespace unchanged

namespace {

using unchanged::cancelButton;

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

// The button the case closes its windows and dialogs with, while it runs,
// and whether the focus goes through their fields first.
const char* modalButton = nullptr;
bool modalTabbed = false;

// The focus moved by Tab from field to field until it comes back to where
// it started (a round of the window), at most a long window's round.
constexpr int longestRound = 60;
void tab_through(VgmWidget* window) {
  user::activate(window);
  VgmWidget* first = user::focused();
  for (int i = 0; i < longestRound; ++i) {
    user::tab();
    Vgm_ProcessEvents();
    if (!Vgm_WindowExists(window) || user::focused() == first) break;
  }
}

// With VARNOK_TEST_PICTURES set, a picture of each window as it opened
// (on the way to OK), named after the suite, the project and the case:
// two suites open the same item's window, one of them on to its dialog.
std::string pictureName;
std::string pictureProject;

void keep_picture(VgmWidget* window, const std::string& what) {
  if (!std::getenv("VARNOK_TEST_PICTURES") || !modalButton || std::string(modalButton) != unchanged::okButton) return;
  const std::string suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
  std::string name = "unchanged " + suite + " " + pictureProject + " " + what;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  render_test_picture(window, name);
}

// A modal dialog that opens is answered, as its run starts, by the next
// step of the case, or by a click on the case's button.
std::deque<UnchangedTest::ModalStep> modalSteps;
int modalRuns = 0;

void answer_modal(VgmWidget* dialog) {
  if (!modalButton) {
    system_close(dialog);
    return;
  }
  ++modalRuns;
  keep_picture(dialog, pictureName + " dialog " + std::to_string(modalRuns));
  if (modalSteps.empty()) {
    if (modalTabbed) tab_through(dialog);
    if (!unchanged::close_with(dialog, modalButton)) system_close(dialog);
    user::end_left_open(dialog, modalButton);
    return;
  }
  const UnchangedTest::ModalStep step = modalSteps.front();
  modalSteps.pop_front();
  step(dialog, modalButton);
  user::end_left_open(dialog, modalButton);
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
  pictureProject = file.substr(file.find_last_of('/') + 1, file.find('.') - file.find_last_of('/') - 1);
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

bool UnchangedTest::open_and_close(const Opener& opener, const Way& way, const char* button, bool tabbed,
                                   const std::string& what) {
  const std::vector<VgmWidget*> before = open_windows();
  modalButton = button;
  modalTabbed = tabbed;
  pictureName = what;
  modalSteps.assign(way.dialogs.begin(), way.dialogs.end());
  modalRuns = 0;
  struct Done {
    ~Done() {
      modalButton = nullptr;
      modalSteps.clear();
    }
  } done;
  if (!opener()) {
    ADD_FAILURE() << what << ": the way to the window cannot be taken";
    return false;
  }
  VgmWidget* window = new_window(before);
  if (!window) {
    // A dialog of the outline ran and was closed by its step.
    if (modalRuns > 0 && !way.inWindow && modalSteps.empty()) return true;
    ADD_FAILURE() << what << ": no window opened (" << boxes.size() << " boxes shown)";
    return false;
  }
  keep_picture(window, what);
  if (tabbed) tab_through(window);
  if (way.inWindow && !way.inWindow(window)) ADD_FAILURE() << what << ": a step in the window cannot be taken";
  if (!modalSteps.empty()) ADD_FAILURE() << what << ": a dialog did not open";
  if (!unchanged::close_with(window, button)) {
    ADD_FAILURE() << what << ": the window has no " << button;
    system_close(window);
    return false;
  }
  Vgm_ProcessEvents();
  if (Vgm_WindowExists(window)) {
    ADD_FAILURE() << what << ": " << button << " left the window open";
    closeReason = closeCancel;
    boxes.clear();
    system_close(window);
    return false;
  }
  return true;
}

void UnchangedTest::check_unchanged(const Way& way, const std::string& what) {
  boxes.clear();
  if (open_and_close(way.forCancel, way, cancelButton, false, what + ", Cancel")) {
    EXPECT_TRUE(boxes.empty()) << what << ": Cancel on the untouched window showed message " << boxes.front();
  }
  // OK, then OK after the focus went through every field by Tab: the
  // fields left as they were change nothing.
  for (const bool tabbed : {false, true}) {
    const std::string pass = what + (tabbed ? ", Tab through, OK" : ", OK");
    boxes.clear();
    bool changed = false;
    if (open_and_close(way.forOk, way, unchanged::okButton, tabbed, pass)) {
      EXPECT_TRUE(boxes.empty()) << pass << ": the untouched window showed message " << boxes.front();
      const std::string now = project_file_bytes(slot);
      changed = now != opened || slots[slot].resultsValid != 1;
      EXPECT_TRUE(now == opened) << pass << ": the project changed, " << first_difference(opened, now);
      EXPECT_EQ(slots[slot].resultsValid, 1) << pass << ": the results went out of date";
    }
    if (changed) reopen();
  }
}

// The item is found again by its key: a case that opened the project
// again has new items.
UnchangedTest::Opener UnchangedTest::double_click_on(const std::string& key) {
  return [this, key] {
    InputItem* i = unchanged::item_of_key(key, slot);
    return i && outline_driver::double_click_item(i, slot);
  };
}

UnchangedTest::Opener UnchangedTest::return_on(const std::string& key) {
  return [this, key] {
    InputItem* i = unchanged::item_of_key(key, slot);
    return i && outline_driver::press_return_on(i, slot);
  };
}

void UnchangedTest::check_item(const std::string& key, const InWindow& inWindow, std::vector<ModalStep> dialogs) {
  const InputItem* item = unchanged::item_of_key(key, slot);
  if (!item) {
    ADD_FAILURE() << key << ": no such item";
    return;
  }
  const std::string what = key + " " + item_name(item->nameNumber, item->listKind, 0, slot);
  check_unchanged({double_click_on(key), return_on(key), inWindow, std::move(dialogs)}, what);
}
