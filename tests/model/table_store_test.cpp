// The table store's files, records and write-error protocol.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/store/table_records.h"
#include "model/store/work_files.h"
#include "support/store_fixture.h"

namespace fs = std::filesystem;

namespace {

// Drives the store at the level of its files: nine per slot, holding table records of 106 bytes,
// row nodes of 40 bytes and rows of doubles, all numbered from 1. One set of files is open at a
// time, and record calls go to that set. A failed write raises the global workFileError, after
// which reads and writes return at once until it is cleared. A write hook imitates the full disk,
// and raw bytes are read back to pin down the layout.
std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Looks at raw bytes, so it serves for file contents as well as for whole records. A size of 0
// counts as all zero.
bool all_zero(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

// The digit is the slot plus one: slot 4 gives cmast5.out. The list follows the file constants, so
// a new order there must be matched here.
TEST(TableStoreFiles, NamesFollowTheOrderOfCreationAndTheSlotDigit) {
  const char* expected[] = {"cper1.out",  "cprper1.out", "cyear1.out",  "cpryear1.out", "cprod1.out",
                            "ccost1.out", "cempl1.out",  "csched1.out", "cmast1.out"};
  for (int i = 0; i < workFileCount; ++i) EXPECT_EQ(work_file_name(i, 0), expected[i]);
  EXPECT_EQ(work_file_name(workFileTables, 4), "cmast5.out");
}

TEST(TableStoreFiles, CreateMakesNineEmptyFilesAndTruncatesOldOnes) {
  StoreFolder folder;
  create_work_files(2);
  EXPECT_EQ(workFileError, 0);
  TableRecord record = make_table_record();
  write_table_record(1, record);
  close_work_files();
  for (int i = 0; i < workFileCount; ++i) EXPECT_TRUE(fs::exists(folder.workFile(i, 2))) << i;
  // Exactly one table record; the other files exist but stay empty.
  EXPECT_EQ(folder.fileSize(workFileTables, 2), 106u);

  create_work_files(2);  // a new run truncates the tables of the last one
  close_work_files();
  for (int i = 0; i < workFileCount; ++i) EXPECT_EQ(folder.fileSize(i, 2), 0u) << i;
}

TEST(TableStoreRecords, WritingTableFiveIntoAnEmptyMasterFilePadsWithZeroRecords) {
  StoreFolder folder;
  create_work_files(0);
  TableRecord record = make_table_record();
  record.titleKey = 320;
  record.rootNode = 7;
  record.rowWidth = 14;
  // Record 5 starts at byte 4 x 106 = 424, so the gap before it is filled with four zero records
  // and the count becomes 5.
  write_table_record(5, record);
  ASSERT_EQ(workFileError, 0);
  EXPECT_EQ(count_table_records(), 5u);

  // The files are still open here, so a write has to reach the file without waiting for the close.
  std::string bytes = read_bytes(folder.workFile(workFileTables, 0));
  ASSERT_EQ(bytes.size(), 5u * 106u);
  EXPECT_TRUE(all_zero(bytes.data(), 4 * 106));
  EXPECT_EQ(static_cast<unsigned char>(bytes[4 * 106 + 0]), 1);           // tableMark
  EXPECT_EQ(static_cast<unsigned char>(bytes[4 * 106 + 1]), 4);           // tableLayout
  // 320 is 1 x 256 + 64, so the two bytes are 64 and 1.
  EXPECT_EQ(static_cast<unsigned char>(bytes[4 * 106 + 2]), 320 & 0xff);  // titleKey, little-endian
  EXPECT_EQ(static_cast<unsigned char>(bytes[4 * 106 + 3]), 320 >> 8);

  TableRecord three;
  // The pattern tells zeros that were read from a buffer that was never touched.
  std::memset(&three, 0x5a, sizeof three);
  // A padding record reads successfully. A caller recognises a table that was never written by its
  // root node 0, not by the result.
  EXPECT_EQ(read_table_record(3, &three), 1);
  EXPECT_TRUE(all_zero(&three, sizeof three));
  EXPECT_EQ(+three.rootNode, 0);

  TableRecord nine;
  std::memset(&nine, 0x5a, sizeof nine);
  EXPECT_EQ(read_table_record(9, &nine), 0);
  EXPECT_EQ(+nine.rootNode, 0x5a5a5a5a);  // a failed read leaves the buffer alone

  TableRecord five;
  ASSERT_EQ(read_table_record(5, &five), 1);
  EXPECT_EQ(+five.titleKey, 320);
  EXPECT_EQ(+five.rootNode, 7);
  EXPECT_EQ(+five.rowWidth, 14);
}

TEST(TableStoreRecords, RowNodesArePaddedAndOverwrittenInPlace) {
  StoreFolder folder;
  create_work_files(0);
  RowNode node{};
  node.key = 395;
  node.subKey = 3;
  node.status = 'd';
  node.valueRow = 2;
  write_row_node(3, node);
  node.key = 396;
  write_row_node(7, node);
  node.key = 397;
  // Writing node 3 again replaces it in place. The file keeps the 7 x 40 = 280 bytes it reached
  // with node 7, and nodes 1, 2 and 4 to 6 are padding.
  write_row_node(3, node);
  EXPECT_EQ(count_row_nodes(), 7u);
  EXPECT_EQ(folder.fileSize(workFileNodes, 0), 7u * 40u);

  RowNode back{};
  ASSERT_EQ(read_row_node(3, &back), 1);
  EXPECT_EQ(+back.key, 397);
  ASSERT_EQ(read_row_node(7, &back), 1);
  EXPECT_EQ(+back.key, 396);
  EXPECT_EQ(+back.status, 'd');
  ASSERT_EQ(read_row_node(5, &back), 1);
  EXPECT_TRUE(all_zero(&back, sizeof back));
  EXPECT_EQ(read_row_node(8, &back), 0);
  EXPECT_EQ(read_row_node(0, &back), 0);  // number 0 is "none"

  // The node's byte image: key at 18, subKey at 26, status at 8.
  std::string bytes = read_bytes(folder.workFile(workFileNodes, 0));
  // Node 3 starts after two nodes of 40 bytes. Its key 397 is 256 + 141, stored as 141 and 1.
  const char* third = bytes.data() + 2 * 40;
  EXPECT_EQ(third[8], 'd');
  EXPECT_EQ(static_cast<unsigned char>(third[18]), 397 & 0xff);
  EXPECT_EQ(static_cast<unsigned char>(third[19]), 397 >> 8);
  EXPECT_EQ(third[26], 3);
}

TEST(TableStoreValues, RowZeroReadsAsZerosWithoutTheFile) {
  StoreFolder folder;
  create_work_files(0);
  double buffer[6] = {1, 2, 3, 4, 5, 6};
  // Row 0 stands for "no values stored". It succeeds even though the file is empty, so nodes
  // without a value row read as zeros.
  EXPECT_EQ(read_value_row(valuesPerPeriod, 6, buffer, 0), 1);
  for (double v : buffer) EXPECT_EQ(v, 0.0);
}

TEST(TableStoreValues, AppendedRowsAreNumberedFromOneAndCanBeOverwritten) {
  StoreFolder folder;
  create_work_files(0);
  const double first[5] = {1, 2, 3, 4, 5};
  const double second[5] = {6, 7, 8, 9, 10};
  append_value_row(valuesCostCentreYears, 5, first);
  append_value_row(valuesCostCentreYears, 5, second);
  // The file holds cells and nothing else, 2 x 5 x 8 = 80 bytes, so a reader has to bring the
  // right row width.
  EXPECT_EQ(folder.fileSize(workFileCostCentres, 0), 2u * 5u * 8u);
  EXPECT_EQ(folder.fileSize(workFilePerPeriod, 0), 0u);  // each type has its own file

  double row[5];
  ASSERT_EQ(read_value_row(valuesCostCentreYears, 5, row, 2), 1);
  EXPECT_EQ(row[0], 6.0);
  EXPECT_EQ(row[4], 10.0);

  const double replaced[5] = {-1, -2, -3, -4, -5};
  // The argument order differs from reading: here the row number comes before the width, while
  // read_value_row takes it last.
  write_value_row(valuesCostCentreYears, 1, 5, replaced);
  ASSERT_EQ(read_value_row(valuesCostCentreYears, 5, row, 1), 1);
  EXPECT_EQ(row[2], -3.0);
  ASSERT_EQ(read_value_row(valuesCostCentreYears, 5, row, 2), 1);
  EXPECT_EQ(row[2], 8.0);

  EXPECT_EQ(read_value_row(valuesCostCentreYears, 5, row, 3), 0);  // beyond the end
  for (double v : row) EXPECT_EQ(v, 0.0);                          // cleared before the read
}

TEST(TableStoreValues, EachValueTypeGoesToItsOwnFile) {
  StoreFolder folder;
  create_work_files(1);
  // type -> file, in the order of the value-file table
  const int fileOfType[] = {workFilePerPeriod,  workFilePerYear,     workFileProdPerPeriod, workFileProdPerYear,
                            workFilePerProduct, workFileCostCentres, workFileFixedColumns};
  const double cells[3] = {1, 2, 3};
  for (std::int16_t type = 0; type < valueFileTypeCount; ++type) {
    // One row of 3 cells is 24 bytes. If two types shared a file, it would show 48.
    append_value_row(type, 3, cells);
    EXPECT_EQ(folder.fileSize(fileOfType[type], 1), 24u) << type;
  }
}

// A short write of any record sets the flag; afterwards the store is inert.
TEST(TableStoreWriteError, AShortWriteMakesEveryLaterOperationReturnAtOnce) {
  StoreFolder folder;
  create_work_files(0);
  const double cells[4] = {1, 2, 3, 4};
  append_value_row(valuesPerPeriod, 4, cells);
  TableRecord record = make_table_record();
  write_table_record(1, record);
  ASSERT_EQ(workFileError, 0);

  // The hook returns how many bytes of a write get through, here 16 of the 32 for four cells.
  set_work_file_write_hook([](int, std::size_t size) { return size / 2; });  // a full disk
  append_value_row(valuesPerPeriod, 4, cells);
  EXPECT_EQ(workFileError, 1);
  // With the hook gone, writes could succeed again; what stops them from here on is the flag
  // alone.
  set_work_file_write_hook(nullptr);

  // Measured after the failure, because part of the short row may have reached the file.
  auto perPeriodSize = folder.fileSize(workFilePerPeriod, 0);
  append_value_row(valuesPerPeriod, 4, cells);
  write_table_record(2, record);
  write_row_node(1, RowNode{});
  EXPECT_EQ(folder.fileSize(workFilePerPeriod, 0), perPeriodSize);
  EXPECT_EQ(folder.fileSize(workFileTables, 0), 106u);
  EXPECT_EQ(folder.fileSize(workFileNodes, 0), 0u);

  double buffer[4] = {9, 9, 9, 9};
  EXPECT_EQ(read_value_row(valuesPerPeriod, 4, buffer, 1), 0);
  // Even row 0, which needs no file, is refused: the flag is tested before the buffer is cleared.
  EXPECT_EQ(read_value_row(valuesPerPeriod, 4, buffer, 0), 0);
  EXPECT_EQ(buffer[0], 9.0);  // untouched
  TableRecord back;
  std::memset(&back, 0x11, sizeof back);
  EXPECT_EQ(read_table_record(1, &back), 0);
  EXPECT_EQ(+back.tableMark, 0x11);
}

TEST(TableStoreWriteError, EveryKindOfWriteReportsAShortWrite) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*write)();
  };
  const Case cases[] = {
      {"table record", [] { write_table_record(3, make_table_record()); }},
      {"row node", [] { write_row_node(2, RowNode{}); }},
      {"appended value row",
       [] {
         const double c[2] = {1, 2};
         append_value_row(valuesPerYear, 2, c);
       }},
      {"overwritten value row",
       [] {
         const double c[2] = {1, 2};
         write_value_row(valuesPerYear, 1, 2, c);
       }},
  };
  for (const Case& c : cases) {
    StoreFolder folder;
    create_work_files(0);
    // One byte too few already counts as a failed write.
    set_work_file_write_hook([](int, std::size_t size) { return size - 1; });
    c.write();
    EXPECT_EQ(workFileError, 1) << c.what;
  }
}

// The flag belongs to the store as a whole, not to a slot: the failure in slot 1 also blocks the
// intact record in slot 0.
TEST(TableStoreWriteError, TheErrorHoldsForEverySlotUntilCleared) {
  StoreFolder folder;
  create_work_files(0);
  write_table_record(1, make_table_record());
  close_work_files();
  create_work_files(1);
  set_work_file_write_hook([](int, std::size_t) { return std::size_t{0}; });
  write_table_record(1, make_table_record());
  set_work_file_write_hook(nullptr);
  close_work_files();
  ASSERT_EQ(workFileError, 1);

  // Opening another slot does not reset the flag, so the read still fails.
  open_work_files(0);  // slot 0 was calculated without error
  TableRecord record;
  EXPECT_EQ(read_table_record(1, &record), 0);
  close_work_files();
  workFileError = 0;  // what the next calculation does first
  open_work_files(0);
  EXPECT_EQ(read_table_record(1, &record), 1);
}

TEST(TableStoreSlots, EachSlotKeepsItsOwnFiles) {
  StoreFolder folder;
  create_work_files(0);
  TableRecord record = make_table_record();
  record.titleKey = 100;
  write_table_record(1, record);
  close_work_files();
  create_work_files(1);
  record.titleKey = 200;
  write_table_record(1, record);
  close_work_files();

  open_work_files(0);
  // Reads take no slot argument; the set opened last decides which file answers, here title 200
  // and then 100.
  open_work_files(1);  // replaces the open set
  TableRecord back;
  ASSERT_EQ(read_table_record(1, &back), 1);
  EXPECT_EQ(+back.titleKey, 200);
  open_work_files(0);
  ASSERT_EQ(read_table_record(1, &back), 1);
  EXPECT_EQ(+back.titleKey, 100);
}

// One file out of nine that cannot be created is enough to raise the flag, and reads and writes of
// nodes then fail.
TEST(TableStoreHandles, AStoreThatCannotBeCreatedSetsTheErrorFlag) {
  StoreFolder folder;
  // A folder in the way of one of the files: it cannot be created.
  fs::create_directories(folder.workFile(workFileNodes, 0));
  create_work_files(0);
  EXPECT_EQ(workFileError, 1);
  write_row_node(1, RowNode{});
  RowNode node;
  EXPECT_EQ(read_row_node(1, &node), 0);
}

TEST(TableStoreHandles, AStoreThatCannotBeOpenedFailsEveryRead) {
  StoreFolder folder;
  open_work_files(3);  // never calculated: no files
  // Missing files are no error in themselves: the flag stays clear, reads return 0 and the count
  // is 0. Only the write further down raises it.
  EXPECT_EQ(workFileError, 0);
  TableRecord record;
  EXPECT_EQ(read_table_record(1, &record), 0);
  RowNode node;
  EXPECT_EQ(read_row_node(1, &node), 0);
  double cells[3];
  EXPECT_EQ(read_value_row(valuesPerPeriod, 3, cells, 1), 0);
  EXPECT_EQ(count_table_records(), 0u);
  // A write into a store that is not there is a failed write.
  write_row_node(1, RowNode{});
  EXPECT_EQ(workFileError, 1);
}

TEST(TableStoreHandles, RecordNumberZeroAndBadValueTypesAreRefused) {
  StoreFolder folder;
  create_work_files(0);
  double cells[2] = {1, 2};
  // Valid types run from 0 to 6, so 7 is the first one past the end. Reading a bad type returns 0
  // without raising the flag, whereas writing record 0 raises it and leaves the file empty.
  EXPECT_EQ(read_value_row(7, 2, cells, 1), 0);
  EXPECT_EQ(read_value_row(-1, 2, cells, 1), 0);
  EXPECT_EQ(workFileError, 0);
  write_table_record(0, make_table_record());
  EXPECT_EQ(workFileError, 1);
  EXPECT_EQ(folder.fileSize(workFileTables, 0), 0u);
}

// Deleting covers the files of several slots, whichever is open. The four extra names each miss
// the pattern in one way: a letter for the digit, capitals, a digit past the last slot and a
// longer ending. The capitals case needs a file system that tells upper from lower case, otherwise
// that name is cper1.out itself.
TEST(TableStoreFiles, DeletingRemovesTheWorkingFilesByTheirExactNamesOnly) {
  StoreFolder folder;
  create_work_files(0);
  close_work_files();
  create_work_files(4);  // left open: deleting closes it first
  folder.writeFile("work/cperX.out", "keep");
  folder.writeFile("work/CPER1.OUT", "keep");
  folder.writeFile("work/cper6.out", "keep");
  folder.writeFile("work/cmast1.out.bak", "keep");
  delete_work_files();
  for (int slot : {0, 4}) {
    for (int i = 0; i < workFileCount; ++i) EXPECT_FALSE(fs::exists(folder.workFile(i, slot))) << i;
  }
  for (const char* name : {"cperX.out", "CPER1.OUT", "cper6.out", "cmast1.out.bak"}) {
    EXPECT_TRUE(fs::exists(folder.workFolder() + "/" + name)) << name;
  }
}

}  // namespace
