// The name field of an input window: the item's name, which only an item
// the user named may change. It offers the clipboard while it has the
// focus, is compared with the stored name and stored back on OK.
#pragma once

#include <string>

struct InputItem;
struct VgmWidget;

// The item's name as the project holds it ("" without one).
std::string stored_item_name(const InputItem* item, int slot);
// Shows the name; read-only unless the user named the item.
void fill_item_name_field(VgmWidget* field, const InputItem* item, int slot);
// The field's callback, for the window's item: typing only into a name the
// user gave, and the edit menu offering the field's text while it has the
// focus.
long item_name_field_event(VgmWidget* field, int event, void* data);
// Whether the field differs from the stored name of an item the user named.
bool item_name_changed(VgmWidget* field, const InputItem* item, int slot);
// The field's text becomes the name of an item the user named.
void store_item_name_field(VgmWidget* field, InputItem* item, int slot);
