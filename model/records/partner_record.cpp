/*
 * Gives a partner record its defaults, with no financing item and no distribution shares.
 */
#include "model/records/partner_record.h"

#include "model/data_blocks/block_defaults.h"
#include "model/data_blocks/item_data.h"
#include "model/records/name_source.h"

void init_partner_record(PartnerRecord& record, int number, int newName, int slot) {
  auto& r = record.image;
  fill_image_with_ones(r);
  // Without a new name the partner refers to template text 13 itself; otherwise each call appends
  // another user name.
  r.nameNumber = newName ? store_template_name(0, 13, slot) : 13;
  r.defaultColumn = settings.defaultColumn;
  r.discountRate = 0.0;
  r.reinvestRate = -1.0;
  r.financeRate = -1.0;
  // A copy taken now; later changes to the horizon do not reach it.
  r.evaluationYears = static_cast<std::uint8_t>(block_defaults::project(slot).yearCount());
  r.partnerNumber = static_cast<std::uint8_t>(number);
  r.financingItem = 0;
  r.distShares = 0;
  record.financingItem = nullptr;
  record.distShares.clear();
}
