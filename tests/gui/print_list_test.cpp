// The print list of a slot, the add-to-print-list command, and the page
// kinds the one-item printer chooses.
#include <gtest/gtest.h>
#include <cstdio>

#include "framework/message_box_window.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print/print_state.h"
#include "print/win_print.h"
#include "print_fixture.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using PrintListTest = PrintTest;

// Follows the next links from the head, so one comparison checks order and numbering together; an
// empty list gives an empty vector. The prev links are not seen here and need checks of their own.
std::vector<int> numbers(int slot) {
  std::vector<int> out;
  for (PrintListEntry* e = slots[slot].data.printListHead; e; e = e->next) out.push_back(e->number);
  return out;
}

// Entries are numbered from 1 in the order they are added, and the same item may stand in the list
// more than once. Removal goes by the object, not by the entry.
TEST_F(PrintListTest, AnItemAddedTwiceIsRemovedTwiceAndTheRestRenumbered) {
  InputItem* a = project->add_item(nullptr, 9);
  InputItem* b = project->add_item(nullptr, 10);
  InputItem* c = project->add_item(nullptr, 11);
  add_print_list_entry(entryInputItem, a, 0, 0);
  PrintListEntry* first = add_print_list_entry(entryInputItem, b, 0, 0);
  PrintListEntry* second = add_print_list_entry(entryInputItem, b, 0, 0);
  add_print_list_entry(entryInputItem, c, 0, 0);
  EXPECT_EQ(first->number, 2);
  EXPECT_EQ(second->number, 3);
  EXPECT_EQ(first->nodeKind, 10);
  EXPECT_EQ(first->isInputItem, 1);
  // One sum stands for four flags: an input item has no main and per-period parts to choose
  // between.
  EXPECT_EQ(first->printMain + first->printPeriods + first->mainAvailable + first->periodsAvailable, 0);
  remove_print_list_entries(b, 0);
  // One call took out both entries of b (2 and 3), so c moves up from 4 to 2.
  EXPECT_EQ(numbers(0), (std::vector<int>{1, 2}));
  EXPECT_EQ(slots[0].data.printListHead->object, a);
  EXPECT_EQ(slots[0].data.printListTail->object, c);
  EXPECT_EQ(slots[0].data.printListTail->prev, slots[0].data.printListHead);
  remove_print_list_entries(a, 0);  // the head
  EXPECT_EQ(numbers(0), (std::vector<int>{1}));
  // The entry of c is now head and tail at once; a prev left over from before would still point at
  // the removed entry of a.
  EXPECT_EQ(slots[0].data.printListHead->prev, nullptr);
  remove_print_list_entries(c, 0);  // the only one
  EXPECT_EQ(slots[0].data.printListHead, nullptr);
  EXPECT_EQ(slots[0].data.printListTail, nullptr);
}

// The entry takes over the record made with new, so the test does not delete it. A copied entry
// must hold a record of its own, or deleting one entry would pull the record from under the other.
TEST_F(PrintListTest, AComparisonRecordIsCopiedWithItsEntryAndFreedWithIt) {
  auto* record = new ComparisonPrintRecord;
  std::snprintf(record->projectName[0], 1024, "A.Q30");
  std::snprintf(record->projectName[1], 1024, "B.Q30");
  record->projectCount = 2;
  record->rowCount = 2;
  record->rows[0].label = 1095;
  record->rows[0].value[1] = 2.5;
  PrintListEntry* entry = add_print_list_entry(entryComparison, record, 0, 0);
  EXPECT_EQ(entry->printMain, 1);
  EXPECT_EQ(entry->printPeriods, 0);
  EXPECT_EQ(entry->comparison.get(), record);
  PrintListEntry* copy = copy_print_list_entry(entry);
  ASSERT_NE(copy->comparison, nullptr);
  EXPECT_NE(copy->comparison.get(), record);
  // In a comparison entry, object and comparison name the same record. A copy has to move both,
  // otherwise its object would still point into the original entry.
  EXPECT_EQ(copy->object, copy->comparison.get());
  EXPECT_EQ(copy->comparison->rows[0].label, 1095);
  EXPECT_EQ(copy->comparison->rows[0].value[1], 2.5);
  // The copy is deleted by hand, and its record goes with it. Reading the original afterwards
  // shows that the two shared no storage.
  delete copy;
  EXPECT_STREQ(record->projectName[1], "B.Q30");  // the original is intact
  remove_print_list_entries(record, 0);
  EXPECT_EQ(slots[0].data.printListHead, nullptr);
}

// The parts offered depend on both the node and the variant: hasYearVariant makes a per-period
// part possible, and the variant can still rule it out.
TEST_F(PrintListTest, AResultEntryGetsPartTwoOnlyBesideAPerPeriodTable) {
  ResultNode* twoViews = project->add_result(nullptr, 22, {1}, nodeKindTable);
  twoViews->hasYearVariant = 1;
  ResultNode* oneView = project->add_result(nullptr, 23, {1}, nodeKindTable);
  struct Case {
    ResultNode* node;
    int variant;
    int main, periods;
  };
  // With hasYearVariant set, variants 0 and 3 give both parts while variant 10 gives the main part
  // alone. The node without it has just the main part, even for variant 0.
  for (const Case& c :
       {Case{twoViews, 0, 1, 1}, Case{twoViews, 3, 1, 1}, Case{twoViews, 10, 1, 0}, Case{oneView, 0, 1, 0}}) {
    PrintListEntry* e = add_print_list_entry(entryResultNode, c.node, c.variant, 0);
    EXPECT_EQ(e->printMain, c.main) << c.variant;
    EXPECT_EQ(e->printPeriods, c.periods) << c.variant;
    EXPECT_EQ(e->mainAvailable, c.main);
    EXPECT_EQ(e->periodsAvailable, c.periods);
    EXPECT_EQ(e->nodeKind, c.node->group);
  }
  // A derived table: exactly the parts with a difference project.
  twoViews->compareOnA = 0;
  twoViews->compareOnB = 1;
  twoViews->compareSlotB = 2;
  PrintListEntry* derived = add_print_list_entry(entryResultNode, twoViews, variantDerivedTable, 0);
  // hasYearVariant is still 1 and would give an ordinary table both parts. Here compareOnA is 0
  // and compareOnB is 1, so the main part drops out and the per-period part takes slot 2.
  EXPECT_EQ(derived->printMain, 0);
  EXPECT_EQ(derived->printPeriods, 1);
  EXPECT_EQ(derived->diffPeriodsSlot, 2);
  // A part without a difference project is marked -1, because 0 is a valid slot number.
  EXPECT_EQ(derived->diffMainSlot, -1);
}

// The item that current_item reports as the outline's choice, whatever window and slot it is asked
// about; the test sets it before running the command.
InputItem* outlineItem = nullptr;
InputItem* current_item(VgmWidget*, int) { return outlineItem; }

// The command decides what to add from the kind in the window's context. One window is therefore
// enough: the test gives it a new context for each case.
TEST_F(PrintListTest, Command46AddsTheOutlinesItemOnlyInTheInputView) {
  outlineItem = project->add_item(nullptr, 9);
  PrintListSources sources;
  sources.outlineInputItem = current_item;
  set_print_list_sources(sources);
  VgmWidget* window = Vgm_LoadWindow("test_pages", "Form");
  make_window_context(nullptr, WindowKind::project, window, 0);
  slots[0].viewMode = 1;
  PrintListEntry* e = add_to_print_list_command(window, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->object, outlineItem);
  slots[0].viewMode = 2;
  EXPECT_EQ(add_to_print_list_command(window, 0), nullptr);
  // The refused call left the list as it was, with the one entry from the input view.
  EXPECT_EQ(print_list_length(0), 1);
  // Any other window adds the item it edits.
  InputItem* edited = project->add_item(nullptr, 10);
  make_window_context(edited, WindowKind::chartProjects, window, 0);
  EXPECT_EQ(add_to_print_list_command(window, 0)->object, edited);
  // A results window adds its node; with a difference project it is the derived table.
  ResultNode* node = project->add_result(nullptr, 22, {1}, nodeKindTable);
  node->compareOnA = 1;
  node->compareSlotA = 1;
  make_window_context(node, WindowKind::results, window, 0);
  EXPECT_EQ(add_to_print_list_command(window, 0)->variant, variantDerivedTable);
  // The comparison window without a table to pack adds nothing.
  make_window_context(nullptr, WindowKind::comparison, window, 0);
  EXPECT_EQ(add_to_print_list_command(window, 0), nullptr);
  // The sources outlast the test, so they are put back to empty ones. The context is released by
  // its window and therefore goes before the window does.
  set_print_list_sources(PrintListSources{});
  free_window_context(window);
  tear_down_window(window);
}

// The choice uses the report type first, then the item's kind or the node's group and kind, the
// variant and the remark request. The fourth argument asks for the remark instead of the item
// itself.
TEST_F(PrintListTest, PageKindsFollowTheItemAndTheRequest) {
  InputItem* form = project->add_item(nullptr, 9);
  InputItem* listing = project->add_item(nullptr, 12);
  InputItem* financing = project->add_item(nullptr, 13);
  InputItem* loans = project->add_item(financing, 13);
  loans->key[0] = 4;
  ResultNode* table = project->add_result(nullptr, 22, {1}, nodeKindTable);
  ResultNode* summary = project->add_result(nullptr, 20, {1}, nodeKindTable);
  ResultNode* chart = project->add_result(nullptr, 22, {2}, nodeKindChart);
  EXPECT_EQ(choose_page_kind(reportInputItem, form, 0, 0, 0), pageForm);
  EXPECT_EQ(choose_page_kind(reportInputItem, listing, 0, 0, 0), pageListing);
  EXPECT_EQ(choose_page_kind(reportInputItem, loans, 0, 0, 0), pageListing);
  // A remark request without a remark does not fall back to the item's form.
  EXPECT_EQ(choose_page_kind(reportInputItem, form, 0, 1, 0), pageNothing);  // no remark
  // Remarks are indexed from 0 and item kinds here from 1, so the item of kind 9 finds its text at
  // index 8.
  slots[0].data.remarks[8] = "Investment remark";
  EXPECT_EQ(choose_page_kind(reportInputItem, form, 0, 1, 0), pageRemark);
  EXPECT_EQ(choose_page_kind(reportWarnings, nullptr, 0, 0, 0), pageListing);
  EXPECT_EQ(choose_page_kind(reportResultNode, table, 0, 0, 0), pageResultTable);
  // Variant 2 turns a table node into a chart page, whereas the chart node below gets one with
  // variant 0.
  EXPECT_EQ(choose_page_kind(reportResultNode, table, 2, 0, 0), pageChart);
  EXPECT_EQ(choose_page_kind(reportResultNode, summary, 0, 0, 0), pageSummary);
  EXPECT_EQ(choose_page_kind(reportResultNode, chart, 0, 0, 0), pageChart);
  EXPECT_EQ(choose_page_kind(2, nullptr, 0, 0, 0), pageNothing);
}

// A listing page that notes which logo options were on while it was built.
int logoWhileBuilt = -1;
// The sum is 0 just when both options are off. The starting value -1 tells a builder that was not
// called from one that saw them off.
int note_logo(const PrintPageRequest&, PrintPage*) {
  logoWhileBuilt = settings.printLogo + settings.printEmblem;
  return 0;
}

// Sets up the shared run state for tests that call the one-item printer directly. An abort flag
// left set would make each item return at once without printing.
void start_counting() {
  printRun.abort = false;
  printRun.pageNumber = 1;
  printRun.lastPage = noLastPage;
  printRun.pageTotal = 0;
}

// The options are switched off only while the page is built: the builder sees 0, and both settings
// are back at 1 after the call.
TEST_F(PrintListTest, WarningsPagesCarryNeitherIconNorLogo) {
  set_print_page_builder(pageListing, note_logo);
  settings.printLogo = 1;
  settings.printEmblem = 1;
  start_counting();
  EXPECT_EQ(print_report_item(nullptr, reportWarnings, nullptr, 0, 0, 0, 0, 0, nullptr, 0), 1);
  EXPECT_EQ(logoWhileBuilt, 0);
  EXPECT_EQ(settings.printLogo, 1);
  EXPECT_EQ(settings.printEmblem, 1);
  set_print_page_builder(pageListing, nullptr);
}

// The seventh argument asks for the remark, which this item lacks. The call returns 0 and sets the
// abort flag, so the plain request after it returns 0 as well, although it asks for no remark.
TEST_F(PrintListTest, ARemarkRequestWithoutTextEndsTheRun) {
  InputItem* item = project->add_item(nullptr, 9);
  start_counting();
  EXPECT_EQ(print_report_item(nullptr, reportInputItem, item, 0, 0, 0, 1, 0, nullptr, 0), 0);
  EXPECT_TRUE(printRun.abort);
  // Later items return at once.
  EXPECT_EQ(print_report_item(nullptr, reportInputItem, item, 0, 0, 0, 0, 0, nullptr, 0), 0);
  printRun.abort = false;
}

}  // namespace

namespace {

int releasedPages = 0;
// Sets release before throwing, so the printer is left with a half-built page that it still has to
// release.
int failing_builder(const PrintPageRequest&, PrintPage* page) {
  page->release = [] { ++releasedPages; };
  throw CoreError{"test_pages", "a toolkit call failed"};
}

// The exception must not leave print_report_item: it becomes a return of 0 and the abort flag, the
// error text stays readable through Core_LastError, and the page is released exactly once.
TEST_F(PrintListTest, AToolkitErrorInAnItemIsCaughtAndStopsTheRun) {
  set_print_page_builder(pageForm, failing_builder);
  InputItem* item = project->add_item(nullptr, 9);
  start_counting();
  EXPECT_EQ(print_report_item(nullptr, reportInputItem, item, 0, 0, 0, 0, 0, nullptr, 0), 0);
  EXPECT_TRUE(printRun.abort);
  EXPECT_EQ(Core_LastError().text, "a toolkit call failed");
  EXPECT_EQ(releasedPages, 1);
  printRun.abort = false;
}

// An empty print list prints nothing and says so, from the run and from
// command 45 alike.
TEST_F(PrintListTest, AnEmptyPrintListPrintsNothing) {
  // An empty list is no failure: the run returns 1 and tells the user by message.
  EXPECT_EQ(run_print_list(nullptr, 0), 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front().first, messageNothingToPrint);
  print_command(nullptr, 0);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages.back().first, messageNothingToPrint);
  // The command finds the list empty before it opens the print dialog, so the user is not asked
  // for settings first.
  EXPECT_EQ(dialogAnswer.calls, 0);
  EXPECT_FALSE(Core_FileExists(pdfPath().c_str()));
}

}  // namespace
