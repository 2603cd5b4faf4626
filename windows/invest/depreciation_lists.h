// The depreciation panel's two lists that the investment window and its
// read-only view fill alike: the methods, and the periods after the
// construction in which the depreciation can start.
#pragma once

struct PackedDate;
struct VgmWidget;

// The methods, the item's chosen.
void list_depreciation_methods(VgmWidget* combo, int method);
// The starts of the production periods (the combo cleared first); returns
// the entry of `start`, 0 when none starts then.
int list_depreciation_starts(VgmWidget* combo, int slot, const PackedDate& start);
