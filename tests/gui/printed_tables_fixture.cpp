/*
 * Prints result tables of a calculated project into a PDF and lists where the PDF differs from the
 * windows of the same tables. A test loads slot 0, adds its entries and runs the print list; the
 * items that add_entry returned then go to printed_differences, which opens a window for each to
 * get the expected text. Items must stay in the order their entries were added, since pages are
 * matched with tables one after another.
 */
#include "printed_tables_fixture.h"

#include "framework/commands.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/texts.h"
#include "model/tree/result_node.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print/print_state.h"
#include "results/results_window.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/widget_impl.h"
#include "user_driver.h"

void PrintedTablesTest::SetUp() {
  PrintResultsTest::SetUp();
  // The pages carry the tables alone: no head or foot lines to read past.
  settings.pageNumberOn = 0;
  settings.dateLineOn = 0;
  settings.headTextOn = 0;
  settings.footTextOn = 0;
}

void PrintedTablesTest::load_calculated(const std::string& relativePath) {
  // A fatal assertion leaves only this function, so a caller has to wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  ASSERT_NO_FATAL_FAILURE(load_project(relativePath, 0));
  calculate(0);
  ASSERT_EQ(slots[0].resultsValid, 1);
  ProjectData& d = slots[0].data;
  d.image.printOptionA = 0;  // no remark pages
  d.image.printOptionB = 2;  // the rows a window lists: children of expanded rows
}

std::vector<PrintedTablesTest::PrintedItem> PrintedTablesTest::add_entry(ResultNode* node) {
  std::vector<PrintedItem> items;
  PrintListEntry* e = add_print_list_entry(entryResultNode, node, 0, 0);
  if (!e) return items;
  std::vector<ResultNode*> tables;
  if (node->firstChild) {
    for (ResultNode* n : table_nodes(0)) {
      // The climb starts at the parent, so the group's own node is not taken as one of its tables,
      // while tables at any depth below it are.
      for (ResultNode* up = n->parent; up; up = up->parent) {
        if (up == node) {
          tables.push_back(n);
          break;
        }
      }
    }
  } else {
    tables.push_back(node);
  }
  for (ResultNode* n : tables) {
    const bool two = result_node_prints_two_views(n, 0);
    // The entry's print flags count only for a single table. A group takes every table below it:
    // three tables, one of them with two views, give four items.
    if (!node->firstChild && !(e->printMain && e->mainAvailable)) continue;
    items.push_back({n, 1});
    if (two && (node->firstChild || (e->printPeriods && e->periodsAvailable))) items.push_back({n, 0});
  }
  return items;
}

bool PrintedTablesTest::print_list() {
  if (run_print_list(nullptr, 0) != 1) return false;
  for (PrintListEntry* e = slots[0].data.printListHead; e; e = e->next) {
    // The run's result alone is not enough: each entry must also carry status 1.
    if (e->status != 1) return false;
  }
  return true;
}

printed_tables::ShownTable PrintedTablesTest::shown_table(const PrintedItem& item) {
  ResultNode* node = item.node;
  std::string name = item_name(node->titleNumber, node->titleList, 0, 0);
  // Ancestors go in front until level 0, whose name is left out: C under B under A reads "A > B >
  // C".
  for (ResultNode* up = node->parent; up && up->level > 0; up = up->parent)
    name = std::string(item_name(up->titleNumber, up->titleList, 0, 0)) + " > " + name;
  name += item.perYear ? " (per year)" : " (per period)";
  // The view the window opens on is the node's own.
  node->showsYearTable = static_cast<std::int16_t>(item.perYear);
  VgmWidget* window = open_win_res(node, 0);
  // Empty text gives a table without headings, so a page with columns read against it fails under
  // this name.
  if (!window) return printed_tables::shown_table(name + ": no window", "");
  user::ProgramCommands commands;
  VgmWidget* grid = Vgm_ChildByName(window, "ScheduleLBox");
  user::click_cell(grid, 0, 0);
  const std::string copied = user::copy_with(window, commandCopy);
  user::close_box(window);
  // The clipboard's text is in the code page; the PDF's text layer in UTF-8.
  return printed_tables::shown_table(name, qt_text(copied).toUtf8().toStdString());
}

printed_tables::Margins PrintedTablesTest::page_margins() {
  const VgmPageSetup& setup = Vgm_DefaultPageSetup();
  return {setup.margins[0], setup.margins[1], setup.margins[2], setup.margins[3]};
}

std::vector<std::string> PrintedTablesTest::printed_differences(const std::vector<PrintedItem>& items) {
  std::vector<printed_tables::ShownTable> tables;
  for (const PrintedItem& item : items) tables.push_back(shown_table(item));
  const std::vector<printed_tables::Page> pages = printed_tables::read_pages(pdfPath());
  std::size_t next = 0;
  std::vector<std::string> out = printed_tables::compare_printed_tables(pages, tables, page_margins(), 0, &next);
  // next counts from 0: with three of five pages read it is 3, and the message names page 4.
  if (next < pages.size()) out.push_back("pages from " + std::to_string(next + 1) + " on print no table of the run");
  // A cut page lists its words: the first few say where.
  constexpr std::size_t wordsListed = 12;
  for (const std::vector<std::string>& words :
       {printed_tables::words_outside(pages, page_margins()),
        printed_tables::words_not_shown(pdfPath(), pages, store->path("pages"))}) {
    // The limit holds for each list separately: 15 words give 12 lines and "3 more such words".
    for (std::size_t i = 0; i < words.size() && i < wordsListed; ++i) out.push_back(words[i]);
    if (words.size() > wordsListed) out.push_back(std::to_string(words.size() - wordsListed) + " more such words");
  }
  return out;
}
