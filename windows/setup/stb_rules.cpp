/*
 * Turns the cells of the opening-value pages into fields of the working copy and keeps the stock
 * page's linked columns in step. stb_page_of_tab gives the page, stb_rows and stb_columns its
 * size, and stb_field the address of the cell's real. The type, cut and paste functions each
 * change one StbEntry handed to them and keep no state of their own. Both percentages are set
 * together through set_local or set_foreign, so they go on adding up to 100.
 */
#include "windows/setup/stb_rules.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr double whole = 100.0;

// NaN fails both comparisons and so counts as no percentage.
bool is_percentage(double v) { return v >= 0.0 && v <= whole; }

void set_local(StbEntry& e, double local) {
  e.stockLocalPercent = local;
  e.stockForeignPercent = whole - local;
}
void set_foreign(StbEntry& e, double foreign) {
  e.stockForeignPercent = foreign;
  e.stockLocalPercent = whole - foreign;
}
// The two percentages stay as they are; only quantity, unit value and value go to zero.
void clear_stock(StbEntry& e) {
  e.stockQuantity = 0.0;
  e.stockUnitValue = 0.0;
  e.stockValue = 0.0;
}

// A value with the quantity or the unit value that makes it: the quantity
// kept where there is one, else the unit value; with neither, the value
// stands alone (an amount-only entry).
void set_stock_value(StbEntry& e, double value) {
  // With quantity 4, a value of 100 gives unit value 25. With quantity 0 and unit value 20 it
  // gives quantity 5. The tests for zero also keep both divisions defined.
  e.stockValue = value;
  if (e.stockQuantity != 0.0) {
    e.stockUnitValue = value / e.stockQuantity;
  } else if (e.stockUnitValue != 0.0) {
    e.stockQuantity = value / e.stockUnitValue;
  }
}

}  // namespace

// The tab number is not the enum's number: tab 1 is amounts, and 0 or an unknown tab falls to the
// stock page.
StbPage stb_page_of_tab(int tab) {
  switch (tab) {
    case 1: return StbPage::amounts;
    case 2: return StbPage::fixed;
    case 3: return StbPage::liabilities;
    default: return StbPage::stock;
  }
}

int stb_rows(StbPage page, int productCount) {
  switch (page) {
    case StbPage::fixed: return fixedRows;
    case StbPage::liabilities: return liabilityRows;
    default: return std::clamp(productCount, 0, maxProducts);
  }
}

int stb_columns(StbPage page) { return page == StbPage::stock ? stockColumns : amountColumns; }

// The pointer leads into w, so it is good only as long as w lives. Writing through it changes that
// one field and leaves the linked stock columns alone; those go through the functions further
// down. Product rows are checked against maxProducts, not against the current product count.
double* stb_field(StbWork& w, StbPage page, int row, int column) {
  if (row < 1 || column < 1 || column > stb_columns(page)) return nullptr;
  const bool local = column == 1;
  StbData& d = w.data;
  switch (page) {
    case StbPage::amounts:
    case StbPage::stock: {
      if (row > maxProducts) return nullptr;
      StbEntry& e = w.entries[row - 1];
      if (page == StbPage::amounts) return local ? &e.openAmountLocal : &e.openAmountForeign;
      // The empty first element lets the column number, which starts at 1, serve as the index.
      double* fields[] = {nullptr, &e.stockQuantity, &e.stockUnitValue, &e.stockValue, &e.stockLocalPercent,
                          &e.stockForeignPercent};
      return fields[column];
    }
    case StbPage::fixed:
      switch (row) {
        case 1: return local ? &d.salesOpenLocal : &d.salesOpenForeign;
        case 2: return local ? &d.salesOpenDaysLocal : &d.salesOpenDaysForeign;
        case 3: return local ? &d.fixedOpenLocal : &d.fixedOpenForeign;
        case 4: return local ? &d.fixedOpenExtraLocal : nullptr;
        case 5: return local ? &d.otherOpenLocal : &d.otherOpenForeign;
        default: return nullptr;
      }
    case StbPage::liabilities:
      switch (row) {
        case 1: return local ? &d.liabilitiesOpenLocal : &d.liabilitiesOpenForeign;
        case 2: return local ? &d.liabilitiesOpenDaysLocal : &d.liabilitiesOpenDaysForeign;
        default: return nullptr;
      }
  }
  return nullptr;
}

// Row 2 must stay the row that stb_field maps to the days fields on both pages.
bool is_stb_days_cell(StbPage page, int row) {
  return (page == StbPage::fixed || page == StbPage::liabilities) && row == 2;
}

// The two runs are handled one after the other with the same m, so a selection across both kinds
// of column can change both. A number outside 0 to 100 is still taken by the value columns and
// ignored by the percentages.
void type_stock_value(StbEntry& e, const StockSelection& s, double m) {
  if (s.valueFirst > 0) {
    const int first = s.valueFirst, last = s.valueLast;
    if (first == last) {
      switch (first) {
        case stockQuantityColumn:
          e.stockQuantity = m;
          e.stockValue = e.stockQuantity * e.stockUnitValue;
          break;
        case stockUnitColumn:
          e.stockUnitValue = m;
          e.stockValue = e.stockQuantity * e.stockUnitValue;
          break;
        default: set_stock_value(e, m); break;
      }
    } else if (first == stockQuantityColumn && last == stockUnitColumn) {
      // The number goes into both factors, so typing 3 gives 3 x 3 = 9.
      e.stockQuantity = m;
      e.stockUnitValue = m;
      e.stockValue = m * m;
    } else if (first == stockUnitColumn) {
      // Unit value and value can be the same number only with a quantity of 1, so the old quantity
      // is replaced.
      e.stockQuantity = 1.0;
      e.stockUnitValue = m;
      e.stockValue = m;
    } else if (m == 0.0) {
      // One number cannot be quantity, unit value and their product at once.
      clear_stock(e);
    }
  }
  if (s.percentFirst > 0 && is_percentage(m)) {
    if (s.percentFirst != s.percentLast) {
      // With both percentages selected, 50 is the one number that fits both and still makes 100.
      if (m == stockHalf) set_local(e, stockHalf);
    } else if (s.percentFirst == stockLocalColumn) {
      set_local(e, m);
    } else {
      set_foreign(e, m);
    }
  }
}

// Cutting column 1 alone zeroes quantity and value but keeps the unit value. Cutting columns 2 to
// 4 keeps the quantity, zeroes unit value and value, and resets the percentages.
void cut_stock_values(StbEntry& e, int firstColumn, int lastColumn) {
  const int first = std::max(firstColumn, 1);
  const int valueLast = std::min(lastColumn, static_cast<int>(stockValueColumn));
  if (first <= valueLast) {
    if (first == stockQuantityColumn && valueLast == stockQuantityColumn) {
      e.stockQuantity = 0.0;
      e.stockValue = e.stockQuantity * e.stockUnitValue;
    } else if (first == stockQuantityColumn) {
      clear_stock(e);
    } else {
      // The unit value alone, the value alone or both: neither stays.
      e.stockUnitValue = 0.0;
      e.stockValue = 0.0;
    }
  }
  // Touching either percentage puts the pair back to 100 local and 0 foreign, since two empty
  // cells would break the sum.
  if (lastColumn >= stockLocalColumn) set_local(e, whole);
}

// The percentage scales one factor only, or the value would shrink twice. Which factor it is
// depends on the column where the block begins.
void paste_stock_row(StbEntry& e, int first, const std::optional<double> (&v)[stockColumns + 1], double percent) {
  first = std::max(first, 1);
  auto read = [&](int column) { return v[column].value_or(0.0); };
  const bool quantity = v[stockQuantityColumn].has_value();
  const bool unit = v[stockUnitColumn].has_value();
  const bool value = v[stockValueColumn].has_value();
  switch (first) {
    case stockQuantityColumn:
      // The unit value is taken unscaled and must be stored first, because the branches below
      // calculate with it. A value goes before a quantity: 10, 5 and 60 at 50 percent give unit
      // value 5, value 30 and quantity 6, and the 10 is not used.
      if (unit) e.stockUnitValue = read(stockUnitColumn);
      if (value && e.stockUnitValue != 0.0) {
        e.stockValue = read(stockValueColumn) * percent / whole;
        e.stockQuantity = e.stockValue / e.stockUnitValue;
      } else if (quantity) {
        e.stockQuantity = read(stockQuantityColumn) * percent / whole;
        e.stockValue = e.stockQuantity * e.stockUnitValue;
      } else if (e.stockUnitValue == 0.0) {
        e.stockValue = 0.0;
      }
      break;
    case stockUnitColumn:
      if (unit || value) {
        // The quantity lies outside the block here, so the unit value is scaled too. Unit value 8
        // and value 40 at 50 percent become 4 and 20, and the quantity follows as 5.
        const double u = read(stockUnitColumn) * percent / whole;
        const double w = read(stockValueColumn) * percent / whole;
        if (w != 0.0 && u != 0.0) {
          e.stockQuantity = w / u;
          e.stockUnitValue = u;
          e.stockValue = w;
        } else if (w != 0.0) {
          // A value without a unit value: priced by the quantity, or alone.
          e.stockUnitValue = e.stockQuantity != 0.0 ? w / e.stockQuantity : 0.0;
          e.stockValue = w;
        } else if (e.stockQuantity != 0.0) {
          e.stockUnitValue = u;
          e.stockValue = u * e.stockQuantity;
        } else {
          e.stockUnitValue = u;
          e.stockValue = 0.0;
        }
      }
      break;
    case stockValueColumn:
      if (value) set_stock_value(e, read(stockValueColumn) * percent / whole);
      break;
    default: break;
  }
  // The local share decides whenever the block reaches it, and the foreign one is its remainder:
  // 80 at 50 percent gives 40 local and 60 foreign. A foreign share is read only when the block
  // begins in its column.
  if (first <= stockLocalColumn && v[stockLocalColumn]) set_local(e, read(stockLocalColumn) * percent / whole);
  if (first == stockForeignColumn && v[stockForeignColumn]) set_foreign(e, read(stockForeignColumn) * percent / whole);
}

// Compares bytes, not numbers, so a field holding -0.0 differs from a fresh 0.0. Entries beyond
// the product count are not looked at.
bool stb_is_default(const StbWork& w, int productCount) {
  StbData fresh;
  init_stb_data(fresh);
  if (std::memcmp(&fresh, &w.data, sizeof fresh) != 0) return false;
  StbEntry entry;
  init_stb_entry(entry);
  for (int i = 0; i < std::clamp(productCount, 0, maxProducts); ++i) {
    if (std::memcmp(&entry, &w.entries[i], sizeof entry) != 0) return false;
  }
  return true;
}
