#include "toolkit/gui/keys_holder.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

#include "toolkit/gui/widget_impl.h"

namespace {

QMdiSubWindow* document_of(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  }
  return nullptr;
}

// The document window in front of the work area, when the window is the
// main window that holds it.
QMdiSubWindow* active_document(QWidget* window) {
  QMdiArea* area = main_work_area();
  return area && window && window == main_qt_window() ? area->activeSubWindow() : nullptr;
}

// A field of the area that can have the keys (a read-only field had them
// by a click).
bool takes_keys(const QWidget* field, const QWidget* within) {
  return field && within && within->isAncestorOf(field) && field->isVisible() && field->isEnabled() &&
         field->focusPolicy() != Qt::NoFocus;
}

// The first field after the one given, in the order Tab goes, that lies
// in the area and that Tab reaches.
QWidget* next_field(QWidget* from, const QWidget* within) {
  if (!from) return nullptr;
  for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
    if (takes_keys(w, within) && (w->focusPolicy() & Qt::TabFocus)) return w;
  }
  return nullptr;
}

// The window, or a window of its own that it holds (the help viewer over
// a dialog).
bool lies_in(const QWidget* window, const QWidget* owner) {
  for (const QWidget* w = window; w; w = w->parentWidget()) {
    if (w == owner) return true;
  }
  return false;
}

}  // namespace

KeysHolder KeysHolder::taken_now(const QWidget* taking) {
  KeysHolder keys;
  QWidget* front = QApplication::activeWindow();
  if (!front || front == taking) return keys;
  keys.window_ = front;
  QWidget* field = QApplication::focusWidget();
  keys.field_ = field && field->window() == keys.window_ ? field : keys.window_->focusWidget();
  keys.document_ = document_of(keys.field_);
  if (!keys.document_) keys.document_ = active_document(keys.window_);
  if (QMdiArea* area = main_work_area()) {
    for (QMdiSubWindow* sub : area->subWindowList()) keys.documents_.emplace_back(sub);
  }
  return keys;
}

QMdiSubWindow* KeysHolder::document_in(QWidget* window) const {
  QMdiSubWindow* now = active_document(window);
  const bool opened = now && std::find(documents_.begin(), documents_.end(), now) == documents_.end();
  if (opened) return now;
  return document_ && document_->isVisible() && document_->window() == window ? document_.data() : now;
}

void KeysHolder::give_back() const {
  QWidget* window = window_ && window_->isVisible() ? window_.data() : main_qt_window();
  // A dialog that still runs keeps the keys from the windows it blocks.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && !(window && lies_in(window, modal))) window = modal;
  if (!window || !window->isVisible()) return;
  QMdiSubWindow* document = document_in(window);
  QWidget* area = document ? static_cast<QWidget*>(document) : window;
  if (document && document->mdiArea()) document->mdiArea()->setActiveSubWindow(document);
  QWidget* field = window->focusWidget();
  if (!takes_keys(field, area)) field = takes_keys(field_, area) ? field_.data() : next_field(field_, area);
  // Nothing in it takes the keys: the document window itself holds them,
  // so that the main window's activation does not hand them elsewhere.
  if (!field) field = document;
  window->raise();
  window->activateWindow();
  if (field) field->setFocus(Qt::ActiveWindowFocusReason);
}
