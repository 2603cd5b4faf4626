/*
 * Lays the grid out as one long document, finds where its pages break and draws a region of it on
 * a given painter. Sizes come from the widget's columnWidth and rowHeight, so paper follows the
 * widths set for the screen. Drawing borrows the widget's own cell state (cursor, drawing,
 * drawRect, painter) to run Ev_DrawCell for one cell after another, and puts the cursor back at
 * the end.
 */
#include "toolkit/gui/grid_widget.h"

#include <QPainter>

#include <algorithm>

QSize grid_document_size(const GridWidget* g) {
  int width = 0, height = 0;
  for (int c = 0; c <= g->lastColumn; ++c) width += g->columnWidth(c);
  for (int r = 0; r <= g->lastRow; ++r) height += g->rowHeight(r);
  return QSize(width, height);
}

// With lastRow 5, rows of 20 and a pageLength of 50 the result is 0, 40, 80, 100: row 3 would end
// at 60, so a page starts at 40.
std::vector<int> grid_page_starts(const GridWidget* g, bool columns, int pageLength) {
  std::vector<int> starts{0};
  const int last = columns ? g->lastColumn : g->lastRow;
  const int repeated = columns ? g->repeatedColumn : 0;
  int pageStart = 0, offset = 0, room = pageLength;
  for (int i = 1; i <= last; ++i) {
    const int size = columns ? g->columnWidth(i) : g->rowHeight(i);
    // The second test keeps a row or column longer than the page from leaving an empty page before
    // it; it stays whole at the start of a page.
    if (offset + size - pageStart > room && offset > pageStart) {
      pageStart = offset;
      starts.push_back(pageStart);
      // A page that starts after the repeated column shows it first.
      if (repeated > 0 && repeated < i) room = std::max(1, pageLength - g->columnWidth(repeated));
    }
    offset += size;
  }
  starts.push_back(std::max(offset, pageStart));
  return starts;
}

bool grid_repeated_column(const GridWidget* g, int pageStart, int* offset, int* width) {
  const int repeated = g->repeatedColumn;
  if (repeated <= 0 || repeated > g->lastColumn) return false;
  int x = 0;
  for (int c = 1; c < repeated; ++c) x += g->columnWidth(c);
  const int w = g->columnWidth(repeated);
  // Page starts fall on column edges, so a start below x + w means the column itself stands on
  // this page or a later one.
  if (w <= 0 || pageStart < x + w) return false;
  *offset = x;
  *width = w;
  return true;
}

namespace {

QRect mirrored(const QRect& r, int width) {
  return width > 0 ? QRect(width - r.x() - r.width(), r.y(), r.width(), r.height()) : r;
}

}  // namespace

void grid_print_region(GridWidget* g, QPainter& p, const QRect& source, const QPoint& target, int mirrorWidth) {
  if (source.width() <= 0 || source.height() <= 0) return;
  const QPoint shift = target - source.topLeft();
  const QRect area = mirrored(QRect(target, source.size()), mirrorWidth);
  const int savedColumn = g->cursorColumn, savedRow = g->cursorRow;
  const QPen line(QColor::fromRgb(g->lineColour));
  p.save();
  p.setClipRect(area, Qt::IntersectClip);
  for (int r = 0, y = 0; r <= g->lastRow && y < source.bottom() + 1; y += g->rowHeight(r++)) {
    const int h = g->rowHeight(r);
    if (h <= 0 || y + h <= source.top()) continue;
    for (int c = 0, x = 0; c <= g->lastColumn && x < source.right() + 1; x += g->columnWidth(c++)) {
      const int w = g->columnWidth(c);
      if (w <= 0 || x + w <= source.left()) continue;
      const QRect rect = mirrored(QRect(x, y, w, h).translated(shift), mirrorWidth);
      VgmCellFormat f = g->formatOf(c, r);
      p.fillRect(rect, QColor::fromRgb(f.back));
      p.setPen(line);
      // The rule between columns stands on the side of the next column.
      const int between = mirrorWidth > 0 ? rect.left() : rect.right();
      p.drawLine(between, rect.top(), between, rect.bottom());
      p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
      if (g->owner && !g->owner->dead) {
        g->cursorColumn = c;
        g->cursorRow = r;
        g->drawing = true;
        g->drawRect = rect;
        g->painter = &p;
        p.save();
        // setClipRect replaces the clip set above, so area is intersected in again; otherwise a
        // cell cut by the region's edge would draw beyond it.
        p.setClipRect(rect.intersected(area));
        VgmDrawnCell cell{c, r};
        vgm_dispatch(g->owner, Ev_DrawCell, &cell, nullptr);
        p.restore();
        g->drawing = false;
        g->painter = nullptr;
      }
    }
  }
  p.restore();
  g->cursorColumn = savedColumn;
  g->cursorRow = savedRow;
}
