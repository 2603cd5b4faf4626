// The lines that the printed forms of an investment and a production-cost
// item share, from the currency to the allocation key, in the report
// language.
#pragma once

class ItemData;
struct VgmWidget;

struct CostLinePrintHead {
  VgmWidget* currency = nullptr;
  VgmWidget* column = nullptr;
  VgmWidget* escalation = nullptr;
  VgmWidget* centre = nullptr;
  VgmWidget* key = nullptr;
};

// Fills the lines from the block: the centre line stays empty without cost
// centres or without the item's centre, the key line without allocation
// keys or unless `keyShown`. Each empty line counts in `empty`; the key
// line moves up by the empty lines above it.
void fill_cost_line_print_head(const CostLinePrintHead& head, const ItemData& block, bool keyShown, int slot,
                               int& empty);
