// The results tree that build_result_tree makes from the result definitions
// of the standard template: its nodes, their table numbers and their year
// variants, for one product, several products and two partners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/project_slot.h"
#include "model/tree/graph_definition.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "support/template_slot.h"

namespace {

constexpr int slot = 3;

ResultNode* node(int group, std::initializer_list<int> key) {
  return find_result_node(resultTreeResults, group, ResultKey(key), slot);
}

std::vector<int> child_keys(const ResultNode* parent) {
  std::vector<int> keys;
  for (const ResultNode* c = parent->firstChild; c; c = c->nextSibling) keys.push_back(c->key[c->level - 2]);
  return keys;
}

struct Tables {
  int period, year;
};

class ResultTreeTest : public ::testing::Test {
 protected:
  TemplateSlot t{slot};
  ProjectSlot& s() { return slots[slot]; }
  void build() {
    ASSERT_TRUE(t.loaded());
    ASSERT_EQ(build_result_tree(20, 0, slot), 1);
  }
  void expect_tables(int group, std::initializer_list<int> key, Tables expected) {
    const ResultNode* n = node(group, key);
    ASSERT_NE(n, nullptr) << "group " << group;
    EXPECT_EQ(n->nodeKind, nodeKindTable);
    EXPECT_EQ(n->periodTable, expected.period) << "group " << group;
    EXPECT_EQ(n->yearTable, expected.year) << "group " << group;
  }
};

// The nodes that the calculation driver marks around its steps (group and
// key bytes before the first 0), which every project of these options has.
TEST_F(ResultTreeTest, TheDriverFindsItsNodesInAOneProductProject) {
  t.setHorizon(2, 8);
  t.setProducts(1);
  build();
  struct Step {
    int group;
    std::vector<int> key;
  };
  const Step steps[] = {
      {21, {1, 1}}, {21, {1, 3}}, {21, {1, 2}}, {24, {3, 1}},    {24, {3, 2}}, {24, {2, 1}}, {24, {2, 2}}, {24, {2, 3}},
      {21, {2, 1}}, {21, {2, 3}}, {21, {2, 2}}, {23, {1, 1}},    {23, {1, 3}}, {23, {1, 2}}, {22, {1, 1}}, {22, {1, 3}},
      {22, {1, 2}}, {22, {1, 4}}, {22, {1, 5}}, {21, {3, 3}},    {21, {3, 2}}, {21, {3, 1}}, {21, {4, 1}}, {21, {4, 3}},
      {21, {4, 2}}, {24, {1, 1}}, {24, {1, 3}}, {24, {1, 2}},    {25, {3, 1}}, {25, {1, 1}}, {25, {1, 3}}, {25, {1, 2}},
      {25, {7, 1}}, {25, {2, 1}}, {25, {2, 6}}, {25, {6, 1, 1}}, {26, {1, 1}}, {26, {2, 1}}, {20, {}},
  };
  for (const Step& step : steps) {
    ResultKey key;
    for (std::size_t i = 0; i < step.key.size(); ++i) key.bytes[i] = static_cast<std::uint8_t>(step.key[i]);
    EXPECT_NE(find_result_node(resultTreeResults, step.group, key, slot), nullptr)
        << "group " << step.group << " key " << (step.key.empty() ? 0 : step.key[0]) << "."
        << (step.key.size() > 1 ? step.key[1] : 0);
  }
  // Groups 22 branches 2, 3 and 4 exist only with several products; 23/1
  // is the product, cloned from the definition 23/2 with n = 1.
  EXPECT_EQ(node(22, {2}), nullptr);
  EXPECT_EQ(node(22, {3}), nullptr);
  EXPECT_EQ(node(22, {4}), nullptr);
  EXPECT_EQ(node(22, {5}), nullptr) << "no cost centres";
  EXPECT_EQ(node(27, {}), nullptr) << "no economic analysis";
  // The product and the two charts of sales and quantities.
  EXPECT_EQ(child_keys(node(23, {})), (std::vector<int>{1, 40, 41}));
  EXPECT_EQ(node(23, {40})->nodeKind, nodeKindChart);
  EXPECT_EQ(node(23, {1})->titleList, 1);
  EXPECT_EQ(node(23, {1})->titleNumber, s().data.products[0].image.nameNumber);
  // Table numbers as the driver writes them (hand count of the driver's
  // order): product tables 101..103, yearly 104..106 with one product.
  expect_tables(23, {1, 1}, {101, 104});
  expect_tables(23, {1, 3}, {102, 105});
  expect_tables(23, {1, 2}, {103, 106});
  expect_tables(21, {1, 1}, {1, 4});
  expect_tables(21, {1, 3}, {2, 5});
  expect_tables(21, {1, 2}, {3, 6});
  expect_tables(22, {1, 1}, {23, 28});
  expect_tables(22, {1, 3}, {24, 29});
  expect_tables(22, {1, 2}, {25, 30});
  expect_tables(22, {1, 4}, {26, 31});
  expect_tables(22, {1, 5}, {27, 32});
  expect_tables(25, {3, 1}, {65, 65});
  expect_tables(25, {2, 1}, {57, 58});
  expect_tables(25, {7, 1}, {69, 69});
  // The group nodes are the project's result group nodes.
  for (int group = 20; group <= 26; ++group) EXPECT_EQ(s().data.resultGroupNodes[group - 20], node(group, {}));
  EXPECT_EQ(s().data.resultRoot->titleNumber, 209);
  EXPECT_EQ(s().data.resultRoot->rootFlag, 1);
  EXPECT_EQ(s().data.resultRoot->nodeState, nodeStateRoot);
}

TEST_F(ResultTreeTest, ThreeProductsWithAllocationKeys) {
  t.setHorizon(1, 6);
  t.setProducts(3);
  s().data.image.allocationKeysEnabled = 1;
  build();
  const int n = 3;
  // All-products cost tables 22: 2,x: block j = variant order (total,
  // local, foreign, A, B) of N + 1 tables from tableMarkA (base - 1).
  expect_tables(22, {2, 1}, {1, 1 + 5 * (n + 1)});
  expect_tables(22, {2, 3}, {1 * (n + 1) + 1, 1 * (n + 1) + 1 + 5 * (n + 1)});
  expect_tables(22, {2, 2}, {2 * (n + 1) + 1, 2 * (n + 1) + 1 + 5 * (n + 1)});
  expect_tables(22, {2, 5}, {4 * (n + 1) + 1, 4 * (n + 1) + 1 + 5 * (n + 1)});
  // Per-product cost tables 22: 3,p,x.
  EXPECT_EQ(child_keys(node(22, {3})), (std::vector<int>{1, 2, 3}));
  for (int p = 1; p <= n; ++p) {
    EXPECT_EQ(node(22, {3, p})->titleNumber, s().data.products[static_cast<std::size_t>(p - 1)].image.nameNumber);
    expect_tables(22, {3, p, 1}, {1 + p, 1 + p + 5 * (n + 1)});
    expect_tables(22, {3, p, 2}, {2 * (n + 1) + 1 + p, 2 * (n + 1) + 1 + p + 5 * (n + 1)});
    // Allocated tables 22: 4,p,x: N tables per block from tableMarkB.
    expect_tables(22, {4, p, 1}, {p, p + 5 * n});
    expect_tables(22, {4, p, 3}, {n + p, n + p + 5 * n});
    // Product tables 23: p+1,x: 101 + (t - 1) n + p - 1, years after 3n.
    expect_tables(23, {p + 1, 1}, {100 + p, 100 + 3 * n + p});
    expect_tables(23, {p + 1, 3}, {100 + n + p, 100 + 4 * n + p});
    expect_tables(23, {p + 1, 2}, {100 + 2 * n + p, 100 + 5 * n + p});
    EXPECT_EQ(node(23, {p + 1})->titleNumber, s().data.products[static_cast<std::size_t>(p - 1)].image.nameNumber);
    // Tables 88, 89 and 70/71 per product: two numbers each from their base.
    expect_tables(25, {4, p + 1}, {2 * p - 1, 2 * p});
    expect_tables(25, {5, p + 1}, {2 * p - 1, 2 * p});
    expect_tables(25, {6, p + 1, 1}, {2 * p - 1, 2 * p});
  }
  expect_tables(23, {1, 1}, {33, 36});
  expect_tables(23, {1, 3}, {34, 37});
  expect_tables(23, {1, 2}, {35, 38});
  expect_tables(25, {4, 1}, {89, 89});
  expect_tables(25, {5, 1}, {88, 88});
  expect_tables(25, {6, 1, 1}, {70, 71});
}

TEST_F(ResultTreeTest, SeveralProductsWithoutAllocationKeys) {
  t.setProducts(2);
  build();
  EXPECT_NE(node(22, {2}), nullptr);
  EXPECT_NE(node(22, {3, 2}), nullptr);
  EXPECT_EQ(node(22, {4}), nullptr);
  EXPECT_NE(node(25, {4, 3}), nullptr);
  EXPECT_EQ(node(25, {5}), nullptr);
  EXPECT_EQ(child_keys(node(25, {6})), (std::vector<int>{1}));
}

TEST_F(ResultTreeTest, TwoPartners) {
  t.setProducts(1);
  t.setPartners(2);
  build();
  // The partners' nodes 25: 2,8 and 2,9 with their tables 2,8,1 and 2,9,1
  // (1 and 3, 2 and 4 from tableMarkC), after the return tables and their
  // charts; each partner's chart keeps its graph records.
  EXPECT_EQ(child_keys(node(25, {2})), (std::vector<int>{1, 2, 3, 6, 7, 8, 9}));
  const ResultNode* partnerChart = node(25, {2, 9, 2});
  ASSERT_NE(partnerChart, nullptr);
  EXPECT_EQ(partnerChart->nodeKind, nodeKindChart);
  EXPECT_EQ(partnerChart->periodTable, 49);
  EXPECT_EQ(partnerChart->yearTable, 50);
  for (int p = 1; p <= 2; ++p) {
    const ResultNode* partner = node(25, {2, p + 7});
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->titleList, 2);
    EXPECT_EQ(partner->titleNumber, s().data.partners[static_cast<std::size_t>(p - 1)].image.nameNumber);
    expect_tables(25, {2, p + 7, 1}, {p, 2 + p});
  }
}

TEST_F(ResultTreeTest, OptionsAddTheirBranches) {
  t.setProducts(1);
  s().data.image.costCentresEnabled = 1;
  s().data.image.economicEnabled = 1;
  build();
  // Section 5: twelve numbers per tree from tableMarkD - 1.
  expect_tables(22, {5, 1, 1}, {1, 1});
  expect_tables(22, {5, 1, 2}, {2, 8});
  expect_tables(22, {5, 1, 4}, {3, 9});
  expect_tables(22, {5, 1, 3}, {4, 10});
  expect_tables(22, {5, 7, 6}, {78, 84});
  expect_tables(27, {2}, {72, 72});
  expect_tables(27, {1, 1}, {73, 73});
  expect_tables(27, {3}, {74, 74});
  expect_tables(27, {4, 1}, {90, 90});
  EXPECT_EQ(s().data.resultGroupNodes[7], node(27, {}));
}

TEST_F(ResultTreeTest, YearVariants) {
  t.setProducts(1);
  // Ten yearly production periods over ten production years.
  t.setHorizon(1, 10);
  build();
  EXPECT_EQ(node(22, {1, 1})->hasYearVariant, 0) << "group 22 when periods and years agree";
  EXPECT_EQ(node(21, {1, 1})->hasYearVariant, 0) << "no yearly tables";
  EXPECT_EQ(node(25, {3, 1})->hasYearVariant, 0);
  chartRefreshPending = 0;
  free_result_tree(2, &s().data.resultRoot, slot);
  EXPECT_EQ(chartRefreshPending, 1) << "freeing a results tree in mode 2 asks for a chart refresh";
  EXPECT_EQ(s().data.resultGroupNodes[2], nullptr);
  chartRefreshPending = 0;
  // Twenty half-yearly production periods over ten years.
  HorizonHeader& h = s().data.horizon();
  h.productionPeriods = 20;
  h.periodCount = 21;
  h.yearlyTables = 1;
  build();
  EXPECT_EQ(node(22, {1, 1})->hasYearVariant, 1);
  EXPECT_EQ(node(21, {1, 1})->hasYearVariant, 1);
  EXPECT_EQ(node(25, {7, 1})->hasYearVariant, 0);
  EXPECT_EQ(node(26, {1, 1})->hasYearVariant, 0);
}

TEST_F(ResultTreeTest, AnExistingTreeIsKept) {
  t.setProducts(1);
  build();
  ResultNode* root = s().data.resultRoot;
  EXPECT_EQ(build_result_tree(20, 0, slot), 0);
  EXPECT_EQ(s().data.resultRoot, root);
}

TEST_F(ResultTreeTest, ChartNodesCarryTheirGraphData) {
  ASSERT_TRUE(t.loaded());
  int charts = 0;
  std::vector<const ResultNode*> stack{s().data.resultTemplateRoot};
  while (!stack.empty()) {
    const ResultNode* n = stack.back();
    stack.pop_back();
    if (n->nodeKind == nodeKindChart) {
      ++charts;
      GraphDefinition graph{};
      ASSERT_EQ(open_graph_file(), 1);
      ASSERT_EQ(read_graph_record(n->yearTable, reinterpret_cast<unsigned char*>(&graph)), 1);
      close_graph_file();
      EXPECT_EQ(n->graphOption, graph.comparableChart) << "graph record " << int(n->yearTable) << " was read";
      EXPECT_EQ(n->graphKind, graph.extraSetCount) << "graph record " << int(n->yearTable);
    }
    for (const ResultNode* c = n->firstChild; c; c = c->nextSibling) stack.push_back(c);
  }
  EXPECT_GE(charts, 2);
}

TEST_F(ResultTreeTest, GraphRecordsAreReadWhole) {
  ASSERT_TRUE(t.loaded());
  ASSERT_EQ(open_graph_file(), 1);
  GraphDefinition graph{};
  EXPECT_EQ(read_graph_record(1, reinterpret_cast<unsigned char*>(&graph)), 1);
  EXPECT_EQ(graph.graphCode, 1);
  EXPECT_EQ(read_graph_record(0, reinterpret_cast<unsigned char*>(&graph)), 0) << "there is no record 0";
  EXPECT_EQ(read_graph_record(200, reinterpret_cast<unsigned char*>(&graph)), 0) << "beyond the end of the file";
  close_graph_file();
}

TEST_F(ResultTreeTest, RemovingNodesUnlinksThem) {
  t.setProducts(1);
  t.setPartners(2);
  build();
  ResultNode* partners = node(25, {2, 8});
  remove_result_nodes(partners, 2, slot);
  // The two tables of returns and their three charts stay.
  EXPECT_EQ(child_keys(node(25, {2})), (std::vector<int>{1, 2, 3, 6, 7}));
  EXPECT_EQ(node(25, {2})->childCount, 5);
}

}  // namespace
