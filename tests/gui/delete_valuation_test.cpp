// Delete on the fish cannery's outline, as a user meets it. From the input
// root the question read "Do you want to delete Delete 'Export credit'?",
// and a Yes for "Canned tuna (t)" deleted that product's economic
// valuation, though Delete was dimmed on the valuation's own line. The
// valuation is deleted as every other item: Delete is offered on its line,
// and the question for it says that the valuation goes; the question for
// any other item names it once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/commands.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "typed_fields_fixture.h"
#include "user_driver.h"

namespace {

constexpr const char* fishCannery = "examples/fish_cannery.Q30";

struct Question {
  int message;
  const char* names;
  int answer;
};

struct Case {
  const char* what;
  int kind;  // the line Delete is chosen on (kindRoot: the input root)
  ItemKey key;
  std::vector<Question> questions;  // the first ones, in order, and their answers
  bool valuationGoes;
};

// The canned tuna's sales item and its valuation's economic item.
const InputItem* valuation_of_tuna(const typed::Program& p) { return p.item(kindEconomic, {2, 1}); }

// The two questions as their boxes show them, in the program's texts: the
// item named once, the valuation said to go. The pictures are the boxes
// the user answers.
TEST_F(TypedFieldsTest, TheDeleteQuestionsReadAsTheUserSeesThem) {
  runWithSteps([&] {
    struct Case {
      const char* picture;
      int message;
      const char* argument;
      const char* says;
    };
    const Case cases[] = {
        {"delete_item_question", messageDeleteItem, "'Export credit'", "Do you want to delete 'Export credit'?"},
        {"delete_valuation_question", messageDeleteValuation, "Canned tuna (t)",
         "Do you want to delete the economic valuation of Canned tuna (t)? What was entered for it in the economic "
         "analysis is lost."},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.picture);
      static std::string shown, picture;
      shown.clear();
      picture = c.picture;
      const VgmModalHook before = Vgm_ModalHook();
      Vgm_SetModalHook([](VgmWidget* box) {
        constexpr int textChild = 1, cancelChild = 5;
        shown = Tkit_EditText(Vgm_Child(box, textChild));
        render_test_picture(box, picture);
        user::click(Vgm_Child(box, cancelChild));
      });
      EXPECT_EQ(ask_yes_all_no_cancel(c.message, c.argument, 1), answerCancel);
      Vgm_SetModalHook(before);
      EXPECT_EQ(shown, c.says);
    }
  });
}

TEST_F(TypedFieldsTest, DeleteNamesWhatItDeletesAndTakesTheValuationOnItsOwnLine) {
  runWithSteps([&] {
    const Case cases[] = {
        {"the input root, No, then Cancel", kindRoot, {},
         {{messageDeleteItem, "'Export credit'", answerNo}, {messageDeleteValuation, "Canned tuna (t)", answerCancel}},
         false},
        {"the valuation's line, Yes", kindEconomic, {2, 1}, {{messageDeleteValuation, "Canned tuna (t)", answerYes}},
         true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const typed::Program p = typed::open_program(fishCannery);
      ASSERT_GE(p.slot, 0);
      ASSERT_NE(valuation_of_tuna(p), nullptr);
      InputItem* item = c.kind == kindRoot ? slots[p.slot].data.inputRoot : find_item(treeInput, c.kind, c.key, p.slot);
      ASSERT_NE(item, nullptr);
      ASSERT_TRUE(outline_driver::click_item(item, p.slot));
      EXPECT_TRUE(user::command_offered(p.projectWindow, commandDelete)) << "Delete is dimmed";
      user::Messages messages;
      for (const Question& q : c.questions) messages.answer(q.answer);
      user::choose_command(p.projectWindow, commandDelete);
      ASSERT_GE(messages.shown.size(), c.questions.size());
      for (std::size_t i = 0; i < c.questions.size(); ++i) {
        EXPECT_EQ(messages.shown[i].number, c.questions[i].message) << "question " << i;
        EXPECT_EQ(messages.shown[i].argument, c.questions[i].names) << "question " << i;
      }
      EXPECT_EQ(messages.shown.size(), c.questions.size()) << "a question after the last answer";
      EXPECT_EQ(valuation_of_tuna(p) == nullptr, c.valuationGoes);
      render_test_picture(p.projectWindow, std::string("delete_") + (c.kind == kindRoot ? "root" : "valuation"));
      for (ProjectSlot& s : slots) s.modified = 0;
      close_projects(0, 1, 1, 0);
    }
  });
}

}  // namespace
