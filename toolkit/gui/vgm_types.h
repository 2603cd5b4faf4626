// The GUI toolkit's handles and small records. Windows and widgets are
// opaque handles (VgmWidget); no Qt type appears in the toolkit's headers,
// so the windows of the program include no Qt header. Every text crossing
// these calls is zero-terminated bytes of the program's ANSI code page.
#pragma once

#include <cstdint>

// A window or one of its widgets. Valid from its window's loading until the
// window is closed.
struct VgmWidget;

// One callback per widget (and per window): the widget, the event number
// (vgm_events.h) and the event's data (null for most events). The value
// returned is handed back to whoever sent the event.
using VgmCallback = long (*)(VgmWidget* widget, int event, void* data);

struct VgmRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A colour as 0xRRGGBB.
using VgmColor = std::uint32_t;

// Widget classes. The role suffixes of the resource layouts name them
// (docs/window-resources.md).
enum VgmClass {
  VgmClass_None = 0,
  VgmClass_Window = 1,       // a window loaded from a resource module
  VgmClass_Edit = 2,         // TEd: an edit field with a label (edit class 1)
  VgmClass_TextArea = 3,     // TArea: a multi-line text area (edit class 2)
  VgmClass_List = 4,         // LBox: the owner-drawn grid
  VgmClass_Combo = 5,        // CBox: a combo box of texts with integers
  VgmClass_Button = 6,       // But: a push button
  VgmClass_CheckButton = 7,  // CBut
  VgmClass_RadioButton = 8,  // RBut
  VgmClass_IconButton = 9,   // IBut: a small button of an input line
  VgmClass_Static = 10,      // Static: a static text or picture
  VgmClass_Panel = 11,       // Panel: a titled panel holding widgets
  VgmClass_Notebook = 12,    // NBook
  VgmClass_Page = 13,        // Template: a page of a notebook
  VgmClass_Outline = 14,     // Outline: the tree of the project window
  VgmClass_ToolBar = 15,     // TBar
  VgmClass_Diagram = 16,     // Diagram: the node diagram beside an outline
  VgmClass_DrawArea = 17,    // DArea: a scrollable surface the window draws
  VgmClass_Chart = 18,       // Chart: a chart on Qt Charts
};

// Horizontal alignment: the low three bits of an alignment word.
constexpr int VgmAlign_Left = 1;
constexpr int VgmAlign_Right = 2;
constexpr int VgmAlign_Centre = 4;
constexpr int VgmAlign_Mask = 7;
