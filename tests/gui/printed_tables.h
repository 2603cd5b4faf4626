// Printed result tables held against what their windows show: the PDF of a
// print run read back word by word (pdftotext -bbox) and cut into the
// tables it prints, each table's headings and values compared with the
// window's Edit > Copy of the same table, and every word checked to lie in
// its page's printable area.
//
// A printed table page is read by its alignment: row names stand left,
// indented by their depth, from the name column's left edge; headings and
// values stand right in their columns, so the right ends of the words of a
// column line up. The pages of a table run across its columns first, then
// down its rows.
#pragma once

#include <string>
#include <vector>

namespace printed_tables {

// A table as a window's copy gives it: row 0 the headings (cell 0 the
// corner), then a row's name and its values; line feeds in a cell read as
// blanks, and runs of blanks as one.
struct ShownTable {
  std::string name;                              // names the table in failures
  std::vector<std::string> headings;             // columns 1 .. n (index 0 = column 1)
  std::vector<std::string> rowNames;             // rows 1 .. m
  std::vector<std::vector<std::string>> values;  // [row][column], both from 0
};
ShownTable shown_table(const std::string& name, const std::string& copiedText);

// A word of a page and its box, in points from the page's top left corner.
struct Word {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
struct Page {
  double width = 0, height = 0;
  std::vector<Word> words;
};
// Every page of the PDF, read with one run of pdftotext.
std::vector<Page> read_pages(const std::string& pdf);

// The printable part of the pages: the margins in points (left, top,
// right, bottom).
struct Margins {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// Compares the printed pages, from page `first` (0 = the first) on, with
// the tables printed one after another; returns a line for each
// difference (empty when the pages hold every table as shown), and in
// *next the page after the last one read.
std::vector<std::string> compare_printed_tables(const std::vector<Page>& pages, const std::vector<ShownTable>& tables,
                                                const Margins& margins, std::size_t first = 0,
                                                std::size_t* next = nullptr);

// The words of the pages that lie (in part) outside the printable area.
std::vector<std::string> words_outside(const std::vector<Page>& pages, const Margins& margins);

// The words of the text layer that the pages do not show: a word drawn and
// then clipped away (a column cut at the page's edge) leaves no ink at the
// end of its box. The pages are drawn at one pixel a point into the folder
// (made when missing), and the pictures removed again.
std::vector<std::string> words_not_shown(const std::string& pdf, const std::vector<Page>& pages,
                                         const std::string& folder);

}  // namespace printed_tables
