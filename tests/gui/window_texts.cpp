/*
 * Collects the texts of an open window into a set of strings. The full reading walks the window
 * twice: once through Qt's own widget tree, and once through the toolkit's children, because grids
 * and outlines are read by toolkit calls. The reading of labels takes the same two ways but keeps
 * to widgets that are visible. A set holds no order and no repeats, so a result tells that a text
 * occurs, not where or how often.
 */
#include "window_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QToolBar>
#include <QWidget>

#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_types.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/widget_impl.h"

namespace window_texts {

namespace {

// A grid with more cells than this is a table of figures; its headings are
// read, its cells not.
constexpr int mostCellsRead = 4000;

// Blanks are trimmed for the test only: " Name " goes in with its blanks, while a text of nothing
// but blanks is left out.
void add(std::set<std::string>& texts, const QString& text) {
  if (!text.trimmed().isEmpty()) texts.insert(ansi_text(text));
}

// Goes down into submenus; a submenu's title comes from the action that opens it. Separators
// without text are dropped by add.
void add_menu(std::set<std::string>& texts, const QList<QAction*>& actions) {
  for (QAction* a : actions) {
    add(texts, a->text());
    if (a->menu()) add_menu(texts, a->menu()->actions());
  }
}

// findChildren searches all levels and does not ask for visibility, so notebook pages at the back
// are read too. It does not return top itself, which gives only its window title here. Check boxes
// and radio buttons count as QAbstractButton.
void add_qt_widgets(std::set<std::string>& texts, QWidget* top) {
  add(texts, top->windowTitle());
  for (QLabel* w : top->findChildren<QLabel*>()) add(texts, w->text());
  for (QAbstractButton* w : top->findChildren<QAbstractButton*>()) add(texts, w->text());
  for (QGroupBox* w : top->findChildren<QGroupBox*>()) add(texts, w->title());
  for (QTabBar* w : top->findChildren<QTabBar*>())
    for (int i = 0; i < w->count(); ++i) add(texts, w->tabText(i));
  for (QComboBox* w : top->findChildren<QComboBox*>())
    for (int i = 0; i < w->count(); ++i) add(texts, w->itemText(i));
  for (QToolBar* w : top->findChildren<QToolBar*>()) add_menu(texts, w->actions());
  for (QMenuBar* w : top->findChildren<QMenuBar*>()) add_menu(texts, w->actions());
}

// A null parent stands for the top level of the outline; each line is then the parent for the next
// level down.
void add_lines(std::set<std::string>& texts, VgmWidget* outline, VgmLine* parent) {
  for (int i = 0; i < Tkit_TreeChildCount(outline, parent); ++i) {
    VgmLine* line = Tkit_TreeChildLine(outline, parent, i);
    texts.insert(Tkit_TreeLineText(line));
    add_lines(texts, outline, line);
  }
}

void add_vgm_widgets(std::set<std::string>& texts, VgmWidget* w) {
  if (!w) return;
  if (Vgm_WidgetClass(w) == VgmClass_List) {
    const int columns = Tkit_ListColumnCount(w), rows = Tkit_ListRowCount(w);
    // Headings count towards the limit, hence the + 1. With 12 columns, 300 rows make 13 * 301 =
    // 3913 and the cells are read; 310 rows make 13 * 311 = 4043 and only row 0 and column 0 are.
    const bool cells = (columns + 1) * (rows + 1) <= mostCellsRead;
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= columns; ++c)
        if (cells || r == 0 || c == 0) {
          const std::string text = Tkit_ListShownText(w, c, r);
          if (!text.empty()) texts.insert(text);
        }
  }
  if (Vgm_WidgetClass(w) == VgmClass_Outline) add_lines(texts, w, nullptr);
  for (int i = 0; i < Vgm_ChildCount(w); ++i) add_vgm_widgets(texts, Vgm_Child(w, i));
}

// A hidden widget ends the walk for everything below it. The loops start at 1, so the corner cell,
// in both row 0 and column 0, is not read as a heading.
void add_headings(std::set<std::string>& texts, VgmWidget* w) {
  if (!w || !Vgm_IsVisible(w)) return;
  if (Vgm_WidgetClass(w) == VgmClass_List) {
    for (int c = 1; c <= Tkit_ListColumnCount(w); ++c) texts.insert(Tkit_ListShownText(w, c, 0));
    for (int r = 1; r <= Tkit_ListRowCount(w); ++r) texts.insert(Tkit_ListShownText(w, 0, r));
  }
  for (int i = 0; i < Vgm_ChildCount(w); ++i) add_headings(texts, Vgm_Child(w, i));
}

}  // namespace

// Qt's isVisible is false as soon as a parent is hidden, so the labels of a notebook page that is
// not in front stay out. A null window, or one without a Qt widget, gives an empty set.
std::set<std::string> shown_labels(VgmWidget* window) {
  std::set<std::string> texts;
  if (!window || !window->qt) return texts;
  QWidget* top = window->qt;
  for (QLabel* w : top->findChildren<QLabel*>())
    if (w->isVisible()) add(texts, w->text());
  for (QAbstractButton* w : top->findChildren<QAbstractButton*>())
    if (w->isVisible()) add(texts, w->text());
  for (QGroupBox* w : top->findChildren<QGroupBox*>())
    if (w->isVisible()) add(texts, w->title());
  for (QTabBar* w : top->findChildren<QTabBar*>())
    if (w->isVisible())
      for (int i = 0; i < w->count(); ++i) add(texts, w->tabText(i));
  add_headings(texts, window);
  // add_headings inserts without looking for empty texts, so one erase here takes out what blank
  // headings left.
  texts.erase(std::string());
  return texts;
}

std::set<std::string> shown_texts(VgmWidget* window) {
  std::set<std::string> texts;
  if (!window || !window->qt) return texts;
  add_qt_widgets(texts, window->qt);
  // A window inside the program's frame may have its title on the surrounding subwindow instead of
  // on its own widget, so both are read.
  if (window->win && window->win->mdiWindow) add(texts, window->win->mdiWindow->windowTitle());
  // A document window's menus show in the menu bar of the program's window.
  if (QWidget* top = window->qt->window(); top != window->qt.data())
    for (QMenuBar* bar : top->findChildren<QMenuBar*>()) add_menu(texts, bar->actions());
  add_vgm_widgets(texts, window);
  return texts;
}

std::set<std::string> shown_texts(QWidget* window) {
  std::set<std::string> texts;
  if (window) add_qt_widgets(texts, window);
  return texts;
}

}  // namespace window_texts
