// The graph definitions file "q3_graph.dat" of the server folder: record n
// (1..255) is the 1594-byte GraphDefinition at (n - 1) x 1594. The results
// tree copies three of its fields into each chart node; the results windows
// read the rest.
#pragma once

#include <cstdint>

#pragma pack(push, 2)

// One series of a chart: a row of a result table.
struct GraphRowEntry {
  std::int32_t labelNumber;   // 0: legend text (template texts)
  std::int16_t sourceGroup;   // 4: result group of the node whose table is read
  std::uint8_t sourceKey[4];  // 6: its key path; 0 takes the chart node's own byte
  std::int32_t entryTable;    // 10: 0 in the file
  std::uint8_t reserved14[4];
  std::int32_t rowKeys[5];     // 18
  std::int16_t rowSubKeys[5];  // 38
  std::int16_t occurrence;     // 48
  std::uint8_t keyDepth;       // 50
  std::uint8_t reserved51;
  std::int16_t firstColumn;  // 52: first value cell taken from the row
  std::uint8_t reserved54[2];
  std::int16_t columnKind;  // 56: 8 = skipped
};
static_assert(sizeof(GraphRowEntry) == 58);

// The component of a change shown in a chart.
struct GraphExtraSet {
  std::int32_t labelNumber;    // 0
  std::int16_t sourceGroup;    // 4
  std::uint8_t sourceKey[4];   // 6
  std::int32_t entryTable;     // 10
  std::int32_t rowKeys[5];     // 14
  std::int16_t rowSubKeys[5];  // 34
  std::int16_t occurrence;     // 44
  std::uint8_t keyDepth;       // 46
  std::uint8_t reserved47;
  std::int16_t firstColumn;  // 48
  std::uint8_t reserved50[2];
  std::int16_t columnKind;     // 52
  std::int16_t changePercent;  // 54
  std::int16_t seriesVariant;  // 56: kind of change 1..8
  std::int16_t formula;        // 58
};
static_assert(sizeof(GraphExtraSet) == 60);

struct GraphDefinition {
  std::uint8_t graphCode;  // 0: equal to the record's number
  std::uint8_t reserved1;
  std::int16_t chartFormat;      // 2
  std::int16_t scaleKind;        // 4
  std::int32_t dataOption;       // 6
  std::int16_t seriesCount;      // 10
  std::int16_t valueColumnKind;  // 12
  std::int16_t formatOptionB;    // 14
  std::int16_t formatOptionA;    // 16
  std::int16_t seriesCountAlt;   // 18
  std::int16_t formatOptionC;    // 20
  GraphRowEntry rowEntries[20];  // 22
  std::int16_t chartKind;        // 1182
  std::int16_t curveCount;       // 1184
  std::uint8_t reserved1186[2];
  std::int32_t chartTitle;      // 1188
  std::int16_t titleQualifier;  // 1192
  std::int32_t axisTitleX;      // 1194
  double rangeFrom;             // 1198
  double rangeTo;               // 1206: -1 = the last category
  std::uint8_t reserved1214[18];
  std::int16_t rangeColumnKind;  // 1232
  std::int16_t option10Allowed;  // 1234
  std::int32_t axisTitleY;       // 1236
  std::uint8_t reserved1240[34];
  std::int16_t unitLine;         // 1274
  std::int16_t option8Allowed;   // 1276
  std::int16_t leadColumn;       // 1278
  std::int16_t comparableChart;  // 1280: the node's graphOption
  std::int16_t matrixEntry;      // 1282
  std::int16_t seriesDialogAllowed;  // 1284: the chart's changes may be chosen (command 57)
  std::int16_t extraSeriesChosen;    // 1286
  std::int16_t extraSetCount;        // 1288: the node's graphKind
  std::int16_t changeSeriesCount;    // 1290
  std::int16_t changeRowCount;       // 1292
  GraphExtraSet extraSeriesSets[5];  // 1294: their seriesVariant are the node's graphNumbers
};
static_assert(sizeof(GraphDefinition) == 1594);

#pragma pack(pop)

inline constexpr int graphRecordSize = 1594;
inline constexpr int maxGraphRecords = 255;
inline constexpr const char* graphFileName = "q3_graph.dat";

// The graph file of the server folder: 1 when it is open.
int open_graph_file();
// Record n into buffer (1594 bytes): 1 when read whole; 0 for record 0, a
// record beyond the end of the file, or a read error.
int read_graph_record(int n, unsigned char* buffer);
void close_graph_file();
