// The Qt widget behind a list: an owner-drawn grid. Internal.
#pragma once

#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/widget_impl.h"

#include <QAbstractScrollArea>

#include <set>
#include <utility>
#include <vector>

class GridWidget : public QAbstractScrollArea {
 public:
  explicit GridWidget(QWidget* parent);
  VgmWidget* owner = nullptr;

  // The used area: last data column and row.
  int lastColumn = 0;
  int lastRow = 0;
  int layoutLastColumn = 0;
  int layoutLastRow = 0;
  // Sizes: index 0 is the heading column or row (the fixed margins).
  std::vector<int> columnWidths;
  std::vector<int> rowHeights;
  int defaultColumnWidth = 80;
  int defaultRowHeight = 20;
  int cursorColumn = 1, cursorRow = 1;
  int focusColumn = 1, focusRow = 1;
  int anchorColumn = 1, anchorRow = 1;
  int firstColumn = 1, firstRow = 1;       // first visible data column and row
  std::set<std::pair<int, int>> selected;  // (row, column): walked row by row
  struct RangeFormat {
    int handle;
    bool whole;
    int c1, c2, r1, r2;
    VgmCellFormat format;
  };
  std::vector<RangeFormat> formats;
  int nextFormat = 1;
  VgmColor lineColour = 0xD0D0D0;
  bool focusFrameHidden = false;
  // Tab and Shift+Tab go on to the window's next or previous control
  // instead of the next or previous cell.
  bool tabLeaves = false;
  // A column that takes the width the others leave in the list (never less
  // than fillMinimum): the row headings (0) or a data column; noFillColumn
  // for none.
  static constexpr int noFillColumn = -1;
  int fillColumn = noFillColumn;
  int fillMinimum = 0;
  // A column of row labels that a printed page whose columns start after it
  // shows again at the left of its body (0 none).
  int repeatedColumn = 0;
  // Printed pages show the grid mirrored: its first column at the right.
  bool mirroredOnPages = false;

  // While a cell is being drawn.
  bool drawing = false;
  QRect drawRect;
  QPainter* painter = nullptr;
  QString* recorded = nullptr;  // the texts drawn while shownText asks

  int columnWidth(int c) const;
  int rowHeight(int r) const;
  void setColumnWidth(int c, int w);
  void setRowHeight(int r, int h);
  // The rectangle of a cell in the viewport; empty when it is not shown.
  QRect cellRect(int c, int r) const;
  // The cell at a point of the viewport; false when there is none.
  bool cellAt(const QPoint& p, int* c, int* r) const;
  VgmCellFormat formatOf(int c, int r) const;
  bool isSelected(int c, int r) const { return selected.count({r, c}) != 0; }
  void select(int c, int r, bool on);
  void updateScrollBars();
  void scrollTo(int column, int row, bool byUser);
  void showCell(int c, int r, bool byUser);
  void redrawCell(int c, int r);
  void drawText(const QString& text);
  // The text the cell's drawing gives (what the user reads in it), drawn
  // aside whether or not the cell is scrolled into view.
  QString shownText(int c, int r);
  // The default handling of a key kind and of a click.
  void moveByKey(int kind);
  void click(int c, int r, Qt::KeyboardModifiers modifiers);
  int visibleRows() const;
  int visibleColumns() const;
  void fitFillColumn();

 protected:
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void press(QMouseEvent* e, bool doubleClick);
  void dragTo(QMouseEvent* e);
  bool scrollingByProgram_ = false;
};

GridWidget* grid_of(const VgmWidget* list);

// Printing a grid: its whole used area (heading row and column included)
// is the document; a region of it is drawn cell by cell on a printer, the
// region's top left corner at target, each cell through event 212.
QSize grid_document_size(const GridWidget* grid);
// Where the pages of a grid's data start (offsets after the heading row or
// column), so that no page cuts a row or a column, and last where the data
// end: n pages give n + 1 offsets, the last page ending at the last one.
// The pages after the repeated column leave room for it.
std::vector<int> grid_page_starts(const GridWidget* grid, bool columns, int pageLength);
// The repeated column as a page starting at pageStart (a data offset)
// shows it: its offset among the data columns and its width; false when
// the page shows the column in its place or there is none.
bool grid_repeated_column(const GridWidget* grid, int pageStart, int* offset, int* width);
// With mirrorWidth above 0 every cell lands where its mirror across a
// page of that width falls (x becomes mirrorWidth - x - width); what the
// cell draws inside its rectangle is its own.
void grid_print_region(GridWidget* grid, QPainter& painter, const QRect& source, const QPoint& target,
                       int mirrorWidth = 0);
