// The change a chart shows refuses a percentage it does not take with a
// word, as a user meets it: typed into the field and left by Tab, a
// message names the field and what it takes, the text stays with the focus
// and OK says so again; the corrected text is taken and OK stores it in
// both of the chart's definitions. A text that is no whole number, 0 and a
// change beyond the largest went back to the old percentage without a word;
// a minus sign gives the change's size, as the legends write it both ways.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/text/messages.h"
#include "model/tree/graph_cache.h"
#include "model/tree/result_node.h"
#include "results/win_gra.h"
#include "results_fixture.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// The brick plant's chart of graph 44 offers sets of extra series.
constexpr int chartWithChanges = 44;
constexpr int firstSet = 1;
constexpr const char* says =
    "Change takes a whole number of percent from 1 to 32767; a minus sign is dropped (-10 is a change of 10 %).";

std::function<void(VgmWidget*)> onModal;
void modal_hook(VgmWidget* window) {
  if (onModal) onModal(window);
}

class ChartChangeRefusal : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    Vgm_SetModalHook(modal_hook);
  }
  void TearDown() override {
    onModal = nullptr;
    Vgm_SetModalHook(nullptr);
    ResultsTest::TearDown();
  }
  ResultNode* chart() {
    for (ResultNode* c : chart_nodes(0)) {
      for (int year : {0, 1}) {
        if ((year ? c->yearTable : c->periodTable) != chartWithChanges) continue;
        c->showsYearTable = static_cast<std::int16_t>(year);
        return c;
      }
    }
    return nullptr;
  }
};

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST_F(ChartChangeRefusal, AChangeItDoesNotTakeIsRefusedKeptAndThenCorrected) {
  load_project("examples/brick_plant.Q30", 0);
  calculate(0);
  ResultNode* node = chart();
  ASSERT_NE(node, nullptr);
  struct Case {
    const char* wrong;
    const char* corrected;
    int stored;  // the set's percentage after OK
  };
  // The largest change is the set's 16-bit field's; -32768 has no size
  // there.
  const Case cases[] = {
      {"ten", "10", 10},     {"0", "-25", 25},    {"12.5", "12", 12},
      {"40000", "32767", 32767}, {"-32768", "-30", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrong);
    user::Messages messages;
    bool ran = false;
    onModal = [&](VgmWidget* w) {
      ran = true;
      VgmWidget* field = Vgm_ChildByName(w, "PercentTEd");
      ASSERT_NE(field, nullptr);
      user::choose(Vgm_ChildByName(w, "SetCBox"), firstSet);
      user::enter(field, c.wrong);
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].number, messageGivenText);
      EXPECT_EQ(first_line(messages.shown[0].argument), says);
      EXPECT_EQ(user::text(field), c.wrong) << "the typed text stays for correction";
      EXPECT_EQ(user::focused(), field);
      keep_picture(w, "chart_change_refused");
      user::ok(w);
      EXPECT_FALSE(modal_run_ended(w)) << "OK took a refused change";
      EXPECT_EQ(messages.shown.size(), 2u);
      EXPECT_EQ(user::text(field), c.wrong);
      user::enter(field, c.corrected);
      EXPECT_EQ(user::text(field), std::to_string(c.stored));
      EXPECT_EQ(messages.shown.size(), 2u) << "the corrected change was refused";
      user::ok(w);
      user::end_left_open(w, "the corrected change's OK");
    };
    EXPECT_EQ(open_win_gra_win5(node, 0), 1);
    EXPECT_TRUE(ran);
    // The per-year definition, which the dialog reads, and the per-period
    // one where the chart has cached it.
    ASSERT_NE(cached_graph(node, 2), nullptr);
    for (int variant : {1, 2}) {
      const CachedGraph* g = cached_graph(node, variant);
      if (!g) continue;
      EXPECT_EQ(g->definition.extraSeriesChosen, firstSet);
      EXPECT_EQ(g->definition.extraSeriesSets[firstSet - 1].changePercent, c.stored);
    }
  }
}

// A refused change is a change: Cancel asks before it goes, and No leaves
// the set's percentage as it was.
TEST_F(ChartChangeRefusal, CancelOverARefusedChangeAsks) {
  load_project("examples/brick_plant.Q30", 0);
  calculate(0);
  ResultNode* node = chart();
  ASSERT_NE(node, nullptr);
  int before = 0;
  user::Messages messages;
  onModal = [&](VgmWidget* w) {
    // The dialog has read the chart's definition.
    before = cached_graph(node, 2)->definition.extraSeriesSets[firstSet - 1].changePercent;
    user::choose(Vgm_ChildByName(w, "SetCBox"), firstSet);
    user::enter(Vgm_ChildByName(w, "PercentTEd"), "x");
    messages.answer(answerNo);
    user::cancel(w);
    user::end_left_open(w, "Cancel, then No");
  };
  EXPECT_EQ(open_win_gra_win5(node, 0), 0);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].number, messageKeepDialogChanges);
  EXPECT_EQ(cached_graph(node, 2)->definition.extraSeriesSets[firstSet - 1].changePercent, before);
}

}  // namespace
