#include "toolkit/gui/tkit_static.h"

#include "toolkit/core/res.h"
#include "toolkit/gui/widget_impl.h"

#include <QApplication>
#include <QChildEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace {

QLabel* label_of(const VgmWidget* w) {
  return w && !w->dead && w->cls == VgmClass_Static ? qobject_cast<QLabel*>(w->qt.data()) : nullptr;
}

QGroupBox* panel_of(const VgmWidget* w) {
  return w && !w->dead && w->cls == VgmClass_Panel ? qobject_cast<QGroupBox*>(w->qt.data()) : nullptr;
}

QTabWidget* notebook_of(const VgmWidget* w) {
  return w && !w->dead && w->cls == VgmClass_Notebook ? qobject_cast<QTabWidget*>(w->qt.data()) : nullptr;
}

void set_label_icon(QLabel* label, const VgmIcon* icon) {
  int side = std::max(8, std::min(label->width(), label->height()));
  label->setPixmap(qt_icon(icon).pixmap(side, side));
}

}  // namespace

void make_static(VgmWidget* w, const ResNode& node, QWidget* parent) {
  auto* label = new Routed<QLabel>(parent);
  label->owner = w;
  label->setText(qt_text(node.attribute("text")));
  label->setWordWrap(attribute_int(node, "wrap", 0) != 0);
  label->setGeometry(0, 0, attribute_int(node, "width", 80), attribute_int(node, "height", 24));
  if (const VgmIcon* icon = icon_reference(node.attribute("icon"), "q3_icons")) set_label_icon(label, icon);
  bind_widget(w, label, label);
  align_static(w);
}

void align_static(VgmWidget* w) {
  if (QLabel* label = label_of(w)) label->setAlignment(qt_alignment(w->alignment));
}

namespace {

// A panel whose docked children follow its size (a grid filling its panel).
class PanelBox : public Routed<QGroupBox> {
 public:
  using Routed<QGroupBox>::Routed;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QGroupBox::resizeEvent(e);
    if (owner && !owner->dead) follow_docked_children(owner, width() - 4, height() - 4);
  }
};

// The surface of a scrolling panel: as large as its children reach.
class ScrollSurface : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ChildAdded) {
      if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) child->installEventFilter(this);
    }
    return QWidget::event(e);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide) fit();
    return QWidget::eventFilter(watched, e);
  }

 private:
  void fit() {
    QRect reach(0, 0, 1, 1);
    for (QObject* o : children()) {
      auto* child = qobject_cast<QWidget*>(o);
      if (child && !child->isHidden()) reach = reach.united(child->geometry());
    }
    if (size() != QSize(reach.right() + 1, reach.bottom() + 1)) resize(reach.right() + 1, reach.bottom() + 1);
  }
};

// A panel (scroll=1) whose children lie on a surface that scrolls when they
// reach past the panel; docked children follow the visible area, and the
// panel's owner hears of every change of its size (event 112).
class ScrollPanel : public Routed<QScrollArea> {
 public:
  explicit ScrollPanel(QWidget* parent) : Routed<QScrollArea>(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(new ScrollSurface);
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QScrollArea::resizeEvent(e);
    if (!owner || owner->dead) return;
    follow_docked_children(owner, viewport()->width(), viewport()->height());
    vgm_dispatch(owner, Ev_AreaResized, nullptr, nullptr);
  }
};

// What a page's or panel's resize leaves its children of its size.
constexpr int pageInset = 4;

// A notebook page whose docked children follow its size.
class PageBox : public Routed<QWidget> {
 public:
  using Routed<QWidget>::Routed;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (owner && !owner->dead) follow_docked_children(owner, width() - pageInset, height() - pageInset);
  }
};

}  // namespace

QWidget* make_panel(VgmWidget* w, const ResNode& node, QWidget* parent) {
  if (attribute_int(node, "scroll", 0) == 1) {
    auto* panel = new ScrollPanel(parent);
    panel->owner = w;
    bind_widget(w, panel, panel);
    return panel->widget();
  }
  auto* panel = new PanelBox(parent);
  panel->owner = w;
  panel->setTitle(qt_text(node.attribute("title")));
  bind_widget(w, panel, panel);
  align_panel(w);
  return panel;
}

void align_panel(VgmWidget* w) {
  if (QGroupBox* panel = panel_of(w)) panel->setAlignment(qt_alignment(w->alignment) & Qt::AlignHorizontal_Mask);
}

namespace {

// The focus that stood on the page left moves to the first field of the
// page shown; a field so entered takes the keys as one entered by Tab does:
// its text selected, so that what is typed replaces it (else the digits
// went after the shown value and made it a number no field takes).
void select_field_entered_by_switch(QTabWidget* tabs) {
  auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QWidget* page = tabs->currentWidget();
  if (line && page && page->isAncestorOf(line) && !line->isReadOnly()) line->selectAll();
}

}  // namespace

QWidget* make_notebook(VgmWidget* w, const ResNode&, QWidget* parent) {
  auto* tabs = new Routed<QTabWidget>(parent);
  tabs->owner = w;
  QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [w, tabs](int) {
    select_field_entered_by_switch(tabs);
    if (!w->dead) vgm_dispatch(w, Ev_PageChanged, nullptr, nullptr);
  });
  bind_widget(w, tabs, tabs);
  return tabs;
}

QWidget* make_page(VgmWidget* page, const ResNode& node, VgmWidget* notebook) {
  auto* tabs = qobject_cast<QTabWidget*>(notebook->qt.data());
  auto* widget = new PageBox();
  widget->owner = page;
  bind_widget(page, widget, widget);
  // Adding the first page would announce a change of page before the
  // notebook is complete.
  const QSignalBlocker quiet(tabs);
  tabs->addTab(widget, qt_text(node.attribute("title")));
  // The size the page's stretched children are laid out for: the
  // notebook's as the layout gives it, less its tabs and frame (a page's
  // own first sizes come before the notebook is laid out).
  const int frame = tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
  page->laidOut = QSize(tabs->width() - 2 * frame - pageInset,
                        tabs->height() - tabs->tabBar()->sizeHint().height() - 2 * frame - pageInset);
  return widget;
}

void Tkit_StaticSetText(VgmWidget* text, const char* value) {
  if (QLabel* label = label_of(text)) label->setText(qt_text(value));
}

std::string Tkit_StaticText(const VgmWidget* text) {
  QLabel* label = label_of(text);
  return label ? ansi_text(label->text()) : std::string();
}

void Tkit_StaticSetAlignment(VgmWidget* text, int alignment) {
  if (!label_of(text)) return;
  text->alignment = alignment;
  align_static(text);
}

void Tkit_StaticSetIcon(VgmWidget* text, const VgmIcon* icon) {
  if (QLabel* label = label_of(text)) set_label_icon(label, icon);
}

void Tkit_PanelSetTitle(VgmWidget* panel, const char* title) {
  if (QGroupBox* p = panel_of(panel)) p->setTitle(qt_text(title));
}

std::string Tkit_PanelTitle(const VgmWidget* panel) {
  QGroupBox* p = panel_of(panel);
  return p ? ansi_text(p->title()) : std::string();
}

void Tkit_PanelSetTitleAlign(VgmWidget* panel, int alignment) {
  if (!panel_of(panel)) return;
  panel->alignment = alignment;
  align_panel(panel);
}

int Tkit_NotebookPageCount(const VgmWidget* notebook) {
  QTabWidget* tabs = notebook_of(notebook);
  return tabs ? tabs->count() : 0;
}

int Tkit_NotebookCurrentPage(const VgmWidget* notebook) {
  QTabWidget* tabs = notebook_of(notebook);
  return tabs ? tabs->currentIndex() : -1;
}

void Tkit_NotebookSetPage(VgmWidget* notebook, int page) {
  QTabWidget* tabs = notebook_of(notebook);
  if (tabs && page >= 0 && page < tabs->count()) tabs->setCurrentIndex(page);
}

std::string Tkit_NotebookPageTitle(const VgmWidget* notebook, int page) {
  QTabWidget* tabs = notebook_of(notebook);
  return tabs && page >= 0 && page < tabs->count() ? ansi_text(tabs->tabText(page)) : std::string();
}

void Tkit_NotebookSetPageTitle(VgmWidget* notebook, int page, const char* title) {
  QTabWidget* tabs = notebook_of(notebook);
  if (tabs && page >= 0 && page < tabs->count()) tabs->setTabText(page, qt_text(title));
}

void Tkit_NotebookDisablePage(VgmWidget* notebook, int page) {
  QTabWidget* tabs = notebook_of(notebook);
  if (tabs && page >= 0 && page < tabs->count()) tabs->setTabEnabled(page, false);
}

void Tkit_NotebookEnablePage(VgmWidget* notebook, int page) {
  QTabWidget* tabs = notebook_of(notebook);
  if (tabs && page >= 0 && page < tabs->count()) tabs->setTabEnabled(page, true);
}
