/*
 * Prepares a small economic project in one slot, opens and closes its windows, prints forms from
 * it and checks the price panels of a valuation window. Message boxes and modal runs never wait
 * for a user: hooks set in SetUp note the box's number and return a fixed or chosen answer. These
 * hooks are lambdas without captures, so they reach the running test through three file-level
 * pointers that SetUp aims at the fixture's members. TearDown closes the window while the hooks
 * still stand, and only then removes them and frees the slot.
 */
#include "economic_fixture.h"

#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "gui_test_support.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {
// Points into the fixture object, which lives for one test only; the two pointers below refer to
// static members.
std::vector<int>* recorded = nullptr;
std::function<void(VgmWidget*)>* pendingAction = nullptr;
int* answer = nullptr;
void run_modal_action(VgmWidget* w) {
  // The action is looked up when the modal run starts, so a test may set it after SetUp; with none
  // set the window is simply closed.
  if (pendingAction && *pendingAction) {
    (*pendingAction)(w);
  } else {
    system_close(w);
  }
}
}  // namespace

void EconomicWindowTest::SetUp() {
  ResultsTest::SetUp();
  locale = std::make_unique<FixedLocale>(FixedLocale::dates(1, 1, 1, "/"));
  ASSERT_TRUE(samples::load_template(TemplateSlot::serverFolder(), slot));
  ProjectData& d = slots[slot].data;
  create_item_branch(kindIdentification, 0, slot);
  for (int kind : {kindHorizon, kindProducts, kindCurrencies, kindCostCentres, kindInflation, kindPartners,
                   kindDiscounting}) {
    create_item_branch(kind, 0, slot);
  }
  samples::set_horizon(d, {1, 1, 2004, 1, 0, 5, 0, {}});
  samples::set_products(d, {"Canned fish"}, false, slot);
  samples::set_currencies(d, "Local currency", "LC", "Euro", "EUR", 4.0);
  d.image.economicEnabled = 1;
  create_item_branch(kindInvestment, 0, slot);
  // Set after the project is built, so that a later change in either flag comes from the test's
  // own steps.
  slots[slot].resultsValid = 1;
  slots[slot].modified = 0;
  recorded = &messages;
  answer = &closeAnswer;
  pendingAction = &modalAction;
  // The answer is static and would otherwise carry over from the test before.
  closeAnswer = answerDiscard;
  MessageBoxHooks boxes{};
  boxes.showErrorBox = [](int m, const char*) { recorded->push_back(m); return 0; };
  boxes.showNoticeBox = [](int m, const char*) { recorded->push_back(m); return 0; };
  // An OK/Cancel question gets 0 whatever closeAnswer holds; only the yes/no kinds follow it, read
  // anew at each box.
  boxes.askOkCancel = [](int m, const char*) { recorded->push_back(m); return 0; };
  boxes.askYesNo = [](int m, const char*) { recorded->push_back(m); return *answer; };
  boxes.askYesNoCancel = [](int m, const char*) { recorded->push_back(m); return *answer; };
  boxes.askYesAllNoCancel = [](int m, const char*, int) { recorded->push_back(m); return *answer; };
  set_message_box_hooks(boxes);
  Vgm_SetModalHook(run_modal_action);
}

void EconomicWindowTest::TearDown() {
  // The pointer stays set after ok() or cancel(), hence the check that the window still exists.
  if (window && Vgm_WindowExists(window)) {
    closeAnswer = answerDiscard;
    user::leave(window);
  }
  if (page.release) page.release();
  if (page.ownWindow) tear_down_window(page.ownWindow);
  if (languageLoaded) unload_output_language(1, slot);
  Vgm_SetModalHook(nullptr);
  // Static too: an action left here could refer to locals of a finished test.
  modalAction = nullptr;
  reset_message_box_hooks();
  samples::free_slot(slot);
  recorded = nullptr;
  locale.reset();
  ResultsTest::TearDown();
}

InputItem* EconomicWindowTest::economic(std::initializer_list<int> key) {
  return samples::input(kindEconomic, key, slot);
}

void EconomicWindowTest::open(int kind, InputItem* it) {
  item = it;
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(open_window(static_cast<WindowKind>(kind), item, slot), 1);
  window = static_cast<VgmWidget*>(item->window);
  ASSERT_NE(window, nullptr);
  Vgm_ProcessEvents();
}

void EconomicWindowTest::ok() {
  user::ok(window);
  Vgm_ProcessEvents();
}

void EconomicWindowTest::cancel() {
  user::cancel(window);
  Vgm_ProcessEvents();
}

VgmWidget* EconomicWindowTest::w(const char* name) const { return Vgm_ChildByName(window, name); }
// The panel is found first because several panels hold a field of the same name, such as PriceTEd.
VgmWidget* EconomicWindowTest::in(const char* parent, const char* name) const {
  return Vgm_ChildByName(w(parent), name);
}

void EconomicWindowTest::type(VgmWidget* field, const std::string& text) {
  user::enter(field, text);
}

int EconomicWindowTest::print(int (*builder)(const PrintPageRequest&, PrintPage*), InputItem* it) {
  PrintPageRequest request;
  request.pageKind = pageForm;
  request.object = it;
  request.slot = slot;
  // Loaded once however often a test prints; the flag tells TearDown to unload it.
  if (!languageLoaded) {
    load_output_language(1, slot);
    languageLoaded = true;
  }
  return builder(request, &page);
}

std::string EconomicWindowTest::form_field(const char* name) const {
  return Tkit_EditText(Vgm_ChildByName(page.document, name));
}

void EconomicWindowTest::expect_each_price_mode_shown_rightly(const std::string& what) {
  EXPECT_EQ(Tkit_ListScrollBarsVisible(in("InfoPanel", "RefLBox")), 0) << what << ": the reference list";
  user::click(in("ModePanel", "PriceRBut"));
  VgmWidget* combo = in("ModePanel", "ModeCBox");
  // An empty combo would let the loop below pass without checking anything.
  ASSERT_GT(Tkit_ComboCount(combo), 0) << what;
  for (int entry = 0; entry < Tkit_ComboCount(combo); ++entry) {
    user::choose(combo, entry);
    const std::string mode = Tkit_ComboSelectedText(combo);
    int shown = 0;
    for (const char* panel : {"Mode0Panel", "Mode1Panel", "Mode2Panel", "Mode3Panel"}) {
      if (!w(panel) || !Vgm_IsVisible(w(panel))) continue;
      ++shown;
      const std::string label = Tkit_EditLabel(in(panel, "PriceTEd"));
      // A mode whose text has "Border" must not show a label with "Domestic", and the reverse; a
      // mode with neither word is not checked for its label.
      for (const auto& [kind, other] : {std::pair{"Border", "Domestic"}, std::pair{"Domestic", "Border"}}) {
        if (mode.find(kind) != std::string::npos) {
          EXPECT_EQ(label.find(other), std::string::npos) << what << ": " << mode << " shows \"" << label << "\"";
        }
      }
    }
    // Catches both a mode that shows no panel and one that leaves the previous mode's panel
    // visible.
    EXPECT_EQ(shown, 1) << what << ": " << mode;
  }
}
