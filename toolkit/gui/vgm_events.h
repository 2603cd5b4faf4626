// Event numbers of the toolkit, as the windows of the program know them.
// A number means something for the widget class that receives it.
#pragma once

enum VgmEvent {
  Ev_Refresh = 127,          // a window: refill what depends on others
  Ev_Press = 104,            // mouse press (edit fields, outline)
  Ev_Key = 107,              // a key: first the window, then the widget
  Ev_PanelNavigation = 108,  // multi-line edit: a panel navigation key
  Ev_EditKey = 109,          // a key typed into an edit field
  Ev_ComboDropped = 110,     // combo box: list dropped or selection changed
  Ev_AreaPaint = 110,        // drawing area: draw the visible part
  Ev_AreaShown = 111,        // drawing area: shown with a new size
  Ev_AreaResized = 112,      // drawing area: its size changed
  Ev_WindowResized = 112,    // a window: its client area changed size (its stretched widgets followed)
  Ev_FocusLost = 116,
  Ev_FocusGot = 117,
  Ev_WindowActivated = 118,
  Ev_WindowDeactivated = 119,
  Ev_Timer = 120,  // data: the timer id (long)
  Ev_ButtonPressed = 150,
  Ev_WindowClosing = 171,
  Ev_ComboChosen = 172,
  Ev_ListScrolled = 174,
  Ev_DrawEdit = 175,       // edit fields: draw the field
  Ev_PageChanged = 175,    // notebooks: another page is shown
  Ev_ComboItemSize = 176,  // owner-drawn combo: the size of an item (VgmComboItem)
  Ev_ComboItemDraw = 177,  // owner-drawn combo: draw an item (VgmComboItem)
  Ev_MenuCommand = 194,    // a window: a menu item or tool-bar button
  Ev_SystemClose = 205,    // a window was closed by its close box
  Ev_EditAccepted = 210,
  Ev_DrawCell = 212,             // list: draw the cursor cell (data: VgmDrawnCell)
  Ev_CellClick = 215,            // list: a cell was clicked (default: select)
  Ev_ItemActivated = 216,        // list: double click on a cell
  Ev_ItemActivated2 = 217,       // list: Enter on a cell
  Ev_FocusCellMoved = 218,       // list: the focus cell moved
  Ev_OutlinePress = 216,         // outline: mouse press (data: VgmOutlinePointer)
  Ev_OutlineLeft = 105,          // outline: the pointer left it
  Ev_DrawNodeBox = 160,          // node diagram: draw the box of a line (data: VgmNodeBox)
  Ev_OutlineLineDeleted = 211,   // outline: a line goes (data: the VgmLine)
  Ev_DrawOutlineLine = 215,      // outline: paint a line (data: VgmOutlineDraw)
  Ev_OutlinePointerMoved = 217,  // outline: the pointer moved (data: VgmOutlinePointer)
  Ev_RefillList = 10101,         // program: refill a list
  Ev_RedrawResults = 11111,      // program: redraw a results chart or list
  Ev_CommitEdit = 11112,         // program: a widget sets the edit context again
  Ev_ClipboardTarget = 11113,    // program: the widget the clipboard commands act on for this one
                                 // (data: VgmWidget**, left alone when none other)
};

// Key kinds reported by Vgm_KeyKind for the key being handled.
enum VgmKeyKind {
  KeyKind_Other = 0,
  KeyKind_Character = 1,  // a printable character
  KeyKind_Cancel = 3,     // Escape
  KeyKind_Backspace = 4,  // editing keys
  KeyKind_Delete = 5,
  KeyKind_Accept = 7,     // Return, Enter
  KeyKind_NextCell = 8,   // Tab
  KeyKind_PrevCell = 10,  // Shift+Tab
  KeyKind_Home = 20,      // Ctrl+Home: first data cell
  KeyKind_Up = 21,
  KeyKind_Down = 22,
  KeyKind_Left = 23,
  KeyKind_Right = 24,
  KeyKind_RowStart = 25,  // Home
  KeyKind_RowEnd = 26,    // End
  KeyKind_PageUp = 27,
  KeyKind_PageDown = 28,
};
