// What the two yearly tables of the tax group share: the allowances
// ("win_allo") and the depreciation adjustments ("win_dadj") each edit two
// amounts per production year in a currency of the item. The windows are
// twins; a YearPairKind says where they differ.
#pragma once

#include <string>

#include "framework/window_context.h"
#include "model/data_blocks/tax_data.h"
#include "windows/common/input_grid.h"

struct VgmWidget;
struct InputItem;

struct YearPairKind {
  int firstHeading;  // texts of the grid's columns 1 and 2
  int secondHeading;
  bool localChosen;  // the local radio button on (else both dimmed)
  bool compareName;  // a changed name of a user item is a change
  bool keepResults;  // a store of the name alone keeps the results
  bool costCentre;   // the block starts with the slot's cost-centre root
};

struct YearPairState : PrivateBlock {
  YearPairData work;
  InputGrid input;
  int yearRows = 0;
};

YearPairState* year_pair_state(const VgmWidget* widget);
InputItem* year_pair_item(const VgmWidget* widget);
int year_pair_slot(const VgmWidget* widget);

// The children both windows have at the same places.
struct YearPairChildren {
  int name, panel, currencyCombo, localButton, foreignButton;
  int cancelButton, calculatorButton, acceptButton, inputLine, grid;
};

// The start of production year `row`, as the taxes grid labels it.
std::string production_year_label(int row, int slot);

void set_year_pair_callbacks(VgmWidget* window, const YearPairChildren& c);
void fill_year_pair_window(VgmWidget* window, const YearPairChildren& c, const YearPairKind& kind, void* object);
int year_pair_modified(VgmWidget* window, const YearPairChildren& c, const YearPairKind& kind, int* keepResults);
void store_year_pair(VgmWidget* window, const YearPairChildren& c, const YearPairKind& kind, int keepResults);

long measure_year_pair_selection(VgmWidget* window);
void copy_year_pair_selection(VgmWidget* window, char* text, int mode);
// Without a selected cell the block last copied is used, kept within the
// data cells.
void paste_year_pair_selection(VgmWidget* window, const char* text);
