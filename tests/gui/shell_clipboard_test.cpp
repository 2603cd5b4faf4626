// The clipboard commands on a single number field, on a grid through the
// hooks of its window kind and on the comparison window, with the
// program's separators "," (decimal) and "." (thousands) and the locale's
// "." and ",".
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_fixture.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "shell/clipboard_command.h"
#include "shell/command_actions.h"
#include "shell/menu_command.h"
#include "support/fixed_locale.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// The tests rely on some of these numbers: NumberTEd holds 14 characters, which a long paste
// exceeds, and the Chart's 300 by 200 is the size expected of the copied picture. The notebook's
// pages are chosen by position, so their order counts too.
const char* const layouts = R"(
module test_clip
window Fields type=dialog title="Fields" width=400 height=200 {
  TEd NumberTEd x=10 y=10 width=200 height=24 maxlength=14
  LBox GridLBox x=10 y=44 width=380 height=120 columns=3 rows=4
}
window Compare type=dialog title="Comparison" width=420 height=300 {
  NBook NBook x=10 y=10 width=400 height=280 {
    Template Page0 title="Indicators" {
      LBox OLBox x=4 y=4 width=380 height=220 columns=3 rows=4
    }
    Template Page1 title="Ranks" {
      Static Spacer x=4 y=4 width=100 height=20 text=""
    }
    Template Page2 title="Chart" {
      Static Chart x=4 y=4 width=300 height=200 back="#3060A0" text="chart"
    }
  }
}
)";

std::vector<long> accepted;
std::vector<std::string> pasted;
int measured = 0;

long measure_stand_in(VgmWidget*) {
  ++measured;
  // This is the length of the "table" that copy_stand_in adds.
  return 5;
}
// The text is appended, so the buffer must arrive as a terminated string with room for five more
// characters and the end mark.
void copy_stand_in(VgmWidget*, char* buffer, int) { std::strcat(buffer, "table"); }
void paste_stand_in(VgmWidget*, const char* text) { pasted.emplace_back(text); }
int open_nothing(const WindowRequest&) { return 0; }

class Clipboard : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    separators = std::make_unique<ProgramSeparators>(",", ".", 1);
    // The locale's separators are the program's swapped round, so a number written with the wrong
    // pair shows up in the comparison.
    locale = std::make_unique<FixedLocale>(FixedLocale::numbers(".", ","));
    modules = std::make_unique<MemoryModules>(layouts);
    reset_slot(0);
    accepted.clear();
    pasted.clear();
    measured = 0;
    window = open("Fields", WindowKind::investment);
    field = Vgm_ChildByName(window, "NumberTEd");
    Res_SetCallback(field, [](VgmWidget* w, int event, void* data) -> long {
      if (event == Ev_EditAccepted) accepted.push_back(reinterpret_cast<long>(data));
      return Vgm_DefaultHandler(w, event, data);
    });
    user::click(field);
    // "before" is the mark by which tests see that a command left the clipboard alone.
    user::put_on_clipboard("before");
  }
  void TearDown() override {
    // Every window made by open() is in this list, including those a test adds. They go first,
    // while the registry, slot and layouts still exist.
    for (VgmWidget* w : windows) {
      free_window_context(w);
      tear_down_window(w);
    }
    clear_window_registry();
    user::put_on_clipboard("");
    reset_slot(0);
    modules.reset();
    locale.reset();
    separators.reset();
    FrameworkTest::TearDown();
  }
  // Each window is tied to slot 0, the slot whose edit context declare() fills and the commands
  // are run with. The window kind decides which registered hooks serve a copy or paste.
  VgmWidget* open(const char* name, WindowKind kind) {
    VgmWidget* w = Vgm_LoadWindow("test_clip", name);
    EXPECT_NE(w, nullptr);
    make_window_context(nullptr, kind, w, 0);
    Vgm_ShowWindow(w);
    user::activate(w);
    windows.push_back(w);
    return w;
  }
  // The field's text typed over, the caret left in it.
  void type_into_field(const std::string& text) {
    user::click(field);
    user::press(keys::End);
    user::press(keys::Home, keys::Shift);
    // Typing an empty text would leave the selected old text in place, so it is deleted by key.
    if (text.empty()) user::press(keys::Backspace);
    user::type(text);
  }
  // The field declares a number kind with its cut value and decimals.
  void declare(int kind, double cutReal = 0.0, int cutInteger = 0, int decimals = 2) {
    // Writes straight into slot 0, bypassing set_edit_context. Kind 1 is an integer field, 2 a
    // real one, and 0 declares no number field. Tests call it after their last click or window
    // opening, just before the command, because activating a window can clear what was declared.
    // The percentages are not touched and are set separately.
    EditContext& ec = slots[0].editContext;
    ec.fieldKind = static_cast<std::int16_t>(kind);
    ec.cutReal = cutReal;
    ec.cutInteger = static_cast<std::int16_t>(cutInteger);
    ec.cutDecimals = static_cast<std::int16_t>(decimals);
  }

  std::unique_ptr<ProgramSeparators> separators;
  std::unique_ptr<FixedLocale> locale;
  std::unique_ptr<MemoryModules> modules;
  std::vector<VgmWidget*> windows;
  VgmWidget* window = nullptr;
  VgmWidget* field = nullptr;
};

// Mode 1 copies, 2 cuts and 3 moves a share given by percent; mode 4, used further down, pastes.
struct CopyCase {
  int mode;
  double percent;
  const char* clipboard;
  const char* field;
  const char* why;
};

TEST_F(Clipboard, CopyingARealFieldUsesTheLocaleOnTheClipboardAndTheProgramInTheField) {
  // Of 200, a 30 % share puts 60 on the clipboard and leaves 140. A share of 100 % leaves 0,00,
  // whereas a cut leaves the declared 12,50, so the two differ even when the whole number goes.
  const CopyCase cases[] = {
      {1, 100.0, "200.000000", "200,00", "a copy leaves the field"},
      {3, 30.0, "60.000000", "140,00", "30 % go, 70 % stay"},
      {3, 100.0, "200.000000", "0,00", "a whole share leaves nothing"},
      {2, 100.0, "200.000000", "12,50", "a cut leaves the field's cut value"},
  };
  for (const CopyCase& c : cases) {
    type_into_field("200,00");
    declare(2, 12.5);
    slots[0].editContext.changePercent = c.percent;
    accepted.clear();
    run_clipboard_command(window, c.mode, 0);
    EXPECT_EQ(Vgm_ClipboardText(), c.clipboard) << c.why;
    EXPECT_EQ(Tkit_EditText(field), c.field) << c.why;
    // A copy does not write to the field and so raises no accepted event; the other modes write
    // once and raise one.
    EXPECT_EQ(accepted, c.mode == 1 ? std::vector<long>{} : std::vector<long>{1}) << c.why;
  }
}

TEST_F(Clipboard, AnIntegerFieldCopiesWithoutDecimals) {
  type_into_field("1.234");
  declare(1, 0.0, 7);
  // The program's "1.234" is read as 1234 and goes out in the locale's form as "1,234". The cut
  // then leaves cutInteger, 7, and not cutReal.
  run_clipboard_command(window, 2, 0);
  EXPECT_EQ(Vgm_ClipboardText(), "1,234");
  EXPECT_EQ(Tkit_EditText(field), "7");
}

struct PasteCase {
  int kind;
  const char* clipboard;
  double percent;
  const char* field;
  // Whether the number reached the field, seen by exactly one accepted event; a refused paste
  // raises none and the old "9,00" stays.
  bool stored;
  const char* why;
  bool told = false;  // the paste's notice: a text that is no number
};

TEST_F(Clipboard, PastingScalesTheNumberIntoTheFieldsKind) {
  // Scaling comes before truncation: 12.5 at 50 % is 6.25, which an integer field takes as 6 and a
  // real one as 6,25. The twelve-digit number needs 15 characters with its thousands separators,
  // more than the field's 14, even before decimals.
  const PasteCase cases[] = {
      {1, "12.5", 50.0, "6", true, "an integer field truncates"},
      {2, "12.5", 50.0, "6,25", true, "a two-decimal field"},
      {2, "3.5\t4\t5\n6\t7\t8", 100.0, "3,50", true, "a table gives its first cell"},
      {2, "1,234.5", 100.0, "1.234,50", true, "the locale's thousands separator"},
      {2, "abc", 100.0, "9,00", false, "no number changes nothing and is told", true},
      {2, "1e3", 100.0, "9,00", false, "an exponent is no number", true},
      {1, "70000", 100.0, "9,00", false, "beyond a 16-bit integer changes nothing and is told", true},
      {2, "123456789012", 100.0, "9,00", false, "longer than the field holds changes nothing and is told", true},
      {1, "-32768", 100.0, "-32.768", true, "the smallest 16-bit integer"},
      // Truncated toward zero before the 16-bit range is asked (32767.5
      // was refused as beyond it).
      {1, "32767.5", 100.0, "32.767", true, "a fraction above the largest 16-bit integer goes in truncated"},
      {1, "-32768.5", 100.0, "-32.768", true, "a fraction below the smallest goes in truncated"},
      {1, "32768", 100.0, "9,00", false, "one past the largest changes nothing and is told", true},
  };
  for (const PasteCase& c : cases) {
    type_into_field("9,00");
    declare(c.kind);
    slots[0].editContext.pastePercent = c.percent;
    user::put_on_clipboard(c.clipboard);
    accepted.clear();
    // Made anew for each case and before the command runs, so it counts the boxes of this paste
    // alone.
    user::Messages boxes;
    run_clipboard_command(window, 4, 0);
    EXPECT_EQ(Tkit_EditText(field), c.field) << c.why;
    EXPECT_EQ(accepted.size(), c.stored ? 1u : 0u) << c.why;
    EXPECT_EQ(boxes.shown.size(), c.told ? 1u : 0u) << c.why;
  }
}

TEST_F(Clipboard, NothingToCopyLeavesTheClipboardAlone) {
  // With the program's separators "70.000" is seventy thousand, too large for a 16-bit integer
  // field, so it is refused like the empty text and "abc". Nothing in the loop refills the
  // clipboard, so "before" has to survive all three.
  for (const char* text : {"", "abc", "70.000"}) {
    type_into_field(text);
    declare(1);
    run_clipboard_command(window, 1, 0);
    EXPECT_EQ(Vgm_ClipboardText(), "before") << text;
  }
}

TEST_F(Clipboard, TheShareCommandAsksItsPercentageAndGivesTheFieldItsContextBack) {
  // The program's own clipboard command runs once a question is answered.
  const WindowFrameworkHooks before = window_framework_hooks();
  // The hooks in force are copied and only three are replaced, so the rest of the framework keeps
  // its behaviour.
  WindowFrameworkHooks hooks = before;
  hooks.runClipboardCommand = run_clipboard_command;
  hooks.askSharePercent = [](int s) {
    // Activating the dialog clears what the field declared.
    slots[s].editContext.fieldKind = 0;
    slots[s].editContext.changePercent = 25.0;
    return 1;
  };
  hooks.askPastePercent = [](int) { return 0; };
  set_window_framework_hooks(hooks);
  type_into_field("200,00");
  // The declaration is made through the program's own function here, since the command has to
  // bring back all of it after the dialog, the paste permission included.
  set_edit_context(FieldKind::real, 0, 0.0, 2, editAll, 0);
  CommandTarget t;
  t.window = window;
  t.ctx = context_of_window(window);
  t.slot = 0;
  t.command = 35;
  // The answer of 25 % must survive while the field kind cleared by the dialog is restored: 50 of
  // the 200 go to the clipboard and 150 stay. Without the kind the text would not be treated as a
  // number field's.
  percentage_clipboard_command(t);
  EXPECT_EQ(Vgm_ClipboardText(), "50.000000");
  EXPECT_EQ(Tkit_EditText(field), "150,00");
  EXPECT_EQ(slots[0].editContext.fieldKind, 2);
  EXPECT_EQ(slots[0].editContext.allowPaste, 1);
  // A cancelled paste percentage pastes nothing.
  user::put_on_clipboard("4");
  // Command 36 asks for the paste percentage, and the hook's 0 stands for a cancelled dialog.
  t.command = 36;
  percentage_clipboard_command(t);
  EXPECT_EQ(Tkit_EditText(field), "150,00");
  // The hooks are shared by the whole program, so the old ones must return. Only EXPECT checks
  // come before this line, so a failed one does not skip it.
  set_window_framework_hooks(before);
}

TEST_F(Clipboard, GridsUseTheHooksOfTheirWindowKind) {
  register_window(WindowKind::investment, {.open = open_nothing,
                                           .measureSelection = measure_stand_in,
                                           .copySelection = copy_stand_in,
                                           .pasteSelection = paste_stand_in});
  user::click(Vgm_ChildByName(window, "GridLBox"));
  // Kind 0 means no number field has the context, so the command turns to the hooks registered for
  // the window's kind.
  declare(0);
  run_clipboard_command(window, 1, 0);
  EXPECT_EQ(Vgm_ClipboardText(), "table");
  // The paste hands over the "table" that the copy above left on the clipboard, so these two
  // commands depend on their order.
  run_clipboard_command(window, 4, 0);
  EXPECT_EQ(pasted, std::vector<std::string>{"table"});
  // A kind without hooks copies nothing.
  clear_window_registry();
  user::put_on_clipboard("before");
  run_clipboard_command(window, 1, 0);
  EXPECT_EQ(Vgm_ClipboardText(), "before");
}

// The results summary holds the edit context (field kind 4): Copy puts the
// summary on the clipboard as text, through the hooks of the results
// window's kind, not a picture.
TEST_F(Clipboard, TheResultsSummaryCopiesAsTextThroughItsWindowsHooks) {
  register_window(WindowKind::results,
                  {.open = open_nothing, .measureSelection = measure_stand_in, .copySelection = copy_stand_in});
  // The same layout serves as a results window, because the hooks are found by the kind given to
  // open() and not by the window's contents.
  VgmWidget* results = open("Fields", WindowKind::results);
  declare(4);
  run_clipboard_command(results, 1, 0);
  EXPECT_EQ(Vgm_ClipboardText(), "table");
  EXPECT_EQ(measured, 1);
}

TEST_F(Clipboard, TheComparisonWindowCopiesItsTableOrAPictureOfItsChart) {
  register_window(WindowKind::comparison,
                  {.open = open_nothing, .measureSelection = measure_stand_in, .copySelection = copy_stand_in});
  VgmWidget* compare = open("Compare", WindowKind::comparison);
  VgmWidget* book = Vgm_ChildByName(compare, "NBook");
  // The Ranks page has no list in this layout, yet it copies through the same hooks as the
  // Indicators page.
  for (int page : {0, 1}) {
    user::click_tab(book, page);
    user::put_on_clipboard("before");
    declare(0);
    run_clipboard_command(compare, 1, 0);
    EXPECT_EQ(Vgm_ClipboardText(), "table") << page;
  }
  user::click_tab(book, 2);
  declare(0);
  // The two table pages have already raised the counter, so the chart is checked against its
  // present value: a picture must not call the measuring hook.
  const int measuredBefore = measured;
  run_clipboard_command(compare, 1, 0);
  EXPECT_EQ(measured, measuredBefore);
  // The command itself changes the declared 0 to 3 when it finds the chart page in front.
  EXPECT_EQ(slots[0].editContext.fieldKind, 3);
  int width = 0, height = 0;
  Vgm_ClipboardPictureSize(&width, &height);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 200);
}

}  // namespace
