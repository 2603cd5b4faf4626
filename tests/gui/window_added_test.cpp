// Adding a window to the program is its module's source file, its layout and
// one line of the window table. The module here is written as a window
// module of the program is (its recipe and its WindowModule constant), its
// layout is a resource module of its own, and the test gives it the table's
// one line; the running program then opens it from a node of the outline,
// from a command and from another window. A kind without a line still gives
// the notice that it is not in this version.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QTimer>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/widget_texts.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "startup_fixture.h"
#include "support/tables_tool.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// ---- the layout: the new window, and a window that opens it ------------------------------

const char* const newLayouts = R"(
module win_new
window Win1 type=dialog title="Name" width=320 height=110 {
  TEd NameTEd x=10 y=10 width=300 height=24 labelwidth=80
  But OkBut x=100 y=70 width=100 height=28
  But CancelBut x=210 y=70 width=100 height=28
}
window Launcher type=document title="Launcher" width=200 height=80 {
  But OpenBut x=10 y=10 width=120 height=28 text="Open"
}
)";

// What varnok-resgen writes for the layout (layouts/win_new.h).
namespace layout::win_new::Win1 {
enum Child : int { NameTEd = 0, OkBut = 1, CancelBut = 2 };
}
namespace layout::win_new::Launcher {
enum Child : int { OpenBut = 0 };
}

// ---- the module: one source file -----------------------------------------------------------

// The new window renames the item it is opened for; it takes the place of
// the program's renaming dialog, whose kind it registers under.
namespace new_window {

using namespace layout::win_new::Win1;

// The item's name as the project holds it.
std::string stored_name(VgmWidget* window) {
  const WindowContext* ctx = context_of_window(window);
  auto* item = static_cast<InputItem*>(ctx->object);
  return item ? item_name(item->nameNumber, item->listKind, 0, ctx->slot) : std::string();
}

void fill(VgmWidget* window, const WindowRequest&) { set_edit_text(Vgm_Child(window, NameTEd), stored_name(window).c_str()); }

int is_modified(VgmWidget* window, int, int* keepResults) {
  *keepResults = 1;
  return Tkit_EditText(Vgm_Child(window, NameTEd)) != stored_name(window);
}

void store(VgmWidget* window, int) {
  const WindowContext* ctx = context_of_window(window);
  auto* item = static_cast<InputItem*>(ctx->object);
  if (!item) return;
  item->nameNumber = store_item_name(0, Tkit_EditText(Vgm_Child(window, NameTEd)).c_str(), ctx->slot);
  item->listKind = 0;
}

constexpr ChildText texts[] = {{NameTEd, 102}};

WindowRecipe recipe = {
    .module = "win_new",
    .kind = WindowKind::renameItem,
    .modal = true,
    .title = 30,
    .texts = texts,
    .isModified = is_modified,
    .store = store,
    .fill = fill,
};

const WindowModule module = {.recipe = &recipe};

}  // namespace new_window

// ---- another window of the program that opens it -------------------------------------------

namespace launcher {

using namespace layout::win_new::Launcher;

long open_pressed(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  const WindowContext* ctx = context_of_window(window);
  WindowRequest request;
  request.kind = WindowKind::renameItem;
  request.object = ctx->object;
  request.slot = ctx->slot;
  request.from = window;
  open_window(request);
  return 0;
}

void set_callbacks(VgmWidget* window) {
  Vgm_SetEventHandler(Vgm_Child(window, OpenBut), Ev_ButtonPressed, open_pressed);
}

int nothing_changed(VgmWidget*, int, int* keepResults) {
  *keepResults = 1;
  return 0;
}
void store_nothing(VgmWidget*, int) {}

// A kind no window of this version has.
WindowRecipe recipe = {.module = "win_new",
                       .window = "Launcher",
                       .kind = WindowKind::displayLists,
                       .editsItem = false,
                       .isModified = nothing_changed,
                       .store = store_nothing,
                       .setCallbacks = set_callbacks};

}  // namespace launcher

// ---- the test ------------------------------------------------------------------------------

struct Opening {
  void* object;
  int slot;
  std::string shown;  // the name field as the window showed it
};
std::vector<Opening> openings;
std::vector<int> notices;
std::string typed;  // what the user types before OK (empty: OK at once)

class AddingAWindow : public StartupTest {
 protected:
  int slot = -1;
  VgmWidget* projectWindow = nullptr;
  std::unique_ptr<MemoryModules> layouts;

  void SetUp() override {
    StartupTest::SetUp();
    openings.clear();
    notices.clear();
    typed.clear();
    layouts = std::make_unique<MemoryModules>(newLayouts);
  }
  void TearDown() override {
    clear_window_registry();
    layouts.reset();
    StartupTest::TearDown();
  }
  void run(const std::function<void()>& steps) {
    runWithSteps([&] {
      MessageBoxHooks hooks{};
      hooks.showNoticeBox = [](int n, const char*) {
        notices.push_back(n);
        return 0;
      };
      set_message_box_hooks(hooks);
      // The user looks at the new window, types a name when asked to and
      // presses OK; any other dialog is left with Escape.
      Vgm_SetModalHook([](VgmWidget* window) {
        const WindowContext* ctx = context_of_window(window);
        if (!ctx || ctx->kind != WindowKind::renameItem) {
          user::activate(window);
          user::press(keys::Escape);
          user::end_left_open(window, "Escape");
          return;
        }
        VgmWidget* name = Vgm_Child(window, layout::win_new::Win1::NameTEd);
        openings.push_back({ctx->object, ctx->slot, Tkit_EditText(name)});
        if (!typed.empty()) user::enter(name, typed);
        user::ok(window);
        user::end_left_open(window, "OK");
      });
      slot = open_project_file((tables_tool::data_folder() + "/example_loans_project.Q30").c_str(), 0);
      ASSERT_GE(slot, 0);
      projectWindow = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
      steps();
    });
  }
  // A click on the line of the first item, depth first, that the test
  // takes: it becomes the current item, its commands offered in the menus.
  InputItem* click_item_that(const std::function<bool(const InputItem*)>& takes) const {
    std::function<InputItem*(InputItem*)> find = [&](InputItem* i) -> InputItem* {
      for (; i; i = i->nextSibling) {
        if (takes(i)) return i;
        if (InputItem* below = find(i->firstChild)) return below;
      }
      return nullptr;
    };
    InputItem* item = find(slots[slot].data.inputRoot->firstChild);
    if (!item) {
      ADD_FAILURE() << "no item to click";
      return nullptr;
    }
    EXPECT_TRUE(outline_driver::click_item(item, slot));
    EXPECT_EQ(slots[slot].currentInputItem, item);
    return item;
  }
};

TEST_F(AddingAWindow, OneTableLineOpensItFromANodeACommandAndAnotherWindow) {
  run([&] {
    // The window table's one line for it.
    register_window(WindowKind::renameItem, new_window::module);
    InputItem* item = click_item_that([](const InputItem* i) { return i->listKind == 0 && !i->firstChild; });
    ASSERT_NE(item, nullptr);
    const std::string name = item_name(item->nameNumber, item->listKind, 0, slot);

    // From the node: the outline's node menu.
    ASSERT_TRUE(outline_driver::choose_from_item_menu(item, slot, commandRename));
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].object, item);
    EXPECT_EQ(openings[0].slot, slot);
    EXPECT_EQ(openings[0].shown, name);

    // From a command of the project window's menu; OK stores what was typed.
    typed = "Renamed in the new window";
    user::choose_command(projectWindow, commandRename);
    ASSERT_EQ(openings.size(), 2u);
    EXPECT_EQ(openings[1].object, item);
    EXPECT_EQ(item_name(item->nameNumber, item->listKind, 0, slot), typed);

    // From another window, with the window it comes from.
    typed.clear();
    VgmWidget* other = open_recipe_window(launcher::recipe, item, slot);
    ASSERT_NE(other, nullptr);
    user::click(Vgm_Child(other, layout::win_new::Launcher::OpenBut));
    ASSERT_EQ(openings.size(), 3u);
    EXPECT_EQ(openings[2].object, item);
    EXPECT_EQ(openings[2].shown, "Renamed in the new window");
    EXPECT_TRUE(user::leave(other));
    EXPECT_TRUE(notices.empty());
  });
}

TEST_F(AddingAWindow, WithoutItsLineTheKindIsNotInThisVersion) {
  run([&] {
    // A window without its line in the window table: the registry is
    // emptied, every window of this version having its line.
    clear_window_registry();
    ASSERT_EQ(registered_window(WindowKind::structureEditor), nullptr);
    InputItem* item = click_item_that([](const InputItem* i) { return i->structureAllowed != 0; });
    ASSERT_NE(item, nullptr);
    const int nameBefore = item->nameNumber;
    // The command: the registry's notice.
    user::choose_command(projectWindow, commandStructure);
    EXPECT_EQ(notices, std::vector<int>{messageWindowNotAvailable});
    // The node: the notice that names the item.
    notices.clear();
    ASSERT_TRUE(outline_driver::choose_from_item_menu(item, slot, commandStructure));
    EXPECT_EQ(notices, std::vector<int>{messageItemWindowNotAvailable});
    EXPECT_TRUE(openings.empty());
    EXPECT_EQ(item->nameNumber, nameBefore);
  });
}

}  // namespace
