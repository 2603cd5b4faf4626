// Copy a share and Paste through their percentage dialog, whether chosen
// from the menu or pressed as keys in a dialog. The dialog takes the
// focus, and a grid that loses it gives up its selection; the command
// after the dialog works on both, so they are kept over it.
#pragma once

struct VgmWidget;

// Runs the clipboard command (clipboardCopyShare or clipboardPaste) on
// the widget of the window that has the focus, asking the percentage
// first when askPercent (a name field takes no share). Once the dialog
// closes, also on Cancel, the widget has the keys and the grid exactly the
// cells selected before, also none; a window closed meanwhile is left
// alone. The widget's edit context is declared again afterwards. True when
// the command ran.
bool run_percentage_command(VgmWidget* window, int mode, int slot, bool askPercent);

// True while the percentage dialog is open. The field the command came from
// has lost the focus to it, which is no leaving of the field: a value being
// typed stays for the command and the selected cells stay selected.
bool clipboard_percent_asked();
