// An input window opens with the text of the field that has the focus
// selected, as Tab selects it: the first digit typed replaces the value.
// The production-cost window opened with the caret at the end of Quantity,
// so that 3 typed there made 2.00003 (and so did every window that puts
// the keys into a field itself). Each window is opened as a user opens it,
// 3 typed and the field left by Tab.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/window_context.h"
#include "gui_test_support.h"
#include "model/text/messages.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "typed_fields_tables.h"
#include "user_driver.h"

namespace {

using typed::Program;
using typed::Table;
using typed::Way;

struct Seen {
  bool field = false;    // a text field had the focus as the window opened
  std::string name;      // its name
  std::string before;    // its text then
  std::string after;     // its text after 3 and Tab
  std::size_t messages = 0;
};

bool types_text(VgmWidget* w) {
  if (!w || Vgm_WidgetClass(w) != VgmClass_Edit) return false;
  return !(Tkit_EditOptions(w) & TkitEdit_ReadOnly) && user::enabled(w);
}

// The window as it opened: the digit typed into the focused field, then
// Tab; the window is then left without storing.
Seen type_a_digit(VgmWidget* window, user::Messages& messages) {
  Seen seen;
  user::activate(window);
  VgmWidget* focus = user::focused();
  if (!types_text(focus) || Vgm_WindowOf(focus) != window) return seen;
  seen.field = true;
  seen.name = Vgm_WidgetName(focus);
  seen.before = user::text(focus);
  const std::size_t shown = messages.shown.size();
  user::type("3");
  user::tab();
  seen.after = user::text(focus);
  seen.messages = messages.shown.size() - shown;
  return seen;
}

bool left(VgmWidget* w) { return !Vgm_WindowExists(w) || modal_run_ended(w); }

// Cancel, and No where it asks to store.
void leave(VgmWidget* window, user::Messages& messages) {
  user::cancel(window);
  if (left(window)) return;
  messages.answer(answerNo);
  user::cancel(window);
  if (!left(window)) user::end_left_open(window, "Cancel, No and Cancel");
}

// The modal window of the way, where its modal run begins; the windows on
// the way are gone through as the way says.
const Way* modalWay = nullptr;
Seen* modalSeen = nullptr;
user::Messages* modalMessages = nullptr;

void in_modal(VgmWidget* w) {
  const WindowContext* ctx = context_of_window(w);
  if (modalWay && ctx && ctx->kind == modalWay->kind) {
    modalWay = nullptr;
    *modalSeen = type_a_digit(w, *modalMessages);
    leave(w, *modalMessages);
    return;
  }
  if (ctx && modalWay) {
    auto through = modalWay->through.find(ctx->kind);
    if (through != modalWay->through.end()) {
      through->second(w);
      return;
    }
  }
  leave(w, *modalMessages);
}

// The file of the first group whose rows go through the way.
std::string file_of(const Table& table, const Way& way) {
  for (const typed::Group& g : table.groups)
    for (const typed::Row& r : g.rows)
      if (std::string(r.way) == way.name) return g.file;
  return table.groups.front().file;
}

const Way* way_of(const Table& table, const char* name) {
  for (const Way& w : table.ways)
    if (std::string(w.name) == name) return &w;
  return nullptr;
}

// The windows that open with a text field holding the keys, and what that
// field shows after 3 and Tab: the other windows open on a list, a grid or
// a button.
struct Opening {
  const Table& (*table)();
  const char* way;
  const char* field;
  const char* shown;
};
const Opening openings[] = {
    // The rename dialog comes first: chosen from the outline just after the
    // identification window was closed, it took the driver over a minute
    // to reach, well past the test's time.
    {typed::set_up_table, "rename", "NameTEd", "3"},
    {typed::set_up_table, "identification", "TitleTEd", "3"},
    {typed::invest_table, "production cost", "QuantityTEd", "3.0000"},
    {typed::invest_table, "production cost of the user's", "QuantityTEd", "3.0000"},
    {typed::economic_table, "economic settings", "FactorTEd", "3.0000"},
    {typed::economic_table, "economic tax rates", "RateATEd", "3.00"},
    // A year alone is the first month of that accounting year.
    {typed::set_up_table, "planning horizon", "StartTEd", "01/03"},
};

TEST_F(TypedFieldsTest, AWindowOpensWithItsFocusedFieldsTextSelected) {
  runWithSteps([&] {
    std::map<std::string, Program> programs;
    for (const Opening& o : openings) {
      SCOPED_TRACE(o.way);
      const Way* way = way_of(o.table(), o.way);
      ASSERT_NE(way, nullptr);
      const std::string file = file_of(o.table(), *way);
      if (!programs.count(file)) programs[file] = typed::open_program(file);
      const Program& p = programs[file];
      ASSERT_GE(p.slot, 0) << file;
      user::Messages messages;
      Seen s;
      modalWay = way;
      modalSeen = &s;
      modalMessages = &messages;
      Vgm_SetModalHook(in_modal);
      way->open(p);
      if (modalWay) {
        modalWay = nullptr;
        VgmWidget* window = Tkit_MdiActiveWindow();
        ASSERT_NE(window, nullptr);
        s = type_a_digit(window, messages);
        leave(window, messages);
      }
      Vgm_SetModalHook(nullptr);
      EXPECT_EQ(s.name, o.field) << "the field that has the keys as the window opens";
      EXPECT_EQ(s.after, o.shown) << "it showed \"" << s.before << "\" before 3 and Tab";
      EXPECT_EQ(s.messages, 0u);
    }
  });
}

}  // namespace
