/*
 * Reads chart definitions from the graph file on first demand and keeps them on the node, so that
 * later calls return the same object without touching the file. Looking up, loading and dropping
 * share the node's two block pointers; the node owns the cached graph and callers only borrow it.
 * A borrowed pointer ends when its block is reset or replaced, so it must be fetched again after a
 * drop.
 */
#include "model/tree/graph_cache.h"

#include <cstring>
#include <memory>

CachedGraph* cached_graph(ResultNode* node, int variant) {
  if (!node) return nullptr;
  auto& block = variant == 2 ? node->yearGraph : node->periodGraph;
  // The cast gives null both for an empty block and for a block of another type; load_cached_graph
  // then replaces either one.
  return dynamic_cast<CachedGraph*>(block.get());
}

CachedGraph* load_cached_graph(ResultNode* node, int variant) {
  if (!node) return nullptr;
  if (CachedGraph* g = cached_graph(node, variant)) return g;
  auto cached = std::make_unique<CachedGraph>();
  const int number = variant == 2 ? node->yearTable : node->periodTable;
  GraphDefinition& d = cached->definition;
  bool read = false;
  if (open_graph_file()) {
    read = read_graph_record(number, reinterpret_cast<unsigned char*>(&d)) != 0;
    close_graph_file();
  }
  if (!read) {
    std::memset(static_cast<void*>(&d), 0, sizeof d);
    d.graphCode = static_cast<std::uint8_t>(number);
    d.chartFormat = 1;
  }
  // A per-period definition takes over the change chosen on the per-year one.
  if (variant == 1) {
    // Looks only at what is cached: a per-year graph loaded later does not change a per-period one
    // already made.
    if (CachedGraph* year = cached_graph(node, 2)) {
      d.extraSeriesChosen = year->definition.extraSeriesChosen;
      for (int k = 0; k < 5; ++k)
        d.extraSeriesSets[k].changePercent = year->definition.extraSeriesSets[k].changePercent;
    }
  }
  CachedGraph* raw = cached.get();
  (variant == 2 ? node->yearGraph : node->periodGraph) = std::move(cached);
  return raw;
}

int shown_variant(const ResultNode* node) { return node && node->showsYearTable == 1 ? 2 : 1; }

const GraphDefinition* shown_graph_definition(const ResultNode* node) {
  // The cache belongs to the node's display state, not to its data: a
  // reader of a const node may fill it.
  auto* n = const_cast<ResultNode*>(node);
  const CachedGraph* g = n ? load_cached_graph(n, shown_variant(n)) : nullptr;
  return g ? &g->definition : nullptr;
}

void drop_leading_column_graphs(ResultNode* first) {
  for (ResultNode* node = first; node; node = node->nextSibling) {
    drop_leading_column_graphs(node->firstChild);
    for (auto* block : {&node->periodGraph, &node->yearGraph}) {
      const auto* g = dynamic_cast<const CachedGraph*>(block->get());
      if (g && g->definition.leadColumn != 0) block->reset();
    }
  }
}
