// Making result nodes and cloning the result definitions into the results
// tree of a project, numbered by its products and partners.
#include <algorithm>

#include "model/project_slot.h"
#include "model/tree/result_tree.h"
#include "model/tree/sibling_chain.h"

namespace {

// Builds the results tree of a project by cloning nodes of the definition tree. build_result_tree
// decides which branches the project needs and calls clone_result_branch for them, once per
// product or partner where a branch repeats. clone_result_definition copies a definition into a
// record, number_record adapts its key, title and table numbers, and create_result_node makes the
// node and links it in sorted order. Parents are looked up by key in the tree under construction,
// so they have to be created before their children.
int result_sort_value(const ResultNode* node) {
  if (node->level <= 1) return node->group;
  // At level 3 this is key[1], the byte in which the siblings of that level differ.
  return node->key[node->level - 2];
}

// The node's group, level and key must be set before this call, since the sort value is read from
// them. The first child turns its parent into a group, whatever kind the parent was created with.
void link_result_sorted(ResultNode* parent, ResultNode* node) {
  node->parent = parent;
  if (!parent->firstChild) {
    parent->firstChild = node;
    parent->nodeKind = nodeKindGroup;
  } else {
    link_sibling_sorted(parent, node, result_sort_value);
  }
  ++parent->childCount;
}

ResultNode* make_root(int titleNumber, int shape) {
  auto* root = new ResultNode;
  root->group = 19;
  root->titleList = 4;
  root->titleNumber = titleNumber;
  root->showsYearTable = 1;
  root->nodeState = nodeStateRoot;
  root->nodeKind = shape != 0 ? nodeKindTable : nodeKindChart;
  std::fill(std::begin(root->displayFlags), std::end(root->displayFlags), std::int16_t{1});
  root->compareSlotA = -1;
  root->compareSlotB = -1;
  return root;
}

// Exchanges the key values 2 and 3 (foreign and local): the tables of one
// variant block come in the order total, local, foreign, total-A, total-B.
int variant_index(int keyByte) {
  if (keyByte == 2) return 3;
  if (keyByte == 3) return 2;
  return keyByte;
}

// Product numbers start at 1. A number outside the list gives name 0.
std::int32_t product_name(const ProjectData& data, int n) {
  const int index = n - 1;
  if (index < 0 || index >= static_cast<int>(data.products.size())) return 0;
  return data.products[static_cast<std::size_t>(index)].image.nameNumber;
}

std::int32_t partner_name(const ProjectData& data, int n) {
  const int index = n - 1;
  if (index < 0 || index >= static_cast<int>(data.partners.size())) return 0;
  return data.partners[static_cast<std::size_t>(index)].image.nameNumber;
}

// Table numbers are stored in one byte; a value above the range stops at 255 instead of wrapping,
// so 260 does not become 4.
std::uint8_t table_byte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// The numbering of a node made for product or partner n (definitions keep the
// numbers of a one-product project).
void number_record(ResultDefinitionRecord& r, const ResultNode* definition, int n, const ProjectData& data) {
  const int products = data.productCount();
  const int partners = data.image.partnerCount;
  const bool table = definition->nodeKind == nodeKindTable;
  const int key0 = definition->key[0];
  if (r.group == 22 && key0 == 2) {
    if (definition->key[1] != 0 && table) {
      const int t = variant_index(definition->key[1]);
      // Each variant block holds one total table and one per product. With 2 products the totals
      // are tables 1, 4, 7, 10 and 13, and the yearly tables follow 15 later, so table 4 pairs
      // with 19.
      r.periodTable = table_byte((t - 1) * (products + 1) + 1);
      r.yearTable = table_byte(r.periodTable + 5 * (products + 1));
    }
  } else if (r.group == 22 && (key0 == 3 || key0 == 4)) {
    r.key[1] = static_cast<std::uint8_t>(n);
    if (r.titleList == 1) r.titleNumber = product_name(data, n);
    if (definition->key[2] != 0 && table) {
      const int t = variant_index(definition->key[2]);
      if (key0 == 3) {
        // The product tables fill the places behind the total of their block: with 2 products and
        // t = 2 the total is 4 and the products get 5 and 6.
        r.periodTable = table_byte((t - 1) * (products + 1) + 1 + n);
        r.yearTable = table_byte(r.periodTable + 5 * (products + 1));
      } else {
        // These blocks have no total, so they are only as long as the product count: with 2
        // products, t = 2 and n = 1 give table 3 and yearly table 13.
        r.periodTable = table_byte((t - 1) * products + n);
        r.yearTable = table_byte(r.periodTable + 5 * products);
      }
    }
  } else if (r.group == 23 && key0 == 2) {
    r.key[0] = static_cast<std::uint8_t>(n);
    // With several products key 1 is the common branch and product i is cloned with n = i + 1,
    // hence the step back. A single product is cloned with n = 1 and uses it directly.
    if (r.titleList == 1) r.titleNumber = product_name(data, products < 2 ? n : n - 1);
    if (table && n > 1) {
      // Per-product tables: the blocks total, local, foreign per period,
      // then the same per year, one table per product in each block.
      const int k = definition->key[1];
      const int t = k == 2 ? 3 : k == 3 ? 2 : k;
      // With 3 products the period tables run from 101 to 109 and the yearly ones from 110. The
      // first product has n = 2, so t = 1 gives 101 and 110, and t = 2 gives 104 and 113.
      r.periodTable = table_byte((t - 1) * products + 101 + n - 2);
      r.yearTable = table_byte((t + 2) * products + 101 + n - 2);
    }
  } else if (r.group == 25 && (key0 == 4 || key0 == 5 || key0 == 6)) {
    // Key 1 at this level stays with the common node, so product 1 gets key 2.
    r.key[1] = static_cast<std::uint8_t>(n + 1);
    if (r.titleList == 1) r.titleNumber = product_name(data, n);
    // Below keys 4 and 5 nodes of every kind are renumbered, below key 6 only tables.
    if (n != 0 && (key0 != 6 || table)) {
      // Period and yearly tables alternate: product 1 has 1 and 2, product 3 has 5 and 6.
      r.periodTable = table_byte(2 * n - 1);
      r.yearTable = table_byte(2 * n);
    }
  } else if (r.group == 25 && key0 == 8) {
    // A partner's tables hang below the node 25: 2 as its key 2, n + 7.
    const std::uint8_t below = definition->key[1];
    std::fill(std::begin(r.key), std::end(r.key), std::uint8_t{0});
    r.key[0] = 2;
    r.key[1] = static_cast<std::uint8_t>(n + 7);
    r.key[2] = below;
    if (r.titleList == 2) r.titleNumber = partner_name(data, n);
    if (n != 0 && table) {
      // All period tables come first, then the yearly ones: with 3 partners, partner 2 has tables
      // 2 and 5.
      r.periodTable = table_byte(n);
      r.yearTable = table_byte(partners + n);
    }
  }
}

// Works on a record, so the definition keeps its own numbers. The node is created before the
// recursion because each child finds its parent by the renumbered key. Without recursion the
// numbers are copied unchanged.
void clone_result_definition(const ResultNode* definition, int recursive, int n, int slot) {
  const ProjectData& data = slots[slot].data;
  ResultDefinitionRecord record{};
  record.group = definition->group;
  std::copy(std::begin(definition->key), std::end(definition->key), record.key);
  record.periodTable = definition->periodTable;
  record.yearTable = definition->yearTable;
  record.titleList = definition->titleList;
  record.titleNumber = definition->titleNumber;
  record.rootCode = definition->rootCode;
  // A group definition also gives shape 0 and is first created as a chart; it becomes a group
  // again when its first child is linked.
  record.shape = definition->nodeKind == nodeKindTable ? 1 : 0;
  if (recursive) number_record(record, definition, n, data);
  create_result_node(resultTreeResults, record, definition->graphKind, definition->graphNumbers,
                     definition->graphOption, slot);
  if (recursive) {
    for (const ResultNode* child = definition->firstChild; child; child = child->nextSibling) {
      clone_result_definition(child, recursive, n, slot);
    }
  }
}

}  // namespace

// Returns null and creates nothing if the parent is not in the tree yet. A key starting with 0
// hangs the node directly below the root; otherwise the parent's key is the node's key without its
// last non-zero byte, so 2, 9, 1 looks for 2, 9.
ResultNode* create_result_node(int tree, ResultDefinitionRecord record, int graphKind,
                               const std::int16_t graphNumbers[5], int graphOption, int slot) {
  if (slot < 0 || slot >= slotCount) return nullptr;
  ProjectData& data = slots[slot].data;
  const bool results = tree != resultTreeDefinitions;
  ResultNode* parent;
  if (record.key[0] == 0) {
    parent = results ? data.resultRoot : data.resultTemplateRoot;
  } else {
    ResultKey shortened;
    std::copy(std::begin(record.key), std::end(record.key), shortened.bytes);
    int last = resultKeyLength - 1;
    while (last > 0 && shortened.bytes[last] == 0) --last;
    shortened.bytes[last] = 0;
    parent = find_result_node(results ? resultTreeResults : resultTreeDefinitions, record.group, shortened, slot);
  }
  if (!parent) return nullptr;

  auto* node = new ResultNode;
  node->group = record.group;
  node->level = static_cast<std::uint8_t>(parent->level + 1);
  // Copies only the bytes that belong to the node's level: none at level 1, one at level 2, two at
  // level 3.
  for (int i = 0; i + 2 <= node->level && i < resultKeyLength; ++i) node->key[i] = record.key[i];
  node->periodTable = record.periodTable;
  node->yearTable = record.yearTable;
  node->titleList = record.titleList;
  node->titleNumber = record.titleNumber;
  node->rootCode = record.rootCode;
  link_result_sorted(parent, node);

  node->rootFlag = 0;
  node->showsYearTable = 1;
  // result_node_applies reads the group and the key, so both must be filled in by now.
  node->hasYearVariant = static_cast<std::int16_t>(results ? result_node_applies(node, slot) : 0);
  node->nodeState = nodeStateCreated;
  node->nodeKind = record.shape == 0 ? nodeKindChart : nodeKindTable;
  std::fill(std::begin(node->displayFlags), std::end(node->displayFlags), std::int16_t{1});
  node->graphKind = static_cast<std::int16_t>(graphKind);
  for (int i = 0; i < 5; ++i) node->graphNumbers[i] = graphNumbers ? graphNumbers[i] : std::int16_t{0};
  node->graphOption = static_cast<std::int16_t>(graphOption);
  node->compareSlotA = -1;
  node->compareSlotB = -1;
  // Codes 50 to 57 map to entries 0 to 7; a later node with the same code replaces the earlier
  // one.
  if (results && node->rootCode >= 50 && node->rootCode <= 57) data.resultGroupNodes[node->rootCode - 50] = node;
  return node;
}

// A branch without a definition is skipped silently, so the caller cannot tell from here that
// nothing was cloned.
void clone_result_branch(int group, const std::uint8_t* key, int recursive, int n, int slot) {
  const ResultNode* definition = find_result_node(resultTreeDefinitions, group, key, slot);
  if (definition) clone_result_definition(definition, recursive, n, slot);
}

// Returns 0 and keeps the present tree if it already contains group g. Otherwise the old tree is
// freed and all groups are built anew, not just g, and the result is 1.
int build_result_tree(int g, int, int slot) {
  if (slot < 0 || slot >= slotCount) return 0;
  ProjectData& data = slots[slot].data;
  if (data.resultRoot) {
    if (find_result_node(resultTreeResults, g, nullptr, slot)) return 0;
    free_result_tree(0, &data.resultRoot, slot);
  }
  ResultNode* root = make_root(209, 1);
  root->rootFlag = 1;
  root->hasYearVariant = data.horizon().yearlyTables;
  root->nodeKind = nodeKindTable;
  data.resultRoot = root;

  const int products = data.productCount();
  const int partners = data.image.partnerCount;
  const bool allocation = data.image.allocationKeysEnabled != 0;
  auto clone = [slot](int group, std::initializer_list<int> key, int recursive, int n) {
    clone_result_branch(group, ResultKey(key), recursive, n, slot);
  };
  clone(20, {}, 1, 0);
  clone(21, {}, 1, 0);
  clone(22, {}, 0, 0);
  clone(22, {1}, 1, 0);
  if (products > 1) {
    clone(22, {2}, 1, 0);
    clone(22, {3}, 0, 0);
    // Node 3 was cloned alone above; its one product definition 3, 1 is now repeated, and
    // number_record gives the copy for product i the key 3, i.
    for (int i = 1; i <= products; ++i) clone(22, {3, 1}, 1, i);
    if (allocation) {
      clone(22, {4}, 0, 0);
      for (int i = 1; i <= products; ++i) clone(22, {4, 1}, 1, i);
    }
  }
  if (data.image.costCentresEnabled != 0) clone(22, {5}, 1, 0);
  // The charts of the production costs and of production and sales.
  clone(22, {6}, 0, 0);
  clone(22, {7}, 0, 0);
  clone(23, {}, 0, 0);
  if (products < 2) {
    // A single product gets no common branch and takes key 1 itself. With n = 1 its tables keep
    // the numbers of the definition.
    clone(23, {2}, 1, 1);
  } else {
    clone(23, {1}, 1, 0);
    for (int i = 1; i <= products; ++i) clone(23, {2}, 1, i + 1);
  }
  clone(23, {40}, 0, 0);
  clone(23, {41}, 0, 0);
  clone(24, {}, 1, 0);
  clone(25, {}, 0, 0);
  clone(25, {1}, 1, 0);
  clone(25, {2}, 1, 0);
  if (data.image.jvEnabled == 1) {
    // The copies are moved below node 2 of this group, which therefore has to be cloned first.
    for (int i = 1; i <= partners; ++i) clone(25, {8}, 1, i);
  }
  clone(25, {3}, 1, 0);
  if (products > 1) {
    clone(25, {4}, 0, 0);
    clone(25, {4, 1}, 0, 0);
    for (int i = 1; i <= products; ++i) clone(25, {4, 2}, 1, i);
    if (allocation) {
      clone(25, {5}, 0, 0);
      clone(25, {5, 1}, 0, 0);
      for (int i = 1; i <= products; ++i) clone(25, {5, 2}, 1, i);
    }
  }
  clone(25, {6}, 0, 0);
  clone(25, {6, 1}, 1, 0);
  if (allocation && products > 1) {
    for (int i = 1; i <= products; ++i) clone(25, {6, 2}, 1, i);
  }
  clone(25, {7}, 1, 0);
  clone(25, {9}, 0, 0);  // the chart of the cash flow by period
  clone(26, {}, 1, 0);
  if (data.image.economicEnabled != 0) clone(27, {}, 1, 0);
  return 1;
}
