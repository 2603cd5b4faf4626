/*
 * Builds an outline widget and lets the program fill, walk and change its tree of lines. A line
 * handle stands for a QTreeWidgetItem: tree_item and line_of convert between the two, and Qt's
 * tree owns the items once they are inserted. Calls that take the outline go through outline_of
 * and do nothing, or return a neutral value, when it yields none. Deleting follows a fixed order:
 * the lines are announced while they still exist, then destroyed, then the coupled diagram is
 * asked to repaint.
 */
#include "toolkit/gui/tkit_tree.h"

#include "toolkit/core/res.h"

#include "toolkit/gui/outline_widget.h"

#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace {

// Item role of the program's own pointer, kept apart from the text and icon roles that Qt paints
// from.
constexpr int dataRole = Qt::UserRole + 1;

QTreeWidgetItem* item(const VgmLine* line) { return tree_item(line); }

// The item belongs to no tree until the caller inserts it. The data pointer is only stored:
// deleting the line does not free what it points to.
QTreeWidgetItem* make_item(const char* text, void* data) {
  auto* i = new QTreeWidgetItem;
  i->setText(0, qt_text(text));
  i->setData(0, dataRole, QVariant::fromValue(data));
  return i;
}

}  // namespace

void make_outline(VgmWidget* w, const ResNode& node, QWidget* parent) {
  auto* tree = new OutlineWidget(parent);
  tree->owner = w;
  tree->ownerDraw = attribute_int(node, "ownerdraw", 0) != 0;
  // An owner-drawn outline has no selection for Qt to highlight; the current line still exists and
  // can be moved. Tkit_TreeSetOwnerDraw keeps the same pairing when the mode changes later.
  if (tree->ownerDraw) tree->setSelectionMode(QAbstractItemView::NoSelection);
  bind_widget(w, tree, tree);
}

VgmLine* Tkit_TreeAddLine(VgmWidget* tree, VgmLine* parent, const char* text, void* data) {
  OutlineWidget* t = outline_of(tree);
  if (!t) return nullptr;
  QTreeWidgetItem* i = make_item(text, data);
  if (parent)
    item(parent)->addChild(i);
  else
    t->addTopLevelItem(i);
  return line_of(i);
}

// The position is clamped to the children there are: among three children, -1 inserts first and 9
// appends as the fourth.
VgmLine* Tkit_TreeInsertLine(VgmWidget* tree, VgmLine* parent, int position, const char* text, void* data) {
  OutlineWidget* t = outline_of(tree);
  if (!t) return nullptr;
  QTreeWidgetItem* i = make_item(text, data);
  if (parent)
    item(parent)->insertChild(std::clamp(position, 0, item(parent)->childCount()), i);
  else
    t->insertTopLevelItem(std::clamp(position, 0, t->topLevelItemCount()), i);
  return line_of(i);
}

void Tkit_TreeDeleteLine(VgmWidget* tree, VgmLine* line) {
  OutlineWidget* t = outline_of(tree);
  if (!t || !line) return;
  // The events must come before the delete, so that handlers can still read the text and data of
  // each line. Deleting the item also takes it out of the tree and destroys its children, so
  // handles to any of them are dead afterwards.
  t->announce_deletion(item(line));
  delete item(line);
  refresh_diagram(t);
}

void Tkit_TreeDeleteChildren(VgmWidget* tree, VgmLine* line) {
  OutlineWidget* t = outline_of(tree);
  if (!t || !line) return;
  // Each call covers the child's whole branch. The line itself stays and gets no event.
  for (int i = 0; i < item(line)->childCount(); ++i) t->announce_deletion(item(line)->child(i));
  qDeleteAll(item(line)->takeChildren());
  refresh_diagram(t);
}

void Tkit_TreeClear(VgmWidget* tree) {
  OutlineWidget* t = outline_of(tree);
  if (!t) return;
  for (int i = 0; i < t->topLevelItemCount(); ++i) t->announce_deletion(t->topLevelItem(i));
  t->clear();
  refresh_diagram(t);
}

int Tkit_TreeLineCount(const VgmWidget* tree) {
  OutlineWidget* t = outline_of(tree);
  if (!t) return 0;
  int n = 0;
  // The iterator also visits lines inside closed branches, so this can exceed the number of lines
  // shown.
  for (QTreeWidgetItemIterator it(t); *it; ++it) ++n;
  return n;
}

void Tkit_TreeSetLineText(VgmLine* line, const char* text) {
  if (line) item(line)->setText(0, qt_text(text));
}

std::string Tkit_TreeLineText(const VgmLine* line) { return line ? ansi_text(item(line)->text(0)) : std::string(); }

void Tkit_TreeSetLineIcon(VgmLine* line, const VgmIcon* icon) {
  if (line) item(line)->setIcon(0, qt_icon(icon));
}

void* Tkit_TreeLineData(const VgmLine* line) { return line ? item(line)->data(0, dataRole).value<void*>() : nullptr; }

VgmLine* Tkit_TreeParentLine(const VgmLine* line) { return line ? line_of(item(line)->parent()) : nullptr; }

VgmLine* Tkit_TreeShownLine(const VgmWidget* tree, const VgmLine* line, int steps) {
  OutlineWidget* t = outline_of(tree);
  if (!t || !line) return nullptr;
  QTreeWidgetItem* at = item(line);
  // At most one of the two loops runs: a positive count that breaks off early is still positive
  // and skips the second. From the third line shown, -5 goes up two lines and stops at the first.
  for (; steps > 0; --steps) {
    QTreeWidgetItem* below = t->itemBelow(at);
    if (!below) break;
    at = below;
  }
  for (; steps < 0; ++steps) {
    QTreeWidgetItem* above = t->itemAbove(at);
    if (!above) break;
    at = above;
  }
  return line_of(at);
}

VgmLine* Tkit_TreeLastShownLine(const VgmWidget* tree) {
  OutlineWidget* t = outline_of(tree);
  if (!t || t->topLevelItemCount() == 0) return nullptr;
  // Follows the last child down only through open branches: if the last top-level line is closed,
  // it is the answer itself, however many children it has.
  QTreeWidgetItem* at = t->topLevelItem(t->topLevelItemCount() - 1);
  while (at->isExpanded() && at->childCount() > 0) at = at->child(at->childCount() - 1);
  return line_of(at);
}

VgmLine* Tkit_TreeChildLine(const VgmWidget* tree, const VgmLine* parent, int i) {
  OutlineWidget* t = outline_of(tree);
  if (!t) return nullptr;
  if (parent) return i >= 0 && i < item(parent)->childCount() ? line_of(item(parent)->child(i)) : nullptr;
  return i >= 0 && i < t->topLevelItemCount() ? line_of(t->topLevelItem(i)) : nullptr;
}

int Tkit_TreeChildCount(const VgmWidget* tree, const VgmLine* parent) {
  OutlineWidget* t = outline_of(tree);
  if (!t) return 0;
  return parent ? item(parent)->childCount() : t->topLevelItemCount();
}

// Counts the parents above the line; a null line gives 0, just as a top-level line does.
int Tkit_TreeLineLevel(const VgmLine* line) {
  int level = 0;
  for (QTreeWidgetItem* i = line ? item(line)->parent() : nullptr; i; i = i->parent()) ++level;
  return level;
}

void Tkit_TreeExpand(VgmWidget* tree, VgmLine* line, int expanded) {
  OutlineWidget* t = outline_of(tree);
  if (!t || !line) return;
  item(line)->setExpanded(expanded != 0);
  refresh_diagram(t);
}

int Tkit_TreeIsExpanded(const VgmLine* line) { return line && item(line)->isExpanded() ? 1 : 0; }

void Tkit_TreeSetCursor(VgmWidget* tree, VgmLine* line) {
  if (OutlineWidget* t = outline_of(tree)) t->setCurrentItem(line ? item(line) : nullptr);
}

VgmLine* Tkit_TreeCursor(const VgmWidget* tree) {
  OutlineWidget* t = outline_of(tree);
  return t ? line_of(t->currentItem()) : nullptr;
}

void Tkit_TreeShowCursor(VgmWidget* tree) {
  OutlineWidget* t = outline_of(tree);
  if (t && t->currentItem()) t->scrollToItem(t->currentItem());
}

void Tkit_TreeSetLineHeights(VgmWidget* tree, int textHeight, int iconHeight) {
  OutlineWidget* t = outline_of(tree);
  if (!t) return;
  t->textTenths = textHeight;
  t->iconTenths = iconHeight;
  // All rows share one height, so the larger value sets it: 145 for text and 160 for icons give
  // rows of 16 pixels. With both 0 the delegate keeps Qt's own height.
  t->delegate->tenths = std::max(textHeight, iconHeight);
  // Lays the lines out anew, as the row height already worked out would otherwise stay in use.
  t->doItemsLayout();
}

void Tkit_TreeLineHeights(const VgmWidget* tree, int* textHeight, int* iconHeight) {
  OutlineWidget* t = outline_of(tree);
  if (textHeight) *textHeight = t ? t->textTenths : 0;
  if (iconHeight) *iconHeight = t ? t->iconTenths : 0;
}

void Tkit_TreeSetDirection(VgmWidget* tree, int leftToRight) {
  if (OutlineWidget* t = outline_of(tree)) t->setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
}

// Answers 1 for anything but a right-to-left outline, also when there is no outline.
int Tkit_TreeDirection(const VgmWidget* tree) {
  OutlineWidget* t = outline_of(tree);
  return t && t->layoutDirection() == Qt::RightToLeft ? 0 : 1;
}
