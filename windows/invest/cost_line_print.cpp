/*
 * Fills the head lines of a printed cost item from the block's header and the project's settings,
 * counting the lines left empty so that what follows can close up.
 */
#include "windows/invest/cost_line_print.h"

#include "framework/text_numbers.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/text/texts.h"
#include "windows/common/form_texts.h"

void fill_cost_line_print_head(const CostLinePrintHead& head, const ItemData& block, bool keyShown, int slot,
                               int& empty) {
  const ProjectData& data = slots[slot].data;
  const ItemDataHeader& header = *block.header();
  set_form_value(head.currency, form_label(text_number::currencyLabel), form_currency_name(header.currency, slot));
  set_form_value(head.column, form_label(text_number::columnLabel), form_currency_column(header));
  set_form_value(head.escalation, form_label(text_number::escalationLabel), form_rate_per_year(header.escalationRate));
  if (data.image.costCentresEnabled && block.costCentreItem) {
    set_form_value(head.centre, form_label(text_number::costCentreLabel), form_item_name(block.costCentreItem, slot));
  } else {
    set_form_value(head.centre, "", "");
    ++empty;
  }
  // Must come after the centre branch, which may just have raised `empty`. If the caller passes 1
  // and the centre line is empty too, the key line moves up by 2.
  move_form_line_up(head.key, empty);
  if (data.image.allocationKeysEnabled && keyShown) {
    set_form_value(head.key, form_label(text_number::allocationKeyLabel),
                   allocation_key_name(header.allocationKeyNumber, reportLanguage, slot));
  } else {
    set_form_value(head.key, "", "");
    // The key line is counted as well, so the caller gets back the total of empty lines.
    ++empty;
  }
}
