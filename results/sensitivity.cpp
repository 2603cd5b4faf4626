/*
 * Changes a project's input values by percentages set per item on pages 0 to 3.
 * build_sensitivity_lists copies each page's item branch, with the percentages the items hold,
 * into a SensitivityState; set_sensitivity_changes edits the copies, and store_sensitivity_changes
 * writes them back to the items without touching values. apply_sensitivity_changes alters the
 * values themselves, then zeroes the percentages. Row 0 is the top of the branch and keeps its
 * percentages, and only leaves have their values changed. The lists point into the item tree, so
 * they must be built again when the tree changes.
 */
#include "results/sensitivity.h"

#include <cmath>

#include "framework/close_protocol.h"
#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/tree/input_item.h"

namespace {

// Lists a parent before its children, so the branch's top is entry 0. A null root leaves the list
// empty.
void walk(InputItem* node, std::vector<SensitivityEntry>* out) {
  if (!node) return;
  out->push_back({node, node->sensChangeA, node->sensChangeB});
  for (InputItem* c = node->firstChild; c; c = c->nextSibling) walk(c, out);
}

bool is_leaf(const InputItem* item) { return item && item->childCount == 0 && !item->firstChild; }

double changed(double v, double p) { return v + v * p / 100.0; }

// Changes a quantity, unit price and amount of one entry: the amount is the
// changed quantity times the changed price, unless it was entered without
// them (it is not their product), when it moves by both changes instead of
// becoming their product of 0.
void change_triple(double& quantity, double& price, double& amount, double a, double b) {
  // Tested before anything changes, since the new quantity and price no longer match the old
  // amount. With a = 10 and b = 20, a quantity of 10 at 5 with an amount of 50 becomes 11, 6 and
  // 66. An amount of 100 with quantity and price 0 becomes 100 * 1.1 * 1.2 = 132.
  const bool linked = quantity * price == amount;
  quantity = changed(quantity, a);
  price = changed(price, b);
  amount = linked ? quantity * price : changed(changed(amount, a), b);
}

// Tells whether the item's data block is of the page's type and has something to change. The tests
// match those in apply_sensitivity_changes and must be kept in step, or the count would differ
// from the items applied.
bool has_values(const InputItem* item, int page) {
  if (!item->data) return false;
  switch (page) {
    case 0: {
      auto* b = dynamic_cast<const InvestmentData*>(item->data.get());
      return b && !b->entries.empty();
    }
    case 1: return dynamic_cast<const CostData*>(item->data.get()) != nullptr;
    case 2: {
      if (auto* b = dynamic_cast<const SalesData*>(item->data.get())) return !b->entries.empty();
      if (auto* b = dynamic_cast<const SalesProgrammeData*>(item->data.get())) return !b->entries.empty();
      return false;
    }
    case 3: {
      auto* b = dynamic_cast<const EconUserData*>(item->data.get());
      return b && !b->values.empty();
    }
    default: return false;
  }
}

// Page 3 has a single percentage, changeB, which is the one applied to its values.
bool has_change(const SensitivityEntry& e, int page) {
  return page == 3 ? e.changeB != 0.0f : (e.changeA != 0.0f || e.changeB != 0.0f);
}

}  // namespace

void build_sensitivity_lists(SensitivityState* s, int slot) {
  const ProjectData& d = slots[slot].data;
  s->slot = slot;
  for (auto& list : s->entries) list.clear();
  walk(d.itemRoot(1), &s->entries[0]);
  walk(d.itemRoot(3), &s->entries[1]);
  walk(d.itemRoot(9), &s->entries[2]);
  if (d.image.economicEnabled && d.itemRoot(12) && d.itemRoot(12)->parent) {
    walk(d.itemRoot(12)->parent, &s->entries[3]);
    // The employment item closes the branch and has no values to change.
    auto& list = s->entries[3];
    // The list is in tree order, so the branch's last item is at the back. The size test keeps the
    // top entry.
    if (list.size() > 1 && list.back().item->level >= 3 && list.back().item->key[1] == 5) list.pop_back();
  }
}

int first_sensitivity_page(const InputItem* selected) {
  if (!selected) return 0;
  if (selected->kind == kindProductionCosts) return 1;
  if (selected->kind == kindSales) return 2;
  if (selected->kind == kindEconomic && selected->key[0] == 5) return 3;
  return 0;
}

int count_changes_to_apply(const SensitivityState& s) {
  int count = 0;
  for (int p = 0; p < sensitivityPages; ++p) {
    const auto& list = s.entries[static_cast<std::size_t>(p)];
    for (std::size_t i = 1; i < list.size(); ++i)
      if (is_leaf(list[i].item) && has_change(list[i], p) && has_values(list[i].item, p)) ++count;
  }
  return count;
}

bool any_change_to_apply(const SensitivityState& s) { return count_changes_to_apply(s) > 0; }

bool set_sensitivity_changes(SensitivityState* s, int firstRow, int lastRow, int firstColumn, int lastColumn, double x,
                             std::vector<int>* changedRows) {
  // Both bounds are excluded: -100 would turn a value into 0, from which no later percentage
  // brings it back. Written as a negation, the test also refuses a NaN.
  if (!(x > -100.0 && x < 100.0)) return false;
  auto& list = s->entries[static_cast<std::size_t>(s->page)];
  for (int r = std::max(firstRow, 1); r <= lastRow && r < static_cast<int>(list.size()); ++r) {
    SensitivityEntry& e = list[static_cast<std::size_t>(r)];
    if (!is_leaf(e.item)) continue;
    bool any = false;
    for (int c = firstColumn; c <= lastColumn; ++c) {
      // Compared as float, the type stored: a double such as 0.1 would differ from its own stored
      // value, and the row would be reported as changed each time.
      if (c == 2 && s->page != 3 && e.changeA != static_cast<float>(x)) {
        e.changeA = static_cast<float>(x);
        any = true;
      }
      if (c == 3 && e.changeB != static_cast<float>(x)) {
        e.changeB = static_cast<float>(x);
        any = true;
      }
    }
    if (any && changedRows) changedRows->push_back(r);
  }
  return true;
}

bool sensitivity_changes_differ(const SensitivityState& s) {
  for (const auto& list : s.entries)
    for (std::size_t i = 1; i < list.size(); ++i)
      if (is_leaf(list[i].item) &&
          (list[i].changeA != list[i].item->sensChangeA || list[i].changeB != list[i].item->sensChangeB))
        return true;
  return false;
}

void store_sensitivity_changes(SensitivityState* s) {
  for (auto& list : s->entries)
    for (std::size_t i = 1; i < list.size(); ++i)
      if (is_leaf(list[i].item)) {
        list[i].item->sensChangeA = list[i].changeA;
        list[i].item->sensChangeB = list[i].changeB;
      }
}

void apply_sensitivity_changes(SensitivityState* s, int slot) {
  ProjectSlot& ps = slots[slot];
  const ProjectData& d = ps.data;
  // Entry 0 takes part only when stbEnabled is 1. With 5 periods the entries changed are 1 to 5,
  // or 0 to 5, cut off at the block's size.
  const std::size_t first = d.image.stbEnabled == 1 ? 0 : 1;
  const std::size_t last = static_cast<std::size_t>(d.periodCount());
  bool anyApplied = false;
  for (int p = 0; p < sensitivityPages; ++p) {
    auto& list = s->entries[static_cast<std::size_t>(p)];
    for (std::size_t i = 1; i < list.size(); ++i) {
      SensitivityEntry& e = list[i];
      InputItem* item = e.item;
      const double a = e.changeA, b = e.changeB;
      bool applied = false;
      if (is_leaf(item) && item->data && has_change(e, p)) {
        if (p == 0) {
          if (auto* block = dynamic_cast<InvestmentData*>(item->data.get()); block && !block->entries.empty()) {
            for (std::size_t k = first; k <= last && k < block->entries.size(); ++k) {
              InvestmentEntry& x = block->entries[k];
              change_triple(x.quantity, x.unitPrice, x.amount, a, b);
            }
            applied = true;
          }
        } else if (p == 1) {
          if (auto* block = dynamic_cast<CostData*>(item->data.get())) {
            for (std::size_t k = first; k <= last && k < block->entries.size(); ++k) {
              CostEntry& x = block->entries[k];
              change_triple(x.extraQuantity, x.unitPrice, x.extraAmount, a, b);
            }
            if (block->image.productNumber != -1) {
              change_triple(block->image.quantity, block->image.unitPrice, block->image.amount, a, b);
              // The factor combines both changes: a = 10 and b = 20 give 110 / 100 / 100 * 120 =
              // 1.32.
              block->image.fixedAmount *= (a + 100.0) / 100.0 / 100.0 * (b + 100.0);
            }
            applied = true;
          }
        } else if (p == 2) {
          std::vector<SalesEntry>* entries = nullptr;
          if (auto* block = dynamic_cast<SalesData*>(item->data.get())) entries = &block->entries;
          if (auto* block = dynamic_cast<SalesProgrammeData*>(item->data.get())) entries = &block->entries;
          if (entries && !entries->empty()) {
            for (std::size_t k = 0; k < static_cast<std::size_t>(d.productionPeriods()) && k < entries->size(); ++k) {
              SalesEntry& x = (*entries)[k];
              change_triple(x.quantity, x.unitPrice, x.amount, a, b);
            }
            applied = true;
          }
        } else if (auto* block = dynamic_cast<EconUserData*>(item->data.get()); block && !block->values.empty()) {
          for (double& v : block->values) v = changed(v, b);
          applied = true;
        }
      }
      if (applied) {
        ps.modified = 1;
        anyApplied = true;
        // The economic valuation follows the new financial value.
        if (p <= 2 && item->economicData) update_econ_item_record(item, slot);
      }
      // Entries from row 1 on are zeroed whether applied or not, in the list and in the item, so a
      // second call does not change the values again.
      e.changeA = e.changeB = 0.0f;
      if (item) item->sensChangeA = item->sensChangeB = 0.0f;
    }
  }
  // The project no longer is the one calculated, in whatever view.
  if (anyApplied) mark_results_stale(slot);
}
