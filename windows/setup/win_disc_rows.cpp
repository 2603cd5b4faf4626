/*
 * Turns the project's discount block and partner records into rows that can be edited cell by
 * cell, and writes them back on a store. make_discount_work builds the working copy; typing,
 * pasting, cutting and copying a share then change that copy through discount_cell, while
 * discount_modified compares it with the project and store_discount_work commits it. Grid rows
 * count from 1 below the headings: two fixed views kept in the block, then the partners. The date
 * functions at the end translate between a list entry and a period boundary.
 */
#include "framework/input_grid.h"
#include "windows/setup/win_disc_rows.h"

#include <cmath>
#include <cstdio>

#include "framework/item_store.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "model/dates/date_arithmetic.h"
#include "model/project_slot.h"
#include "model/records/partner_record.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"

namespace {

constexpr int textFirstView = 567;
constexpr int firstRateHeading = 569;   // 569, 570 on the first page
constexpr int firstReturnHeading = 571;  // 571, 572 on the second page
constexpr int partnerNames = 0;  // partners carry user names
// This counts grid rows from 1, while fixedRows counts entries of the row vector from 0. The first
// partner is therefore grid row 3 and rows[2], and the two constants must change together.
constexpr int firstPartnerRow = 3;
constexpr int fixedRows = 2;

std::string whole_text(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(v));
  return buffer;
}

// The return after the switch serves a value outside the listed forms.
int decimals_of(CellForm form) {
  switch (form) {
    case CellForm::screen: return gridCellDecimals;
    case CellForm::line: return inputLineDecimals;
    case CellForm::clipboard: return clipboardDecimals;
  }
  return gridCellDecimals;
}

int separators_of(CellForm form) { return form == CellForm::clipboard ? localeSeparators : programSeparators; }

// The page has to be tested too, since the last column of the second page is a finance rate.
bool is_years_cell(int page, int column) { return page == discountRatePage && column == discountLastColumn; }

const std::vector<PartnerRecord>& partners_of(int slot) { return slots[slot].data.partners; }

}  // namespace

// A rate that differs from the slot's defaults is enough. Years count only together with a date
// that is a period boundary: default rates with 10 years and a date outside the list still hold no
// data.
bool discount_block_holds_data(const DiscountBlock& block, int slot) {
  DiscountBlock defaults{};
  init_discount_data(defaults, slot);
  const bool rates = block.discountRate != defaults.discountRate || block.discountRate2 != defaults.discountRate2 ||
                     block.discountRate3 != defaults.discountRate3 || block.discountRate4 != defaults.discountRate4 ||
                     block.discountRate5 != defaults.discountRate5 || block.discountRate6 != defaults.discountRate6;
  return rates || (block.discountYears != 0 && discount_date_entry(block.discountDate, slot) >= 0);
}

namespace {

// An item never stored whose block holds no data shows the defaults.
bool shows_defaults(const InputItem* item, int slot) {
  // Without an item the answer is false, so a caller that passes null gets the committed block.
  return item && item->dataState != itemComplete && !discount_block_holds_data(slots[slot].data.discount(), slot);
}

}  // namespace

DiscountWork make_discount_work(InputItem* item, int slot) {
  ProjectData& data = slots[slot].data;
  DiscountWork work;
  work.yearCount = data.yearCount();
  DiscountBlock& committed = data.discount();
  // An item still marked new may come with a stored block (a file written
  // elsewhere): that block is shown, never the defaults over it.
  // The defaults stay in the working copy until a store: opening the
  // window of a new item changes nothing in the project.
  if (shows_defaults(item, slot)) {
    init_discount_data(work.block, data);
  } else {
    work.block = committed;
  }
  const DiscountBlock& b = work.block;
  // Each row lists discount rate, years, reinvestment rate and finance rate. The block numbers its
  // rates differently: the first view owns the unnumbered rate, 3 and 4, the second owns 2, 5 and
  // 6. block_of must undo exactly this order.
  work.rows.push_back({b.discountRate, static_cast<double>(work.yearCount), b.discountRate3, b.discountRate4});
  work.rows.push_back({b.discountRate2, static_cast<double>(b.discountYears), b.discountRate5, b.discountRate6});
  if (data.image.jvEnabled == 1) {
    const std::vector<PartnerRecord>& partners = partners_of(slot);
    // The smaller count wins, so the index stays inside the partner list: a count of 4 with 3
    // records gives 3 partner rows.
    work.partnerCount = std::min<int>(data.image.partnerCount, static_cast<int>(partners.size()));
    for (int i = 0; i < work.partnerCount; ++i) {
      const PartnerRecordImage& p = partners[static_cast<std::size_t>(i)].image;
      work.rows.push_back({p.discountRate, static_cast<double>(p.evaluationYears), p.reinvestRate, p.financeRate});
    }
  }
  return work;
}

namespace {

// The block as the rows make it.
DiscountBlock block_of(const DiscountWork& work) {
  // Starting from the working block keeps the discount date and its list number, which no row
  // holds. The first row's years are not written back, as they are the project's own.
  DiscountBlock b = work.block;
  const DiscountRow& first = work.rows[0];
  const DiscountRow& second = work.rows[1];
  b.discountRate = first.discountRate;
  b.discountRate3 = first.reinvestRate;
  b.discountRate4 = first.financeRate;
  b.discountRate2 = second.discountRate;
  b.discountYears = static_cast<std::uint8_t>(second.years);
  b.discountRate5 = second.reinvestRate;
  b.discountRate6 = second.financeRate;
  return b;
}

// The date's choice tells only whether the date is the start of the first
// period (0) or the end of a period, which the date itself fixes; the
// window numbers it by its list, a block made by its defaults does not.
bool blocks_differ(const DiscountBlock& a, const DiscountBlock& b) {
  // Rates are compared exactly, which works because untouched values are plain copies. Date
  // choices 1 and 3 count as alike here, 0 and 3 do not.
  return a.discountRate != b.discountRate || a.discountRate2 != b.discountRate2 || a.discountRate3 != b.discountRate3 ||
         a.discountRate4 != b.discountRate4 || a.discountRate5 != b.discountRate5 ||
         a.discountRate6 != b.discountRate6 || (a.discountDateBase == 0) != (b.discountDateBase == 0) ||
         !dates_equal(a.discountDate, b.discountDate) || a.discountYears != b.discountYears;
}

}  // namespace

// When everything is to be committed, an item not yet complete counts as modified even if no value
// was touched.
bool discount_modified(const DiscountWork& work, const InputItem* item, int commitAll, int slot) {
  if (commitAll != 0 && item && item->dataState != itemComplete) return true;
  const ProjectData& data = slots[slot].data;
  // Untouched, the window holds the defaults it showed, not the block.
  DiscountBlock shown = data.discount();
  // This must be the same test as in make_discount_work, or an untouched window could be reported
  // as changed.
  if (shows_defaults(item, slot)) init_discount_data(shown, data);
  if (blocks_differ(block_of(work), shown)) return true;
  const std::vector<PartnerRecord>& partners = partners_of(slot);
  for (int i = 0; i < work.partnerCount && i < static_cast<int>(partners.size()); ++i) {
    const PartnerRecordImage& p = partners[static_cast<std::size_t>(i)].image;
    const DiscountRow& r = work.rows[static_cast<std::size_t>(fixedRows + i)];
    // The years are narrowed just as store_discount_work narrows them, so a row that was just
    // stored compares equal.
    if (p.discountRate != r.discountRate || p.reinvestRate != r.reinvestRate || p.financeRate != r.financeRate ||
        p.evaluationYears != static_cast<std::uint8_t>(r.years)) {
      return true;
    }
  }
  return false;
}

// Returns whether an investment branch was created, which tells the window to refresh the outline.
// The values are written and the item marked complete before the branch is looked for, and
// finish_item_store comes last.
bool store_discount_work(const DiscountWork& work, InputItem* item, int slot) {
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  data.discount() = block_of(work);
  for (int i = 0; i < work.partnerCount && i < static_cast<int>(data.partners.size()); ++i) {
    PartnerRecordImage& p = data.partners[static_cast<std::size_t>(i)].image;
    const DiscountRow& r = work.rows[static_cast<std::size_t>(fixedRows + i)];
    p.discountRate = r.discountRate;
    p.reinvestRate = r.reinvestRate;
    p.financeRate = r.financeRate;
    p.evaluationYears = static_cast<std::uint8_t>(r.years);
  }
  // From here on shows_defaults is false for this item, so its stored block is shown even if it
  // equals the defaults.
  if (item) item->dataState = itemComplete;
  bool made = false;
  if (!item_exists(kindInvestment, nullptr, slot)) made = create_item_branch(kindInvestment, 0, slot) != 0;
  finish_item_store(slot);
  return made;
}

// The pointer leads into the working copy and is valid only while its rows are not rebuilt. Null
// means a heading or a cell that does not exist. The first view's years are handed out as well;
// refusing to change them is left to the functions that write.
double* discount_cell(DiscountWork& work, int page, int column, int row) {
  DiscountRow* r = work.row(row);
  if (!r) return nullptr;
  if (page == discountRatePage) {
    if (column == discountFirstColumn) return &r->discountRate;
    if (column == discountLastColumn) return &r->years;
  } else {
    if (column == discountFirstColumn) return &r->reinvestRate;
    if (column == discountLastColumn) return &r->financeRate;
  }
  return nullptr;
}

std::string discount_cell_text(const DiscountWork& work, int page, int column, int row, CellForm form, int slot) {
  (void)slot;
  // discount_cell is shared with the writing functions and takes a changeable copy; here the value
  // is only read.
  DiscountWork& w = const_cast<DiscountWork&>(work);
  const double* v = discount_cell(w, page, column, row);
  if (!v) return {};
  // Years are shown without decimals in each form, and the first view takes the project's count.
  if (is_years_cell(page, column)) return whole_text(row == 1 ? work.yearCount : *v);
  if (page == returnRatePage && *v == rateNotSet) return text_by_number(text_number::notSet, interfaceTexts);
  return format_decimal(*v, decimals_of(form), separators_of(form));
}

std::string discount_heading(const DiscountWork& work, int page, int column, int row, int language, int slot) {
  const int first = page == discountRatePage ? firstRateHeading : firstReturnHeading;
  if (row == 0) {
    // Column 1 takes the first heading number and column 2 the next; the corner cell stays empty.
    return column >= discountFirstColumn && column <= discountLastColumn ? text_by_number(first + column - 1, language)
                                                                          : std::string();
  }
  if (column != 0 || row > work.rowCount()) return {};
  // Rows 1 and 2 give texts 567 and 568.
  if (row < firstPartnerRow) return text_by_number(textFirstView + row - 1, language);
  const std::vector<PartnerRecord>& partners = partners_of(slot);
  const std::size_t i = static_cast<std::size_t>(row - firstPartnerRow);
  // Names come from the current partner list, not from the working copy, so a row beyond that list
  // gets an empty heading.
  if (i >= partners.size()) return {};
  const char* name = item_name(partners[i].image.nameNumber, partnerNames, language, slot);
  return name ? name : "";
}

// The text must match the interface word exactly; otherwise the value is left untouched.
bool read_not_set_word(const std::string& text, double* v) {
  if (text != text_by_number(text_number::notSet, interfaceTexts)) return false;
  *v = rateNotSet;
  return true;
}

// Returns false and leaves the cell alone when the value breaks the cell's rule.
bool type_discount_value(DiscountWork& work, int page, int column, int row, double v) {
  double* cell = discount_cell(work, page, column, row);
  if (!cell) return false;
  if (page == discountRatePage) {
    if (column == discountFirstColumn) {
      if (v < 0.0) return false;
      *cell = v;
      return true;
    }
    // The range is checked before rounding down: with 20 project years 7.8 becomes 7, while 0.5
    // and 20.5 are refused.
    if (row == 1 || v < 1.0 || v > work.yearCount) return false;
    *cell = std::floor(v);
    return true;
  }
  // The not-set mark has to pass, since read_not_set_word delivers it as a number; other negative
  // rates are refused.
  if (v < 0.0 && v != rateNotSet) return false;
  *cell = v;
  return true;
}

// A pasted number equal to the not-set mark would get through the typing rule, so negative numbers
// are stopped here for the second page.
bool paste_discount_value(DiscountWork& work, int page, int column, int row, double v) {
  if (page == returnRatePage && v < 0.0) return false;
  return type_discount_value(work, page, column, row, v);
}

// Cut rates become zero, on the second page too, and not the not-set mark.
void cut_discount_cells(DiscountWork& work, int page, int firstColumn, int lastColumn, int row) {
  DiscountRow* r = work.row(row);
  if (!r) return;
  if (firstColumn <= discountFirstColumn) *discount_cell(work, page, discountFirstColumn, row) = 0.0;
  if (lastColumn < discountLastColumn) return;
  if (page == returnRatePage) {
    r->financeRate = 0.0;
  } else if (row != 1) {
    // Zero years would break the rule of at least one, so a cut gives the whole horizon back. The
    // first view keeps its years.
    r->years = work.yearCount;
  }
}

// Years share by whole numbers: the copied part may have decimals, the
// row keeps whole years, and a row left with less than one year goes back
// to the whole horizon.
std::string copy_discount_share(DiscountWork& work, int page, int column, int row, double p, int slot) {
  double* cell = discount_cell(work, page, column, row);
  if (!cell) return {};
  if (is_years_cell(page, column)) {
    // The first view gives its share as text but loses nothing, because its years are not
    // editable.
    if (row == 1) return format_decimal(work.yearCount * p / 100.0, clipboardDecimals, localeSeparators);
    const double share = *cell * p / 100.0;
    // With 10 years and 25 percent, 2.5 is copied and 7.5 rounds down to 7. With 95 percent only
    // 0.5 would stay, which rounds to 0, so the row returns to the project's years.
    const double kept = std::floor(*cell - share);
    *cell = kept >= 1.0 ? kept : work.yearCount;
    return format_decimal(share, clipboardDecimals, localeSeparators);
  }
  // A rate that is not set cannot be divided: the word is copied and the cell stays as it is.
  if (page == returnRatePage && *cell == rateNotSet) return text_by_number(text_number::notSet, interfaceTexts);
  (void)slot;
  // A rate of 8 with 25 percent copies 2 and leaves 6.
  const double share = *cell * p / 100.0;
  *cell -= share;
  return format_decimal(share, clipboardDecimals, localeSeparators);
}

// One entry for the start of the first period and one for the end of each period, so 4 periods
// give 5 entries.
int discount_date_count(int slot) { return slots[slot].data.periodCount() + 1; }

PackedDate discount_list_date(int entry, int slot) {
  const ProjectData& data = slots[slot].data;
  // Periods are used from index 1, so fewer than two records means there is no first period. An
  // empty date is returned for an entry that does not exist.
  if (entry < 0 || entry > data.periodCount() || data.periods.size() < 2) return PackedDate{};
  if (entry == 0) return data.periods[1].start;
  const std::size_t i = static_cast<std::size_t>(entry);
  return i < data.periods.size() ? data.periods[i].end : PackedDate{};
}

// The first matching entry wins; -1 tells the caller that the date is no period boundary.
int discount_date_entry(const PackedDate& date, int slot) {
  const int count = discount_date_count(slot);
  for (int i = 0; i < count; ++i) {
    if (dates_equal(discount_list_date(i, slot), date)) return i;
  }
  return -1;
}
