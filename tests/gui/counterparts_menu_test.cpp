// Edit > Add economic counterparts as the user meets it on the outline: a
// click on a line offers it where something below the line can still be
// valued (the project's first line, an item without its counterpart) and
// dims it elsewhere; the dimmed entry, in the Edit menu and in the line's
// right-click menu alike, tells in its tip why: no economic analysis, a
// line that never gets counterparts, or counterparts made already.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "open_project_fixture.h"
#include "outline_driver.h"
#include "toolkit/gui/vgm_help.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_window.h"
#include "unchanged_fixture.h"
#include "user_driver.h"

namespace {

constexpr int textNoEconomicAnalysis = 2100;
constexpr int textNoCounterpartsHere = 2101;
constexpr int textCounterpartsThere = 2102;

// The first item of the tree, depth first, that passes the test.
InputItem* first_item(InputItem* item, const std::function<bool(const InputItem*)>& test) {
  for (; item; item = item->nextSibling) {
    if (item->level > 0 && test(item)) return item;
    if (InputItem* found = first_item(item->firstChild, test)) return found;
  }
  return nullptr;
}

// The viewer as the user sees it, kept in $VARNOK_TEST_PICTURES when set.
void keep_viewer_picture(const std::string& name) {
  const char* folder = std::getenv("VARNOK_TEST_PICTURES");
  if (!folder || !*folder) return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() != "HelpViewer" || !w->isVisible()) continue;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    w->grab().save(QString::fromLocal8Bit(folder) + "/help-viewer-" + QString::fromStdString(name) + ".png");
  }
}

struct Offer {
  bool enabled = false;
  std::string tip;
};

class CounterpartsMenu : public OpenProjectTest {
 protected:
  VgmWidget* project_window() const { return projectViews[slot].projectWindow; }

  // The Edit menu's entry after a click on the item's line.
  Offer in_edit_menu(InputItem* item) {
    EXPECT_TRUE(outline_driver::click_item(item, slot));
    VgmMenu* edit = Vgm_MenuBarFindMenu(Vgm_WindowMenuBar(project_window()), menuEdit);
    const int at = edit ? Vgm_MenuFindItem(edit, commandEconomicCounterparts) : -1;
    if (at < 0) {
      ADD_FAILURE() << "the Edit menu has no Add economic counterparts";
      return {};
    }
    return {Vgm_MenuItemEnabled(edit, at) != 0, Vgm_MenuItemTip(edit, at)};
  }

  // The entry of the line's right-click menu.
  Offer in_line_menu(InputItem* item) {
    for (const user::MenuEntry& e : outline_driver::item_menu(item, slot))
      if (e.command == commandEconomicCounterparts) return {e.enabled, e.tip};
    ADD_FAILURE() << "the line's menu has no Add economic counterparts";
    return {};
  }

  // Both menus agree: offered without a tip, or dimmed with the reason.
  void expect_offer(InputItem* item, int reason) {
    ASSERT_NE(item, nullptr);
    const std::string said = reason ? text_by_number(reason, 0) : "";
    for (const Offer& o : {in_edit_menu(item), in_line_menu(item)}) {
      EXPECT_EQ(o.enabled, reason == 0);
      EXPECT_EQ(o.tip, said);
    }
  }
};

TEST_F(CounterpartsMenu, OfferedWhereSomethingCanBeValuedAndDimmedWithItsReasonElsewhere) {
  run(std::string(VARNOK_SOURCE_DIR) + "/examples/fish_cannery.Q30", [&] {
    InputItem* root = slots[slot].data.inputRoot;
    ASSERT_NE(root, nullptr);
    InputItem* unlinked = first_item(root, [](const InputItem* i) {
      return i->kind == kindProductionCosts && i->data && i->economicLinkable && !i->linkedItem && !i->firstChild;
    });
    InputItem* linked = first_item(
        root, [](const InputItem* i) { return i->kind == kindSales && i->data && i->linkedItem && !i->firstChild; });
    ASSERT_NE(unlinked, nullptr) << "the cannery values every cost item";
    ASSERT_NE(linked, nullptr) << "the cannery values none of its sales";
    struct Case {
      const char* line;
      InputItem* item;
      int reason;
    };
    const Case cases[] = {
        {"the project's first line", root, 0},
        {"a cost item without its counterpart", unlinked, 0},
        {"a sales item with its counterpart", linked, textCounterpartsThere},
        {"Economic analysis", unchanged::item_of_key("17", slot), textNoCounterpartsHere},
        {"Economic valuation of outputs", unchanged::item_of_key("17.2", slot), textNoCounterpartsHere},
        {"Economic settings", unchanged::item_of_key("17.1", slot), textNoCounterpartsHere},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.line);
      expect_offer(c.item, c.reason);
    }
    // F1 on the outline leads to the page that says where the command works.
    ASSERT_TRUE(outline_driver::click_item(unchanged::item_of_key("17.2", slot), slot));
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandContextHelp));
    EXPECT_EQ(Vgm_HelpPageTitle(), "Project window: the input tree");
    EXPECT_NE(Vgm_HelpPageText().find("Edit > Add economic counterparts"), std::string::npos);
    keep_viewer_picture("outline-counterparts");
    Vgm_QuitHelp();
  });
}

TEST_F(CounterpartsMenu, AProjectWithoutEconomicAnalysisSaysSoOnEveryLine) {
  run(std::string(VARNOK_SOURCE_DIR) + "/examples/brick_plant.Q30", [&] {
    ASSERT_FALSE(slots[slot].data.image.economicEnabled) << "the brick plant has no economic analysis";
    InputItem* root = slots[slot].data.inputRoot;
    for (InputItem* item :
         {root, first_item(root, [](const InputItem* i) { return i->kind == kindInvestment && i->data; })}) {
      expect_offer(item, textNoEconomicAnalysis);
    }
  });
}

}  // namespace
