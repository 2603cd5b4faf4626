// Finding a table in a project's results tree, as the tests that switch a
// table's inclusion need it.
#pragma once

#include <functional>

#include "model/tree/result_node.h"

namespace result_search {

inline constexpr int nodeStateIncluded = 5;  // a result table in the calculation
inline constexpr int nodeStateExcluded = 6;  // and left out
inline constexpr int fixedTitleList = 3;     // a table that cannot be left out

// The first node, depth first from the node and its siblings, that passes the test.
inline ResultNode* first_node(ResultNode* node, const std::function<bool(const ResultNode*)>& test) {
  for (; node; node = node->nextSibling) {
    if (test(node)) return node;
    if (ResultNode* found = first_node(node->firstChild, test)) return found;
  }
  return nullptr;
}

}  // namespace result_search
