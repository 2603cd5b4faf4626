// What a window shows as text, read as a user reads it: its title, its
// labels, buttons, panel titles, notebook tabs, combo entries, menus, the
// headings and cells of its grids and the lines of its outline.
#pragma once

#include <set>
#include <string>

struct VgmWidget;
class QWidget;

namespace window_texts {

// Every text the window and its children show now (its notebooks' pages
// included), each as the window writes it.
std::set<std::string> shown_texts(VgmWidget* window);
// The same for a window of Qt's own (the help viewer).
std::set<std::string> shown_texts(QWidget* window);
// What names the window's fields as it shows them now: the labels, the
// buttons, the panel titles, the notebook tabs and the headings of its grids
// (row 0 and column 0), of the widgets that show; no grid cells, combo
// entries, menus or title.
std::set<std::string> shown_labels(VgmWidget* window);

}  // namespace window_texts
