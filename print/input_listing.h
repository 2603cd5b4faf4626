// Input listings (page kind 4): the input areas that have no printed form
// of their own (cost centres, inflation, working capital, the financing's
// distribution, taxes, the per-product parameters) and the warnings of the
// last calculation, each printed as a grid of texts. A builder collects the
// data into an InputListing; a cell function gives the text of any cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/distribution_row.h"

struct InputItem;
struct VgmWidget;

inline constexpr int listingOfItem = 1;  // listingType of an input item's listing

// A cost-centre row: an item of the listed subtree and its product flags.
struct CostCentreListingRow {
  const InputItem* item = nullptr;
  std::vector<std::int32_t> productFlags;
};

// A row of the working-capital listing: a heading (itemRow false) or a
// named value; value -1 stands for a row without value.
struct WorkingCapitalListingRow {
  float value = 0;
  std::uint8_t indent = 0;
  bool itemRow = false;
  std::int32_t label = 0;
  std::int16_t labelKind = 0;
  std::uint8_t style = 0;  // 0 plain, 1 and 2 with a suffix text
  bool percentage = false;  // a share in percent, which has no turnover
};

// A row of the per-product parameter listing.
struct StbListingRow {
  bool heading = false;
  std::int32_t columnTexts[5] = {334, 334, 334, 334, 334};
  bool itemName = false;  // the label is an item name, else a text number
  std::int32_t label = 334;
  std::int16_t labelKind = 1;
  std::int32_t columns = 2;
  double values[5] = {};
};

struct InputListing {
  int listingSlot = 0;
  int listingRows = 0;     // data rows; the grid has rows 0 (headings) to listingRows
  int listingColumns = 0;  // data columns; the grid has columns 0 (names) to listingColumns
  InputItem* listingItem = nullptr;
  int listingType = listingOfItem;  // any other value: the warnings listing
  // The listing kind's own table.
  std::vector<double> reals;  // inflation: years x currencies; taxes: (n + 1) x columns
  std::vector<CostCentreListingRow> costRows;
  std::vector<std::int32_t> warnings;
  std::vector<WorkingCapitalListingRow> workingCapitalRows;
  std::vector<StbListingRow> stbRows;
  std::vector<DistributionResultRow> distributionRows;
};

// Builders: fill listingRows, listingColumns and the table of a record
// whose slot, item and type are set.
void build_cost_centre_listing(InputListing& listing, int slot);
void build_inflation_listing(InputListing& listing, int slot);
void build_tax_listing(InputListing& listing, int slot);
void build_warnings_listing(InputListing& listing, int slot);
void build_working_capital_listing(InputListing& listing, int slot);
void build_stb_listing(InputListing& listing, int slot);
void build_distribution_listing(InputListing& listing, int slot);

// Cell functions: the text of a cell (empty for cells they do not name and
// for cells beyond the listing).
void cost_centre_listing_cell(const InputListing& listing, int row, int column, std::string* text);
void inflation_listing_cell(const InputListing& listing, int row, int column, std::string* text);
void tax_listing_cell(const InputListing& listing, int row, int column, std::string* text);
void warnings_listing_cell(const InputListing& listing, int row, int column, std::string* text);
void working_capital_listing_cell(const InputListing& listing, int row, int column, std::string* text);
void stb_listing_cell(const InputListing& listing, int row, int column, std::string* text);
void distribution_listing_cell(const InputListing& listing, int row, int column, std::string* text);

// Whether the item is printed as a listing, and the builder and cell
// function of its kind.
bool has_input_listing(const InputItem* item);
void build_input_listing(InputListing& listing, int slot);
void listing_cell_text(const InputListing& listing, int row, int column, std::string* text);

// The kind-4 page: the listing in "ListingLBox" of the print window.
void register_listing_page();
