// The outline's Qt widget: owner drawing of its lines, the pointer and its
// presses, the deletion events, the scroll state, and the node diagram
// coupled to it.
#include "toolkit/gui/outline_widget.h"

#include "toolkit/core/res.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

// Shared flag that viewportEvent raises only while it dispatches the second press of a double
// click.
extern bool doubleClickPending;

namespace {

VgmRect vgm_rect(const QRect& r) { return VgmRect{r.x(), r.y(), r.width(), r.height()}; }

// A line reaches from its indentation to the far edge of the drawing area
// (the left edge in a right-to-left outline).
QRect whole_line(const QTreeWidget* tree, QRect r) {
  // The line is only ever widened: in a viewport 200 pixels wide, one reaching from 20 to 80
  // becomes 20 to 199, and one that already runs past the edge keeps its end.
  if (tree->layoutDirection() == Qt::RightToLeft)
    r.setLeft(std::min(r.left(), 0));
  else
    r.setRight(std::max(r.right(), tree->viewport()->width() - 1));
  return r;
}

// Other buttons give 0, the number a movement carries too.
int button_number(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::MiddleButton: return 2;
    case Qt::RightButton: return 3;
    default: return 0;
  }
}

// The diagram: a box per visible line of its outline.
class DiagramWidget : public QWidget {
 public:
  explicit DiagramWidget(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }
  VgmWidget* owner = nullptr;
  // Becomes null by itself when the outline is destroyed; painting then stops after the
  // background.
  QPointer<OutlineWidget> outline;

 protected:
  bool event(QEvent* e) override {
    return route_qt_event(owner, this, e, [this](QEvent* ev) { return QWidget::event(ev); });
  }
  void paintEvent(QPaintEvent*) override;
};

// A child's box starts 7 pixels right of its parent's, less than the box width of 10, so
// neighbouring levels overlap by 3 pixels across.
constexpr int boxStep = 7;
constexpr int boxWidth = 10;

void DiagramWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  if (!outline || !owner || owner->dead) return;
  QWidget* viewport = outline->viewport();
  // Turns heights in the outline's viewport into heights in the diagram by way of the window both
  // must lie in. With the viewport at 120 and the diagram at 100, dy is 20, and a line at 30 gets
  // its box at 30 + 20 + 2 = 52.
  const int dy = viewport->mapTo(window(), QPoint(0, 0)).y() - mapTo(window(), QPoint(0, 0)).y();
  PaintScope scope(this, &p);
  // Starts at the line at the top of the viewport and steps through shown lines only, so the cost
  // depends on what is visible and not on the size of the tree. An empty outline gives an invalid
  // index and no boxes.
  for (QModelIndex index = outline->indexAt(QPoint(1, 1)); index.isValid(); index = outline->indexBelow(index)) {
    QTreeWidgetItem* i = outline->itemFromIndex(index);
    QRect r = outline->visualItemRect(i);
    if (r.top() > viewport->height()) break;
    int level = 0;
    for (QTreeWidgetItem* q = i->parent(); q; q = q->parent()) ++level;
    VgmNodeBox box;
    box.line = line_of(i);
    box.level = level;
    // Deep levels stop at the right edge instead of leaving the diagram. At a width of 60 the
    // indent is at most 42: level 3 starts at 4 + 21 = 25, while level 6 and deeper start at 46.
    // Below a width of 18 every box starts at 4.
    int x = 4 + std::min(level * boxStep, std::max(0, width() - boxWidth - 8));
    box.box = VgmRect{x, r.top() + dy + 2, boxWidth, std::max(4, r.height() - 4)};
    if (i->parent()) {
      box.connector = 1;
      // The connector is vertical, under the middle of the parent's column: for a box at x 25 the
      // parent's is at 18, and 25 - 7 + 5 = 23 is its middle. It runs from the top of the row to
      // the middle of the box. The default drawing below leaves it out, so only a handler can
      // paint it.
      box.x1 = x - boxStep + boxWidth / 2;
      box.y1 = box.box.y - 2;
      box.x2 = box.x1;
      box.y2 = box.box.y + box.box.height / 2;
    }
    vgm_dispatch(owner, Ev_DrawNodeBox, &box, [&p, &box] {
      p.fillRect(QRect(box.box.x, box.box.y, box.box.width, box.box.height), Qt::gray);
      return 0L;
    });
  }
}

// The cast is a dynamic_cast because DiagramWidget does not declare Q_OBJECT, which qobject_cast
// requires.
DiagramWidget* diagram_of(const VgmWidget* w) {
  return w && !w->dead && w->cls == VgmClass_Diagram ? dynamic_cast<DiagramWidget*>(w->qt.data()) : nullptr;
}

}  // namespace

// ---- the line delegate -----------------------------------------------------------

LineDelegate::LineDelegate(OutlineWidget* outline) : QStyledItemDelegate(outline), outline_(outline) {}

QSize LineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // Rounds tenths to whole pixels: 145 gives 15 and 144 gives 14. Tkit_TreeRowHeight must round
  // the same way, or things placed beside the lines drift from them.
  if (tenths > 0) size.setHeight((tenths + 5) / 10);
  return size;
}

void LineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  OutlineWidget* t = outline_;
  if (!t->ownerDraw || !t->owner || t->owner->dead) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QTreeWidgetItem* i = t->itemFromIndex(index);
  VgmOutlineDraw draw;
  draw.line = line_of(i);
  const QRect r = whole_line(t, option.rect);
  draw.lineRect = vgm_rect(r);
  // paintArea is set only during OutlineWidget::paintEvent. Outside it, or when the line misses
  // the area, the whole line is reported, so that a handler does not get an empty rectangle.
  QRect area = t->paintArea.isNull() ? r : r.intersected(t->paintArea);
  draw.paintArea = vgm_rect(area.isEmpty() ? r : area);
  if (i->parent()) {
    const bool mirrored = t->layoutDirection() == Qt::RightToLeft;
    draw.connector = 1;
    // A level connector reaches half an indentation outward from where the item starts: with an
    // indentation of 20 and an item at 40 it runs from 30 to 40, at half the row's height. Right
    // to left, it starts the same distance beyond the item's right edge.
    draw.x2 = mirrored ? option.rect.right() : option.rect.x();
    draw.x1 = mirrored ? draw.x2 + t->indentation() / 2 : draw.x2 - t->indentation() / 2;
    draw.y1 = r.y() + r.height() / 2;
    draw.y2 = draw.y1;
  }
  PaintScope scope(t, painter);
  // Handlers draw with the painter Qt goes on using for the next lines, so pens, fonts or clipping
  // they set must be undone after each one.
  painter->save();
  vgm_dispatch(t->owner, Ev_DrawOutlineLine, &draw, [&] {
    QStyledItemDelegate::paint(painter, option, index);
    return 0L;
  });
  painter->restore();
}

// ---- the outline -----------------------------------------------------------------

OutlineWidget::OutlineWidget(QWidget* parent) : QTreeWidget(parent) {
  delegate = new LineDelegate(this);
  setItemDelegate(delegate);
  setHeaderHidden(true);
  setColumnCount(1);
  setUniformRowHeights(true);
  setMouseTracking(true);
  setExpandsOnDoubleClick(false);
  setItemsExpandable(false);
  // Both signals repaint the diagram however a branch came to open or close, since each change
  // shifts the lines its boxes stand beside.
  connect(this, &QTreeWidget::itemExpanded, this, [this] { refresh_diagram(this); });
  connect(this, &QTreeWidget::itemCollapsed, this, [this] { refresh_diagram(this); });
}

// Goes depth first, so for a line A with children B and C the events come as B, C, A. Nothing is
// removed here; callers delete afterwards. Handlers must leave the branch as it is, because the
// loop walks it by index.
void OutlineWidget::announce_deletion(QTreeWidgetItem* i) {
  if (!owner || owner->dead || !i) return;
  for (int c = 0; c < i->childCount(); ++c) announce_deletion(i->child(c));
  vgm_dispatch(owner, Ev_OutlineLineDeleted, line_of(i), [] { return 0L; });
}

bool OutlineWidget::event(QEvent* e) {
  return route_qt_event(owner, this, e, [this](QEvent* ev) { return QTreeWidget::event(ev); });
}

// Mouse events of a scroll area arrive at its viewport, so they are caught here and not in
// event(). Presses, movements and releases end here and never reach Qt's own selecting or
// dragging; what else comes goes on to QTreeWidget.
bool OutlineWidget::viewportEvent(QEvent* e) {
  if (!owner || owner->dead) return QTreeWidget::viewportEvent(e);
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(e);
      QPoint at = m->position().toPoint();
      pointer = VgmOutlinePointer{line_of(itemAt(at)), at.x(), at.y(), button_number(m->button()),
                                  e->type() == QEvent::MouseButtonDblClick ? 1 : 0};
      doubleClickPending = pointer.doubleClick != 0;
      // Handlers get a copy, so whatever they change in it leaves the position that
      // Tkit_TreePointer returns untouched.
      VgmOutlinePointer data = pointer;
      // The pressed line becomes current where it stands, as a list's own
      // press makes it: scrolled into full view, a line half shown at the
      // bottom would move away from under the pointer, and the second press
      // of a double click would open the line that took its place.
      const bool scrollsToCurrent = hasAutoScroll();
      setAutoScroll(false);
      // A handler may destroy the outline, for instance by closing its window; the guard keeps the
      // code after the dispatch from touching a dead widget.
      const QPointer<OutlineWidget> alive(this);
      vgm_dispatch(owner, Ev_OutlinePress, &data, [this, at] {
        // Looks the line up again instead of using data.line, which may be gone if the tree
        // changed during the event.
        if (QTreeWidgetItem* i = itemAt(at)) setCurrentItem(i);
        return 1L;
      });
      if (alive) setAutoScroll(scrollsToCurrent);
      doubleClickPending = false;
      return true;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(e);
      QPoint at = m->position().toPoint();
      pointer = VgmOutlinePointer{line_of(itemAt(at)), at.x(), at.y(), 0, 0};
      VgmOutlinePointer data = pointer;
      vgm_dispatch(owner, Ev_OutlinePointerMoved, &data, [] { return 0L; });
      return true;
    }
    case QEvent::Leave:
      // Qt still gets the leave event afterwards, so that it can drop its own hover state.
      vgm_dispatch(owner, Ev_OutlineLeft, nullptr, [] { return 0L; });
      return QTreeWidget::viewportEvent(e);
    // Qt never saw the press, so it is not given the release either.
    case QEvent::MouseButtonRelease: return true;
    default: return QTreeWidget::viewportEvent(e);
  }
}

void OutlineWidget::paintEvent(QPaintEvent* e) {
  // Valid only while Qt paints: the delegate clips to it and Tkit_TreePaintArea reports it. It is
  // reset to a null rectangle at the end, which the delegate takes as no area.
  paintArea = e->rect();
  QTreeWidget::paintEvent(e);
  paintArea = QRect();
}

// The boxes stand beside the lines, so each scroll has to repaint the diagram too.
void OutlineWidget::scrollContentsBy(int dx, int dy) {
  QTreeWidget::scrollContentsBy(dx, dy);
  refresh_diagram(this);
}

// With owner drawing on, Qt's branch marks are left out; event 215 carries the connector's end
// points instead.
void OutlineWidget::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
  if (!ownerDraw) QTreeWidget::drawBranches(painter, rect, index);
}

OutlineWidget* outline_of(const VgmWidget* w) {
  return w && !w->dead && w->cls == VgmClass_Outline ? dynamic_cast<OutlineWidget*>(w->qt.data()) : nullptr;
}

void refresh_diagram(OutlineWidget* outline) {
  // update() only queues a repaint, so many changes in a row usually cost one drawing. An outline
  // without a diagram is left alone.
  if (outline && outline->diagram) outline->diagram->update();
}

void make_diagram(VgmWidget* w, const ResNode&, QWidget* parent) {
  auto* diagram = new DiagramWidget(parent);
  diagram->owner = w;
  bind_widget(w, diagram, diagram);
}

// ---- the calls -------------------------------------------------------------------

void Tkit_TreeSetOwnerDraw(VgmWidget* tree, int on) {
  if (OutlineWidget* t = outline_of(tree)) {
    t->ownerDraw = on != 0;
    t->setSelectionMode(on ? QAbstractItemView::NoSelection : QAbstractItemView::SingleSelection);
    t->viewport()->update();
  }
}

VgmOutlinePointer Tkit_TreePointer(const VgmWidget* tree) {
  OutlineWidget* t = outline_of(tree);
  return t ? t->pointer : VgmOutlinePointer{};
}

int Tkit_TreeLineRect(const VgmWidget* tree, const VgmLine* line, VgmRect* rect) {
  OutlineWidget* t = outline_of(tree);
  if (!t || !line || !rect) return 0;
  // A line counts as laid out only when every line above it in the tree is open; one closed
  // ancestor is enough for 0. A line merely scrolled out of view still gets a rectangle, outside
  // the viewport.
  for (QTreeWidgetItem* p = tree_item(line)->parent(); p; p = p->parent()) {
    if (!p->isExpanded()) return 0;
  }
  const QRect r = t->visualItemRect(tree_item(line));
  if (r.isNull()) return 0;
  *rect = vgm_rect(whole_line(t, r));
  return 1;
}

VgmLine* Tkit_TreeLineAt(const VgmWidget* tree, int x, int y) {
  OutlineWidget* t = outline_of(tree);
  return t ? line_of(t->itemAt(QPoint(x, y))) : nullptr;
}

void Tkit_TreeVisibleRect(const VgmWidget* tree, VgmRect* rect) {
  OutlineWidget* t = outline_of(tree);
  if (!rect) return;
  *rect = t ? VgmRect{0, 0, t->viewport()->width(), t->viewport()->height()} : VgmRect{};
}

void Tkit_TreeAreaOrigin(const VgmWidget* tree, int* x, int* y) {
  OutlineWidget* t = outline_of(tree);
  // The origin is relative to the top-level window, not the screen, and is 0, 0 without an
  // outline.
  QPoint at = t ? t->viewport()->mapTo(t->window(), QPoint(0, 0)) : QPoint();
  if (x) *x = at.x();
  if (y) *y = at.y();
}

void Tkit_TreePaintArea(const VgmWidget* tree, VgmRect* rect) {
  OutlineWidget* t = outline_of(tree);
  if (rect) *rect = t ? vgm_rect(t->paintArea) : VgmRect{};
}

void Tkit_TreeScrollState(const VgmWidget* tree, int* x, int* y) {
  OutlineWidget* t = outline_of(tree);
  if (x) *x = t ? t->horizontalScrollBar()->value() : 0;
  if (y) *y = t ? t->verticalScrollBar()->value() : 0;
}

void Tkit_TreeSetScrollState(VgmWidget* tree, int x, int y) {
  OutlineWidget* t = outline_of(tree);
  if (!t) return;
  // Lays out first because the scroll bars clamp to their range: after lines were just added, the
  // old range could cut the wanted position short.
  t->doItemsLayout();
  t->horizontalScrollBar()->setValue(x);
  t->verticalScrollBar()->setValue(y);
  refresh_diagram(t);
}

void Tkit_TreeExtent(const VgmWidget* tree, int* width, int* height) {
  OutlineWidget* t = outline_of(tree);
  int w = 0, h = 0;
  if (t) {
    w = t->horizontalScrollBar()->maximum() + t->viewport()->width();
    h = t->verticalScrollBar()->maximum() + t->viewport()->height();
  }
  if (width) *width = w;
  if (height) *height = h;
}

int Tkit_TreeRowHeight(const VgmWidget* tree) {
  OutlineWidget* t = outline_of(tree);
  if (!t) return 0;
  // A height that was set is rounded as in LineDelegate::sizeHint; otherwise the font gives the
  // figure.
  if (t->delegate->tenths > 0) return (t->delegate->tenths + 5) / 10;
  return t->fontMetrics().height() + 2;
}

void Tkit_TreeRedrawLine(VgmWidget* tree, VgmLine* line) {
  OutlineWidget* t = outline_of(tree);
  if (!t || !line) return;
  // Repaints 3 pixels more on each side, so that marks a handler draws slightly over the line's
  // edge are renewed as well.
  t->viewport()->update(t->visualItemRect(tree_item(line)).adjusted(-3, -3, 3, 3));
  refresh_diagram(t);
}

void Tkit_TreeRedraw(VgmWidget* tree) {
  if (OutlineWidget* t = outline_of(tree)) {
    t->viewport()->update();
    refresh_diagram(t);
  }
}

void Tkit_TreeSetBusy(VgmWidget* tree, int busy) {
  OutlineWidget* t = outline_of(tree);
  if (!t) return;
  if (busy)
    t->viewport()->setCursor(Qt::WaitCursor);
  else
    t->viewport()->unsetCursor();
}

// Coordinates are the viewport's, and a button number other than 2 or 3 means the left one.
// sendEvent runs the whole of viewportEvent before it returns, so the effects of the press can be
// checked right after the call.
void Tkit_TreeSimulatePress(VgmWidget* tree, int x, int y, int button, int doubleClick) {
  OutlineWidget* t = outline_of(tree);
  if (!t) return;
  Qt::MouseButton b = button == 3 ? Qt::RightButton : button == 2 ? Qt::MiddleButton : Qt::LeftButton;
  QPointF at(x, y);
  QMouseEvent e(doubleClick ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, at,
                t->viewport()->mapToGlobal(at), b, b, Qt::NoModifier);
  QApplication::sendEvent(t->viewport(), &e);
}

void Tkit_TreeSimulateMove(VgmWidget* tree, int x, int y) {
  OutlineWidget* t = outline_of(tree);
  if (!t) return;
  QPointF at(x, y);
  // No button is given as held, so this is plain hovering and not a drag.
  QMouseEvent e(QEvent::MouseMove, at, t->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(t->viewport(), &e);
}

void Tkit_TreeSimulateLeave(VgmWidget* tree) {
  OutlineWidget* t = outline_of(tree);
  if (!t) return;
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(t->viewport(), &e);
}

void Tkit_DiagramCouple(VgmWidget* diagram, VgmWidget* tree) {
  DiagramWidget* d = diagram_of(diagram);
  OutlineWidget* t = outline_of(tree);
  if (!d || !t) return;
  // The link goes both ways: the diagram reads the lines through outline, and the outline asks for
  // repaints through diagram. If either widget is missing, neither side is set.
  d->outline = t;
  t->diagram = d;
  d->update();
}

void Tkit_DiagramRedraw(VgmWidget* diagram) {
  if (DiagramWidget* d = diagram_of(diagram)) d->update();
}
