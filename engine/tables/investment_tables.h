// Tables 1 to 6: every investment item with its investment amount per
// planning period (tables 1 to 3) or per accounting year (tables 4 to 6), in
// the total, local or foreign currency column, then a total row and a
// currency-share row. The recursive item-row writer also serves tables 17
// to 22.
#pragma once

#include <cstdint>

struct InputItem;

// Writes one of tables 1 to 6 (currency column 2 total, 0 local, 1 foreign)
// from the arrays of the investment tree (root type 1, without the branch of
// root type 2). The node counter and the row counter of the value file
// (per period or per year) are advanced.
void write_investment_tables(int table, int yearly, int column, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                             int slot);

// Writes the node of an item at node number `node` with its value row
// (quantity 0 of its investment array in column `column`, per period or per
// year, with the two phase sums), and then the nodes of all its descendants.
// level: 2 at the top level, 3 below. closing: 1 on the row that ends the
// block of item rows.
void write_item_rows(InputItem* item, std::int32_t node, std::int32_t* nodeCounter, std::int32_t* rowCounter, int depth,
                     int yearly, int column, int level, int fileType, int closing, int slot);
