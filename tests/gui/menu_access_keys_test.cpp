// Every menu the resource modules define, labelled as the program labels it
// in each kind of window (the texts by number of the interface language):
// each item of a command and each menu of a bar shows an access key, and
// no two items of one menu, nor two menus of one bar, share one. The Help
// menu gave "Context help" and "Help contents" the same C, the View menu
// "Input items" and "Next item" the same I, and the results window's Chart
// menu and the chart's own menu gave their items none.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "framework/window_kinds.h"
#include "gui_test_support.h"
#include "settings_fixture.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

namespace fs = std::filesystem;

// A window to hold each menu while it is labelled.
const char* const holderLayout = R"(
module test_access_keys
window Holder type=dialog title="Holder" width=200 height=100 {
}
)";

// Window kinds are numbered from the main window's 0 to the last table
// editor's 96.
constexpr int lastKindNumber = 96;

// A menu bar or a pop-up menu of a resource module.
struct MenuResource {
  std::string module;
  std::string kind;  // "menubar" or "popup"
  std::string name;
};

std::vector<MenuResource> menu_resources() {
  std::vector<MenuResource> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(Res_ModuleFolder())) {
    if (entry.path().extension() != ".res") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<ResModule> modules;
    std::string error;
    EXPECT_TRUE(parse_resource_text(text, entry.path().filename().string(), &modules, &error)) << error;
    for (const ResModule& module : modules) {
      for (const ResNode& resource : module.resources) {
        if (resource.kind == "menubar" || resource.kind == "popup")
          found.push_back({module.name, resource.kind, resource.name});
      }
    }
  }
  return found;
}

// The access key of a menu text: the character after its first single
// "&" ("&&" shows an ampersand), in lower case; 0 without one.
char access_key(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    ++i;
  }
  return 0;
}

// Keeps the first text of each access key and names the text that has none
// or one taken already.
class KeyCheck {
 public:
  explicit KeyCheck(std::vector<std::string>* faults) : faults_(faults) {}
  void add(const std::string& where, const std::string& text) {
    const char key = access_key(text);
    if (key == 0) {
      faults_->push_back(where + ": \"" + text + "\" has no access key");
      return;
    }
    auto [taken, fresh] = texts_.emplace(key, text);
    if (!fresh) faults_->push_back(where + ": \"" + text + "\" has the access key of \"" + taken->second + "\"");
  }

 private:
  std::vector<std::string>* faults_;
  std::map<char, std::string> texts_;
};

// The items of a command in a menu and in each of its submenus. An item
// without a command is filled at run time (an outline line's name, the
// charts of a node) and keeps what it is given.
void check_menu(VgmMenu* menu, const std::string& where, std::vector<std::string>* faults) {
  KeyCheck keys(faults);
  for (int i = 0; i < Vgm_MenuItemCount(menu); ++i) {
    if (Vgm_MenuItemIsSeparator(menu, i) || Vgm_MenuItemId(menu, i) <= 0) continue;
    keys.add(where, Vgm_MenuItemText(menu, i));
    if (VgmMenu* sub = Vgm_MenuItemSubmenu(menu, i)) check_menu(sub, where + " > " + Vgm_MenuTitle(sub), faults);
  }
}

void check_bar(VgmMenuBar* bar, const std::string& where, std::vector<std::string>* faults) {
  KeyCheck titles(faults);
  for (int m = 0; m < Vgm_MenuBarCount(bar); ++m) {
    VgmMenu* menu = Vgm_MenuBarMenu(bar, m);
    titles.add(where, Vgm_MenuTitle(menu));
    check_menu(menu, where + " > " + Vgm_MenuTitle(menu), faults);
  }
}

using MenuAccessKeysTest = SettingsDialogTest;

TEST_F(MenuAccessKeysTest, EveryMenuGivesEachItemAnAccessKeyOfItsOwn) {
  const MemoryModules holders(holderLayout);
  ASSERT_TRUE(holders.ok());
  const std::vector<MenuResource> resources = menu_resources();
  // The main window's menu bar, the results window's, the table editors'
  // and the pop-up menus of the outline and the charts.
  EXPECT_GE(resources.size(), 10u);
  // Each fault once, with the first kind of window that shows it.
  std::map<std::string, int> faults;
  for (const MenuResource& r : resources) {
    VgmWidget* holder = Vgm_LoadWindow("test_access_keys", "Holder");
    ASSERT_NE(holder, nullptr);
    VgmMenuBar* bar = nullptr;
    VgmMenu* popup = nullptr;
    if (r.kind == "menubar")
      bar = Vgm_LoadMenuBar(holder, r.module.c_str(), r.name.c_str());
    else
      popup = Vgm_LoadPopupMenu(holder, r.module.c_str(), r.name.c_str());
    EXPECT_TRUE(bar || popup) << r.module << " " << r.name;
    for (int k = 0; k <= lastKindNumber && (bar || popup); ++k) {
      const auto kind = static_cast<WindowKind>(k);
      const std::string where = r.module + " " + r.name;
      std::vector<std::string> found;
      if (bar) {
        set_menu_bar_texts(bar, kind);
        check_bar(bar, where, &found);
      } else {
        set_menu_item_texts(popup, kind);
        check_menu(popup, where, &found);
      }
      for (const std::string& fault : found) faults.emplace(fault, k);
    }
    tear_down_window(holder);
  }
  std::string all;
  for (const auto& [fault, kind] : faults) all += fault + " (window kind " + std::to_string(kind) + ")\n";
  EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
