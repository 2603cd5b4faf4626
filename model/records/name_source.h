// Making a user name from one of the template's item-name texts.
#pragma once

// Stores template text `textNumber` of the slot as user name n (0 appends a
// new name) and returns the name's number.
int store_template_name(int n, int textNumber, int slot);
