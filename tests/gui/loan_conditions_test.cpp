// The loan window's first repayment and number of repayments, as a user
// types them into the export credit of the fish cannery: a date or count
// the loan does not take went back to the old one without a word, and OK
// stored the loan as if nothing had been typed. Now a message names the
// field and the dates or counts it takes, the typed text stays with the
// focus, OK keeps the window open and says so again, and the loan keeps
// what it held until the entry is corrected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gui_test_support.h"
#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "typed_fields_fixture.h"
#include "user_driver.h"

namespace {

constexpr const char* fishCannery = "examples/fish_cannery.Q30";

// Construction ends 12/31/2027 and the period after the horizon 12/31/2038:
// the first repayment is a month's last day from the month after the one
// to the other.
constexpr const char* firstRepaymentTakes =
    "First repayment takes the last day of a month from 01/31/2028 to 12/31/2038, written as MM/DD/YYYY.";

struct Case {
  const char* what;
  const char* field;
  const char* typed;
  const char* says;  // the message's first line
  bool tab = true;   // left by Tab; else OK is clicked with the text in the field
};

// The loan's conditions as the project holds them.
std::string conditions(const typed::Program& p) {
  const InputItem* loan = p.item(kindFinancing, {2, 21});
  const auto* data = loan ? dynamic_cast<const LoanData*>(loan->data.get()) : nullptr;
  if (!data) return "none";
  const PackedDate d = data->image.firstRepayDate;
  return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year) + " x" +
         std::to_string(data->image.repaymentCount);
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST_F(TypedFieldsTest, TheLoansConditionsRefuseWhatTheLoanDoesNotTakeAndOkWaits) {
  runWithSteps([&] {
    const typed::Program p = typed::open_program(fishCannery);
    ASSERT_GE(p.slot, 0);
    const std::string before = conditions(p);
    const typed::Step openLoan = typed::item_window(kindFinancing, {2, 21});
    // The count that reaches the dates' last year depends on the stored
    // first repayment: read off the message of the word below.
    const Case cases[] = {
        {"the end of the construction", "FirstRepay", "12/31/2026", firstRepaymentTakes},
        {"the construction's last day", "FirstRepay", "12/31/2027", firstRepaymentTakes},
        {"no date", "FirstRepay", "abc", firstRepaymentTakes},
        {"day and month swapped", "FirstRepay", "31/12/2029", firstRepaymentTakes},
        {"a word for a count", "NumbRepay", "five", "Number of repayments takes a whole number from 1 to "},
        {"OK clicked over a refused date", "FirstRepay", "12/31/2026", firstRepaymentTakes, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ": \"" + c.typed + "\"");
      user::Messages messages;
      openLoan(p);
      VgmWidget* window = Tkit_MdiActiveWindow();
      ASSERT_NE(window, nullptr);
      VgmWidget* field = typed::child(window, c.field);
      ASSERT_NE(field, nullptr);
      if (c.tab) {
        user::enter(field, c.typed);
      } else {
        user::click(field);
        user::press(keys::End);
        user::press(keys::Home, keys::Shift);
        user::type(c.typed);
        user::ok(window);
      }
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].number, messageGivenText);
      EXPECT_EQ(first_line(messages.shown[0].argument).rfind(c.says, 0), 0u) << messages.shown[0].argument;
      EXPECT_EQ(user::text(field), c.typed) << "the typed text stays for correction";
      EXPECT_EQ(user::focused(), field);
      if (std::getenv("VARNOK_TEST_PICTURES"))
        render_test_picture(window, std::string("loan_conditions_refused_") + c.field);
      // OK stores nothing while the entry stands, and says why again.
      user::ok(window);
      EXPECT_TRUE(Vgm_WindowExists(window)) << "OK took a refused entry";
      EXPECT_EQ(messages.shown.size(), 2u);
      EXPECT_EQ(user::text(field), c.typed);
      messages.answer(answerNo);
      user::cancel(window);
      EXPECT_FALSE(Vgm_WindowExists(window));
      EXPECT_EQ(conditions(p), before) << "the loan changed";
    }
    // The refusal as its box shows it, the picture the user reads; then,
    // corrected over the refused text, a date it takes is stored by OK.
    openLoan(p);
    VgmWidget* window = Tkit_MdiActiveWindow();
    ASSERT_NE(window, nullptr);
    VgmWidget* field = typed::child(window, "FirstRepay");
    static std::string boxText;
    boxText.clear();
    const VgmModalHook hookBefore = Vgm_ModalHook();
    Vgm_SetModalHook([](VgmWidget* box) {
      constexpr int textChild = 1, okChild = 2;
      boxText = Tkit_EditText(Vgm_Child(box, textChild));
      render_test_picture(box, "loan_first_repayment_refused_box");
      user::click(Vgm_Child(box, okChild));
    });
    user::enter(field, "12/31/2027");
    Vgm_SetModalHook(hookBefore);
    // The box breaks its lines as the system does ("\r\n").
    std::string boxLine = first_line(boxText);
    if (!boxLine.empty() && boxLine.back() == '\r') boxLine.pop_back();
    EXPECT_EQ(boxLine, firstRepaymentTakes);
    EXPECT_EQ(user::text(field), "12/31/2027");
    user::Messages messages;
    user::enter(field, "12/31/2030");
    EXPECT_EQ(user::text(field), "12/31/2030");
    EXPECT_TRUE(messages.shown.empty()) << "the corrected date was refused";
    user::ok(window);
    EXPECT_FALSE(Vgm_WindowExists(window)) << "OK did not take the corrected date";
    EXPECT_EQ(conditions(p).substr(0, conditions(p).find(' ')), "12/31/2030");
  });
}

}  // namespace
