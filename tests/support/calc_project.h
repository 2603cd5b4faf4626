// A small project in slot 0 for tests of the calculation run and driver:
// a yearly horizon, an input root, a results tree made by hand with the
// nodes a test names, a work folder for the table store, and recorders of
// the progress reports and of the driver's steps.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/calc_driver.h"
#include "engine/calc_progress.h"
#include "engine/calc_run.h"
#include "model/project_slot.h"
#include "model/records/currency_record.h"
#include "model/records/economic_settings.h"
#include "model/records/product_record.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "support/slot_fixture.h"
#include "support/store_fixture.h"

// "group:k1,k2" for a node, "-" for none.
inline std::string result_node_name(const ResultNode* node) {
  if (!node) return "-";
  std::string s = std::to_string(node->group) + ":";
  // A zero byte ends the key, so a node of group 25 with key 6, 1, 1 becomes "25:6,1,1", while a
  // group node without a key becomes "20:".
  for (int i = 0; i < resultKeyLength && node->key[i] != 0; ++i) {
    if (i > 0) s += ",";
    s += std::to_string(node->key[i]);
  }
  return s;
}

// The fixture owns the input root, the extra items and the result nodes, while the slot gets only
// raw pointers to them. A test adds its nodes, calls run and then reads progress, steps and modes,
// which the two hooks fill during the calculation.
class CalcProjectTest : public SlotFixture {
 protected:
  static constexpr int slot = 0;

  void SetUp() override {
    SlotFixture::SetUp();
    store_ = std::make_unique<StoreFolder>();
    set_yearly_horizon(slot, 1, 3, 2001);
    ProjectData& d = data();
    d.image.productCount = 1;
    // The table has twenty initialised records although productCount is 1.
    d.products.resize(20);
    for (auto& p : d.products) init_product_record(p, 0, 0, 0, slot);
    d.currencies.resize(20);
    for (auto& c : d.currencies) init_currency_record(c, 1);
    d.image.currencyCount = 1;
    root_ = std::make_unique<InputItem>();
    d.inputRoot = root_.get();
    calcMode = 0;
    calcCancelled = 0;
    progress.clear();
    steps.clear();
    // Both hooks capture this, so they must be unset before the fixture dies; TearDown does that
    // first.
    set_calc_progress_hook([this](ResultNode* node, int phase, int) {
      // A nonzero phase is recorded as "r" and zero as "d", for example "21:1,1 d". The entry is
      // stored before onProgress runs, so a test's own hook already finds it in the list.
      progress.push_back(result_node_name(node) + (phase ? " r" : " d"));
      if (onProgress) onProgress(node, phase);
    });
    set_calc_step_trace([this](int step, int product) {
      steps.push_back(step);
      // Pushed together with the step, so the mode at an index is the calcMode in force at that
      // step.
      modes.push_back(calcMode);
      if (onStep) onStep(step, product);
    });
  }

  void TearDown() override {
    set_calc_progress_hook(nullptr);
    set_calc_step_trace(nullptr);
    calcMode = 0;
    calcCancelled = 0;
    ProjectData& d = data();
    // The trees belong to this fixture's members, so the slot drops its pointers before the base
    // class tears down and before those members are destroyed.
    d.inputRoot = nullptr;
    d.resultRoot = nullptr;
    d.economicSettings.reset();
    store_.reset();
    SlotFixture::TearDown();
  }

  ProjectSlot& s() { return slots[slot]; }
  ProjectData& data() { return slots[slot].data; }

  // Adds result nodes (group, key bytes...) with the nodes above them.
  void add_result_nodes(std::initializer_list<std::initializer_list<int>> nodes) {
    ProjectData& d = data();
    // The root, of group 19 and level 0, is made on the first call; later calls extend the same
    // tree.
    if (!d.resultRoot) {
      resultRoot_ = make_node(nullptr, 19, {}, 0);
      d.resultRoot = resultRoot_;
    }
    for (auto path : nodes) {
      auto it = path.begin();
      const int group = *it++;
      std::vector<int> key(it, path.end());
      // The path {21, 1, 3} gives the group node at level 1, key 1 at level 2 and key 1,3 at level
      // 3. A following {21, 1, 2} reuses the first two and adds only its last node. A path of just
      // a group, such as {20}, stops here.
      ResultNode* parent = child_of(d.resultRoot, group, {}, 1);
      std::vector<int> prefix;
      for (int b : key) {
        prefix.push_back(b);
        parent = child_of(parent, group, prefix, static_cast<int>(prefix.size()) + 1);
      }
    }
  }

  // Every node the driver's order marks with one product and no options.
  void add_plain_project_nodes() {
    add_result_nodes({{21, 1, 1}, {21, 1, 3}, {21, 1, 2}, {24, 3, 1},    {24, 3, 2}, {24, 2, 1}, {24, 2, 2}, {24, 2, 3},
                      {21, 2, 1}, {21, 2, 3}, {21, 2, 2}, {23, 1, 1},    {23, 1, 3}, {23, 1, 2}, {22, 1, 1}, {22, 1, 3},
                      {22, 1, 2}, {22, 1, 4}, {22, 1, 5}, {21, 3, 3},    {21, 3, 2}, {21, 3, 1}, {21, 4, 1}, {21, 4, 3},
                      {21, 4, 2}, {24, 1, 1}, {24, 1, 3}, {24, 1, 2},    {25, 3, 1}, {25, 1, 1}, {25, 1, 3}, {25, 1, 2},
                      {25, 7, 1}, {25, 2, 1}, {25, 2, 6}, {25, 6, 1, 1}, {26, 1, 1}, {26, 2, 1}, {20}});
  }

  // An item below the input root that no computation touches, holding an
  // array: the end of a run must release it.
  InputItem* add_item_with_array() {
    auto item = std::make_unique<InputItem>();
    item->kind = kindInvestment;
    item->calcArray.assign(12, 1.0);
    InputItem* raw = item.get();
    raw->parent = root_.get();
    // The item goes in front of the root's existing children.
    raw->nextSibling = root_->firstChild;
    root_->firstChild = raw;
    items_.push_back(std::move(item));
    return raw;
  }

  void enable_economic_analysis() {
    data().image.economicEnabled = 1;
    data().economicSettings = std::make_unique<EconomicSettings>();
    init_econ_settings(*data().economicSettings, slot);
  }

  void run(int mode) {
    // The mode is set just for this run and returns to 0 afterwards, so a test that needs the mode
    // of a step reads modes.
    calcMode = static_cast<std::int16_t>(mode);
    run_project_calculation(slot);
    calcMode = 0;
  }

  std::vector<std::string> progress;
  std::vector<int> steps;
  std::vector<int> modes;
  std::function<void(ResultNode*, int)> onProgress;
  std::function<void(int, int)> onStep;

  StoreFolder& store() { return *store_; }

 private:
  ResultNode* make_node(ResultNode* parent, int group, const std::vector<int>& key, int level) {
    auto node = std::make_unique<ResultNode>();
    node->group = static_cast<std::int16_t>(group);
    for (std::size_t i = 0; i < key.size() && i < resultKeyLength; ++i) {
      node->key[i] = static_cast<std::uint8_t>(key[i]);
    }
    node->level = static_cast<std::uint8_t>(level);
    node->nodeState = nodeStateCreated;
    node->parent = parent;
    ResultNode* raw = node.get();
    if (parent) {
      // Appended at the end: the search does not rely on the order.
      ResultNode** link = &parent->firstChild;
      while (*link) link = &(*link)->nextSibling;
      *link = raw;
      ++parent->childCount;
    }
    // Growing the vector moves the owning pointers, not the nodes, so raw and the tree's links
    // stay valid.
    nodes_.push_back(std::move(node));
    return raw;
  }

  ResultNode* child_of(ResultNode* parent, int group, const std::vector<int>& key, int level) {
    for (ResultNode* c = parent->firstChild; c; c = c->nextSibling) {
      bool same = c->group == group;
      // Only the bytes given are compared, so an empty key matches by group and level alone.
      for (std::size_t i = 0; same && i < key.size(); ++i) same = c->key[i] == key[i];
      if (same && c->level == level) return c;
    }
    return make_node(parent, group, key, level);
  }

  std::unique_ptr<StoreFolder> store_;
  std::unique_ptr<InputItem> root_;
  std::vector<std::unique_ptr<InputItem>> items_;
  std::vector<std::unique_ptr<ResultNode>> nodes_;
  ResultNode* resultRoot_ = nullptr;
};
