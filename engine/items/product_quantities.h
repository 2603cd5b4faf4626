// Whether a product's sales give it quantities. The costs of a product's
// own cost items follow its production or sales quantity (per unit of it);
// a product sold by amounts alone has no quantity, so those costs count 0
// and its costs are entered per period. Its cost window says so.
#pragma once

// True when product p's sales entries hold an amount somewhere and a
// quantity nowhere; false without sales, with a quantity anywhere, and for
// a derived last product, whose quantities follow its chain.
bool product_sold_by_amount_only(int product, int slot);
