// The Qt widgets behind the outline and its node diagram. Internal to the
// toolkit.
#pragma once

#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/widget_impl.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>

class OutlineWidget;

class LineDelegate : public QStyledItemDelegate {
 public:
  explicit LineDelegate(OutlineWidget* outline);
  int tenths = 0;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  OutlineWidget* outline_;
};

class OutlineWidget : public QTreeWidget {
 public:
  explicit OutlineWidget(QWidget* parent);
  VgmWidget* owner = nullptr;
  LineDelegate* delegate = nullptr;
  int textTenths = 0;
  int iconTenths = 0;
  bool ownerDraw = false;
  QPointer<QWidget> diagram;  // the node diagram coupled to the outline
  VgmOutlinePointer pointer;  // the last press or movement
  QRect paintArea;            // the area being painted (viewport coordinates)
  using QTreeWidget::indexFromItem;
  using QTreeWidget::itemFromIndex;
  // Tells the owner about the lines below and at item before they go.
  void announce_deletion(QTreeWidgetItem* item);

 protected:
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
};

OutlineWidget* outline_of(const VgmWidget* w);

inline QTreeWidgetItem* tree_item(const VgmLine* line) {
  return reinterpret_cast<QTreeWidgetItem*>(const_cast<VgmLine*>(line));
}

inline VgmLine* line_of(QTreeWidgetItem* i) { return reinterpret_cast<VgmLine*>(i); }

// Repaints the coupled diagram, when there is one.
void refresh_diagram(OutlineWidget* outline);
