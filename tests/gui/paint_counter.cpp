/*
 * Counts paint events by hanging one event filter on a widget and its present descendants while
 * the caller's steps run; children made during the steps are not watched.
 */
#include "paint_counter.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "toolkit/gui/widget_impl.h"

namespace {

class PaintFilter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int paints_while(VgmWidget* widget, const std::function<void()>& steps) {
  if (!widget || !widget->qt) return 0;
  PaintFilter filter;
  QList<QWidget*> watched = widget->qt->findChildren<QWidget*>();
  // findChildren leaves out the widget itself, so it is added here.
  watched.push_back(widget->qt);
  for (QWidget* w : watched) w->installEventFilter(&filter);
  steps();
  for (QWidget* w : watched) {
    if (w) w->removeEventFilter(&filter);
  }
  return filter.paints;
}
