/*
 * Shows a list as a scrollable grid whose cell contents come from the owner. Painting points the
 * cursor, drawRect and painter at one cell and dispatches Ev_DrawCell; drawText works only within
 * that span and takes the cell's format from the cursor. Row 0 and column 0 are headings that stay
 * in place while the data scrolls from firstColumn and firstRow. Keys and clicks move the focus,
 * and Ev_FocusCellMoved goes out once the new state is in place. Scroll bars count cells, not
 * pixels, and are worked out again from the sizes after scrolling and resizing.
 */
#include "toolkit/gui/grid_widget.h"

#include "toolkit/core/res.h"
#include "toolkit/gui/vgm_window.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <sstream>

// True only while press dispatches the events of a double click.
extern bool doubleClickPending;

namespace {

constexpr int textMargin = 4;

}  // namespace

GridWidget::GridWidget(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Gives null for a null or dead widget, for one of another class, and when the Qt widget behind it
// is gone.
GridWidget* grid_of(const VgmWidget* list) {
  if (!list || list->dead || list->cls != VgmClass_List) return nullptr;
  return dynamic_cast<GridWidget*>(list->qt.data());
}

// A stored -1, or an index past the vector, means the default width; a stored 0 is a real width
// and hides the column.
int GridWidget::columnWidth(int c) const {
  if (c >= 0 && c < static_cast<int>(columnWidths.size()) && columnWidths[static_cast<std::size_t>(c)] >= 0) {
    return columnWidths[static_cast<std::size_t>(c)];
  }
  return defaultColumnWidth;
}

int GridWidget::rowHeight(int r) const {
  if (r >= 0 && r < static_cast<int>(rowHeights.size()) && rowHeights[static_cast<std::size_t>(r)] >= 0) {
    return rowHeights[static_cast<std::size_t>(r)];
  }
  return defaultRowHeight;
}

// The vector grows up to column c and fills the gap with -1, so columns in between keep the
// default. Negative widths become 0, which means a column once set cannot return to the default
// through here. The upper bound limits how far one call can make the vector grow.
void GridWidget::setColumnWidth(int c, int w) {
  if (c < 0 || c > 100000) return;
  if (c >= static_cast<int>(columnWidths.size())) columnWidths.resize(static_cast<std::size_t>(c) + 1, -1);
  columnWidths[static_cast<std::size_t>(c)] = std::max(0, w);
}

void GridWidget::setRowHeight(int r, int h) {
  if (r < 0 || r > 1000000) return;
  if (r >= static_cast<int>(rowHeights.size())) rowHeights.resize(static_cast<std::size_t>(r) + 1, -1);
  rowHeights[static_cast<std::size_t>(r)] = std::max(0, h);
}

// Headings sit at 0; data cells are summed from the first visible one. With a heading of 80,
// firstColumn 3 and columns of 60, column 5 starts at 80 + 60 + 60 = 200. The sum stops once it
// passes the viewport, so a far cell costs no full walk.
QRect GridWidget::cellRect(int c, int r) const {
  int x, y;
  if (c == 0) {
    x = 0;
  } else {
    if (c < firstColumn) return QRect();
    x = columnWidth(0);
    for (int k = firstColumn; k < c; ++k) {
      x += columnWidth(k);
      if (x > viewport()->width()) return QRect();
    }
  }
  if (r == 0) {
    y = 0;
  } else {
    if (r < firstRow) return QRect();
    y = rowHeight(0);
    for (int k = firstRow; k < r; ++k) {
      y += rowHeight(k);
      if (y > viewport()->height()) return QRect();
    }
  }
  return QRect(x, y, columnWidth(c), rowHeight(r));
}

// The inverse of cellRect. A point left of or above the data counts as the heading, even at
// negative coordinates, and a column or row of size 0 is never hit. The outputs are written only
// on success.
bool GridWidget::cellAt(const QPoint& p, int* c, int* r) const {
  int x = columnWidth(0), column = 0;
  if (p.x() >= x) {
    column = -1;
    for (int k = firstColumn; k <= lastColumn; ++k) {
      if (p.x() < x + columnWidth(k)) {
        column = k;
        break;
      }
      x += columnWidth(k);
    }
  }
  int y = rowHeight(0), row = 0;
  if (p.y() >= y) {
    row = -1;
    for (int k = firstRow; k <= lastRow; ++k) {
      if (p.y() < y + rowHeight(k)) {
        row = k;
        break;
      }
      y += rowHeight(k);
    }
  }
  if (column < 0 || row < 0) return false;
  *c = column;
  *r = row;
  return true;
}

// Starts from the palette's colours and the owner's font, then lays the matching ranges over them
// in the order of formats. Each range changes only the fields its set bits name, so for any one
// field the last matching range wins.
VgmCellFormat GridWidget::formatOf(int c, int r) const {
  VgmCellFormat f;
  QPalette palette = this->palette();
  bool heading = c == 0 || r == 0;
  f.set = VgmCellFormat::Align | VgmCellFormat::Font | VgmCellFormat::Fore | VgmCellFormat::Back |
          VgmCellFormat::SelectFore | VgmCellFormat::SelectBack;
  // Column headings centred, row headings and data from the left.
  f.alignment = r == 0 && c > 0 ? VgmAlign_Centre : VgmAlign_Left;
  f.font = owner ? owner->fontName : std::string();
  // rgb() carries an opaque alpha in its top byte; the mask leaves the plain 0xRRGGBB form.
  f.fore = palette.color(QPalette::Text).rgb() & 0xFFFFFF;
  f.back =
      heading ? (palette.color(QPalette::Button).rgb() & 0xFFFFFF) : (palette.color(QPalette::Base).rgb() & 0xFFFFFF);
  f.selectFore = palette.color(QPalette::HighlightedText).rgb() & 0xFFFFFF;
  f.selectBack = palette.color(QPalette::Highlight).rgb() & 0xFFFFFF;
  for (const RangeFormat& range : formats) {
    if (!range.whole && (c < range.c1 || c > range.c2 || r < range.r1 || r > range.r2)) continue;
    const VgmCellFormat& g = range.format;
    if (g.set & VgmCellFormat::Align) f.alignment = g.alignment;
    if (g.set & VgmCellFormat::Font) f.font = g.font;
    if (g.set & VgmCellFormat::Fore) f.fore = g.fore;
    if (g.set & VgmCellFormat::Back) f.back = g.back;
    if (g.set & VgmCellFormat::SelectFore) f.selectFore = g.selectFore;
    if (g.set & VgmCellFormat::SelectBack) f.selectBack = g.selectBack;
  }
  return f;
}

void GridWidget::select(int c, int r, bool on) {
  if (c < 0 || r < 0) return;
  if (on)
    selected.insert({r, c});
  else
    selected.erase({r, c});
}

// Counts only rows that fit completely. The result is at least 1, so that Page Up and Page Down
// still move when a single row is taller than the view.
int GridWidget::visibleRows() const {
  int y = rowHeight(0), n = 0;
  for (int k = firstRow; k <= lastRow && y + rowHeight(k) <= viewport()->height(); ++k) {
    y += rowHeight(k);
    ++n;
  }
  return std::max(1, n);
}

int GridWidget::visibleColumns() const {
  int x = columnWidth(0), n = 0;
  for (int k = firstColumn; k <= lastColumn && x + columnWidth(k) <= viewport()->width(); ++k) {
    x += columnWidth(k);
    ++n;
  }
  return std::max(1, n);
}

void GridWidget::updateScrollBars() {
  // The last first-visible cell that still fills the view; the bars reach
  // further only while the program has scrolled further.
  int availableWidth = viewport()->width() - columnWidth(0);
  // Walks back from the last column while the widths still fit. With 200 pixels free, columns of
  // 80 and lastColumn 10, columns 10 and 9 use 160 and column 8 would make 240, so maxColumn is 9.
  int maxColumn = std::max(1, lastColumn);
  for (int used = 0, k = lastColumn; k >= 1; --k) {
    used += columnWidth(k);
    if (used > availableWidth) break;
    maxColumn = k;
  }
  int availableHeight = viewport()->height() - rowHeight(0);
  int maxRow = std::max(1, lastRow);
  for (int used = 0, k = lastRow; k >= 1; --k) {
    used += rowHeight(k);
    if (used > availableHeight) break;
    maxRow = k;
  }
  // Setting range and value makes Qt call scrollContentsBy; without the flag that would run
  // scrollTo again from half-updated bars and report a scroll by the user.
  scrollingByProgram_ = true;
  horizontalScrollBar()->setRange(1, std::max(maxColumn, firstColumn));
  horizontalScrollBar()->setPageStep(visibleColumns());
  horizontalScrollBar()->setValue(firstColumn);
  verticalScrollBar()->setRange(1, std::max(maxRow, firstRow));
  verticalScrollBar()->setPageStep(visibleRows());
  verticalScrollBar()->setValue(firstRow);
  scrollingByProgram_ = false;
}

void GridWidget::scrollTo(int column, int row, bool byUser) {
  // The inner max keeps the upper bound at 1 or more for a grid without data columns, since
  // std::clamp needs its bounds in order.
  column = std::clamp(column, 1, std::max(1, lastColumn));
  row = std::clamp(row, 1, std::max(1, lastRow));
  bool changed = column != firstColumn || row != firstRow;
  firstColumn = column;
  firstRow = row;
  updateScrollBars();
  viewport()->update();
  if (changed && byUser && owner && !owner->dead) vgm_dispatch(owner, Ev_ListScrolled, nullptr, nullptr);
}

// Scrolls no further than needed, and a heading index leaves its direction alone. With 200 pixels
// free, columns of 80 and firstColumn 1, showing column 4 needs 320; dropping columns 1 and 2
// leaves 160, so column 3 comes first. A cell wider than the view ends up first itself, with its
// left edge showing.
void GridWidget::showCell(int c, int r, bool byUser) {
  int column = firstColumn, row = firstRow;
  if (c >= 1) {
    if (c < firstColumn) {
      column = c;
    } else {
      // Move right until the cell's right edge fits.
      int available = viewport()->width() - columnWidth(0);
      int used = 0;
      for (int k = firstColumn; k <= c; ++k) used += columnWidth(k);
      while (used > available && column < c) used -= columnWidth(column++);
    }
  }
  if (r >= 1) {
    if (r < firstRow) {
      row = r;
    } else {
      int available = viewport()->height() - rowHeight(0);
      int used = 0;
      for (int k = firstRow; k <= r; ++k) used += rowHeight(k);
      while (used > available && row < r) used -= rowHeight(row++);
    }
  }
  scrollTo(column, row, byUser);
}

void GridWidget::redrawCell(int c, int r) {
  QRect rect = cellRect(c, r);
  if (!rect.isEmpty()) viewport()->update(rect);
}

void GridWidget::drawText(const QString& text) {
  if (!drawing || !painter) return;
  // Appended, so several drawText calls for one cell are recorded as one text.
  if (recorded) *recorded += text;
  VgmCellFormat f = formatOf(cursorColumn, cursorRow);
  bool isSel = isSelected(cursorColumn, cursorRow);
  // Leaves the last pixel column and row free, where the grid lines have already been drawn.
  QRect inner = drawRect.adjusted(0, 0, -1, -1);
  painter->fillRect(inner, QColor::fromRgb(isSel ? f.selectBack : f.back));
  painter->setFont(font_for(f.font));
  painter->setPen(QColor::fromRgb(isSel ? f.selectFore : f.fore));
  painter->drawText(inner.adjusted(textMargin, 0, -textMargin, 0), static_cast<int>(qt_alignment(f.alignment)), text);
}

// Runs the cell's Ev_DrawCell on an image of the cell's size and collects the text instead of
// showing it. While another cell is being drawn it returns an empty string, because the drawing
// state holds one cell at a time.
QString GridWidget::shownText(int c, int r) {
  if (!owner || owner->dead || drawing) return QString();
  // A hidden cell has size 0, and QPainter cannot paint on an empty image, hence at least one
  // pixel each way.
  QImage aside(std::max(1, columnWidth(c)), std::max(1, rowHeight(r)), QImage::Format_RGB32);
  QPainter p(&aside);
  PaintScope scope(this, &p);
  const int savedColumn = cursorColumn, savedRow = cursorRow;
  QString shown;
  cursorColumn = c;
  cursorRow = r;
  drawing = true;
  drawRect = aside.rect();
  painter = &p;
  // A cell whose owner paints its own text over the grid's shows that text
  // alone; the grid's text beneath it is hidden.
  QString paintedOver;
  recorded = &shown;
  drawn_text_record() = &paintedOver;
  VgmDrawnCell cell{c, r};
  vgm_dispatch(owner, Ev_DrawCell, &cell, nullptr);
  // Both records point at locals of this call, so they must be cleared before it returns.
  drawn_text_record() = nullptr;
  recorded = nullptr;
  if (!paintedOver.isEmpty()) shown = paintedOver;
  drawing = false;
  painter = nullptr;
  cursorColumn = savedColumn;
  cursorRow = savedRow;
  return shown;
}

// Up and Left can reach the headings at 0, while Page Up stops at row 1. The next-cell key goes
// from the end of a row to column 1 of the row below and stays put in the last cell; the
// previous-cell key mirrors this. The selected set is not touched.
void GridWidget::moveByKey(int kind) {
  int c = cursorColumn, r = cursorRow;
  switch (kind) {
    case KeyKind_Up: r = std::max(0, r - 1); break;
    case KeyKind_Down: r = std::min(lastRow, r + 1); break;
    case KeyKind_Left: c = std::max(0, c - 1); break;
    case KeyKind_Right: c = std::min(lastColumn, c + 1); break;
    case KeyKind_NextCell:
      if (c < lastColumn)
        ++c;
      else if (r < lastRow)
        c = 1, ++r;
      break;
    case KeyKind_PrevCell:
      if (c > 1)
        --c;
      else if (r > 1)
        c = lastColumn, --r;
      break;
    case KeyKind_Home: c = 1, r = 1; break;
    case KeyKind_RowStart: c = 1; break;
    case KeyKind_RowEnd: c = lastColumn; break;
    case KeyKind_PageUp: r = std::max(1, r - visibleRows()); break;
    case KeyKind_PageDown: r = std::min(lastRow, r + visibleRows()); break;
    default: return;
  }
  // Compared before the focus is overwritten below, so that a key pressed at the grid's edge sends
  // no event.
  bool moved = c != focusColumn || r != focusRow;
  cursorColumn = focusColumn = anchorColumn = c;
  cursorRow = focusRow = anchorRow = r;
  showCell(c, r, true);
  viewport()->update();
  if (moved && owner && !owner->dead) vgm_dispatch(owner, Ev_FocusCellMoved, nullptr, nullptr);
}

// Shift selects the rectangle from the anchor to the cell and leaves the anchor, so repeated calls
// stretch or shrink one block: anchor column 2, row 3 and a click at column 4, row 1 give columns
// 2 to 4, rows 1 to 3. Control toggles one cell, a plain click selects it alone, and both move the
// anchor there.
void GridWidget::click(int c, int r, Qt::KeyboardModifiers modifiers) {
  cursorColumn = focusColumn = c;
  cursorRow = focusRow = r;
  if (c == 0 && r == 0) {
    // The corner selects the whole area, or clears a selection it made.
    bool was = isSelected(0, 0);
    selected.clear();
    if (!was) {
      for (int row = 0; row <= lastRow; ++row) {
        for (int column = 0; column <= lastColumn; ++column) select(column, row, true);
      }
    }
  } else if (modifiers & Qt::ShiftModifier) {
    selected.clear();
    for (int row = std::min(anchorRow, r); row <= std::max(anchorRow, r); ++row) {
      for (int column = std::min(anchorColumn, c); column <= std::max(anchorColumn, c); ++column) {
        select(column, row, true);
      }
    }
  } else if (modifiers & Qt::ControlModifier) {
    select(c, r, !isSelected(c, r));
    anchorColumn = c;
    anchorRow = r;
  } else {
    selected.clear();
    select(c, r, true);
    anchorColumn = c;
    anchorRow = r;
  }
  viewport()->update();
}

void GridWidget::press(QMouseEvent* e, bool doubleClick) {
  int c = 0, r = 0;
  if (e->button() != Qt::LeftButton || !cellAt(e->position().toPoint(), &c, &r)) return;
  if (!owner || owner->dead) return;
  // Kept so that the comparison at the end sees a focus change whether it came from click or from
  // a handler.
  int oldFocusC = focusColumn, oldFocusR = focusRow;
  Qt::KeyboardModifiers modifiers = e->modifiers();
  doubleClickPending = doubleClick;
  VgmCellClick where{c, r, e->position().toPoint().x(), e->position().toPoint().y()};
  // The grid's own reaction is handed over as the default action of the event, not run directly
  // here.
  vgm_dispatch(owner, Ev_CellClick, &where, [this, c, r, modifiers] {
    click(c, r, modifiers);
    return 1L;
  });
  // A handler may have ended the owner, so dead is read again after each dispatch.
  if (doubleClick && !owner->dead) vgm_dispatch(owner, Ev_ItemActivated, nullptr, nullptr);
  doubleClickPending = false;
  if (!owner->dead && (focusColumn != oldFocusC || focusRow != oldFocusR)) {
    vgm_dispatch(owner, Ev_FocusCellMoved, nullptr, nullptr);
  }
}

// Extends the selection as a Shift click would, but without sending Ev_CellClick. Headings are
// skipped, and so is a drag that starts with the anchor in the corner.
void GridWidget::dragTo(QMouseEvent* e) {
  int c = 0, r = 0;
  if (!(e->buttons() & Qt::LeftButton) || !cellAt(e->position().toPoint(), &c, &r)) return;
  if (c == 0 || r == 0 || (anchorColumn == 0 && anchorRow == 0)) return;
  click(c, r, Qt::ShiftModifier);
}

// Keys are taken here rather than in keyPressEvent because QWidget::event uses Tab for changing
// focus before that handler would see it.
bool GridWidget::event(QEvent* e) {
  return route_qt_event(owner, this, e, [this](QEvent* ev) {
    if (ev->type() == QEvent::KeyPress) {
      // Tab and Shift+Tab move between cells, not to the next widget,
      // unless the list lets them leave it.
      auto* key = static_cast<QKeyEvent*>(ev);
      int kind = key_kind_of(key->key(), static_cast<int>(key->modifiers()), key->text());
      const bool tab = kind == KeyKind_NextCell || kind == KeyKind_PrevCell;
      if (tab && tabLeaves && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        focusNextPrevChild(kind == KeyKind_NextCell);
      } else if (kind == KeyKind_Accept) {
        if (owner && !owner->dead) vgm_dispatch(owner, Ev_ItemActivated2, nullptr, nullptr);
      } else {
        moveByKey(kind);
      }
      // Every key press that gets here counts as handled, also one that moveByKey ignores, so none
      // reaches the base class.
      return true;
    }
    return QAbstractScrollArea::event(ev);
  });
}

bool GridWidget::viewportEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      if (!hasFocus()) setFocus(Qt::MouseFocusReason);
      press(static_cast<QMouseEvent*>(e), false);
      return true;
    case QEvent::MouseButtonDblClick: press(static_cast<QMouseEvent*>(e), true); return true;
    case QEvent::MouseMove: dragTo(static_cast<QMouseEvent*>(e)); return true;
    default: return QAbstractScrollArea::viewportEvent(e);
  }
}

// The base class is not called: the bar values are column and row numbers, so scrollTo takes them
// as they are and repaints the view.
void GridWidget::scrollContentsBy(int, int) {
  if (scrollingByProgram_) return;
  scrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value(), true);
}

void GridWidget::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // The fill column must have its new width before the bars are worked out from the widths.
  fitFillColumn();
  updateScrollBars();
}

// In a viewport of 500 where the other columns take 320, the fill column gets 180; if they took
// 450 and fillMinimum were 100, it would get 100 and the grid would scroll.
void GridWidget::fitFillColumn() {
  if (fillColumn == noFillColumn) return;
  int others = 0;
  for (int c = 0; c <= std::max(lastColumn, fillColumn); ++c) others += c == fillColumn ? 0 : columnWidth(c);
  setColumnWidth(fillColumn, std::max(fillMinimum, viewport()->width() - others));
}

void GridWidget::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  PaintScope scope(this, &p);
  const int width = viewport()->width(), height = viewport()->height();
  p.fillRect(QRect(0, 0, width, height), palette().color(QPalette::Base));
  std::vector<int> columns{0}, rows{0};
  // Goes on past lastColumn until the view is full, so empty cells beyond the data are painted
  // too. The limit and the break below end the walk when widths of 0 would never fill the view.
  for (int c = firstColumn, x = columnWidth(0); x < width && c < firstColumn + 10000; x += columnWidth(c++)) {
    columns.push_back(c);
    if (columnWidth(c) <= 0 && c > lastColumn) break;
  }
  for (int r = firstRow, y = rowHeight(0); y < height && r < firstRow + 100000; y += rowHeight(r++)) {
    rows.push_back(r);
    if (rowHeight(r) <= 0 && r > lastRow) break;
  }
  const int savedColumn = cursorColumn, savedRow = cursorRow;
  const QPen line(QColor::fromRgb(lineColour));
  for (int r : rows) {
    for (int c : columns) {
      QRect rect = cellRect(c, r);
      if (rect.isEmpty() || rect.width() <= 0 || rect.height() <= 0 || !e->rect().intersects(rect)) continue;
      VgmCellFormat f = formatOf(c, r);
      p.fillRect(rect, QColor::fromRgb(isSelected(c, r) ? f.selectBack : f.back));
      p.setPen(line);
      p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
      p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
      if (owner && !owner->dead) {
        cursorColumn = c;
        cursorRow = r;
        drawing = true;
        drawRect = rect;
        painter = &p;
        // The save and restore keep a handler's pen, font and clip from reaching the next cell,
        // and the clip holds its drawing inside this one.
        p.save();
        p.setClipRect(rect);
        VgmDrawnCell cell{c, r};
        vgm_dispatch(owner, Ev_DrawCell, &cell, nullptr);
        p.restore();
        drawing = false;
        painter = nullptr;
      }
      // Drawn after the owner's event, so the cell's content cannot cover the frame.
      if (c == focusColumn && r == focusRow && hasFocus() && !focusFrameHidden) {
        QPen dotted(Qt::black, 1, Qt::DotLine);
        p.setPen(dotted);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(1, 1, -2, -2));
      }
    }
  }
  // The cursor served as the current cell during painting; the program's own position must come
  // back.
  cursorColumn = savedColumn;
  cursorRow = savedRow;
}

void make_list(VgmWidget* w, const ResNode& node, QWidget* parent) {
  auto* grid = new GridWidget(parent);
  grid->owner = w;
  // The attribute serves directly as the last index, with the heading not counted: columns=3 gives
  // indexes 0 to 3.
  grid->layoutLastColumn = grid->lastColumn = std::max(0, attribute_int(node, "columns", 1));
  grid->layoutLastRow = grid->lastRow = std::max(0, attribute_int(node, "rows", 1));
  grid->defaultColumnWidth = std::max(1, attribute_int(node, "colwidth", 80));
  QFontMetrics metrics(font_for(w->fontName));
  grid->defaultRowHeight = std::max(1, attribute_int(node, "rowheight", metrics.height() + 6));
  grid->setColumnWidth(0, attribute_int(node, "headwidth", grid->defaultColumnWidth));
  grid->setRowHeight(0, attribute_int(node, "headheight", grid->defaultRowHeight));
  // colwidths="60 200": the widths of columns 1, 2, ... where they differ
  // from colwidth.
  std::istringstream widths(node.attribute("colwidths"));
  int column = 1;
  // Reading ends at the first entry that is no number or after lastColumn; the remaining columns
  // keep the default width.
  for (int width = 0; widths >> width && column <= grid->lastColumn; ++column) grid->setColumnWidth(column, width);
  // fillcolumn=0: the row headings take the room (the names of a list).
  grid->fillColumn = std::max(GridWidget::noFillColumn, attribute_int(node, "fillcolumn", GridWidget::noFillColumn));
  // Taken after the layout's widths are set, so the width given there becomes the least the column
  // can shrink to.
  if (grid->fillColumn != GridWidget::noFillColumn) grid->fillMinimum = grid->columnWidth(grid->fillColumn);
  bind_widget(w, grid, grid);
  grid->updateScrollBars();
}
