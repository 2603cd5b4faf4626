// Deleting a cost centre from the outline asks first; when items are
// charged to the centre the question says where they go (the level-2
// centre above it), so that the user knows before answering. The real
// question box is read and answered by its buttons; No keeps the centre
// and its items' charges, Yes deletes it and its items are charged to the
// centre the question named. A centre without items is asked about as any
// item is.
#include <gtest/gtest.h>

#include <QTimer>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/item_data.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "startup_fixture.h"
#include "support/empty_slot.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {

// The slot the altered sample is made in before the program opens it.
constexpr int makingSlot = 4;

// The dairy's second level-2 centre, "Workshop" of the user's below it,
// which the first investment item and production cost 1.4 are charged to,
// and "Store", to which nothing is charged.
const std::initializer_list<int> levelTwoKey = {2};
const std::initializer_list<int> workshopKey = {2, 21};
const std::initializer_list<int> storeKey = {2, 22};
const std::initializer_list<int> investmentKey = {1};
const std::initializer_list<int> productionCostKey = {1, 4};

struct Case {
  const char* what;
  std::initializer_list<int> centre;
  const char* button;  // the answer
  const char* question;
  bool deleted;
};

// The texts as the English language has them: message 52 about the
// centre, and the centre the items go to.
const Case cases[] = {
    {"items-kept", workshopKey, "NoBut", "Do you want to delete 'Workshop'? Its items will be charged to 'Production services'.",
     false},
    {"items-moved", workshopKey, "YesBut",
     "Do you want to delete 'Workshop'? Its items will be charged to 'Production services'.", true},
    {"no-items", storeKey, "YesBut", "Do you want to delete 'Store'?", true},
};

std::vector<std::string> askedQuestions;
const char* answerButton = nullptr;
std::string pictureName;

// The question box read and answered by the case's button; any other
// window run modally (the dairy's calculation warnings on opening) is left.
void answer_question(VgmWidget* box) {
  QTimer::singleShot(0, [box] {
    if (!Vgm_WindowExists(box)) return;
    VgmWidget* text = Vgm_ChildByName(box, "MessageTEd");
    if (!text) {
      if (VgmWidget* ok = Vgm_ChildByName(box, "OkBut")) {
        user::click(ok);
      } else {
        user::activate(box);
        user::press(keys::Escape);
      }
      user::end_left_open(box, "its OK or Escape");
      return;
    }
    askedQuestions.push_back(Tkit_EditText(text));
    render_test_picture(box, pictureName);
    VgmWidget* button = answerButton ? Vgm_ChildByName(box, answerButton) : nullptr;
    if (button) user::click(button);
    user::end_left_open(box, answerButton ? answerButton : "no answer");
  });
}

InputItem* charged_item(std::initializer_list<int> key, int kind, int slot) {
  InputItem* item = samples::input(kind, key, slot);
  return item && item->data ? item : nullptr;
}

class CostCentreDeleteQuestion : public StartupTest {
 protected:
  // The dairy with the two centres of the user's, saved beside the test
  // as the user would have it.
  std::string make_project() {
    const std::string sample = std::string(VARNOK_SOURCE_DIR) + "/examples/dairy.Q30";
    std::string templateFile;
    EXPECT_EQ(read_project_file(sample.c_str(), &templateFile, makingSlot), 0);
    slots[makingSlot].templateName = templateFile.substr(0, templateFile.find('.'));
    InputItem* workshop = samples::add_user_item(kindCostCentres, workshopKey, "Workshop", makingSlot);
    InputItem* store = samples::add_user_item(kindCostCentres, storeKey, "Store", makingSlot);
    EXPECT_TRUE(workshop && store);
    for (InputItem* centre : {workshop, store}) {
      if (!centre) continue;
      auto data = std::make_unique<CostCentreData>();
      set_product_flags(data->image.productFlags, makingSlot);
      centre->data = std::move(data);
    }
    for (InputItem* item : {charged_item(investmentKey, kindInvestment, makingSlot),
                            charged_item(productionCostKey, kindProductionCosts, makingSlot)}) {
      EXPECT_NE(item, nullptr);
      if (item) item->data->costCentreItem = workshop;
    }
    const std::string path = folder->path("WORKSHOP.Q30");
    EXPECT_EQ(write_project_file(path.c_str(), makingSlot), 1);
    empty_project_slot(makingSlot);
    return path;
  }
};

TEST_F(CostCentreDeleteQuestion, TheQuestionNamesTheCentreTheItemsGoTo) {
  runWithSteps([&] {
    const std::string path = make_project();
    Vgm_SetModalHook(answer_question);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const int slot = open_project_file(path.c_str(), 0);
      ASSERT_GE(slot, 0);
      InputItem* centre = samples::input(kindCostCentres, c.centre, slot);
      InputItem* workshop = samples::input(kindCostCentres, workshopKey, slot);
      InputItem* levelTwo = samples::input(kindCostCentres, levelTwoKey, slot);
      InputItem* investment = charged_item(investmentKey, kindInvestment, slot);
      InputItem* cost = charged_item(productionCostKey, kindProductionCosts, slot);
      ASSERT_TRUE(centre && workshop && levelTwo && investment && cost);
      ASSERT_EQ(std::string(item_name(levelTwo->nameNumber, levelTwo->listKind, 0, slot)), "Production services");

      askedQuestions.clear();
      answerButton = c.button;
      pictureName = std::string("cost-centre-delete-question-") + c.what;
      ASSERT_TRUE(outline_driver::choose_from_item_menu(centre, slot, commandDelete));
      EXPECT_EQ(askedQuestions, std::vector<std::string>{c.question});

      InputItem* left = samples::input(kindCostCentres, c.centre, slot);
      EXPECT_EQ(left == nullptr, c.deleted);
      // The items stay with Workshop unless it went; then they are charged
      // to the centre the question named.
      InputItem* charged = c.deleted && c.centre.begin()[1] == workshopKey.begin()[1] ? levelTwo : workshop;
      EXPECT_EQ(investment->data->costCentreItem, charged);
      EXPECT_EQ(cost->data->costCentreItem, charged);

      slots[slot].modified = 0;
      ASSERT_TRUE(user::choose_command(projectViews[slot].projectWindow, commandCloseProject));
    }
    Vgm_SetModalHook(nullptr);
  });
}

}  // namespace
