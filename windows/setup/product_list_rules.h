// The product window's working list without its widgets: the cells of the
// list, the choice of production periods, adding, changing and deleting a
// product, and the modified test. Kept apart so that the rules can be
// driven (and tested) without the window.
#pragma once

#include <cstddef>
#include <string>

#include "windows/setup/product_propagation.h"

struct InputItem;

// The list's last column: the capacity, or the derivation factor when the
// last product is derived from the others.
inline constexpr int columnCapacity = 4;
inline constexpr int columnFactor = 5;
// A product name's room (user names keep 60 characters).
inline constexpr std::size_t productNameWidth = 60;

// What the panel holds while one product is edited.
struct ProductListEdit {
  bool derived = false;         // the project's last product is derived
  int lastColumn = columnCapacity;
  bool adding = false;          // the panel holds a product being added
  bool editingDerived = false;  // the panel holds the derived product
  int firstPeriod = 1;          // production periods, from 1
  int lastPeriod = 1;
  double capacity = 0.0;
  double factor = 0.0;
};

// A new project's empty list gets product 1 (and the derived product 2
// when the option is on) in the slot at once.
void fill_empty_product_list(int slot);
// The working list made from the slot's committed products.
ProductListCopy product_list_copy_of(int slot);

// The text of a cell of the list (row 0: the headings); clipboard: 6
// decimals and the locale's separators, else 2 and the program's.
std::string product_cell_text(const ProductListCopy& copy, const ProductListEdit& edit, int row, int column,
                              bool clipboard);

// Production period p (from 1) by the month and year of its start (or end).
std::string production_period_text(int p, bool start, int slot);
// The last production period the last-period choice lists: the last one,
// or for the derived product the last that ends within 21 years of the
// start of its first period.
int last_period_choice(const ProductListEdit& edit, int slot);
// The derived product's last period cut back to the choice.
void limit_derived_last_period(ProductListEdit& edit, int slot);

// Applies the panel: number as shown, name, the positions chosen in the two
// period lists (-1: none). A product added with a derived last product
// goes before the derived one. Returns the row of the product.
int apply_product_edit(ProductListCopy& copy, ProductListEdit& edit, const ProductRecord& added, int number,
                       const std::string& name, int firstChoice, int lastChoice, int slot);
// Deletes product `row` (from 1); a stored product is queued for the store.
void delete_listed_product(ProductListCopy& copy, int row);

// Whether the working list differs from the slot's; namesOnly when only
// names differ (results stay valid).
bool product_list_modified(const ProductListCopy& copy, const InputItem* item, int commitAll, bool* namesOnly,
                           int slot);
