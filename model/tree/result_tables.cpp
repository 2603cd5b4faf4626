/*
 * Turns the table numbers stored on a results node into table numbers of the slot's store, and
 * searches the results tree for the node behind such a number. Both directions add the same base,
 * worked out from the node's group, its key and the slot's marks. Whether the per-year number
 * counts depends on the horizon's yearlyTables. A slot out of range gives 0 or null before the
 * slot array is touched.
 */
#include "model/tree/result_tables.h"

#include "model/project_slot.h"
#include "model/text/texts.h"

namespace {

// The per-year variant's table: per-year tables when the slot builds them,
// else the per-period one.
int year_variant_table(const ResultNode* node, int base, int yearly) {
  if (yearly) return base + node->yearTable;
  return node->periodTable != 0 ? base + node->periodTable : base + node->yearTable;
}

// Walks depth first, a node before its children, so the first match in tree order wins. The base
// is worked out for each table node, as equal stored numbers can stand for different tables.
const ResultNode* find_table_node(const ResultNode* first, int table, bool yearly, int slot) {
  for (const ResultNode* n = first; n; n = n->nextSibling) {
    if (n->nodeKind == nodeKindTable) {
      const int base = table_number_base(n, slot);
      // A table number the slot never writes (the per-year one without
      // yearly tables) names no table.
      if (n->periodTable != 0 && base + n->periodTable == table) return n;
      if (yearly && n->yearTable != 0 && base + n->yearTable == table) return n;
    }
    if (const ResultNode* found = find_table_node(n->firstChild, table, yearly, slot)) return found;
  }
  return nullptr;
}

}  // namespace

int table_number_base(const ResultNode* node, int slot) {
  if (!node || slot < 0 || slot >= slotCount) return 0;
  const ProjectSlot& s = slots[slot];
  const int n = s.data.productCount();
  const int k0 = node->key[0], k1 = node->key[1];
  if (node->group == 22) {
    // The minus 1 makes stored number 1 land on the mark itself.
    if (k0 == 2 || k0 == 3) return s.tableMarkA - 1;
    if (k0 == 4) return s.tableMarkB - 1;
    if (k0 == 5) return s.tableMarkD - 1;
    return 0;
  }
  if (node->group == 25) {
    if (k0 == 2 && k1 >= 8) return s.tableMarkC;
    // With 3 products and tableMarkD at 200, first key byte 4 gives 290, 5 gives 284 and 6 gives
    // 193.
    if (k0 == 4 && k1 >= 2) return s.tableMarkD + 84 + 2 * n;
    if (k0 == 5 && k1 >= 2) return s.tableMarkD + 84;
    if (k0 == 6 && k1 >= 2) return s.tableMarkD - 2 * n - 1;
  }
  return 0;
}

int shown_table_number(const ResultNode* node, bool perYear, int slot) {
  if (!node || slot < 0 || slot >= slotCount) return 0;
  const int base = table_number_base(node, slot);
  if (!perYear) return base + node->periodTable;
  return year_variant_table(node, base, slots[slot].data.horizon().yearlyTables != 0);
}

const ResultNode* table_node_of(int table, int slot) {
  if (table <= 0 || slot < 0 || slot >= slotCount) return nullptr;
  const ProjectData& d = slots[slot].data;
  return find_table_node(d.resultRoot, table, d.horizon().yearlyTables != 0, slot);
}

int product_name_of(const ResultNode* node) {
  for (const ResultNode* n = node; n; n = n->parent) {
    if (n->titleList == userNamedProduct) return n->titleNumber;
  }
  return 0;
}
