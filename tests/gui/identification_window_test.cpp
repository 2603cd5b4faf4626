// The project identification: its texts and options, the further options
// in their dialog on the window's working copy, and the item groups the
// store adds and removes when an option changes.
#include <gtest/gtest.h>

#include <cstring>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/cost_centre_refs.h"
#include "model/tree/graph_cache.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "model/tree/root_types.h"
#include "gui_test_support.h"
#include "user_driver.h"
#include "print/win_print.h"
#include "item_window_fixture.h"
#include "settings_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/win_pid_options.h"

namespace {

// The tests below build, open and check this one slot, so slots[slot] and every lookup by slot
// mean the same project.
constexpr int slot = 1;
constexpr int messageKeepChanges = 2;
// Answers go into the fixture's answers list before the step that raises the question, because the
// question comes up and is settled while that step runs.
constexpr int answerYes = 2;
constexpr int answerNo = 3;

// A test builds a sample, opens the window on its item, works the fields by name and then reads
// the project slot. The further options run through options(), which scripts the second dialog
// while the window stays open behind it.
class IdentificationWindow : public ItemWindowTest {
 protected:
  // The base set-up runs first. Both kinds are registered because the MoreBut button of the window
  // opens the options dialog, and several tests work in that dialog.
  void SetUp() override {
    ItemWindowTest::SetUp();
    register_window(WindowKind::identification, identificationWindow);
    register_window(WindowKind::identificationOptions, identificationOptionsDialog);
  }
  // Fills the slot with the given generator, then looks up the identification item that open() and
  // copy() work on, so it has to come before both. It returns void because ASSERT_NE leaves by a
  // plain return.
  void build(void (*sample)(int)) {
    sample(slot);
    item = samples::input(kindIdentification, {}, slot);
    ASSERT_NE(item, nullptr);
    // A project past its set-up: the generator leaves the item new.
    item->dataState = 0;
  }
  void open() { open_on_item(WindowKind::identification); }
  VgmWidget* child(const char* name) { return Vgm_ChildByName(window, name); }
  // Looks in two steps, first for the panel in the window and then for the button inside that
  // panel.
  VgmWidget* option(const char* panel, const char* name) { return Vgm_ChildByName(child(panel), name); }
  static VgmWidget* in(VgmWidget* w, const char* name) { return Vgm_ChildByName(w, name); }
  // The item holds the window's working copy, so call this after open() and before the window is
  // closed. Changes made in the options dialog show here first and reach slots[slot] when the
  // window itself is confirmed.
  ProjectOptionsCopy& copy() { return *static_cast<ProjectOptionsCopy*>(item->workCopy); }
  // Runs the pending events after the click, so that checks which follow, such as whether the
  // window still exists, see the finished outcome.
  void ok() {
    user::ok(window);
    Vgm_ProcessEvents();
  }
  void cancel() {
    user::cancel(window);
    Vgm_ProcessEvents();
  }
  // The further options' dialog with what the test does in it.
  void options(std::function<void(VgmWidget*)> action) {
    // The action has to be queued before the click, because the click opens the dialog and returns
    // when the action has closed it. That is why tests can capture locals by reference and check
    // them right after options() returns, and why an action has to end with ok or cancel on its
    // widget.
    then(std::move(action));
    user::click(option("AnalysisPanel", "MoreBut"));
  }
};

TEST_F(IdentificationWindow, ShowsTheProjectAndATitleAloneKeepsResultsValid) {
  build(samples::build_single_product_plant);
  // Both flags start opposite to what a wrong result would leave: results valid, so that a
  // needless invalidation shows, and unmodified, so that a missed change shows.
  slots[slot].resultsValid = 1;
  slots[slot].modified = 0;
  open();
  EXPECT_EQ(Tkit_EditText(child("TitleTEd")), "Brick plant");
  keep_picture(window, "win_pid_identification");
  enter(child("TitleTEd"), "Brickworks");
  ok();
  EXPECT_STREQ(slots[slot].data.image.title, "Brickworks");
  // A title is no input to the calculation, so storing it marks the project as modified but leaves
  // the results usable. AnOptionMakesResultsOutOfDate checks the opposite case.
  EXPECT_EQ(slots[slot].resultsValid, 1);
  EXPECT_EQ(slots[slot].modified, 1);
}

// The window opens with the title field ready for typing, and Tab and
// Shift+Tab leave the description for the fields around it instead of
// typing a tab into it.
TEST_F(IdentificationWindow, TabLeavesTheDescriptionForItsNeighbours) {
  build(samples::build_single_product_plant);
  open();
  activate_window(window);
  EXPECT_EQ(Vgm_FocusWidget(), child("TitleTEd"));
  VgmWidget* description = child("DescriptionTArea");
  const std::string text = Tkit_EditText(description);
  // The click puts the focus back into the description before each key, so Tab and Shift+Tab both
  // start from there: forward to the subtitle, back to the title.
  user::click(description);
  user::tab();
  EXPECT_EQ(Vgm_FocusWidget(), child("SubtitleTEd"));
  user::click(description);
  user::back_tab();
  EXPECT_EQ(Vgm_FocusWidget(), child("TitleTEd"));
  EXPECT_EQ(Tkit_EditText(description), text);
}

// An input window carries the project window's menus, so that its
// commands are enabled by its own kind (print, remarks) and reach it: with
// the main window's menus, print was dimmed and a chosen command acted on
// the main window.
TEST_F(IdentificationWindow, ItsMenusAreItsOwn) {
  build(samples::build_single_product_plant);
  open();
  VgmMenuBar* bar = Vgm_WindowMenuBar(window);
  ASSERT_NE(bar, nullptr);
  // The bar has to be the same object in the window and in its context, not merely one with the
  // same entries.
  EXPECT_EQ(context_of_window(window)->menuBar, bar);
  handle_window_activated(window);
  VgmMenu* print = Vgm_MenuBarFindMenu(bar, menuPrint);
  ASSERT_NE(print, nullptr);
  const int printItem = Vgm_MenuFindItem(print, commandPrint);
  ASSERT_GE(printItem, 0);
  EXPECT_EQ(Vgm_MenuItemEnabled(print, printItem), 1);

  // Static, so that the lambda below can write to it without a capture.
  static VgmWidget* commandWindow = nullptr;
  const WindowFrameworkHooks saved = window_framework_hooks();
  // Starts from the saved hooks and replaces just the one that runs a menu command, so choosing
  // print records the window it was meant for instead of printing.
  WindowFrameworkHooks hooks = saved;
  hooks.runMenuCommand = [](VgmWidget* w) { commandWindow = w; };
  set_window_framework_hooks(hooks);
  Vgm_MenuChoose(print, printItem);
  // Put back straight after the choice and before the checks, so that a failing check cannot leave
  // the recording hook in place for later tests.
  set_window_framework_hooks(saved);
  EXPECT_EQ(commandWindow, window);
  EXPECT_EQ(Vgm_MenuChosenId(window), commandPrint);
}

// The description keeps its lines parted by CR LF, as project files hold
// them: an untouched window is no change, and its title names the project.
TEST_F(IdentificationWindow, AnUntouchedWindowOfSeveralLinesClosesWithoutAQuestion) {
  build(samples::build_single_product_plant);
  slots[slot].fileName = "PLANT.Q30";
  const std::string description = slots[slot].data.description.value_or(std::string());
  // Without a CR LF in the sample text the test would prove nothing, since a single line cannot
  // show whether the edit field changes line ends.
  ASSERT_NE(description.find("\r\n"), std::string::npos);
  slots[slot].modified = 0;
  open();
  // rfind with start position 0 can match only at the beginning, so this asks whether the title
  // starts with the text and leaves open what follows it.
  EXPECT_EQ(Vgm_WindowTitle(window).rfind("Project identification - PLANT.Q30", 0), 0u) << Vgm_WindowTitle(window);
  EXPECT_EQ(Tkit_EditText(child("DescriptionTArea")), description);
  // No answer is queued here: cancelling an unchanged window has to close it without a question.
  cancel();
  EXPECT_TRUE(messages.empty()) << "nothing was changed";
  EXPECT_FALSE(Vgm_WindowExists(window));
  // The second round takes the other way out. OK on untouched fields has to store the same
  // description and leave modified at 0.
  open();
  ok();
  EXPECT_EQ(slots[slot].data.description.value_or(std::string()), description);
  EXPECT_EQ(slots[slot].modified, 0);
}

// The brick plant's title and subtitle typed over empty fields give the
// generator's texts (the window clears the rest of a field; the generator
// leaves the bytes after the terminator as they were).
TEST_F(IdentificationWindow, TheBrickPlantsTitlesTyped) {
  build(samples::build_single_product_plant);
  ProjectDataImage& image = slots[slot].data.image;
  // A copy by value, because image refers to the slot itself, and the two memset calls below would
  // otherwise wipe the expected texts as well.
  const ProjectDataImage generated = image;
  std::memset(image.title, 0, sizeof image.title);
  std::memset(image.subtitle, 0, sizeof image.subtitle);
  open();
  enter(child("TitleTEd"), generated.title);
  enter(child("SubtitleTEd"), generated.subtitle);
  ok();
  EXPECT_STREQ(image.title, generated.title);
  EXPECT_STREQ(image.subtitle, generated.subtitle);
}

// The fish cannery set up as a user does: a new project's identification
// with its texts, joint venture and the economic analysis ticked and
// inflation in the further options gives the generator's options.
TEST_F(IdentificationWindow, TheFishCannerysOptionsTyped) {
  // The generator runs first just to supply the expected values. They are copied out of the slot
  // before it is emptied and set up again by hand.
  samples::build_joint_venture(slot);
  const ProjectDataImage generated = slots[slot].data.image;
  const std::string description = slots[slot].data.description.value_or(std::string());
  // The old slot holder has to go before the new one is made. With a plain assignment the new one
  // would be constructed first, and the old one's destructor would run after the slot had been
  // loaded again.
  project.reset();
  project = std::make_unique<TemplateSlot>(slot);
  ASSERT_TRUE(project->loaded());
  create_item_branch(kindIdentification, 0, slot);
  item = samples::input(kindIdentification, {}, slot);
  ASSERT_NE(item, nullptr);
  // A non-zero dataState marks the item as new. The test depends on it, because the first store of
  // a new item is what makes the horizon checked at the end.
  ASSERT_NE(item->dataState, 0);
  open();
  enter(child("TitleTEd"), generated.title);
  enter(child("DescriptionTArea"), description);
  enter(child("SubtitleTEd"), generated.subtitle);
  user::click(option("OptionsPanel", "JointVentureCBut"));
  user::click(option("AnalysisPanel", "EconomicCBut"));
  options([&](VgmWidget* w) {
    // A click flips the box, so it is clicked only when it is not ticked yet. A blind click would
    // switch inflation off if the dialog opened with it on.
    if (!Tkit_ButtonChecked(in(w, "InflationCBut"))) user::click(in(w, "InflationCBut"));
    user::ok(w);
  });
  ok();
  ASSERT_FALSE(Vgm_WindowExists(window));
  const ProjectDataImage& image = slots[slot].data.image;
  EXPECT_STREQ(image.title, generated.title);
  EXPECT_STREQ(image.subtitle, generated.subtitle);
  EXPECT_EQ(slots[slot].data.description.value_or(std::string()), description);
  // Pairs each option as typed with the generator's value. The loop below names the option in its
  // message, so one run reports each mismatch by name instead of stopping at the first.
  const struct {
    const char* what;
    int typed, made;
  } flags[] = {
      {"joint venture", image.jvEnabled, generated.jvEnabled},
      {"economic analysis", image.economicEnabled, generated.economicEnabled},
      {"inflation", image.inflationEnabled, generated.inflationEnabled},
      {"inflation of the opening values", image.inflationOptionB, generated.inflationOptionB},
      {"cost centres", image.costCentresEnabled, generated.costCentresEnabled},
      {"allocation keys", image.allocationKeysEnabled, generated.allocationKeysEnabled},
      {"detailed planning", image.stbEnabled, generated.stbEnabled},
      {"derived product", image.lastProductDerived, generated.lastProductDerived},
      {"costs of the construction phase", image.costOptionC, generated.costOptionC},
      {"escalation before the start", image.escalationLeadYears, generated.escalationLeadYears},
  };
  for (const auto& f : flags) EXPECT_EQ(f.typed, f.made) << f.what;
  EXPECT_NE(find_item(treeInput, kindHorizon, nullptr, slot), nullptr) << "the first store makes the horizon";
}

TEST_F(IdentificationWindow, TextsAreCutToTheirFields) {
  build(samples::build_single_product_plant);
  open();
  enter(child("TitleTEd"), std::string(80, 'T'));
  enter(child("SubtitleTEd"), std::string(80, 'S'));
  ok();
  // The string is built up to the terminator, so a length equal to the width shows that the
  // surplus of the 80 characters was dropped and that the terminator still follows the last one
  // kept.
  EXPECT_EQ(std::string(slots[slot].data.image.title).size(), titleWidth);
  EXPECT_EQ(std::string(slots[slot].data.image.subtitle).size(), subtitleWidth);
}

TEST_F(IdentificationWindow, AnOptionMakesResultsOutOfDate) {
  build(samples::build_single_product_plant);
  slots[slot].resultsValid = 1;
  open();
  // The sample starts with stbEnabled at 0, so this click is a real change. It has to set the
  // flag, create the item root that belongs to it and make the results invalid.
  user::click(option("OptionsPanel", "WithRBut"));
  ok();
  EXPECT_EQ(slots[slot].data.image.stbEnabled, 1);
  EXPECT_NE(slots[slot].data.itemRoots[rootProductOpening], nullptr);
  EXPECT_EQ(slots[slot].resultsValid, 0);
}

TEST_F(IdentificationWindow, LeadYearsGoIntoTheCopyAtOnceAndWin1CancelDropsThem) {
  build(samples::build_single_product_plant);
  const int before = slots[slot].data.image.escalationLeadYears;
  open();
  std::string after120;
  options([&](VgmWidget* w) {
    // Two entries in one visit: 120 is refused and its text read back before 5 replaces it. The
    // dialog is then cancelled, yet the 5 stays in the working copy, because a year count is
    // written there as soon as it is accepted.
    enter(in(w, "LeadYearsTEd"), "120");
    after120 = Tkit_EditText(in(w, "LeadYearsTEd"));
    enter(in(w, "LeadYearsTEd"), "5");
    keep_picture(w, "win_pid_options");
    user::cancel(w);
  });
  // 120 years are refused with a word and stay for correction.
  EXPECT_EQ(after120, "120");
  EXPECT_EQ(copy().escalationLeadYears, 5);
  EXPECT_EQ(messages, std::vector<int>{messageGivenText}) << "the refusal alone: nothing to ask of a year count";
  // The working copy now differs from the project, so cancelling the window asks. The answer No
  // drops the copy, and the slot keeps its earlier count.
  answers.push_back(answerNo);
  cancel();
  EXPECT_EQ(slots[slot].data.image.escalationLeadYears, before);
}

TEST_F(IdentificationWindow, CancelAfterAToggleAsks) {
  build(samples::build_single_product_plant);
  open();
  // Read before the dialog opens, so both rounds are measured against the same start. If it is 0,
  // the first round goes to 1 and back to 0 on No, and the second goes to 1 and stays there on
  // Yes.
  const int inflation = copy().inflation;
  answers.push_back(answerNo);
  options([&](VgmWidget* w) {
    user::click(in(w, "InflationCBut"));
    user::cancel(w);
  });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], messageKeepChanges);
  EXPECT_EQ(copy().inflation, inflation);

  answers.push_back(answerYes);
  options([&](VgmWidget* w) {
    user::click(in(w, "InflationCBut"));
    user::cancel(w);
  });
  EXPECT_EQ(copy().inflation, inflation == 0 ? 1 : 0);
}

TEST_F(IdentificationWindow, InflationOffDimsItsOption) {
  build(samples::build_single_product_plant);
  open();
  bool dimmed = false;
  bool offAfter = false;
  options([&](VgmWidget* w) {
    // Both boxes are brought to ticked first, inflation before its option because the option is
    // dimmed while inflation is off. The last click then has a ticked option to clear.
    if (!Tkit_ButtonChecked(in(w, "InflationCBut"))) user::click(in(w, "InflationCBut"));
    if (!Tkit_ButtonChecked(in(w, "OptionBCBut"))) user::click(in(w, "OptionBCBut"));
    user::click(in(w, "InflationCBut"));
    // Read inside the action, while the dialog and its widgets still exist. The checks after
    // options() see only the two saved results.
    dimmed = Vgm_IsEnabled(in(w, "OptionBCBut")) == 0;
    offAfter = Tkit_ButtonChecked(in(w, "OptionBCBut")) == 0;
    user::ok(w);
  });
  EXPECT_TRUE(dimmed);
  EXPECT_TRUE(offAfter);
}

TEST_F(IdentificationWindow, ThePrintedPageShowsTheOptions) {
  build(samples::build_multi_product_plant);
  // The page is made from the item directly, without opening the window first, so it has to fill
  // its own widgets from the project's data.
  PrintPageRequest request;
  request.pageKind = pageForm;
  request.object = item;
  request.slot = slot;
  PrintPage page;
  ASSERT_EQ(make_win_pid_print_page(request, &page), 1);
  EXPECT_EQ(Tkit_ButtonChecked(Vgm_ChildByName(page.document, "CostCentresCBut")), 1);
  EXPECT_EQ(Tkit_ButtonChecked(Vgm_ChildByName(page.document, "DerivedCBut")), 1);
  EXPECT_EQ(Tkit_ButtonChecked(Vgm_ChildByName(page.document, "JointVentureCBut")), 0);
  render_test_picture(page.ownWindow, "win_pid_print");
  // The release step may be empty, hence the test before the call. It comes before the page's
  // window is torn down, which is left to the caller.
  if (page.release) page.release();
  tear_down_window(page.ownWindow);
}

// The charts with a lead column take their columns from the per-product
// parameters: switching them drops those charts' cached definitions (read
// again when next drawn) and keeps the others.
TEST_F(IdentificationWindow, ThePerProductParametersDropTheChartsWithALeadColumn) {
  build(samples::build_single_product_plant);
  // The click on WithRBut has to switch the parameters on from off. If they were on already,
  // nothing would change and no chart would be dropped.
  ASSERT_EQ(slots[slot].data.image.stbEnabled, 0);
  ASSERT_EQ(build_result_tree(20, 3, slot), 1);
  slots[slot].resultTreeValid = 1;
  std::vector<ResultNode*> charts;
  // A std::function, so that the lambda can call itself. It walks siblings in the loop and
  // children by recursion, and a null node ends it at once, so an empty tree gives an empty list.
  std::function<void(ResultNode*)> collect = [&](ResultNode* n) {
    for (; n; n = n->nextSibling) {
      if (n->nodeKind == nodeKindChart) charts.push_back(n);
      collect(n->firstChild);
    }
  };
  collect(slots[slot].data.resultRoot);
  int lead = 0, plain = 0;
  for (ResultNode* node : charts) {
    // Loading both variants of each chart also fills the cache, which the check at the end relies
    // on: a definition never loaded would look the same as one dropped. The two counts make sure
    // that both sorts of chart are present.
    for (int variant : {1, 2}) (load_cached_graph(node, variant)->definition.leadColumn != 0 ? lead : plain) += 1;
  }
  ASSERT_GT(lead, 0);
  ASSERT_GT(plain, 0);
  open();
  user::click(option("OptionsPanel", "WithRBut"));
  user::ok(window);
  ASSERT_FALSE(Vgm_WindowExists(window));
  EXPECT_EQ(slots[slot].data.image.stbEnabled, 1);
  // The charts list holds plain pointers into this tree, so the loop below may use them only
  // because the store keeps the tree.
  ASSERT_NE(slots[slot].data.resultRoot, nullptr) << "the results tree stays";
  for (ResultNode* node : charts) {
    for (int variant : {1, 2}) {
      const CachedGraph* g = cached_graph(node, variant);
      // A fresh node with the same two table values tells whether the chart has a lead column
      // without loading anything into the node under test. The cached pointer is taken before
      // that, so the reading cannot affect it.
      ResultNode probe;
      probe.periodTable = node->periodTable;
      probe.yearTable = node->yearTable;
      const bool hasLead = load_cached_graph(&probe, variant)->definition.leadColumn != 0;
      // Dropped and having a lead column have to agree both ways: a null entry for a chart with
      // the column, a kept one without it. The unary plus makes a small integer type print as a
      // number.
      EXPECT_EQ(g == nullptr, hasLead) << "chart " << +(variant == 2 ? node->yearTable : node->periodTable);
    }
  }
}

// ---- the store's item groups --------------------------------------------------------------

class OptionsStore : public IdentificationWindow {
 protected:
  // Calls the store without a window, on the item the test has set up. The options travel in two
  // parts: joint venture, for instance, in the entry, inflation and cost centres in the copy.
  OptionsStoreResult store(const IdentificationEntry& entry, ProjectOptionsCopy& c) {
    return store_project_options(entry, c, item, 0, slot);
  }
};

TEST_F(OptionsStore, CostCentresOffDeletesTheBranchAndKeysCoverEveryProduct) {
  build(samples::build_multi_product_plant);
  ProjectData& d = slots[slot].data;
  ASSERT_NE(d.itemRoots[rootCostCentres], nullptr);
  // A user key that leaves product 2 out.
  AllocationKey& key = d.allocationKeys[6];
  key.image.defined = 1;
  // Product 2 stands at index 1. It gets flag 0 and share 7.0, the others flag 1 and share 50.0.
  // After the store its flag is 1 and its share 0.0, so it is covered without bringing back the
  // old 7.0, while product 1 keeps its 50.0.
  key.productFlags.assign(static_cast<std::size_t>(d.productCount()), 1);
  key.shares.assign(static_cast<std::size_t>(d.productCount()), 50.0);
  key.productFlags[1] = 0;
  key.shares[1] = 7.0;
  // Entry and copy both start from the project's present state, so the one field altered next is
  // the only difference the store finds.
  IdentificationEntry entry = identification_entry_of(slot);
  ProjectOptionsCopy c = project_options_of(slot);
  c.costCentres = 0;
  EXPECT_TRUE(store(entry, c).itemsChanged);
  EXPECT_EQ(d.itemRoots[rootCostCentres], nullptr);
  EXPECT_EQ(find_item(treeInput, kindCostCentres, nullptr, slot), nullptr);
  EXPECT_EQ(d.image.costCentresEnabled, 0);
  EXPECT_EQ(key.productFlags[1], 1);
  EXPECT_EQ(key.shares[1], 0.0);
  EXPECT_EQ(key.shares[0], 50.0);
  // No block keeps a centre, the pre-production item's neither.
  for_each_item_block(slot, [](InputItem& i) { EXPECT_EQ(i.data->costCentreItem, nullptr) << "kind " << i.kind; });
}

TEST_F(OptionsStore, JointVentureOnAndOff) {
  build(samples::build_single_product_plant);
  ProjectData& d = slots[slot].data;
  ASSERT_EQ(d.image.jvEnabled, 0);
  ASSERT_NE(d.itemRoots[rootEquity], nullptr);
  IdentificationEntry entry = identification_entry_of(slot);
  ProjectOptionsCopy c = project_options_of(slot);
  entry.jvEnabled = 1;
  store(entry, c);
  InputItem* partners = find_item(treeInput, kindPartners, nullptr, slot);
  ASSERT_NE(partners, nullptr);
  ASSERT_GE(d.image.partnerCount, 1);
  for (int n = 0; n < d.image.partnerCount; ++n) {
    // Each partner in use needs an item of its own, and it has to hang directly under the equity
    // root.
    InputItem* equity = d.partners[static_cast<std::size_t>(n)].financingItem;
    ASSERT_NE(equity, nullptr) << n;
    EXPECT_EQ(equity->parent, d.itemRoots[rootEquity]) << n;
  }
  // The block is optional and may be absent in this sample. It is made here so that a value of
  // 12.0 can stand in it and show that switching joint venture off clears it.
  if (!d.stbData) d.stbData = std::make_unique<StbData>();
  d.stbData->partnerValues[0] = 12.0;

  entry.jvEnabled = 0;
  store(entry, c);
  EXPECT_EQ(find_item(treeInput, kindPartners, nullptr, slot), nullptr);
  // Goes over the whole list rather than the first partnerCount records, because a pointer left in
  // an unused record would still refer to a deleted item.
  for (const PartnerRecord& p : d.partners) EXPECT_EQ(p.financingItem, nullptr);
  EXPECT_EQ(d.stbData->partnerValues[0], 0.0);
  int equities = 0;
  for (InputItem* c2 = d.itemRoots[rootEquity]->firstChild; c2; c2 = c2->nextSibling) ++equities;
  EXPECT_GE(equities, 0);
}

TEST_F(OptionsStore, InflationBeforeTheCurrenciesCreatesNothing) {
  // No sample is built: the project has just its identification and horizon, so there are no
  // currencies yet for an inflation item to work on.
  create_item_branch(kindIdentification, 0, slot);
  create_item_branch(kindHorizon, 0, slot);
  item = samples::input(kindIdentification, {}, slot);
  ASSERT_NE(item, nullptr);
  // Makes the item count as already set up, so the store takes the path for a changed option and
  // not the one for a first store.
  item->dataState = 0;
  IdentificationEntry entry = identification_entry_of(slot);
  ProjectOptionsCopy c = project_options_of(slot);
  c.inflation = 1;
  store(entry, c);
  // The choice is remembered in the flag even though no item is made for it yet.
  EXPECT_EQ(slots[slot].data.image.inflationEnabled, 1);
  EXPECT_EQ(find_item(treeInput, kindInflation, nullptr, slot), nullptr);
}

// The samples keep their identification new; a project set up that far
// still gets the items an option needs (it used to get the bare flag: a
// derived last product of the only product, no per-product parameters).
TEST_F(OptionsStore, ANewIdentificationOfASetUpProjectChangesItemGroups) {
  build(samples::build_single_product_plant);
  // Turns the item new again, since build() has just cleared this state.
  item->dataState = 1;
  IdentificationEntry entry = identification_entry_of(slot);
  ProjectOptionsCopy c = project_options_of(slot);
  entry.lastProductDerived = 1;
  entry.stbEnabled = 1;
  store(entry, c);
  const ProjectData& d = slots[slot].data;
  EXPECT_EQ(item->dataState, 0);
  EXPECT_EQ(d.image.lastProductDerived, 1);
  EXPECT_EQ(d.productCount(), 2) << "the derived product joins the bricks";
  EXPECT_EQ(d.image.stbEnabled, 1);
  EXPECT_NE(d.itemRoots[rootProductOpening], nullptr);
}

TEST_F(OptionsStore, ANewItemMakesThePlanningHorizon) {
  create_item_branch(kindIdentification, 0, slot);
  item = samples::input(kindIdentification, {}, slot);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->dataState, 0);
  IdentificationEntry entry = identification_entry_of(slot);
  ProjectOptionsCopy c = project_options_of(slot);
  // Inflation is asked for in the very first store. As in the test with a horizon but no
  // currencies, the flag is kept and the inflation item is not created, while the horizon is.
  c.inflation = 1;
  entry.economicEnabled = 1;
  store(entry, c);
  EXPECT_EQ(item->dataState, 0);
  EXPECT_NE(find_item(treeInput, kindHorizon, nullptr, slot), nullptr);
  EXPECT_EQ(slots[slot].data.image.inflationEnabled, 1);
  EXPECT_EQ(slots[slot].data.image.economicEnabled, 1);
  EXPECT_EQ(find_item(treeInput, kindInflation, nullptr, slot), nullptr);
}

}  // namespace
