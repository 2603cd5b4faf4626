// The cost-centre, inflation, tax and warnings listings, and the choice of
// a listing's builder and cell function by the listed item's kind.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "framework/text_numbers.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/tax_data.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/tree/input_item.h"
#include "print/input_listing.h"
#include "print/listing_texts.h"

namespace {

// Limits the columns of the cost-centre listing; further products are left out.
constexpr int maxListedProducts = 20;
constexpr int blanksPerLevel = 3;
constexpr int firstIndentedLevel = 2;
constexpr int maxTaxLines = 10;
constexpr int warningCount = 20;

// Texts of the listings.
constexpr int textCostCentres = 891;
constexpr int textTaxYears = 722;
constexpr int textTaxUntil = 723;
constexpr int textTaxHoliday = 719;
constexpr int textCarryForward = 721;
constexpr int textWarnings = 936;

const ProjectData& data_of(const InputListing& listing) { return slots[listing.listingSlot].data; }

// Both limits are inclusive, because row 0 holds the headings and column 0 the names, and the
// counts cover only the data.
bool inside(const InputListing& listing, int row, int column) {
  return row >= 0 && column >= 0 && row <= listing.listingRows && column <= listing.listingColumns;
}

std::string listed_name(const InputListing& listing) {
  const InputItem* item = listing.listingItem;
  return item ? listing_item_name(item->nameNumber, item->listKind, listing.listingSlot) : std::string();
}

// The listed item and its descendants in pre-order.
template <class Visit>
void walk_subtree(const InputItem* top, Visit visit) {
  // The top item must not be null. Its own siblings are not visited, only those of its
  // descendants.
  visit(top);
  for (const InputItem* child = top->firstChild; child; child = child->nextSibling) walk_subtree(child, visit);
}

// The type is checked before the cast, so an item with other data, or with none, gives null. The
// callers treat that as a tax item without values.
const TaxData* tax_block(const InputItem* item) {
  return item && item->data && item->data->type() == ItemDataType::Tax ? static_cast<const TaxData*>(item->data.get())
                                                                       : nullptr;
}

// The value of a tax line: a real kept in the line's two 32-bit words.
double tax_line_value(const TaxData& block, int line) {
  static_assert(sizeof(YearValues::valueA) + sizeof(YearValues::valueB) == sizeof(double));
  double value = 0;
  // Copies the bytes of both words in one go, starting at valueA, so valueB has to stay directly
  // behind it in the struct. Reading through a cast pointer instead would break the aliasing
  // rules.
  std::memcpy(&value, &block.image.lines[line].valueA, sizeof value);
  return value;
}

// The tax-holiday years (byte 148) and the loss carry-forward years (byte
// 150); the byte between them is not listed.
static_assert(offsetof(TaxDataImage, flagA) == 148 && offsetof(TaxDataImage, flagC) == 150);
int tax_holiday_years(const TaxData* block) { return block ? block->image.flagA : 0; }
int carry_forward_years(const TaxData* block) { return block ? block->image.flagC : 0; }

}  // namespace

// ---- cost centres ----------------------------------------------------------

void build_cost_centre_listing(InputListing& listing, int slot) {
  const ProjectData& d = slots[slot].data;
  // Builder and cells count products alike: column 1 is product 0, and column 0 is not part of the
  // count.
  const int products = std::min(d.productCount(), maxListedProducts);
  listing.listingColumns = products;
  listing.costRows.clear();
  if (!listing.listingItem) return;
  walk_subtree(listing.listingItem, [&](const InputItem* item) {
    // Returning here skips only this item. walk_subtree still goes on to its children, so cost
    // centres below a group item of another type are found.
    if (!item->data || item->data->type() != ItemDataType::CostCentre) return;
    const auto& block = static_cast<const CostCentreData&>(*item->data);
    CostCentreListingRow row;
    // The row points to the item in the project's tree and copies only the flags. The listing must
    // therefore not outlive the item.
    row.item = item;
    for (int p = 0; p < products; ++p) row.productFlags.push_back(block.image.productFlags[p]);
    listing.costRows.push_back(std::move(row));
  });
  listing.listingRows = static_cast<int>(listing.costRows.size());
}

void cost_centre_listing_cell(const InputListing& listing, int row, int column, std::string* text) {
  if (!inside(listing, row, column)) return;
  const int slot = listing.listingSlot;
  if (row == 0) {
    if (column == 0) {
      *text = listing_text(textCostCentres);
    } else {
      const ProjectData& d = data_of(listing);
      // Products beyond the vector keep an empty heading.
      if (column - 1 < static_cast<int>(d.products.size()))
        *text = listing_item_name(d.products[static_cast<std::size_t>(column - 1)].image.nameNumber, 1, slot);
    }
    return;
  }
  if (row - 1 >= static_cast<int>(listing.costRows.size())) return;
  const CostCentreListingRow& r = listing.costRows[static_cast<std::size_t>(row - 1)];
  if (column == 0) {
    // Items up to level 2 stand at the left edge and each deeper level adds 3 blanks: level 4
    // gives (4 - 2) * 3 = 6.
    const int groups = std::max(0, r.item->level - firstIndentedLevel);
    *text = listing_indented(listing_item_name(r.item->nameNumber, r.item->listKind, slot), blanksPerLevel * groups);
  } else if (column - 1 < static_cast<int>(r.productFlags.size())) {
    *text = listing_text(r.productFlags[static_cast<std::size_t>(column - 1)] ? text_number::yesAnswer
                                                                              : text_number::noAnswer);
  }
}

// ---- inflation -------------------------------------------------------------

void build_inflation_listing(InputListing& listing, int slot) {
  const ProjectData& d = slots[slot].data;
  const int years = d.yearCount();
  // The stored count may differ from the number of records, so the smaller one is used and no
  // missing record is read.
  const int currencies = std::min<int>(d.image.currencyCount, static_cast<int>(d.currencies.size()));
  listing.listingRows = years;
  listing.listingColumns = currencies;
  listing.reals.assign(static_cast<std::size_t>(years) * static_cast<std::size_t>(std::max(0, currencies)), 0.0);
  for (int c = 0; c < currencies; ++c) {
    const CurrencyRecord& currency = d.currencies[static_cast<std::size_t>(c)];
    const std::vector<double>& rates = currency.inflationRates;
    for (int y = 0; y < years; ++y) {
      // A file may hold no rates, or fewer than the horizon's years after
      // a change of the horizon: a missing rate is 0, as the currency
      // factors count it.
      const std::size_t index = currency.image.constantInflation ? 0 : static_cast<std::size_t>(y);
      // The table runs year by year: with 3 currencies, the rate of currency 1 in year 2, both
      // counted from 0, is at 2 * 3 + 1 = 7. With constant inflation the first rate is repeated
      // for every year.
      listing.reals[static_cast<std::size_t>(y * currencies + c)] = index < rates.size() ? rates[index] : 0.0;
    }
  }
}

void inflation_listing_cell(const InputListing& listing, int row, int column, std::string* text) {
  if (!inside(listing, row, column)) return;
  const ProjectData& d = data_of(listing);
  if (row == 0) {
    if (column == 0) {
      *text = listed_name(listing);
    } else if (column - 1 < static_cast<int>(d.currencies.size())) {
      // The code may fill its array without a closing null, so its length is limited by the
      // array's size.
      const char* code = d.currencies[static_cast<std::size_t>(column - 1)].image.code;
      *text = std::string(code, strnlen(code, sizeof d.currencies[0].image.code));
    }
    return;
  }
  if (column == 0) {
    *text = listing_year_label(d.horizon().constructionStart, row, listing.listingSlot);
    return;
  }
  // The reverse of the builder's index: grid row 3, column 2 with 3 currencies gives 2 * 3 + 1 =
  // 7, which is currency 1 in year 2.
  const std::size_t index =
      static_cast<std::size_t>((row - 1) * listing.listingColumns + (column - 1));
  if (index < listing.reals.size()) *text = listing_percent(listing.reals[index]);
}

// ---- taxes -----------------------------------------------------------------

void build_tax_listing(InputListing& listing, int slot) {
  const ProjectData& d = slots[slot].data;
  const int years = d.productionYears();
  const TaxData* block = tax_block(listing.listingItem);
  const int lines = block ? std::min<int>(block->image.lineCount, maxTaxLines) : 0;
  // One column for the yearly amounts and one per tax line. Without a tax block 2 columns remain,
  // so that the rows about the tax years still have room for their texts.
  listing.listingColumns = block ? lines + 1 : 2;
  // With 5 production years, rows 1 to 5 are the years, row 6 stays blank, row 7 is the title of
  // the lower part, row 8 the tax holiday and row 9 the carry-forward. tax_listing_cell relies on
  // the same positions.
  listing.listingRows = years + 4;
  const int columns = listing.listingColumns;
  // Row 0 of the table holds the values of the tax lines for the headings, which is why there is
  // one row more than years. Its column 0 is not filled and stays 0.
  listing.reals.assign(static_cast<std::size_t>((years + 1) * columns), 0.0);
  if (!block) return;
  auto at = [&](int r, int c) -> double& { return listing.reals[static_cast<std::size_t>(r * columns + c)]; };
  for (int l = 0; l < lines; ++l) at(0, l + 1) = tax_line_value(*block, l);
  for (int r = 1; r <= years; ++r) {
    const std::size_t y = static_cast<std::size_t>(r - 1);
    // The stored values may cover fewer years than the project has; the years after them keep the
    // 0 from above.
    if (y < block->yearValues.size()) at(r, 0) = block->yearValues[y];
    for (int l = 0; l < lines; ++l) {
      const std::vector<double>& values = block->lineValues[static_cast<std::size_t>(l)];
      if (y < values.size()) at(r, l + 1) = values[y];
    }
  }
}

void tax_listing_cell(const InputListing& listing, int row, int column, std::string* text) {
  if (!inside(listing, row, column)) return;
  const ProjectData& d = data_of(listing);
  const int n = d.productionYears();
  const int columns = listing.listingColumns;
  // Table rows equal grid rows, but table columns are one lower, since the grid's column 0 holds
  // the names. Grid column 2 thus reads table column 1, the first tax line. A place outside the
  // table reads as 0.
  auto value = [&](int r, int c) {
    const std::size_t index = static_cast<std::size_t>(r * columns + c);
    return index < listing.reals.size() ? listing.reals[index] : 0.0;
  };
  const TaxData* block = tax_block(listing.listingItem);
  if (row == 0) {
    if (column == 0) {
      *text = listed_name(listing);
      set_label_colon(*text, 0, 1);
    } else if (column == 1) {
      *text = listing_heading(text_number::fixedAmountHeading);
    } else {
      *text = "> " + listing_number(value(0, column - 1)) + "\n" + listing_heading(text_number::taxRateHeading);
    }
  } else if (row <= n) {
    if (column == 0)
      *text = listing_year_label(d.horizon().productionStart, row, listing.listingSlot);
    else if (!listing.reals.empty())
      *text = listing_number(value(row, column - 1));
  } else if (row == n + 2) {
    if (column == 0) {
      *text = listing_heading(text_number::taxYearsTitle);
      upper_case_text(*text, 1);
    } else if (column == 1) {
      *text = listing_heading(textTaxYears);
    } else if (column == 2) {
      *text = listing_heading(textTaxUntil);
    }
  } else if (row == n + 3) {
    const int years = tax_holiday_years(block);
    if (column == 0) {
      *text = listing_heading(textTaxHoliday);
    } else if (column == 1) {
      *text = std::to_string(years);
    } else if (column == 2) {
      // Without holiday years there is no end date to show, so dashes take its place. Otherwise
      // the date is counted from the start of production.
      if (!block || years == 0) {
        *text = "---";
      } else {
        PackedDate until = add_months_to_date(d.horizon().productionStart, years, 0, 1, 1, listing.listingSlot);
        format_month_year(until, *text);
      }
    }
  } else if (row == n + 4) {
    if (column == 0)
      *text = listing_heading(textCarryForward);
    else if (column == 1)
      *text = std::to_string(carry_forward_years(block));
  }
}

// ---- warnings --------------------------------------------------------------

void build_warnings_listing(InputListing& listing, int slot) {
  listing.listingColumns = 1;
  listing.warnings.clear();
  // Keeps the index of each warning that is set, in rising order. Flags 7 and 8 alone give two
  // rows holding 7 and 8; with no flag set only the heading row is left.
  const auto& flags = slots[slot].calcWarnings;
  for (int i = 0; i < warningCount; ++i) {
    if (flags[static_cast<std::size_t>(i)]) listing.warnings.push_back(i);
  }
  listing.listingRows = static_cast<int>(listing.warnings.size());
}

void warnings_listing_cell(const InputListing& listing, int row, int column, std::string* text) {
  if (!inside(listing, row, column)) return;
  if (row == 0) {
    if (column == 0) *text = listing_text(textWarnings);
    if (column == 1) *text = listing_heading(text_number::warningsHeading);
    return;
  }
  // The index is added to the number of the first warning text, so the texts must stay consecutive
  // and in the order of the flags.
  if (column == 1 && row - 1 < static_cast<int>(listing.warnings.size()))
    *text = listing_text(text_number::firstCalculationWarning + listing.warnings[static_cast<std::size_t>(row - 1)]);
}

// ---- the choice by kind ----------------------------------------------------

namespace {

using Builder = void (*)(InputListing&, int);
using Cell = void (*)(const InputListing&, int, int, std::string*);

// Builder and cell function are set together or both left null; null means that there is no
// listing.
struct ListingKind {
  Builder build = nullptr;
  Cell cell = nullptr;
};

ListingKind listing_kind(const InputListing& listing) {
  // Tested before the item, because the warnings listing needs none.
  if (listing.listingType != listingOfItem) return {build_warnings_listing, warnings_listing_cell};
  const InputItem* item = listing.listingItem;
  if (!item) return {};
  switch (item->kind) {
    case kindCostCentres: return {build_cost_centre_listing, cost_centre_listing_cell};
    case kindInflation: return {build_inflation_listing, inflation_listing_cell};
    case kindWorkingCapital: return {build_working_capital_listing, working_capital_listing_cell};
    // The kind alone is not enough here or for taxes: the first key number picks the one item that
    // has a listing, and the others give an empty pair.
    case kindFinancing:
      if (item->key[0] == 4) return {build_distribution_listing, distribution_listing_cell};
      return {};
    case kindTaxes:
      if (item->key[0] == 1) return {build_tax_listing, tax_listing_cell};
      return {};
    case kindProductParameters: return {build_stb_listing, stb_listing_cell};
    default: return {};
  }
}

}  // namespace

bool has_input_listing(const InputItem* item) {
  // The probe keeps the default listingType, so only the item decides and a null item gives false.
  // The const_cast is needed just to fill the field, as listing_kind only reads the item.
  InputListing probe;
  probe.listingItem = const_cast<InputItem*>(item);
  return listing_kind(probe).build != nullptr;
}

void build_input_listing(InputListing& listing, int slot) {
  // The builders take the slot as an argument, while the cell functions read listingSlot, which
  // the builders in this file do not set. The caller has to give both the same slot. Where the
  // kind has no builder, the listing stays as it was.
  if (const Builder build = listing_kind(listing).build) build(listing, slot);
}

void listing_cell_text(const InputListing& listing, int row, int column, std::string* text) {
  // The cell functions leave the text untouched for cells they have nothing for. Without this a
  // string reused from cell to cell would show the previous cell's text.
  text->clear();
  if (const Cell cell = listing_kind(listing).cell) cell(listing, row, column, text);
}
