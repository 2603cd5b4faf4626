// The node of a results tree or of a result definition tree. Results trees
// are never saved; the 126-byte image keeps the node's fields in their
// documented order and widths, with the pointer fields (links, outline
// line, window, display blocks, chart widget) as 32-bit slots that stay 0.
// The links and owned blocks live beside it in ResultNode.
#pragma once

#include <cstdint>
#include <memory>

#include "model/gui_handles.h"

#pragma pack(push, 2)

struct ResultNodeImage {
  std::uint32_t parentRef;       // 0
  std::uint32_t firstChildRef;   // 4
  std::uint32_t nextSiblingRef;  // 8
  std::uint32_t prevSiblingRef;  // 12
  std::uint32_t outlineLineRef;  // 16
  std::int16_t group;            // 20: result group 19..27 (19 for the roots)
  std::uint8_t key[6];           // 22: bytes 0 .. level - 2
  // The node's tables, counted from table_number_base for the nodes made per
  // product or per partner; the graph record of a chart node. They follow the
  // key, so a reader may take them as key bytes 6 and 7.
  std::uint8_t periodTable;  // 28
  std::uint8_t yearTable;    // 29
  std::int16_t titleList;    // 30: 1 product name, 2 partner name, else template texts
  std::int32_t titleNumber;  // 32
  std::uint8_t rootCode;     // 36: 50..57 = ProjectData::resultGroupNodes[code - 50]
  std::uint8_t reserved37;
  std::int16_t rootFlag;        // 38: 1 on the results root, else 0
  std::int16_t showsYearTable;  // 40: 1 the window shows the per-year table
  std::int16_t hasYearVariant;  // 42: the table also exists per accounting year
  std::uint8_t level;           // 44: 0 root, 1 group node, 2 ...
  std::uint8_t reserved45;
  std::int16_t nodeState;   // 46: 5 every created node, 6 the two roots
  std::int16_t nodeKind;    // 48: 0 node with children, 3 table node, 4 chart node
  std::uint32_t windowRef;  // 50
  std::uint8_t childCount;  // 54
  std::uint8_t reserved55;
  // Display flags of the window and chart: per variant the grid's first
  // visible cell and focus cell (per year 0..5, per period 6..11).
  std::int16_t displayFlags[12];      // 56
  std::uint32_t displayBlockRefs[3];  // 80
  std::int16_t chosenSeries;          // 92
  std::int16_t graphKind;             // 94: from the graph record (its count of extra series sets)
  std::int16_t graphNumbers[5];       // 96: from the graph record (the kinds of those sets)
  std::int16_t compareShown;          // 106
  std::int16_t graphOption;           // 108: set = the chart can compare projects
  std::uint32_t chartWidgetRef;       // 110
  std::int16_t compareOnA;            // 114: comparison of the per-year table on
  std::int32_t compareSlotA;          // 116: -1 none
  std::int16_t compareOnB;            // 120: comparison of the per-period table on
  std::int32_t compareSlotB;          // 122: -1 none
};
static_assert(sizeof(ResultNodeImage) == 126);

#pragma pack(pop)

inline constexpr int resultKeyLength = 6;
inline constexpr int nodeKindGroup = 0;
inline constexpr int nodeKindTable = 3;
inline constexpr int nodeKindChart = 4;
inline constexpr int nodeStateCreated = 5;
inline constexpr int nodeStateRoot = 6;

// What a results window hangs on its node (its window data, the cached
// graph definitions); the results windows derive their blocks from it.
struct ResultDisplayBlock {
  virtual ~ResultDisplayBlock() = default;
};

struct ResultNode : ResultNodeImage {
  ResultNode* parent = nullptr;
  ResultNode* firstChild = nullptr;
  ResultNode* nextSibling = nullptr;
  ResultNode* prevSibling = nullptr;
  OutlineLineHandle outlineLine = nullptr;
  WindowHandle window = nullptr;  // the open results window
  WidgetHandle chartWidget = nullptr;
  // The display blocks, freed with the node: the window's data, and copies
  // of the graph record per variant (the third is used while showsYearTable
  // is 1, the second otherwise).
  std::unique_ptr<ResultDisplayBlock> windowData;
  std::unique_ptr<ResultDisplayBlock> periodGraph;
  std::unique_ptr<ResultDisplayBlock> yearGraph;

  ResultNode() : ResultNodeImage{} {}
  ResultNode(const ResultNode&) = delete;
  ResultNode& operator=(const ResultNode&) = delete;
};
