/*
 * Finds the heading and the value cell for a column of a result table. The table's value-file type
 * decides the heading: a product's name from the slot's project, or a text whose number comes from
 * a list or from a base plus the column. The cell depends on the table's column groups alone, not
 * on the slot.
 */
#include "model/store/column_headings.h"

#include <iterator>

#include "model/project_slot.h"
#include "model/text/texts.h"

namespace {

// Text numbers of the headings.
constexpr int amountHeading = 589;
constexpr int costCentreHeadings[] = {589, 111, 110, 949, 950};
constexpr int employmentTitle = 537;
constexpr int employmentHeadingBase = 950;  // + column, columns 1 to 10
constexpr int employmentColumns = 10;
constexpr int economicHeadingBase = 907;    // + column, columns 1 to 4
// The full column number is added here too, so column 4 has text 907 + 4 = 911 and column 5 has
// 956 + 5 = 961.
constexpr int economicValueBase = 956;      // + column, columns 5 to 8
constexpr int economicFirstColumns = 4, economicColumns = 8;

}  // namespace

std::string fixed_column_heading(const TableRecord& table, int column, int output, int slot) {
  if (column < 1 || slot < 0 || slot >= slotCount) return {};
  const ProjectData& d = slots[slot].data;
  switch (table.valueFileType) {
    case valuesPerProduct:
      if (column == 1) return text_by_number(amountHeading, output);
      // Column 1 is the amount, so column 2 is product 0; with 3 products the last column with a
      // heading is 4.
      if (column - 2 < static_cast<int>(d.products.size()))
        return item_name(d.products[static_cast<std::size_t>(column - 2)].image.nameNumber, userNamedProduct, output,
                         slot);
      return {};
    case valuesCostCentreYears:
      if (column <= static_cast<int>(std::size(costCentreHeadings)))
        return text_by_number(costCentreHeadings[column - 1], output);
      return {};
    case valuesFixedColumns:
      if (table.titleKey == employmentTitle)
        return column <= employmentColumns ? text_by_number(employmentHeadingBase + column, output) : std::string();
      if (column <= economicFirstColumns) return text_by_number(economicHeadingBase + column, output);
      if (column <= economicColumns) return text_by_number(economicValueBase + column, output);
      return {};
    default: return {};
  }
}

int column_value_index(const TableRecord& table, int column) {
  // A later group that names the column again wins, as in the window.
  int index = -1;
  for (const ColumnGroup& g : table.columnGroups) {
    if (g.firstColumn <= 0 || g.lastColumn <= 0) continue;
    // With firstColumn 3 and numberOffset 5, column 4 reads cell 5 + 4 - 3 = 6.
    if (column >= g.firstColumn && column <= g.lastColumn) index = g.numberOffset + column - g.firstColumn;
  }
  return index;
}
