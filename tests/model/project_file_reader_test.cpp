// The reader's result codes, from files the writer made and the test then
// damaged, and the files of older versions.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/data_blocks/data_blocks.h"
#include "model/project_file/project_file.h"
#include "model/text/texts.h"
#include "support/project_file_fixture.h"

namespace {

using example_project::input;
using file_bytes::at;
using file_bytes::block_of;
using file_bytes::put;

// Feeds the project file reader with files the writer has just made, most of them damaged in
// memory first, and checks the result code and what the target slot then holds. full() and small()
// return the writer's bytes; a test patches a copy, calls fix_size if the length changed and the
// size field should still agree, and reads the copy into the target slot. Other tests rewrite the
// bytes into the layout of older versions, where missing values must be filled in or converted.
// The last groups cover saving to disk, backups and failed saves, and numbers that would index
// outside their tables.
class ReaderTest : public ProjectFileTest {
 protected:
  std::string full() { return full_project_file(); }
  std::string small() {
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which googletest allows
    // only in functions returning void.
    EXPECT_TRUE(project.loaded());
    example_project::build_small_project(project);
    return project_file_bytes(source);
  }
  // Keeps the size field right after the bytes changed length.
  static void fix_size(std::string& bytes) {
    ProjectFileHeader h = file_bytes::header(bytes);
    h.fileSize = static_cast<std::uint32_t>(bytes.size());
    file_bytes::set_header(bytes, h);
  }
};

// ---- result codes -----------------------------------------------------------

struct Damage {
  const char* what;
  void (*apply)(std::string& bytes);
  // Among these cases 2 means that the size field and the length disagree, 3 a header that is too
  // short or a version below '0', 7 a version above those known, and 4 contents that do not hold
  // together.
  int expected;
};

// The parameter type fixes the width: put writes four bytes here, whatever integer type the
// caller's expression has.
void set_field(std::string& b, std::size_t offset, std::uint32_t v) { put(b, offset, v); }

// The numbers are byte positions in the header: 9 the version, 20 the file size, 48 the start of
// section B, 52 and 56 the start and end of section A, 61 the template name. The name copies
// include the terminating zero, so "Q3_NONE.n" takes 10 bytes. Version bytes 0x80 and 0xB5 expect
// 7 like 'z': compared as signed characters they would be negative and pass for versions below
// '0'.
const Damage damages[] = {
    {"size field one byte more", [](std::string& b) { set_field(b, 20, at<std::uint32_t>(b, 20) + 1); }, 2},
    {"size field one byte less", [](std::string& b) { set_field(b, 20, at<std::uint32_t>(b, 20) - 1); }, 2},
    {"a byte appended", [](std::string& b) { b.push_back('\0'); }, 2},
    {"version '5'", [](std::string& b) { b[9] = '5'; }, 7},
    {"version above every digit", [](std::string& b) { b[9] = 'z'; }, 7},
    {"version below '0'", [](std::string& b) { b[9] = ' '; }, 3},
    {"version byte 0xB5", [](std::string& b) { b[9] = '\xB5'; }, 7},
    {"version byte 0x80", [](std::string& b) { b[9] = '\x80'; }, 7},
    {"header cut by one byte", [](std::string& b) { b.resize(261); }, 3},
    {"no header at all", [](std::string& b) { b.clear(); }, 3},
    {"section A past the end", [](std::string& b) { set_field(b, 56, static_cast<std::uint32_t>(b.size() + 86)); }, 4},
    {"section A ends inside a record", [](std::string& b) { set_field(b, 56, at<std::uint32_t>(b, 56) - 1); }, 4},
    {"section A starts after its end", [](std::string& b) { set_field(b, 52, at<std::uint32_t>(b, 56) + 86); }, 4},
    {"section B starts after section A", [](std::string& b) { set_field(b, 48, at<std::uint32_t>(b, 52) + 5); }, 4},
    {"the last user name without its zero byte", [](std::string& b) { b[at<std::uint32_t>(b, 52) - 1] = 'x'; }, 4},
    {"template name with a folder", [](std::string& b) { std::memcpy(b.data() + 61, "../Q3_IND.n", 12); }, 4},
    {"template name of 16 characters", [](std::string& b) { std::memcpy(b.data() + 61, "Q3_IND_ABCDEFGHI.n", 19); }, 4},
    {"template name without a terminator", [](std::string& b) { std::memset(b.data() + 61, 'Q', 50); }, 4},
    {"a template that does not exist", [](std::string& b) { std::memcpy(b.data() + 61, "Q3_NONE.n", 10); }, 4},
};

TEST_F(ReaderTest, DamagedFilesGiveTheirResultCodes) {
  const std::string good = full();
  for (const Damage& d : damages) {
    std::string bytes = good;
    d.apply(bytes);
    EXPECT_EQ(read_bytes(bytes), d.expected) << d.what;
    // The result code alone is not enough: a refused file must not leave a partly read project
    // that makes the slot look occupied.
    EXPECT_FALSE(slots[target].inUse()) << d.what;
  }
  EXPECT_EQ(read_bytes(good), 0) << "the undamaged file";
}

// Blocks and arrays that lie past the end of a file whose size field is right.
TEST_F(ReaderTest, BlocksPastTheEndGiveFour) {
  const std::string good = full();
  const std::uint32_t size = static_cast<std::uint32_t>(good.size());
  const std::size_t invest = block_of(good, kindInvestment, ItemKey{1});
  const std::size_t loan = block_of(good, kindFinancing, ItemKey{2, 21});
  const std::size_t tax = block_of(good, kindTaxes, ItemKey{1});
  const std::size_t project = file_bytes::project_record(good);
  const std::size_t investRecord = file_bytes::record_of(good, kindInvestment, ItemKey{1}).position;
  // Most values sit right at a limit. A block placed at size - sizeof(InvestmentDataImage) + 1
  // ends exactly one byte too far, and the counts 11, 21 and 101 are each one above a round
  // number. The last case sets two neighbouring one-byte counts with a single write: 3 | (5 << 8)
  // is 3 construction and 5 production periods, 8 together where the example project has 7.
  struct Case {
    const char* what;
    std::size_t offset;
    std::uint32_t value;
    int width;  // bytes written
  } cases[] = {
      {"an item's block begins at the last byte", investRecord + offsetof(InputItemRecord, dataOffset), size - 1, 4},
      {"an item's block ends one byte past the end", investRecord + offsetof(InputItemRecord, dataOffset),
       size - static_cast<std::uint32_t>(sizeof(InvestmentDataImage)) + 1, 4},
      {"an economic record past the end", investRecord + offsetof(InputItemRecord, economicDataOffset), size - 8, 4},
      {"an entries array past the end", invest + offsetof(InvestmentDataImage, entries), size - 40, 4},
      {"the drawings past the end", loan + offsetof(LoanDataImage, drawings), size - 12, 4},
      {"101 drawings", loan + offsetof(LoanDataImage, drawingCount), 101, 2},
      {"-1 drawings", loan + offsetof(LoanDataImage, drawingCount), 0xffff, 2},
      {"11 rate changes", loan + offsetof(LoanDataImage, rateChangeCount), 11, 1},
      {"11 tax lines", tax + offsetof(TaxDataImage, lineCount), 11, 1},
      {"a tax line past the end", tax + offsetof(TaxDataImage, lines) + 12 + 8, size - 8, 4},
      {"21 products", project + offsetof(ProjectDataImage, productCount), 21, 1},
      {"21 partners", project + offsetof(ProjectDataImage, partnerCount), 21, 1},
      {"21 currencies", project + offsetof(ProjectDataImage, currencyCount), 21, 1},
      {"the period table past the end", project + offsetof(ProjectDataImage, periods), size - 10, 4},
      {"the description at the very end", project + offsetof(ProjectDataImage, description), size, 4},
      {"a remark past the end", project + offsetof(ProjectDataImage, remarks) + 4, size, 4},
      {"the partner table missing", project + offsetof(ProjectDataImage, partners), 0, 4},
      {"the allocation keys past the end", project + offsetof(ProjectDataImage, allocationKeys), size - 18, 4},
      {"more construction and production periods than periods",
       project + offsetof(ProjectDataImage, horizon) + offsetof(HorizonHeader, constructionPeriods), 3 | (5u << 8), 2},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    // The write must be as wide as the field, or it would change the neighbouring fields as well
    // and the refusal could have another cause. In two bytes 0xffff is the signed count -1.
    if (c.width == 1) put(bytes, c.offset, static_cast<std::uint8_t>(c.value));
    if (c.width == 2) put(bytes, c.offset, static_cast<std::uint16_t>(c.value));
    if (c.width == 4) put(bytes, c.offset, c.value);
    EXPECT_EQ(read_bytes(bytes), 4) << c.what;
  }
}

TEST_F(ReaderTest, RecordsThatCannotStandWhereTheyClaimGiveFour) {
  const std::string good = full();
  const auto records = file_bytes::records(good);
  struct Case {
    const char* what;
    void (*apply)(InputItemRecord& r);
  } cases[] = {
      {"a level that does not match the key", [](InputItemRecord& r) { r.level = 7; }},
      {"a level of 200", [](InputItemRecord& r) { r.level = 200; }},
      {"a gap in the key path", [](InputItemRecord& r) { r.key[5] = 9; }},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    // Key {2} is one level deep, so level 7 contradicts it, and a 9 in key[5] leaves zeros between
    // the two used places of the path.
    InputItemRecord r = file_bytes::record_of(good, kindInvestment, ItemKey{2}).record;
    c.apply(r);
    put(bytes, file_bytes::record_of(good, kindInvestment, ItemKey{2}).position, r);
    EXPECT_EQ(read_bytes(bytes), 4) << c.what;
  }
  // A second root.
  std::string bytes = good;
  // The root's record is copied over the one after it, so the number of records and the section
  // bounds stay right and only the second root is wrong.
  put(bytes, records[1].position, records[0].record);
  EXPECT_EQ(read_bytes(bytes), 4) << "a second root";
  // No root at all: the slot would look free while holding a project.
  bytes = good;
  InputItemRecord r = records[0].record;
  r.kind = kindDiscounting;
  r.level = 1;
  put(bytes, records[0].position, r);
  EXPECT_EQ(read_bytes(bytes), 4) << "no root";
}

// The arrays of a block are as long as the project record read before it
// says. A project record that comes after blocks sized otherwise would leave
// them shorter than the project's periods.
TEST_F(ReaderTest, AProjectRecordAfterTheBlocksItSizesGivesFour) {
  const std::string good = full();
  const auto records = file_bytes::records(good);
  ASSERT_EQ(records[1].record.kind, kindIdentification);
  // The records in another order: the project record's item moved behind
  // the record at index last.
  auto moved_behind = [&](std::size_t last) {
    std::string bytes = good;
    // Records 2 to last each move up one place and the freed place takes record 1: with last = 3
    // the order 0 1 2 3 becomes 0 2 3 1. Only the records move; the blocks stay where they are, so
    // the offsets in the records remain valid.
    for (std::size_t i = 1; i < last; ++i) file_bytes::put(bytes, records[i].position, records[i + 1].record);
    file_bytes::put(bytes, records[last].position, records[1].record);
    return bytes;
  };
  // Finds the end of the leading run of records whose kind is not above kindCostCentres. The scan
  // has no bound of its own and relies on a record of a higher kind following the cost centres.
  std::size_t lastCostCentre = 1;
  while (records[lastCostCentre + 1].record.kind <= kindCostCentres) ++lastCostCentre;
  EXPECT_EQ(read_bytes(moved_behind(lastCostCentre)), 0) << "after the cost centres, whose blocks have no arrays: read";
  // The project record was applied in full although it came late: the 7 periods of the example are
  // there.
  EXPECT_EQ(slots[target].data.periodCount(), 7);
  free_target();
  EXPECT_EQ(read_bytes(moved_behind(records.size() - 1)), 4)
      << "last: the blocks before it were read as for a project without periods";
}

TEST_F(ReaderTest, FilesThatCannotBeOpenedGiveOne) {
  EXPECT_EQ(read_file(folder.path("none.Q30")), 1);
  EXPECT_EQ(read_file(folder.workFolder()), 1) << "a folder";
  // A null path gives the same result as a file that cannot be opened, and the pointer for the
  // name may be null as well.
  EXPECT_EQ(read_project_file(nullptr, nullptr, target), 1);
  // Neither waits for a writer nor reads for ever.
  const std::string fifo = folder.path("fifo.Q30");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(read_file(fifo), 1) << "a FIFO";
  EXPECT_EQ(read_file("/dev/zero"), 1) << "a device";
  EXPECT_EQ(read_file("/dev/null"), 1) << "a device";
}

// Bytes this process has read from files so far.
std::uint64_t bytes_read_so_far() {
  // Linux lists its counters here as pairs of a name and a value. rchar counts the bytes that read
  // calls returned, whether they came from the disk or from the cache, so a cached file cannot
  // hide a long read.
  std::ifstream io("/proc/self/io");
  std::string name;
  std::uint64_t value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return 0;
}

TEST_F(ReaderTest, OversizedFilesAreRefusedFromTheHeaderAlone) {
  struct Case {
    const char* what;
    std::uint64_t size;
    std::uint32_t sizeField;
  };
  const std::uint64_t above = maxProjectFileSize + 1;
  // In the first case the size field agrees with the file's length, so only the upper limit can
  // refuse it. In the second the field claims 4096 bytes, which must not lead the reader to accept
  // the file or to start on its contents.
  const Case cases[] = {
      {"above the largest project", above, static_cast<std::uint32_t>(above)},
      {"size field of a small file", above, 4096},
  };
  const std::string good = small();
  for (const Case& c : cases) {
    // A sparse file: a header, then nothing but a hole up to its size.
    std::string head = good.substr(0, sizeof(ProjectFileHeader));
    put(head, 20, c.sizeField);
    const std::string path = folder.writeFile("big.Q30", head);
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(c.size)), 0);
    const std::uint64_t before = bytes_read_so_far();
    EXPECT_EQ(read_file(path), 2) << c.what;
    // The counter also includes the reading of /proc/self/io itself, so the bound is 1 MiB and not
    // the exact size of the header.
    EXPECT_LT(bytes_read_so_far() - before, std::uint64_t{1} << 20) << c.what << ": read no further than the header";
  }
}

std::string file_contents_of(const std::string& path) {
  std::string text;
  read_whole_file(path, &text);
  return text;
}

TEST_F(ReaderTest, MissingTemplateFilesShowMessage48) {
  const std::string path = folder.writeFile("p.Q30", full());
  std::vector<std::pair<int, std::string>> shown;
  // The hook is a lambda without captures and cannot reach the local vector. The static pointer
  // leads it there, and has to be set before a read can show a message.
  static std::vector<std::pair<int, std::string>>* record;
  record = &shown;
  MessageBoxHooks hooks{};
  hooks.showErrorBox = [](int message, const char* argument) {
    record->emplace_back(message, argument ? argument : "");
    return 0;
  };
  set_message_box_hooks(hooks);
  interfaceLanguage = 7;  // the template has texts in language 1 only
  EXPECT_EQ(read_file(path), 4);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, 48);
  // The extension carries the language: in language 7 the template Q3_IND needs its texts from
  // Q3_IND.I7, and the message has to name that very file.
  EXPECT_NE(shown[0].second.find("Q3_IND.I7"), std::string::npos) << shown[0].second;
  interfaceLanguage = 1;
  EXPECT_EQ(read_file(path), 0) << "the same file in a language the template has";

  // A template whose definition file is missing fails the open the same way
  // instead of ending the program.
  shown.clear();
  std::string bytes = file_contents_of(path);
  // Ten bytes are the nine characters and their terminating zero. The length of the file does not
  // change, so its size field stays right. The message is expected to name the file in capitals,
  // Q3_NONE.N, although it is stored with a small n.
  std::memcpy(bytes.data() + 61, "Q3_NONE.n", 10);
  EXPECT_EQ(read_bytes(bytes), 4);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, 48);
  EXPECT_NE(shown[0].second.find("Q3_NONE.N"), std::string::npos) << shown[0].second;
}

// ---- a file cut and corrupted everywhere --------------------------------------

TEST_F(ReaderTest, CutAtEveryLength) {
  const std::string good = small();
  for (std::size_t length = 0; length < good.size(); ++length) {
    std::string cut = good.substr(0, length);
    // Below 262 bytes the header itself is incomplete, which gives 3. From 262 on the header can
    // be read but its size field still holds the full length, which gives 2. Once fix_size has
    // made the two agree, the reader has to notice the missing contents by itself and give 4.
    ASSERT_EQ(read_bytes(cut), length < 262 ? 3 : 2) << "cut at " << length;
    if (length >= 262) {
      fix_size(cut);
      ASSERT_EQ(read_bytes(cut), 4) << "cut at " << length << " with its size in the header";
    }
  }
}

// What the writer makes of a file that was read reads back and is written
// again the same, however odd the file was.
void expect_written_again_the_same(std::size_t byte, int value) {
  // The target slot must hold the project just read. Its bytes are taken before the slot is freed,
  // and they are the measure for the second save; the damaged input is not, as the writer may put
  // odd values in order. The slot is left free again.
  const std::string written = project_file_bytes(ProjectFileTest::target);
  ProjectFileTest::free_target();
  std::string name;
  ASSERT_EQ(read_project_bytes(written, &name, ProjectFileTest::target), 0) << "byte " << byte << " = " << value;
  EXPECT_EQ(project_file_bytes(ProjectFileTest::target), written) << "byte " << byte << " = " << value;
  ProjectFileTest::free_target();
}

TEST_F(ReaderTest, EveryByteOfTheHeaderAndTheFirstRecordsCorrupted) {
  const std::string good = small();
  // The header, and the records of the root, the project record's item and
  // the first set-up items: every field of a record is among them.
  const std::size_t records = file_bytes::header(good).sectionAStart;
  // At most six records are tried, fewer if section A ends earlier, so the loop never runs into
  // the blocks behind it.
  const std::size_t end = std::min<std::size_t>(records + 6 * itemRecordSize, file_bytes::header(good).sectionAEnd);
  // The header bytes the reader looks at: marker and version, the size,
  // the section bounds, the template name and the user-template fields.
  auto read_by_the_reader = [&](std::size_t i) {
    // Header bytes outside these ranges, and those between the header and the first record, are
    // skipped.
    return i < 10 || (i >= 20 && i < 24) || (i >= 44 && i < 60) || (i >= 61 && i < 72) || (i >= 112 && i < 124) ||
           i >= records;
  };
  for (std::size_t i = 0; i < end; ++i) {
    if (!read_by_the_reader(i)) continue;
    for (unsigned char value : {0x00, 0xff}) {
      // Header bytes are tried with both values, record bytes only with 0xff.
      if (i >= records && value == 0x00) continue;
      std::string bytes = good;
      bytes[i] = static_cast<char>(value);
      const int result = read_bytes(bytes);
      // Result 1 is missing from the list because it stands for a file that cannot be opened, and
      // these bytes are read from memory.
      EXPECT_TRUE(result == 0 || result == 2 || result == 3 || result == 4 || result == 7)
          << "byte " << i << " = " << int(value) << ": " << result;
      if (result == 0) expect_written_again_the_same(i, value);
    }
  }
}

TEST_F(ReaderTest, EveryOffsetOfTheBlocksPointedElsewhere) {
  const std::string good = full();
  const std::uint32_t size = static_cast<std::uint32_t>(good.size());
  // Each 4-byte word after the records that holds an offset into the file
  // (and is not plainly a small number) is pointed at the end and at a
  // place near it: the read gives a result and nothing else.
  for (std::size_t p = file_bytes::header(good).sectionAEnd; p + 4 <= good.size(); p += 2) {
    const std::uint32_t word = at<std::uint32_t>(good, p);
    // A word below 262 would point into the header and one from size on past the end, so neither
    // can be the offset of a block.
    if (word < 262 || word >= size) continue;
    // The last byte of the file, a place with only three bytes left, and the last byte of the
    // header, just before anything a block could occupy.
    for (std::uint32_t value : {size - 1, size - 3, 261u}) {
      std::string bytes = good;
      put(bytes, p, value);
      const int result = read_bytes(bytes);
      // Success is allowed because a word that merely looks like an offset may be a plain value,
      // and something short may still fit at the new place.
      EXPECT_TRUE(result == 0 || result == 4) << "word at " << p << ": " << result;
    }
  }
}

// ---- older versions ------------------------------------------------------------

// Rewrites the product table as 44-byte records (versions below '4') at the
// end of the file.
void write_old_products(std::string& bytes) {
  const std::size_t project = file_bytes::project_record(bytes);
  const auto image = at<ProjectDataImage>(bytes, project);
  std::string table;
  for (int i = 0; i < image.productCount; ++i) {
    // A short record is the first 44 bytes of the present one, so cutting each record there gives
    // the old layout.
    table.append(bytes, image.products + static_cast<std::size_t>(i) * sizeof(ProductRecordImage), 44);
  }
  // The offset has to be set before the table is appended: the present length of the file is where
  // the table will begin. The old table stays in the file with nothing pointing at it from here,
  // and the caller must call fix_size afterwards.
  put(bytes, project + offsetof(ProjectDataImage, products), static_cast<std::uint32_t>(bytes.size()));
  bytes += table;
}

void set_version(std::string& bytes, char version) { bytes[9] = version; }

TEST_F(ReaderTest, VersionThreeReadsShortProductRecords) {
  std::string bytes = full();
  write_old_products(bytes);
  set_version(bytes, '3');
  ReaderTest::fix_size(bytes);
  ASSERT_EQ(read_bytes(bytes), 0);
  const ProjectData& d = slots[target].data;
  for (int p = 0; p < 3; ++p) {
    const ProductRecord& product = d.products[static_cast<std::size_t>(p)];
    // A short record must read with a derivation factor of 0, while the capacities 1000, 2000 and
    // 3000 come from the file. The unary plus hands the macro a copy of the value, not a reference
    // to a field inside the image.
    EXPECT_EQ(+product.image.derivationFactor, 0.0) << "product " << p + 1;
    EXPECT_EQ(+product.image.capacity, 1000.0 * (p + 1)) << "product " << p + 1;
    EXPECT_EQ(+product.image.nameNumber, +slots[source].data.products[static_cast<std::size_t>(p)].image.nameNumber);
  }
  // The offset of the parameter block lies within the short record, so product 3 must still find
  // its parameters.
  ASSERT_NE(d.products[2].parameters, nullptr);
  EXPECT_EQ(+d.products[2].parameters->stockQuantity, 12.0);
}

TEST_F(ReaderTest, VersionOneAppendsTheLastShare) {
  std::string bytes = full();
  write_old_products(bytes);
  set_version(bytes, '1');
  ReaderTest::fix_size(bytes);
  ASSERT_EQ(read_bytes(bytes), 0);
  const ProjectData& d = slots[target].data;
  // Z = 5 accounting years from the first production year: five shares are
  // read and a sixth appended.
  EXPECT_EQ(d.partners[0].distShares, (std::vector<float>{60, 61, 62, 63, 64, 0}));
  // The two lists add up to 100 in every year, 10 + 90 up to 14 + 86, and the appended pair 0 +
  // 100 keeps that sum. This is why the second list gains 100 where the others gain 0.
  EXPECT_EQ(d.distShareA, (std::vector<float>{10, 11, 12, 13, 14, 0}));
  EXPECT_EQ(d.distShareB, (std::vector<float>{90, 89, 88, 87, 86, 100}));
}

TEST_F(ReaderTest, OldVersionsScaleTheCapitalisedShare) {
  const std::string good = full();
  const std::size_t loan = block_of(good, kindFinancing, ItemKey{2, 21});
  // Before version 3 the field held a whole fraction, from then on hundredths of a percent, so 1
  // becomes 10000. A stored 4 would become 40000, more than the 32767 that 16 bits hold, and has
  // to end at 10000. From version 3 on the value is taken as it stands: 1 stays 1 and 2500 means
  // 25 percent.
  struct Case {
    char version;
    std::int16_t stored;
    std::int16_t expected;
    const char* why;
  } cases[] = {
      {'0', 1, 10000, "a fraction of 1: all interest capitalised"},
      {'2', 1, 10000, "the same in version 2"},
      {'2', 0, 0, "nothing capitalised"},
      {'2', 4, 10000, "a larger value is clamped, not wrapped in 16 bits"},
      {'1', -3, 0, "a negative value is clamped"},
      {'3', 1, 1, "version 3 keeps hundredths of a percent"},
      {'4', 2500, 2500, "the current version keeps them too"},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    // A file marked as older than version 4 must also have the short product records, or its
    // product table would be read at the wrong stride.
    if (c.version < '4') write_old_products(bytes);
    put(bytes, loan + offsetof(LoanDataImage, capitalisedShare), c.stored);
    set_version(bytes, c.version);
    ReaderTest::fix_size(bytes);
    ASSERT_EQ(read_bytes(bytes), 0) << c.why;
    const auto& block = static_cast<const LoanData&>(*input(kindFinancing, {2, 21}, target)->data);
    EXPECT_EQ(+block.image.capitalisedShare, c.expected) << c.why;
    free_target();
  }
}

TEST_F(ReaderTest, FileWithoutTheMarkerGainsTheYearlyTaxTables) {
  ASSERT_TRUE(project.loaded());
  example_project::build_small_project(project);
  for (int key : {2, 3}) {
    InputItem* table = input(kindTaxes, {key}, source);
    ASSERT_NE(table, nullptr);
    // The item is taken out of the tree before it is freed, so that no neighbour still points at
    // it when the project is written.
    unlink_item(table);
    free_item(1, &table, source);
  }
  std::string bytes = project_file_bytes(source);
  // Nine bytes replace only the marker at 0 to 8. The version digit at 9 stays as the writer set
  // it, so what follows is due to the marker and not to an older version.
  std::memcpy(bytes.data(), "SCREEN 2.", 9);
  std::memcpy(bytes.data() + 61, "R3_IND.n", 9);  // the second project type's template
  std::string name;
  ASSERT_EQ(read_bytes(bytes, &name), 0);
  EXPECT_EQ(name, "R3_IND.n") << "the caller gets the name as stored";
  EXPECT_NE(input(kindTaxes, {2}, target), nullptr);
  EXPECT_NE(input(kindTaxes, {3}, target), nullptr);
  EXPECT_GT(slots[target].templateTextCount(), 0) << "the built-in template was loaded";
}

TEST_F(ReaderTest, UserTemplateFieldsOfOtherWritersAreIgnored) {
  std::string bytes = small();
  // Another writer's version-4 file with a stray flag at 112 but no section C.
  put(bytes, 112, std::int16_t{1});
  // The flag takes bytes 112 and 113, and the name with its terminating zero bytes 114 to 123.
  // Nothing grows, so the size field stays right.
  std::memcpy(bytes.data() + 114, "OTHER.Q3N", 10);
  ASSERT_EQ(read_bytes(bytes), 0);
  EXPECT_EQ(slots[target].hasExtraRecords, 0);
  EXPECT_EQ(slots[target].templateText, "");
}

// ---- writing ---------------------------------------------------------------------

TEST_F(ReaderTest, FileWrittenAndReadBack) {
  const std::string path = folder.path("plant.Q30");
  ASSERT_TRUE(project.loaded());
  example_project::build_full_project(project);
  // The writer returns 1 for success and the reader 0, so the two checks expect different numbers.
  ASSERT_EQ(write_project_file(path.c_str(), source), 1);
  EXPECT_EQ(read_file(path), 0);
  EXPECT_EQ(std::filesystem::file_size(path), project_file_bytes(source).size());
}

TEST_F(ReaderTest, SavedFileFollowsTheUmaskAndKeepsTheModeOfTheFileItReplaces) {
  ASSERT_TRUE(project.loaded());
  example_project::build_small_project(project);
  // With mask 077 a new file gets 0600. The second save must keep 0640, and the group's read bit,
  // which this mask would remove from a new file, shows that the mode came from the replaced file.
  const mode_t oldMask = umask(077);
  const std::string path = folder.path("plant.Q30");
  const int first = write_project_file(path.c_str(), source);
  struct stat made {};
  stat(path.c_str(), &made);
  chmod(path.c_str(), 0640);
  const int second = write_project_file(path.c_str(), source);
  struct stat replaced {};
  stat(path.c_str(), &replaced);
  umask(oldMask);
  // Checked only after the mask is restored: a failing ASSERT leaves the test at once and would
  // otherwise keep 077 for every test that follows in this process.
  ASSERT_EQ(first, 1);
  ASSERT_EQ(second, 1);
  EXPECT_EQ(made.st_mode & 0777, 0600u);
  EXPECT_EQ(replaced.st_mode & 0777, 0640u);
}

TEST_F(ReaderTest, BackupKeepsTheSlotsNamesAndFlags) {
  ASSERT_TRUE(project.loaded());
  example_project::build_small_project(project);
  ProjectSlot& s = slots[source];
  s.fileName = "PLANT.Q30";
  s.folder = "/projects/";
  s.isNew = 1;
  s.modified = 1;
  ASSERT_EQ(save_backup(source), 1);
  // The number in the name counts slots from 1, while source counts from 0.
  const std::string path = folder.workFolder() + "/Q_IX_" + std::to_string(source + 1) + ".BAK";
  EXPECT_EQ(backup_file_path(source), path);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(s.fileName, "PLANT.Q30");
  EXPECT_EQ(s.folder, "/projects/");
  EXPECT_EQ(s.isNew, 1);
  // A backup does not count as a save: the project must still be marked as new and modified, or
  // the user could close it without its own file being written.
  EXPECT_EQ(s.modified, 1);
  EXPECT_EQ(read_file(path), 0) << "a backup is a project file";
}

TEST_F(ReaderTest, FailedSaveLeavesTheOldFileWholeAndIsReported) {
  ASSERT_TRUE(project.loaded());
  example_project::build_small_project(project);
  int reported = 0;
  static int* count;
  count = &reported;
  MessageBoxHooks hooks{};
  hooks.showErrorBox = [](int message, const char*) {
    // Only message 48 is counted, so reported gives the number of failed saves the user was told
    // of.
    if (message == 48) ++*count;
    return 0;
  };
  set_message_box_hooks(hooks);
  ProjectSlot& s = slots[source];

  // A file the user made read-only is not replaced (whoever runs the
  // program); a name of 250 bytes is saved all the same.
  s.folder = folder.workFolder();
  // With its extension the name has 254 bytes, one less than the 255 that common Linux file
  // systems allow. A temporary name made by adding a longer ending to it could not be created.
  s.fileName = std::string(250, 'p') + ".Q30";
  const std::string path = s.folder + "/" + s.fileName;
  const std::string old = "the old project";
  std::filesystem::create_directories(s.folder);
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(old.data(), 1, old.size(), f);
    std::fclose(f);
  }
  ::chmod(path.c_str(), 0444);
  EXPECT_EQ(save_project(source), 0);
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(file_contents_of(path), old);
  ::chmod(path.c_str(), 0644);
  EXPECT_EQ(save_project(source), 1);
  // Still 1: the save that worked showed no message.
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(read_file(path), 0);

  // A folder that cannot be written (not for the superuser, who can).
  if (geteuid() != 0) {
    const std::string locked = folder.path("locked");
    std::filesystem::create_directories(locked);
    const std::string file = locked + "/PLANT.Q30";
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(old.data(), 1, old.size(), f);
    std::fclose(f);
    // The file itself could be written, but without write permission on the folder no new file can
    // be created in it or renamed over the old one.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    s.folder = locked;
    s.fileName = "PLANT.Q30";
    EXPECT_EQ(save_project(source), 0);
    EXPECT_EQ(reported, 2);
    EXPECT_EQ(file_contents_of(file), old);
    // Write permission is given back so that the folder can be emptied and removed after the test.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  }
  // And a save that works replaces it.
  s.folder = folder.workFolder();
  s.fileName = "PLANT.Q30";
  EXPECT_EQ(save_project(source), 1);
  EXPECT_EQ(read_file(folder.workFolder() + "/PLANT.Q30"), 0);
}

}  // namespace

namespace {

// Rows per year are as wide as yearCount says; a period table with more
// years would place periods beyond them.
TEST_F(ReaderTest, AHorizonWithFewerYearsThanItsPeriodsGivesFour) {
  const std::string good = full();
  const std::size_t block = block_of(good, kindIdentification, ItemKey{});
  const std::size_t field = block + offsetof(ProjectDataImage, horizon) + offsetof(HorizonHeader, yearCount);
  const auto years = static_cast<std::uint8_t>(good[field]);
  // With at least two years the reduced count is still 1 or more, so the refusal comes from too
  // few years and not from a count of zero.
  ASSERT_GT(years, 1);
  std::string bytes = good;
  bytes[field] = static_cast<char>(years - 1);
  EXPECT_EQ(read_bytes(bytes), 4);
  bytes[field] = static_cast<char>(years + 1);
  EXPECT_EQ(read_bytes(bytes), 0) << "more years than the periods touch are harmless";
}

}  // namespace

namespace {

// Numbers that the calculation and the windows index with: a product's
// first production period (counted from 1; period 0 would cost the product
// in the construction phase, before its arrays' rows) and an item's key
// number (0..49, the table of keys).
TEST_F(ReaderTest, IndexesThatLeaveTheirTablesGiveFour) {
  const std::string good = full();
  const std::size_t project = file_bytes::project_record(good);
  const std::size_t products = file_bytes::at<std::uint32_t>(good, project + offsetof(ProjectDataImage, products));
  std::size_t cost = 0;
  for (const auto& r : file_bytes::records(good)) {
    // Keeps the first production-cost record that has a block; records with offset 0 carry no data
    // to change.
    if (r.record.kind == kindProductionCosts && r.record.dataOffset != 0 && cost == 0) cost = r.record.dataOffset;
  }
  ASSERT_NE(cost, 0u);
  // The three kinds of block share the same item header, so the key number stands at one place in
  // it, and only the header's own position is taken from each image type.
  const std::size_t keyField = offsetof(ItemDataHeader, allocationKeyNumber);
  const std::size_t invest = block_of(good, kindInvestment, ItemKey{1}) + offsetof(InvestmentDataImage, header) + keyField;
  const std::size_t loan = block_of(good, kindFinancing, ItemKey{2, 21}) + offsetof(LoanDataImage, header) + keyField;
  const std::size_t costKey = cost + offsetof(CostDataImage, header) + keyField;
  // Products count from 0 here, so firstPeriod(2) is the field of product 3.
  const auto firstPeriod = [&](int product) {
    return products + static_cast<std::size_t>(product) * sizeof(ProductRecordImage) +
           offsetof(ProductRecordImage, firstPeriod);
  };
  const struct {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
    int expected;
  } cases[] = {
      {"product 1 from period 0", firstPeriod(0), 0, 4},
      {"product 3 from period 0", firstPeriod(2), 0, 4},
      {"product 1 from period 1", firstPeriod(0), 1, 0},
      {"an investment item with key 49, the last", invest, 49, 0},
      {"an investment item with key 50, the key dialog's own", invest, 50, 4},
      {"an investment item with key 200", invest, 200, 4},
      {"a production-cost item with key 200", costKey, 200, 4},
      {"a loan with key 99", loan, 99, 4},
  };
  for (const auto& c : cases) {
    std::string bytes = good;
    bytes[c.offset] = static_cast<char>(c.value);
    EXPECT_EQ(read_bytes(bytes), c.expected) << c.what;
    // Some of these cases read successfully and fill the slot, so it is emptied before the next
    // one.
    free_target();
  }
}

}  // namespace
