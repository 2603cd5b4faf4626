// The print list of a project slot: what the user wants printed, in order.
// It lives in memory only and is freed with the project's data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct InputItem;
struct ResultNode;
struct VgmWidget;

// The comparison table of the project-comparison window, packed for
// printing: a snapshot of the marked indicator pairs, so that the entry
// prints the same whatever the window does later. A comparison entry owns
// its record.
struct ComparisonPrintRow {
  std::int32_t labelKind = 1;    // 1 interface text, 0 item name of list kind 4
  std::int32_t label = 0;        // both rows of a pair
  std::int32_t labelNumber = 0;  // partner or product number, 0 none
  double rankedValue[5] = {};    // value row: the project at rank position j
  std::int16_t rankedStatus[5] = {};
  std::int32_t rankedProject[5] = {};  // rank row: record project at rank position j
  double value[5] = {};                // value row: record project j
  std::int16_t status[5] = {};         // 0 value, 1 no rate, 2 not applicable
  std::int32_t rankOf[5] = {};         // rank row: the rank (1-based) of record project j
};

inline constexpr int comparisonPrintRows = 130;  // 8 + 4 x 20 partners + 2 + 2 x 20 products

struct ComparisonPrintRecord {
  ComparisonPrintRow rows[comparisonPrintRows];
  char projectName[5][1024] = {};
  std::int32_t projectButton[5] = {};  // selects the project's colour
  std::int16_t projectCount = 0;
  std::int16_t rowCount = 0;
  std::int32_t chartRow = 0;  // record row of the chart's value row
  double chartValues[25] = {};
  std::int32_t slot = 0;
};

inline constexpr int entryInputItem = 0;
inline constexpr int entryResultNode = 1;
inline constexpr int entryComparison = 11;
inline constexpr int variantComparisonChart = 10;
inline constexpr int variantDerivedTable = 20;

struct PrintListEntry {
  PrintListEntry* next = nullptr;
  PrintListEntry* prev = nullptr;
  std::int16_t status = 0;  // 1 printed; 2 not printed by the last run
  std::int16_t printMain = 0;
  std::int16_t printPeriods = 0;
  std::int16_t entryType = 0;
  std::int16_t nodeKind = 0;  // item kind or result group
  std::uint8_t keyPath[8] = {};
  void* object = nullptr;  // InputItem, ResultNode or ComparisonPrintRecord
  std::int16_t isInputItem = 0;
  std::int16_t mainAvailable = 0;
  std::int16_t periodsAvailable = 0;
  std::int16_t number = 0;
  std::int16_t variant = 0;
  std::int16_t diffMain = 0;
  std::int32_t diffMainSlot = -1;
  std::int16_t diffPeriods = 0;
  std::int32_t diffPeriodsSlot = -1;
  // The record of a comparison entry, owned.
  std::unique_ptr<ComparisonPrintRecord> comparison;
};

PrintListEntry* add_print_list_entry(int entryType, void* object, int variant, int slot);
// Whether a result node prints two views, its main one and the one per
// period; else it prints its main view only.
bool result_node_prints_two_views(const ResultNode* node, int slot);
// The same entry, not linked into any list (number 0).
PrintListEntry* make_print_list_entry(int entryType, void* object, int variant, int slot);
// The input item of an entry, found again by its kind and key path (the
// input tree's root by its kind 0): a commit or a deletion may have freed
// the one it held. Null when it is gone.
InputItem* find_entry_item(const PrintListEntry* entry, int slot);
// Links an entry made by make_print_list_entry at the tail of the slot's
// list, which then owns it.
void append_print_list_entry(PrintListEntry* entry, int slot);
void remove_print_list_entries(const void* object, int slot);
// A copy of an entry (its comparison record copied too), not linked.
PrintListEntry* copy_print_list_entry(const PrintListEntry* entry);
// Frees every entry of the slot's list.
void free_print_list(int slot);
int print_list_length(int slot);
PrintListEntry* print_list_entry_at(int slot, int number);

// What the add-to-print-list command reads of windows that come from the
// higher layers: the outline's current input item and result node of a
// project window, the variant a result node's window shows (0 the table,
// 1..9 a chart, 10 the comparison chart) and the packing of the comparison
// window's table (null: none). Null members give nothing.
struct PrintListSources {
  InputItem* (*outlineInputItem)(VgmWidget* projectWindow, int slot) = nullptr;
  ResultNode* (*outlineResultNode)(VgmWidget* projectWindow, int slot) = nullptr;
  int (*shownVariant)(ResultNode* node, int slot) = nullptr;
  ComparisonPrintRecord* (*makeComparisonPrintRecord)(VgmWidget* window, int slot) = nullptr;
};
void set_print_list_sources(const PrintListSources& sources);
const PrintListSources& print_list_sources();

// What a window offers for printing as an entry of no list (the caller owns
// it): the outline's current input item or result node of a project window
// by its view, a results window's node, the comparison window's table,
// another window's item; null when it offers nothing.
PrintListEntry* make_window_print_entry(VgmWidget* window, int slot);
// Command 46: adds what the window shows to the slot's print list; returns
// the new entry or null.
PrintListEntry* add_to_print_list_command(VgmWidget* window, int slot);

// Makes the print list the model frees with the project's data.
void install_print_list_hooks();
