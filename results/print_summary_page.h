// The printed results summary (page kind 2): the summary's three blocks of
// lines laid out on the page width in the print fonts, its title repeated
// above the body of every page.
#pragma once

#include <string>

#include "results/results_summary.h"

struct SummaryColumn {
  int x = 0;
  int width = 0;
  int label = 1;  // 1 a text column, 0 a value column
};

struct PrintSummaryRecord {
  int lineCount[3] = {};
  SummaryColumn columns[3][4];
  int lineHeight = 0;
  int descriptionHeight = 0;  // 0 without a description
  int partnerLineHeight = 0;  // two lines with joint-venture partners
  int doubleLineHeight = 0;
  int height = 0;     // of the document
  int titleBand = 0;  // the title's band above the body
  int pageWidth = 0;
  int slot = 0;
  std::string title;
  ResultsSummary values;
};

// Lays the summary (values already read) out on a page pageWidth wide.
void size_summary_page(PrintSummaryRecord& summary, int pageWidth, int slot);
void register_summary_page();
