// Print runs over test items of 1, 2 x 3 and 1 pages: one PDF, pages
// numbered across the run, page ranges, the print dialog, Cancel in the
// progress box, and entries found again after their nodes were replaced.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "framework/message_box_window.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "print/print_fonts.h"
#include "print/print_grid.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print/print_state.h"
#include "print/win_pri.h"
#include "print/win_print.h"
#include "print_fixture.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// The items take run pages 1, 2 to 7 and 8. The middle one is two pages across and three down,
// printed row by row: page 2 is column 1 row 1, page 3 is column 2 row 1, page 4 is column 1 row
// 2.
class PrintRunTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    settings.pageNumberOn = 1;
    settings.pageNumberPlace = 1;
    settings.pageNumberAlign = 1;
    first = add_form_item(9, 1, 1, "First item");
    middle = add_form_item(10, 2, 3, "Middle item");
    last = add_form_item(11, 1, 1, "Last item");
    // The order of adding is the order of printing, and print_list_entry_at counts these entries
    // from 1.
    for (InputItem* item : {first, middle, last}) add_print_list_entry(entryInputItem, item, 0, 0);
  }
  std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that is missing gives an empty string, so a check for content also covers a file that
    // was never made.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  InputItem* first = nullptr;
  InputItem* middle = nullptr;
  InputItem* last = nullptr;
};

TEST_F(PrintRunTest, AllPagesGoIntoOnePdfNumberedAcrossTheRun) {
  settings.dateLineOn = 1;
  settings.dateLinePlace = 1;
  settings.dateLineAlign = 0;
  settings.headTextOn = 1;
  std::strcpy(settings.headText, "Head of every page");
  settings.printLogo = 1;
  settings.printEmblem = 1;
  load_print_logo();
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_EQ(dialogAnswer.calls, 1);
  ASSERT_EQ(pdf_pages(), 8);
  for (int page = 1; page <= 8; ++page) {
    std::string text = pdf_text(page);
    EXPECT_NE(text.find("Page " + std::to_string(page)), std::string::npos) << "page " << page << ":\n" << text;
    EXPECT_NE(text.find("Head of every page"), std::string::npos) << page;
    EXPECT_TRUE(std::regex_search(text, std::regex("PLAN\\.Q30 / [0-9./-]+ / [0-9]{1,2}:[0-9]{2}"))) << text;
  }
  EXPECT_NE(pdf_text(1).find("First item"), std::string::npos);
  // Page 1 is the first item, so page 3 is the second page of the middle item.
  EXPECT_NE(pdf_text(3).find("column 2 row 1"), std::string::npos);
  EXPECT_NE(pdf_text(8).find("Last item"), std::string::npos);
  // The dialog chose no range, so the run has no last page set.
  EXPECT_EQ(printRun.lastPage, noLastPage);
  // The title of the PDF is the job title, built from the first page of the run and the first
  // item.
  EXPECT_NE(run_command("pdfinfo '" + pdfPath() + "'").find("VARNOK IX - 001 - First item"), std::string::npos);
  // Status 1 marks an entry as printed and 2 as not printed, here and in the tests below.
  for (PrintListEntry* e = slots[0].data.printListHead; e; e = e->next) EXPECT_EQ(e->status, 1);
  // A picture of a page to look at, kept in the build folder.
  const std::string picture = std::string(VARNOK_BIN_DIR) + "/printed-page";
  run_command("pdftoppm -png -r 72 -singlefile -f 1 -l 1 '" + pdfPath() + "' '" + picture + "'");
  EXPECT_FALSE(read_file(picture + ".png").empty());
}

TEST_F(PrintRunTest, FirstPageNumberShiftsEveryNumber) {
  // Page n of the PDF shows n + 4, so the eighth page is numbered 12.
  settings.firstPageNumber = 5;
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  ASSERT_EQ(pdf_pages(), 8);
  for (int page = 1; page <= 8; ++page)
    EXPECT_NE(pdf_text(page).find("Page " + std::to_string(page + 4)), std::string::npos) << page;
}

TEST_F(PrintRunTest, RangeStartingInsideAnItemPrintsTheRestOfItsRowThenTheRows) {
  dialogAnswer.from = 3;
  dialogAnswer.to = 8;
  std::vector<std::pair<int, int>> printed;
  onPage = [&](int column, int row) { printed.push_back({column, row}); };
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  ASSERT_EQ(pdf_pages(), 6);
  // Run page 3 is column 2 row 1 of the middle item. The list starts there, finishes that row,
  // goes through rows 2 and 3, and ends with the single page of the last item.
  std::vector<std::pair<int, int>> expected{{2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}, {1, 1}};
  EXPECT_EQ(printed, expected);
  // The numbers stay those of the whole run: the first page of this PDF is "Page 3".
  for (int page = 1; page <= 6; ++page)
    EXPECT_NE(pdf_text(page).find("Page " + std::to_string(page + 2)), std::string::npos) << page;
  EXPECT_EQ(print_list_entry_at(0, 1)->status, 2);  // before the range
  EXPECT_EQ(print_list_entry_at(0, 2)->status, 1);
  EXPECT_EQ(print_list_entry_at(0, 3)->status, 1);
}

TEST_F(PrintRunTest, EndOfTheRangeEndsTheRunNormallyWithAWholePdf) {
  dialogAnswer.from = 4;
  dialogAnswer.to = 5;
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  ASSERT_EQ(pdf_pages(), 2);
  EXPECT_NE(pdf_text(1).find("Page 4"), std::string::npos);
  EXPECT_NE(pdf_text(2).find("Page 5"), std::string::npos);
  EXPECT_EQ(printRun.lastPage, 5);
  EXPECT_EQ(print_list_entry_at(0, 1)->status, 2);
  // Pages 4 and 5 are the second row of the middle item. Two of its six pages are enough to mark
  // the entry as printed.
  EXPECT_EQ(print_list_entry_at(0, 2)->status, 1);
  EXPECT_EQ(print_list_entry_at(0, 3)->status, 2);
}

TEST_F(PrintRunTest, AnotherPaperInTheDialogIsCountedAgainBeforePrinting) {
  dialogAnswer.paperWidth = 612;  // Letter
  dialogAnswer.paperHeight = 792;
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  // Counting the pages again for the new paper must not bring up the dialog a second time.
  EXPECT_EQ(dialogAnswer.calls, 1);
  // The printable area is the paper less 72 units in each direction: 612 - 72 = 540 and 792 - 72 =
  // 720.
  EXPECT_EQ(printRun.pageWidth, 540);
  EXPECT_EQ(printRun.pageHeight, 720);
  EXPECT_EQ(printRun.pageTotal, 8);
  ASSERT_EQ(pdf_pages(), 8);
  EXPECT_NE(pdf_text(8).find("Page 8"), std::string::npos);
  std::string info = run_command("pdfinfo '" + pdfPath() + "'");
  EXPECT_NE(info.find("612 x 792"), std::string::npos) << info;
}

TEST_F(PrintRunTest, JobTitleCarriesTheRunPageInThreeDigits) {
  // A slash in the title becomes a hyphen and a line break becomes a space.
  EXPECT_EQ(print_job_title(12, "Cash/flow\nplan"), "VARNOK IX - 012 - Cash-flow plan");
  settings.firstPageNumber = 5;
  // The number is the run page shifted by the first page number: 1 + 5 - 1 = 5, written 005.
  EXPECT_EQ(print_job_title(1, "x"), "VARNOK IX - 005 - x");
}

TEST_F(PrintRunTest, CancelInThePrintDialogPrintsNothing) {
  dialogAnswer.ok = 0;
  EXPECT_EQ(run_print_list(nullptr, 0), 0);
  EXPECT_EQ(pdf_pages(), 0);
  // Cancelling leaves no file at all, not even an empty one.
  EXPECT_FALSE(Core_FileExists(pdfPath().c_str()));
  for (PrintListEntry* e = slots[0].data.printListHead; e; e = e->next) EXPECT_EQ(e->status, 2);
}

TEST_F(PrintRunTest, HeadAndFootTallerThanThePageStopTheRunWithMessage35) {
  // With paperSize 0 the run takes the width and height set below. At a height of 110 the head and
  // foot leave no room for a body.
  settings.paperSize = 0;
  settings.pageWidth = 300;
  settings.pageHeight = 110;
  settings.headTextOn = 1;
  EXPECT_EQ(run_print_list(nullptr, 0), 0) << printRun.pageHeight << " " << printRun.headHeight;
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front().first, 35);
  // The sizes are checked before the dialog opens, so the user is not asked about a run that
  // cannot print.
  EXPECT_EQ(dialogAnswer.calls, 0);
  EXPECT_FALSE(Core_FileExists(pdfPath().c_str()));
}

TEST_F(PrintRunTest, CancelInTheProgressBoxStopsAfterThePageAndLeavesNoPdf) {
  {
    // An earlier PDF stands at the output path. The inner block closes the stream, so its content
    // is on disk before the run starts.
    std::ofstream old(pdfPath(), std::ios::binary);
    old << "old";
  }
  int pagesSeen = 0;
  bool pictured = false;
  onPage = [&](int, int) {
    if (pagesSeen == 0 && printRun.progressBox) pictured = render_test_picture(printRun.progressBox, "print_progress_box");
    // Clicks Cancel from within the third page. That page is still finished, and the run stops
    // before a fourth, so the count stays at 3.
    if (++pagesSeen == 3 && printRun.progressBox) user::click(Vgm_ChildByName(printRun.progressBox, "CancelBut"));
  };
  EXPECT_EQ(print_command(nullptr, 0), 0);
  EXPECT_EQ(pagesSeen, 3);
  EXPECT_TRUE(pictured);
  // The earlier file must keep its content: a cancelled run may neither overwrite nor remove it.
  EXPECT_EQ(read_file(pdfPath()), "old");
  EXPECT_EQ(printRun.progressBox, nullptr);
  // No entry stays marked printed for output that was dropped.
  for (PrintListEntry* e = slots[0].data.printListHead; e; e = e->next) EXPECT_EQ(e->status, 2);
}

TEST_F(PrintRunTest, TheProgressBoxRunsThePrintListAndCloses) {
  VgmWidget* owner = Vgm_LoadWindow("test_pages", "Form");
  std::vector<std::string> lines, titles;
  // The fields exist only while the box is open, so their texts are copied during each page and
  // compared after the run.
  onPage = [&](int, int) {
    lines.push_back(Tkit_EditText(printRun.progressPageField));
    titles.push_back(Tkit_EditText(printRun.progressTitleField));
  };
  EXPECT_EQ(print_command(owner, 0), 1);
  tear_down_window(owner);
  EXPECT_EQ(pdf_pages(), 8);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Page 1");
  EXPECT_EQ(lines[7], "Page 8");
  EXPECT_EQ(titles[0], "First item");
  EXPECT_EQ(titles[7], "Last item");
  // The pointer is cleared with the box, so nothing can reach a field that was destroyed.
  EXPECT_EQ(printRun.progressPageField, nullptr);
}

TEST_F(PrintRunTest, EntriesAreFoundAgainAfterTheirItemsWereReplaced) {
  // A commit frees and rebuilds nodes: the entry keeps a stale pointer.
  unlink_item(middle);
  // The shapes are keyed by the item's address. The entry goes before the item is freed, since a
  // new item could be given the same address and take over the old shape.
  formShapes.erase(middle);
  free_item(1, &middle, 0);
  // The replacement has the same number, 10, by which the entry can find it, but only one page.
  // The run is therefore 1 + 1 + 1 = 3 pages.
  InputItem* replacement = add_form_item(10, 1, 1, "Replacement");
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  ASSERT_EQ(pdf_pages(), 3);
  EXPECT_NE(pdf_text(2).find("Replacement"), std::string::npos);
  EXPECT_EQ(print_list_entry_at(0, 2)->object, replacement);
}

}  // namespace

namespace {

// Gives the text of a cell from its row and column alone. Sizing and drawing both use it, so the
// columns are measured with the texts that are later printed.
void listing_text(VgmWidget*, int row, int column, std::string* text) {
  if (row == 0)
    *text = column == 1 ? "Heading one" : "Heading " + std::to_string(column);
  else
    *text = "r" + std::to_string(row) + "c" + std::to_string(column);
}

// Draws the cell at the list's cursor, which names the cell in question during a draw event. Other
// events go on to the default handler.
long listing_cells(VgmWidget* list, int event, void* data) {
  if (event != Ev_DrawCell) return Vgm_DefaultHandler(list, event, data);
  std::string text;
  listing_text(list, Tkit_ListCursorRow(list), Tkit_ListCursorColumn(list), &text);
  Tkit_ListDrawCellText(list, text.c_str());
  return 1;
}

// Stands in for a real listing page: a list of 90 rows under a heading row 0. The counts are set
// before size_print_grid, which measures the cells they span, and the handler is passed on as the
// page's contents too.
int build_listing(const PrintPageRequest& request, PrintPage* page) {
  VgmWidget* list = Vgm_Child(request.printWindow, 4);
  Tkit_ListSetRowCount(list, 90);
  Tkit_ListSetColumnCount(list, 3);
  Res_SetCallback(list, listing_cells);
  size_print_grid(list, listing_text);
  page->document = list;
  page->title = "Listing";
  page->contents = listing_cells;
  return 1;
}

TEST_F(PrintRunTest, AListRepeatsItsHeadingOnEveryPage) {
  free_print_list(0);
  add_print_list_entry(entryInputItem, project->add_item(nullptr, 12), 0, 0);
  set_print_page_builder(pageListing, build_listing);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  // The builder is registered outside the test's own objects, so it is taken out again before the
  // first assertion that could end the test early.
  set_print_page_builder(pageListing, nullptr);
  const int pages = pdf_pages();
  ASSERT_GE(pages, 2);
  for (int page = 1; page <= pages; ++page) EXPECT_NE(pdf_text(page).find("Heading one"), std::string::npos) << page;
  EXPECT_NE(pdf_text(1).find("r1c1"), std::string::npos);
  EXPECT_NE(pdf_text(pages).find("r90c3"), std::string::npos);
  EXPECT_EQ(pdf_text(2).find("r1c1 "), std::string::npos);
  const std::string picture = std::string(VARNOK_BIN_DIR) + "/printed-list";
  run_command("pdftoppm -png -r 72 -singlefile -f 2 -l 2 '" + pdfPath() + "' '" + picture + "'");
}

}  // namespace

namespace {

TEST_F(PrintRunTest, ResultEntriesAreFoundAgainAfterTheResultsTreeWasRebuilt) {
  free_print_list(0);
  // The tree is a group with one table below it, and it is built again later with the same numbers
  // and key {3}. Only the addresses of the nodes may differ.
  ResultNode* group = project->add_result(nullptr, 22, {}, nodeKindGroup);
  ResultNode* node = project->add_result(group, 22, {3}, nodeKindTable);
  add_print_list_entry(entryResultNode, node, 0, 0);
  // A commit drops the results; a new calculation builds them anew.
  free_result_tree(1, &slots[0].data.resultRoot, 0);
  group = project->add_result(nullptr, 22, {}, nodeKindGroup);
  ResultNode* rebuilt = project->add_result(group, 22, {3}, nodeKindTable);
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  // The entry now points to the new node, so it was looked up by what identifies the table and not
  // by the old pointer.
  EXPECT_EQ(slots[0].data.printListHead->object, rebuilt);
  // An entry whose node is gone prints nothing and is marked not printed.
  free_result_tree(1, &slots[0].data.resultRoot, 0);
  // Cleared first, so that the 2 expected below can only come from this run.
  slots[0].data.printListHead->status = 0;
  // A run that finds nothing to print still returns 1; the message is the only sign of it to the
  // user.
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  EXPECT_EQ(slots[0].data.printListHead->object, nullptr);
  EXPECT_EQ(slots[0].data.printListHead->status, 2);
  // With nothing else to print the run says so.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().first, messageNothingToPrint);
}

}  // namespace
