// Finding, testing and refusing predecessor file pairs.
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "predecessor_fixture.h"

namespace {

using PairRulesTest = PredecessorTest;

// The value file's name is the head file's name filled up with Z to seven characters: ABC gives
// ABCZZZZ and ABCDEF gives ABCDEFZ. A name of seven letters leaves no room and gives 5; a head
// name that itself ends in Z gives 6.
TEST_F(PairRulesTest, TheValueFileIsFoundByTheNameRule) {
  struct Case {
    const char* headFile;   // written as the head file
    const char* valueFile;  // written as the value file
    const char* asked;      // the path handed to the import (in the folder)
    int result;
  };
  const Case cases[] = {
      {"ABC", "ABCZZZZ", "ABC", 0},          {"ABCDEF", "ABCDEFZ", "ABCDEF", 0},
      {"ABC", "ABCZZZZ", "ABC.", 0},                                       // a trailing point is ignored
      {"ABC", "abczzzz", "ABC", 0},                                        // the value file in other letters
      {"ABCDEFG", "ABCDEFGZ", "ABCDEFG", 5},                               // no room for the marker
      {"ABCZ", "ABCZZZZ", "ABCZ.", 6},       {"ABC", "ABCZZZ", "ABC", 1},  // no value file of that name
      {"ABC", "ABCZZZZ", "ABD", 1},                                        // no head file
  };
  const PredecessorPairImage image;
  for (const Case& c : cases) {
    // Each case gets a folder of its own; otherwise the ABC pair of an earlier case would satisfy
    // the later ones that expect a missing file.
    TempFolder own;
    write_bytes(own.path(c.headFile), image.head);
    write_bytes(own.path(c.valueFile), image.value_bytes());
    EXPECT_EQ(+import_predecessor_project(own.path(c.asked).c_str(), slot), c.result)
        << c.headFile << " + " << c.valueFile << ", asked " << c.asked;
    // Frees the imported project, so that the next case does not start on the data of this one.
    free_slot_data(0, slot);
  }
}

TEST_F(PairRulesTest, AnUnusablePathGivesSix) {
  // A complete pair ABC lies in the temporary folder, but the paths below name no folder, no file
  // or neither. The result is therefore 6 for the path, not 1 for a missing file.
  write(PredecessorPairImage{});
  for (const char* p : {"", "ABC", "ABC.", "/", "."}) {
    EXPECT_EQ(import_predecessor_project(p, slot), 6) << "'" << p << "'";
  }
  EXPECT_EQ(import_predecessor_project(nullptr, slot), 6);
  EXPECT_FALSE(s().inUse());
}

// A head file has exactly 3148 bytes and a value file 213 records of 76 bytes, 16188 in all. The
// cases miss these sizes by one byte or by one whole record.
TEST_F(PairRulesTest, FilesOfTheWrongSizeGiveFive) {
  const PredecessorPairImage image;
  struct Case {
    std::string head;
    std::string values;
    const char* what;
  };
  const Case cases[] = {
      {image.head + std::string(1, '\0'), image.value_bytes(), "a head of 3149 bytes"},
      {image.head.substr(0, 3147), image.value_bytes(), "a head of 3147 bytes"},
      {image.head, image.value_bytes().substr(0, 16187), "a value file of 16187 bytes"},
      {image.head, image.value_bytes() + std::string(76, '\0'), "a value file of 214 records"},
  };
  for (const Case& c : cases) {
    // Both files are rewritten in each round, so only the file named by the case has a wrong size.
    write_bytes(path("ABC"), c.head);
    write_bytes(path("ABCZZZZ"), c.values);
    EXPECT_EQ(+import_predecessor_project(path("ABC").c_str(), slot), 5) << c.what;
    EXPECT_FALSE(s().inUse()) << c.what;
  }
}

TEST_F(PairRulesTest, OnlyRegularFilesAreOpened) {
  const PredecessorPairImage image;
  // A folder in place of the head file, and a FIFO in place of the value
  // file (opening it must not wait for a writer).
  ASSERT_EQ(+::mkdir(path("DIR").c_str(), 0700), 0);
  // The other file of each pair is valid, so the result 1 can only come from the folder or the
  // FIFO.
  write_bytes(path("DIRZZZZ"), image.value_bytes());
  EXPECT_EQ(+import_predecessor_project(path("DIR").c_str(), slot), 1);
  write_bytes(path("FIFO"), image.head);
  ASSERT_EQ(+::mkfifo(path("FIFOZZZ").c_str(), 0600), 0);
  EXPECT_EQ(+import_predecessor_project(path("FIFO").c_str(), slot), 1);
}

// The user may pick either file of the pair. For a value file the trailing Z are stripped to reach
// the head file, and the project is named after that one.
TEST_F(PairRulesTest, AChosenValueFileImportsItsHeadFileAsANewProject) {
  write(PredecessorPairImage{});
  ASSERT_EQ(import_predecessor_file(path("ABCZZZZ"), slot), 0);
  EXPECT_TRUE(s().inUse());
  EXPECT_EQ(s().fileName, "ABC.Q30");
  EXPECT_EQ(s().folder, folder.root() + "/");
  EXPECT_EQ(s().templateName, "Q3_IND");
  EXPECT_EQ(s().data.image.templateIndex, 1);
  // Never saved: the first save goes through Save as, never to the head file.
  EXPECT_EQ(s().isNew, 1);
  EXPECT_EQ(s().modified, 1);
  // Stripping leaves abc, which is not the head file ABC, hence the result 1 for a missing file.
  // The slot, filled by the import above, ends up empty.
  EXPECT_EQ(import_predecessor_file(path("abczz"), slot), 1) << "lower-case z are stripped too";
  EXPECT_FALSE(s().inUse()) << "a failed import leaves the slot empty";
}

// Damaged head or value files: refused with 5 before the slot is touched.
TEST_F(PairRulesTest, ADamagedPairIsRefusedAndTheSlotKeepsItsProject) {
  PredecessorPairImage good;
  good.set_text(predecessor_head::title, "Kept");
  // The good project is imported under another name, so the damaged pairs, written as ABC, do not
  // overwrite its files.
  ASSERT_EQ(import(good, "KEPT"), 0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    // Lambdas without captures convert to a plain function pointer. They cannot capture nan and
    // inf, so both are passed in, and a case leaves the ones it does not use unnamed.
    void (*damage)(PredecessorPairImage&, float, float);
  };
  const Case cases[] = {
      {"a length byte of 90", [](PredecessorPairImage& i, float, float) { i.set_u8(predecessor_head::title, 90); }},
      {"a product name of 82 characters",
       [](PredecessorPairImage& i, float, float) { i.set_u8(predecessor_head::product_name(6), 82); }},
      {"a loan text of 255 characters",
       [](PredecessorPairImage& i, float, float) {
         i.set_u8(predecessor_head::loan_record(6) + predecessor_loan::frequency, 255);
       }},
      {"P = 3", [](PredecessorPairImage& i, float, float) { i.set_u8(predecessor_head::periodsPerYear, 3); }},
      {"P = 0", [](PredecessorPairImage& i, float, float) { i.set_u8(predecessor_head::periodsPerYear, 0); }},
      {"C = 5 with P = 2",
       [](PredecessorPairImage& i, float, float) {
         // Five years of two periods make 10 construction periods, as do the ten years of one
         // period in the next case; both are refused.
         i.set_u8(predecessor_head::periodsPerYear, 2);
         i.set_u8(predecessor_head::constructionYears, 5);
       }},
      {"C = 10 with P = 1",
       [](PredecessorPairImage& i, float, float) { i.set_u8(predecessor_head::constructionYears, 10); }},
      {"B = 0", [](PredecessorPairImage& i, float, float) { i.set_f32(predecessor_head::valueB, 0.0); }},
      {"A = 0", [](PredecessorPairImage& i, float, float) { i.set_f32(predecessor_head::valueA, 0.0); }},
      {"B not finite", [](PredecessorPairImage& i, float n, float) { i.set_f32(predecessor_head::valueB, n); }},
      {"an infinite discount rate",
       [](PredecessorPairImage& i, float, float f) { i.set_f32(predecessor_head::discountRate, f); }},
      {"an infinite rate step",
       [](PredecessorPairImage& i, float, float f) {
         i.set_f32(predecessor_head::loan_record(2) + predecessor_loan::step_rate(1), f);
       }},
      {"a NaN in an investment record", [](PredecessorPairImage& i, float n, float) { i.set_value(1, 4, n); }},
      {"an infinite tax value", [](PredecessorPairImage& i, float, float f) { i.set_value(209, 3, f); }},
      {"grace years past 2200",
       [](PredecessorPairImage& i, float, float) {
         // The disbursement is what makes the loan produce dates. It stands at index 1 because
         // index 0 is dropped when the loan's first period is 0.
         i.set_value(194, 1, 100.0);  // period 1
         i.set_i16(predecessor_head::loan_record(0) + predecessor_loan::graceYears, 3000);
       }},
      {"grace years before year 0",
       [](PredecessorPairImage& i, float, float) {
         i.set_value(204, 1, 100.0);  // period 1
         i.set_i16(predecessor_head::loan_record(7) + predecessor_loan::graceYears, -30000);
       }},
      {"repayment years past 2200",
       [](PredecessorPairImage& i, float, float) {
         i.set_value(195, 1, 100.0);  // period 1
         i.set_i16(predecessor_head::loan_record(1) + predecessor_loan::repaymentYears, 32000);
       }},
      {"a rate step from year -5",
       [](PredecessorPairImage& i, float, float) {
         // Loan 4 reads record 201, not 194 + 4 = 198: record 200 holds the foreign subsidies, and
         // loans 4 and 7 follow it at 201 and 204.
         i.set_value(201, 1, 100.0);  // period 1
         i.set_rate_step(4, 1, 5.0, -5, 3);
       }},
  };
  for (const Case& c : cases) {
    // A fresh image for each case keeps the damages from adding up, so every refusal has a single
    // cause.
    PredecessorPairImage image;
    c.damage(image, nan, inf);
    EXPECT_EQ(import(image), 5) << c.what;
    // The title shows that the check comes before the slot is cleared: the old project is still
    // there after each refusal.
    EXPECT_STREQ(data().image.title, "Kept") << c.what;
  }
  // The same values in a loan without disbursements make no dates: taken.
  // (With the first period 0 of a loan, its v[0] is dropped.)
  PredecessorPairImage unused;
  // The only amount stands at index 0 and is dropped, so the 3000 grace years are never turned
  // into a date.
  unused.set_value(194, 0, 100.0);
  unused.set_i16(predecessor_head::loan_record(0) + predecessor_loan::graceYears, 3000);
  EXPECT_EQ(import(unused), 0);
}

// The pair itself is good here, so the import gets past its checks and clears the slot before it
// finds the template missing. Unlike with a damaged pair, the old project is lost.
TEST_F(PairRulesTest, AMissingTemplateGivesOneAndLeavesTheSlotCleared) {
  ASSERT_EQ(import(PredecessorPairImage{}, "OLD"), 0);
  TempFolder emptyServer;
  const std::string server = emptyServer.root() + "/";
  // The array is zeroed first because the copy below brings no terminating zero. SetUp sets the
  // folder again for the next test.
  std::memset(paths.serverFolder, 0, sizeof paths.serverFolder);
  std::memcpy(paths.serverFolder, server.data(), server.size());
  // The hook is a lambda without captures and can only reach a static counter. A static keeps its
  // value when the test is repeated in one process, hence the reset.
  static int errors;
  errors = 0;
  MessageBoxHooks hooks{};
  hooks.showErrorBox = [](int message, const char*) {
    if (message == 48) ++errors;
    return 0;
  };
  // TearDown takes the hook out again.
  set_message_box_hooks(hooks);
  EXPECT_EQ(import(PredecessorPairImage{}), 1);
  EXPECT_FALSE(s().inUse());
  EXPECT_EQ(data().templateRoot, nullptr);
  EXPECT_GE(errors, 1) << "message 48 names the missing file";
}

TEST_F(PairRulesTest, MessageFortyOneCoversADamagedPair) {
  // Message n has the text number 1001 + n. The word looked for is English, so the test relies on
  // the interface language loaded by SetUp.
  const std::string text = text_by_number(1001 + 41, 0);
  EXPECT_NE(text.find("damaged"), std::string::npos) << text;
}

}  // namespace
