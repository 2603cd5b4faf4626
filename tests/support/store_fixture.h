// Test helpers for the table store: a temporary work folder that the store's
// files go to, and a writer of small tables by the builders' conventions.
// Header-only, because it needs the model library, which the support library
// does not link.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/folders.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "support/temp_folder.h"

// A temporary folder whose work folder holds the store's files. The store
// starts clean (no files open, no write error, no write hook) and is left
// clean.
class StoreFolder : public TempFolder {
 public:
  StoreFolder() {
    exportEnvironment();
    std::string error;
    EXPECT_EQ(load_folder_record(&error), 0) << error;
    close_work_files();
    set_work_file_write_hook(nullptr);
    workFileError = 0;
  }
  ~StoreFolder() {
    close_work_files();
    set_work_file_write_hook(nullptr);
    workFileError = 0;
  }
  // Path of a working file of a slot. The store keeps its open set in
  // memory, so what it holds is written out first: a test looks at the
  // file as another program would.
  std::string workFile(int file, int slot) const {
    flush_work_files();
    return workFolder() + "/" + work_file_name(file, slot);
  }
  std::uintmax_t fileSize(int file, int slot) const {
    std::error_code ec;
    auto size = std::filesystem::file_size(workFile(file, slot), ec);
    return ec ? 0 : size;
  }
};

// One row of a test table: its key, sub-key, status and cells, and its
// child rows. Status 'd' goes through the zero test (and may become 'z');
// 'h' stores no values; any other status stores the cells as they are.
struct TestRow {
  std::int32_t key = 0;
  std::int16_t subKey = 3;
  char status = 'd';
  std::vector<double> cells;
  std::vector<TestRow> children;
};

namespace store_test_detail {

inline void write_rows(const std::vector<TestRow>& rows, std::int32_t first, int depth, std::int16_t type,
                       std::int16_t rowWidth, std::int32_t* nodeCounter, std::int32_t* rowCounter) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TestRow& r = rows[i];
    RowNode node{};
    init_row_node(&node, nodeCounter, static_cast<int>(r.children.size()), r.subKey, r.key);
    node.level = static_cast<std::uint8_t>(2 + depth);
    node.depth = static_cast<std::uint8_t>(depth);
    std::vector<double> cells = r.cells;
    cells.resize(static_cast<std::size_t>(rowWidth), 0.0);
    if (r.status == 'd') {
      store_node_row(&node, cells.data(), rowWidth, rowCounter, type);
    } else if (r.status != 'h' && r.status != 'z') {
      node.status = r.status;
      store_node_row_always(&node, cells.data(), rowWidth, rowCounter, type);
    } else {
      node.status = r.status;
    }
    std::int32_t number = first + static_cast<std::int32_t>(i);
    node.nextSibling = i + 1 < rows.size() ? number + 1 : 0;
    write_row_node(static_cast<std::uint32_t>(number), node);
    if (!r.children.empty()) {
      write_rows(r.children, node.firstChild, depth + 1, type, rowWidth, nodeCounter, rowCounter);
    }
  }
}

}  // namespace store_test_detail

// Writes a table into the open store as a builder does: the top-level rows
// take one block of node numbers, children take the block their parent
// reserved, rows are stored with the zero test, the record comes last.
inline void write_test_table(int table, std::int16_t type, std::int16_t rowWidth, const std::vector<TestRow>& rows,
                             std::int32_t* nodeCounter, std::int32_t* rowCounter, std::int32_t titleKey = 0) {
  TableRecord record = make_table_record();
  record.titleKey = titleKey;
  record.rootNode = rows.empty() ? 0 : *nodeCounter;
  std::int32_t first = *nodeCounter;
  *nodeCounter += static_cast<std::int32_t>(rows.size());
  store_test_detail::write_rows(rows, first, 0, type, rowWidth, nodeCounter, rowCounter);
  record.nodeCount = static_cast<std::int16_t>(*nodeCounter - first);
  record.rowCount = static_cast<std::int16_t>(rows.size());
  record.rowWidth = rowWidth;
  record.columnCount = type < 4 ? static_cast<std::int16_t>(rowWidth - 4) : rowWidth;
  record.valueFileType = type;
  write_table_record(static_cast<std::uint32_t>(table), record);
}
