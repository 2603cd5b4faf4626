// The graph records of the chart nodes: every chart node of a project with
// three products and two partners (and of a one-product project) has its
// records, each where its number says, and every series names a node of the
// results tree.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "model/tree/graph_definition.h"
#include "model/tree/result_tree.h"
#include "support/template_slot.h"

namespace {

constexpr int slot = 2;

// Walks siblings in a loop and children by recursion, so a chart comes before the charts beneath
// it and a null start gives an empty list. The pointers belong to the tree and hold only as long
// as its nodes do.
std::vector<const ResultNode*> chart_nodes(const ResultNode* first) {
  std::vector<const ResultNode*> out;
  for (const ResultNode* n = first; n; n = n->nextSibling) {
    if (n->nodeKind == nodeKindChart) out.push_back(n);
    const auto below = chart_nodes(n->firstChild);
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

// The bytes are set to 0xEE first, so a field the read leaves untouched cannot pass for a zero
// from the file. The checks are EXPECT because ASSERT returns without a value, which is not
// allowed in a function that returns a record; after a failed read the caller goes on with
// whatever bytes are there.
GraphDefinition record(int n) {
  GraphDefinition g;
  std::memset(static_cast<void*>(&g), 0xEE, sizeof g);
  EXPECT_EQ(open_graph_file(), 1);
  EXPECT_EQ(read_graph_record(n, reinterpret_cast<unsigned char*>(&g)), 1) << "record " << n;
  close_graph_file();
  return g;
}

// Binary mode keeps the bytes as stored, which the offsets computed from record numbers rely on. A
// file that cannot be opened gives an empty string, and the size check in the test then stops it.
std::string file_bytes() {
  std::ifstream in(TemplateSlot::serverFolder() + graphFileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GraphRecordsTest : public ::testing::TestWithParam<int> {
 protected:
  TemplateSlot t{slot};
};

TEST_P(GraphRecordsTest, EveryChartNodeHasItsRecordsAndEverySeriesItsNode) {
  const int products = GetParam();
  ASSERT_TRUE(t.loaded());
  t.setHorizon(1, 5);
  t.setProducts(products);
  if (products > 1) t.setPartners(2);
  slots[slot].data.image.economicEnabled = 1;
  ASSERT_EQ(build_result_tree(20, 0, slot), 1);
  const std::vector<const ResultNode*> charts = chart_nodes(slots[slot].data.resultRoot);
  ASSERT_GE(charts.size(), 20u);
  const std::string bytes = file_bytes();
  std::set<int> groups;
  for (const ResultNode* c : charts) {
    groups.insert(c->group);
    for (int number : {static_cast<int>(c->periodTable), static_cast<int>(c->yearTable)}) {
      SCOPED_TRACE("chart " + std::to_string(c->group) + " record " + std::to_string(number));
      // Records count from 1 and number n starts at byte (n - 1) * graphRecordSize, so record 3
      // follows two whole records. A number of 0 would turn into a huge offset below, hence the
      // ASSERT.
      ASSERT_GE(number, 1);
      const GraphDefinition g = record(number);
      // The unary plus hands gtest a promoted copy instead of a reference to the field, and a
      // byte-sized value then prints as a number.
      EXPECT_EQ(+g.graphCode, number);
      ASSERT_GE(bytes.size(), static_cast<std::size_t>(number) * graphRecordSize);
      EXPECT_EQ(std::memcmp(bytes.data() + static_cast<std::size_t>(number - 1) * graphRecordSize, &g, graphRecordSize),
                0);
      // The node's copies of the record.
      EXPECT_EQ(+c->graphKind, g.extraSetCount);
      EXPECT_EQ(+c->graphOption, g.comparableChart);
      // The change dialog is offered exactly where there are changes.
      EXPECT_EQ(+g.seriesDialogAllowed, g.extraSetCount > 0 ? 1 : 0);
      int entries = 0;
      for (const GraphRowEntry& e : g.rowEntries) {
        // An entry with group 0 is unused and does not count towards the minimum of one below.
        if (e.sourceGroup == 0) continue;
        ++entries;
        // Kind 8 counts as an entry but is not looked up in the tree.
        if (e.columnKind == 8) continue;
        ResultKey key;
        // A zero byte in the entry's key stands for the chart's own byte at that place: entry key
        // 0, 1, 0, 0 under a chart with key 3, 0, 0, 0 looks for 3, 1, 0, 0. One record can so
        // serve charts with different keys.
        for (int i = 0; i < 4; ++i) key.bytes[i] = e.sourceKey[i] != 0 ? e.sourceKey[i] : c->key[i];
        const ResultNode* source = find_result_node(resultTreeResults, e.sourceGroup, key, slot);
        ASSERT_NE(source, nullptr) << "series row " << e.rowKeys[0] << " of group " << e.sourceGroup;
        EXPECT_EQ(source->nodeKind, nodeKindTable);
        EXPECT_EQ(+e.entryTable, 0);
      }
      EXPECT_GE(entries, 1);
    }
  }
  // Comparing whole sets catches a group without charts as well as a chart in an unexpected group.
  EXPECT_EQ(groups, (std::set<int>{21, 22, 23, 24, 25, 26, 27}));
}

INSTANTIATE_TEST_SUITE_P(Products, GraphRecordsTest, ::testing::Values(1, 3));

// Records read back as they are written in resources/graphs/q3_graph.txt.
TEST(GraphRecords, ReadBackFieldByField) {
  TemplateSlot t{slot};
  ASSERT_TRUE(t.loaded());
  const GraphDefinition npv = record(44);
  EXPECT_EQ(+npv.chartFormat, 5);
  EXPECT_EQ(+npv.chartKind, 2);
  EXPECT_EQ(+npv.curveCount, 1);
  EXPECT_EQ(+npv.seriesCount, 2);
  EXPECT_EQ(+npv.valueColumnKind, 8);
  EXPECT_EQ(+npv.rangeColumnKind, 8);
  EXPECT_DOUBLE_EQ(+npv.rangeFrom, 0.0);
  EXPECT_DOUBLE_EQ(+npv.rangeTo, 20.0);
  // Entry 0 is of kind 8, which the tree lookup above passes over; entry 1 is the one that has to
  // name a table node.
  EXPECT_EQ(+npv.rowEntries[0].columnKind, 8);
  EXPECT_EQ(+npv.rowEntries[1].columnKind, 2);
  EXPECT_EQ(+npv.rowEntries[1].rowKeys[0], 438);
  EXPECT_EQ(+npv.rowEntries[1].rowSubKeys[0], 3);
  EXPECT_EQ(+npv.rowEntries[1].sourceGroup, 25);
  EXPECT_EQ(+npv.rowEntries[1].sourceKey[0], 2);
  EXPECT_EQ(+npv.rowEntries[1].sourceKey[1], 1);
  EXPECT_EQ(+npv.extraSetCount, 3);
  EXPECT_EQ(+npv.extraSeriesSets[1].rowKeys[0], 349);
  EXPECT_EQ(+npv.extraSeriesSets[1].changePercent, 10);
  // The costs change with their own tax effect, the investment with that
  // of its depreciation.
  EXPECT_EQ(+npv.extraSeriesSets[1].seriesVariant, 3);
  EXPECT_EQ(+npv.extraSeriesSets[2].rowKeys[0], 402);
  EXPECT_EQ(+npv.extraSeriesSets[2].seriesVariant, 2);
  EXPECT_EQ(+npv.matrixEntry, 57);
  // The character converts to its code, 45, so this reads record 45.
  const GraphDefinition irr = record('-');
  EXPECT_EQ(+irr.chartKind, 3);
  EXPECT_EQ(+irr.curveCount, 4);
  EXPECT_EQ(+irr.seriesCount, 4);
  EXPECT_DOUBLE_EQ(+irr.rangeFrom, -2.0);
  EXPECT_DOUBLE_EQ(+irr.rangeTo, 2.0);
  const GraphDefinition loans = record(11);
  EXPECT_EQ(+loans.seriesCountAlt, 4);
  EXPECT_EQ(+loans.scaleKind, 1);
  EXPECT_EQ(+loans.valueColumnKind, 0);
  EXPECT_EQ(+loans.rowEntries[3].rowKeys[0], 322);
  EXPECT_EQ(+loans.rowEntries[3].rowKeys[1], 314);
  EXPECT_EQ(+loans.rowEntries[3].keyDepth, 1);
  const GraphDefinition shares = record(7);
  EXPECT_EQ(+shares.chartFormat, 0);
  EXPECT_EQ(+shares.scaleKind, 2);
  const GraphDefinition perProduct = record(17);
  EXPECT_EQ(+perProduct.chartKind, 4);
  EXPECT_EQ(+perProduct.seriesCount, 0);
  const GraphDefinition window = record(12);
  EXPECT_EQ(+window.chartKind, 5);
  EXPECT_EQ(+window.valueColumnKind, 10);
  const GraphDefinition income = record(21);
  EXPECT_EQ(+income.chartKind, 6);
  EXPECT_EQ(+income.valueColumnKind, 9);
  const GraphDefinition triples = record(24);
  EXPECT_EQ(+triples.chartKind, 1);
  for (int n : {86, 87}) EXPECT_EQ(+record(n).chartKind, n == 86 ? 7 : 8);
  for (int n : {91, 92, 93}) EXPECT_EQ(+record(n).unitLine, 11);
  EXPECT_EQ(+record(94).valueColumnKind, 10);
  // A record between two charts is empty: reading it gives graph code 0.
  EXPECT_EQ(+record(30).graphCode, 0);
}

}  // namespace
