// Opening, creating, saving and closing projects inside the running
// program, with the questions, the template chooser and the file dialogs
// answered by a script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/menus.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/store/table_records.h"
#include "model/store/work_files.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "outline_driver.h"
#include "results/results_window.h"
#include "shell/file_dialogs.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "startup_fixture.h"
#include "support/damaged_seeds.h"
#include "support/example_project.h"
#include "support/tables_tool.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_file_dialog.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"
#include "tools/predecessor_writer/predecessor_writer.h"

namespace {

// What the fake user answers and what the program showed.
struct Script {
  std::deque<int> answers;                         // questions, in order; empty: Cancel (No for yes/no)
  std::vector<std::pair<int, std::string>> shown;  // every box: message and argument
  std::deque<std::string> files;                   // file dialogs: the path chosen, "" cancels
  std::vector<TkitFileDialogSpec> dialogs;         // what the file dialogs were given
  std::function<void(VgmWidget*)> chooser;         // runs the template chooser
};
Script* script = nullptr;

int record(int n, const char* argument) {
  script->shown.emplace_back(n, argument ? argument : "");
  return 0;
}

int answer(int n, const char* argument, int fallback) {
  record(n, argument);
  if (script->answers.empty()) return fallback;
  const int a = script->answers.front();
  script->answers.pop_front();
  return a;
}

void install_script(Script* s) {
  script = s;
  MessageBoxHooks hooks{};
  hooks.showErrorBox = record;
  hooks.showNoticeBox = record;
  hooks.askOkCancel = [](int n, const char* a) { return answer(n, a, 1); };
  hooks.askYesNo = [](int n, const char* a) { return answer(n, a, 3); };
  hooks.askYesNoCancel = [](int n, const char* a) { return answer(n, a, 1); };
  hooks.askYesAllNoCancel = [](int n, const char* a, int) { return answer(n, a, 1); };
  set_message_box_hooks(hooks);
  // A dialog without a scripted answer is left with Escape, as Cancel.
  Vgm_SetModalHook([](VgmWidget* window) {
    const auto escape = [window] {
      user::activate(window);
      user::press(keys::Escape);
      user::end_left_open(window, "Escape");
    };
    if (Tkit_IsFileDialog(window)) {
      script->dialogs.push_back(*Tkit_FileDialogSpec(window));
      std::string path = script->files.empty() ? std::string() : script->files.front();
      if (!script->files.empty()) script->files.pop_front();
      if (path.empty())
        escape();
      else
        Tkit_FileDialogChoose(window, path.c_str());
      return;
    }
    const WindowContext* ctx = context_of_window(window);
    if (ctx && ctx->kind == WindowKind::templateChooser && script->chooser)
      script->chooser(window);
    else
      escape();
  });
}

std::string example_bytes(const char* name) {
  return tables_tool::file_contents(tables_tool::data_folder() + "/" + name);
}

bool has_message(int n) {
  for (const auto& m : script->shown) {
    if (m.first == n) return true;
  }
  return false;
}

// Clicks a row of the chooser and then OK; row 0 clicks OK on the row the
// chooser opened with (its first, chosen from the start).
void choose_row(VgmWidget* chooser, int row) {
  if (row > 0) user::click_cell(Vgm_Child(chooser, 0), 1, row);
  user::click(Vgm_Child(chooser, 4));
}

std::vector<std::string> chooser_rows(VgmWidget* chooser);

class ProjectFiles : public StartupTest {
 protected:
  Script s;
  std::string work() const { return folder->workFolder(); }
  std::string writeProject(const std::string& name, const std::string& bytes) {
    const std::string path = work() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Runs the program, the steps inside it, and ends it.
  void run(const std::function<void()>& steps) {
    bool ran = false;
    whileRunning = [&] {
      install_script(&s);
      steps();
      ran = true;
      for (int n = 0; n < slotCount; ++n) slots[n].modified = 0;
      close_projects(0, 1, 1, 0);
      system_close(Vgm_MainWindow());
    };
    EXPECT_EQ(runProgram({}), 0);
    EXPECT_TRUE(ran);
    script = nullptr;
  }
};

// A command of a window's menu bar, chosen as the user would.
void choose_command(VgmWidget* window, int menuId, int command) {
  VgmMenu* menu = Vgm_MenuBarFindMenu(Vgm_WindowMenuBar(window), menuId);
  ASSERT_NE(menu, nullptr);
  const int at = Vgm_MenuFindItem(menu, command);
  ASSERT_GE(at, 0) << command;
  Vgm_MenuChoose(menu, at);
}

TEST_F(ProjectFiles, FileMenuOpensSavesAndClosesAProject) {
  const std::string path = writeProject("menu.Q30", example_bytes("example_project.Q30"));
  run([&] {
    s.files = {path};
    choose_command(Vgm_MainWindow(), 9, 11);
    ASSERT_TRUE(slots[0].inUse());
    auto* window = static_cast<VgmWidget*>(projectViews[0].projectWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(slots[0].fileName, "menu.Q30");
    // Save from the project window's own menu writes the file again.
    std::filesystem::remove(path);
    slots[0].modified = 1;
    rebuild_menus(window);
    choose_command(window, 9, 13);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(slots[0].modified, 0);
    // The view commands switch the outline.
    choose_command(window, 17, 19);
    EXPECT_EQ(slots[0].viewMode, 2);
    choose_command(window, 17, 18);
    EXPECT_EQ(slots[0].viewMode, 1);
    // Close.
    choose_command(window, 9, 12);
    EXPECT_FALSE(slots[0].inUse());
    EXPECT_FALSE(Vgm_WindowExists(window));
    // The recent file opens it again.
    VgmMenu* file = Vgm_MenuBarFindMenu(Vgm_WindowMenuBar(Vgm_MainWindow()), 9);
    rebuild_menus(Vgm_MainWindow());
    const int recent = Vgm_MenuFindItem(file, commandRecentFile);
    ASSERT_GE(recent, 0);
    Vgm_MenuChoose(file, recent);
    EXPECT_TRUE(slots[0].inUse());
    EXPECT_EQ(slots[0].fileName, "menu.Q30");
  });
}

// Save on a new project that was never saved asks where, as Save as does,
// and from then on saves to that file.
TEST_F(ProjectFiles, SaveOnANewProjectAsksWhereToSaveIt) {
  run([&] {
    s.chooser = [](VgmWidget* chooser) { choose_row(chooser, 1); };
    choose_command(Vgm_MainWindow(), 9, 10);
    ASSERT_TRUE(slots[0].inUse());
    ASSERT_EQ(slots[0].isNew, 1);
    auto* window = static_cast<VgmWidget*>(projectViews[0].projectWindow);
    ASSERT_NE(window, nullptr);
    rebuild_menus(window);
    s.files = {work() + "/plan"};
    choose_command(window, 9, 13);
    ASSERT_EQ(s.dialogs.size(), 1u);
    EXPECT_EQ(s.dialogs[0].save, 1);
    EXPECT_TRUE(std::filesystem::exists(work() + "/plan.Q30"));
    EXPECT_EQ(slots[0].fileName, "plan.Q30");
    EXPECT_EQ(slots[0].isNew, 0);
    // Saved and unchanged, Save has nothing to do; changed, it saves there.
    rebuild_menus(window);
    EXPECT_EQ(menu_command_enabled(commandSave, context_of_window(window), 0), 0);
    slots[0].modified = 1;
    std::filesystem::remove(work() + "/plan.Q30");
    rebuild_menus(window);
    choose_command(window, 9, 13);
    EXPECT_EQ(s.dialogs.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(work() + "/plan.Q30"));
  });
}

TEST_F(ProjectFiles, OpenStartsInTheFolderUsedLast) {
  std::filesystem::create_directories(work() + "/elsewhere");
  const std::string path = writeProject("elsewhere/there.Q30", example_bytes("example_project.Q30"));
  run([&] {
    s.files = {path, ""};
    choose_command(Vgm_MainWindow(), 9, 11);
    ASSERT_TRUE(slots[0].inUse());
    choose_command(Vgm_MainWindow(), 9, 11);  // cancelled
    ASSERT_EQ(s.dialogs.size(), 2u);
    std::string folder = s.dialogs[1].folder;
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    EXPECT_EQ(folder, work() + "/elsewhere");
  });
}

TEST_F(ProjectFiles, DamagedAndMissingFilesShowTheirMessageAndLeaveTheSlotEmpty) {
  std::string bytes = example_bytes("example_project.Q30");
  ASSERT_GT(bytes.size(), 262u);
  std::string sizeOff = bytes;
  std::uint32_t size = 0;
  std::memcpy(&size, sizeOff.data() + 20, 4);
  ++size;
  std::memcpy(sizeOff.data() + 20, &size, 4);
  std::string newer = bytes;
  newer[9] = '5';
  const struct {
    std::string path;
    int message;
  } cases[] = {
      {writeProject("size.Q30", sizeOff), 38},
      {writeProject("newer.Q30", newer), 43},
      {work() + "/missing.Q30", 37},
  };
  run([&] {
    for (const auto& c : cases) {
      s.shown.clear();
      EXPECT_EQ(open_project_file(c.path.c_str(), 0), -1) << c.path;
      ASSERT_EQ(s.shown.size(), 1u) << c.path;
      EXPECT_EQ(s.shown[0].first, c.message) << c.path;
      EXPECT_EQ(s.shown[0].second, c.path);
      EXPECT_FALSE(slots[0].inUse()) << c.path;
      EXPECT_EQ(projectViews[0].projectWindow, nullptr);
    }
  });
}

// Files the reader refuses with what is wrong named (the two found by the
// fuzzing): opened by their path and from File > Open, one box says the
// message of result 4 with the file and, under it, what is wrong.
TEST_F(ProjectFiles, DamagedFilesWhoseDamageTheReaderNamesSayWhatIsWrong) {
  const struct {
    std::string path;
    const char* named;
  } cases[] = {
      {writeProject("no_products.Q30", damaged_seeds::products_without_table()),
       "The project counts products but holds no table of them."},
      {writeProject("cost_as_investment.Q30", damaged_seeds::cost_item_as_investment_root()),
       "An item is marked as the top item of a part of the project that the template gives to another item."},
  };
  run([&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.path);
      s.shown.clear();
      EXPECT_EQ(open_project_file(c.path.c_str(), 0), -1);
      ASSERT_EQ(s.shown.size(), 1u);
      EXPECT_EQ(s.shown[0].first, messageGivenText);
      EXPECT_EQ(s.shown[0].second, message_text(read_error_message(projectFileDamaged), c.path) + "\n" + c.named);
      EXPECT_FALSE(slots[0].inUse());

      s.shown.clear();
      s.files = {c.path};
      choose_command(Vgm_MainWindow(), 9, 11);
      ASSERT_EQ(s.shown.size(), 1u);
      EXPECT_EQ(s.shown[0].first, messageGivenText);
      EXPECT_EQ(s.shown[0].second,
                message_text(read_error_message(projectFileDamaged), text_by_number(1035, 0)) + "\n" + c.named);
      EXPECT_FALSE(slots[0].inUse());
      EXPECT_EQ(projectViews[0].projectWindow, nullptr);
    }
  });
}

TEST_F(ProjectFiles, AFileOfTheSecondTypeOpensAsQ30AndItsFirstSaveAsksBeforeReplacing) {
  std::string bytes = example_bytes("example_project.Q30");
  std::memcpy(bytes.data(), "R-PROJECT", 9);  // not this program's own marker
  bytes[61] = 'R';
  const std::string path = writeProject("second.R30", bytes);
  const std::string taken = writeProject("second.Q30", "someone else's");
  run([&] {
    const int slot = open_project_file(path.c_str(), 0);
    ASSERT_EQ(slot, 0) << (s.shown.empty() ? 0 : s.shown[0].first);
    EXPECT_EQ(slots[slot].fromRFile, 1);
    EXPECT_EQ(slots[slot].fileName, "second.Q30");
    EXPECT_EQ(slots[slot].modified, 1);
    EXPECT_EQ(slots[slot].isNew, 0);
    EXPECT_EQ(slots[slot].templateName, "Q3_IND");
    // The recent files name the file that was read.
    EXPECT_EQ(read_recent_file(0), path);
    // Save does not replace another file of that name without asking.
    s.shown.clear();
    s.answers = {1};
    EXPECT_EQ(save_project_command(slot), 0);
    EXPECT_TRUE(has_message(8));
    EXPECT_EQ(tables_tool::file_contents(taken), "someone else's");
    s.answers = {0};
    EXPECT_EQ(save_project_command(slot), 1);
    EXPECT_EQ(slots[slot].modified, 0);
    EXPECT_NE(tables_tool::file_contents(taken), "someone else's");
    // Once saved, Save asks no more.
    s.shown.clear();
    slots[slot].modified = 1;
    EXPECT_EQ(save_project_command(slot), 1);
    EXPECT_FALSE(has_message(8));
  });
}

TEST_F(ProjectFiles, TheOpenDialogImportsAPredecessorPair) {
  std::string error;
  ASSERT_TRUE(write_predecessor_pair(demo_predecessor_pair(), work() + "/DEMO", &error)) << error;
  run([&] {
    s.files = {work() + "/DEMOZZZ"};
    const int slot = open_project_file(nullptr, 1);
    ASSERT_EQ(slot, 0) << (s.shown.empty() ? 0 : s.shown[0].first);
    ASSERT_EQ(s.dialogs.size(), 1u);
    EXPECT_EQ(s.dialogs[0].title, "Open project");
    EXPECT_EQ(s.dialogs[0].save, 0);
    ASSERT_EQ(s.dialogs[0].filters.size(), 4u);
    EXPECT_EQ(s.dialogs[0].filters[0].pattern, "*.Q30");
    EXPECT_EQ(s.dialogs[0].filters[3].pattern, "*");
    EXPECT_EQ(slots[slot].fileName, "DEMO.Q30");
    EXPECT_EQ(slots[slot].isNew, 1);
    EXPECT_EQ(slots[slot].modified, 1);
    EXPECT_EQ(slots[slot].resultsValid, 1);
    auto* window = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
    EXPECT_EQ(Vgm_WindowTitle(window).rfind("Input items - DEMO.Q30", 0), 0u) << Vgm_WindowTitle(window);
    // A damaged pair: notice 36 + its code, and the slot stays empty.
    s.shown.clear();
    const std::string bad = work() + "/BADPAIZ";
    std::ofstream(bad, std::ios::binary) << "short";
    s.files = {bad};
    EXPECT_EQ(open_project_file(nullptr, 1), -1);
    ASSERT_EQ(s.shown.size(), 1u);
    EXPECT_GT(s.shown[0].first, 36);
    EXPECT_FALSE(slots[1].inUse());
  });
}

TEST_F(ProjectFiles, SilentCalculationAfterOpeningOnlyWithAnInvestmentBranch) {
  const std::string loans = writeProject("loans.Q30", example_bytes("example_loans_project.Q30"));
  std::string bare;
  {
    TemplateSlot t(0);
    ASSERT_TRUE(t.loaded());
    t.setProducts(1);
    create_item_branch(kindIdentification, 0, 0);
    slots[0].data.image.templateIndex = 1;
    bare = project_file_bytes(0);
  }
  const std::string bareFile = writeProject("bare.Q30", bare);
  run([&] {
    const int a = open_project_file(loans.c_str(), 0);
    ASSERT_EQ(a, 0);
    EXPECT_EQ(slots[a].resultsValid, 1);
    EXPECT_NE(slots[a].data.resultRoot, nullptr);
    EXPECT_EQ(read_recent_file(0), loans);
    open_work_files(a);
    for (std::uint32_t t = 1; t <= 22; ++t) {
      TableRecord record{};
      EXPECT_EQ(read_table_record(t, &record), 1) << "table " << t;
    }
    close_work_files();
    const int b = open_project_file(bareFile.c_str(), 0);
    ASSERT_EQ(b, 1);
    EXPECT_EQ(slots[b].resultsValid, 0);
    EXPECT_EQ(slots[b].data.resultRoot, nullptr);
    EXPECT_EQ(read_recent_file(0), bareFile);
    EXPECT_EQ(read_recent_file(1), loans);
  });
}

TEST_F(ProjectFiles, AllFivePlacesInUseOfferTheLeastRecentlyActivatedProject) {
  std::vector<std::string> paths;
  for (int n = 0; n < 6; ++n) {
    paths.push_back(writeProject("p" + std::to_string(n) + ".Q30", example_bytes("example_project.Q30")));
  }
  run([&] {
    for (int n = 0; n < 5; ++n) ASSERT_EQ(open_project_file(paths[n].c_str(), 0), n);
    const std::uint32_t ticks[] = {40, 10, 30, 10, 50};
    for (int n = 0; n < 5; ++n) slots[n].lastActivated = ticks[n];
    s.shown.clear();
    s.answers = {3};  // No
    EXPECT_EQ(open_project_file(paths[5].c_str(), 0), -1);
    ASSERT_FALSE(s.shown.empty());
    EXPECT_EQ(s.shown[0].first, 36);
    EXPECT_EQ(s.shown[0].second, "p1.Q30");
    // Yes, then Cancel on the save question of the modified project.
    for (int n = 0; n < 5; ++n) slots[n].lastActivated = ticks[n];
    slots[1].modified = 1;
    s.answers = {2, 1};
    EXPECT_EQ(open_project_file(paths[5].c_str(), 0), -1);
    EXPECT_TRUE(slots[1].inUse());
    EXPECT_EQ(slots[1].fileName, "p1.Q30");
  });
}

// New projects are numbered 1, 2, 3 in the order they are made: an OK that
// makes nothing (no template chosen, or Cancel) takes no number.
TEST_F(ProjectFiles, NewProjectsAreNumberedWhateverSlotsTheyTake) {
  newProjectCounter = 0;
  run([&] {
    s.chooser = [](VgmWidget* chooser) { choose_row(chooser, 1); };
    const int a = new_project("");
    ASSERT_GE(a, 0);
    EXPECT_EQ(slots[a].fileName, "PROJECT1.Q30");
    EXPECT_EQ(slots[a].isNew, 1);
    EXPECT_EQ(slots[a].modified, 1);
    EXPECT_NE(slots[a].data.inputRoot, nullptr);
    // Control and a click take the choice off the first row: OK then says
    // why it waits and the chooser stays.
    s.chooser = [&](VgmWidget* chooser) {
      user::click_cell(Vgm_Child(chooser, 0), 1, 1, keys::Control);
      s.shown.clear();
      choose_row(chooser, 0);
      EXPECT_TRUE(Vgm_WindowExists(chooser));
      EXPECT_TRUE(has_message(messageChooseTemplate));
      choose_row(chooser, 1);
    };
    const int b = new_project("");
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(slots[b].fileName, "PROJECT2.Q30");
    // Cancel makes nothing and takes no number.
    s.chooser = [](VgmWidget* chooser) { user::click(Vgm_Child(chooser, 5)); };
    EXPECT_EQ(new_project(""), -1);
    s.chooser = [](VgmWidget* chooser) { choose_row(chooser, 0); };
    const int c = new_project("");
    ASSERT_GE(c, 0);
    EXPECT_EQ(slots[c].fileName, "PROJECT3.Q30");
  });
}

// The chooser opens with its first template chosen, the built-in
// industrial project: OK (or Return) at once makes a new investment of it.
TEST_F(ProjectFiles, TheChooserOpensWithTheFirstTemplateChosen) {
  run([&] {
    s.chooser = [](VgmWidget* chooser) {
      VgmWidget* list = Vgm_Child(chooser, 0);
      EXPECT_EQ(Tkit_ListCursorRow(list), 1);
      EXPECT_TRUE(Tkit_ListIsCursorSelected(list));
      EXPECT_EQ(template_list_text(chooser, 1), text_by_number(339, 0));
      user::click(Vgm_Child(chooser, 4));
    };
    s.shown.clear();
    const int slot = new_project("");
    ASSERT_GE(slot, 0);
    EXPECT_FALSE(has_message(messageChooseTemplate));
    EXPECT_EQ(slots[slot].templateName, "Q3_IND");
    EXPECT_EQ(slots[slot].templateKindNow, 3);
  });
}

// Return (or a double click) on a template chooses it, as selecting it and
// pressing OK does: the list opens with its cursor on the template.
TEST_F(ProjectFiles, ReturnOnTheChoosersTemplateMakesTheProject) {
  run([&] {
    s.chooser = [](VgmWidget* chooser) {
      user::activate(chooser);
      EXPECT_EQ(user::focused(), Vgm_Child(chooser, 0));
      user::press(keys::Return);
    };
    const int slot = new_project("");
    ASSERT_GE(slot, 0);
    EXPECT_NE(slots[slot].data.inputRoot, nullptr);
  });
}

TEST_F(ProjectFiles, ChooserListsBuiltInAndUsableUserTemplates) {
  {
    TemplateSlot t(0);
    ASSERT_TRUE(t.loaded());
    t.setProducts(1);
    create_item_branch(kindIdentification, 0, 0);
    create_item_branch(kindInvestment, 0, 0);
    ASSERT_NE(example_project::add_user_item(kindInvestment, {4, 21}, "Crane", 0), nullptr);
    ASSERT_EQ(write_user_template((work() + "/mine.Q3N").c_str(), "Q3_IND", 1, 0), 0);
  }
  const std::string good = tables_tool::file_contents(work() + "/mine.Q3N");
  for (const auto& [name, number, templateName] :
       {std::tuple{"zero.Q3N", 0, "Q3_IND"}, std::tuple{"high.Q3N", 21, "Q3_IND"},
        std::tuple{"wide.Q3N", 257, "Q3_IND"}, std::tuple{"path.Q3N", 1, "../Q3_IND"}}) {
    std::string bytes = good;
    const std::int16_t n = static_cast<std::int16_t>(number);
    std::memcpy(bytes.data() + 8, &n, 2);
    std::memset(bytes.data() + 24, 0, 62);
    std::memcpy(bytes.data() + 24, templateName, std::strlen(templateName));
    writeProject(name, bytes);
  }
  std::vector<std::string> rows;
  run([&] {
    s.chooser = [&rows](VgmWidget* chooser) {
      rows = chooser_rows(chooser);
      choose_row(chooser, static_cast<int>(rows.size()));
    };
    const int slot = new_project("");
    ASSERT_GE(slot, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "Industrial project");
    EXPECT_EQ(rows[1], "mine.Q3N (Industrial project)");
    EXPECT_EQ(slots[slot].hasExtraRecords, 1);
    EXPECT_EQ(slots[slot].templateText, "mine.Q3N");
    bool crane = false;
    example_project::for_each_item(slots[slot].data.templateRoot, [&](InputItem* item) {
      if (item->listKind == 0 && std::string(item_name(item->nameNumber, 0, 0, slot)) == "Crane") crane = true;
    });
    EXPECT_TRUE(crane);
  });
}

// A user template of each kind, saved by the program's writer from a project
// made as the chooser makes one: an extension of an enterprise takes the
// template's optional items (the vehicles, the advertising, the royalties),
// and the template keeps them.
void write_user_templates(const std::string& folder) {
  for (const auto& [file, kind] : {std::pair{"plant.Q3N", 3}, std::pair{"extension.Q3N", 4}}) {
    TemplateSlot t(0);
    ASSERT_TRUE(t.loaded());
    t.setProducts(1);
    slots[0].templateKindNow = static_cast<std::int16_t>(kind);
    create_item_branch(kindIdentification, 0, 0);
    create_item_branch(kindInvestment, 0, 0);
    ASSERT_EQ(write_user_template((folder + "/" + file).c_str(), "Q3_IND", 1, 0), 0);
  }
}

// The slot of the project that File > New made (-1: none).
int slot_made_by_file_new() {
  bool inUse[slotCount];
  for (int n = 0; n < slotCount; ++n) inUse[n] = slots[n].inUse();
  if (!user::choose_command(Vgm_MainWindow(), commandNewProject)) return -1;
  for (int n = 0; n < slotCount; ++n) {
    if (!inUse[n] && slots[n].inUse()) return n;
  }
  return -1;
}

// The row of the chooser's list whose text names the file (0: none).
int row_of(VgmWidget* chooser, const std::string& file) {
  const std::vector<std::string> rows = chooser_rows(chooser);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].rfind(file + " (", 0) == 0) return static_cast<int>(r) + 1;
  }
  return 0;
}

// What the kind panel shows: dimmed or not, and which radio button is on.
struct KindShown {
  bool enabled;
  bool newInvestment;
  bool extension;
  bool operator==(const KindShown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const KindShown& k) {
  return out << (k.enabled ? "enabled" : "dimmed") << ", new investment " << k.newInvestment << ", extension "
             << k.extension;
}
KindShown kind_shown(VgmWidget* chooser) {
  VgmWidget* panel = Vgm_Child(chooser, 3);
  return {user::enabled(panel), user::checked(Vgm_Child(panel, 0)), user::checked(Vgm_Child(panel, 1))};
}

// The kind panel as the user moves through File > New's list by keys and
// clicks: a built-in template takes the kind the user chooses for it; a
// user template dims the panel and shows the kind its items make of a
// project, whatever was chosen for the built-in one.
TEST_F(ProjectFiles, ChooserKindButtonsAndPicture) {
  write_user_templates(work());
  std::vector<std::string> failures;
  run([&] {
    s.chooser = [&](VgmWidget* chooser) {
      VgmWidget* list = Vgm_Child(chooser, 0);
      VgmWidget* panel = Vgm_Child(chooser, 3);
      EXPECT_EQ(Vgm_WindowTitle(chooser), "New project");
      const int plant = row_of(chooser, "plant.Q3N");
      const int extension = row_of(chooser, "extension.Q3N");
      ASSERT_GT(plant, 1);
      ASSERT_GT(extension, 1);
      user::activate(chooser);
      ASSERT_EQ(user::focused(), list);
      // Keys move the list's cursor one row a press, from where it stands.
      int at = 1;
      const auto keys_to = [&](int row) {
        for (; at < row; ++at) user::press(keys::Down);
        for (; at > row; --at) user::press(keys::Up);
      };
      const auto click_row = [&](int row) {
        user::click_cell(list, 1, row);
        at = row;
      };
      struct Step {
        const char* what;
        std::function<void()> act;
        KindShown shown;  // the template's kind: the one chosen, or its items'
      };
      const Step steps[] = {
          {"the chooser opens on the built-in template, a new investment", [] {}, {true, true, false}},
          {"keys down to the template saved from a new investment", [&] { keys_to(plant); }, {false, true, false}},
          {"a click on the template saved from an extension", [&] { click_row(extension); }, {false, false, true}},
          {"a click on the built-in template", [&] { click_row(1); }, {true, true, false}},
          {"the user chooses an extension for it", [&] { user::click(Vgm_Child(panel, 1)); }, {true, false, true}},
          {"a click on the template saved from a new investment", [&] { click_row(plant); }, {false, true, false}},
          {"keys back to the built-in template: the kind chosen for it", [&] { keys_to(1); }, {true, false, true}},
          {"keys down to the template saved from an extension", [&] { keys_to(extension); }, {false, false, true}},
          {"a click on the built-in template", [&] { click_row(1); }, {true, false, true}},
      };
      for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(kind_shown(chooser), step.shown);
      }
      const char* pictures = std::getenv("VARNOK_TEST_PICTURES");
      if (pictures && *pictures) {
        std::filesystem::create_directories(pictures);
        EXPECT_TRUE(grab_to_png(chooser, std::string(pictures) + "/template-chooser.png"));
      }
      user::click(Vgm_Child(chooser, 4));
    };
    const int slot = slot_made_by_file_new();
    ASSERT_GE(slot, 0);
    EXPECT_EQ(slots[slot].templateKindNow, 4);
    EXPECT_EQ(slots[slot].data.image.templateKind, 4);
    EXPECT_EQ(slots[slot].hasExtraRecords, 0);
  });
}

// The kind a user template's row shows is what the project made from it
// gets: the optional items (here the vehicles of the investment) come with
// the template saved from an extension only.
TEST_F(ProjectFiles, AUserTemplateShowsTheKindItsItemsMakeOfAProject) {
  write_user_templates(work());
  struct Case {
    const char* file;
    KindShown shown;  // from the kind of the project the template was saved from
    bool vehicles;    // the optional investment item
  };
  const Case cases[] = {
      {"plant.Q3N", {false, true, false}, false},
      {"extension.Q3N", {false, false, true}, true},
  };
  constexpr std::uint8_t vehiclesKey[8] = {6};
  run([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.file);
      s.chooser = [&](VgmWidget* chooser) {
        const int row = row_of(chooser, c.file);
        ASSERT_GT(row, 0);
        user::activate(chooser);
        for (int r = 1; r < row; ++r) user::press(keys::Down);
        EXPECT_EQ(kind_shown(chooser), c.shown);
        user::press(keys::Return);
      };
      const int slot = slot_made_by_file_new();
      ASSERT_GE(slot, 0);
      EXPECT_EQ(slots[slot].templateText, c.file);
      // The investment branch comes with the project's first stored
      // discounting, which clones it from the template's items.
      ASSERT_EQ(create_item_branch(kindInvestment, 0, slot), 1);
      EXPECT_EQ(find_item(treeInput, kindInvestment, vehiclesKey, slot) != nullptr, c.vehicles);
    }
  });
}

std::vector<std::string> chooser_rows(VgmWidget* chooser) {
  std::vector<std::string> rows;
  VgmWidget* list = Vgm_Child(chooser, 0);
  const int count = Tkit_ListRowCount(list);
  for (int r = 1; r <= count; ++r) {
    std::string text = template_list_text(chooser, r);
    if (!text.empty()) rows.push_back(text);
  }
  return rows;
}

TEST_F(ProjectFiles, SaveAsAddsTheExtensionAsksBeforeReplacingAndRefusesForeignFolders) {
  const std::string opened = writeProject("first.Q30", example_bytes("example_project.Q30"));
  const std::string existing = writeProject("taken.Q30", "old bytes");
  run([&] {
    const int slot = open_project_file(opened.c_str(), 0);
    ASSERT_EQ(slot, 0);
    slots[slot].modified = 1;
    s.files = {work() + "/plan"};
    EXPECT_EQ(save_project_as(slot), 1);
    EXPECT_TRUE(std::filesystem::exists(work() + "/plan.Q30"));
    EXPECT_EQ(slots[slot].fileName, "plan.Q30");
    EXPECT_EQ(slots[slot].isNew, 0);
    EXPECT_EQ(slots[slot].modified, 0);
    EXPECT_EQ(read_recent_file(0), work() + "/plan.Q30");
    auto* window = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
    EXPECT_EQ(Vgm_WindowTitle(window).rfind("Input items - plan.Q30", 0), 0u) << Vgm_WindowTitle(window);
    ASSERT_EQ(s.dialogs.size(), 1u);
    EXPECT_EQ(s.dialogs[0].save, 1);
    EXPECT_EQ(s.dialogs[0].fileName, "first.Q30");

    // An existing file asks message 8; Cancel leaves it byte for byte.
    s.shown.clear();
    s.files = {existing};
    s.answers = {1};
    EXPECT_EQ(save_project_as(slot), 0);
    EXPECT_TRUE(has_message(8));
    EXPECT_EQ(tables_tool::file_contents(existing), "old bytes");

    // Save as template outside the work folder: error 42, nothing written.
    s.shown.clear();
    const std::string outside = folder->root() + "/elsewhere.Q3N";
    s.files = {outside};
    EXPECT_EQ(save_as_template(slot), 0);
    EXPECT_TRUE(has_message(42));
    EXPECT_FALSE(std::filesystem::exists(outside));

    // Onto the file of another loaded project: refused, nothing written.
    const int other = open_project_file(opened.c_str(), 0);
    ASSERT_EQ(other, 1);
    const std::string before = tables_tool::file_contents(opened);
    s.shown.clear();
    s.files = {opened};
    s.answers = {0};
    EXPECT_EQ(save_project_as(slot), 0);
    EXPECT_TRUE(has_message(messageFileInUse));
    EXPECT_EQ(tables_tool::file_contents(opened), before);
  });
}

// Every window of the project names the file it now belongs to: a results
// window that still named the old file would pass for another project's.
TEST_F(ProjectFiles, SaveAsRenamesEveryWindowOfTheProject) {
  const std::string loans = writeProject("loans.Q30", example_bytes("example_loans_project.Q30"));
  run([&] {
    const int slot = open_project_file(loans.c_str(), 0);
    ASSERT_EQ(slot, 0);
    ASSERT_EQ(slots[slot].resultsValid, 1);
    ResultNode* summary = find_result_node(resultTreeResults, 20, ResultKey({}), slot);
    ASSERT_NE(summary, nullptr);
    VgmWidget* results = open_win_res(summary, slot);
    ASSERT_NE(results, nullptr);
    EXPECT_NE(Vgm_WindowTitle(results).find("loans.Q30"), std::string::npos) << Vgm_WindowTitle(results);
    s.files = {work() + "/renamed"};
    EXPECT_EQ(save_project_as(slot), 1);
    const std::string title = Vgm_WindowTitle(results);
    EXPECT_NE(title.find("renamed.Q30"), std::string::npos) << title;
    EXPECT_EQ(title.find("loans.Q30"), std::string::npos) << title;
  });
}

TEST_F(ProjectFiles, ClosingTheMainWindowAsksToSaveAndCancelKeepsTheProgram) {
  const std::string path = writeProject("kept.Q30", example_bytes("example_project.Q30"));
  run([&] {
    const int slot = open_project_file(path.c_str(), 0);
    ASSERT_EQ(slot, 0);
    slots[slot].modified = 1;
    s.shown.clear();
    s.answers = {1};
    system_close(Vgm_MainWindow());
    EXPECT_TRUE(has_message(1));
    ASSERT_NE(Vgm_MainWindow(), nullptr);
    EXPECT_TRUE(slots[slot].inUse());
    EXPECT_TRUE(Vgm_WindowExists(static_cast<VgmWidget*>(projectViews[slot].projectWindow)));
  });
}

// The identification opened from the outline and changed; the question
// about its changes, asked as the projects close, answered Cancel ("back").
TEST_F(ProjectFiles, AnInputWindowAnsweredBackStopsTheClosing) {
  const std::string path = writeProject("busy.Q30", example_bytes("example_project.Q30"));
  run([&] {
    const int slot = open_project_file(path.c_str(), 0);
    ASSERT_EQ(slot, 0);
    InputItem* identification = slots[slot].data.inputRoot->firstChild;
    ASSERT_TRUE(outline_driver::press_return_on(identification, slot));
    auto* input = static_cast<VgmWidget*>(identification->window);
    ASSERT_NE(input, nullptr);
    user::click(Vgm_ChildByName(Vgm_ChildByName(input, "AnalysisPanel"), "EconomicCBut"));
    s.shown.clear();
    EXPECT_EQ(close_projects(1, 0, 1, slot), 0);
    EXPECT_TRUE(has_message(messageStoreChanges));
    EXPECT_EQ(closeReason, closeVetoed);
    EXPECT_TRUE(slots[slot].inUse());
    EXPECT_TRUE(Vgm_WindowExists(static_cast<VgmWidget*>(projectViews[slot].projectWindow)));
    EXPECT_TRUE(Vgm_WindowExists(input));
    closeReason = closeIdle;
    // Left without its change.
    s.answers = {answerNo};
    user::leave(input);
    EXPECT_FALSE(Vgm_WindowExists(input));
  });
}

TEST_F(ProjectFiles, ClosingDeletesTheBackupAndExitStopsAtTheFirstRefusal) {
  std::vector<std::string> paths;
  for (int n = 0; n < 3; ++n) {
    paths.push_back(writeProject("e" + std::to_string(n) + ".Q30", example_bytes("example_project.Q30")));
  }
  run([&] {
    for (int n = 0; n < 3; ++n) ASSERT_EQ(open_project_file(paths[n].c_str(), 0), n);
    ASSERT_EQ(save_backup(0), 1);
    EXPECT_TRUE(std::filesystem::exists(work() + "/Q_IX_1.BAK"));
    slots[1].modified = 1;
    s.answers = {1};  // Cancel on the save question of the second
    exit_program();
    EXPECT_FALSE(slots[0].inUse());
    EXPECT_FALSE(std::filesystem::exists(work() + "/Q_IX_1.BAK"));
    EXPECT_TRUE(slots[1].inUse());
    EXPECT_TRUE(slots[2].inUse());
    EXPECT_EQ(closeReason, closeIdle);
    EXPECT_NE(Vgm_MainWindow(), nullptr);
  });
}

}  // namespace
