// The three record formats of the table store: one TableRecord per result
// table (cmast), one RowNode per table row (csched) and value rows of 8-byte
// reals (the seven value files). The records are the exact byte images of
// the files: packed on two bytes, little-endian.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the table store keeps little-endian record images");

#pragma pack(push, 2)

// One column group of a table: which displayed columns it covers, which cell
// of the value row its first column shows and how its columns are dated.
struct ColumnGroup {
  std::uint8_t groupMark;     // 3 in every used group
  std::uint8_t reserved;      // 0
  std::int16_t firstColumn;   // counted from 1; 0 = group unused
  std::int16_t lastColumn;    // 0 = group unused
  std::int32_t headingKey;    // text number of the group heading
  std::int16_t groupStyle;    // 3 in every used group
  std::int16_t numberOffset;  // cell shown in the group's first column
  std::int16_t columnKind;    // 1 after horizon, 2 before, 3 construction periods, ...
};

// One result table (record t of cmast lies at (t - 1) x 106).
struct TableRecord {
  std::uint8_t tableMark;    // always 1
  std::uint8_t tableLayout;  // always 4
  std::int32_t titleKey;     // text number of the title
  std::int32_t rootNode;     // node number of the first top-level row
  std::int16_t nodeCount;    // node numbers the table took
  std::int16_t rowCount;     // top-level rows: readers walk exactly this many
  std::int16_t columnCount;  // displayed columns
  std::int16_t rowWidth;     // cells per value row
  ColumnGroup columnGroups[5];
  std::int16_t currencyColumn;  // 0 local, 1 foreign, 2 total
  std::int16_t variantA;
  std::int16_t variantB;
  std::int16_t valueFileType;  // 0 to 6
};

// One table row (node n of csched lies at (n - 1) x 40).
struct RowNode {
  std::uint8_t level;         // 2 top level, 3 under another row, 4 third level
  std::uint8_t style;         // 0, or 4 on total rows
  std::uint8_t depth;         // nesting depth, 0 for top-level rows
  char code[5];               // always an empty text
  char status;                // 'z', 'd', 'i', 'h', or a display status
  char baseStatus;            // status saved by save_row_node_as_base
  std::int32_t valueRow;      // 0 = no values stored
  std::int32_t baseValueRow;  // valueRow saved by save_row_node_as_base
  std::int32_t key;           // title text number, or the item's name number
  std::int32_t firstChild;    // 0 = none
  std::int16_t subKey;        // 3 for titled rows, the name-list kind for item rows
  std::int16_t childCount;
  std::int32_t nextSibling;  // 0 = last
  std::int16_t blockEnd;     // 1 (or 2) on the row that closes a block
  std::uint8_t rowMark;      // leading columns that show a value (display statuses)
  std::uint8_t reserved;
  std::int16_t expandFlag;  // 1 = shown with its children
};

#pragma pack(pop)

static_assert(sizeof(ColumnGroup) == 16);
static_assert(offsetof(ColumnGroup, headingKey) == 6);
static_assert(offsetof(ColumnGroup, columnKind) == 14);

static_assert(sizeof(TableRecord) == 106);
static_assert(offsetof(TableRecord, titleKey) == 2);
static_assert(offsetof(TableRecord, rootNode) == 6);
static_assert(offsetof(TableRecord, nodeCount) == 10);
static_assert(offsetof(TableRecord, rowWidth) == 16);
static_assert(offsetof(TableRecord, columnGroups) == 18);
static_assert(offsetof(TableRecord, currencyColumn) == 98);
static_assert(offsetof(TableRecord, valueFileType) == 104);

static_assert(sizeof(RowNode) == 40);
static_assert(offsetof(RowNode, status) == 8);
static_assert(offsetof(RowNode, valueRow) == 10);
static_assert(offsetof(RowNode, baseValueRow) == 14);
static_assert(offsetof(RowNode, key) == 18);
static_assert(offsetof(RowNode, firstChild) == 22);
static_assert(offsetof(RowNode, subKey) == 26);
static_assert(offsetof(RowNode, childCount) == 28);
static_assert(offsetof(RowNode, nextSibling) == 30);
static_assert(offsetof(RowNode, blockEnd) == 34);
static_assert(offsetof(RowNode, rowMark) == 36);
static_assert(offsetof(RowNode, expandFlag) == 38);

// A row of a value file: as many 8-byte reals as the file's row width.
using ValueRow = std::vector<double>;

// The value files by type, as the table records name them.
enum ValueFileType : std::int16_t {
  valuesPerPeriod = 0,            // cper: periodCount + 4 cells
  valuesPerYear = 1,              // cyear: yearCount + 4
  valuesPerProductionPeriod = 2,  // cprper: productionPeriods + 4
  valuesPerProductionYear = 3,    // cpryear: production years + 4
  valuesPerProduct = 4,           // cprod: productCount + 1
  valuesCostCentreYears = 5,      // ccost: 5
  valuesFixedColumns = 6,         // cempl: 10
};
constexpr int valueFileTypeCount = 7;

// A table record as every builder starts it: the two fixed marks set, all
// else zero.
inline TableRecord make_table_record() {
  TableRecord record{};
  record.tableMark = 1;
  record.tableLayout = 4;
  return record;
}
