// Windows built from their layout: a "window" resource whose child nodes are
// the widgets in index order (docs/window-resources.md).
#include "toolkit/core/res.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/window_widget.h"

#include <QMdiArea>
#include <QScreen>
#include <QStackedWidget>

#include <cstdlib>
#include <sstream>

namespace {

struct Kind {
  const char* name;
  int cls;
};

// The node kinds of widgets and their classes.
constexpr Kind kinds[] = {
    {"TEd", VgmClass_Edit},         {"TArea", VgmClass_TextArea},  {"LBox", VgmClass_List},
    {"CBox", VgmClass_Combo},       {"But", VgmClass_Button},      {"CBut", VgmClass_CheckButton},
    {"RBut", VgmClass_RadioButton}, {"IBut", VgmClass_IconButton}, {"Static", VgmClass_Static},
    {"Panel", VgmClass_Panel},      {"NBook", VgmClass_Notebook},  {"Template", VgmClass_Page},
    {"Outline", VgmClass_Outline},  {"TBar", VgmClass_ToolBar},    {"Diagram", VgmClass_Diagram},
    {"DArea", VgmClass_DrawArea},   {"Chart", VgmClass_Chart},
};

// The comparison is exact, case included. An unknown kind gives VgmClass_None, and fill_children
// then skips the node.
int class_of(const std::string& kind) {
  for (const Kind& k : kinds) {
    if (kind == k.name) return k.cls;
  }
  return VgmClass_None;
}

int alignment_of(const std::string& text, int fallback) {
  if (text == "left") return VgmAlign_Left;
  if (text == "right") return VgmAlign_Right;
  if (text == "centre" || text == "center") return VgmAlign_Centre;
  return fallback;
}

// Without attributes a widget is 80 by 24 at the origin. A tool bar without a width keeps the
// geometry it was made with, and so does a widget that is a window of its own.
void place(VgmWidget* w, const ResNode& node) {
  if (!w->qt || w->qt->isWindow()) return;
  if (w->cls == VgmClass_ToolBar && !node.hasAttribute("width")) return;
  w->qt->setGeometry(attribute_int(node, "x", 0), attribute_int(node, "y", 0), attribute_int(node, "width", 80),
                     attribute_int(node, "height", 24));
}

std::unique_ptr<VgmWidget> make_child(VgmWidget* parent, QWidget* container, const ResNode& node, int cls,
                                      const std::string& module);

// A panel's children are laid out inside its frame.
constexpr int panelFrame = 4;

// stretch="left top right bottom": four shares in percent of the parent's
// growth (docs/window-resources.md).
void read_stretch(VgmWidget* w, const ResNode& node, const VgmWidget* parent) {
  // Needs the widget's final geometry, so make_child calls it after place.
  const std::string& text = node.attribute("stretch");
  if (text.empty() || !w->qt) return;
  std::istringstream in(text);
  for (int& share : w->stretch) {
    // Fewer than four numbers, or a word among them, leaves stretched as it was, so the shares
    // already read do not switch stretching on.
    if (!(in >> share)) return;
  }
  w->stretched = true;
  // The starting point for later resizing: the widget's place and the parent's size as the layout
  // describes them. The parent's laidOut must therefore be set before its children are made.
  w->stretchBase = w->qt->geometry();
  w->stretchParent = parent ? parent->laidOut : QSize();
}

// Pages come only from "Template" nodes; other children of a notebook node are passed over. Each
// page is filled like a panel, so pages can hold panels and further notebooks.
void fill_page_children(VgmWidget* notebook, const ResNode& node, const std::string& module) {
  for (const ResNode& pageNode : node.children) {
    if (pageNode.kind != "Template") continue;
    auto page = std::make_unique<VgmWidget>();
    page->cls = VgmClass_Page;
    page->name = pageNode.name;
    // The position the page takes when it is pushed below. Skipped nodes use up no number.
    page->index = static_cast<int>(notebook->children.size());
    page->parent = notebook;
    page->window = notebook->window;
    QWidget* pageQt = make_page(page.get(), pageNode, notebook);
    fill_children(page.get(), pageQt, pageNode, module);
    notebook->children.push_back(std::move(page));
  }
}

// Makes one widget with all its descendants. The order matters: the Qt widget is created first,
// then placed, then its stretch is read from that geometry, and its children come last. The result
// is null when no Qt widget was made, and the caller then adds nothing.
std::unique_ptr<VgmWidget> make_child(VgmWidget* parent, QWidget* container, const ResNode& node, int cls,
                                      const std::string& module) {
  auto w = std::make_unique<VgmWidget>();
  w->cls = cls;
  w->name = node.name;
  // The next free position in the parent. It holds only if the caller appends the widget before
  // making the next sibling, as fill_children does.
  w->index = static_cast<int>(parent->children.size());
  w->parent = parent;
  w->window = parent->window;
  w->fontName = node.attribute("font");
  w->alignment = alignment_of(node.attribute("align"), VgmAlign_Left);
  // The Qt widget that holds a panel's children; the other classes leave it null.
  QWidget* inner = nullptr;
  switch (cls) {
    case VgmClass_Edit:
    case VgmClass_TextArea: make_edit(w.get(), node, container); break;
    case VgmClass_List: make_list(w.get(), node, container); break;
    case VgmClass_Combo: make_combo(w.get(), node, container); break;
    case VgmClass_Button:
    case VgmClass_CheckButton:
    case VgmClass_RadioButton:
    case VgmClass_IconButton: make_button(w.get(), node, container); break;
    case VgmClass_Static: make_static(w.get(), node, container); break;
    case VgmClass_Panel: inner = make_panel(w.get(), node, container); break;
    case VgmClass_Notebook: make_notebook(w.get(), node, container); break;
    case VgmClass_Outline: make_outline(w.get(), node, container); break;
    case VgmClass_ToolBar: make_toolbar(w.get(), node, container); break;
    case VgmClass_Diagram: make_diagram(w.get(), node, container); break;
    case VgmClass_DrawArea: make_area(w.get(), node, container); break;
    case VgmClass_Chart: make_chart(w.get(), node, container); break;
    default: break;
  }
  if (!w->qt) return nullptr;
  place(w.get(), node);
  const std::string& dock = node.attribute("dock");
  w->dock = dock == "left" ? 1 : dock == "fill" ? 2 : 0;
  read_stretch(w.get(), node, parent);
  if (cls == VgmClass_Panel) {
    // What the panel's resize hands its children.
    w->laidOut = QSize(attribute_int(node, "width", 80) - panelFrame, attribute_int(node, "height", 24) - panelFrame);
  }
  if (!w->fontName.empty()) apply_widget_font(w.get());
  // Applied only when the layout names an alignment; otherwise the widget keeps the look it was
  // made with, though the field says left.
  if (node.hasAttribute("align")) apply_alignment(w.get());
  if (node.hasAttribute("back")) Vgm_SetWidgetBackColor(w.get(), color_value(node.attribute("back"), 0xFFFFFF));
  if (node.hasAttribute("fore")) Vgm_SetWidgetForeColor(w.get(), color_value(node.attribute("fore"), 0));
  // Only a readable 0 disables the widget; a missing or unreadable value counts as 1. The same
  // goes for visible below.
  if (attribute_int(node, "enabled", 1) == 0) w->qt->setEnabled(false);
  if (attribute_int(node, "visible", 1) == 0) w->qt->setVisible(false);
  if (cls == VgmClass_Panel) fill_children(w.get(), inner, node, module);
  if (cls == VgmClass_Notebook) fill_page_children(w.get(), node, module);
  return w;
}

}  // namespace

// Reads a decimal number that must fill the whole text and lie within a million either way: "12px"
// and "2000000" both give the fallback. Numbers too large for long are caught too, since strtol
// then returns its extreme value.
int attribute_int(const ResNode& node, const char* key, int fallback) {
  const std::string& text = node.attribute(key);
  if (text.empty()) return fallback;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (!end || *end != '\0' || value < -1000000 || value > 1000000) return fallback;
  return static_cast<int>(value);
}

// Bits outside the mask are ignored, and a value that is neither right nor centre counts as left.
// Text is centred vertically in each case.
Qt::Alignment qt_alignment(int alignment) {
  switch (alignment & VgmAlign_Mask) {
    case VgmAlign_Right: return Qt::AlignRight | Qt::AlignVCenter;
    case VgmAlign_Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// Hands the work to the routine of the widget's class. Classes not listed, such as lists and icon
// buttons, are left as they are.
void apply_alignment(VgmWidget* w) {
  switch (w->cls) {
    case VgmClass_Edit:
    case VgmClass_TextArea: align_edit(w); break;
    case VgmClass_Static: align_static(w); break;
    case VgmClass_Panel: align_panel(w); break;
    case VgmClass_Combo: align_combo(w); break;
    case VgmClass_Button:
    case VgmClass_CheckButton:
    case VgmClass_RadioButton: align_button(w); break;
    default: break;
  }
}

void apply_widget_font(VgmWidget* w) {
  if (!w || w->dead || !w->qt || w->fontName.empty()) return;
  QFont font = font_for(w->fontName);
  w->qt->setFont(font);
  // Where the focus goes to a separate inner widget, that one gets the font explicitly, as it may
  // not take it from the outer one.
  if (w->focusTarget && w->focusTarget != w->qt) w->focusTarget->setFont(font);
}

// Creates the children in the order of their nodes, which fixes their indexes. Panels and
// notebooks lead back here through make_child, so a nested layout is built depth first. Nodes of
// unknown kind are skipped, and so are pages, which only fill_page_children makes.
void fill_children(VgmWidget* parent, QWidget* container, const ResNode& definition, const std::string& module) {
  for (const ResNode& node : definition.children) {
    int cls = class_of(node.kind);
    if (cls == VgmClass_None || cls == VgmClass_Page) continue;
    if (auto child = make_child(parent, container, node, cls, module)) parent->children.push_back(std::move(child));
  }
}

// Builds the window from the outside in: the Qt window with its size and font, then the menu, then
// the widgets. The returned pointer does not own the window; ownership goes to register_window.
VgmWidget* build_window(const ResNode& definition, const std::string& module) {
  auto w = std::make_unique<VgmWidget>();
  VgmWidget* raw = w.get();
  w->cls = VgmClass_Window;
  w->name = definition.name;
  // A window is its own window; make_child and fill_page_children copy this pointer down, so that
  // each descendant can reach it.
  w->window = raw;
  w->win = std::make_unique<VgmWindowState>();
  w->fontName = definition.attribute("font", "Font1");
  const std::string type = definition.attribute("type", "dialog");
  QWidget* container = nullptr;
  if (type == "main") {
    auto* main = new MainWindowWidget;
    main->owner = raw;
    w->win->type = 2;
    bind_widget(raw, main, main);
    container = main;
  } else {
    auto* window = new WindowWidget;
    window->owner = raw;
    // The types are 0 for a document, 1 for a dialog and 2 for the main window. A type word that
    // is not known makes a dialog.
    w->win->type = type == "document" ? 0 : 1;
    if (w->win->type == 1) {
      // frame=0: a box laid over another window's part, without a frame.
      const bool framed = attribute_int(definition, "frame", 1) != 0;
      window->setWindowFlags(framed ? Qt::Dialog : Qt::Dialog | Qt::FramelessWindowHint);
    }
    // The window takes the focus when given it or by Tab, not by a click on
    // its ground: a click on an icon button (which never takes the focus)
    // would otherwise pass the focus up to the window and away from the
    // field the button works on.
    // focus=0: a box whose buttons take every key (Tab goes round them).
    window->setFocusPolicy(attribute_int(definition, "focus", 1) != 0 ? Qt::TabFocus : Qt::NoFocus);
    bind_widget(raw, window, window);
    container = window;
  }
  container->setWindowTitle(qt_text(definition.attribute("title")));
  container->resize(attribute_int(definition, "width", 400), attribute_int(definition, "height", 300));
  // Set before the children are made, because those that stretch record it as the size they start
  // from.
  raw->laidOut = container->size();
  // With neither attribute the position is left to Qt and the desktop. If only one is given, the
  // other counts as 0.
  if (definition.hasAttribute("x") || definition.hasAttribute("y")) {
    container->move(attribute_int(definition, "x", 0), attribute_int(definition, "y", 0));
  }
  if (definition.hasAttribute("back")) {
    Vgm_SetWidgetBackColor(raw, color_value(definition.attribute("back"), 0xF0F0F0));
  }
  // Comes before the children so that widgets created inside the window can inherit its font by
  // Qt's rules. Those with a font attribute get their own in make_child.
  apply_widget_font(raw);
  const std::string& menuName = definition.attribute("menu");
  if (!menuName.empty()) {
    ResHandle* handle = Res_LoadResource(module.c_str(), menuName.c_str());
    // A menu that is missing or is no "menubar" node leaves the window without a bar; building
    // goes on.
    if (const ResNode* menu = Res_Definition(handle); menu && menu->kind == "menubar") {
      attach_menu_bar(raw, *menu);
    }
    // Released only after attach_menu_bar has run, since the menu node belongs to the resource.
    Res_Free(handle);
  }
  fill_children(raw, container, definition, module);
  // Only a main window has the stack of menu bars; its own bar is added and made the visible one.
  if (auto* main = dynamic_cast<MainWindowWidget*>(container)) {
    if (QWidget* bar = menu_bar_widget(w->win->menuBar.get())) {
      main->menuStack->addWidget(bar);
      main->menuStack->setCurrentWidget(bar);
    }
  }
  // Comes last, so a window is registered only when it is complete. The move empties w, which is
  // why raw was taken at the start.
  register_window(std::move(w));
  return raw;
}
