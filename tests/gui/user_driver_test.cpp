// The user driver acts as a user does: typed keys reach the focused field
// the way a keyboard's do (an edit field hears them as its edit keys), Tab
// and clicks move the focus, clicks choose tabs, combo entries and cells,
// and what it reads back is what the window shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_test_support.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

const char* const layout = R"(
module test_user
window Form title="Form" width=420 height=360 {
  TEd FirstTEd x=10 y=10 width=200 height=24 label="First" labelwidth=60
  TEd SecondTEd x=10 y=40 width=200 height=24 label="Second" labelwidth=60
  TArea NotesTArea x=10 y=70 width=200 height=50
  CBut KeepCBut x=220 y=10 width=120 height=20 text="Keep"
  CBox KindCBox x=220 y=40 width=150 height=24 {
    item "Straight" value=0
    item "Declining" value=1
    item "Digits" value=2
  }
  NBook Pages x=10 y=130 width=400 height=90 {
    Template OneTemplate title="One" {
    }
    Template TwoTemplate title="Two" {
      TEd PageTEd x=10 y=10 width=150 height=24
    }
  }
  LBox CellsLBox x=10 y=226 width=300 height=100 columns=3 rows=3 colwidth=60 headwidth=40 headheight=20 rowheight=20
  LBox NarrowLBox x=320 y=226 width=90 height=100 columns=2 rows=2 colwidth=60 headwidth=20 headheight=20 rowheight=20
  But OkBut x=320 y=330 width=80 height=24 text="OK"
}
window Ask title="Ask" width=200 height=80 {
  TEd AnswerTEd x=10 y=10 width=150 height=24
  But OkBut x=10 y=40 width=80 height=24 text="OK"
}
)";

// What the widgets heard.
struct Heard {
  std::vector<int> firstEvents;  // of the first field
  int okPresses = 0;
  int comboChoices = 0;
};
Heard* heard = nullptr;

long first_field(VgmWidget* w, int event, void* data) {
  if (heard && event != Ev_DrawEdit) heard->firstEvents.push_back(event);
  return Vgm_DefaultHandler(w, event, data);
}

long ok_button(VgmWidget* w, int event, void* data) {
  if (heard && event == Ev_ButtonPressed) ++heard->okPresses;
  return Vgm_DefaultHandler(w, event, data);
}

long combo(VgmWidget* w, int event, void* data) {
  if (heard && event == Ev_ComboChosen) ++heard->comboChoices;
  return Vgm_DefaultHandler(w, event, data);
}

// Each cell shows its place: "c/r".
long cells(VgmWidget* w, int event, void* data) {
  if (event == Ev_DrawCell) {
    const std::string place = std::to_string(Tkit_ListCursorColumn(w)) + "/" + std::to_string(Tkit_ListCursorRow(w));
    Tkit_ListDrawCellText(w, place.c_str());
    return 0;
  }
  return Vgm_DefaultHandler(w, event, data);
}

bool saw(int event) {
  for (int e : heard->firstEvents) {
    if (e == event) return true;
  }
  return false;
}

class UserDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(modules.ok());
    heard = &record;
    window = Vgm_LoadWindow("test_user", "Form");
    ASSERT_NE(window, nullptr);
    Res_SetCallback(w("FirstTEd"), first_field);
    Res_SetCallback(w("OkBut"), ok_button);
    Res_SetCallback(w("KindCBox"), combo);
    Res_SetCallback(w("CellsLBox"), cells);
    Vgm_ShowWindow(window);
    user::activate(window);
  }
  void TearDown() override {
    heard = nullptr;
    Vgm_SetModalHook(nullptr);
    if (Vgm_WindowExists(window)) Vgm_CloseWindow(window);
    Vgm_ProcessEvents();
  }
  VgmWidget* w(const char* name) { return Vgm_ChildByName(window, name); }

  MemoryModules modules{layout};
  Heard record;
  VgmWidget* window = nullptr;
};

// The keys reach the field as a keyboard's do: the field hears them as
// its edit keys, and the focus coming and going.
TEST_F(UserDriver, TypedKeysReachTheFocusedFieldAsEditKeys) {
  user::click(w("FirstTEd"));
  EXPECT_EQ(user::focused(), w("FirstTEd"));
  EXPECT_TRUE(saw(Ev_FocusGot));
  user::type("12,5 Ab");
  EXPECT_EQ(user::text(w("FirstTEd")), "12,5 Ab");
  EXPECT_TRUE(saw(Ev_EditKey));
  EXPECT_FALSE(saw(Ev_Key)) << "an edit field hears its keys as edit keys";
  user::tab();
  EXPECT_TRUE(saw(Ev_FocusLost));
  EXPECT_EQ(user::focused(), w("SecondTEd"));
  user::back_tab();
  EXPECT_EQ(user::focused(), w("FirstTEd"));
}

// enter replaces what the field held; in a multi-line field too, whose
// lines come back parted by CR LF.
TEST_F(UserDriver, EnterReplacesTheFieldsText) {
  struct Case {
    const char* field;
    const char* before;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"FirstTEd", "old text", "new", "new"},
      {"SecondTEd", "", "0.5", "0.5"},
      {"NotesTArea", "one\ntwo", "three\nfour", "three\r\nfour"},
  };
  for (const Case& c : cases) {
    user::enter(w(c.field), c.before);  // the field holding a text already
    user::enter(w(c.field), c.typed);
    EXPECT_EQ(user::text(w(c.field)), c.shown) << c.field;
    EXPECT_NE(user::focused(), w(c.field)) << c.field << ": Tab left it";
  }
}

TEST_F(UserDriver, TabReachesAFieldAndClicksWorkTheButtons) {
  EXPECT_TRUE(user::tab_to(w("SecondTEd")));
  EXPECT_EQ(user::focused(), w("SecondTEd"));
  user::click(w("KeepCBut"));
  EXPECT_TRUE(user::checked(w("KeepCBut")));
  user::click(w("KeepCBut"));
  EXPECT_FALSE(user::checked(w("KeepCBut")));
  user::click(w("OkBut"));
  EXPECT_EQ(record.okPresses, 1);
  // A dimmed button takes no click.
  Vgm_Enable(w("OkBut"), 0);
  user::click(w("OkBut"));
  EXPECT_EQ(record.okPresses, 1);
}

TEST_F(UserDriver, ChoosesComboEntriesAndNotebookPages) {
  for (int entry : {2, 0, 1}) {
    user::choose(w("KindCBox"), entry);
    EXPECT_EQ(Tkit_ComboSelected(w("KindCBox")), entry);
  }
  EXPECT_EQ(record.comboChoices, 3);
  EXPECT_TRUE(user::choose(w("KindCBox"), std::string("Digits")));
  EXPECT_EQ(user::chosen(w("KindCBox")), "Digits");

  EXPECT_FALSE(user::shown(w("PageTEd")));
  user::click_tab(w("Pages"), 1);
  EXPECT_EQ(Tkit_NotebookCurrentPage(w("Pages")), 1);
  EXPECT_TRUE(user::shown(w("PageTEd")));
  user::enter(w("PageTEd"), "on page two");
  EXPECT_EQ(user::text(w("PageTEd")), "on page two");
}

// Cells are clicked where they are drawn, scrolled into view when they
// are not; the grid shows what its drawing gives.
TEST_F(UserDriver, ClicksCellsAndReadsWhatTheyShow) {
  VgmWidget* grid = w("CellsLBox");
  EXPECT_EQ(user::cell(grid, 2, 3), "2/3");
  user::click_cell(grid, 2, 1);
  EXPECT_EQ(user::focused(), grid);
  EXPECT_EQ(Tkit_ListFocusColumn(grid), 2);
  EXPECT_EQ(Tkit_ListFocusRow(grid), 1);
  user::select_cells(grid, 1, 1, 2, 2);
  EXPECT_EQ(Tkit_ListSelectedCount(grid), 4);
  EXPECT_TRUE(Tkit_ListIsSelected(grid, 2, 2));
  // The last row lies below the grid's view.
  user::click_cell(grid, 3, 3);
  EXPECT_EQ(Tkit_ListFocusRow(grid), 3);
  EXPECT_EQ(Tkit_ListSelectedCount(grid), 1);
  // A column cut off at the grid's right edge is scrolled in, not clicked
  // beside the grid.
  VgmWidget* narrow = w("NarrowLBox");
  user::click_cell(narrow, 2, 1);
  EXPECT_EQ(user::focused(), narrow);
  EXPECT_EQ(Tkit_ListFocusColumn(narrow), 2);
}

// Keys go to the window in front: a modal dialog takes them, the window
// behind hears none.
TEST_F(UserDriver, KeysGoToTheDialogInFront) {
  user::click(w("FirstTEd"));
  static VgmWidget* asked = nullptr;
  Vgm_SetModalHook([](VgmWidget* dialog) {
    asked = dialog;
    user::click(Vgm_ChildByName(dialog, "AnswerTEd"));
    user::type("42");
    Vgm_EndModal(dialog, 0);
  });
  VgmWidget* dialog = Vgm_LoadWindow("test_user", "Ask");
  ASSERT_NE(dialog, nullptr);
  Vgm_RunModal(dialog);
  EXPECT_EQ(asked, dialog);
  EXPECT_EQ(user::text(Vgm_ChildByName(dialog, "AnswerTEd")), "42");
  EXPECT_EQ(user::text(w("FirstTEd")), "");
  Vgm_CloseWindow(dialog);
}

}  // namespace
