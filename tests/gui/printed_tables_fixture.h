// The setting of the tests that hold printed result tables against their
// windows: a project read and calculated, result entries printed in one
// run into a PDF, and for every table the run printed the window's Edit >
// Copy of the same table (its whole area, chosen by a click on the grid's
// corner), in the order of the run.
#pragma once

#include <string>
#include <vector>

#include "print_results_fixture.h"
#include "printed_tables.h"

struct ResultNode;

class PrintedTablesTest : public PrintResultsTest {
 protected:
  void SetUp() override;

  // Reads the project (a path in the source folder) into slot 0 and
  // calculates it.
  void load_calculated(const std::string& relativePath);
  // A table the run prints: the node and its view (per year, or per period).
  struct PrintedItem {
    ResultNode* node = nullptr;
    int perYear = 1;
  };
  // Adds a print-list entry for the node (a table, or a group of tables)
  // and returns the tables it prints, in the order of the run.
  std::vector<PrintedItem> add_entry(ResultNode* node);
  // Prints the slot's print list; true when the run printed every entry.
  bool print_list();
  // The table of the item as its window shows it: opened on the item's
  // view, its whole area copied with Edit > Copy, closed.
  printed_tables::ShownTable shown_table(const PrintedItem& item);
  // The printable part of the pages, in points.
  static printed_tables::Margins page_margins();
  // What the PDF holds differently from the items' windows, and the words
  // outside the printable area.
  std::vector<std::string> printed_differences(const std::vector<PrintedItem>& items);
};
