/*
 * Wraps QComboBox for the toolkit: make_combo builds the Qt widget from a layout node and binds it
 * to its VgmWidget, and the Tkit_Combo functions reach it again through combo_of. Texts and
 * integers live in the Qt combo itself, the integer as the item's user data. User actions travel
 * the other way, from Qt through vgm_dispatch to the callback. An owner-drawn combo draws in two
 * places, its field in ComboBox::paintEvent and its list in OwnerDrawnItems, with the same event
 * for both.
 */
#include "toolkit/gui/tkit_combo.h"

#include "toolkit/core/res.h"
#include "toolkit/gui/widget_impl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

class ComboBox : public Routed<QComboBox> {
 public:
  using Routed<QComboBox>::Routed;
  bool ownerDrawn = false;

 protected:
  // The style draws frame and arrow, then the callback fills the edit field's rectangle. With
  // nothing selected the event still goes out, with index -1.
  void paintEvent(QPaintEvent* e) override {
    if (!ownerDrawn || !owner || owner->dead) {
      QComboBox::paintEvent(e);
      return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    PaintScope scope(this, &painter);
    VgmComboItem item;
    item.index = currentIndex();
    item.rect = VgmRect{field.x(), field.y(), field.width(), field.height()};
    item.selected = hasFocus() ? 1 : 0;
    item.inField = 1;
    vgm_dispatch(owner, Ev_ComboItemDraw, &item, nullptr);
  }

 public:
  // The lambda is the default handling passed along with the event. Without a live owner there is
  // nobody to ask, so the list opens at once.
  void showPopup() override {
    if (!owner || owner->dead) {
      QComboBox::showPopup();
      return;
    }
    vgm_dispatch(owner, Ev_ComboDropped, nullptr, [this] {
      QComboBox::showPopup();
      return 1L;
    });
  }
};

// The items of an owner-drawn combo's list: sized and drawn by its callback.
class OwnerDrawnItems : public QStyledItemDelegate {
 public:
  // The combo is made the parent because setItemDelegate takes no ownership; the delegate thus
  // goes when the combo goes.
  OwnerDrawnItems(ComboBox* combo, VgmWidget* owner) : QStyledItemDelegate(combo), combo_(combo), owner_(owner) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (owner_->dead) return QStyledItemDelegate::sizeHint(option, index);
    VgmComboItem item;
    item.index = index.row();
    item.width = option.rect.width();
    // A size is proposed before the callback is asked: a font 16 pixels high proposes 20, which
    // stands if the callback leaves it. A result below 1 is raised to 1.
    item.height = option.fontMetrics.height() + 4;
    vgm_dispatch(owner_, Ev_ComboItemSize, &item, nullptr);
    return {std::max(1, item.width), std::max(1, item.height)};
  }

  // The base class is not called, so the callback must also draw the background and the mark of a
  // selected item.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (owner_->dead) return;
    PaintScope scope(combo_, painter);
    VgmComboItem item;
    item.index = index.row();
    item.rect = VgmRect{option.rect.x(), option.rect.y(), option.rect.width(), option.rect.height()};
    item.selected = (option.state & QStyle::State_Selected) ? 1 : 0;
    vgm_dispatch(owner_, Ev_ComboItemDraw, &item, nullptr);
  }

 private:
  ComboBox* combo_;
  VgmWidget* owner_;
};

// Gives null for a null, dead or other kind of widget; callers turn that into doing nothing or
// into 0, -1 or an empty text.
ComboBox* combo_of(const VgmWidget* w) {
  if (!w || w->dead || w->cls != VgmClass_Combo) return nullptr;
  return dynamic_cast<ComboBox*>(w->qt.data());
}

}  // namespace

void make_combo(VgmWidget* w, const ResNode& node, QWidget* parent) {
  auto* c = new ComboBox(parent);
  c->owner = w;
  for (const ResNode& item : node.children) {
    if (item.kind == "item") c->addItem(qt_text(item.name), attribute_int(item, "value", 0));
  }
  c->setCurrentIndex(c->count() > 0 ? 0 : -1);
  if (attribute_int(node, "ownerdraw", 0) != 0) {
    c->ownerDrawn = true;
    c->setItemDelegate(new OwnerDrawnItems(c, w));
  }
  // Qt emits activated for the user's choices only, so setCurrentIndex elsewhere in the code sends
  // no event.
  QObject::connect(c, &QComboBox::activated, c, [w](int) {
    if (!w->dead) vgm_dispatch(w, Ev_ComboChosen, nullptr, nullptr);
  });
  bind_widget(w, c, c);
}

void align_combo(VgmWidget* w) {
  ComboBox* c = combo_of(w);
  if (!c) return;
  Qt::Alignment a = qt_alignment(w->alignment);
  // The shown text takes an alignment only through a line edit of its own.
  if (w->alignment != VgmAlign_Left && !c->isEditable()) {
    // The combo stays editable from here on, even if it is aligned left again later; read-only
    // keeps the user from typing into it.
    c->setEditable(true);
    c->lineEdit()->setReadOnly(true);
  }
  if (c->lineEdit()) c->lineEdit()->setAlignment(a);
  for (int i = 0; i < c->count(); ++i) c->setItemData(i, static_cast<int>(a), Qt::TextAlignmentRole);
}

void Tkit_ComboClear(VgmWidget* combo) {
  if (ComboBox* c = combo_of(combo)) c->clear();
}

// Qt makes the first item added to an empty combo the current one, so a list refilled after
// Tkit_ComboClear stands on item 0 until Tkit_ComboSelect changes it.
int Tkit_ComboAddItem(VgmWidget* combo, const char* text, long value) {
  ComboBox* c = combo_of(combo);
  if (!c) return -1;
  c->addItem(qt_text(text), QVariant::fromValue(static_cast<qlonglong>(value)));
  // align_combo reaches only the items present when it runs, so a later one gets its alignment
  // here.
  if (combo->alignment != VgmAlign_Left) {
    c->setItemData(c->count() - 1, static_cast<int>(qt_alignment(combo->alignment)), Qt::TextAlignmentRole);
  }
  return c->count() - 1;
}

int Tkit_ComboCount(const VgmWidget* combo) {
  ComboBox* c = combo_of(combo);
  return c ? c->count() : 0;
}

void Tkit_ComboSetItemText(VgmWidget* combo, int i, const char* text) {
  ComboBox* c = combo_of(combo);
  if (c && i >= 0 && i < c->count()) c->setItemText(i, qt_text(text));
}

std::string Tkit_ComboItemText(const VgmWidget* combo, int i) {
  ComboBox* c = combo_of(combo);
  return c && i >= 0 && i < c->count() ? ansi_text(c->itemText(i)) : std::string();
}

// A result of 0 may be a stored 0 or a position outside the list.
long Tkit_ComboItemValue(const VgmWidget* combo, int i) {
  ComboBox* c = combo_of(combo);
  return c && i >= 0 && i < c->count() ? static_cast<long>(c->itemData(i).toLongLong()) : 0;
}

void Tkit_ComboSelect(VgmWidget* combo, int i) {
  ComboBox* c = combo_of(combo);
  if (c) c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
}

int Tkit_ComboSelected(const VgmWidget* combo) {
  ComboBox* c = combo_of(combo);
  return c ? c->currentIndex() : -1;
}

std::string Tkit_ComboSelectedText(const VgmWidget* combo) {
  ComboBox* c = combo_of(combo);
  return c && c->currentIndex() >= 0 ? ansi_text(c->currentText()) : std::string();
}

void Tkit_ComboChoose(VgmWidget* combo, int i) {
  ComboBox* c = combo_of(combo);
  // A disabled combo refuses the choice, as it would refuse the user's.
  if (!c || i < 0 || i >= c->count() || !c->isEnabled()) return;
  c->setCurrentIndex(i);
  // Sent by hand because setCurrentIndex does not emit activated; choosing the item already
  // current sends it too.
  vgm_dispatch(combo, Ev_ComboChosen, nullptr, nullptr);
}
