// How the table store's working files meet the disk: the open set is kept
// in memory and written out in one piece per file, and a name in the work
// folder that someone else placed there is never followed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/store/table_records.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "support/store_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The size of a file as another program sees it now, without the fixture
// writing the store out first.
std::uintmax_t size_on_disk(const StoreFolder& folder, int file, int slot) {
  std::error_code ec;
  auto size = fs::file_size(folder.workFolder() + "/" + work_file_name(file, slot), ec);
  return ec ? 0 : size;
}

// A table of `rows` rows with values, 8 cells each, in cper.
void write_rows_table(int table, int rows, std::int32_t* nodes, std::int32_t* values) {
  std::vector<TestRow> list;
  for (int i = 0; i < rows; ++i) list.push_back({1000 + i, 3, 'd', {1.0 + i, 2, 3, 4, 5, 6, 7, 8}, {}});
  write_test_table(table, valuesPerPeriod, 8, list, nodes, values, 300 + table);
}

// Table record t of the open store, with a title key to know it by.
void write_titled_table(std::uint32_t t, std::int32_t titleKey) {
  TableRecord record = make_table_record();
  record.titleKey = titleKey;
  write_table_record(t, record);
}

TEST(WorkFilesOnDisk, TheFilesGetTheirBytesInOnePieceEachWhenTheSetIsClosed) {
  StoreFolder folder;
  create_work_files(0);
  std::int32_t nodes = 1, values = 1;
  for (int t = 1; t <= 3; ++t) write_rows_table(t, 50, &nodes, &values);
  ASSERT_EQ(workFileError, 0);
  EXPECT_EQ(size_on_disk(folder, workFilePerPeriod, 0), 0u);  // nothing written out yet
  EXPECT_EQ(size_on_disk(folder, workFileTables, 0), 0u);

  std::vector<int> written;
  set_work_file_write_hook([&written](int file, std::size_t size) {
    written.push_back(file);
    return size;
  });
  close_work_files();
  set_work_file_write_hook(nullptr);
  EXPECT_EQ(written, (std::vector<int>{workFilePerPeriod, workFileNodes, workFileTables}));
  EXPECT_EQ(size_on_disk(folder, workFilePerPeriod, 0), 150u * 8u * 8u);
  EXPECT_EQ(size_on_disk(folder, workFileNodes, 0), 150u * 40u);
  EXPECT_EQ(size_on_disk(folder, workFileTables, 0), 3u * 106u);
  EXPECT_EQ(workFileError, 0);
}

TEST(WorkFilesOnDisk, OpeningAnotherSlotWritesOutTheSetItReplaces) {
  StoreFolder folder;
  create_work_files(0);
  write_titled_table(2, 321);
  open_work_files(1);  // a reader of another slot
  const std::string bytes = read_bytes(folder.workFolder() + "/cmast1.out");
  ASSERT_EQ(bytes.size(), 2u * 106u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[106 + 2]), 321 & 0xff);
  EXPECT_EQ(static_cast<unsigned char>(bytes[106 + 3]), 321 >> 8);

  open_work_files(0);
  TableRecord back;
  ASSERT_EQ(read_table_record(2, &back), 1);
  EXPECT_EQ(+back.titleKey, 321);
}

// Reopening the slot whose images are still held reads the files again when
// they are no longer the ones written.
TEST(WorkFilesOnDisk, ReopeningASlotWhoseFileWasReplacedReadsTheNewFile) {
  StoreFolder folder;
  create_work_files(0);
  write_titled_table(1, 100);
  close_work_files();

  TableRecord record = make_table_record();
  record.titleKey = 200;
  std::string image(2 * sizeof record, '\0');
  std::memcpy(image.data() + sizeof record, &record, sizeof record);
  const std::string path = folder.workFolder() + "/cmast1.out";
  folder.writeFile("other.out", image);
  fs::rename(folder.path("other.out"), path);

  open_work_files(0);
  TableRecord back;
  ASSERT_EQ(read_table_record(2, &back), 1);
  EXPECT_EQ(+back.titleKey, 200);
  EXPECT_EQ(count_table_records(), 2u);
}

// A write-out cut short at the close is a failed write, and the slot's
// files are read back as they are on disk, not as the store meant them.
TEST(WorkFilesOnDisk, AWriteOutThatFailsIsReportedAndTheFilesAreReadAsTheyAre) {
  StoreFolder folder;
  create_work_files(0);
  std::int32_t nodes = 1, values = 1;
  write_rows_table(1, 20, &nodes, &values);
  ASSERT_EQ(workFileError, 0);
  // Only the write-out of cper is larger than one row: half of it is lost.
  set_work_file_write_hook(
      [](int file, std::size_t size) { return file == workFilePerPeriod && size > 64 ? size / 2 : size; });
  close_work_files();
  set_work_file_write_hook(nullptr);
  EXPECT_EQ(workFileError, 1);
  EXPECT_EQ(size_on_disk(folder, workFilePerPeriod, 0), 10u * 64u);

  workFileError = 0;  // what the next calculation does first
  open_work_files(0);
  double cells[8];
  EXPECT_EQ(read_value_row(valuesPerPeriod, 8, cells, 10), 1);
  EXPECT_EQ(read_value_row(valuesPerPeriod, 8, cells, 11), 0);
}

// The bytes of the nine files of slot 0 as they lie in the folder.
std::vector<std::string> slot_bytes(const StoreFolder& folder) {
  std::vector<std::string> bytes;
  for (int i = 0; i < workFileCount; ++i) bytes.push_back(read_bytes(folder.workFolder() + "/" + work_file_name(i, 0)));
  return bytes;
}

// A run of `tables` tables of `rows` rows each, the cells starting at `base`.
void write_run(int tables, int rows, double base) {
  create_work_files(0);
  std::int32_t nodes = 1, values = 1;
  for (int t = 1; t <= tables; ++t) {
    std::vector<TestRow> list;
    for (int i = 0; i < rows; ++i) list.push_back({1000 + i, 3, 'd', {base + i, 2, 3, 4, 5, 6, 7, 8}, {}});
    write_test_table(t, valuesPerPeriod, 8, list, &nodes, &values, 300 + t);
  }
}

// A run after another in the same folder leaves exactly the bytes it would
// leave in an empty folder, whether its files are shorter or longer.
TEST(WorkFilesOnDisk, ARunAfterAnotherLeavesOnlyItsOwnBytes) {
  std::vector<std::string> alone[2];
  const int tables[2] = {1, 4};
  for (int k = 0; k < 2; ++k) {
    StoreFolder folder;
    write_run(tables[k], 10 + k, 50.0 * k);
    close_work_files();
    alone[k] = slot_bytes(folder);
  }
  StoreFolder folder;
  for (int k : {1, 0, 1, 0}) {
    write_run(tables[k], 10 + k, 50.0 * k);
    close_work_files();
    ASSERT_EQ(workFileError, 0);
    EXPECT_EQ(slot_bytes(folder), alone[k]) << k;
  }
  // A run written out part way and then again.
  write_run(tables[1], 11, 50.0);
  flush_work_files();
  write_table_record(9, make_table_record());
  close_work_files();
  EXPECT_EQ(folder.fileSize(workFileTables, 0), 9u * 106u);
  write_run(tables[0], 10, 0.0);
  close_work_files();
  EXPECT_EQ(slot_bytes(folder), alone[0]);
}

// Names changed between two runs: a link put in a file's place is not
// written through, and a second name given to a file keeps the bytes of the
// run before.
TEST(WorkFilesOnDisk, ARunWritesNeitherThroughALinkNorIntoAFileWithASecondName) {
  StoreFolder folder;
  write_run(2, 10, 0.0);
  close_work_files();
  const std::string before = read_bytes(folder.workFolder() + "/cper1.out");
  const std::string victim = folder.writeFile("victim", "twelve bytes");
  const std::string master = folder.workFolder() + "/cmast1.out";
  fs::remove(master);
  fs::create_symlink(victim, master);
  const std::string second = folder.workFolder() + "/second-name";
  fs::create_hard_link(folder.workFolder() + "/cper1.out", second);

  write_run(1, 3, 7.0);
  close_work_files();
  EXPECT_EQ(workFileError, 0);
  EXPECT_EQ(read_bytes(victim), "twelve bytes");
  EXPECT_FALSE(fs::is_symlink(master));
  EXPECT_EQ(size_on_disk(folder, workFileTables, 0), 106u);
  EXPECT_EQ(read_bytes(second), before);
  EXPECT_EQ(size_on_disk(folder, workFilePerPeriod, 0), 3u * 64u);
}

// A write-out cut short in a run after a longer one leaves what reached the
// file and nothing of the run before, as in an empty folder.
TEST(WorkFilesOnDisk, AFailedWriteOutAfterALongerRunLeavesOnlyWhatReachedTheFile) {
  StoreFolder folder;
  write_run(1, 40, 100.0);
  close_work_files();
  ASSERT_EQ(size_on_disk(folder, workFilePerPeriod, 0), 40u * 64u);

  write_run(1, 20, 0.0);
  set_work_file_write_hook(
      [](int file, std::size_t size) { return file == workFilePerPeriod && size > 64 ? size / 2 : size; });
  close_work_files();
  set_work_file_write_hook(nullptr);
  EXPECT_EQ(workFileError, 1);
  const std::string bytes = read_bytes(folder.workFolder() + "/cper1.out");
  ASSERT_EQ(bytes.size(), 10u * 64u);
  double first;
  std::memcpy(&first, bytes.data() + 9 * 64, sizeof first);
  EXPECT_EQ(first, 9.0);
}

// Finding rows walks what the store holds: with the files gone from the
// folder the rows are still found.
TEST(WorkFilesOnDisk, FetchingARowReadsNoFile) {
  StoreFolder folder;
  create_work_files(0);
  std::int32_t nodes = 1, values = 1;
  write_rows_table(1, 30, &nodes, &values);
  flush_work_files();
  for (int i = 0; i < workFileCount; ++i) fs::remove(folder.workFolder() + "/" + work_file_name(i, 0));

  const std::int32_t keys[1] = {1000 + 17};
  const std::int16_t subKeys[1] = {3};
  RowNode node{};
  std::vector<double> row;
  std::int16_t width = 0;
  ASSERT_EQ(fetch_table_row(1, keys, subKeys, 0, &node, &row, &width), 1);
  EXPECT_EQ(width, 4);
  ASSERT_EQ(row.size(), 8u);
  EXPECT_EQ(row[0], 18.0);
  EXPECT_EQ(row[7], 8.0);
}

// Records that straddle the store's blocks, and a file larger than one
// gathered write takes, read back and reach the disk intact.
TEST(WorkFilesOnDisk, LargeFilesKeepEveryByte) {
  StoreFolder folder;
  create_work_files(0);
  constexpr std::uint32_t tables = 3000;  // 318 000 bytes: past the first block
  for (std::uint32_t t = 1; t <= tables; ++t) {
    TableRecord record = make_table_record();
    record.titleKey = static_cast<std::int32_t>(t * 7);
    write_table_record(t, record);
  }
  constexpr std::int16_t width = 30000;  // 240 000 bytes a row
  constexpr int rows = 80;               // 19.2 MB
  std::vector<double> cells(width);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 0; c < width; ++c) cells[static_cast<std::size_t>(c)] = r * 100000.0 + c;
    append_value_row(valuesFixedColumns, width, cells.data());
  }
  ASSERT_EQ(workFileError, 0);
  for (std::uint32_t t : {1u, 2473u, 2474u, 2475u, tables}) {
    TableRecord back{};
    ASSERT_EQ(read_table_record(t, &back), 1) << t;
    EXPECT_EQ(+back.titleKey, static_cast<std::int32_t>(t * 7)) << t;
    EXPECT_EQ(+back.tableLayout, 4) << t;
  }
  close_work_files();
  ASSERT_EQ(workFileError, 0);

  const std::string bytes = read_bytes(folder.workFolder() + "/cempl1.out");
  ASSERT_EQ(bytes.size(), std::size_t{rows} * width * 8);
  for (int r : {1, 2, 40, rows}) {
    for (int c : {0, 1, 16383, width - 1}) {
      double v;
      std::memcpy(&v, bytes.data() + (static_cast<std::size_t>(r - 1) * width + static_cast<std::size_t>(c)) * 8, 8);
      EXPECT_EQ(v, r * 100000.0 + c) << r << " " << c;
    }
  }
  const std::string master = read_bytes(folder.workFolder() + "/cmast1.out");
  ASSERT_EQ(master.size(), tables * 106u);
  EXPECT_EQ(static_cast<unsigned char>(master[2473 * 106 + 2]), (2474 * 7) & 0xff);

  open_work_files(0);  // read back from the files
  double cell[width];
  ASSERT_EQ(read_value_row(valuesFixedColumns, width, cell, rows), 1);
  EXPECT_EQ(cell[width - 1], rows * 100000.0 + width - 1);
}

// Someone who can write the work folder places a link named like a working
// file: the calculation must neither write through it nor read through it.
TEST(WorkFilesLinks, ALinkNamedLikeAWorkingFileIsNotFollowed) {
  StoreFolder folder;
  const std::string victim = folder.writeFile("victim", "twelve bytes");
  for (int file : {workFilePerPeriod, workFileNodes, workFileTables}) {
    fs::create_symlink(victim, folder.workFolder() + "/" + work_file_name(file, 0));
  }
  create_work_files(0);
  EXPECT_EQ(workFileError, 0);
  std::int32_t nodes = 1, values = 1;
  write_rows_table(1, 5, &nodes, &values);
  close_work_files();
  EXPECT_EQ(workFileError, 0);

  EXPECT_EQ(read_bytes(victim), "twelve bytes");
  for (int file : {workFilePerPeriod, workFileNodes, workFileTables}) {
    const fs::path path = folder.workFolder() + "/" + work_file_name(file, 0);
    EXPECT_FALSE(fs::is_symlink(path)) << path;
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
  }
  EXPECT_EQ(size_on_disk(folder, workFileTables, 0), 106u);

  // Opening refuses a link placed after the run, and leaves its target alone.
  const std::string master = folder.workFolder() + "/cmast1.out";
  fs::remove(master);
  fs::create_symlink(victim, master);
  open_work_files(0);
  TableRecord record;
  EXPECT_EQ(read_table_record(1, &record), 0);
  write_row_node(1, RowNode{});
  close_work_files();
  EXPECT_EQ(read_bytes(victim), "twelve bytes");
}

// A pipe or a folder named like a working file is neither read nor waited on.
TEST(WorkFilesLinks, OpeningRefusesWhatIsNotARegularFile) {
  StoreFolder folder;
  create_work_files(0);
  write_table_record(1, make_table_record());
  close_work_files();
  const std::string master = folder.workFolder() + "/cmast1.out";
  const std::string nodes = folder.workFolder() + "/csched1.out";
  fs::remove(master);
  fs::remove(nodes);
  ASSERT_EQ(mkfifo(master.c_str(), 0600), 0);
  fs::create_directory(nodes);

  open_work_files(0);
  TableRecord record;
  EXPECT_EQ(read_table_record(1, &record), 0);
  RowNode node;
  EXPECT_EQ(read_row_node(1, &node), 0);
  EXPECT_EQ(workFileError, 0);
}

}  // namespace
