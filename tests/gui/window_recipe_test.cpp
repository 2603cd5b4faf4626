// The window recipe: a module that fills in its recipe gets its window
// opened, raised, given the common events, closed through the close
// protocol and freed; a dialog runs modally and leaves nothing behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame_layouts.h"
#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/menus.h"
#include "framework/message_box_window.h"
#include "framework/window_context.h"
#include "framework/window_framework.h"
#include "framework/window_recipe.h"
#include "gui_fixture.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "test_project.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// What the stand-in module's hooks saw.
struct Calls {
  int callbacks = 0, fills = 0, texts = 0, stores = 0, frees = 0, refreshes = 0, questions = 0;
  std::vector<VgmWidget*> commands;
  bool changed = false;
  int workCopy = 0;  // the module's working copy
};
Calls calls;

int is_modified(VgmWidget*, int, int* keep) {
  *keep = 0;
  return calls.changed ? 1 : 0;
}
void store(VgmWidget*, int) { ++calls.stores; }
void free_work_copy(VgmWidget*) { ++calls.frees; }
void set_callbacks(VgmWidget*) { ++calls.callbacks; }
void fill(VgmWidget* w, const WindowRequest& request) {
  ++calls.fills;
  if (auto* item = request.object_as<InputItem>(); item && object_of_context(context_of_window(w)) == item) {
    item->workCopy = &calls.workCopy;
  }
}
void set_texts(VgmWidget* w) {
  ++calls.texts;
  Vgm_SetWindowTitle(w, "Stand-in");
}
// The window that gets a refresh while another one's close box is handled,
// between its two events (null: none).
VgmWidget* refreshedWhileClosing = nullptr;
// The module reacts to the refresh event itself and lets everything else
// take the common way.
bool own_event(VgmWidget*, int event, void*, long* result) {
  if (event == Ev_SystemClose && refreshedWhileClosing) Res_SendEvent(refreshedWhileClosing, Ev_Refresh);
  if (event != Ev_Refresh) return false;
  ++calls.refreshes;
  *result = 0;
  return true;
}
int answer_no(int, const char*, int) {
  ++calls.questions;
  return 3;
}

WindowRecipe stand_in_recipe() {
  return {.module = "test_frame",
          .window = "Doc",
          .kind = WindowKind::discounting,
          .isModified = is_modified,
          .store = store,
          .freeWorkCopy = free_work_copy,
          .setCallbacks = set_callbacks,
          .fill = fill,
          .setTexts = set_texts,
          .ownEvent = own_event};
}

// The stand-in's window with the standard buttons, for the cases that close
// it by OK.
const char* const buttonedDocLayout = R"(
module test_buttoned_doc
window Doc type=document title="Document" width=400 height=300 {
  TEd TextTEd x=10 y=10 width=200 height=24
  But OkBut x=190 y=260 width=100 height=28
  But CancelBut x=295 y=260 width=100 height=28
}
)";

class WindowRecipes : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    install_window_framework();
    modules = std::make_unique<MemoryModules>(frameLayouts);
    calls = Calls{};
    refreshedWhileClosing = nullptr;
    WindowFrameworkHooks hooks = window_framework_hooks();
    hooks.runMenuCommand = [](VgmWidget* w) { calls.commands.push_back(w); };
    set_window_framework_hooks(hooks);
    MessageBoxHooks boxes{};
    boxes.askYesAllNoCancel = answer_no;
    set_message_box_hooks(boxes);
    recipe = stand_in_recipe();
  }
  void TearDown() override {
    set_window_framework_hooks(WindowFrameworkHooks{});
    refreshedWhileClosing = nullptr;
    project.reset();
    modules.reset();
    FrameworkTest::TearDown();
  }
  // The recipe's window for a new item of a project in the slot.
  VgmWidget* open_for_new_item(int slot) {
    project = std::make_unique<TestProject>(slot);
    item = project->add_item(nullptr, 8);
    return open_recipe_window(recipe, item, slot);
  }
  std::unique_ptr<MemoryModules> modules;
  WindowRecipe recipe;
  std::unique_ptr<TestProject> project;
  InputItem* item = nullptr;
};

TEST_F(WindowRecipes, OpensOnceAndRaisesTheItemsWindowAfterwards) {
  closeReason = closeOk;
  VgmWidget* w = open_for_new_item(1);
  ASSERT_NE(w, nullptr);
  const WindowContext* ctx = context_of_window(w);
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(ctx->object, item);
  EXPECT_EQ(ctx->kind, WindowKind::discounting);
  EXPECT_EQ(ctx->slot, 1);
  EXPECT_NE(ctx->menuBar, nullptr);
  EXPECT_EQ(item->window, w);
  EXPECT_EQ(item->workCopy, &calls.workCopy);
  EXPECT_EQ(closeReason, closeIdle);
  EXPECT_EQ(calls.callbacks, 1);
  EXPECT_EQ(calls.fills, 1);
  EXPECT_EQ(calls.texts, 1);

  EXPECT_EQ(open_recipe_window(recipe, item, 1), w);
  EXPECT_EQ(calls.fills, 1) << "a raised window keeps its working copy";
  EXPECT_EQ(calls.texts, 2) << "a raised window gets its texts anew";

  EXPECT_TRUE(user::leave(w));
}

// A document window opens with the focus on the child its recipe names, so
// that typing goes into its first field at once.
TEST_F(WindowRecipes, ADocumentWindowOpensWithTheFocusOnItsRecipesChild) {
  constexpr int gridChild = 1;
  recipe.focus = {gridChild};
  VgmWidget* w = open_for_new_item(1);
  ASSERT_NE(w, nullptr);
  activate_window(w);
  EXPECT_EQ(Vgm_FocusWidget(), Vgm_Child(w, gridChild));
  EXPECT_TRUE(user::leave(w));
}

TEST_F(WindowRecipes, CommonEventsTakeTheCommonWay) {
  VgmWidget* w = open_for_new_item(0);
  ASSERT_NE(w, nullptr);

  Res_SendEvent(w, Ev_MenuCommand);
  EXPECT_EQ(calls.commands, std::vector<VgmWidget*>{w});
  EXPECT_EQ(context_of_window(w)->lastEvent, Ev_MenuCommand);
  Res_SendEvent(w, Ev_Refresh);
  EXPECT_EQ(calls.refreshes, 1);
  EXPECT_EQ(context_of_window(w)->lastEvent, Ev_Refresh);

  EXPECT_TRUE(user::leave(w));
}

// Two windows of one kind each keep their own last event: a close box on
// one counts as Cancel even when the other had an event in between (with
// the last event in the shared recipe, the other's event made the close a
// silent store).
TEST_F(WindowRecipes, TwoWindowsOfOneKindKeepTheirOwnLastEvent) {
  MemoryModules buttoned(buttonedDocLayout);
  recipe.module = "test_buttoned_doc";
  VgmWidget* first = open_for_new_item(0);
  ASSERT_NE(first, nullptr);
  InputItem* second = project->add_item(nullptr, 8);
  VgmWidget* other = open_recipe_window(recipe, second, 0);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other, first);
  calls.changed = true;

  refreshedWhileClosing = other;
  closeReason = closeOk;  // the close box counts as Cancel whatever was set
  system_close(first);
  refreshedWhileClosing = nullptr;
  EXPECT_EQ(calls.refreshes, 1) << "the other window had its event in between";
  EXPECT_FALSE(Vgm_WindowExists(first));
  EXPECT_EQ(calls.questions, 1) << "the close box asks about the changes";
  EXPECT_EQ(calls.stores, 0) << "answered No";
  EXPECT_TRUE(Vgm_WindowExists(other));

  user::ok(other);
  EXPECT_FALSE(Vgm_WindowExists(other));
  EXPECT_EQ(calls.questions, 1) << "OK stores without asking";
  EXPECT_EQ(calls.stores, 1);
}

// The fill sees the request that opened the window: its kind, object and
// the opener's values, for a document window and for a dialog alike.
TEST_F(WindowRecipes, TheFillReadsTheRequestThatOpenedTheWindow) {
  static WindowRequest seen;
  recipe.fill = [](VgmWidget*, const WindowRequest& request) {
    ++calls.fills;
    seen = request;
  };
  project = std::make_unique<TestProject>(1);
  item = project->add_item(nullptr, 8);
  WindowRequest request{.kind = WindowKind::discounting, .object = item, .slot = 1, .values = {250, -75, 3}};
  VgmWidget* w = open_recipe_window(recipe, request);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(seen.object_as<InputItem>(), item);
  EXPECT_EQ(seen.slot, 1);
  EXPECT_EQ(seen.values[0], 250);
  EXPECT_EQ(seen.values[1], -75);
  EXPECT_EQ(seen.values[2], 3);
  EXPECT_TRUE(user::leave(w));

  recipe.window = "Dlg";
  recipe.kind = WindowKind::sharePercent;
  recipe.isModified = nullptr;
  recipe.store = nullptr;
  recipe.editsItem = false;
  Vgm_SetModalHook([](VgmWidget* dialog) {
    user::ok(dialog);
    user::end_left_open(dialog, "OK");
  });
  int object = 0;
  request = {.kind = WindowKind::sharePercent, .object = &object, .slot = 2, .values = {9, 8, 7}};
  EXPECT_EQ(run_recipe_dialog(recipe, request), dialogConfirmed);
  EXPECT_EQ(seen.object_as<int>(), &object);
  EXPECT_EQ(seen.slot, 2);
  EXPECT_EQ(seen.values[0], 9);
  EXPECT_EQ(seen.values[2], 7);
  EXPECT_EQ(calls.fills, 2);
}

TEST_F(WindowRecipes, OkStoresAChangedWindowAndFreesIt) {
  MemoryModules buttoned(buttonedDocLayout);
  recipe.module = "test_buttoned_doc";
  VgmWidget* w = open_for_new_item(0);
  ASSERT_NE(w, nullptr);
  calls.changed = true;

  user::ok(w);
  EXPECT_FALSE(Vgm_WindowExists(w));
  EXPECT_EQ(calls.stores, 1);
  EXPECT_EQ(calls.frees, 1);
  EXPECT_EQ(calls.questions, 0);
  EXPECT_EQ(item->window, nullptr);
  EXPECT_EQ(item->workCopy, nullptr);
  EXPECT_EQ(closeReason, closeIdle);
}

// What the project window's menus offer while the stand-in's working copy
// is freed, after its item's outline line was selected: Save of a changed
// project. Its item still named the window there, and the menus the
// selection rebuilt dimmed Save and Save as (an input window open).
bool saveOfferedWhileFreed = false;
void note_save_while_freed(VgmWidget* w) {
  ++calls.frees;
  WindowContext projectWindow{};
  projectWindow.kind = WindowKind::project;
  projectWindow.slot = slot_of(w);
  saveOfferedWhileFreed = menu_command_enabled(commandSave, &projectWindow, 0) != 0;
}

TEST_F(WindowRecipes, ACancelledWindowsItemNoLongerCountsAsOpenOnceItsLineIsSelected) {
  MemoryModules buttoned(buttonedDocLayout);
  recipe.module = "test_buttoned_doc";
  recipe.freeWorkCopy = note_save_while_freed;
  saveOfferedWhileFreed = false;
  VgmWidget* w = open_for_new_item(0);
  ASSERT_NE(w, nullptr);
  // A change stored before: the project's only input window is this one.
  slots[0].modified = 1;

  user::cancel(w);
  EXPECT_FALSE(Vgm_WindowExists(w));
  EXPECT_EQ(calls.frees, 1);
  EXPECT_TRUE(saveOfferedWhileFreed) << "Save was dimmed while the window was freed";
}

TEST_F(WindowRecipes, CloseBoxAsksAboutChangesAsCancelDoes) {
  VgmWidget* w = open_for_new_item(0);
  ASSERT_NE(w, nullptr);
  calls.changed = true;

  closeReason = closeOk;  // the close box counts as Cancel whatever was set
  system_close(w);
  EXPECT_FALSE(Vgm_WindowExists(w));
  EXPECT_EQ(calls.questions, 1);
  EXPECT_EQ(calls.stores, 0) << "answered No";
  EXPECT_EQ(calls.frees, 1);
  EXPECT_EQ(item->window, nullptr);
}

TEST_F(WindowRecipes, DialogRunsModallyAndLeavesNothingBehind) {
  recipe.window = "Dlg";
  recipe.kind = WindowKind::sharePercent;
  recipe.isModified = nullptr;
  recipe.store = nullptr;
  recipe.editsItem = false;
  recipe.fill = [](VgmWidget*, const WindowRequest&) { ++calls.fills; };
  static VgmWidget* shown = nullptr;
  static int menuCommandsBefore = 0;
  Vgm_SetModalHook([](VgmWidget* w) {
    shown = w;
    Res_SendEvent(w, Ev_MenuCommand);  // a dialog has no menu commands
    menuCommandsBefore = static_cast<int>(calls.commands.size());
    user::ok(w);
    user::end_left_open(w, "OK");
  });
  int object = 0;
  closeReason = closeOk;

  EXPECT_EQ(run_recipe_dialog(recipe, &object, 2), dialogConfirmed);
  EXPECT_EQ(menuCommandsBefore, 0);
  EXPECT_EQ(calls.fills, 1);
  EXPECT_EQ(calls.texts, 1);
  EXPECT_EQ(calls.frees, 0) << "the dialog shares its parent's working copy";
  EXPECT_FALSE(Vgm_WindowExists(shown));
  EXPECT_EQ(closeReason, closeIdle);
}

// A recipe that names no standard button has the window's own children
// named OkBut and CancelBut, when its layout has them; noButton leaves the
// layout's button to its module, and a button of another name is named by
// number.
const char* const buttonLayouts = R"(
module test_buttons
window Both type=dialog title="Both" width=300 height=120 {
  But OkBut x=10 y=80 width=80 height=26
  But CancelBut x=100 y=80 width=80 height=26
}
window InPanel type=dialog title="In a panel" width=300 height=120 {
  Panel FormPanel x=0 y=0 width=300 height=70 {
    But OkBut x=10 y=10 width=80 height=26
  }
  But CancelBut x=100 y=80 width=80 height=26
}
window Other type=dialog title="Other names" width=300 height=120 {
  But AcceptBut x=10 y=80 width=80 height=26
  But CancelBut x=100 y=80 width=80 height=26
}
)";

TEST_F(WindowRecipes, StandardButtonsAreTheLayoutsByNameUnlessTheRecipeSaysOtherwise) {
  MemoryModules layouts(buttonLayouts);
  constexpr int acceptBut = 0;
  const struct {
    const char* window;
    int okButton, cancelButton;
    const char *ok, *cancel;  // the names of the buttons found; null: none
  } cases[] = {
      {"Both", buttonByName, buttonByName, "OkBut", "CancelBut"},
      {"Both", noButton, buttonByName, nullptr, "CancelBut"},  // the module's own OK
      {"Both", buttonByName, noButton, "OkBut", nullptr},
      {"InPanel", buttonByName, buttonByName, nullptr, "CancelBut"},  // a panel's OK is not the window's
      {"Other", acceptBut, buttonByName, "AcceptBut", "CancelBut"},
  };
  auto name_of = [](const VgmWidget* button) { return button ? Vgm_WidgetName(button) : nullptr; };
  for (const auto& c : cases) {
    WindowRecipe r{.module = "test_buttons", .window = c.window, .okButton = c.okButton, .cancelButton = c.cancelButton};
    VgmWidget* w = Vgm_LoadWindow(r.module, r.window);
    ASSERT_NE(w, nullptr) << c.window;
    EXPECT_STREQ(name_of(recipe_ok_button(w, r)), c.ok) << c.window << " " << c.okButton;
    EXPECT_STREQ(name_of(recipe_cancel_button(w, r)), c.cancel) << c.window << " " << c.cancelButton;
    tear_down_window(w);
  }
}

// A window that edits gives its block and its four hooks through
// editing_recipe; what it names of its own (the free hook, the texts, its
// own events) stays as it gave it.
struct EditedBlock : PrivateBlock {
  int value = 0;
};

TEST_F(WindowRecipes, AnEditingRecipeWiresItsBlockAndHooksAndKeepsItsOwn) {
  recipe = editing_recipe<EditedBlock>({.module = "test_frame",
                                        .window = "Doc",
                                        .kind = WindowKind::discounting,
                                        .freeWorkCopy = free_work_copy,
                                        .setTexts = set_texts,
                                        .ownEvent = own_event},
                                       {is_modified, store, set_callbacks, fill});
  VgmWidget* w = open_for_new_item(0);
  ASSERT_NE(w, nullptr);
  EXPECT_NE(recipe_block<EditedBlock>(w), nullptr);
  EXPECT_EQ(item->workCopy, &calls.workCopy) << "the fill";
  EXPECT_EQ(calls.callbacks, 1);
  EXPECT_EQ(calls.texts, 1);
  Res_SendEvent(w, Ev_Refresh);
  EXPECT_EQ(calls.refreshes, 1);

  calls.changed = true;
  system_close(w);
  EXPECT_FALSE(Vgm_WindowExists(w));
  EXPECT_EQ(calls.questions, 1) << "the change test found the change";
  EXPECT_EQ(calls.frees, 1);

  const WindowRecipe onOpenersCopy =
      editing_recipe({.kind = WindowKind::sharePercent}, {is_modified, store, set_callbacks, fill});
  EXPECT_EQ(onOpenersCopy.makeBlock, nullptr) << "no block of its own";
  EXPECT_EQ(onOpenersCopy.store, &store);
}

TEST_F(WindowRecipes, MissingResourceWindowOpensNothing) {
  // After start-up a missing document window and a missing dialog are each
  // reported with message 48 naming the module, and the program goes on (a
  // document window opened nothing without a word).
  set_startup_finished(1);
  recipe.window = "NoSuchWindow";
  user::Messages boxes;
  EXPECT_EQ(open_for_new_item(0), nullptr);
  EXPECT_EQ(run_recipe_dialog(recipe, nullptr, 0), -1);
  EXPECT_EQ(item->window, nullptr);
  EXPECT_EQ(calls.fills, 0);
  ASSERT_EQ(boxes.shown.size(), 2u);
  for (const user::Message& m : boxes.shown) {
    EXPECT_EQ(m.number, messageFileError);
    EXPECT_NE(m.argument.find("test_frame.res"), std::string::npos) << m.argument;
  }
  set_startup_finished(0);
}

}  // namespace
