// Changed settings reach the windows that are open: when the user's
// regional settings change the date format, an open input window (or
// dialog) shows its dates in the new form at once, not after a click: its
// fields, its grid and its lists of dates.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <string>

#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "outline_driver.h"
#include "shell/node_window.h"
#include "shell/project_files.h"
#include "startup_fixture.h"
#include "support/fixed_locale.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

class SettingsReachWindows : public StartupTest {};

// The window system's notice that the regional settings changed.
void regional_settings_changed() {
  QEvent notice(QEvent::LocaleChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &notice);
  Vgm_ProcessEvents();
}

// What a window shows of a date, read where the user reads it.
struct DateCase {
  const char* name;
  int kind;
  std::initializer_list<int> key;
  std::function<std::string(VgmWidget*)> shown;
  const char* dialogButton = nullptr;  // the button of the window that opens the dialog read
};

VgmWidget* in(VgmWidget* w, const char* panel, const char* child) {
  return Vgm_ChildByName(Vgm_ChildByName(w, panel), child);
}

TEST_F(SettingsReachWindows, ANewDateFormatShowsInTheOpenWindowAtOnce) {
  const DateCase cases[] = {
      {"the planning horizon's start field", kindHorizon, {},
       [](VgmWidget* w) { return user::text(in(w, "ConstructionPanel", "StartTEd")); }},
      {"the planning horizon's reference year", kindHorizon, {},
       [](VgmWidget* w) { return user::chosen(in(w, "ProductionPanel", "ReferenceCBox")); }},
      {"the inflation grid's first period", kindInflation, {},
       [](VgmWidget* w) { return user::cell(Vgm_ChildByName(w, "RatesLBox"), 0, 1); }},
      {"the discount date", kindDiscounting, {}, [](VgmWidget* w) { return user::chosen(Vgm_ChildByName(w, "DateCBox")); }},
      {"an investment's depreciation start", kindInvestment, {3},
       [](VgmWidget* w) { return user::chosen(in(w, "DepreciationPanel", "StartCBox")); }},
      {"the end of a tax-holiday year", kindTaxes, {1},
       [](VgmWidget* w) { return Tkit_ComboItemText(Vgm_ChildByName(w, "HolidayCBox"), 1); }, "YearsBut"},
  };
  runWithSteps([&] {
    FixedLocale locale(FixedLocale::dates(1, 1, 1, "/"));
    user::Messages messages;
    const int slot = open_project_file((std::string(VARNOK_SOURCE_DIR) + "/examples/fish_cannery.Q30").c_str(), 0);
    ASSERT_GE(slot, 0);
    for (const DateCase& c : cases) {
      SCOPED_TRACE(c.name);
      locale.set(FixedLocale::dates(1, 1, 1, "/"));
      InputItem* item = find_item(treeInput, c.kind, ItemKey(c.key), slot);
      ASSERT_NE(item, nullptr);
      ASSERT_TRUE(outline_driver::double_click_item(item, slot));
      auto* window = static_cast<VgmWidget*>(item->window);
      ASSERT_NE(window, nullptr);
      Vgm_ProcessEvents();
      // The date as shown, the format changed, the date as shown then.
      std::string before, after;
      auto look = [&](VgmWidget* w) {
        before = c.shown(w);
        locale.set(FixedLocale::dates(1, 1, 1, "."));
        regional_settings_changed();
        after = c.shown(w);
        render_test_picture(w, std::string("settings-new-date-format-") + std::to_string(c.kind));
      };
      if (c.dialogButton) {
        static std::function<void(VgmWidget*)>* inDialog = nullptr;
        std::function<void(VgmWidget*)> step = [&](VgmWidget* dialog) {
          look(dialog);
          user::cancel(dialog);
        };
        inDialog = &step;
        Vgm_SetModalHook([](VgmWidget* dialog) {
          QTimer::singleShot(0, [dialog] {
            if (inDialog) (*inDialog)(dialog);
            user::end_left_open(dialog, "Cancel");
          });
        });
        user::click(Vgm_ChildByName(window, c.dialogButton));
        Vgm_SetModalHook(nullptr);
        inDialog = nullptr;
      } else {
        look(window);
      }
      ASSERT_NE(before.find('/'), std::string::npos) << before;
      std::string expected = before;
      for (char& ch : expected) ch = ch == '/' ? '.' : ch;
      EXPECT_EQ(after, expected);
      // Nothing counts as changed: the window closes without a question.
      user::cancel(window);
      EXPECT_FALSE(Vgm_WindowExists(window));
      EXPECT_TRUE(messages.shown.empty());
      EXPECT_EQ(slots[slot].modified, 0);
    }
  });
}

}  // namespace
