/*
 * Plays a user for the GUI tests: key and mouse events go into the Qt windows at the points where
 * the widgets stand, and other functions read back what the widgets show. Most steps funnel into a
 * few helpers: keys go through send_key to the window in front, and left clicks through
 * click_point, which brings the window forward, scrolls and checks what lies under the point. A
 * step that cannot be taken is usually recorded as a test failure and the test runs on.
 * ProgramCommands and Messages replace the program's hooks while they live and put the former ones
 * back when they go. Their state, like that of a right click, is held in variables of this source,
 * so one object of each may live at a time.
 */
#include "user_driver.h"

#include <gtest/gtest.h>

#include "framework/commands.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/text/message_boxes.h"
#include "model/text/number_text.h"
#include "shell/menu_command.h"
#include "shell/shell_hooks.h"
#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/grid_widget.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/widget_impl.h"
#include "windows/setup/setup_windows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QPointer>
#include <QWindow>
#include <QtTest/QTest>

namespace user {

namespace {

// How many fields a Tab round may pass before tab_to gives up.
constexpr int longestTabRound = 200;

// The window that takes the keys: the one in front.
QWindow* key_window() {
  // While no window is active, the modal dialog stands in for it. The result is null when neither
  // exists or when the widget has no native window yet.
  QWidget* front = QApplication::activeWindow();
  if (!front) front = QApplication::activeModalWidget();
  return front ? front->windowHandle() : nullptr;
}

// The event is given to the window and not to a widget, so Qt itself finds the receiver by focus
// and shortcuts, as it does for a real key. Key and text are separate: a field inserts the text,
// while shortcuts and cursor keys go by the key.
void send_key(int key, int modifiers, const QString& text) {
  QWindow* window = key_window();
  if (!window) {
    ADD_FAILURE() << "no window is in front to take the key";
    return;
  }
  // QTest::Click stands for a press followed by a release, so one call is a whole keystroke.
  QTest::sendKeyEvent(QTest::Click, window, static_cast<Qt::Key>(key), text, Qt::KeyboardModifiers(modifiers));
}

// The key of a typed character as a keyboard gives it.
void type_character(QChar c) {
  // A line break in the text becomes the Return key, whose text in Qt is a carriage return and not
  // the line feed.
  if (c == QLatin1Char('\n')) {
    send_key(Qt::Key_Return, 0, QStringLiteral("\r"));
    return;
  }
  if (c == QLatin1Char('\t')) {
    send_key(Qt::Key_Tab, 0, QString());
    return;
  }
  // Qt numbers the letter keys by their capitals: "a" is sent as key 0x41 with the text "a", and
  // "A" as the same key with Shift and the text "A". A character whose capital lies above 0xFF,
  // such as the euro sign, has no such key and is carried by its text alone.
  const QChar upper = c.toUpper();
  const int key = upper.unicode() <= 0xFF ? static_cast<int>(upper.unicode()) : static_cast<int>(Qt::Key_unknown);
  const int modifiers = c.isUpper() ? static_cast<int>(Qt::ShiftModifier) : 0;
  send_key(key, modifiers, QString(c));
}

// Gives null for a widget that is gone, so callers test the result before they use it. A widget
// with a focusTarget is clicked there and not on its outer Qt widget.
QWidget* widget_taking_clicks(VgmWidget* widget) {
  if (!widget || widget->dead || !widget->qt) return nullptr;
  return widget->focusTarget ? widget->focusTarget.data() : widget->qt.data();
}

}  // namespace

// Declared here for front_for, ahead of its definition below. It has to stand outside the unnamed
// namespace, or front_for would call a different, undefined function.
void activate(VgmWidget* window);

namespace {

// Brings the widget's window to the front, unless a modal run keeps
// another one there (a click on a blocked window does nothing).
void front_for(QWidget* target) {
  // The target may be an inner Qt part, such as a viewport or a tab bar's arrow, so the parents
  // are climbed until one belongs to a VgmWidget; the window of that one is activated.
  QWidget* top = target->window();
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != top) return;
  for (QWidget* w = target; w; w = w->parentWidget()) {
    if (VgmWidget* owner = widget_of(w)) {
      activate(owner->window);
      return;
    }
  }
}

// A document window standing out of the program's window: its part that
// holds the widget scrolled into view, as a user does with the scroll bars.
void scroll_into_view(QWidget* target) {
  // Only a QMdiArea among the parents is scrolled, so a widget of a dialog outside such an area is
  // left where it is.
  for (QWidget* w = target->parentWidget(); w; w = w->parentWidget()) {
    auto* area = qobject_cast<QMdiArea*>(w);
    if (!area) continue;
    QWidget* view = area->viewport();
    const QRect wanted(target->mapTo(view, QPoint(0, 0)), target->size());
    const QRect visible = view->rect();
    int dx = 0, dy = 0;
    // The far edge is handled first and the near edge second, so the near edge wins when the
    // widget is larger than the view. In a view of 0 to 799, a widget at 50 that is 1000 wide ends
    // at 1049: dx becomes 250, which would put its left edge at -200, so dx is set to 50 and the
    // left edge lands on 0.
    if (wanted.right() > visible.right()) dx = wanted.right() - visible.right();
    if (wanted.left() - dx < visible.left()) dx = wanted.left() - visible.left();
    if (wanted.bottom() > visible.bottom()) dy = wanted.bottom() - visible.bottom();
    if (wanted.top() - dy < visible.top()) dy = wanted.top() - visible.top();
    if (dx) area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
    if (dy) area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
    // Lets the document window move before the caller maps its point; a point mapped earlier would
    // belong to the old place.
    QApplication::processEvents();
  }
}

// A mouse click of the window system at a point of a Qt widget.
void click_point(QWidget* target, QPoint local, int modifiers, bool twice) {
  if (!target) {
    ADD_FAILURE() << "no widget to click";
    return;
  }
  if (!target->isVisible()) {
    ADD_FAILURE() << "the widget to click is not shown";
    return;
  }
  // Both steps can move the target within its top window, so they come before the point is mapped.
  front_for(target);
  scroll_into_view(target);
  QWidget* top = target->window();
  const QPoint point = target->mapTo(top, local);
  // What lies under the point takes the click: a widget covered there, or
  // outside its window's view, does not get it.
  QWidget* under = top->childAt(point);
  // A child of the target may lie under the point, since it is part of the target. When nothing
  // lies there childAt gives null, which counts as out of view. The failure does not stop the
  // click: it is still sent and goes to whatever is there.
  if (under != target && !target->isAncestorOf(under)) {
    ADD_FAILURE() << "the widget to click is covered or out of view (" << (widget_of(target) ? widget_of(target)->name : std::string("?")) << ")";
  }
  QWindow* window = top->windowHandle();
  if (!window) {
    ADD_FAILURE() << "the widget's window is not on the screen";
    return;
  }
  if (twice) {
    QTest::mouseDClick(window, Qt::LeftButton, Qt::KeyboardModifiers(modifiers), point);
  } else {
    QTest::mouseClick(window, Qt::LeftButton, Qt::KeyboardModifiers(modifiers), point);
  }
}

// Where a user clicks a widget: a check box or radio button on its mark,
// anything else in its middle.
QPoint click_spot(QWidget* target) {
  // A check box or radio button stretched wider than its label takes clicks only on the mark and
  // the label, so its middle may be dead space. The style is asked where the mark is; if it names
  // no usable place, the middle is used after all.
  if (qobject_cast<QCheckBox*>(target) || qobject_cast<QRadioButton*>(target)) {
    QStyleOptionButton option;
    option.initFrom(target);
    const bool check = qobject_cast<QCheckBox*>(target) != nullptr;
    const QRect mark =
        target->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                                        &option, target);
    if (mark.isValid() && !mark.isEmpty()) return mark.center();
  }
  return target->rect().center();
}

// Records the failure itself, so callers only have to stop on null.
GridWidget* grid_widget(VgmWidget* grid) {
  GridWidget* g = grid_of(grid);
  if (!g) ADD_FAILURE() << "not a grid";
  return g;
}

// The cell's point in the grid's viewport, scrolled into view as a user
// does with the scroll bars.
bool cell_point(GridWidget* g, int column, int row, QPoint* point) {
  // The rectangle is in the coordinates of the grid's viewport, so the point has to be clicked on
  // the viewport and not on the grid. A cell counts as visible when its centre is, even if its
  // edges are cut off.
  QRect rect = g->cellRect(column, row);
  // A cell cut off at the grid's edge is scrolled in before it is clicked.
  if (rect.isEmpty() || !g->viewport()->rect().contains(rect.center())) {
    // Scrolling moves the cells, so the rectangle is read again afterwards.
    g->showCell(column, row, true);
    rect = g->cellRect(column, row);
  }
  if (rect.isEmpty() || !g->viewport()->rect().contains(rect.center())) {
    ADD_FAILURE() << "cell " << column << "," << row << " cannot be shown";
    return false;
  }
  *point = rect.center();
  return true;
}

void click_grid_cell(VgmWidget* grid, int column, int row, int modifiers, bool twice) {
  GridWidget* g = grid_widget(grid);
  if (!g) return;
  QPoint point;
  if (cell_point(g, column, row, &point)) click_point(g->viewport(), point, modifiers, twice);
}

// Records the failure for a missing or dead widget as well as for one of another type; null tells
// the caller to stop.
QComboBox* combo_box(VgmWidget* combo) {
  auto* box = combo && !combo->dead ? qobject_cast<QComboBox*>(combo->qt.data()) : nullptr;
  if (!box) ADD_FAILURE() << "not a combo box";
  return box;
}

}  // namespace

// ---- the keyboard ---------------------------------------------------------------------

void press(int key, int modifiers) {
  // A key with a character carries it as text, so that pressing it types it. With Ctrl or Alt the
  // text is left empty: Ctrl+C is then a shortcut only and does not bring a "c" along.
  const char ascii = QTest::keyToAscii(static_cast<Qt::Key>(key));
  const bool character = ascii != 0 && (modifiers & (Qt::ControlModifier | Qt::AltModifier)) == 0;
  send_key(key, modifiers, character ? QString(QChar::fromLatin1(ascii)) : QString());
}

void type(const std::string& text) {
  // The text is converted before it is split, so an accented letter is typed as one character and
  // not as its separate bytes. A tab in the text moves the focus on, and what follows goes to the
  // next field.
  for (QChar c : qt_text(text)) type_character(c);
}

void tab(int times) {
  for (int i = 0; i < times; ++i) send_key(Qt::Key_Tab, 0, QString());
}

void back_tab(int times) {
  // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift held.
  for (int i = 0; i < times; ++i) send_key(Qt::Key_Backtab, Qt::ShiftModifier, QString());
}

// The focus is tested before each Tab, so a widget that already has it costs no key. The fields
// passed on the way really gain and lose the focus, so whatever the program does on leaving a
// field happens for them too. The limit ends the loop when the widget is not in the Tab round.
bool tab_to(VgmWidget* widget) {
  for (int i = 0; i < longestTabRound; ++i) {
    if (Vgm_HasFocus(widget)) return true;
    tab();
  }
  ADD_FAILURE() << "Tab does not reach " << (widget ? widget->name : std::string("(none)"));
  return false;
}

// ---- the mouse --------------------------------------------------------------------------

void activate(VgmWidget* window) {
  if (!window || window->dead || !window->qt) return;
  // What the window system still has to deliver (a window just closed or
  // shown) decides which window is in front.
  QApplication::processEvents();
  // The events just handled may have closed the window, so it is tested again.
  if (window->dead || !window->qt) return;
  QWidget* top = window->qt->window();
  // A document window has two levels: the program's window must be the active one, and within its
  // QMdiArea the document must be the active subwindow. For other windows the first level is
  // enough.
  const bool document = window->win && window->win->mdiWindow;
  const bool inFront = QApplication::activeWindow() == top &&
                       (!document || window->win->mdiWindow->mdiArea()->activeSubWindow() == window->win->mdiWindow);
  if (inFront) return;
  Vgm_ActivateWindow(window);
  activate_window(window);
}

// A grid's clicks are received by its viewport, so that is the target. The click falls in the
// middle, on whichever cell is there; click_cell is the way to a certain cell.
void click(VgmWidget* widget, int modifiers) {
  QWidget* target = widget_taking_clicks(widget);
  if (auto* g = grid_of(widget)) target = g->viewport();
  if (!target) {
    ADD_FAILURE() << "no widget to click";
    return;
  }
  click_point(target, click_spot(target), modifiers, false);
}

void double_click(VgmWidget* widget) {
  QWidget* target = widget_taking_clicks(widget);
  if (auto* g = grid_of(widget)) target = g->viewport();
  if (target) click_point(target, click_spot(target), 0, true);
}

void click_cell(VgmWidget* grid, int column, int row, int modifiers) {
  click_grid_cell(grid, column, row, modifiers, false);
}

void double_click_cell(VgmWidget* grid, int column, int row) { click_grid_cell(grid, column, row, 0, true); }

// The first click sets one corner and the Shift click extends the selection to the other. From 1,1
// to 3,4 that makes two clicks; with equal corners there is only the first.
void select_cells(VgmWidget* grid, int c0, int r0, int c1, int r1) {
  click_cell(grid, c0, r0);
  if (c1 != c0 || r1 != r0) click_cell(grid, c1, r1, Qt::ShiftModifier);
}

void click_tab(VgmWidget* notebook, int page) {
  // Pages are counted from 0, as QTabWidget does.
  auto* tabs = notebook && !notebook->dead ? qobject_cast<QTabWidget*>(notebook->qt.data()) : nullptr;
  if (!tabs || page < 0 || page >= tabs->count()) {
    ADD_FAILURE() << "no page " << page << " to click";
    return;
  }
  QTabBar* bar = tabs->tabBar();
  // A tab under the bar's scroll arrows, or past its end, is brought into
  // sight by those arrows first, as a user does.
  for (int tries = 0; tries < tabs->count(); ++tries) {
    // The tab can be clicked when its centre is inside the bar and no child, such as a scroll
    // arrow, covers it. Otherwise one arrow is clicked and the place is read again, as each click
    // shifts the tabs. The arrow depends on the half of the bar the centre is in or beyond. The
    // number of tries is bounded by the number of tabs.
    const QPoint spot = bar->tabRect(page).center();
    if (bar->rect().contains(spot) && !bar->childAt(spot)) break;
    const Qt::ArrowType way = spot.x() > bar->width() / 2 ? Qt::RightArrow : Qt::LeftArrow;
    QToolButton* arrow = nullptr;
    for (QToolButton* b : bar->findChildren<QToolButton*>()) {
      if (b->arrowType() == way && b->isVisible()) arrow = b;
    }
    // No arrow that way means nothing more can be scrolled; the click below then reports a tab
    // that is still out of sight.
    if (!arrow) break;
    click_point(arrow, arrow->rect().center(), 0, false);
  }
  // The place is read afresh here because the arrows may have moved the tab since.
  click_point(bar, bar->tabRect(page).center(), 0, false);
}

void choose(VgmWidget* combo, int entry) {
  QComboBox* box = combo_box(combo);
  if (!box) return;
  if (entry < 0 || entry >= box->count()) {
    ADD_FAILURE() << "no entry " << entry << " in the list";
    return;
  }
  // The list is opened by a real click and the entry reached by keys, so the combo box goes
  // through the same changes as under a user's hand.
  click_point(box, box->rect().center(), 0, false);
  if (!box->view()->isVisible()) {
    ADD_FAILURE() << "the combo box's list did not open";
    return;
  }
  // The list opens on the shown entry; the keys go from there.
  int at = box->view()->currentIndex().row();
  // A combo box may show no entry at all; Home then gives the count a known start at the first
  // one.
  if (at < 0) {
    press(keys::Home);
    at = 0;
  }
  // Just one of the two loops runs. From entry 5 to entry 2 there are three Ups; for the entry
  // already shown there is no arrow key, only Return.
  for (; at < entry; ++at) press(keys::Down);
  for (; at > entry; --at) press(keys::Up);
  press(keys::Return);
}

// The text must match exactly. When several entries read the same, the first one is chosen.
bool choose(VgmWidget* combo, const std::string& text) {
  for (int i = 0; i < Tkit_ComboCount(combo); ++i) {
    if (Tkit_ComboItemText(combo, i) == text) {
      choose(combo, i);
      return true;
    }
  }
  ADD_FAILURE() << "no entry \"" << text << "\" in the list";
  return false;
}

void resize(VgmWidget* window, int width, int height) {
  if (!window || window->dead || !window->qt) {
    ADD_FAILURE() << "no window to resize";
    return;
  }
  // A document window is sized by its frame in the QMdiArea, so width and height include its title
  // bar and borders. For any other window they mean the area inside the frame.
  QWidget* frame = window->win && window->win->mdiWindow ? static_cast<QWidget*>(window->win->mdiWindow.data())
                                                         : window->qt->window();
  frame->resize(width, height);
  QApplication::processEvents();
}

// ---- the outline ------------------------------------------------------------------------

namespace {

// Where a click falls on a line: into its text, clear of the icons before
// it, on the icon at its end or on the marker before that icon.
constexpr int intoTheText = 40;
// These two distances are in pixels from the line's right end, while intoTheText counts from its
// left.
constexpr int endIconFromTheEnd = 8;
constexpr int markerFromTheEnd = 27;

// For a line at x 10 that is 300 wide, the end icon is clicked at 302, the marker at 283 and the
// text at 50.
int line_x(const VgmRect& r, OnLine where) {
  switch (where) {
    case OnLine::endIcon: return r.x + r.width - endIconFromTheEnd;
    case OnLine::marker: return r.x + r.width - markerFromTheEnd;
    case OnLine::text: break;
  }
  return r.x + intoTheText;
}

QAbstractScrollArea* outline_area(VgmWidget* outline) {
  auto* area = outline && !outline->dead ? qobject_cast<QAbstractScrollArea*>(outline->qt.data()) : nullptr;
  if (!area) ADD_FAILURE() << "not an outline";
  return area;
}

// The point of the line in the outline's viewport, the line scrolled into
// view first by the scroll bar's steps.
bool line_point(VgmWidget* outline, VgmLine* line, OnLine where, QPoint* point) {
  // The result is in viewport coordinates. A line that is merely scrolled away still has a
  // rectangle, which the loop below brings into view; one in a closed branch has none, and no
  // scrolling would help.
  QAbstractScrollArea* area = outline_area(outline);
  if (!area) return false;
  VgmRect r;
  if (!line || Tkit_TreeLineRect(outline, line, &r) != 1) {
    ADD_FAILURE() << "the line is not shown (its branch is closed)";
    return false;
  }
  QScrollBar* bar = area->verticalScrollBar();
  const int height = area->viewport()->height();
  // The bound is the scroll bar's range plus one pass: from 0 to 50 that is at most 51, enough to
  // cross the whole outline even if a step moves by a single unit. The loop therefore ends even
  // for a line that cannot be reached.
  for (int steps = bar->maximum() - bar->minimum(); steps >= 0; --steps) {
    // Each step moves the line, so its rectangle is read again on every pass. A line at y -30 with
    // height 20 has its middle at -20, above the view, and the bar goes one step up.
    Tkit_TreeLineRect(outline, line, &r);
    const int middle = r.y + r.height / 2;
    if (middle >= 0 && middle < height) break;
    bar->triggerAction(middle < 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    QApplication::processEvents();
  }
  Tkit_TreeLineRect(outline, line, &r);
  *point = QPoint(line_x(r, where), r.y + r.height / 2);
  // The loop scrolls only up and down. A point beyond the left or right edge, such as the end icon
  // of a line wider than the view, is caught here.
  if (!area->viewport()->rect().contains(*point)) {
    ADD_FAILURE() << "the line cannot be scrolled into view";
    return false;
  }
  return true;
}

void click_outline_line(VgmWidget* outline, VgmLine* line, OnLine where, int modifiers, bool twice) {
  QPoint point;
  if (!line_point(outline, line, where, &point)) return;
  click_point(outline_area(outline)->viewport(), point, modifiers, twice);
  QApplication::processEvents();
}

// Where the right button went down, until it is let go.
QPointer<QWindow> rightWindow;
// In the coordinates of rightWindow, not of the outline's viewport.
QPoint rightPoint;

// Called both from the open menu and after the press; the first call lets the button go and the
// second finds nothing to do. The window is cleared before the event is sent, so that a call made
// while the release is being handled does not release twice.
void release_right_button() {
  if (!rightWindow) return;
  QWindow* window = rightWindow;
  rightWindow = nullptr;
  QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, rightPoint);
}

// The pop-up menu of a right click: what it showed, and the command to
// choose from it (0: none).
bool poppedUp = false;
// Separators and the contents of submenus are not in this list.
std::vector<MenuEntry> poppedEntries;
int commandToChoose = 0;

// Runs as the pop-up hook while the mouse event that opened the menu is still being handled. It
// returns the index of the item to choose, or -1 to close the menu unchosen. A dimmed item is
// listed but not chosen, which lets choose_from_line_menu tell a dimmed command from a missing
// one.
int answer_popup(VgmMenu* menu) {
  // The open menu takes the button's release; the choice comes after it.
  release_right_button();
  poppedUp = true;
  poppedEntries.clear();
  int chosen = -1;
  // The index counts separators, the list does not: in a menu of an item, a separator and an item,
  // the last is index 2 here but entry 1 in poppedEntries.
  for (int i = 0; i < Vgm_MenuItemCount(menu); ++i) {
    if (Vgm_MenuItemIsSeparator(menu, i)) continue;
    const MenuEntry entry{Vgm_MenuItemText(menu, i), Vgm_MenuItemId(menu, i), Vgm_MenuItemEnabled(menu, i) != 0,
                          Vgm_MenuItemTip(menu, i)};
    if (commandToChoose != 0 && entry.command == commandToChoose && entry.enabled && chosen < 0) chosen = i;
    poppedEntries.push_back(entry);
  }
  return chosen;
}

// The right button pressed on the line and let go, a menu it pops up
// answered with the command (0: closed unchosen).
void right_click_outline_line(VgmWidget* outline, VgmLine* line, OnLine where, int command) {
  // Cleared before anything can fail, so that a line that cannot be reached does not leave the
  // entries of an earlier menu behind.
  poppedUp = false;
  poppedEntries.clear();
  QPoint point;
  if (!line_point(outline, line, where, &point)) return;
  QWidget* viewport = outline_area(outline)->viewport();
  front_for(viewport);
  QWidget* top = viewport->window();
  if (!top->windowHandle()) {
    ADD_FAILURE() << "the outline's window is not on the screen";
    return;
  }
  // The command, the window and the point must be set before the press, because a menu that opens
  // on the press is answered inside that call.
  commandToChoose = command;
  rightWindow = top->windowHandle();
  rightPoint = viewport->mapTo(top, point);
  Vgm_SetPopupHook(answer_popup);
  QTest::mousePress(rightWindow.data(), Qt::RightButton, Qt::NoModifier, rightPoint);
  // Without a menu the button is still down here. The hook stays in place until after the release,
  // so a menu that opens only on the release is answered too.
  release_right_button();
  Vgm_SetPopupHook(nullptr);
  commandToChoose = 0;
  QApplication::processEvents();
}

}  // namespace

void click_line(VgmWidget* outline, VgmLine* line, OnLine where, int modifiers) {
  click_outline_line(outline, line, where, modifiers, false);
}

void double_click_line(VgmWidget* outline, VgmLine* line, OnLine where) {
  click_outline_line(outline, line, where, 0, true);
}

void right_click_line(VgmWidget* outline, VgmLine* line, OnLine where) {
  right_click_outline_line(outline, line, where, 0);
}

// Moves the mouse without a button, and does not bring the window to the front first.
void point_at_line(VgmWidget* outline, VgmLine* line, OnLine where) {
  QPoint point;
  if (!line_point(outline, line, where, &point)) return;
  QWidget* viewport = outline_area(outline)->viewport();
  QWidget* top = viewport->window();
  if (!top->windowHandle()) {
    ADD_FAILURE() << "the outline's window is not on the screen";
    return;
  }
  QTest::mouseMove(top->windowHandle(), viewport->mapTo(top, point));
  QApplication::processEvents();
}

void move_off(VgmWidget* widget) {
  QWidget* target = widget_taking_clicks(widget);
  if (!target) {
    ADD_FAILURE() << "no widget to move off";
    return;
  }
  QWidget* top = target->window();
  const QPoint corner(1, 1);
  // If the widget covered the corner, the mouse would still be on it after the move, so that is a
  // failure.
  if (target->rect().contains(target->mapFrom(top, corner)) || !top->windowHandle()) {
    ADD_FAILURE() << "the widget covers its window's corner";
    return;
  }
  QTest::mouseMove(top->windowHandle(), corner);
  QApplication::processEvents();
}

// Opens the menu, notes its entries and closes it without a choice. An empty result can mean that
// no menu came up; that is not recorded as a failure.
std::vector<MenuEntry> line_menu(VgmWidget* outline, VgmLine* line, OnLine where) {
  right_click_outline_line(outline, line, where, 0);
  return poppedUp ? poppedEntries : std::vector<MenuEntry>{};
}

// The command has already been carried out when the entries are searched. They hold the menu as it
// was shown before the choice, so the answer does not depend on what the command changed.
bool choose_from_line_menu(VgmWidget* outline, VgmLine* line, int command, OnLine where) {
  right_click_outline_line(outline, line, where, command);
  if (!poppedUp) {
    ADD_FAILURE() << "no menu pops up on the line";
    return false;
  }
  for (const MenuEntry& entry : poppedEntries) {
    if (entry.command != command) continue;
    if (entry.enabled) return true;
    ADD_FAILURE() << "the line's menu item of command " << command << " is dimmed";
    return false;
  }
  ADD_FAILURE() << "the line's menu has no command " << command;
  return false;
}

// ---- the tool bar ---------------------------------------------------------------------

bool click_tool(VgmWidget* toolBar, int command) {
  auto* bar = toolBar && !toolBar->dead ? qobject_cast<QToolBar*>(toolBar->qt.data()) : nullptr;
  if (!bar) {
    ADD_FAILURE() << "not a tool bar";
    return false;
  }
  for (QAction* a : bar->actions()) {
    // The command's number is kept in the action's data, which is what ties a button to its
    // command.
    if (a->isSeparator() || a->data().toInt() != command) continue;
    QWidget* button = bar->widgetForAction(a);
    // A button that does not fit on the bar exists but is hidden; it is reported below as not
    // shown, as a user could not click it directly.
    if (!button || !button->isVisible()) break;
    if (!a->isEnabled()) {
      ADD_FAILURE() << "the tool bar's button of command " << command << " is dimmed";
      return false;
    }
    click_point(button, button->rect().center(), 0, false);
    Vgm_ProcessEvents();
    return true;
  }
  ADD_FAILURE() << "the tool bar shows no button of command " << command;
  return false;
}

// ---- what users do all the time ------------------------------------------------------

void enter(VgmWidget* field, const std::string& text) {
  // The click gives the field the focus, the next keys select its whole content and the typed text
  // replaces it. A text area needs Ctrl for this, as End and Home alone stay within one line. The
  // final Tab leaves the field, so that the program handles the entry as finished.
  click(field);
  if (field && field->cls == VgmClass_TextArea) {
    press(keys::End, keys::Control);
    press(keys::Home, keys::Control | keys::Shift);
  } else {
    press(keys::End);
    press(keys::Home, keys::Shift);
  }
  type(text);
  tab();
}

// The entry is ended by Return and not, as in enter, by Tab.
void type_into_cell(VgmWidget* grid, int column, int row, const std::string& text) {
  click_cell(grid, column, row);
  type(text);
  press(keys::Return);
}

void ok(VgmWidget* window) { click(Vgm_ChildByName(window, "OkBut")); }

void cancel(VgmWidget* window) { click(Vgm_ChildByName(window, "CancelBut")); }

void close_box(VgmWidget* window) {
  if (!Vgm_WindowExists(window)) return;
  activate(window);
  system_close(window);
  Vgm_ProcessEvents();
}

// Tries three ways in turn, Escape, the Cancel button and the close box, and looks after each
// whether the window still exists, since it must not be used once it is gone. A window already
// closed counts as left.
bool leave(VgmWidget* window) {
  if (!Vgm_WindowExists(window)) return true;
  const std::string title = Vgm_WindowTitle(window);
  activate(window);
  press(keys::Escape);
  Vgm_ProcessEvents();
  if (!Vgm_WindowExists(window)) return true;
  VgmWidget* cancelButton = Vgm_ChildByName(window, "CancelBut");
  // A hidden or dimmed button is passed over, as clicking it could record a failure although the
  // close box may still work.
  if (cancelButton && shown(cancelButton) && enabled(cancelButton)) {
    click(cancelButton);
    Vgm_ProcessEvents();
    if (!Vgm_WindowExists(window)) return true;
  }
  system_close(window);
  Vgm_ProcessEvents();
  if (!Vgm_WindowExists(window)) return true;
  ADD_FAILURE() << "the window \"" << title << "\" is still open after Escape, its Cancel and its close box";
  return false;
}

// True means that the dialog was found open, which is recorded as a failure. Its modal run is then
// ended with -1, because the code that started the run would otherwise never get control back.
bool end_left_open(VgmWidget* dialog, const std::string& after) {
  if (!dialog || !Vgm_WindowExists(dialog) || Vgm_ModalEnded(dialog)) return false;
  const char* name = Vgm_WidgetName(dialog);
  ADD_FAILURE() << "the dialog \"" << Vgm_WindowTitle(dialog) << "\" (" << (name ? name : "?") << ") is still open after "
                << after;
  Vgm_EndModal(dialog, -1);
  return true;
}

// ---- menu commands ------------------------------------------------------------------------

namespace {

// The hooks as they were before ProgramCommands, for its destructor. There is room for one set
// only, so two such objects must not overlap.
WindowFrameworkHooks frameworkBefore{};
ShellHooks shellBefore{};

// The item of the command in the menu or its submenus.
bool find_command(VgmMenu* menu, int command, VgmMenu** holder, int* index) {
  // Depth first and in menu order, so the first item with the command wins. An item without a
  // submenu hands on a null menu, which ends the recursion at once; holder and index are set only
  // on success.
  for (int i = 0; menu && i < Vgm_MenuItemCount(menu); ++i) {
    if (Vgm_MenuItemIsSeparator(menu, i)) continue;
    if (Vgm_MenuItemId(menu, i) == command) {
      *holder = menu;
      *index = i;
      return true;
    }
    if (find_command(Vgm_MenuItemSubmenu(menu, i), command, holder, index)) return true;
  }
  return false;
}

}  // namespace

namespace {

// The program's question for a percentage (its dialog opened), and what
// the user answers in the dialogs.
struct PercentAnswer {
  // Empty leaves the number that the dialog itself shows.
  std::string percent;
  // Read for the paste dialog only.
  PasteReach reach = PasteReach::block;
  Answer answer = Answer::ok;
};
// The program's own questions, which the replaced hooks still call: the dialog is the real one,
// and only the user's part is played here.
int (*programAsksShare)(int slot) = nullptr;
int (*programAsksPaste)(int slot) = nullptr;
// An answer is not used up: it holds for each later question until another is set or a new
// ProgramCommands resets it.
PercentAnswer shareAnswer, pasteAnswer;
VgmModalHook hookBefore = nullptr;

// Called as a modal run starts. The window's context tells which question it is; any other dialog
// is passed to the modal hook that was set before, so a test's own handling of dialogs keeps
// working meanwhile.
void answer_percent_dialog(VgmWidget* dialog) {
  const WindowContext* ctx = context_of_window(dialog);
  const bool share = ctx && ctx->kind == WindowKind::sharePercent;
  const bool paste = ctx && ctx->kind == WindowKind::pastePercent;
  if (!share && !paste) {
    if (hookBefore) hookBefore(dialog);
    return;
  }
  const PercentAnswer& a = share ? shareAnswer : pasteAnswer;
  if (!a.percent.empty()) enter(Vgm_ChildByName(dialog, "PercentTEd"), a.percent);
  if (paste) {
    VgmWidget* panel = Vgm_ChildByName(dialog, "TargetPanel");
    click(Vgm_ChildByName(panel, a.reach == PasteReach::block ? "BlockRBut" : "ToEndRBut"));
  }
  if (a.answer == Answer::returnKey) {
    press(keys::Return);
    // A dialog that Return leaves open is left by Cancel: nothing waits.
    if (!Vgm_ModalEnded(dialog)) cancel(dialog);
  } else if (a.answer == Answer::ok) {
    ok(dialog);
  } else {
    cancel(dialog);
  }
}

// The program asks through its dialog; the user answers it. As the dialog
// goes, the window system makes the window in front before it the active
// one again.
int ask_in_dialog(int (*ask)(int), WindowKind kind, const WindowModule& dialog, int slot) {
  // Registered only if the kind is not known yet, so a window that is already registered stays as
  // it is.
  if (!registered_window(kind)) register_window(kind, dialog);
  // A guarded pointer, because the window may be destroyed while the question is open.
  const QPointer<QWidget> front = QApplication::activeWindow();
  hookBefore = Vgm_ModalHook();
  Vgm_SetModalHook(answer_percent_dialog);
  // The dialog's whole run takes place inside this call, with answer_percent_dialog acting in it.
  // A question the program has not set counts as not confirmed.
  const int confirmed = ask ? ask(slot) : 0;
  Vgm_SetModalHook(hookBefore);
  hookBefore = nullptr;
  // activateWindow is only a request to the window system. If it has no effect after the events
  // are handled, the window is made active within Qt, so that the next keys find their receiver.
  if (front && front->isVisible() && QApplication::activeWindow() != front) {
    front->activateWindow();
    QApplication::processEvents();
    if (QApplication::activeWindow() != front) QApplication::setActiveWindow(front);
  }
  return confirmed;
}

}  // namespace

ProgramCommands::ProgramCommands() {
  // Saved before install_command_dispatch, so that the destructor brings back the state from
  // before it.
  frameworkBefore = window_framework_hooks();
  shellBefore = shell_hooks();
  install_command_dispatch();
  // Read again after the dispatch is installed; starting from the saved copy would drop whatever
  // it has set.
  WindowFrameworkHooks hooks = window_framework_hooks();
  // The shell's hook is looked up at each call and not stored, so one that is set later is used as
  // well.
  hooks.runMenuCommand = [](VgmWidget* w) { shell_hooks().runMenuCommand(w); };
  // Both must be taken before the hooks are replaced below, or the replacements would end up
  // calling themselves.
  programAsksShare = hooks.askSharePercent;
  programAsksPaste = hooks.askPastePercent;
  shareAnswer = {};
  pasteAnswer = {};
  hooks.askSharePercent = [](int slot) {
    return ask_in_dialog(programAsksShare, WindowKind::sharePercent, sharePercentDialog, slot);
  };
  hooks.askPastePercent = [](int slot) {
    return ask_in_dialog(programAsksPaste, WindowKind::pastePercent, pastePercentDialog, slot);
  };
  set_window_framework_hooks(hooks);
}

void ProgramCommands::answer_share(const std::string& percent, Answer answer) {
  // The reach only fills its place: it is not read for the share dialog.
  shareAnswer = {percent, PasteReach::block, answer};
}

void ProgramCommands::answer_paste(const std::string& percent, PasteReach reach, Answer answer) {
  pasteAnswer = {percent, reach, answer};
}

ProgramCommands::~ProgramCommands() {
  set_window_framework_hooks(frameworkBefore);
  set_shell_hooks(shellBefore);
}

// Does not use the mouse: the item is found by its command and chosen through the menu's own
// function. A dimmed item is therefore tested for here and recorded as a failure; open_menu is the
// way to a real click on a title.
bool choose_command(VgmWidget* window, int command) {
  VgmMenuBar* bar = Vgm_WindowMenuBar(window);
  for (int m = 0; bar && m < Vgm_MenuBarCount(bar); ++m) {
    VgmMenu* holder = nullptr;
    int index = -1;
    if (!find_command(Vgm_MenuBarMenu(bar, m), command, &holder, &index)) continue;
    if (!Vgm_MenuItemEnabled(holder, index)) {
      ADD_FAILURE() << "the menu item of command " << command << " is dimmed";
      return false;
    }
    Vgm_MenuChoose(holder, index);
    Vgm_ProcessEvents();
    return true;
  }
  ADD_FAILURE() << "no menu of the window has command " << command;
  return false;
}

// Asks without recording a failure; false covers both a dimmed command and one the menus do not
// have.
bool command_offered(VgmWidget* window, int command) {
  VgmMenuBar* bar = Vgm_WindowMenuBar(window);
  for (int m = 0; bar && m < Vgm_MenuBarCount(bar); ++m) {
    VgmMenu* holder = nullptr;
    int index = -1;
    if (find_command(Vgm_MenuBarMenu(bar, m), command, &holder, &index)) return Vgm_MenuItemEnabled(holder, index) != 0;
  }
  return false;
}

bool open_menu(VgmWidget* window, int menu) {
  VgmMenuBar* bar = Vgm_WindowMenuBar(window);
  auto* titles = qobject_cast<QMenuBar*>(menu_bar_widget(bar));
  if (!titles || !titles->isVisible()) {
    ADD_FAILURE() << "the window's menu bar is not shown";
    return false;
  }
  // The bar's titles stand in the order of its menus.
  const QList<QAction*> actions = titles->actions();
  // Title and menu are matched by position, so the loop stops at the shorter of the two lists.
  for (int m = 0; m < Vgm_MenuBarCount(bar) && m < actions.size(); ++m) {
    if (Vgm_MenuId(Vgm_MenuBarMenu(bar, m)) != menu) continue;
    click_point(titles, titles->actionGeometry(actions[m]).center(), 0, false);
    // On success the menu is left open, and closing it is up to the caller.
    if (!QApplication::activePopupWidget()) {
      ADD_FAILURE() << "menu " << menu << " did not open";
      return false;
    }
    return true;
  }
  ADD_FAILURE() << "no menu " << menu << " in the window's menu bar";
  return false;
}

std::string copy_with(VgmWidget* window, int command) {
  // Emptied first, so that a command that copies nothing gives an empty text and not what an
  // earlier copy left there.
  put_on_clipboard("");
  choose_command(window, command);
  Vgm_ProcessEvents();
  return clipboard();
}

void paste_text(VgmWidget* window, const std::string& text) {
  // Replaces what the clipboard held; it is not put back afterwards.
  put_on_clipboard(text);
  choose_command(window, commandPaste);
  Vgm_ProcessEvents();
}

std::string clipboard() { return Vgm_ClipboardText(); }

void put_on_clipboard(const std::string& text) { Vgm_ClipboardSetText(text.c_str()); }

// ---- what the window shows ---------------------------------------------------------------

std::string text(VgmWidget* widget) {
  // A missing or dead widget gives an empty text without a failure, and so does a class not listed
  // below; an empty result alone does not prove that a field is empty.
  if (!widget || widget->dead) return std::string();
  switch (widget->cls) {
    case VgmClass_Edit:
    case VgmClass_TextArea: return Tkit_EditText(widget);
    case VgmClass_Combo: return Tkit_ComboSelectedText(widget);
    case VgmClass_Button:
    case VgmClass_CheckButton:
    case VgmClass_RadioButton: return Tkit_ButtonLabel(widget);
    case VgmClass_Static: return Tkit_StaticText(widget);
    default: return std::string();
  }
}

std::string cell(VgmWidget* grid, int column, int row) { return Tkit_ListShownText(grid, column, row); }

bool shown_number(std::string text, double* value) { return parse_number_text(text, value, 0) != 0; }

// For a widget that is not a grid, the failure is recorded and a default format returned;
// cell_rect does the same with an empty rectangle.
VgmCellFormat cell_format(VgmWidget* grid, int column, int row) {
  GridWidget* g = grid_widget(grid);
  return g ? g->formatOf(column, row) : VgmCellFormat{};
}

VgmRect cell_rect(VgmWidget* grid, int column, int row) {
  GridWidget* g = grid_widget(grid);
  if (!g) return VgmRect{};
  // In the coordinates of the grid's viewport, as cell_point uses them.
  const QRect r = g->cellRect(column, row);
  return {r.x(), r.y(), r.width(), r.height()};
}

VgmWidget* focused() { return Vgm_FocusWidget(); }

bool checked(VgmWidget* button) { return Tkit_ButtonChecked(button) != 0; }

bool enabled(VgmWidget* widget) { return Vgm_IsEnabled(widget) != 0; }

bool shown(VgmWidget* widget) { return Vgm_IsVisible(widget) != 0; }

std::string chosen(VgmWidget* combo) { return Tkit_ComboSelectedText(combo); }

// ---- message boxes ------------------------------------------------------------------------

namespace {

// The hooks are plain functions without an object of their own, so they reach the living Messages
// through this pointer.
Messages* recorder = nullptr;
MessageBoxHooks before{};

int record(int message, const char* argument) {
  // A box without an argument is stored with an empty text.
  if (recorder) recorder->shown.push_back({message, argument ? argument : ""});
  return 0;
}

// The box is recorded before it is answered, whether or not an answer is waiting. Answers are used
// in the order they were queued, and only by boxes that ask: with two queued and three questions,
// the third gets the fallback, while error and notice boxes take none.
int answer_from_queue(int message, const char* argument, int fallback) {
  record(message, argument);
  if (!recorder || recorder->answers.empty()) return fallback;
  const int code = recorder->answers.front();
  recorder->answers.pop_front();
  return code;
}

}  // namespace

Messages::Messages() {
  before = message_box_hooks();
  recorder = this;
  MessageBoxHooks hooks{};
  hooks.showErrorBox = record;
  hooks.showNoticeBox = record;
  // The fallback goes with the kind of question: 3 for the one with Yes and No only, 1 for the
  // three that have Cancel.
  hooks.askOkCancel = [](int m, const char* a) { return answer_from_queue(m, a, 1); };
  hooks.askYesNo = [](int m, const char* a) { return answer_from_queue(m, a, 3); };
  hooks.askYesNoCancel = [](int m, const char* a) { return answer_from_queue(m, a, 1); };
  hooks.askYesAllNoCancel = [](int m, const char* a, int) { return answer_from_queue(m, a, 1); };
  set_message_box_hooks(hooks);
}

Messages::~Messages() {
  // The former hooks go back first, so that no box is sent to this object once it is gone.
  set_message_box_hooks(before);
  recorder = nullptr;
}

}  // namespace user
