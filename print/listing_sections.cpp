// The working-capital and per-product parameter listings: rows gathered in
// sections from several sources of the project.
#include <algorithm>
#include <string>

#include "framework/text_numbers.h"
#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/label_text.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "print/input_listing.h"
#include "print/listing_texts.h"

namespace {

constexpr int stockClass = 48;  // the class of the cost items that hold stock
constexpr int branchLevel = 2;
constexpr int productNames = 1;
constexpr int emptyHeading = 334;
// Upper limit for the blanks put before an item name, so that deep trees do not push names ever
// further across the column.
constexpr int maxBlanks = 16;
// Turnover is this figure divided by the days of coverage: 30 days give 12 turns a year.
constexpr double daysPerYear = 360.0;
// Marks a row whose item has no figure of its own. It is compared with ==, which works because -1
// is exact in a float; a stored coverage of exactly -1 therefore prints as dashes too.
constexpr float noValue = -1.0f;

// Texts of the working-capital listing.
constexpr int textReceivables = 642;
constexpr int textCash = 643;
constexpr int textPayables = 644;
constexpr int textTurnover = 646;
constexpr int textForeignCurrencySuffix = 648;
constexpr int textRawMaterial = 150;
constexpr int textFinished = 151;
constexpr int textCashDays = 152;
constexpr int textCashInvested = 153;
constexpr int textCashInterest = 154;
// Indents are kept one above the blanks that get printed: 7 gives six blanks, and a tree's top
// item with 4 gives three.
constexpr int productIndent = 7;
constexpr int itemIndentBase = 4;
constexpr int indentPerDepth = 3;

// Texts of the parameter listing.
constexpr int textOpenAmounts = 744;
constexpr int textStocksOpening = 745;
constexpr int textOpenReceivables = 746;
constexpr int textOpenPayables = 747;
// 642, 643 and 644 are also the section titles of the working-capital listing, so changing one of
// these texts changes both listings.
constexpr int textSalesOpen = 642;
constexpr int textSalesDays = 748;
constexpr int textCashOpen = 643;
constexpr int textCashInvestedOpen = 749;
constexpr int textCashBalanceOpen = 750;
constexpr int textLiabilitiesOpen = 644;
constexpr int textLiabilitiesDays = 751;
constexpr double fullShare = 100.0;

// ---- working capital -------------------------------------------------------

enum class Coverage { stock, payment, sales };

// Returns false, leaving *value untouched, when the node has no data or its data is of a type that
// cannot hold the wanted figure. The type is tested before each static_cast, since the cast itself
// checks nothing.
bool coverage_of(const InputItem* node, Coverage source, float* value) {
  const ItemData* data = node->data.get();
  if (!data) return false;
  if (source == Coverage::sales) {
    if (data->type() == ItemDataType::Sales) {
      *value = static_cast<const SalesData*>(data)->image.stockCoverage;
      return true;
    }
    if (data->type() == ItemDataType::SalesProgramme) {
      *value = static_cast<const SalesProgrammeData*>(data)->image.stockCoverage;
      return true;
    }
    return false;
  }
  if (data->type() != ItemDataType::Cost) return false;
  const auto& cost = static_cast<const CostData&>(*data).image;
  *value = source == Coverage::stock ? cost.stockCoverage : cost.paymentCoverage;
  return true;
}

// Does not set itemRow, and that is what makes the cell function print the row as a heading, with
// no figures beside it.
WorkingCapitalListingRow heading_row(int label) {
  WorkingCapitalListingRow row;
  row.label = label;
  row.labelKind = templateNamed;
  return row;
}

// The indent is narrowed to eight bits, so it must stay below 256; with three per level and a base
// of 4, depth 83 gives 253 and is the last that fits. Style 1 or 2 makes item_row_name add a
// currency suffix, 0 adds none.
WorkingCapitalListingRow value_row(float value, int indent, int label, int labelKind, int style = 0) {
  WorkingCapitalListingRow row;
  row.value = value;
  row.indent = static_cast<std::uint8_t>(indent);
  row.itemRow = true;
  row.label = label;
  row.labelKind = static_cast<std::int16_t>(labelKind);
  row.style = static_cast<std::uint8_t>(style);
  return row;
}

// One cost or sales tree in pre-order; the stock rows list only the items
// directly below a branch and the items that hold stock.
void add_tree_rows(InputListing& listing, const InputItem* node, int depth, bool everyNode, Coverage source) {
  // This test decides only about the node's own row. The children are visited either way, so a
  // stock item below an unlisted node is still found.
  if (everyNode || node->level == branchLevel || node->classCode == stockClass) {
    float value = 0;
    // An item without a figure still gets a row, with dashes, if it has children, because the rows
    // below it need their parent's name. A leaf without a figure is left out.
    if (coverage_of(node, source, &value))
      listing.workingCapitalRows.push_back(
          value_row(value, indentPerDepth * depth + itemIndentBase, node->nameNumber, node->listKind));
    else if (node->firstChild)
      listing.workingCapitalRows.push_back(
          value_row(noValue, indentPerDepth * depth + itemIndentBase, node->nameNumber, node->listKind));
  }
  // The depth grows even when this node got no row, so the indent shows the place in the tree and
  // not the number of listed parents.
  for (const InputItem* child = node->firstChild; child; child = child->nextSibling)
    add_tree_rows(listing, child, depth + 1, everyNode, source);
}

// The production-cost trees: the one tree of a single product, else the
// common costs and one tree per product.
std::vector<const InputItem*> cost_trees(const ProjectData& d) {
  std::vector<const InputItem*> trees;
  const InputItem* root = d.itemRoots[rootProductionCosts];
  if (!root) return trees;
  const int products = d.productCount();
  // With three products up to four trees are taken, the common one first; with one product or
  // none, only the first. Further siblings are ignored, and fewer siblings simply give a shorter
  // list.
  const int count = products <= 1 ? 1 : products + 1;
  for (const InputItem* tree = root->firstChild; tree && static_cast<int>(trees.size()) < count;
       tree = tree->nextSibling)
    trees.push_back(tree);
  return trees;
}

void add_product_rows(InputListing& listing, const ProjectData& d, const InputItem* tree) {
  const int products = d.productCount();
  // A single product is always index 0, whatever its tree's key. Otherwise the first key element
  // is two above the index, so key 2 belongs to product 0 and key 4 to product 2.
  const int index = products == 1 ? 0 : tree->key[0] - 2;
  // The index must lie within both the stored records and the project's product count; a tree that
  // matches no product adds no rows.
  if (index < 0 || index >= static_cast<int>(d.products.size()) || index >= products) return;
  const ProductRecordImage& p = d.products[static_cast<std::size_t>(index)].image;
  listing.workingCapitalRows.push_back(value_row(p.coverageDaysA, productIndent, textRawMaterial, templateNamed));
  listing.workingCapitalRows.push_back(value_row(p.coverageDaysB, productIndent, textFinished, templateNamed));
}

std::string item_row_name(const WorkingCapitalListingRow& row, int slot) {
  // An indent of 10 gives 9 blanks; 19, reached at depth 5, would give 18 and is cut to 16. The
  // inner max keeps an indent of 0 from giving a negative count.
  const int blanks = std::min(maxBlanks, std::max(0, row.indent - 1));
  std::string name = listing_item_name(row.label, row.labelKind, slot);
  if (row.style == 1 || row.style == 2) {
    std::string suffix = listing_heading(row.style == 1 ? text_number::localCurrencySuffix : textForeignCurrencySuffix);
    // The suffix texts carry a blank of their own for one direction.
    suffix.erase(0, suffix.find_first_not_of(' '));
    name = listing_right_to_left() ? suffix + " " + name : name + " " + suffix;
  }
  // The blanks are added last, so that they also stand before a suffix that was put in front of
  // the name.
  return listing_indented(name, blanks);
}

// ---- per-product parameters ------------------------------------------------

StbListingRow stb_heading(int label, std::initializer_list<int> columnTexts) {
  // The number of texts becomes the row's column count, and the cell function leaves the columns
  // beyond it empty. The texts are copied without a bounds check, so pass no more than the
  // listing's five columns.
  StbListingRow row;
  row.heading = true;
  row.label = label;
  row.labelKind = templateNamed;
  row.columns = static_cast<int>(columnTexts.size());
  int c = 0;
  for (int t : columnTexts) row.columnTexts[c++] = t;
  return row;
}

StbListingRow stb_spacer() {
  StbListingRow row;
  row.heading = true;
  return row;
}

// Leaves columns at the record's default; a row that fills more columns than that has to set the
// count itself, as the stock rows do.
StbListingRow stb_values(int label, std::initializer_list<double> values) {
  StbListingRow row;
  row.label = label;
  row.labelKind = templateNamed;
  int c = 0;
  for (double v : values) row.values[c++] = v;
  return row;
}

// itemName makes the cell function look the label up as an item name, using labelKind, instead of
// as a heading text.
StbListingRow stb_product(const ProductRecord& product) {
  StbListingRow row;
  row.itemName = true;
  row.label = product.image.nameNumber;
  row.labelKind = productNames;
  return row;
}

}  // namespace

// Fills the rows that working_capital_listing_cell later reads, in the order of the page: stocks,
// receivables, cash, payables. The cost trees are walked twice, once for stock coverage and once
// for payment coverage. The slot is used as an index unchecked, so it must be valid.
void build_working_capital_listing(InputListing& listing, int slot) {
  const ProjectData& d = slots[slot].data;
  std::vector<WorkingCapitalListingRow>& rows = listing.workingCapitalRows;
  // Emptied first, so that building the same listing again does not append to the old rows.
  rows.clear();
  listing.listingColumns = 2;
  const std::vector<const InputItem*> trees = cost_trees(d);
  const bool commonTree = d.productCount() > 1;

  rows.push_back(heading_row(text_number::stocksPage));
  for (std::size_t t = 0; t < trees.size(); ++t) {
    add_tree_rows(listing, trees[t], 0, false, Coverage::stock);
    // With several products the first tree holds the common costs and belongs to no product, so it
    // gets no product rows.
    if (!(commonTree && t == 0)) add_product_rows(listing, d, trees[t]);
  }
  rows.push_back(heading_row(emptyHeading));
  rows.push_back(heading_row(textReceivables));
  // Without a sales root the section keeps its heading and has no rows below it.
  if (const InputItem* sales = d.itemRoots[rootSales]) {
    for (const InputItem* tree = sales->firstChild; tree; tree = tree->nextSibling)
      add_tree_rows(listing, tree, 0, true, Coverage::sales);
  }
  rows.push_back(heading_row(emptyHeading));
  rows.push_back(heading_row(textCash));
  // The two rows share one label; styles 1 and 2 tell them apart by the local and foreign currency
  // suffix.
  rows.push_back(value_row(d.image.nwcDaysA, productIndent, textCashDays, templateNamed, 1));
  rows.push_back(value_row(d.image.nwcDaysB, productIndent, textCashDays, templateNamed, 2));
  // The part of the cash invested and its interest are percentages: the
  // window shows no turnover for them, nor does the listing.
  rows.push_back(value_row(d.image.nwcDaysC, productIndent, textCashInvested, templateNamed));
  rows.back().percentage = true;
  rows.push_back(value_row(d.image.nwcDaysD, productIndent, textCashInterest, templateNamed));
  rows.back().percentage = true;
  rows.push_back(heading_row(emptyHeading));
  rows.push_back(heading_row(textPayables));
  for (const InputItem* tree : trees) add_tree_rows(listing, tree, 0, true, Coverage::payment);
  // Counts the rows below the column headings. Page row 0 is extra, so valid rows run from 0 to
  // listingRows inclusive and page row n shows rows[n - 1].
  listing.listingRows = static_cast<int>(rows.size());
}

// Writes *text only where the cell has something to show. Cells out of range, blank headings and
// the like leave it as it was, so the caller must pass an empty string.
void working_capital_listing_cell(const InputListing& listing, int row, int column, std::string* text) {
  if (row < 0 || column < 0 || row > listing.listingRows || column > listing.listingColumns) return;
  const int slot = listing.listingSlot;
  if (row == 0) {
    if (column == 0 && listing.listingItem)
      *text = listing_item_name(listing.listingItem->nameNumber, listing.listingItem->listKind, slot);
    else if (column == 1)
      *text = listing_heading(text_number::daysHeading);
    else if (column == 2)
      *text = listing_heading(textTurnover);
    return;
  }
  if (row - 1 >= static_cast<int>(listing.workingCapitalRows.size())) return;
  const WorkingCapitalListingRow& r = listing.workingCapitalRows[static_cast<std::size_t>(row - 1)];
  if (!r.itemRow) {
    if (column == 0 && r.label != emptyHeading) {
      *text = listing_heading(r.label);
      upper_case_text(*text, 1);
    }
    return;
  }
  // The order of the tests matters. A missing figure gives dashes in both columns before anything
  // is calculated, and a percentage never reaches the division. Days of 45 give a turnover of 8;
  // days of 0 leave the turnover empty instead of dividing by zero.
  if (column == 0) {
    *text = item_row_name(r, slot);
  } else if (r.value == noValue) {
    *text = "---";
  } else if (column == 1) {
    *text = listing_number(r.value);
  } else if (r.percentage) {
    *text = "---";
  } else if (r.value != 0) {
    *text = listing_number(daysPerYear / r.value);
  }
}

void build_stb_listing(InputListing& listing, int slot) {
  const ProjectData& d = slots[slot].data;
  // The smaller of the two counts keeps the loops below within d.products if the project's count
  // and the stored records differ.
  const int products = std::min<int>(d.productCount(), static_cast<int>(d.products.size()));
  std::vector<StbListingRow>& rows = listing.stbRows;
  rows.clear();
  listing.listingColumns = 5;

  rows.push_back(stb_heading(textOpenAmounts, {text_number::local, text_number::foreign}));
  for (int p = 0; p < products; ++p) {
    const ProductRecord& product = d.products[static_cast<std::size_t>(p)];
    StbListingRow row = stb_product(product);
    // A product without parameters still gets its row, with the values the record starts with.
    if (const StbEntry* e = product.parameters.get()) {
      row.values[0] = e->openAmountLocal;
      row.values[1] = e->openAmountForeign;
    }
    rows.push_back(row);
  }
  rows.push_back(stb_spacer());
  rows.push_back(
      stb_heading(textStocksOpening, {text_number::quantityHeading, text_number::unitPriceHeading,
                                      text_number::amountHeading, text_number::local, text_number::foreign}));
  for (int p = 0; p < products; ++p) {
    const ProductRecord& product = d.products[static_cast<std::size_t>(p)];
    StbListingRow row = stb_product(product);
    // Needed for the figures past the default column count to be shown.
    row.columns = 5;
    // The shares stand under the window's headings, Local then Foreign; a
    // product without its block is all local, as the window shows it.
    if (const StbEntry* e = product.parameters.get()) {
      // The order must match the five heading texts above: quantity, unit price, amount, local
      // share, foreign share.
      const double reals[5] = {e->stockQuantity, e->stockUnitValue, e->stockValue, e->stockLocalPercent,
                               e->stockForeignPercent};
      std::copy(std::begin(reals), std::end(reals), row.values);
    } else {
      row.values[3] = fullShare;
    }
    rows.push_back(row);
  }
  // May be null. The amounts below then show as 0 and the days as the default coverage from the
  // settings, so the sections keep the same rows either way.
  const StbData* s = d.stbData.get();
  const double defaultDays = settings.defaultCoverage;
  rows.push_back(stb_spacer());
  rows.push_back(stb_heading(textOpenReceivables, {text_number::local, text_number::foreign}));
  rows.push_back(stb_values(textSalesOpen, {s ? s->salesOpenLocal : 0, s ? s->salesOpenForeign : 0}));
  rows.push_back(stb_values(textSalesDays, {s ? s->salesOpenDaysLocal : defaultDays,
                                            s ? s->salesOpenDaysForeign : defaultDays}));
  rows.push_back(stb_values(textCashOpen, {s ? s->fixedOpenLocal : 0, s ? s->fixedOpenForeign : 0}));
  // This row has a local figure only; its foreign column is fixed at 0.
  rows.push_back(stb_values(textCashInvestedOpen, {s ? s->fixedOpenExtraLocal : 0, 0}));
  rows.push_back(stb_values(textCashBalanceOpen, {s ? s->otherOpenLocal : 0, s ? s->otherOpenForeign : 0}));
  rows.push_back(stb_spacer());
  rows.push_back(stb_heading(textOpenPayables, {text_number::local, text_number::foreign}));
  rows.push_back(stb_values(textLiabilitiesOpen, {s ? s->liabilitiesOpenLocal : 0, s ? s->liabilitiesOpenForeign : 0}));
  rows.push_back(stb_values(textLiabilitiesDays, {s ? s->liabilitiesOpenDaysLocal : defaultDays,
                                                  s ? s->liabilitiesOpenDaysForeign : defaultDays}));
  listing.listingRows = static_cast<int>(rows.size());
}

void stb_listing_cell(const InputListing& listing, int row, int column, std::string* text) {
  if (row < 0 || column < 0 || row > listing.listingRows || column > listing.listingColumns) return;
  const int slot = listing.listingSlot;
  if (row == 0) {
    // Row 0 carries just the title. The column headings change from section to section and
    // therefore stand in the heading rows of the listing itself.
    if (column == 0 && listing.listingItem)
      *text = listing_item_name(listing.listingItem->nameNumber, listing.listingItem->listKind, slot);
    return;
  }
  if (row - 1 >= static_cast<int>(listing.stbRows.size())) return;
  const StbListingRow& r = listing.stbRows[static_cast<std::size_t>(row - 1)];
  if (column == 0) {
    if (r.itemName) {
      *text = listing_item_name(r.label, r.labelKind, slot);
    } else if (r.label != emptyHeading) {
      *text = listing_heading(r.label);
    }
    // Applies to headings only; product names and value labels keep their own case.
    if (r.heading) upper_case_text(*text, 1);
    return;
  }
  // Has to come before the arrays are read: column 3 of a two-column heading ends here and stays
  // empty.
  if (column > r.columns) return;
  if (r.heading) {
    if (!r.itemName && r.label != emptyHeading) *text = listing_heading(r.columnTexts[column - 1]);
  } else {
    *text = listing_number(r.values[column - 1]);
  }
}
