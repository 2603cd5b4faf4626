// Dimming a panel with everything in it, and emptying a combo box.
#pragma once

struct VgmWidget;

// When not yet dimmed: each child dimmed, edit fields emptied, check and
// radio buttons switched off, combo boxes emptied; then the panel.
void disable_panel(VgmWidget* panel);
// When dimmed: the panel and each child enabled.
void enable_panel(VgmWidget* panel);
// Every item removed, nothing selected.
void clear_list(VgmWidget* combo);
