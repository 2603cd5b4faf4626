// The list of an entry window (entries in a list, one edited at a time in
// a panel below it: the partners, the products): the events every such
// list treats alike.
#pragma once

#include <functional>
#include <string>

struct VgmWidget;

struct EntryList {
  int count = 0;                                         // the entries, rows 1..count
  std::function<std::string(int row, int column)> cell;  // an entry's cell text
  std::function<void()> edit;                            // edits the entry at the focus row
};

// A drawn row past the entries is blank; the list's focus offers its copy
// (and only the copy) in the edit menu; an activated entry row is edited.
// True, with the event's result, when the event was one of these.
bool handle_entry_list_event(VgmWidget* list, int event, void* data, const EntryList& entries, long* result);
// The edit menu offers the copy of the list's selection, or nothing.
void offer_entry_list_copy(VgmWidget* window, bool on);
