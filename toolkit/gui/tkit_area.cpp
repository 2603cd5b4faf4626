/*
 * Shows a document of a given size through a scrolling viewport and has the owner paint it in
 * document coordinates. The scroll bar ranges come from the document and viewport sizes, and
 * origin() turns them into the document point that painting and Tkit_AreaClientRect both use. The
 * Tkit_Area functions reach the Qt widget through area_of, and without a live area they change
 * nothing or report zeros.
 */
#include "toolkit/gui/tkit_area.h"

#include "toolkit/core/res.h"
#include "toolkit/gui/widget_impl.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

class DrawArea : public QAbstractScrollArea {
 public:
  explicit DrawArea(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
  }
  VgmWidget* owner = nullptr;
  int documentWidth = 0;
  int documentHeight = 0;

  void updateScrollBars() {
    const QSize view = viewport()->size();
    // A document 1000 wide in a view of 400 gives 0 to 600, so the last position shows its right
    // edge; one that fits gives 0 to 0.
    horizontalScrollBar()->setRange(0, std::max(0, documentWidth - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, documentHeight - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    // An arrow or a notch of the wheel moves by a line of the area's font
    // (Qt's step of one pixel would take hundreds of presses for a page).
    const int line = std::max(1, fontMetrics().lineSpacing());
    horizontalScrollBar()->setSingleStep(line);
    verticalScrollBar()->setSingleStep(line);
    // The origin can move with no scroll bar value changing, as when a centred document gets
    // wider, so the repaint is asked for here.
    viewport()->update();
  }
  // The document point at the viewport's origin: a narrower document is
  // centred (a negative origin).
  QPoint origin() const {
    const QSize view = viewport()->size();
    // A document 300 wide in a view of 500 gives -100, which puts its left edge 100 pixels into
    // the viewport.
    int x = documentWidth < view.width() ? -(view.width() - documentWidth) / 2 : horizontalScrollBar()->value();
    int y = documentHeight < view.height() ? 0 : verticalScrollBar()->value();
    return {x, y};
  }

 protected:
  bool event(QEvent* e) override {
    return route_qt_event(owner, this, e, [this](QEvent* ev) { return QAbstractScrollArea::event(ev); });
  }
  void paintEvent(QPaintEvent*) override {
    // The owner is null until make_area sets it after construction.
    if (!owner || owner->dead) return;
    QPainter p(viewport());
    const QPoint o = origin();
    p.translate(-o.x(), -o.y());
    PaintScope scope(this, &p);
    vgm_dispatch(owner, Ev_AreaPaint, nullptr, [this, &p, o] {
      // The painter is already translated, so a rectangle starting at the origin covers exactly
      // the viewport.
      p.fillRect(QRect(o, viewport()->size()), palette().color(QPalette::Base));
      return 1L;
    });
  }
  void resizeEvent(QResizeEvent* e) override {
    QAbstractScrollArea::resizeEvent(e);
    // The ranges are renewed before the owner is told, so that its handler reads the new origin.
    updateScrollBars();
    if (owner && !owner->dead) vgm_dispatch(owner, Ev_AreaResized, nullptr, nullptr);
  }
  void showEvent(QShowEvent* e) override {
    QAbstractScrollArea::showEvent(e);
    if (owner && !owner->dead) vgm_dispatch(owner, Ev_AreaShown, nullptr, nullptr);
  }
  void scrollContentsBy(int, int) override { viewport()->update(); }
};

DrawArea* area_of(const VgmWidget* w) {
  if (!w || w->dead || w->cls != VgmClass_DrawArea) return nullptr;
  // DrawArea has no Q_OBJECT, so qobject_cast could not be used; a null pointer stays null.
  return dynamic_cast<DrawArea*>(w->qt.data());
}

}  // namespace

void make_area(VgmWidget* w, const ResNode& node, QWidget* parent) {
  auto* area = new DrawArea(parent);
  area->owner = w;
  area->documentWidth = attribute_int(node, "docwidth", 0);
  area->documentHeight = attribute_int(node, "docheight", 0);
  bind_widget(w, area, area);
}

void Tkit_AreaSetDocument(VgmWidget* area, int width, int height) {
  if (DrawArea* a = area_of(area)) {
    a->documentWidth = std::max(0, width);
    a->documentHeight = std::max(0, height);
    a->updateScrollBars();
  }
}

void Tkit_AreaDocument(const VgmWidget* area, int* width, int* height) {
  DrawArea* a = area_of(area);
  if (width) *width = a ? a->documentWidth : 0;
  if (height) *height = a ? a->documentHeight : 0;
}

void Tkit_AreaClientRect(const VgmWidget* area, VgmRect* rect) {
  if (!rect) return;
  *rect = VgmRect{};
  if (DrawArea* a = area_of(area)) {
    const QPoint o = a->origin();
    *rect = VgmRect{o.x(), o.y(), a->viewport()->width(), a->viewport()->height()};
  }
}

void Tkit_AreaScrollTo(VgmWidget* area, int x, int y) {
  if (DrawArea* a = area_of(area)) {
    // Qt clamps the value to the bar's range, so a point past the end stops at the end.
    a->horizontalScrollBar()->setValue(x);
    a->verticalScrollBar()->setValue(y);
  }
}
