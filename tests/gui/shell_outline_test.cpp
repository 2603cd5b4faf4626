// The project window's outline in the running program: keys, presses,
// views, inclusion of result tables, walks, the backup timer and the
// dispatch from an item to its window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/calc_driver.h"
#include "engine/calc_run.h"
#include "calculation_driver.h"
#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/menus.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "user_driver.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/item_keys.h"
#include "model/tree/result_node.h"
#include "model/tree/root_types.h"
#include "outline_driver.h"
#include "results/results_window.h"
#include "shell/node_window.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "shell/window_openers.h"
#include "startup_fixture.h"
#include "support/example_project.h"
#include "support/tables_tool.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_frame.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

std::vector<std::pair<int, std::string>> shown;
std::vector<int> openedKinds;
std::vector<std::int16_t> calcModesSeen;
int questionAnswer = 1;

int record_box(int n, const char* a) {
  shown.emplace_back(n, a ? a : "");
  return 0;
}

int answer_box(int n, const char* a) {
  record_box(n, a);
  return questionAnswer;
}

int compareShownAtOpening = -1;

int record_open(const WindowRequest& r) {
  openedKinds.push_back(kind_number(r.kind));
  if (r.kind == WindowKind::results && r.object)
    compareShownAtOpening = static_cast<const ResultNode*>(r.object)->compareShown;
  calcModesSeen.push_back(calcMode);
  return 1;
}

// The program's own modules of the windows a test lets open for real while
// it records their openings.
std::map<WindowKind, WindowModule> realModules;

// Recorded, then opened by the program's module as without the recorder.
int record_and_open(const WindowRequest& r) {
  record_open(r);
  return open_module(realModules.at(r.kind), r);
}

// The program's module of the kind kept before the registry is emptied.
void keep_real_module(WindowKind kind) {
  const WindowModule* module = registered_window(kind);
  ASSERT_NE(module, nullptr) << kind_number(kind);
  realModules[kind] = *module;
}

// Timers held for one test: set and reported, never run out by the clock;
// Vgm_FireTimer runs one out as its interval does.
struct HeldTimers {
  HeldTimers() { Vgm_HoldTimers(1); }
  ~HeldTimers() { Vgm_HoldTimers(0); }
};

// The minutes between backups typed into Options > Defaults and stored by
// OK, as a user sets them.
void set_backup_minutes(VgmWidget* projectWindow, int minutes) {
  static std::string typed;
  static bool ended = false;
  // Every other modal run goes to the hook in place (the message boxes').
  static VgmModalHook before = nullptr;
  typed = std::to_string(minutes);
  ended = false;
  before = Vgm_ModalHook();
  Vgm_SetModalHook([](VgmWidget* dialog) {
    const WindowContext* ctx = context_of_window(dialog);
    if (!ctx || ctx->kind != WindowKind::defaults) {
      if (before) before(dialog);
      return;
    }
    QTimer::singleShot(0, [dialog] {
      user::enter(Vgm_ChildByName(dialog, "BackupTEd"), typed);
      user::ok(dialog);
      ended = !user::end_left_open(dialog, "OK");
    });
  });
  user::activate(projectWindow);
  EXPECT_TRUE(user::choose_command(projectWindow, commandDefaults));
  Vgm_SetModalHook(before);
  Vgm_ProcessEvents();
  EXPECT_TRUE(ended) << "the defaults dialog did not take " << minutes << " minutes";
}

void picture(VgmWidget* window, const std::string& name) {
  const char* folder = std::getenv("VARNOK_TEST_PICTURES");
  const bool keep = folder && *folder;
  const std::string path =
      (keep ? std::string(folder) : std::filesystem::temp_directory_path().string()) + "/" + name + ".png";
  if (keep) QDir().mkpath(folder);
  Vgm_ProcessEvents();
  EXPECT_TRUE(grab_to_png(window, path));
  if (!keep) QFile::remove(QString::fromStdString(path));
}

template <class Node, class F>
void each(Node* node, F f) {
  for (; node; node = node->nextSibling) {
    f(node);
    each(node->firstChild, f);
  }
}

template <class Node>
int children(const Node* node) {
  int n = 0;
  for (const Node* c = node->firstChild; c; c = c->nextSibling) ++n;
  return n;
}

class Outline : public StartupTest {
 protected:
  int slot = -1;
  VgmWidget* window = nullptr;
  VgmWidget* outline = nullptr;

  void SetUp() override {
    StartupTest::SetUp();
    shown.clear();
    openedKinds.clear();
    calcModesSeen.clear();
    questionAnswer = 1;
  }
  void TearDown() override {
    clear_window_registry();
    StartupTest::TearDown();
  }
  // Runs the program with the example project open; ends it afterwards.
  void run(const std::function<void()>& steps, const char* file = "example_loans_project.Q30") {
    runWithSteps([&] {
      MessageBoxHooks hooks{};
      hooks.showErrorBox = record_box;
      hooks.showNoticeBox = record_box;
      hooks.askOkCancel = answer_box;
      hooks.askYesNoCancel = answer_box;
      set_message_box_hooks(hooks);
      if (beforeOpening) beforeOpening();
      slot = open_project_file((tables_tool::data_folder() + "/" + file).c_str(), 0);
      ASSERT_GE(slot, 0);
      window = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
      outline = static_cast<VgmWidget*>(projectViews[slot].outline);
      steps();
    });
  }
  // Runs in the event loop before the project opens.
  std::function<void()> beforeOpening;
  VgmLine* root_line() const { return static_cast<VgmLine*>(projectViews[slot].outlineRoot); }
  // A click into the line's text.
  void make_current(void* line) { user::click_line(outline, static_cast<VgmLine*>(line)); }
  VgmLine* current() const { return static_cast<VgmLine*>(Vgm_UserData(outline)); }
  // The right button on the root's state icon.
  void expand_all() { EXPECT_TRUE(outline_driver::open_branch(slots[slot].data.inputRoot, slot, true)); }
  // A click on the view icon at the right end of a result node's line.
  void press_view_icon(ResultNode* node) {
    user::click_line(outline, static_cast<VgmLine*>(node->outlineLine), user::OnLine::endIcon);
  }
  // The key "KyLstSelectA" on a result node's line: its inclusion switched.
  void switch_inclusion(ResultNode* node) {
    make_current(node->outlineLine);
    outline_driver::press_in(outline, keys::A, keys::Control);
  }
  // The inclusion icon at the start of a result node's line as drawn: one
  // picture for an included table, another for one left out (and for a
  // group of which only some tables are included).
  std::vector<unsigned> inclusion_icon(const ResultNode* node) const {
    auto* line = static_cast<VgmLine*>(node->outlineLine);
    VgmRect r{};
    if (!line || Tkit_TreeLineRect(outline, line, &r) != 1) return {};
    // The icon's box, clear of the frame the current line has along its
    // lower edge.
    constexpr int inset = 2, side = 16, frame = 2;
    return pixels_in(outline, {r.x + inset, r.y + inset, side, std::min(side, r.height - inset - frame)});
  }
  // The view chosen from the project window's menu.
  void choose_view(int command) { ASSERT_TRUE(user::choose_command(window, command)); }
};

TEST_F(Outline, KeysMoveAlongTheTreeAndReturnOpensTheItemsWindow) {
  run([&] {
    expand_all();
    // Right goes to the middle child: the 2nd of 4, the 3rd of 5, the only one.
    int tried = 0;
    for (int n = 1; n <= 9; ++n) {
      InputItem* parent = nullptr;
      each(slots[slot].data.inputRoot, [&](InputItem* i) {
        if (!parent && i->outlineLine && i != slots[slot].data.inputRoot && children(i) == n) parent = i;
      });
      if (!parent) continue;
      ++tried;
      make_current(parent->outlineLine);
      outline_driver::press_in(outline, keys::Right);
      InputItem* want = parent->firstChild;
      for (int k = 0; k < (n - 1) / 2; ++k) want = want->nextSibling;
      EXPECT_EQ(current(), want->outlineLine) << n;
      EXPECT_EQ(slots[slot].currentInputItem, want);
    }
    EXPECT_GE(tried, 3);
    // Right on a leaf, Ctrl+Up on a first child, and the sibling keys on
    // the root change nothing.
    InputItem* leaf = nullptr;
    each(slots[slot].data.inputRoot, [&](InputItem* i) {
      if (!leaf && i->outlineLine && !i->firstChild && !i->prevSibling && i->level > 1) leaf = i;
    });
    ASSERT_NE(leaf, nullptr);
    make_current(leaf->outlineLine);
    outline_driver::press_in(outline, keys::Right);
    outline_driver::press_in(outline, keys::Up, keys::Control);
    EXPECT_EQ(current(), leaf->outlineLine);
    make_current(root_line());
    for (int key : {keys::Up, keys::Down, keys::Home, keys::End}) {
      outline_driver::press_in(outline, key, keys::Control);
      EXPECT_EQ(current(), root_line());
    }
    // Return on an item with a window opens it.
    register_window(WindowKind::identification, {.open = record_open});
    InputItem* identification = slots[slot].data.inputRoot->firstChild;
    ASSERT_EQ(identification->kind, kindIdentification);
    ASSERT_EQ(identification->stateIcon, 2);
    make_current(identification->outlineLine);
    outline_driver::press_in(outline, keys::Return);
    EXPECT_EQ(openedKinds, std::vector<int>{2});
  });
}

TEST_F(Outline, EachLineIsGroundedInTheLighterCopyOfItsLevelsColour) {
  // The full colour of the groups' level is the blue of a selection: a
  // line grounded in it read as selected. The table editors' name grids
  // ground their rows in the same lighter copies.
  constexpr int iconsRoom = 45;  // the state icon and the economic marker
  run([&] {
    expand_all();
    // The levels seen whose lighter copy differs from the full colour
    // (white stays white).
    std::vector<int> levels;
    VgmRect shown;
    Vgm_GetRect(outline, &shown);
    each(slots[slot].data.inputRoot, [&](InputItem* i) {
      auto* line = static_cast<VgmLine*>(i->outlineLine);
      VgmRect r;
      if (!line || Tkit_TreeLineRect(outline, line, &r) != 1 || line == current()) return;
      // Only the lines in view, above the horizontal scroll bar.
      if (r.y < 0 || r.y + r.height > shown.height - iconsRoom) return;
      const int level = Tkit_TreeLineLevel(line);
      const unsigned full = screen_element_colour(5 + level % 5, 0);
      // Right of the name (its text stands on white), left of the icons.
      const unsigned ground = pixel_at(outline, r.x + r.width - iconsRoom, r.y + r.height / 2);
      EXPECT_EQ(ground, Vgm_LighterColor(full)) << "level " << level;
      if (Vgm_LighterColor(full) != full && std::find(levels.begin(), levels.end(), level) == levels.end())
        levels.push_back(level);
    });
    EXPECT_GE(levels.size(), 3u) << "lines of several coloured levels shown";
    picture(window, "outline_line_grounds");
  });
}

TEST_F(Outline, PlusAndRightOpenAClosedBranchAndRightThenGoesBelow) {
  run([&] {
    auto closed_branch = [&] {
      InputItem* branch = nullptr;
      each(slots[slot].data.inputRoot, [&](InputItem* i) {
        if (!branch && i->outlineLine && i->firstChild && i->stateIcon == 0) branch = i;
      });
      return branch;
    };
    struct Case {
      const char* name;
      int key;
    } cases[] = {{"Right", keys::Right}, {"+", keys::Plus}};
    for (const Case& c : cases) {
      InputItem* branch = closed_branch();
      ASSERT_NE(branch, nullptr) << c.name;
      make_current(branch->outlineLine);
      outline_driver::press_in(outline, c.key);
      EXPECT_EQ(branch->stateIcon, 1) << c.name;
      EXPECT_NE(branch->firstChild->outlineLine, nullptr) << c.name;
      EXPECT_EQ(current(), branch->outlineLine) << c.name << ": the cursor stays on the branch";
      // On the open branch Right goes below; "+" changes nothing.
      outline_driver::press_in(outline, c.key);
      EXPECT_EQ(branch->stateIcon, 1) << c.name;
      if (c.key == keys::Right) {
        EXPECT_NE(current(), branch->outlineLine);
      } else {
        EXPECT_EQ(current(), branch->outlineLine);
      }
    }
  });
}

// "-" and the keypad's "-" close an open branch as its icon does, in the
// input view and in the results tree, the cursor staying on the branch's
// line; on a closed branch or a leaf they do nothing.
template <class Node>
Node* closed_branch_with_line(Node* root) {
  Node* found = nullptr;
  each(root, [&](Node* n) {
    if (!found && n->outlineLine && n->firstChild && !n->firstChild->outlineLine) found = n;
  });
  return found;
}

TEST_F(Outline, MinusAndTheKeypadsMinusCloseAnOpenBranch) {
  run([&] {
    struct Case {
      const char* name;
      int view;  // the View command that shows the tree
      int modifiers;
    } cases[] = {{"input items, -", commandViewInputs, 0},
                 {"input items, keypad -", commandViewInputs, keys::Keypad},
                 {"results tree, -", commandViewResultsTree, 0}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      user::choose_command(window, c.view);
      Vgm_ProcessEvents();
      // The first child's line tells whether the branch is open.
      auto check = [&](auto* branch) {
        ASSERT_NE(branch, nullptr);
        make_current(branch->outlineLine);
        outline_driver::press_in(outline, keys::Plus);
        ASSERT_NE(branch->firstChild->outlineLine, nullptr) << "+ does not open the branch";
        outline_driver::press_in(outline, keys::Minus, c.modifiers);
        EXPECT_EQ(branch->firstChild->outlineLine, nullptr) << "the lines below are still shown";
        EXPECT_EQ(current(), branch->outlineLine) << "the cursor stays on the branch";
        // Again on the closed branch: it stays closed.
        outline_driver::press_in(outline, keys::Minus, c.modifiers);
        EXPECT_EQ(branch->firstChild->outlineLine, nullptr);
        EXPECT_EQ(current(), branch->outlineLine);
      };
      if (c.view == commandViewInputs) check(closed_branch_with_line(slots[slot].data.inputRoot));
      else check(closed_branch_with_line(slots[slot].data.resultRoot));
    }
    // On a leaf of the input items nothing happens and no window opens.
    user::choose_command(window, commandViewInputs);
    Vgm_ProcessEvents();
    InputItem* leaf = nullptr;
    each(slots[slot].data.inputRoot, [&](InputItem* i) {
      if (!leaf && i->outlineLine && !i->firstChild && i->level > 0) leaf = i;
    });
    ASSERT_NE(leaf, nullptr);
    make_current(leaf->outlineLine);
    outline_driver::press_in(outline, keys::Minus);
    EXPECT_EQ(current(), leaf->outlineLine);
    EXPECT_TRUE(openedKinds.empty());
  });
}

TEST_F(Outline, ADoubleClickOnALineOpensItAsReturnDoes) {
  run([&] {
    register_window(WindowKind::identification, {.open = record_open});
    auto double_click_text = [&](void* line) { user::double_click_line(outline, static_cast<VgmLine*>(line)); };
    InputItem* identification = slots[slot].data.inputRoot->firstChild;
    ASSERT_EQ(identification->kind, kindIdentification);
    double_click_text(identification->outlineLine);
    EXPECT_EQ(openedKinds, std::vector<int>{2});
    EXPECT_TRUE(shown.empty());
    // A closed branch opens one level.
    InputItem* branch = nullptr;
    each(slots[slot].data.inputRoot, [&](InputItem* i) {
      if (!branch && i->outlineLine && i->firstChild && i->stateIcon == 0) branch = i;
    });
    ASSERT_NE(branch, nullptr);
    double_click_text(branch->outlineLine);
    EXPECT_EQ(branch->stateIcon, 1);
    // A double click on the state icon acts once: the branch stays open.
    InputItem* other = nullptr;
    each(slots[slot].data.inputRoot, [&](InputItem* i) {
      if (!other && i->outlineLine && i->firstChild && i->stateIcon == 0) other = i;
    });
    ASSERT_NE(other, nullptr);
    user::double_click_line(outline, static_cast<VgmLine*>(other->outlineLine), user::OnLine::endIcon);
    EXPECT_EQ(other->stateIcon, 1);
  });
}

// A line half shown at the outline's bottom stays under the pointer when
// pressed: scrolled into full view by the first press of a double click, it
// moved away, and the second press opened the line that took its place (a
// loan's window instead of the branch of the economic analysis).
TEST_F(Outline, ADoubleClickOnALineHalfShownAtTheBottomActsOnThatLine) {
  run([&] {
    // The program's window made as low as leaves a line at the outline's
    // bottom shown down to below its middle (the example's level below the
    // root has more lines than the outline then shows).
    constexpr int lowest = 230;
    const int row = Tkit_TreeRowHeight(outline);
    ASSERT_GT(row, 0);
    VgmRect visible{};
    for (int height = lowest; height < lowest + 2 * row; ++height) {
      user::resize(Vgm_MainWindow(), 800, height);
      Tkit_TreeVisibleRect(outline, &visible);
      if (visible.height % row > row / 2) break;
    }
    ASSERT_GT(visible.height % row, row / 2) << "no height leaves a line half shown";
    VgmLine* halfShown = Tkit_TreeShownLine(outline, root_line(), visible.height / row);
    ASSERT_NE(halfShown, nullptr) << "the outline has fewer lines than it shows";
    auto* branch = static_cast<InputItem*>(Tkit_TreeLineData(halfShown));
    ASSERT_TRUE(branch->firstChild && branch->stateIcon == 0) << "the half-shown line is no closed branch";
    int x = 0, before = 0, after = 0;
    Tkit_TreeScrollState(outline, &x, &before);
    user::double_click_line(outline, halfShown);
    EXPECT_EQ(branch->stateIcon, 1) << "the double click did not open the branch of its line";
    EXPECT_EQ(current(), halfShown);
    Tkit_TreeScrollState(outline, &x, &after);
    EXPECT_EQ(after, before) << "the press scrolled the outline";
    picture(Vgm_MainWindow(), "outline-half-shown-line");
  });
}

TEST_F(Outline, PressesOnTheIconsExpandOneLevelOrTheWholeBranch) {
  run([&] {
    InputItem* branch = nullptr;
    each(slots[slot].data.inputRoot, [&](InputItem* i) {
      if (!branch && i->outlineLine && i->firstChild && i->firstChild->firstChild && i->stateIcon == 0) branch = i;
    });
    ASSERT_NE(branch, nullptr);
    auto* line = static_cast<VgmLine*>(branch->outlineLine);
    const auto click_icon = [&] { user::click_line(outline, line, user::OnLine::endIcon); };
    click_icon();
    EXPECT_EQ(branch->stateIcon, 1);
    EXPECT_NE(branch->firstChild->outlineLine, nullptr);
    EXPECT_EQ(branch->firstChild->firstChild->outlineLine, nullptr);  // one level only
    // Collapsed again: the children's lines go and the item is collapsed.
    click_icon();
    EXPECT_EQ(branch->stateIcon, 0);
    EXPECT_EQ(branch->firstChild->outlineLine, nullptr);
    // The right button takes the whole branch, and so do a click while the
    // menu's whole-branch option is chosen and the key "KyLstSelect".
    user::right_click_line(outline, line, user::OnLine::endIcon);
    EXPECT_NE(branch->firstChild->firstChild->outlineLine, nullptr);
    click_icon();
    ASSERT_EQ(branch->stateIcon, 0);
    ASSERT_TRUE(user::choose_command(window, commandExpandBranches));
    click_icon();
    EXPECT_NE(branch->firstChild->firstChild->outlineLine, nullptr);
    click_icon();
    ASSERT_EQ(branch->stateIcon, 0);
    // Chosen again, the option is off: a click opens one level.
    ASSERT_TRUE(user::choose_command(window, commandExpandBranches));
    click_icon();
    EXPECT_EQ(branch->firstChild->firstChild->outlineLine, nullptr);
    click_icon();
    ASSERT_EQ(branch->stateIcon, 0);
    make_current(line);
    outline_driver::press_in(outline, 0x20, keys::Control);
    EXPECT_NE(branch->firstChild->firstChild->outlineLine, nullptr);
    // A right press beside the icons pops the node menu, the line's name first.
    const std::vector<user::MenuEntry> menu = user::line_menu(outline, line);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.front().text, Tkit_TreeLineText(line));
    picture(Vgm_MainWindow(), "outline-branch");
  });
}

TEST(OutlineZones, PressZonesOfInputAndResultLines) {
  const struct {
    int px, marker, ltr, want;
  } input[] = {{275, 1, 1, 2}, {280, 1, 1, 1}, {10, 1, 0, 1}, {30, 1, 0, 2}, {275, 0, 1, 0}, {150, 1, 1, 0}};
  for (const auto& c : input) EXPECT_EQ(input_press_zone(0, 300, c.px, c.marker, c.ltr), c.want) << c.px;
  const struct { int px, ltr, want; } result[] = {{10, 1, 2}, {290, 1, 1}, {150, 1, 0}, {10, 0, 1}, {290, 0, 2}};
  for (const auto& c : result) EXPECT_EQ(result_press_zone(0, 300, c.px, c.ltr), c.want) << c.px;
}

// An input window's store reaches the outline through the framework: the
// open branch below its item shows the item's children as they now are. A
// product added in the product list gets its line in the open branch of
// the sales.
TEST_F(Outline, AStoreShowsTheBranchBelowItsItemAnew) {
  run([&] {
    ProjectSlot& s = slots[slot];
    InputItem* sales = s.data.itemRoot(rootSales);
    ASSERT_NE(sales, nullptr);
    ASSERT_TRUE(outline_driver::open_branch(sales, slot, false));
    auto shown_names = [&] {
      std::vector<std::string> names;
      auto* line = static_cast<VgmLine*>(sales->outlineLine);
      for (int i = 0; i < Tkit_TreeChildCount(outline, line); ++i)
        names.push_back(Tkit_TreeLineText(Tkit_TreeChildLine(outline, line, i)));
      return names;
    };
    const std::vector<std::string> before = shown_names();
    ASSERT_FALSE(before.empty());
    const std::string added = "Added by its window";
    InputItem* products = find_item(treeInput, kindProducts, ItemKey({}), slot);
    ASSERT_NE(products, nullptr);
    ASSERT_TRUE(outline_driver::double_click_item(products, slot));
    auto* list = static_cast<VgmWidget*>(products->window);
    ASSERT_NE(list, nullptr);
    VgmWidget* panel = Vgm_ChildByName(list, "ProductPanel");
    user::click(Vgm_ChildByName(list, "AddBut"));
    user::enter(Vgm_ChildByName(panel, "NameTEd"), added);
    user::enter(Vgm_ChildByName(panel, "CapacityTEd"), "300");
    user::click(Vgm_ChildByName(list, "ApplyBut"));
    user::ok(list);
    Vgm_ProcessEvents();
    ASSERT_EQ(products->window, nullptr) << "the product list did not close";
    ASSERT_NE(sales->outlineLine, nullptr);
    const std::vector<std::string> after = shown_names();
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_NE(std::ranges::find_if(after, [&](const std::string& t) { return t.find(added) != std::string::npos; }),
              after.end())
        << "the open branch does not show the added product";
  });
}

TEST_F(Outline, ViewsKeepTheirScrollPositionAndTitles) {
  run([&] {
    expand_all();
    Vgm_ProcessEvents();
    wheel_down(outline, 2);
    int x = 0, y = 0;
    Tkit_TreeScrollState(outline, &x, &y);
    ASSERT_GT(y, 0);
    const int scrolled = y;
    ASSERT_EQ(slots[slot].resultOutlineFilled, 0) << "the results outline is filled before it is shown";
    choose_view(commandViewResultsTree);
    EXPECT_EQ(Vgm_WindowTitle(window).rfind("Results tree - ", 0), 0u);
    EXPECT_EQ(slots[slot].resultOutlineFilled, 1);
    choose_view(commandViewInputs);
    EXPECT_EQ(Vgm_WindowTitle(window).rfind("Input items - ", 0), 0u);
    Tkit_TreeScrollState(outline, &x, &y);
    EXPECT_EQ(y, scrolled);
  });
}

TEST_F(Outline, InclusionOfResultTablesInTheChoiceView) {
  run([&] {
    ProjectSlot& s = slots[slot];
    ASSERT_EQ(s.resultsValid, 1) << "the project is calculated as it opens";
    choose_view(commandViewResultsTree);
    // A group of included tables: the first titled from the template texts,
    // which cannot be left out; the others titled by a product's name, which
    // can (the group's tables stand for them).
    ResultNode* group = nullptr;
    each(s.data.resultRoot, [&](ResultNode* n) {
      if (group || children(n) < 2 || n->level == 0 || n->nodeState != 5 || n->firstChild->titleList != 3) return;
      for (ResultNode* c = n->firstChild; c; c = c->nextSibling) {
        if (c->nodeKind < 3 || c->nodeState != 5 || (c != n->firstChild && c->titleList == 3)) return;
      }
      group = n;
    });
    ASSERT_NE(group, nullptr) << "the example has no group of a fixed table and a product's tables";
    ResultNode* fixed = group->firstChild;
    // Show the group's lines.
    ASSERT_TRUE(outline_driver::open_result_branch(group, slot, false));
    ASSERT_NE(group->firstChild->outlineLine, nullptr);
    make_current(fixed->outlineLine);
    const std::vector<unsigned> included = inclusion_icon(fixed);
    ASSERT_FALSE(included.empty());
    ASSERT_EQ(inclusion_icon(group), included);
    switch_inclusion(fixed);
    EXPECT_EQ(inclusion_icon(fixed), included);
    EXPECT_EQ(s.resultsValid, 1);
    ResultNode* table = fixed->nextSibling;
    switch_inclusion(table);
    EXPECT_NE(inclusion_icon(table), included);
    // The group, partly included, shows the icon of a table left out.
    EXPECT_NE(inclusion_icon(group), included);
    EXPECT_EQ(group->nodeState, 7);
    EXPECT_EQ(s.resultsValid, 0);
    switch_inclusion(group);
    EXPECT_EQ(inclusion_icon(group), included);
    for (ResultNode* c = group->firstChild; c; c = c->nextSibling) EXPECT_EQ(inclusion_icon(c), included);
    // In view 4 (after a calculation) the inclusion does nothing, and an
    // excluded table has no line.
    switch_inclusion(table);
    ASSERT_NE(inclusion_icon(table), included);
    ASSERT_EQ(group->nodeState, 7);
    ASSERT_TRUE(calculation_driver::calculate(window));
    ASSERT_EQ(s.resultsValid, 1);
    ASSERT_EQ(s.viewMode, 4);
    ASSERT_TRUE(outline_driver::open_result_branch(group, slot, false));
    EXPECT_EQ(table->outlineLine, nullptr);
    EXPECT_NE(fixed->outlineLine, nullptr);
    const std::vector<unsigned> partly = inclusion_icon(group);
    switch_inclusion(group);
    EXPECT_EQ(inclusion_icon(group), partly);
    EXPECT_EQ(group->nodeState, 7);
    EXPECT_EQ(table->nodeState, 6);
    EXPECT_EQ(s.resultsValid, 1);
    picture(Vgm_MainWindow(), "outline-results-view4");
  });
}

TEST_F(Outline, ChartMenuListsTheGraphsAndChecksTheChoice) {
  run([&] {
    ResultNode node;
    node.titleNumber = 1;
    node.graphKind = 3;
    node.graphOption = 1;
    VgmMenu* menu = projectViews[slot].sensMenu;
    ASSERT_NE(menu, nullptr);
    prepare_chart_menu(menu, &node, window);
    EXPECT_EQ(Vgm_MenuItemCount(menu), 6);
    EXPECT_EQ(Vgm_MenuItemId(menu, 2), 10);
    node.graphOption = 0;
    node.chosenSeries = 2;
    prepare_chart_menu(menu, &node, window);
    EXPECT_EQ(Vgm_MenuItemCount(menu), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Vgm_MenuItemChecked(menu, i), i == 3 ? 1 : 0) << i;

    // A right press on a chart node's icon in view 4: the all-series entry.
    choose_view(commandViewResults);
    ResultNode* chart = nullptr;
    each(slots[slot].data.resultRoot, [&](ResultNode* n) {
      if (!chart && n->nodeKind == 4 && n->nodeState == 5) chart = n;
    });
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(outline_driver::show_node(chart, slot));
    chart->graphOption = 1;
    chart->graphKind = 2;
    chart->chosenSeries = 1;
    register_window(WindowKind::results, {.open = record_open});
    openedKinds.clear();
    auto* chartLine = static_cast<VgmLine*>(chart->outlineLine);
    // Alone, the project has nothing to chart beside it: the entry is dimmed
    // and the menu closed unchosen opens nothing.
    const std::vector<user::MenuEntry> alone = user::line_menu(outline, chartLine, user::OnLine::endIcon);
    const auto allProjects = std::ranges::find(alone, 10, &user::MenuEntry::command);
    ASSERT_NE(allProjects, alone.end());
    EXPECT_FALSE(allProjects->enabled);
    EXPECT_TRUE(openedKinds.empty());
    // A second version of the project, calculated as the first (the file
    // holds its results), is open beside it.
    const std::string copy = folder->path("second_version.Q30");
    std::filesystem::copy_file(tables_tool::data_folder() + "/example_loans_project.Q30", copy);
    ASSERT_GE(open_project_file(copy.c_str(), 0), 0);
    EXPECT_TRUE(user::choose_from_line_menu(outline, chartLine, 10, user::OnLine::endIcon));
    // The window opens with all projects; the refresh of the charts clears
    // that again while no project is chosen for the comparison (the
    // stand-in window chooses none).
    EXPECT_EQ(compareShownAtOpening, 1);
    EXPECT_EQ(chart->compareShown, 0);
    EXPECT_EQ(chart->chosenSeries, 0);
    EXPECT_EQ(openedKinds, std::vector<int>{29});
  });
}

// The results summary has no stored table of its own, yet its line opens
// its results window like any table's; a table node without tables still
// gets the notice.
TEST_F(Outline, TheResultsSummaryLineOpensItsWindow) {
  run([&] {
    ProjectSlot& s = slots[slot];
    choose_view(commandViewResults);
    ResultNode* summary = nullptr;
    each(s.data.resultRoot, [&](ResultNode* n) {
      if (!summary && n->group == 20 && n->nodeKind == nodeKindTable) summary = n;
    });
    ASSERT_NE(summary, nullptr);
    ASSERT_EQ(summary->periodTable, 0);
    ASSERT_EQ(summary->yearTable, 0);
    ASSERT_NE(summary->outlineLine, nullptr);
    register_window(WindowKind::results, {.open = record_open});
    auto press = [&](ResultNode* node) {
      openedKinds.clear();
      shown.clear();
      press_view_icon(node);
    };
    press(summary);
    EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown.front().second);
    EXPECT_EQ(openedKinds, std::vector<int>{29});
    // Return on the line does the same.
    openedKinds.clear();
    make_current(summary->outlineLine);
    outline_driver::press_in(outline, keys::Return);
    EXPECT_EQ(openedKinds, std::vector<int>{29});
    // Another table node that names no table is refused with notice 16.
    ASSERT_TRUE(outline_driver::open_result_branch(s.data.resultRoot, slot, true));
    ResultNode* table = nullptr;
    each(s.data.resultRoot, [&](ResultNode* n) {
      if (!table && n->group != 20 && n->nodeKind == nodeKindTable && n->outlineLine) table = n;
    });
    ASSERT_NE(table, nullptr);
    const std::uint8_t period = table->periodTable, year = table->yearTable;
    table->periodTable = table->yearTable = 0;
    press(table);
    table->periodTable = period;
    table->yearTable = year;
    EXPECT_TRUE(openedKinds.empty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().first, 16);
  });
}

// Closing a results window gives the project window the activation back,
// so that its keys and menus work again without a click.
TEST_F(Outline, ClosingAResultsWindowActivatesTheProjectWindowAgain) {
  run([&] {
    ProjectSlot& s = slots[slot];
    ASSERT_TRUE(calculation_driver::calculate(window));
    ASSERT_EQ(s.resultsValid, 1);
    ResultNode* table = nullptr;
    each(s.data.resultRoot, [&](ResultNode* n) {
      if (!table && n->group != 20 && n->nodeKind == nodeKindTable && n->nodeState == 5) table = n;
    });
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(Vgm_IsMaximized(window), 1);  // the only project window
    ASSERT_TRUE(outline_driver::show_node(table, slot));
    press_view_icon(table);
    auto* results = static_cast<VgmWidget*>(table->window);
    ASSERT_NE(results, nullptr);
    Vgm_ProcessEvents();
    EXPECT_EQ(Tkit_MdiActiveWindow(), results);
    ASSERT_TRUE(user::leave(results));
    EXPECT_EQ(Tkit_MdiActiveWindow(), window);
    // It keeps the size it had: maximised.
    EXPECT_EQ(Vgm_IsMaximized(window), 1);
  });
}

TEST_F(Outline, TheOutlineHasTheKeysAtOpeningAndAfterAnInputWindowCloses) {
  run([&] {
    Vgm_ProcessEvents();
    // As the window manager does with a program just started.
    Vgm_ActivateWindow(Vgm_MainWindow());
    Vgm_ProcessEvents();
    EXPECT_EQ(Vgm_HasFocus(outline), 1);
    InputItem* investment = nullptr;
    each(slots[slot].data.inputRoot, [&](InputItem* i) {
      if (!investment && i->kind == kindInvestment && !i->firstChild) investment = i;
    });
    ASSERT_NE(investment, nullptr);
    ASSERT_TRUE(outline_driver::double_click_item(investment, slot));
    auto* input = static_cast<VgmWidget*>(investment->window);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(Vgm_HasFocus(outline), 0);
    user::cancel(input);
    Vgm_ProcessEvents();
    ASSERT_EQ(investment->window, nullptr);
    EXPECT_EQ(Tkit_MdiActiveWindow(), window);
    EXPECT_EQ(Vgm_HasFocus(outline), 1);
  });
}

// With two projects open, a window of the second hands the keys back to the
// second's outline when it closes: the container activated the window
// created next after it, wrapping round to the first project's, whose
// outline then took the Return meant for the second.
TEST_F(Outline, AClosingWindowGivesTheKeysBackToItsOwnProjectsOutline) {
  run([&] {
    const int second = open_project_file((tables_tool::data_folder() + "/../../examples/brick_plant.Q30").c_str(), 0);
    ASSERT_GE(second, 0);
    auto* secondWindow = static_cast<VgmWidget*>(projectViews[second].projectWindow);
    auto* secondOutline = static_cast<VgmWidget*>(projectViews[second].outline);
    Vgm_ActivateWindow(Vgm_MainWindow());
    Vgm_ProcessEvents();
    ASSERT_EQ(Tkit_MdiActiveWindow(), secondWindow);
    InputItem* inflation = nullptr;
    each(slots[second].data.inputRoot, [&](InputItem* i) {
      if (!inflation && i->kind == kindInflation) inflation = i;
    });
    ASSERT_NE(inflation, nullptr);
    ASSERT_TRUE(outline_driver::double_click_item(inflation, second));
    auto* input = static_cast<VgmWidget*>(inflation->window);
    ASSERT_NE(input, nullptr);
    user::cancel(input);
    Vgm_ProcessEvents();
    ASSERT_EQ(inflation->window, nullptr);
    EXPECT_EQ(Tkit_MdiActiveWindow(), secondWindow);
    EXPECT_EQ(Vgm_HasFocus(secondOutline), 1);
    EXPECT_EQ(Vgm_HasFocus(outline), 0);
  });
}

// Under a window manager the main window is active before a project opens
// (from the command line or with File > Open): no activation follows the
// opening to give the outline the keys.
TEST_F(Outline, TheOutlineHasTheKeysWhenItsProjectOpensInTheActiveMainWindow) {
  beforeOpening = [] {
    Vgm_ActivateWindow(Vgm_MainWindow());
    Vgm_ProcessEvents();
    ASSERT_EQ(Vgm_ActiveWindow(), Vgm_MainWindow());
  };
  // A sample that opens without a list of warnings, which would take the
  // keys.
  run(
      [&] {
        Vgm_ProcessEvents();
        ASSERT_EQ(Vgm_ActiveWindow(), Vgm_MainWindow());
        EXPECT_EQ(Vgm_HasFocus(outline), 1);
      },
      "../../examples/brick_plant.Q30");
}

TEST_F(Outline, WalksWrapAroundAndSkipExcludedTables) {
  run([&] {
    ProjectSlot& s = slots[slot];
    InputItem* root = s.data.inputRoot;
    InputItem* last = root;
    while (last->firstChild) {
      last = last->firstChild;
      while (last->nextSibling) last = last->nextSibling;
    }
    EXPECT_EQ(next_input_leaf(last, slot), root->firstChild);
    InputItem* first = root->firstChild;
    while (first->firstChild) first = first->firstChild;
    EXPECT_EQ(previous_input_leaf(first, slot), last);
    // The results walk passes over a table left out of the results by its
    // key in the results tree.
    choose_view(commandViewResultsTree);
    std::vector<ResultNode*> leaves;
    each(s.data.resultRoot, [&](ResultNode* n) {
      if (!n->firstChild && n->nodeState == 5) leaves.push_back(n);
    });
    ASSERT_GE(leaves.size(), 3u);
    // A table followed by one that can be left out (a table titled from
    // the template texts cannot).
    ResultNode* a = nullptr;
    ResultNode* b = nullptr;
    for (ResultNode* leaf : leaves) {
      ResultNode* next = next_result_leaf(leaf, slot);
      if (!a && next && next != leaf && next->titleList != 3) {
        a = leaf;
        b = next;
      }
    }
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(outline_driver::show_node(b, slot));
    make_current(b->outlineLine);
    const std::vector<unsigned> included = inclusion_icon(b);
    ASSERT_FALSE(included.empty());
    switch_inclusion(b);
    ASSERT_NE(inclusion_icon(b), included) << "the key did not leave the table out";
    ResultNode* c = next_result_leaf(a, slot);
    EXPECT_NE(c, b);
    EXPECT_EQ(c ? c->nodeState : 0, 5);
  });
}

TEST_F(Outline, BackupTimerWritesTheBackupAndClosingAsks) {
  HeldTimers held;
  run([&] {
    const std::string project = tables_tool::data_folder() + "/example_project.Q30";
    const std::string backup = folder->workFolder() + "/Q_IX_2.BAK";
    constexpr int fiveMinutes = 5 * 60 * 1000;
    // Backups every five minutes, set in the defaults while a project is
    // open; a project opened then gets the timer.
    set_backup_minutes(window, 5);
    const int second = open_project_file(project.c_str(), 0);
    ASSERT_EQ(second, 1);
    auto* w2 = static_cast<VgmWidget*>(projectViews[second].projectWindow);
    EXPECT_EQ(Vgm_IsMaximized(w2), 0);
    EXPECT_EQ(Vgm_TimerInterval(w2, backupTimerId), fiveMinutes);
    EXPECT_EQ(Vgm_FireTimer(w2, backupTimerId), 1);
    EXPECT_TRUE(std::filesystem::exists(backup));
    EXPECT_EQ(Vgm_TimerInterval(w2, backupTimerId), fiveMinutes);
    // The economic analysis switched in the project's identification and
    // stored by OK: a change that puts the results out of date.
    auto switch_economic_analysis = [&](int inSlot) {
      InputItem* identification = slots[inSlot].data.inputRoot->firstChild;
      ASSERT_EQ(identification->kind, kindIdentification);
      ASSERT_TRUE(outline_driver::double_click_item(identification, inSlot));
      auto* pid = static_cast<VgmWidget*>(identification->window);
      ASSERT_NE(pid, nullptr);
      user::click(Vgm_ChildByName(Vgm_ChildByName(pid, "AnalysisPanel"), "EconomicCBut"));
      user::ok(pid);
      ASSERT_EQ(identification->window, nullptr) << "the identification did not close";
    };
    // A tick during a calculation waits until it has ended: the silent
    // run of the production rows before a production-cost window opens on
    // results out of date.
    std::filesystem::remove(backup);
    ASSERT_NO_FATAL_FAILURE(switch_economic_analysis(second));
    ASSERT_EQ(slots[second].resultsValid, 0);
    InputItem* cost = nullptr;
    each(slots[second].data.inputRoot, [&](InputItem* i) {
      if (!cost && i->kind == kindProductionCosts && !i->firstChild) cost = i;
    });
    ASSERT_NE(cost, nullptr);
    bool fired = false, writtenDuringTheRun = false;
    set_calc_step_trace([&](int, int) {
      if (fired) return;
      fired = Vgm_FireTimer(w2, backupTimerId) == 1;
      writtenDuringTheRun = std::filesystem::exists(backup);
    });
    ASSERT_TRUE(outline_driver::double_click_item(cost, second));
    set_calc_step_trace(nullptr);
    EXPECT_TRUE(fired) << "no calculation ran before the window opened";
    EXPECT_FALSE(writtenDuringTheRun);
    EXPECT_TRUE(std::filesystem::exists(backup)) << "the backup was not written once the run had ended";
    ASSERT_NE(cost->window, nullptr);
    EXPECT_TRUE(user::leave(static_cast<VgmWidget*>(cost->window)));
    // Without backups no timer runs.
    set_backup_minutes(w2, 0);
    const int third = open_project_file(project.c_str(), 0);
    EXPECT_EQ(third, -1);  // the same file: only activated
    // File > Close, the changes not saved.
    questionAnswer = 3;
    user::activate(w2);
    ASSERT_TRUE(user::choose_command(w2, commandCloseProject));
    ASSERT_FALSE(Vgm_WindowExists(w2));
    const int again = open_project_file(project.c_str(), 0);
    ASSERT_EQ(again, 1);
    w2 = static_cast<VgmWidget*>(projectViews[again].projectWindow);
    EXPECT_EQ(Vgm_TimerInterval(w2, backupTimerId), 0);
    // Closing a changed project asks; Cancel keeps window and project.
    ASSERT_NO_FATAL_FAILURE(switch_economic_analysis(again));
    ASSERT_EQ(slots[again].modified, 1);
    questionAnswer = 1;
    shown.clear();
    system_close(w2);
    Vgm_ProcessEvents();
    EXPECT_TRUE(Vgm_WindowExists(w2));
    EXPECT_TRUE(slots[again].inUse());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].first, 1);
  });
}

TEST_F(Outline, TheDerivedLastProductsSalesItemIsCalculatedFirstInBothModes) {
  std::string bytes;
  {
    TemplateSlot t(0);
    ASSERT_TRUE(t.loaded());
    ProjectData& d = slots[0].data;
    t.setHorizon(2, 3);
    example_project::set_common_options(d);
    make_currency_table(d);
    t.setProducts(2, true);
    d.products[0].image.capacity = 1000.0;
    d.products[1].image.capacity = 500.0;
    for (int kind : {kindIdentification, kindHorizon, kindProducts, kindCurrencies, kindInflation, kindDiscounting,
                     kindInvestment, kindSales}) {
      create_item_branch(kind, 0, 0);
    }
    slots[0].data.image.templateIndex = 1;
    bytes = project_file_bytes(0);
  }
  const std::string path = folder->workFolder() + "/derived.Q30";
  std::ofstream(path, std::ios::binary) << bytes;
  run(
      [&] {
        const int derived = open_project_file(path.c_str(), 0);
        ASSERT_EQ(derived, 1);
        ProjectSlot& s = slots[derived];
        ASSERT_EQ(s.data.image.lastProductDerived, 1);
        InputItem* sales = nullptr;
        each(s.data.inputRoot, [&](InputItem* i) {
          if (!sales && i->kind == kindSales && i->key[0] == s.data.productCount()) sales = i;
        });
        ASSERT_NE(sales, nullptr);
        register_window(WindowKind::derivedProductSales, {.open = record_open});
        std::vector<std::int16_t> modes;
        set_calc_step_trace([&modes](int, int) { modes.push_back(calcMode); });
        VgmWidget* w = projectViews[derived].projectWindow;
        // The classic windows, then the table editors, chosen from the menu.
        for (int detailed : {1, 0}) {
          ASSERT_TRUE(user::choose_command(w, detailed ? commandClassicWindows : commandTableEditors));
          ASSERT_EQ(s.detailedWindows, detailed);
          modes.clear();
          openedKinds.clear();
          ASSERT_TRUE(outline_driver::double_click_item(sales, derived));
          EXPECT_EQ(openedKinds, std::vector<int>{86}) << detailed;
          ASSERT_FALSE(modes.empty());
          EXPECT_EQ(modes.front(), calcDeriveProduct);
          EXPECT_EQ(calcMode, 0);
        }
        set_calc_step_trace(nullptr);
      },
      "example_project.Q30");
}

TEST_F(Outline, HoverTipExplainsTheEconomicMarker) {
  run([&] {
    // The economic analysis switched on in the project's identification.
    InputItem* identification = slots[slot].data.inputRoot->firstChild;
    ASSERT_EQ(identification->kind, kindIdentification);
    ASSERT_TRUE(outline_driver::double_click_item(identification, slot));
    auto* pid = static_cast<VgmWidget*>(identification->window);
    ASSERT_NE(pid, nullptr);
    VgmWidget* analysis = Vgm_ChildByName(pid, "AnalysisPanel");
    ASSERT_NE(analysis, nullptr);
    user::click(Vgm_ChildByName(analysis, "EconomicCBut"));
    user::ok(pid);
    ASSERT_EQ(slots[slot].data.image.economicEnabled, 1);
    auto* tip = static_cast<VgmWidget*>(projectViews[slot].toolTip);
    ASSERT_NE(tip, nullptr);
    ASSERT_EQ(item_has_marker(slots[slot].data.inputRoot, slot), 1);
    user::point_at_line(outline, root_line(), user::OnLine::marker);
    EXPECT_EQ(projectViews[slot].hoverTipShown, 1);
    EXPECT_EQ(Vgm_IsVisible(tip), 1);
    EXPECT_EQ(Tkit_StaticText(tip), "Add economic counterparts");
    user::point_at_line(outline, root_line());
    EXPECT_EQ(projectViews[slot].hoverTipShown, 0);
    user::point_at_line(outline, root_line(), user::OnLine::marker);
    EXPECT_EQ(projectViews[slot].hoverTipShown, 1);
    user::move_off(outline);
    EXPECT_EQ(projectViews[slot].hoverTipShown, 0);
    EXPECT_EQ(Vgm_IsVisible(tip), 0);
  });
}

TEST_F(Outline, AFailingBackupIsReportedOnceUntilOneSucceeds) {
  HeldTimers held;
  run([&] {
    set_backup_minutes(window, 5);
    // The backup's time come, as its interval runs out.
    auto tick = [&] { EXPECT_EQ(Vgm_FireTimer(window, backupTimerId), 1) << "no backup timer runs"; };
    // A folder stands where the backup goes.
    const std::string backup = folder->workFolder() + "/Q_IX_1.BAK";
    std::filesystem::create_directories(backup + "/inside");
    shown.clear();
    tick();
    tick();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, 48);
    std::filesystem::remove_all(backup);
    tick();
    EXPECT_TRUE(std::filesystem::is_regular_file(backup));
    std::filesystem::remove(backup);
    std::filesystem::create_directories(backup + "/inside");
    tick();
    EXPECT_EQ(shown.size(), 2u);
    std::filesystem::remove_all(backup);
  });
}

TEST_F(Outline, NodeDispatchOpensRaisesOrRefuses) {
  run([&] {
    ProjectSlot& s = slots[slot];
    auto find = [&](int kind, int k0 = -1) {
      InputItem* found = nullptr;
      each(s.data.inputRoot, [&](InputItem* i) {
        if (!found && i->kind == kind && !i->firstChild && (k0 < 0 || i->key[0] == k0)) found = i;
      });
      return found;
    };
    // A double click on the item's line, its project window brought to the
    // front first; what it did recorded afresh.
    auto open = [&](InputItem* item, int inSlot) {
      user::activate(projectViews[inSlot].projectWindow);
      shown.clear();
      openedKinds.clear();
      calcModesSeen.clear();
      EXPECT_TRUE(outline_driver::double_click_item(item, inSlot));
    };
    // The windows that open for real beside the recorders: the window
    // that another stands open beside, or that refuses another.
    for (WindowKind kind : {WindowKind::investment, WindowKind::sales, WindowKind::economicOverview})
      keep_real_module(kind);
    // An unregistered window: the notice names the item, nothing changes.
    // The registry is emptied first, every window of this version being in it.
    clear_window_registry();
    InputItem* discounting = find(kindDiscounting);
    ASSERT_NE(discounting, nullptr);
    open(discounting, slot);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, messageItemWindowNotAvailable);
    EXPECT_FALSE(shown[0].second.empty());
    // With recorders for every window.
    for (WindowKind kind :
         {WindowKind::identification, WindowKind::productList, WindowKind::currencies, WindowKind::partners,
          WindowKind::planningHorizon, WindowKind::inflation, WindowKind::discounting, WindowKind::productionCost,
          WindowKind::workingCapital, WindowKind::distribution, WindowKind::results, WindowKind::derivedProductSales,
          WindowKind::investmentEditor})
      register_window(kind, {.open = record_open});
    for (const auto& [kind, module] : realModules) register_window(kind, {.open = record_and_open});
    for (int kind : {1, 2, 3, 4, 6, 8}) {
      InputItem* item = find(kind);
      if (!item) continue;
      open(item, slot);
      EXPECT_EQ(openedKinds.size(), 1u) << "kind " << kind;
    }
    // An investment item while another investment window is open (classic): opens.
    InputItem* inv = find(kindInvestment);
    ASSERT_NE(inv, nullptr);
    InputItem* otherInv = nullptr;
    each(s.data.inputRoot, [&](InputItem* i) {
      if (!otherInv && i->kind == kindInvestment && !i->firstChild && i != inv) otherInv = i;
    });
    ASSERT_NE(otherInv, nullptr);
    open(otherInv, slot);
    auto* otherWindow = static_cast<VgmWidget*>(otherInv->window);
    ASSERT_NE(otherWindow, nullptr) << "the other investment window did not open";
    open(inv, slot);
    EXPECT_EQ(openedKinds, std::vector<int>{13});
    auto* invWindow = static_cast<VgmWidget*>(inv->window);
    ASSERT_NE(invWindow, nullptr) << "the second investment window did not open";
    EXPECT_TRUE(user::leave(invWindow));
    // Table-editor mode, chosen from the menu: notice 10.
    user::activate(window);
    ASSERT_TRUE(user::choose_command(window, commandTableEditors));
    ASSERT_EQ(s.detailedWindows, 0);
    open(inv, slot);
    EXPECT_TRUE(openedKinds.empty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, 10);
    user::activate(window);
    ASSERT_TRUE(user::choose_command(window, commandClassicWindows));
    ASSERT_EQ(s.detailedWindows, 1);
    EXPECT_TRUE(user::leave(otherWindow));
    ASSERT_EQ(otherInv->window, nullptr);
    // A production-cost item with results out of date: the production rows
    // first. A table left out of the results and taken in again puts the
    // results out of date.
    InputItem* cost = find(kindProductionCosts);
    ASSERT_NE(cost, nullptr);
    choose_view(commandViewResultsTree);
    ResultNode* table = nullptr;
    each(s.data.resultRoot, [&](ResultNode* n) {
      if (!table && n->nodeKind == nodeKindTable && n->nodeState == 5 && n->titleList != 3) table = n;
    });
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(outline_driver::show_node(table, slot));
    switch_inclusion(table);
    switch_inclusion(table);
    ASSERT_EQ(table->nodeState, 5);
    ASSERT_EQ(s.resultsValid, 0);
    choose_view(commandViewInputs);
    open(cost, slot);
    EXPECT_EQ(openedKinds, std::vector<int>{15});
    EXPECT_EQ(calcMode, 0);
    // Financing with key 4: the distribution window.
    if (InputItem* dist = find(kindFinancing, 4)) {
      open(dist, slot);
      EXPECT_EQ(openedKinds, std::vector<int>{21});
    }
    // Working capital while a sales window is open: notice 18.
    InputItem* sales = find(kindSales);
    InputItem* nwc = find(kindWorkingCapital);
    if (sales && nwc) {
      open(sales, slot);
      auto* salesWindow = static_cast<VgmWidget*>(sales->window);
      ASSERT_NE(salesWindow, nullptr) << "the sales window did not open";
      open(nwc, slot);
      EXPECT_TRUE(openedKinds.empty());
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].first, 18);
      EXPECT_TRUE(user::leave(salesWindow));
    }
    // The table-editor test with the economic mapping: the economic inputs'
    // overview, opened from a project with economic counterparts in
    // table-editor mode, stands for the production costs' counterparts.
    const int full = open_project_file((tables_tool::data_folder() + "/example_full_project.Q30").c_str(), 0);
    ASSERT_GE(full, 0);
    auto* fullWindow = static_cast<VgmWidget*>(projectViews[full].projectWindow);
    // An investment given its economic counterpart by a click on its
    // marker; the counterpart's line in the economic inputs' area, outside
    // their taxes, opens the area's overview.
    InputItem* investment = nullptr;
    each(slots[full].data.inputRoot, [&](InputItem* i) {
      if (!investment && i->kind == kindInvestment && !i->firstChild && i->economicLinkable && !i->linkedItem)
        investment = i;
    });
    ASSERT_NE(investment, nullptr);
    user::activate(fullWindow);
    ASSERT_TRUE(outline_driver::show_item(investment, full));
    user::click_line(projectViews[full].outline, static_cast<VgmLine*>(investment->outlineLine), user::OnLine::marker);
    ASSERT_NE(investment->linkedItem, nullptr) << "the marker gave the investment no counterpart";
    InputItem* inputs = find_item(treeInput, kindEconomic, ItemKey({economicInputsKey}), full);
    ASSERT_NE(inputs, nullptr);
    InputItem* input = nullptr;
    each(inputs->firstChild, [&](InputItem* i) {
      if (!input && !i->firstChild && i->key[1] != economicTaxesKey && i->stateIcon == 2) input = i;
    });
    ASSERT_NE(input, nullptr);
    user::activate(fullWindow);
    ASSERT_TRUE(user::choose_command(fullWindow, commandTableEditors));
    open(input, full);
    ASSERT_EQ(openedKinds, std::vector<int>{kind_number(WindowKind::economicOverview)});
    EXPECT_EQ(is_table_editor_open(kindProductionCosts, 0, 1, full), 1);
    EXPECT_EQ(is_table_editor_open(kindProductionCosts, 0, 0, full), 0);
    VgmWidget* overview = Tkit_MdiActiveWindow();
    ASSERT_NE(overview, fullWindow);
    EXPECT_TRUE(user::leave(overview));
    EXPECT_EQ(is_table_editor_open(kindProductionCosts, 0, 1, full), 0);
  });
}

}  // namespace
