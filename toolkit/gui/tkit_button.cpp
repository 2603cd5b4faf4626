#include "toolkit/gui/tkit_button.h"

#include "toolkit/core/res.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/widget_impl.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

namespace {

QAbstractButton* button_of(const VgmWidget* w) {
  if (!w || w->dead) return nullptr;
  return qobject_cast<QAbstractButton*>(w->qt.data());
}

// A push button that Return presses while it holds the focus, as Space
// does: a keyboard user answers a message box or leaves a dialog with it.
// The buttons are no dialog's default button, so Qt alone ignores Return.
// Alt and the letter its label marks with "&" press it at once, as
// Return does: Qt's pressed look for a tenth of a second first would leave
// the answer of a message box to a timer.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Shortcut && isEnabled() && !static_cast<QShortcutEvent*>(e)->isAmbiguous()) {
      setFocus(Qt::ShortcutFocusReason);
      click();
      return true;
    }
    return QPushButton::event(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && isEnabled()) {
      click();
      return;
    }
    QPushButton::keyPressEvent(e);
  }
};

template <class Button>
QAbstractButton* routed(VgmWidget* w, QWidget* parent) {
  auto* b = new Routed<Button>(parent);
  b->owner = w;
  return b;
}

// A small button of an input line. It hands its focus on to the field that
// has it (keep_focus_on_click below), so Qt takes it for focused whenever
// that field is; it draws no focus frame, else its look would follow the
// field's focus and with it when the window system made the window active.
class IconButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
  }
};

// A small button of an input line acts on the field that has the focus in
// its window, and a click on it leaves the focus there. Without a focus of
// its own, the click would hand the focus to the document window's frame
// (the first parent that takes a click's focus), and the field's focus loss
// would store what "x" is to give up. So the button takes the click's focus
// and passes it on to its window's field, which has it already.
QWidget* frame_of(QWidget* b) {
  for (QWidget* p = b->parentWidget(); p; p = p->parentWidget()) {
    if (qobject_cast<QMdiSubWindow*>(p) || p->isWindow()) return p;
  }
  return b->window();
}

void keep_focus_on_click(QAbstractButton* b) {
  b->setFocusPolicy(Qt::ClickFocus);
  QObject::connect(qApp, &QApplication::focusChanged, b, [b](QWidget*, QWidget* now) {
    if (now && now != b && frame_of(b)->isAncestorOf(now)) b->setFocusProxy(now);
  });
}

}  // namespace

void make_button(VgmWidget* w, const ResNode& node, QWidget* parent) {
  QAbstractButton* b = nullptr;
  switch (w->cls) {
    case VgmClass_CheckButton: b = routed<QCheckBox>(w, parent); break;
    case VgmClass_RadioButton: b = routed<QRadioButton>(w, parent); break;
    case VgmClass_IconButton: b = routed<IconButton>(w, parent); break;
    default: b = routed<PushButton>(w, parent); break;
  }
  b->setText(qt_text(node.attribute("text")));
  if (const VgmIcon* icon = icon_reference(node.attribute("icon"), "q3_icons")) b->setIcon(qt_icon(icon));
  if (w->cls == VgmClass_CheckButton || w->cls == VgmClass_RadioButton) {
    b->setChecked(attribute_int(node, "checked", 0) != 0);
  }
  if (auto* push = qobject_cast<QPushButton*>(b)) push->setAutoDefault(false);
  if (w->cls == VgmClass_IconButton)
    keep_focus_on_click(b);
  else
    b->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(b, &QAbstractButton::clicked, b, [w] {
    if (!w->dead) vgm_dispatch(w, Ev_ButtonPressed, nullptr, nullptr);
  });
  bind_widget(w, b, b);
}

void align_button(VgmWidget* w) {
  if (QAbstractButton* b = button_of(w))
    b->setLayoutDirection(w->alignment == VgmAlign_Right ? Qt::RightToLeft : Qt::LeftToRight);
}

void Tkit_ButtonSetLabel(VgmWidget* button, const char* label) {
  if (QAbstractButton* b = button_of(button)) b->setText(qt_text(label));
}

std::string Tkit_ButtonLabel(const VgmWidget* button) {
  QAbstractButton* b = button_of(button);
  return b ? ansi_text(b->text()) : std::string();
}

void Tkit_ButtonSetChecked(VgmWidget* button, int checked) {
  QAbstractButton* b = button_of(button);
  if (!b) return;
  if (!b->isCheckable()) b->setCheckable(checked != 0);
  b->setChecked(checked != 0);
}

int Tkit_ButtonChecked(const VgmWidget* button) {
  QAbstractButton* b = button_of(button);
  return b && b->isChecked() ? 1 : 0;
}

void Tkit_ButtonPress(VgmWidget* button) {
  QAbstractButton* b = button_of(button);
  if (b && b->isEnabled() && b->isVisibleTo(b->window())) b->click();
}

void Tkit_IconButtonSetIcon(VgmWidget* button, const VgmIcon* icon) {
  if (QAbstractButton* b = button_of(button)) b->setIcon(qt_icon(icon));
}

void Tkit_ButtonSetMarkColor(VgmWidget* button, VgmColor color) {
  QAbstractButton* b = button_of(button);
  if (!b) return;
  QPalette p = b->palette();
  p.setColor(QPalette::Base, QColor::fromRgb(color));
  p.setColor(QPalette::Text, QColor::fromRgb(Vgm_ReadableTextColor(color, color)));
  b->setPalette(p);
}

VgmColor Tkit_ButtonMarkColor(const VgmWidget* button) {
  QAbstractButton* b = button_of(button);
  return b ? b->palette().color(QPalette::Base).rgb() & 0xFFFFFF : 0xFFFFFF;
}
