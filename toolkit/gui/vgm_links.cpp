/*
 * Marks a static widget as a link by storing the address as a property of its Qt widget, and hands
 * addresses to the browser or to a hook. A press sends Ev_Press to the widget and opens nothing by
 * itself; opening the page is a separate call to Vgm_OpenWebPage.
 */
#include "toolkit/gui/vgm_links.h"

#include "toolkit/gui/widget_impl.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

const char* const linkProperty = "vgmLink";
VgmWebPageHook webPageHook = nullptr;

// Sends event 104 for a left press on a static that is a link.
class LinkPressWatcher : public QObject {
 public:
  LinkPressWatcher(VgmWidget* widget, QObject* parent) : QObject(parent), widget_(widget) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress && !widget_->dead && watched == widget_->qt.data() &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      vgm_dispatch(widget_, Ev_Press, nullptr, [] { return 0L; });
      // The press is consumed here, so the label's own mouse handling does not see it.
      return true;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  VgmWidget* widget_;
};

}  // namespace

void Tkit_StaticSetLink(VgmWidget* text, const char* address) {
  if (!text || text->dead || text->cls != VgmClass_Static || !text->qt) return;
  QWidget* label = text->qt;
  // Must be read before the property is set: it tells whether a watcher is already installed. A
  // second call then replaces the address, and one press still sends one event.
  const bool first = !label->property(linkProperty).isValid();
  label->setProperty(linkProperty, qt_text(address ? address : ""));
  label->setCursor(Qt::PointingHandCursor);
  label->setToolTip(qt_text(address ? address : ""));
  if (auto* q = qobject_cast<QLabel*>(label); q && q->pixmap().isNull()) {
    QPalette palette = q->palette();
    palette.setColor(QPalette::WindowText, q->palette().color(QPalette::Link));
    q->setPalette(palette);
  }
  // The label is the watcher's parent, so Qt deletes the watcher with it.
  if (first) label->installEventFilter(new LinkPressWatcher(text, label));
}

std::string Tkit_StaticLink(const VgmWidget* text) {
  if (!text || text->dead || !text->qt) return std::string();
  QVariant v = text->qt->property(linkProperty);
  return v.isValid() ? ansi_text(v.toString()) : std::string();
}

void Vgm_ReleasePointer() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

int Vgm_OpenWebPage(const char* address) {
  if (!address || !*address) return 0;
  if (webPageHook) return webPageHook(address);
  return QDesktopServices::openUrl(QUrl(qt_text(address))) ? 1 : 0;
}

void Vgm_SetWebPageHook(VgmWebPageHook hook) { webPageHook = hook; }
