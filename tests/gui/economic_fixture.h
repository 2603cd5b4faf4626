// The setting of the economic windows' tests: a project of one product and
// two currencies
// (the second worth 4 of the first) with the economic analysis on, its
// planning horizon (construction from 1 Jan 2004, then five production
// years), the input items of the set-up, modal runs answered by
// modalAction, the questions answered by closeAnswer, every error and
// notice recorded; and the printed form of an item.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/win_print.h"
#include "results_fixture.h"
#include "support/fixed_locale.h"

struct InputItem;
struct VgmWidget;

class EconomicWindowTest : public ResultsTest {
 protected:
  static constexpr int slot = 1;
  static constexpr int answerStore = 2;
  static constexpr int answerDiscard = 3;

  void SetUp() override;
  void TearDown() override;

  // The economic item of the key.
  InputItem* economic(std::initializer_list<int> key);
  // Opens the item's document window of the kind.
  void open(int kind, InputItem* item);
  // Closes it with OK or Cancel (the close protocol then stores or asks).
  void ok();
  void cancel();
  VgmWidget* w(const char* name) const;
  VgmWidget* in(const char* parent, const char* name) const;
  // Types the text into the field as a user does (a click, its text
  // selected, the keys) and leaves it by Tab.
  static void type(VgmWidget* field, const std::string& text);
  // A valuation window as it shows each price mode its combo offers,
  // chosen there: the price's label does not name the other kind of price
  // (a border price labelled a domestic one), and the reference data are
  // shown whole, without scroll bars on the list that cannot scroll.
  void expect_each_price_mode_shown_rightly(const std::string& what);
  // The printed form of the item (1: there is one); the report language is
  // loaded for it.
  int print(int (*builder)(const PrintPageRequest&, PrintPage*), InputItem* item);
  std::string form_field(const char* name) const;

  std::unique_ptr<FixedLocale> locale;
  InputItem* item = nullptr;
  VgmWidget* window = nullptr;
  PrintPage page;
  bool languageLoaded = false;
  std::vector<int> messages;
  static inline int closeAnswer = answerDiscard;
  static inline std::function<void(VgmWidget*)> modalAction;
};
