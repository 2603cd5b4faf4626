/*
 * Lets a project's currencies be edited on a detached working copy and carries the result back
 * into the project in one store. The copy is built from a slot's records with fresh use counts;
 * edits and deletions then touch only the copy, which notes in newIndex where each committed
 * position went. The store uses that map to rewrite the currency bytes scattered through the item
 * tree and the economic settings. Counting and renumbering share one walk over these references,
 * so both see the same set. Deletion checks only the range, so the permission test has to come
 * first.
 */
#include "windows/setup/win_curr_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "framework/item_store.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "model/data_blocks/investment_data.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/records/economic_settings.h"
#include "model/settings_record.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/root_types.h"

namespace {

constexpr int economicUserBranch = 5;

using Reference = std::function<void(std::uint8_t& currency)>;

// Decides whether the currency in an item's data header is a reference at all. A kind missing here
// is neither counted nor renumbered, so its currency would look unused and keep its old number
// after a deletion. Economic items qualify only when their first key part is 5.
bool header_counts(const InputItem& item) {
  switch (item.kind) {
    case kindInvestment:
    case kindProductionCosts:
    case kindSales:
    case kindFinancing:
    case kindPartnerFinancing:
    case kindTaxes: return true;
    case kindEconomic: return item.key[0] == economicUserBranch;
    default: return false;
  }
}

// Passes the currency bytes themselves to the visitor, so a visitor may count them or overwrite
// them in place. The investment cast needs both the item kind and the data type to match. The
// economic record is visited even when the item has no data.
void item_references(InputItem& item, const Reference& visit) {
  if (item.data) {
    if (item.kind == kindInvestment && item.data->type() == ItemDataType::Investment) {
      for (InvestmentEntry& e : static_cast<InvestmentData&>(*item.data).entries) visit(e.residualCurrency);
    }
    if (header_counts(item)) {
      if (ItemDataHeader* header = item.data->header()) visit(header->currency);
    }
  }
  if (item.economicData) visit(item.economicData->unitCurrency);
}

// Siblings are walked in the loop and children by recursion, so the call depth follows the depth
// of the tree, not its width. A null first child ends the recursion.
void tree_references(InputItem* first, const Reference& visit) {
  for (InputItem* item = first; item != nullptr; item = item->nextSibling) {
    item_references(*item, visit);
    tree_references(item->firstChild, visit);
  }
}

// Every reference to a currency that the project's data hold: the items'
// data and economic records, and the economic settings' two currencies.
void for_each_reference(int slot, const Reference& visit) {
  ProjectData& data = slots[slot].data;
  if (data.economicSettings) {
    visit(data.economicSettings->reportCurrency);
    visit(data.economicSettings->employmentCurrency);
  }
  if (data.inputRoot) tree_references(data.inputRoot, visit);
}

// The length is bounded by the field size because a full field may have no terminating zero.
std::string field_text(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

template <std::size_t N>
void copy_text(char (&field)[N], const std::string& text, std::size_t width) {
  // The last byte is kept back for the terminator; clearing the whole field first removes the tail
  // of a longer earlier text.
  const std::size_t n = std::min({text.size(), width, N - 1});
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), n);
}

// The committed currencies' references renumbered to where the working
// list put them; a reference to a deleted currency (none: a used currency
// cannot be deleted) goes to the first one.
void renumber_references(const CurrencyWorkBlock& work, int slot) {
  const auto& to = work.newIndex;
  for_each_reference(slot, [&to](std::uint8_t& currency) {
    // A number outside the map has no new place and stays as it is.
    if (currency >= maxCurrencies) return;
    const int n = to[currency];
    currency = static_cast<std::uint8_t>(n < 0 ? 0 : n);
  });
  ProjectData& data = slots[slot].data;
  if (data.economicSettings) {
    CurrencyFactor moved[maxCurrencies];
    std::copy(std::begin(data.economicSettings->currencyFactors), std::end(data.economicSettings->currencyFactors),
              moved);
    int next = 0;
    // The factors are closed up like the currencies: with newIndex 0, -1, 1, 2 the factor at 1
    // drops out, those at 2 and 3 move to 1 and 2, and the freed end gets 1.0. Deletions keep the
    // order, so next always equals the new index of the entry being copied.
    for (int i = 0; i < maxCurrencies; ++i) {
      if (to[static_cast<std::size_t>(i)] >= 0) data.economicSettings->currencyFactors[next++] = moved[i];
    }
    for (; next < maxCurrencies; ++next) data.economicSettings->currencyFactors[next] = CurrencyFactor{1.0, 1.0};
  }
}

}  // namespace

void take_currency_census(int slot) {
  ProjectData& data = slots[slot].data;
  // Counts restart at zero, so repeated calls do not add up.
  for (CurrencyRecord& c : data.currencies) c.image.useCount = 0;
  for_each_reference(slot, [&data](std::uint8_t& currency) {
    if (currency < data.currencies.size()) ++data.currencies[currency].image.useCount;
  });
}

CurrencyWorkBlock make_currency_work(int slot) {
  const ProjectData& data = slots[slot].data;
  CurrencyWorkBlock work;
  work.currencyCount = data.image.currencyCount;
  for (std::size_t i = 0; i < work.currencies.size(); ++i) {
    if (i < data.currencies.size()) {
      work.currencies[i] = data.currencies[i];
    } else {
      init_currency_record(work.currencies[i], 0);
    }
    // Until something is deleted, each position maps to itself.
    work.newIndex[i] = static_cast<int>(i);
  }
  work.accountingCurrency = data.image.accountingCurrency;
  work.unitExponent = data.image.unitExponent;
  work.currencyNoteA = field_text(data.image.currencyLabelA, sizeof data.image.currencyLabelA);
  work.currencyNoteB = field_text(data.image.currencyLabelB, sizeof data.image.currencyLabelB);
  work.slotCurrency = slot >= 0 && slot < slotCount ? settings.slotCurrency[slot] : 0;
  for (CurrencyRecord& c : work.currencies) c.image.useCount = 0;
  // The walk hands out writable bytes of the project; this visitor must only read them, or opening
  // the window would alter the data.
  for_each_reference(slot, [&work](std::uint8_t& currency) {
    if (currency < work.currencies.size()) ++work.currencies[currency].image.useCount;
  });
  return work;
}

std::string currency_statement(const CurrencyWorkBlock& work, int index, int decimals, int locale) {
  // Rates are expressed against currency 0, which therefore has no statement of its own.
  if (index <= 0 || index >= work.currencyCount) return {};
  const CurrencyRecordImage& c = work.currencies[static_cast<std::size_t>(index)].image;
  const CurrencyRecordImage& first = work.currencies[0].image;
  return format_decimal(c.rateA, decimals, locale) + " " + field_text(c.code, sizeof c.code) + " = " +
         format_decimal(c.rateB, decimals, locale) + " " + field_text(first.code, sizeof first.code);
}

bool may_delete_currency(const CurrencyWorkBlock& work, int index) {
  // The accounting currency and the slot's currency are tested separately because the use count
  // covers only references in items and economic settings.
  return index >= 1 && index < work.currencyCount && work.currencyCount >= 2 &&
         work.currencies[static_cast<std::size_t>(index)].image.useCount == 0 && index != work.slotCurrency &&
         index != work.accountingCurrency;
}

void accept_currency(CurrencyWorkBlock& work, const std::string& name, const std::string& code) {
  // editRow counts from 1. With three currencies, row 4 gives index 3 and appends; row 0 gives -1
  // and is ignored, as is a row beyond maxCurrencies.
  const int i = work.editRow - 1;
  if (i < 0 || i > work.currencyCount || i >= maxCurrencies) return;
  CurrencyRecord& c = work.currencies[static_cast<std::size_t>(i)];
  if (i == work.currencyCount) init_currency_record(c, 0);
  copy_text(c.image.name, name, currencyNameWidth);
  copy_text(c.image.code, code, currencyCodeWidth);
  // The first currency is the base of the rates, so the panel's rates are not applied to it.
  if (i > 0) {
    c.image.rateA = work.editRateA;
    c.image.rateB = work.editRateB;
  }
  if (i >= work.currencyCount) work.currencyCount = i + 1;
}

void delete_currency(CurrencyWorkBlock& work, int index) {
  if (index < 1 || index >= work.currencyCount) return;
  for (int i = index; i + 1 < work.currencyCount; ++i) {
    work.currencies[static_cast<std::size_t>(i)] = work.currencies[static_cast<std::size_t>(i) + 1];
  }
  // After the shift the last record would be a duplicate, so it is reset.
  init_currency_record(work.currencies[static_cast<std::size_t>(work.currencyCount) - 1], 0);
  // The map holds current positions, so it stays right over several deletions: 0, 1, 2, 3 becomes
  // 0, -1, 1, 2 after deleting 1, and 0, -1, -1, 1 after deleting 1 again. An entry at -1 is never
  // touched again, since index is at least 1.
  for (int& n : work.newIndex) {
    if (n == index) {
      n = -1;
    } else if (n > index) {
      --n;
    }
  }
  if (work.accountingCurrency > index) --work.accountingCurrency;
  if (work.slotCurrency > index) --work.slotCurrency;
  --work.currencyCount;
}

bool currencies_modified(const CurrencyWorkBlock& work, const InputItem* item, int commitAll, bool* resultChange,
                         int slot) {
  const ProjectData& data = slots[slot].data;
  // With commitAll set, an item not yet complete counts as a result change even if nothing was
  // edited.
  bool results = (commitAll != 0 && item != nullptr && item->dataState != itemComplete) ||
                 work.currencyCount != data.image.currencyCount;
  bool texts = false;
  for (int i = 0; i < work.currencyCount && i < static_cast<int>(data.currencies.size()); ++i) {
    const CurrencyRecordImage& w = work.currencies[static_cast<std::size_t>(i)].image;
    const CurrencyRecordImage& c = data.currencies[static_cast<std::size_t>(i)].image;
    if (w.rateA != c.rateA || w.rateB != c.rateB) results = true;
    if (std::strncmp(w.name, c.name, sizeof w.name) != 0 || std::strncmp(w.code, c.code, sizeof w.code) != 0) {
      texts = true;
    }
  }
  // A deletion that kept the count (a currency deleted and one added)
  // still moves references.
  for (int i = 0; i < maxCurrencies; ++i) {
    if (work.newIndex[static_cast<std::size_t>(i)] != i) results = true;
  }
  if (work.accountingCurrency != data.image.accountingCurrency || work.unitExponent != data.image.unitExponent) {
    results = true;
  }
  if (work.currencyNoteA != field_text(data.image.currencyLabelA, sizeof data.image.currencyLabelA) ||
      work.currencyNoteB != field_text(data.image.currencyLabelB, sizeof data.image.currencyLabelB)) {
    texts = true;
  }
  *resultChange = results;
  return results || texts;
}

void store_currencies(CurrencyWorkBlock& work, InputItem* item, int keepResults, int slot) {
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  // Must run while newIndex still describes the deletions, as it is reset further down.
  renumber_references(work, slot);
  data.currencies.resize(maxCurrencies);
  data.image.currencyCount = static_cast<std::uint8_t>(work.currencyCount);
  for (std::size_t i = 0; i < work.currencies.size(); ++i) data.currencies[i] = work.currencies[i];
  data.image.accountingCurrency = static_cast<std::uint8_t>(work.accountingCurrency);
  data.image.unitExponent = static_cast<std::uint8_t>(work.unitExponent);
  copy_text(data.image.currencyLabelA, work.currencyNoteA, currencyNoteWidth);
  copy_text(data.image.currencyLabelB, work.currencyNoteB, currencyNoteWidth);
  settings.slotCurrency[slot] = static_cast<std::uint8_t>(work.slotCurrency);
  // The references now follow the working list as it stands.
  for (std::size_t i = 0; i < work.newIndex.size(); ++i) work.newIndex[i] = static_cast<int>(i);
  // The copied records brought the working copy's counts along; this replaces them with counts
  // taken from the renumbered references.
  take_currency_census(slot);
  if (item) item->dataState = itemComplete;
  if (data.image.costCentresEnabled == 1 && !item_exists(kindCostCentres, nullptr, slot)) {
    create_item_branch(kindCostCentres, 0, slot);
  }
  // One follow-up branch is chosen: inflation first, then partners, otherwise discounting. The
  // existence test keeps a repeated store from creating it again.
  const int next = data.image.inflationEnabled == 1 ? kindInflation
                   : data.image.jvEnabled == 1      ? kindPartners
                                                    : kindDiscounting;
  if (!item_exists(next, nullptr, slot)) create_item_branch(next, 0, slot);
  if (data.image.economicEnabled == 1) {
    for (int root : {rootInvestment, rootProductionCosts, rootSales}) {
      // Held in a std::function so that the lambda can call itself. Only leaves with a linked item
      // are updated, and only after their currency references have been renumbered.
      std::function<void(InputItem*)> refresh = [&](InputItem* first) {
        for (InputItem* p = first; p; p = p->nextSibling) {
          if (!p->firstChild && p->linkedItem) update_econ_item_record(p, slot);
          refresh(p->firstChild);
        }
      };
      if (InputItem* r = data.itemRoots[static_cast<std::size_t>(root)]) refresh(r->firstChild);
    }
  }
  finish_item_store(slot, keepResults);
}

std::string unit_of_results_text(const CurrencyWorkBlock& work, int exponent, int language) {
  // The scale texts are numbered consecutively, so the exponent serves as an offset from the first
  // one.
  std::string text = text_by_number(text_number::firstUnitScale + exponent, language);
  // A negative index turns into a huge unsigned value and fails the range test, leaving the scale
  // text alone.
  const std::size_t a = static_cast<std::size_t>(work.accountingCurrency);
  if (a < work.currencies.size()) {
    const CurrencyRecordImage& c = work.currencies[a].image;
    const std::string name(c.name, strnlen(c.name, sizeof c.name));
    if (!name.empty()) text += " " + name;
  }
  return text;
}
