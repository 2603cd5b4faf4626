// The item parts of the import: cell series, the sub-items of several
// cells, inserted product items, and the investment items.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/data_blocks/investment_data.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "shell/predecessor/import_context.h"

namespace predecessor_import {

namespace {

// The limit covers the parent's name alone; the row text and column number that
// add_import_subitems appends come on top of it.
constexpr std::size_t maxBaseNameLength = 39;

const char* template_text(int n, int slot) { return item_name(n, 3, 0, slot); }

}  // namespace

// Record a supplies the construction periods and record b the production years, 0 meaning no
// record; ea and eb are the one-based positions of their first values. The series is indexed by
// period, so index 0 stays unused: with 4 construction periods, production year 1 lands in
// series[5]. A record that cannot be read leaves its part at zero.
void load_period_series(const ImportContext& c, CellFlags& cellFlags, int row, int column, int a, int b, int ea, int eb,
                        Series& series) {
  std::int16_t& mark = cellFlags[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)];
  // Mark and series are reset before the early return, so a call without records still leaves an
  // unmarked cell of zeros.
  mark = 0;
  series.fill(0.0);
  if (a == b) return;
  const ProjectData& d = slots[c.slot].data;
  const int construction = d.constructionPeriods();
  double values[predecessorRecordValues];
  if (a != 0 && c.pair.read_predecessor_record(a, values)) {
    // The bound here guards the record only; that the periods also fit the series rests on
    // horizon_fits, which limits the construction phase before the import starts.
    for (int k = 1; k <= construction && ea - 1 + k - 1 < predecessorRecordValues; ++k) {
      series[static_cast<std::size_t>(k)] = values[ea - 1 + k - 1];
    }
  }
  if (b != 0 && c.pair.read_predecessor_record(b, values)) {
    for (int y = 1; y <= productionYears && eb - 1 + y - 1 < predecessorRecordValues; ++y) {
      const int period = construction + y;
      if (period < seriesLength) series[static_cast<std::size_t>(period)] = values[eb - 1 + y - 1];
    }
  }
  for (int k = 1; k <= d.periodCount() && k < seriesLength; ++k) {
    if (series[static_cast<std::size_t>(k)] != 0.0) mark = 1;
  }
}

// Two or more marked cells get a sub-item each, row by row and by column within a row. With fewer,
// nothing is inserted and the caller receives the item's first child or, if it has none, the item
// itself.
InputItem* add_import_subitems(InputItem* item, const CellFlags& cellFlags, int rows, int columns, int level,
                               int slot) {
  int marked = 0;
  for (int r = 0; r < rows; ++r) {
    for (int col = 1; col <= columns; ++col) {
      marked += cellFlags[static_cast<std::size_t>(r)][static_cast<std::size_t>(col - 1)] ? 1 : 0;
    }
  }
  // The fill starts at the first new sub-item: the template's own children
  // of the item (keys below 21) come before it and keep their data.
  if (marked < 2) return item->firstChild ? item->firstChild : item;
  const char* itemName = item_name(item->nameNumber, item->listKind, 0, slot);
  const std::string base(itemName, strnlen(itemName, maxBaseNameLength));
  InputItem* first = nullptr;
  int next = firstImportKeyByte;
  for (int r = 0; r < rows; ++r) {
    for (int col = 1; col <= columns; ++col) {
      if (!cellFlags[static_cast<std::size_t>(r)][static_cast<std::size_t>(col - 1)]) continue;
      // In a six-column grid the cell in row 0, column 3 is named with the base, text 220 and "3",
      // joined by hyphens; a single-column grid gets no number.
      std::string name = base + "-" + template_text(r == 0 ? 220 : 221, slot);
      if (columns > 1) name += "-" + std::to_string(col);
      // The key byte advances for marked cells only, so the new keys are consecutive however the
      // marks are spread.
      InputItem* inserted = insert_named_subitem(item, next++, level, name.c_str(), slot);
      if (!first) first = inserted;
    }
  }
  return first ? first : item;
}

// The new item takes its name number and root type from the definition and its key too, except for
// the first byte. The result is null when the template does not define the key.
InputItem* insert_product_item(const std::uint8_t* definitionKey, int firstKeyByte, int slot) {
  const InputItem* definition = find_item(treeDefinitions, kindProductionCosts, definitionKey, slot);
  if (!definition) return nullptr;
  TemplateRecord record{};
  record.kind = kindProductionCosts;
  std::memcpy(record.key, definitionKey, keyLength);
  record.key[0] = static_cast<std::uint8_t>(firstKeyByte);
  // An item already under this key is returned as it is, so a repeated call does not add a second
  // one.
  if (InputItem* existing = find_item(treeInput, kindProductionCosts, record.key, slot)) return existing;
  record.listKind = 4;
  record.nameNumber = definition->nameNumber;
  record.rootType = definition->rootType;
  record.structureAllowed = 1;
  return insert_item(treeInput, record, nullptr, nullptr, slot);
}

// The key is the parent's with the byte of the given level replaced: level 2 writes key[1]. A null
// parent or a level outside the key gives null, and an existing item is returned under its old
// name.
InputItem* insert_named_subitem(InputItem* projectItem, int keyByte, int level, const char* name, int slot) {
  if (!projectItem || level < 1 || level > keyLength) return nullptr;
  TemplateRecord record{};
  record.kind = projectItem->kind;
  std::memcpy(record.key, projectItem->key, keyLength);
  record.key[level - 1] = static_cast<std::uint8_t>(keyByte);
  if (InputItem* existing = find_item(treeInput, record.kind, record.key, slot)) return existing;
  record.listKind = 0;
  record.nameNumber = 0;
  // A sub-item belongs to its parent's cost class.
  record.rootType = static_cast<std::uint8_t>(projectItem->classCode);
  record.structureAllowed = 1;
  return insert_item(treeInput, record, nullptr, name, slot);
}

namespace {

// The investment keys with their categories (records of local construction).
struct InvestmentKey {
  int key;
  std::vector<int> categories;
};
// The widest entry has three categories and so six columns, which is the size of cells[2][6] in
// import_investment; a fourth category would need larger arrays.
const InvestmentKey investmentKeys[] = {
    {1, {1}}, {2, {2}}, {3, {3, 4}}, {7, {5, 6, 7}}, {4, {8, 9}}, {5, {10}}, {8, {11}},
};

struct InvestmentCell {
  int record = 0;
  Series series{};
};

void fill_investment_item(InputItem* item, const InvestmentCell& cell, int row, const ImportContext& c) {
  const ProjectData& d = slots[c.slot].data;
  auto block = std::make_unique<InvestmentData>();
  init_investment_data(*block, c.slot);
  const Depreciation dep = depreciation_from_record(c.record(cell.record));
  block->image.depreciation.method = static_cast<std::int16_t>(dep.method);
  block->image.depreciation.rate = dep.rate;
  block->image.depreciation.salvage = dep.salvage;
  block->image.depreciation.life = dep.life;
  set_row_currency(block->image.header, row);
  // Without allocation keys enabled, the header keeps what init_investment_data put there.
  if (d.image.allocationKeysEnabled)
    block->image.header.allocationKeyNumber = static_cast<std::uint8_t>(row == 0 ? 6 : 7);
  for (int k = 1; k <= d.periodCount() && k < seriesLength; ++k) {
    InvestmentEntry& e = block->entries[static_cast<std::size_t>(k)];
    const double v = cell.series[static_cast<std::size_t>(k)];
    // A nonzero value is stored as one unit at that price, so quantity times unit price equals the
    // amount.
    e.quantity = v != 0.0 ? 1.0 : 0.0;
    e.unitPrice = v;
    e.amount = v;
  }
  item->data = std::move(block);
  item->dataState = itemComplete;
}

// Fills the investment items of one key from its marked cells.
void fill_investment_items(InputItem* first, const CellFlags& cellFlags, int rows, int columns,
                           const InvestmentCell (&cells)[2][6], const ImportContext& c) {
  fill_marked_cells(first, cellFlags, rows, columns,
                    [&](InputItem* item, int r, int col) { fill_investment_item(item, cells[r][col - 1], r, c); });
}

}  // namespace

void import_investment(ImportContext& c) {
  for (const InvestmentKey& key : investmentKeys) {
    const int columns = 2 * static_cast<int>(key.categories.size());
    CellFlags flags{};
    InvestmentCell cells[2][6];
    for (int r = 0; r < 2; ++r) {
      for (int col = 1; col <= columns; ++col) {
        // An odd column is the construction phase of its category, an even
        // one the production phase.
        const int g = key.categories[static_cast<std::size_t>((col - 1) / 2)];
        InvestmentCell& cell = cells[r][col - 1];
        const bool construction = col % 2 == 1;
        // For key 7, row 1, column 4, the category is 6 and the phase is production, which gives
        // record 6 + 24 + 12 = 42.
        cell.record = construction ? g + 12 * r : g + 24 + 12 * r;
        // Each cell holds one phase, so the other record is passed as 0. Values start at position
        // 5 because the first four are the depreciation values that depreciation_from_record
        // reads.
        load_period_series(c, flags, r, col, construction ? cell.record : 0, construction ? 0 : cell.record, 5, 5,
                           cell.series);
      }
    }
    InputItem* item = find_item(treeInput, kindInvestment, ItemKey{key.key}, c.slot);
    if (!item) continue;
    // The same flags must reach both calls: the first makes sub-items from the marks, the second
    // fills items by them.
    fill_investment_items(add_import_subitems(item, flags, 2, columns, 2, c.slot), flags, 2, columns, cells, c);
  }
}

}  // namespace predecessor_import
