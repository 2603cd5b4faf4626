// A financial item (investment, production cost, sales) and its economic
// counterpart show the same values, and each window's store writes the
// counterpart's record: the financial item's window is refused while the
// counterpart's window or the overview grid of its economic area is open.
#pragma once

struct InputItem;
struct WindowRequest;

// The economic areas whose overview grids hold the counterparts.
enum class EconomicArea { outputs, inputs };

// True when the item's counterpart has a window open, or the area's
// overview grid is open. An item without a counterpart is never held.
bool counterpart_window_open(const InputItem* item, EconomicArea area, int slot);

// The opener's check: notice 14 and true when the item has no window of
// its own yet and its counterpart is open.
bool refuse_while_counterpart_open(const InputItem* item, EconomicArea area, int slot);
// The same as the recipes' refusals: the investment and production-cost
// windows (economic inputs) and the sales windows (economic outputs).
bool refuse_while_input_counterpart_open(const WindowRequest& request);
bool refuse_while_output_counterpart_open(const WindowRequest& request);
