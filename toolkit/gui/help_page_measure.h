// What Qt's layout will do with a help page, counted element by element as
// the page check places them (the bounds and why: help_file_check.h). Only
// Qt's core: the fuzz target builds it alone.
#pragma once

#include <QSet>
#include <QString>

#include <vector>

#include "toolkit/gui/help_file_check.h"
#include "toolkit/gui/help_style_check.h"

// An attribute as Qt's HTML reader takes it: its name in small letters,
// its value as written.
struct HelpAttribute {
  QString name;
  QString value;
};
using HelpAttributes = std::vector<HelpAttribute>;

class PageMeasure {
 public:
  explicit PageMeasure(const HelpStyleSheets& sheets) : sheets_(sheets) {}

  // An element where Qt's reader places it, inside `depth` elements and
  // `tables` tables; `held` when it stays open for what follows.
  void open(const QString& name, const HelpAttributes& attributes, int depth, int tables, bool held);
  // An element held open is closed.
  void close(const QString& name);
  // A character of the page's text, inside `tables` tables.
  void text(QChar c, int tables);
  // The text of a style element.
  void style(const QString& sheet);

  // Whether what has been counted stays within every bound.
  bool within() const;

 private:
  // A table as Qt lays it out: a grid of rows and columns, each place of
  // it a cell, written or added by Qt to fill the row.
  struct TableShape {
    int tables = 0;  // tables around it, itself counted
    double rows = 0;
    double columns = 0;         // of the widest row
    double rowColumns = 0;      // of the row being read
    double spannedColumns = 0;  // columns a cell spanning rows takes from later rows
    double deepestSpan = 1;
    double cellExtent = 0;  // its cells' padding, spacing and borders, on both sides
  };

  // Counts the element's own lengths and style; gives those of its
  // lengths that fall on a table's cells.
  double read_attributes(const QString& name, const HelpAttributes& attributes);
  void read_link(const HelpAttributes& attributes);
  bool read_length(const HelpAttribute& attribute, double* pixels);

  const HelpStyleSheets& sheets_;
  QSet<QString> sheetsRead_;
  HelpStyle sheetStyle_;  // every style sheet the page uses, which may fall on any element
  double largestFont_ = 0;

  double elements_ = 0;
  double characters_ = 0;
  double work_ = 0;
  double depths_ = 0;  // the elements around each element, added up
  double extent_ = 0;  // what the elements' own lengths, cells and images add
  std::vector<TableShape> tables_;
  std::vector<double> listItems_;  // of each list open
  double looseItems_ = 0;          // list items outside any list
  bool over_ = false;
};
