// The remarks dialog: the caller's topic preselected, a text kept when
// another topic is chosen, the shown text kept by OK and asked about by
// Escape and the close box, the entries in the interface's direction, the
// dialog right to left (a language file of its own) working as left to
// right, the topics without a remark neither listed nor stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/folders.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "settings_fixture.h"
#include "shell/settings/settings_dialogs.h"
#include "support/template_slot.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/remark_topics.h"

namespace {

constexpr int slot = 1;
constexpr int costTopic = 10;
constexpr int productTopic = 3;
constexpr int investmentTopic = 9;

class RemarksDialog : public SettingsDialogTest {
 protected:
  void SetUp() override {
    SettingsDialogTest::SetUp();
    register_window(WindowKind::remarks, remarksDialog);
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    samples::build_single_product_plant(slot);
    slots[slot].modified = 0;
    slots[slot].resultsValid = 1;
  }
  void TearDown() override {
    project.reset();
    SettingsDialogTest::TearDown();
  }
  int open_from(WindowKind kind, void* object) {
    WindowRequest r;
    r.kind = WindowKind::remarks;
    r.object = object;
    r.slot = slot;
    r.fromKind = kind;
    return open_window(r);
  }
  static VgmWidget* combo(VgmWidget* w) { return Vgm_ChildByName(w, "TopicCBox"); }
  static VgmWidget* text(VgmWidget* w) { return Vgm_ChildByName(w, "RemarkTArea"); }
  static int chosen_topic(VgmWidget* w) {
    const int i = Tkit_ComboSelected(combo(w));
    return i >= 0 ? static_cast<int>(Tkit_ComboItemValue(combo(w), i)) : -1;
  }
  static void choose_topic(VgmWidget* w, int topic) {
    for (int i = 0; i < Tkit_ComboCount(combo(w)); ++i) {
      if (Tkit_ComboItemValue(combo(w), i) == topic) user::choose(combo(w), i);
    }
  }
  // The topic chosen by the keys: Shift+Tab back to the topics, then the
  // arrows (each entry passed on the way is chosen in turn).
  static void choose_topic_by_keys(VgmWidget* w, int topic) {
    user::activate(w);
    for (int tries = 0; tries < 3 && user::focused() != combo(w); ++tries) user::back_tab();
    ASSERT_EQ(user::focused(), combo(w));
    int at = Tkit_ComboSelected(combo(w));
    for (int i = 0; i < Tkit_ComboCount(combo(w)); ++i) {
      if (Tkit_ComboItemValue(combo(w), i) != topic) continue;
      for (; at < i; ++at) user::press(keys::Down);
      for (; at > i; --at) user::press(keys::Up);
    }
  }
  std::unique_ptr<TemplateSlot> project;
};

TEST_F(RemarksDialog, TheCallersTopicIsPreselectedAndOkStoresItsText) {
  InputItem* cost = samples::input(kindProductionCosts, {1, 1}, slot);
  ASSERT_NE(cost, nullptr);
  then([](VgmWidget* w) {
    EXPECT_EQ(chosen_topic(w), costTopic);
    for (int i = 0; i < Tkit_ComboCount(combo(w)); ++i) {
      const long t = Tkit_ComboItemValue(combo(w), i);
      EXPECT_NE(t, 14);
      EXPECT_NE(t, 19);
    }
    user::enter(text(w), "Costs from the supplier's offer");
    keep_picture(w, "win_rem");
    user::ok(w);
  });
  open_from(WindowKind::productionCost, cost);
  const std::string* remark = remark_of_topic(costTopic, slot);
  ASSERT_NE(remark, nullptr);
  EXPECT_EQ(*remark, "Costs from the supplier's offer");
  EXPECT_EQ(slots[slot].modified, 1);
  EXPECT_EQ(slots[slot].resultsValid, 1);
}

TEST_F(RemarksDialog, AnotherTopicKeepsTheTextAndTheCloseBoxAnsweredNoDropsTheLast) {
  InputItem* products = samples::input(productTopic, {}, slot);
  ASSERT_NE(products, nullptr);
  answers = {answerNo};
  then([](VgmWidget* w) {
    EXPECT_EQ(chosen_topic(w), productTopic);
    user::enter(text(w), "Bricks only");
    choose_topic(w, investmentTopic);
    user::enter(text(w), "lost");
    user::close_box(w);
  });
  open_from(WindowKind::productList, products);
  ASSERT_NE(remark_of_topic(productTopic, slot), nullptr);
  EXPECT_EQ(*remark_of_topic(productTopic, slot), "Bricks only");
  EXPECT_EQ(remark_of_topic(investmentTopic, slot), nullptr);
  EXPECT_EQ(messages, std::vector<int>{messageKeepDialogChanges});
}

// Escape or the close box over a typed text asks whether to keep it: Yes
// stores it, No drops it, Cancel leaves the dialog open with the text. An
// unchanged text (also one typed back to the stored remark) closes without
// a question.
TEST_F(RemarksDialog, LeavingAChangedTextAsksAndAnUnchangedOneClosesSilently) {
  enum class Way { escape, closeBox };
  struct Case {
    const char* name;
    Way way;
    const char* typed;  // null: nothing typed
    int answer;         // 0: no question expected
    const char* stored;
  };
  const Case cases[] = {
      {"Escape, Yes", Way::escape, "Clay from the own pit", answerYes, "Clay from the own pit"},
      {"Escape, No", Way::escape, "Clay from the own pit", answerNo, "As before"},
      {"Escape, Cancel", Way::escape, "Clay from the own pit", answerCancel, "As before"},
      {"close box, Yes", Way::closeBox, "Clay from the own pit", answerYes, "Clay from the own pit"},
      {"close box, No", Way::closeBox, "Clay from the own pit", answerNo, "As before"},
      {"close box, Cancel", Way::closeBox, "Clay from the own pit", answerCancel, "As before"},
      {"Escape, unchanged", Way::escape, nullptr, 0, "As before"},
      {"close box, unchanged", Way::closeBox, nullptr, 0, "As before"},
      {"Escape, typed back", Way::escape, "As before", 0, "As before"},
  };
  InputItem* products = samples::input(productTopic, {}, slot);
  ASSERT_NE(products, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_remark_of_topic(productTopic, "As before", slot);
    slots[slot].modified = 0;
    messages.clear();
    answers.clear();
    if (c.answer) answers.push_back(c.answer);
    bool openAfter = false;
    std::string textAfter;
    then([&](VgmWidget* w) {
      if (c.typed) user::enter(text(w), c.typed);
      if (c.way == Way::escape) {
        user::activate(w);
        user::press(keys::Escape);
        Vgm_ProcessEvents();
      } else {
        user::close_box(w);
      }
      openAfter = Vgm_WindowExists(w) && !modal_run_ended(w);
      if (openAfter) {
        textAfter = user::text(text(w));
        if (c.answer == answerCancel) keep_picture(w, "win_rem_cancelled");
        // What Cancel kept is given up for the next case.
        answers = {answerNo};
        user::close_box(w);
      }
    });
    open_from(WindowKind::productList, products);
    if (c.answer)
      EXPECT_EQ(messages.front(), messageKeepDialogChanges);
    else
      EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(openAfter, c.answer == answerCancel);
    if (c.answer == answerCancel) {
      EXPECT_EQ(textAfter, c.typed);
    }
    ASSERT_NE(remark_of_topic(productTopic, slot), nullptr);
    EXPECT_EQ(*remark_of_topic(productTopic, slot), c.stored);
    EXPECT_EQ(slots[slot].modified, std::string(c.stored) == "As before" ? 0 : 1);
    EXPECT_EQ(slots[slot].resultsValid, 1);
  }
}

// The entries of the topics read in the interface's direction: left to
// right the marker, the kind's text and the name; right to left (the
// direction language 24 sets) the name, the kind's text and the marker
// "  *", the blank that parts the kind's text from the name between them
// ("Products Input:", where "ProductsInput:" ran together). Right to left
// the text has the focus as the dialog opens and is typed where it stands,
// and a remark given there marks its topic's entry the same way once
// another topic is chosen.
TEST_F(RemarksDialog, EntriesReadInTheInterfacesDirection) {
  install_rtl_entry();
  struct Case {
    int rtl;
    std::string (*entry)(const std::string& marker, const std::string& name);
    const char* marker;
    const char* picture;
  };
  const Case cases[] = {
      {0, [](const std::string& m, const std::string& n) { return m + "Input: " + n; }, "*  ", "win_rem"},
      {1, [](const std::string& m, const std::string& n) { return n + " Input:" + m; }, "  *", "win_rem_rtl"},
  };
  ASSERT_EQ(std::string(text_by_number(143, 0)), "Input: ");
  InputItem* products = samples::input(productTopic, {}, slot);
  InputItem* investment = samples::input(investmentTopic, {}, slot);
  ASSERT_NE(products, nullptr);
  ASSERT_NE(investment, nullptr);
  const std::string productsName = item_name(products->nameNumber, products->listKind, 0, slot);
  const std::string investmentName = item_name(investment->nameNumber, investment->listKind, 0, slot);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rtl ? "right to left" : "left to right");
    interfaceRtl = c.rtl;
    set_remark_of_topic(productTopic, "Bricks only", slot);
    set_remark_of_topic(investmentTopic, "", slot);
    std::string productsEntry, investmentBefore, investmentAfter, typedShown;
    VgmWidget* focus = nullptr;
    VgmWidget* expectedFocus = nullptr;
    then([&](VgmWidget* w) {
      user::activate(w);
      focus = user::focused();
      expectedFocus = c.rtl ? text(w) : combo(w);
      productsEntry = user::chosen(combo(w));
      // Right to left a click on the entry does not open the list (the
      // toolkit's right-aligned combo takes the press in its text): the
      // keys choose.
      choose_topic_by_keys(w, investmentTopic);
      investmentBefore = user::chosen(combo(w));
      keep_picture(w, c.picture);
      user::enter(text(w), "Kiln from the supplier");
      typedShown = user::text(text(w));
      choose_topic_by_keys(w, productTopic);
      choose_topic_by_keys(w, investmentTopic);
      investmentAfter = user::chosen(combo(w));
      user::ok(w);
    });
    open_from(WindowKind::productList, products);
    EXPECT_EQ(focus, expectedFocus);
    EXPECT_EQ(typedShown, "Kiln from the supplier");
    EXPECT_EQ(productsEntry, c.entry(c.marker, productsName));
    EXPECT_EQ(investmentBefore, c.entry("    ", investmentName));
    EXPECT_EQ(investmentAfter, c.entry(c.marker, investmentName));
    ASSERT_NE(remark_of_topic(investmentTopic, slot), nullptr);
    EXPECT_EQ(*remark_of_topic(investmentTopic, slot), "Kiln from the supplier");
  }
  interfaceRtl = 0;
}

// The dialog in a language written right to left, here the English texts
// as the language file of language 24: it works as left to right. The
// remark has the focus as the dialog opens and takes the keys where it
// stands (the entry laid over it kept them, so that Escape dropped the
// typing without a question and OK did nothing until Tab): Escape over a
// typed text asks whether to keep it (Cancel leaves the dialog with the
// text), and OK stores it.
class RemarksRightToLeft : public RemarksDialog {
 protected:
  void SetUp() override {
    RemarksDialog::SetUp();
    if (HasFatalFailure()) return;
    namespace fs = std::filesystem;
    const std::string built = folder->serverFolder();
    folder->usePrivateServerFolder();
    for (const auto& file : fs::directory_iterator(built))
      fs::copy_file(file.path(), fs::path(folder->serverFolder()) / file.path().filename());
    std::string english;
    ASSERT_TRUE(read_whole_file(built + "/V3_D1.DAT", &english));
    const std::string module = "module V3_DIAL1\n";
    const std::size_t at = english.find(module);
    ASSERT_NE(at, std::string::npos);
    english.replace(at, module.size(), "module V3_DIAL24\n");
    folder->writeFile("server/V3_D24.DAT", english);
    folder->exportEnvironment();
    std::string error;
    ASSERT_EQ(load_folder_record(&error), 0) << error;
    interfaceLanguage = rightToLeftLanguage;
    ASSERT_EQ(load_interface_language(rightToLeftLanguage, 0), 1);
    ASSERT_EQ(interfaceRtl, 1);
  }
  void TearDown() override {
    load_interface_language(1, 0);
    RemarksDialog::TearDown();
  }
  static constexpr int rightToLeftLanguage = 24;
};

TEST_F(RemarksRightToLeft, TheRemarkIsTypedWhereItStandsAndEscapeAndOkActOnIt) {
  install_rtl_entry();
  InputItem* products = samples::input(productTopic, {}, slot);
  ASSERT_NE(products, nullptr);
  const std::string productsName = item_name(products->nameNumber, products->listKind, 0, slot);
  set_remark_of_topic(productTopic, "", slot);
  slots[slot].modified = 0;
  answers = {answerCancel};
  VgmWidget* focus = nullptr;
  std::string entry, keptAfterEscape;
  bool openAfterEscape = false;
  then([&](VgmWidget* w) {
    user::activate(w);
    focus = user::focused();
    entry = user::chosen(combo(w));
    // Typed at once: the keys go into the remark.
    user::type("Kiln");
    keep_picture(w, "win_rem_rtl_typed");
    user::press(keys::Escape);
    Vgm_ProcessEvents();
    openAfterEscape = Vgm_WindowExists(w) && !modal_run_ended(w);
    keptAfterEscape = user::text(text(w));
    user::ok(w);
  });
  open_from(WindowKind::productList, products);
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(std::string(Vgm_WidgetName(focus)), "RemarkTArea");
  EXPECT_EQ(entry, productsName + " Input:    ");
  EXPECT_EQ(messages, std::vector<int>{messageKeepDialogChanges});
  EXPECT_TRUE(openAfterEscape);
  EXPECT_EQ(keptAfterEscape, "Kiln");
  ASSERT_NE(remark_of_topic(productTopic, slot), nullptr);
  EXPECT_EQ(*remark_of_topic(productTopic, slot), "Kiln");
  EXPECT_EQ(slots[slot].modified, 1);
}

TEST_F(RemarksDialog, TheSameTextLeavesTheProjectUnmodified) {
  set_remark_of_topic(productTopic, "same", slot);
  slots[slot].modified = 0;
  InputItem* products = samples::input(productTopic, {}, slot);
  then([](VgmWidget* w) {
    EXPECT_EQ(user::text(text(w)), "same");
    user::ok(w);
  });
  open_from(WindowKind::productList, products);
  EXPECT_EQ(slots[slot].modified, 0);
}

TEST(RemarkTopics, AliasesAndTopicsWithoutARemark) {
  EXPECT_FALSE(topic_is_listed(14));
  EXPECT_FALSE(topic_is_listed(19));
  EXPECT_TRUE(topic_is_listed(18));
  EXPECT_EQ(result_topic(19), 20);
  EXPECT_EQ(result_topic(0), 20);
  EXPECT_EQ(result_topic(23), 23);
}

TEST_F(RemarksDialog, TopicsWithoutAPlaceStoreNothingAndAliasesShareARemark) {
  EXPECT_FALSE(set_remark_of_topic(14, "nowhere", slot));
  EXPECT_FALSE(set_remark_of_topic(18, "nowhere", slot));
  EXPECT_EQ(remark_of_topic(14, slot), nullptr);
  EXPECT_TRUE(set_remark_of_topic(19, "roots", slot));
  ASSERT_NE(remark_of_topic(20, slot), nullptr);
  EXPECT_EQ(*remark_of_topic(20, slot), "roots");
  EXPECT_TRUE(set_remark_of_topic(0, "first", slot));
  EXPECT_EQ(*remark_of_topic(1, slot), "first");
  EXPECT_TRUE(set_remark_of_topic(1, "", slot));
  EXPECT_EQ(remark_of_topic(1, slot), nullptr);
}

}  // namespace
