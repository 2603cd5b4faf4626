// The window context and the events every window shares: activation, the
// standard keys and the edit context of the clipboard commands, context
// help, the focused widget.
#include <gtest/gtest.h>

#include <vector>

#include "frame_layouts.h"
#include "framework/dialog_placement.h"
#include "framework/menus.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "gui_fixture.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "test_project.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// An edit field that declares itself in the edit context on focus.
FieldKind editKind = FieldKind::text;
long field_event(VgmWidget* edit, int event, void* data) {
  long r = Vgm_DefaultHandler(edit, event, data);
  const WindowContext* ctx = context_of_window(Vgm_WindowOf(edit));
  if (event == Ev_FocusGot) set_edit_context(editKind, 0, 0.0, 2, editAll, slot_of_context(ctx));
  if (event == Ev_FocusLost) set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot_of_context(ctx));
  return r;
}

struct Commands {
  std::vector<int> modes;
  int percentAsked = 0;
  int percentAnswer = 0;
};
Commands commands;

class WindowContextTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    modules = std::make_unique<MemoryModules>(frameLayouts);
    commands = Commands{};
    editKind = FieldKind::text;
    WindowFrameworkHooks hooks{};
    hooks.runClipboardCommand = [](VgmWidget*, int mode, int, VgmWidget*) { commands.modes.push_back(mode); };
    hooks.askPastePercent = [](int) {
      ++commands.percentAsked;
      return commands.percentAnswer;
    };
    hooks.askSharePercent = hooks.askPastePercent;
    set_window_framework_hooks(hooks);
  }
  void TearDown() override {
    for (VgmWidget* w : windows) {
      free_window_context(w);
      tear_down_window(w);
    }
    set_window_framework_hooks(WindowFrameworkHooks{});
    user::put_on_clipboard("");
    modules.reset();
    FrameworkTest::TearDown();
  }
  VgmWidget* open(const char* name, WindowKind kind, int slot, const char* module = "test_frame") {
    VgmWidget* w = Vgm_LoadWindow(module, name);
    EXPECT_NE(w, nullptr);
    WindowContext* ctx = make_window_context(nullptr, kind, w, slot);
    ctx->menuBar = Vgm_WindowMenuBar(w);
    Res_SetCallback(w, handle_common_window_event);
    if (VgmWidget* text = Vgm_ChildByName(w, "TextTEd")) Res_SetCallback(text, field_event);
    windows.push_back(w);
    return w;
  }
  void show(VgmWidget* w) {
    Vgm_ShowWindow(w);
    Vgm_ActivateWindow(w);
    Vgm_ProcessEvents();
  }
  std::unique_ptr<MemoryModules> modules;
  std::vector<VgmWidget*> windows;
};

TEST_F(WindowContextTest, ContextRecordOfAWindow) {
  VgmWidget* w = open("Dlg", WindowKind::printSelection, 3);
  const WindowContext* ctx = context_of_window(w);
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(ctx->kind, WindowKind::printSelection);
  EXPECT_EQ(ctx->window, w);
  EXPECT_EQ(slot_of_context(ctx), 3);
  EXPECT_EQ(object_of_context(ctx), nullptr);
  EXPECT_EQ(slot_of_context(nullptr), 0);
  EXPECT_EQ(data_of_context(nullptr, 0), nullptr);
  // A second context replaces the first one.
  int item = 0;
  WindowContext* again = make_window_context(&item, WindowKind::printOptions, w, 1);
  EXPECT_EQ(context_of_window(w), again);
  EXPECT_EQ(object_of_context(again), &item);
}

TEST_F(WindowContextTest, ActivationStampsTheSlotAndNamesTheLastActiveWindow) {
  TestProject project(2);
  VgmWidget* main = open("Main", WindowKind::main, 0);
  Vgm_SetMainWindow(main);
  show(main);
  VgmWidget* doc = open("Doc", WindowKind::identification, 2);
  ASSERT_EQ(Tkit_MdiAddWindow(doc), 1);
  slots[2].lastActivated = 0;
  currentSlot = 0;
  std::uint32_t before = Core_TickCount();
  show(doc);
  EXPECT_EQ(currentSlot, 2);
  EXPECT_EQ(projectViews[2].lastActiveWindow, doc);
  EXPECT_NE(slots[2].lastActivated, 0u);
  EXPECT_GE(slots[2].lastActivated - before, 0u);
  // A dialog stamps the slot but never becomes its last active window.
  VgmWidget* dialog = open("Dlg", WindowKind::printSelection, 2);
  slots[2].lastActivated = 0;
  show(dialog);
  EXPECT_EQ(projectViews[2].lastActiveWindow, doc);
  EXPECT_NE(slots[2].lastActivated, 0u);
  Vgm_SetMainWindow(nullptr);
}

// The model keeps the GUI's view of a slot in step: freeing the slot's
// trees drops the outline's lines (and empties the outline when asked, the
// widget staying), a removed result node's line stops being current, a
// reset empties the record.
TEST_F(WindowContextTest, TheModelKeepsTheProjectViewInStep) {
  MemoryModules outlineModule(R"(
module test_view
window Win1 type=document width=300 height=200 {
  Outline Tree x=0 y=0 width=300 height=200
}
)");
  install_project_views();
  VgmWidget* w = Vgm_LoadWindow("test_view", "Win1");
  VgmWidget* tree = Vgm_ChildByName(w, "Tree");
  ProjectView& view = projectViews[3];
  for (int emptyOutline : {0, 1}) {
    Tkit_TreeClear(tree);
    VgmLine* root = Tkit_TreeAddLine(tree, nullptr, "root", nullptr);
    view.outline = tree;
    view.outlineRoot = root;
    view.currentInputLine = root;
    view.currentResultLine = root;
    slot_view_hooks().dropOutlineLines(3, emptyOutline);
    EXPECT_EQ(view.outlineRoot, nullptr);
    EXPECT_EQ(view.currentInputLine, nullptr);
    EXPECT_EQ(view.currentResultLine, nullptr);
    EXPECT_EQ(view.outline, tree) << "the widget itself stays";
    EXPECT_EQ(Tkit_TreeChildCount(tree, nullptr), emptyOutline ? 0 : 1);
  }
  VgmLine* line = Tkit_TreeAddLine(tree, nullptr, "node", nullptr);
  view.currentResultLine = line;
  slot_view_hooks().forgetResultLine(2, line);
  EXPECT_EQ(view.currentResultLine, line) << "another slot's line";
  slot_view_hooks().forgetResultLine(3, line);
  EXPECT_EQ(view.currentResultLine, nullptr);
  view.projectWindow = w;
  reset_slot(3);
  EXPECT_EQ(view.projectWindow, nullptr);
  EXPECT_EQ(view.outline, nullptr);
  set_slot_view_hooks({});
  tear_down_window(w);
}

TEST_F(WindowContextTest, ClipboardKeysFollowTheEditContextInDialogs) {
  TestProject project(1);
  VgmWidget* w = open("Dlg", WindowKind::printSelection, 1);
  show(w);
  VgmWidget* text = Vgm_ChildByName(w, "TextTEd");
  user::click(text);
  ASSERT_EQ(user::focused(), text);
  EditContext& ec = slots[1].editContext;
  EXPECT_EQ(ec.allowCopy, 1);  // the field declared itself on focus
  // Copy, cut and paste of a text field run the clipboard command without a
  // percentage dialog; the keys are consumed.
  user::put_on_clipboard("x");
  user::press(keys::C, keys::Control);
  user::press(keys::X, keys::Control);
  user::press(keys::V, keys::Control);
  EXPECT_EQ(commands.modes, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(commands.percentAsked, 0);
  // Copy not allowed: the key is left to the field.
  commands.modes.clear();
  ec.allowCopy = 0;
  user::press(keys::C, keys::Control);
  EXPECT_TRUE(commands.modes.empty());
  // A number field asks the percentage first; Cancel leaves everything.
  ec = EditContext{};
  ec.fieldKind = 2;
  ec.allowPaste = 1;
  commands.percentAnswer = 0;
  user::press(keys::V, keys::Control);
  EXPECT_EQ(commands.percentAsked, 1);
  EXPECT_TRUE(commands.modes.empty());
  commands.percentAnswer = 1;
  user::press(keys::V, keys::Control);
  EXPECT_EQ(commands.percentAsked, 2);
  EXPECT_EQ(commands.modes, (std::vector<int>{4}));
  EXPECT_EQ(ec.fieldKind, 2);  // the context the field had is set again
}

TEST_F(WindowContextTest, DocumentWindowsOnlyConsumeTheClipboardKeys) {
  TestProject project(1);
  VgmWidget* main = open("Main", WindowKind::main, 1);
  Vgm_SetMainWindow(main);
  show(main);
  VgmWidget* doc = open("Doc", WindowKind::identification, 1);
  Tkit_MdiAddWindow(doc);
  show(doc);
  VgmWidget* text = Vgm_ChildByName(doc, "TextTEd");
  user::click(text);
  user::type("abc");
  user::press(keys::Home, keys::Shift);
  user::put_on_clipboard("");
  user::press(keys::C, keys::Control);
  EXPECT_TRUE(commands.modes.empty());  // the menu's command does the copying
  EXPECT_EQ(Vgm_ClipboardText(), "");   // nor did the field copy by itself
  Vgm_SetMainWindow(nullptr);
}

// The container places a new document window beside the others, even where
// that lies outside its visible part; the window is moved back inside.
TEST_F(WindowContextTest, NewDocumentWindowsOpenInsideTheMainWindowsArea) {
  TestProject project(1);
  VgmWidget* main = open("Main", WindowKind::main, 1);
  Vgm_SetMainWindow(main);
  show(main);
  VgmRect client{};
  ASSERT_TRUE(Tkit_MdiClientRect(&client));
  for (int i = 0; i < 3; ++i) {
    VgmWidget* doc = open("Doc", WindowKind::identification, 1);
    ASSERT_EQ(Tkit_MdiAddWindow(doc), 1);
    show(doc);
    VgmRect r{};
    Vgm_WindowRect(doc, &r);
    SCOPED_TRACE(i);
    EXPECT_GE(r.x, client.x);
    EXPECT_GE(r.y, client.y);
    EXPECT_LE(r.x + r.width, client.x + client.width);
    EXPECT_LE(r.y + r.height, client.y + client.height);
  }
  Vgm_SetMainWindow(nullptr);
}

TEST_F(WindowContextTest, EditContextIsNotClearedWhileAFieldHasTheFocus) {
  VgmWidget* w = open("Dlg", WindowKind::printSelection, 1);
  show(w);
  VgmWidget* text = Vgm_ChildByName(w, "TextTEd");
  user::click(text);
  EditContext& ec = slots[1].editContext;
  ec.allowCopy = 1;
  set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, 1);
  EXPECT_EQ(ec.allowCopy, 1);
  // With the button focused, the context clears; a new one resets the
  // grid selection and the dialog percentage.
  user::click(Vgm_ChildByName(w, "OkBut"));
  ASSERT_EQ(user::focused(), Vgm_ChildByName(w, "OkBut"));
  ec.allowCopy = 1;
  ec.gridSelection[1] = 7;
  ec.dialogPercent = 30.0;
  ec.pastePercent = 50.0;
  set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, 1);
  EXPECT_EQ(ec.allowCopy, 0);
  EXPECT_EQ(ec.gridSelection[1], 0);
  EXPECT_EQ(ec.dialogPercent, 100.0);
  EXPECT_EQ(ec.pastePercent, 50.0);  // kept
}

TEST_F(WindowContextTest, ClipboardMenuCommandsFollowTheEditContext) {
  TestProject project(1);
  WindowContext ctx;
  ctx.kind = WindowKind::identification;
  ctx.slot = 1;
  EditContext& ec = slots[1].editContext;
  ec = EditContext{};
  struct Case {
    int copy, cut, share, paste, fieldKind;
    bool clipboardText;
    int expected[4];  // commands 33 .. 36
  } cases[] = {
      {0, 0, 0, 0, 0, true, {0, 0, 0, 0}},
      {1, 1, 1, 1, 0, true, {1, 1, 0, 1}},  // a share of a text field is no command
      {1, 1, 1, 1, 2, true, {1, 1, 1, 1}},
      {1, 1, 1, 1, 2, false, {1, 1, 1, 0}},  // nothing to paste
  };
  for (const Case& c : cases) {
    ec.allowCopy = c.copy, ec.allowCut = c.cut, ec.allowCopyShare = c.share, ec.allowPaste = c.paste;
    ec.fieldKind = c.fieldKind;
    user::put_on_clipboard(c.clipboardText ? "1" : "");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(menu_command_enabled(33 + i, &ctx, 0), c.expected[i]) << 33 + i;
  }
  ctx.kind = WindowKind::main;  // the main window: never
  EXPECT_EQ(menu_command_enabled(33, &ctx, 0), 0);
}

TEST_F(WindowContextTest, HelpContexts) {
  TestProject project(0);
  slots[0].data.image.productCount = 2;
  ResultNode node;
  node.group = 23;
  WindowContext ctx;
  ctx.kind = WindowKind::results;
  ctx.object = &node;
  ctx.slot = 0;
  node.key[0] = 1;
  EXPECT_EQ(help_context_of(&ctx), 223);
  node.key[0] = 2;
  EXPECT_EQ(help_context_of(&ctx), 224);
  slots[0].data.image.productCount = 1;
  node.key[0] = 1;
  EXPECT_EQ(help_context_of(&ctx), 224);
  node.group = 25;
  node.key[0] = 3;
  EXPECT_EQ(help_context_of(&ctx), 232);
  ctx.kind = WindowKind::project;
  slots[0].viewMode = 4;
  EXPECT_EQ(help_context_of(&ctx), 204);
  ctx.kind = WindowKind::main;
  EXPECT_EQ(help_context_of(&ctx), 1);
  ctx.kind = WindowKind::discounting;
  EXPECT_EQ(help_context_of(&ctx), 12);
}

// A window whose widgets take no focus: a text alone.
const char* const plainLayout = R"(
module test_plain
window Plain type=dialog title="Plain" width=200 height=100 {
  Static NoteStatic x=10 y=10 width=150 height=20 text="Nothing to type"
}
)";

TEST_F(WindowContextTest, FocusedWidgetOfAResultsWindowIsTheWindowItself) {
  MemoryModules plain(plainLayout);
  VgmWidget* results = open("Plain", WindowKind::results, 0, "test_plain");
  show(results);
  user::activate(results);
  EXPECT_EQ(focused_widget(results), results);
  VgmWidget* nothing = open("Plain", WindowKind::discounting, 0, "test_plain");
  show(nothing);
  user::activate(nothing);
  EXPECT_EQ(focused_widget(nothing), nullptr);
  VgmWidget* other = open("Dlg", WindowKind::discounting, 0);
  show(other);
  user::click(Vgm_ChildByName(other, "GridLBox"));
  EXPECT_EQ(focused_widget(other), Vgm_ChildByName(other, "GridLBox"));
}

// The title and the project's name are joined by " - ", which most title
// texts bring and a window's own title (the discounting window's) does not;
// right to left the dash stands between them, never at the end.
TEST_F(WindowContextTest, ProjectCaptionInBothDirections) {
  TestProject project(2);
  slots[2].fileName = "PLANT.Q30";
  VgmWidget* w = open("Dlg", WindowKind::discounting, 2);
  struct Case {
    int rtl;
    const char* title;
    const char* caption;
  };
  const Case cases[] = {
      {0, "Loan - ", "Loan - PLANT.Q30 (Standard)"}, {0, "Discounting", "Discounting - PLANT.Q30 (Standard)"},
      {0, "Loan ", "Loan - PLANT.Q30 (Standard)"},   {0, "", "PLANT.Q30 (Standard)"},
      {1, " - Loan", "(Standard) PLANT.Q30 - Loan"}, {1, "Loan", "(Standard) PLANT.Q30 - Loan"},
      // A left-to-right title text brings its dash at the end, where right
      // to left it stood alone after the title ("... - Loan -").
      {1, "Loan - ", "(Standard) PLANT.Q30 - Loan"},   {1, "Loan -", "(Standard) PLANT.Q30 - Loan"},
      {1, "", "(Standard) PLANT.Q30"},
  };
  for (const Case& c : cases) {
    interfaceRtl = c.rtl;
    Vgm_SetWindowTitle(w, c.title);
    set_project_caption(w);
    EXPECT_EQ(Vgm_WindowTitle(w), c.caption) << c.title;
  }
  interfaceRtl = 0;
}

TEST_F(WindowContextTest, DialogsAreCentredOverTheMdiArea) {
  VgmWidget* main = open("Main", WindowKind::main, 0);
  Vgm_SetMainWindow(main);
  Vgm_SetWindowRect(main, 40, 30, 900, 640);
  show(main);
  VgmWidget* dialog = open("Dlg", WindowKind::printSelection, 0);
  show(dialog);
  VgmRect area;
  ASSERT_TRUE(Tkit_MdiClientRect(&area));
  VgmRect own;
  Vgm_GetRect(dialog, &own);
  centre_dialog(dialog);
  VgmRect placed;
  Vgm_GetRect(dialog, &placed);
  EXPECT_EQ(placed.x, area.x + area.width / 2 - own.width / 2);
  EXPECT_EQ(placed.y, area.y + area.height / 2 - own.height / 2 - 50);
  EXPECT_EQ(placed.width, own.width);
  Vgm_SetMainWindow(nullptr);
}

TEST_F(WindowContextTest, WindowMenuTextsOfProjectAndItemWindows) {
  TestTexts titles({{226, "Input: "}, {227, "Results: "}, {901, "Loans - "}, {390, "Input view..."}});
  TestProject project(0);
  slots[0].viewMode = 1;
  VgmWidget* projectWindow = open("Doc", WindowKind::project, 0);
  EXPECT_EQ(window_menu_text(projectWindow), "Input view");
  InputItem* branch = project.add_item(nullptr, kindInvestment);
  InputItem* item = project.add_item(branch, kindInvestment);
  branch->nameNumber = store_item_name(0, "Machines & tools", 0);
  item->nameNumber = store_item_name(0, "Press", 0);
  VgmWidget* itemWindow = open("Dlg", WindowKind::investment, 0);
  context_of_window(itemWindow)->object = item;
  // The label stands before the names, which a spaced dash parts; no dash
  // follows the label's colon.
  EXPECT_EQ(window_menu_text(itemWindow), "Input: Machines && tools - Press");
  VgmWidget* loans = open("Dlg", WindowKind::loanEditor, 0);
  EXPECT_EQ(window_menu_text(loans), "Input: Loans");
  interfaceRtl = 1;
  EXPECT_EQ(window_menu_text(itemWindow), "Press - Machines && tools Input:");
  interfaceRtl = 0;
}

}  // namespace
