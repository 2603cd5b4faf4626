// The window modules of the table editors, for the program's window table.
#pragma once

#include "framework/window_registry.h"

extern const WindowModule salesEditor;
extern const WindowModule equityEditor;
extern const WindowModule loanEditor;
extern const WindowModule costCentreEditor;
extern const WindowModule economicItemEditor;
extern const WindowModule productionCostEditor;
extern const WindowModule investmentEditor;

// Registers the printed table of an open editor (page kind 6).
void register_editor_print_pages();
