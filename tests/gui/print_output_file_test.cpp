// The PDF of a print run is saved as every file is: into a temporary file
// beside it, renamed over it when whole; through a link only to a regular
// file or a free name, never onto a FIFO (the test's own, standing for a
// device) or a read-only file; and a save that fails is said (message 48
// with the file's name) and counts nothing as printed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/project_slot.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print_fixture.h"
#include "support/tables_tool.h"

namespace {

namespace fs = std::filesystem;

class PrintOutputFileTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    InputItem* item = add_form_item(9, 1, 2, "Only item");
    add_print_list_entry(entryInputItem, item, 0, 0);
  }
  std::string contents(const std::string& path) const { return tables_tool::file_contents(path); }
  // The names in the PDF's folder: no temporary file may be left there.
  std::vector<std::string> names() const { return TempFolder::namesIn(fs::path(pdfPath()).parent_path().string()); }
  std::vector<std::pair<int, std::string>> fileError() const { return {{48, pdfPath()}}; }
  void expect_not_printed() {
    for (PrintListEntry* e = slots[0].data.printListHead; e; e = e->next) EXPECT_EQ(e->status, 2);
  }
};

TEST_F(PrintOutputFileTest, ALinkToAFifoIsNotReplacedAndTheRunSaysSo) {
  const std::string fifo = temp.path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::symlink(fifo.c_str(), pdfPath().c_str()), 0);
  const std::vector<std::string> before = names();
  EXPECT_EQ(run_print_list(nullptr, 0), 0);
  EXPECT_EQ(messages, fileError());
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(pdfPath()));
  EXPECT_EQ(names(), before);
  expect_not_printed();
}

TEST_F(PrintOutputFileTest, ALinkToAFileIsWrittenThrough) {
  const std::string own = temp.writeFile("mine.pdf", "old");
  ASSERT_EQ(::symlink(own.c_str(), pdfPath().c_str()), 0);
  const std::vector<std::string> before = names();
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(fs::is_symlink(pdfPath())) << "the link stays a link";
  EXPECT_EQ(contents(own).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(pdf_pages(), 2);
  EXPECT_EQ(names(), before);
}

TEST_F(PrintOutputFileTest, NoOtherNameBesideThePdfIsOpened) {
  // A link another user might have put where an output of fixed name
  // would be written first.
  const std::string victim = temp.writeFile("victim", "kept");
  ASSERT_EQ(::symlink(victim.c_str(), (pdfPath() + ".printing").c_str()), 0);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_EQ(pdf_pages(), 2);
  EXPECT_EQ(contents(victim), "kept");
  EXPECT_TRUE(fs::is_symlink(pdfPath() + ".printing"));
}

TEST_F(PrintOutputFileTest, AReadOnlyPdfIsNotReplaced) {
  temp.writeFile("out.pdf", "old");
  ::chmod(pdfPath().c_str(), 0444);
  EXPECT_EQ(run_print_list(nullptr, 0), 0);
  EXPECT_EQ(messages, fileError());
  EXPECT_EQ(contents(pdfPath()), "old");
  expect_not_printed();
}

TEST_F(PrintOutputFileTest, ARenameThatFailsIsSaidAndLeavesWhatIsThere) {
  temp.writeFile("out.pdf", "old");
  const std::vector<std::string> before = names();
  // While the pages are printed a folder takes the file's place: the PDF
  // cannot be renamed over it.
  onPage = [&](int, int) {
    if (!fs::is_directory(pdfPath())) {
      fs::remove(pdfPath());
      temp.writeFile("out.pdf/inside", "kept");
    }
  };
  EXPECT_EQ(run_print_list(nullptr, 0), 0);
  EXPECT_EQ(messages, fileError());
  EXPECT_EQ(contents(pdfPath() + "/inside"), "kept");
  EXPECT_EQ(names(), before) << "the temporary file is gone";
  expect_not_printed();
}

}  // namespace
