#include "shell/unvalued_branch.h"

#include <string>

#include "framework/entry_refusal.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"

namespace {

// The icon of a valuation branch left without valuations: it has no action.
constexpr int noValuationIcon = 6;
constexpr int textHowItemsGetValued = 2110;

}  // namespace

bool holds_no_valuation_yet(const InputItem* item) {
  return item && item->kind == kindEconomic && !item->firstChild && item->stateIcon == noValuationIcon;
}

void tell_how_items_get_valued(const InputItem* branch, int slot) {
  if (!branch) return;
  // The branch is linked with the financial branch whose items it values
  // (the outputs' line with the sales).
  const InputItem* source = branch->linkedItem ? branch->linkedItem : branch;
  const char* name = item_name(source->nameNumber, source->listKind, 0, slot);
  const std::string sourceName = name ? name : "";
  show_notice_box(messageGivenText, text_with_places(textHowItemsGetValued, {sourceName, sourceName}).c_str());
}
