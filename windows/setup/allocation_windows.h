// The allocation-key dialog (win_all Win1) and the cost-centre picker
// (win_all Win2), which the windows of investment, production-cost, loan
// and tax items open by their kinds with an AllocationRequest as the
// request's `first`; and the cost-centre window (win_cc Win1) with its list
// of the items a changed product set corrects (win_cc Win2).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/window_registry.h"
#include "windows/common/allocation_request.h"

struct VgmWidget;

extern const WindowModule allocationKeyDialog;
// The text a cell of the open key dialog's key list shows ("" outside).
std::string allocation_key_cell(VgmWidget* dialog, int column, int row);
extern const WindowModule costCentrePicker;

// One item of the correction list: `moveUp` 1 moves the item's cost centre
// up to its level-2 centre, 0 gives it the default allocation key.
struct CostLinkEntry;
extern const WindowModule costCentreWindow;
extern const WindowModule costLinkList;
