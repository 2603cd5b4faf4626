// The print run: the slot's print list printed item by item as one run of
// numbered pages, first counted, then printed after the print dialog.
#pragma once

struct PrintListEntry;
struct VgmWidget;

// Prints the slot's print list (or, from an open table editor, its table)
// for the window that gave the print command. Returns 1 when the run ended
// normally (also when there was nothing to print, which it says), 0 when it
// was cancelled or stopped by an error.
int run_print_list(VgmWidget* owner, int slot);
// The same run for one entry that belongs to no list.
int run_print_entry(VgmWidget* owner, int slot, PrintListEntry* entry);

// Command 45: the progress box, whose timer runs the print run.
int print_command(VgmWidget* window, int slot);
// "Print..." of a line's node menu: the progress box, whose run prints
// what the window offers (the outline's current item or node) instead of
// the print list.
int print_window_item_command(VgmWidget* window, int slot);
// Command 46: adds what the window shows to its slot's print list.
void add_to_print_list_for_window(VgmWidget* window, int slot);
