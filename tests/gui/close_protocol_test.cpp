// The close protocol of input windows: store, ask or keep open by the close
// reason, the batch close with its "all" and its veto, and the results that
// go stale.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame_layouts.h"
#include "framework/close_protocol.h"
#include "framework/window_context.h"
#include "framework/window_framework.h"
#include "gui_fixture.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_node.h"
#include "test_project.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// One input window of the test: what its hooks answer and what they did.
struct InputWindow {
  int lastEvent = 0;
  bool changed = false;
  bool namesOnly = false;
  int stored = 0;
  int freed = 0;
};
std::map<VgmWidget*, InputWindow> inputWindows;

struct Question {
  int message;
  std::string text;
  int allowAll;
};
std::vector<Question> questions;
std::vector<int> answers;  // given in order

int modified(VgmWidget* w, int, int* keep) {
  InputWindow& iw = inputWindows[w];
  *keep = iw.namesOnly ? 1 : 0;
  return iw.changed ? 1 : 0;
}

// As the windows store: the project is modified, and its results stay
// valid only when names alone changed.
void save(VgmWidget* w, int keep) {
  ++inputWindows[w].stored;
  int s = slot_of(w);
  if (slots[s].resultsValid) slots[s].resultsValid = static_cast<std::int16_t>(keep);
  slots[s].modified = 1;
}

void free_window(VgmWidget* w) {
  ++inputWindows[w].freed;
  free_window_context(w);
}

long input_window_event(VgmWidget* w, int event, void* data) {
  if (event != Ev_WindowClosing) {
    inputWindows[w].lastEvent = event;
    return Vgm_DefaultHandler(w, event, data);
  }
  close_with_save_prompt(w, &inputWindows[w].lastEvent, modified, save, free_window);
  return 0;
}

int ask(int message, const char* text, int allowAll) {
  questions.push_back({message, text ? text : "", allowAll});
  if (answers.empty()) return 1;
  int a = answers.front();
  answers.erase(answers.begin());
  return a;
}

// The stand-in window's OK, as the program's input windows take theirs:
// the close reason OK, then the window closes by the program's own close.
long ok_pressed(VgmWidget* button, int, void*) {
  closeReason = closeOk;
  input_tree_hooks().destroyWindow(Vgm_WindowOf(button));
  return 0;
}

// The windows of the items, closed by the program in one batch as it
// closes a project's windows: the close reason Cancel, the answer "all"
// offered.
void close_in_batch(TestProject& project, std::initializer_list<VgmWidget*> windows) {
  for (VgmWidget* w : windows) project.add_item(nullptr, 0)->window = w;
  batchMode = 1;
  closeReason = closeCancel;
  close_item_windows(project.root());
  batchMode = 0;
}

int viewModeSet = -1;

class CloseProtocol : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    install_window_framework();
    MessageBoxHooks hooks{};
    hooks.askYesAllNoCancel = ask;
    set_message_box_hooks(hooks);
    set_close_protocol_hooks({[](int, int mode) { viewModeSet = mode; }});
    modules = std::make_unique<MemoryModules>(frameLayouts);
    inputWindows.clear();
    questions.clear();
    answers.clear();
    viewModeSet = -1;
  }
  void TearDown() override {
    for (auto& [w, iw] : inputWindows) {
      if (Vgm_WindowExists(w)) {
        free_window_context(w);
        Res_SetCallback(w, nullptr);
        tear_down_window(w);
      }
    }
    set_close_protocol_hooks({nullptr});
    modules.reset();
    FrameworkTest::TearDown();
  }
  VgmWidget* open(int slot, const char* title, bool changed) {
    VgmWidget* w = Vgm_LoadWindow("test_frame", "Dlg");
    make_window_context(&items, WindowKind::discounting, w, slot);
    Vgm_SetWindowTitle(w, title);
    Res_SetCallback(w, input_window_event);
    Vgm_SetEventHandler(Vgm_ChildByName(w, "OkBut"), Ev_ButtonPressed, ok_pressed);
    inputWindows[w].changed = changed;
    Vgm_ShowWindow(w);
    return w;
  }
  std::unique_ptr<MemoryModules> modules;
  int items = 0;  // stands for the edited item
};

TEST_F(CloseProtocol, UnchangedWindowClosesSilentlyByItsCloseBox) {
  VgmWidget* w = open(0, "Discounting", false);
  user::close_box(w);
  EXPECT_EQ(Vgm_WindowExists(w), 0);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(inputWindows[w].freed, 1);
  EXPECT_EQ(inputWindows[w].stored, 0);
  EXPECT_EQ(closeReason, closeIdle);
}

TEST_F(CloseProtocol, CloseBoxAsksWithTitleAndDescription) {
  TestProject project(0);
  VgmWidget* w = open(0, "Loan", true);
  user::enter(Vgm_ChildByName(w, "TextTEd"), "ignored");  // not named "Description"
  answers = {2};
  user::close_box(w);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].message, 1);
  EXPECT_EQ(questions[0].text, "Loan");
  EXPECT_EQ(questions[0].allowAll, 0);  // dimmed outside a batch
  EXPECT_EQ(inputWindows[w].stored, 1);
  EXPECT_EQ(Vgm_WindowExists(w), 0);
}

TEST_F(CloseProtocol, QuestionShowsTheDescriptionFirstInRightToLeft) {
  const char* layout = R"(
module test_described
window Win1 type=dialog title="Loan" width=300 height=100 {
  TEd Description x=10 y=10 width=200 height=24 text="Bank A"
}
)";
  MemoryModules described(layout);
  for (int rtl : {0, 1}) {
    interfaceRtl = rtl;
    VgmWidget* w = Vgm_LoadWindow("test_described", "Win1");
    make_window_context(&items, WindowKind::discounting, w, 0);
    Res_SetCallback(w, input_window_event);
    inputWindows[w].changed = true;
    Vgm_ShowWindow(w);
    answers = {3};
    user::close_box(w);
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions.back().text, rtl ? "Bank A - Loan" : "Loan - Bank A");
    EXPECT_EQ(inputWindows[w].stored, 0);  // No: the changes are dropped
    EXPECT_EQ(Vgm_WindowExists(w), 0);
  }
  interfaceRtl = 0;
}

TEST_F(CloseProtocol, CancelKeepsTheWindowOpen) {
  VgmWidget* w = open(0, "Loan", true);
  answers = {1};
  user::close_box(w);
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(Vgm_WindowExists(w), 1);
  EXPECT_EQ(inputWindows[w].freed, 0);
  EXPECT_EQ(closeReason, closeIdle);
}

// The program closing a window with no reason given (no OK, no Cancel,
// no close box) keeps it.
TEST_F(CloseProtocol, IdleCloseReasonNeitherStoresNorCloses) {
  VgmWidget* w = open(0, "Loan", true);
  closeReason = closeIdle;
  EXPECT_EQ(input_tree_hooks().destroyWindow(w), 0);
  EXPECT_EQ(Vgm_WindowExists(w), 1);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(inputWindows[w].stored + inputWindows[w].freed, 0);
}

TEST_F(CloseProtocol, OkStoresAChangedWindowWithoutAsking) {
  TestProject project(0);
  VgmWidget* w = open(0, "Loan", true);
  user::ok(w);
  EXPECT_EQ(Vgm_WindowExists(w), 0);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(inputWindows[w].stored, 1);
  EXPECT_EQ(slots[0].modified, 1);
}

TEST_F(CloseProtocol, BatchCloseWithAllStoresTheRestWithoutAsking) {
  TestProject project(0);
  VgmWidget* a = open(0, "A", true);
  VgmWidget* b = open(0, "B", true);
  VgmWidget* c = open(0, "C", true);
  answers = {4};
  close_in_batch(project, {a, b, c});
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].allowAll, 1);
  for (VgmWidget* w : {a, b, c}) {
    EXPECT_EQ(inputWindows[w].stored, 1);
    EXPECT_EQ(Vgm_WindowExists(w), 0);
  }
  EXPECT_EQ(closeReason, closeStoreAll);  // kept through the batch
}

TEST_F(CloseProtocol, BatchCancelVetoesTheRest) {
  TestProject project(0);
  VgmWidget* a = open(0, "A", true);
  VgmWidget* b = open(0, "B", true);
  VgmWidget* c = open(0, "C", true);
  answers = {3, 1};
  close_in_batch(project, {a, b, c});
  EXPECT_EQ(questions.size(), 2u);  // the third window is not asked about
  EXPECT_EQ(Vgm_WindowExists(a), 0);
  EXPECT_EQ(inputWindows[a].stored, 0);
  EXPECT_EQ(Vgm_WindowExists(b), 1);
  EXPECT_EQ(Vgm_WindowExists(c), 1);
  EXPECT_EQ(inputWindows[c].freed, 0);
  EXPECT_EQ(closeReason, closeVetoed);
}

// Results windows of a project: closing one runs only its own part.
long results_window_event(VgmWidget* w, int event, void* data) {
  if (event == Ev_WindowClosing) {
    drop_stale_results(w);
    free_window_context(w);
  }
  return Vgm_DefaultHandler(w, event, data);
}

TEST_F(CloseProtocol, RenameAloneKeepsTheResultsValid) {
  TestProject project(0);
  ResultNode* node = project.add_result(nullptr, 21, {1}, nodeKindTable);
  VgmWidget* results = Vgm_LoadWindow("test_frame", "Dlg");
  make_window_context(node, WindowKind::results, results, 0);
  Res_SetCallback(results, results_window_event);
  node->window = results;
  slots[0].resultsValid = 1;
  slots[0].resultTreeValid = 1;
  slots[0].viewMode = 4;

  VgmWidget* renamed = open(0, "Product", true);
  inputWindows[renamed].namesOnly = true;
  user::ok(renamed);
  ASSERT_EQ(Vgm_WindowExists(renamed), 0);
  EXPECT_EQ(slots[0].resultsValid, 1);
  EXPECT_EQ(Vgm_WindowExists(results), 1);
  EXPECT_EQ(viewModeSet, -1);

  // Any other change makes them stale: the results windows close and the
  // project window leaves the results view.
  VgmWidget* changed = open(0, "Sales", true);
  user::ok(changed);
  ASSERT_EQ(Vgm_WindowExists(changed), 0);
  EXPECT_EQ(slots[0].resultsValid, 0);
  EXPECT_EQ(Vgm_WindowExists(results), 0);
  EXPECT_EQ(node->window, nullptr);
  EXPECT_EQ(viewModeSet, 1);
  EXPECT_NE(slots[0].data.resultRoot, nullptr);  // the tree itself is still valid
}

int editorChanged = 0;
int editorStores = 0;
int editor(VgmWidget*, int mode) {
  if (mode == 1) return editorChanged;
  ++editorStores;
  return 0;
}

long editor_window_event(VgmWidget* w, int event, void* data) {
  if (event != Ev_WindowClosing) {
    inputWindows[w].lastEvent = event;
    return Vgm_DefaultHandler(w, event, data);
  }
  close_editor_with_save_prompt(w, &inputWindows[w].lastEvent, editor, free_window);
  return 0;
}

TEST_F(CloseProtocol, TableEditorVariantAsksWithTheTitleAlone) {
  MemoryModules described(R"(
module test_editor
window Win1 type=dialog title="Sales table" width=300 height=100 {
  TEd Description x=10 y=10 width=200 height=24 text="not asked"
  But OkBut x=10 y=50 width=80 height=26 text="OK"
}
)");
  VgmWidget* w = Vgm_LoadWindow("test_editor", "Win1");
  make_window_context(&items, WindowKind::salesEditor, w, 0);
  Res_SetCallback(w, editor_window_event);
  inputWindows[w];
  editorChanged = 1;
  editorStores = 0;
  Vgm_ShowWindow(w);
  answers = {2};
  user::close_box(w);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].text, "Sales table");
  EXPECT_EQ(editorStores, 1);
  EXPECT_EQ(Vgm_WindowExists(w), 0);
  // OK stores the changes without asking; unchanged, nothing is stored.
  for (int changed : {1, 0}) {
    VgmWidget* again = Vgm_LoadWindow("test_editor", "Win1");
    make_window_context(&items, WindowKind::salesEditor, again, 0);
    Res_SetCallback(again, editor_window_event);
    Vgm_SetEventHandler(Vgm_ChildByName(again, "OkBut"), Ev_ButtonPressed, ok_pressed);
    inputWindows[again];
    Vgm_ShowWindow(again);
    editorChanged = changed;
    editorStores = 0;
    user::ok(again);
    EXPECT_EQ(Vgm_WindowExists(again), 0);
    EXPECT_EQ(editorStores, changed);
  }
  EXPECT_EQ(questions.size(), 1u);
}

}  // namespace
