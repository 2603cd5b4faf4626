/*
 * Keeps the rules for editing a project's product list on a working copy; the slot's committed
 * records are written here only when an empty project gets its first products.
 * product_list_copy_of makes the copy and stamps each product with its committed number,
 * apply_product_edit and delete_listed_product change it, and product_list_modified compares it
 * with the slot. The store reads those stamps and the queue of deleted products, so edits must
 * leave both intact.
 */
#include "framework/input_grid.h"
#include "windows/setup/product_list_rules.h"

#include <cstdio>
#include <cstring>

#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/records/name_source.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"

namespace {

constexpr int templateDerivedName = 169;
constexpr int derivedYears = 21;
const char* const none = "---";

const ProjectData& data_of(int slot) { return slots[slot].data; }

// Period numbers count from 1 and follow the construction periods: with 2 of these, p = 1 gives
// periods[3]. The result is null when p is below 1 or the index runs past the list, so callers
// have to test it.
const PeriodEntry* production_period(int p, int slot) {
  const ProjectData& d = data_of(slot);
  const int index = d.constructionPeriods() + p;
  if (p < 1 || index < 0 || index >= static_cast<int>(d.periods.size())) return nullptr;
  return &d.periods[static_cast<std::size_t>(index)];
}

std::string number_text(double v, bool clipboard) {
  return format_decimal(v, clipboard ? editDecimals : gridCellDecimals, clipboard ? localeSeparators : programSeparators);
}

}  // namespace

void fill_empty_product_list(int slot) {
  ProjectData& d = slots[slot].data;
  if (d.productCount() != 0) return;
  // Records 0 and 1 must exist before they are indexed, and growing the vector later could leave
  // the reference to the derived record dangling.
  if (d.products.size() < static_cast<std::size_t>(maxProducts)) d.products.resize(maxProducts);
  init_product_record(d.products[0], 0, 1, 0, slot);
  int count = 1;
  if (d.image.lastProductDerived == 1) {
    ProductRecord& derived = d.products[1];
    init_product_record(derived, 0, 0, 1, slot);
    derived.image.nameNumber = store_template_name(0, templateDerivedName, slot);
    derived.image.listPosition = 2;
    count = 2;
  }
  d.image.productCount = static_cast<std::uint8_t>(count);
}

ProductListCopy product_list_copy_of(int slot) {
  const ProjectData& d = data_of(slot);
  ProductListCopy copy;
  for (int i = 0; i < d.productCount() && i < static_cast<int>(d.products.size()); ++i) {
    const ProductRecord& p = d.products[static_cast<std::size_t>(i)];
    copy.products.push_back(p);
    // Each product remembers its committed number: the store follows it
    // from there to its new place.
    copy.products.back().image.listPosition = static_cast<std::uint8_t>(i + 1);
    // Names sit in a vector parallel to the products, so an insert or erase has to touch both at
    // the same index.
    copy.names.emplace_back(item_name(p.image.nameNumber, userNamedProduct, 0, slot));
  }
  return copy;
}

std::string product_cell_text(const ProductListCopy& copy, const ProductListEdit& edit, int row, int column,
                              bool clipboard) {
  if (row == 0) {
    if (column >= 1 && column <= columnCapacity) return text_by_number(text_number::listNameHeading + column - 1, 0);
    if (column == columnFactor)
      return std::string(text_by_number(text_number::factorHeading, 0)) + "\n" +
             text_by_number(text_number::perUnitNote, 0);
    return {};
  }
  const int count = static_cast<int>(copy.products.size());
  if (row < 1 || row > count) return {};
  const ProductRecordImage& p = copy.products[static_cast<std::size_t>(row - 1)].image;
  // The derived product is recognised only by standing last; its capacity and factor show as
  // dashes whatever its record holds.
  const bool derivedLast = edit.derived && row == count;
  switch (column) {
    case 0: return std::to_string(row);
    case 1: return copy.names[static_cast<std::size_t>(row - 1)];
    case 2: return format_month_year_text(p.startDate);
    case 3: return format_month_year_text(p.endDate);
    case columnCapacity: return derivedLast ? none : number_text(p.capacity, clipboard);
    case columnFactor:
      return derivedLast || edit.lastColumn != columnFactor ? none : number_text(p.derivationFactor, clipboard);
    default: return {};
  }
}

std::string production_period_text(int p, bool start, int slot) {
  const PeriodEntry* period = production_period(p, slot);
  return period ? format_month_year_text(start ? period->start : period->end) : std::string();
}

// The derived product's period must end before its first period's start plus 21 years. With yearly
// periods and a start in January 2030 the limit is January 2051: the period ending in December
// 2050 is still offered, the one ending in December 2051 is not. The walk stops at the first
// period that misses the limit and returns the one before it, or the first period if that one
// already misses.
int last_period_choice(const ProductListEdit& edit, int slot) {
  const int last = data_of(slot).productionPeriods();
  if (!edit.editingDerived) return last;
  const PeriodEntry* first = production_period(edit.firstPeriod, slot);
  if (!first) return last;
  PackedDate limit = first->start;
  limit.year = static_cast<std::int16_t>(limit.year + derivedYears);
  for (int p = edit.firstPeriod; p <= last; ++p) {
    const PeriodEntry* period = production_period(p, slot);
    if (!period || !compare_dates('<', period->end, limit)) return std::max(p - 1, edit.firstPeriod);
  }
  return last;
}

void limit_derived_last_period(ProductListEdit& edit, int slot) {
  const int last = last_period_choice(edit, slot);
  if (edit.lastPeriod > last) edit.lastPeriod = last;
  // Raised after the cut, since the cut can fall below the first period when that lies beyond the
  // last production period.
  if (edit.lastPeriod < edit.firstPeriod) edit.lastPeriod = edit.firstPeriod;
}

// Returns 0 with nothing changed when the list is full or the row does not exist; the adding flag
// then stays set.
int apply_product_edit(ProductListCopy& copy, ProductListEdit& edit, const ProductRecord& added, int number,
                       const std::string& name, int firstChoice, int lastChoice, int slot) {
  const int count = static_cast<int>(copy.products.size());
  int index = number - 1;
  if (edit.adding) {
    if (count >= maxProducts) return 0;
    // A product added stands before the derived one.
    index = edit.derived && count > 0 ? count - 1 : count;
    copy.products.insert(copy.products.begin() + index, added);
    copy.names.insert(copy.names.begin() + index, std::string());
  } else if (index < 0 || index >= count) {
    return 0;
  }
  ProductRecord& p = copy.products[static_cast<std::size_t>(index)];
  copy.names[static_cast<std::size_t>(index)] = name.substr(0, productNameWidth);
  // Position 0 stands for period 1. Without a choice or a matching period, number and date both
  // keep their values, so the two stay a pair.
  if (firstChoice >= 0) {
    if (const PeriodEntry* period = production_period(firstChoice + 1, slot)) {
      p.image.firstPeriod = static_cast<std::uint8_t>(firstChoice + 1);
      p.image.startDate = period->start;
    }
  }
  // This list begins at the first period, so positions count from edit.firstPeriod: with
  // firstPeriod 3, position 2 is period 5. edit.firstPeriod must therefore already agree with
  // firstChoice.
  if (lastChoice >= 0) {
    if (const PeriodEntry* period = production_period(edit.firstPeriod + lastChoice, slot)) {
      p.image.lastPeriod = static_cast<std::uint8_t>(edit.firstPeriod + lastChoice);
      p.image.endDate = period->end;
    }
  }
  p.image.capacity = edit.capacity;
  if (edit.lastColumn == columnFactor) p.image.derivationFactor = edit.factor;
  edit.adding = false;
  edit.editingDerived = false;
  return index + 1;
}

void delete_listed_product(ProductListCopy& copy, int row) {
  const int count = static_cast<int>(copy.products.size());
  if (row < 1 || row > count) return;
  const auto at = static_cast<std::size_t>(row - 1);
  const ProductRecord& p = copy.products[at];
  // Queued before the erase, because p refers into the vector. The queued position is the
  // committed number, not the current row, so that the store finds the right flags and shares.
  if (p.costBranch) copy.deleted.push_back({p.image.listPosition, p.costBranch, p.salesItem});
  copy.products.erase(copy.products.begin() + row - 1);
  copy.names.erase(copy.names.begin() + row - 1);
}

bool product_list_modified(const ProductListCopy& copy, const InputItem* item, int commitAll, bool* namesOnly,
                           int slot) {
  const ProjectData& d = data_of(slot);
  const int count = static_cast<int>(copy.products.size());
  // Deleting one of three stored products and adding another leaves the count at 3, but the queued
  // deletion still marks the data as changed.
  bool data =
      (commitAll != 0 && item && item->dataState != itemComplete) || count != d.productCount() || !copy.deleted.empty();
  bool names = false;
  for (int i = 0; i < count && !data && i < static_cast<int>(d.products.size()); ++i) {
    const ProductRecordImage& w = copy.products[static_cast<std::size_t>(i)].image;
    const ProductRecordImage& c = d.products[static_cast<std::size_t>(i)].image;
    // A product that changed places changes the results as a value would.
    data = w.capacity != c.capacity || w.derivationFactor != c.derivationFactor || w.firstPeriod != c.firstPeriod ||
           w.lastPeriod != c.lastPeriod || w.listPosition != i + 1;
  }
  // Names are compared only while the data agree, as one data difference already rules out
  // namesOnly.
  for (int i = 0; i < count && !data && !names; ++i) {
    const ProductRecordImage& c = d.products[static_cast<std::size_t>(i)].image;
    names = copy.names[static_cast<std::size_t>(i)] != item_name(c.nameNumber, userNamedProduct, 0, slot);
  }
  if (namesOnly) *namesOnly = !data && names;
  return data || names;
}
