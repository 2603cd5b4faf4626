// The readers of the blocks of a project file, one per kind of block. Each
// takes the item whose record was just read (its dataOffset names the
// block), the file and the slot, and returns 0 when the block and its
// arrays were read, 1 when something does not fit (a short read, an array
// past the end of the file, a count above its table).
#pragma once

#include "model/project_file/project_file_input.h"

struct InputItem;

int read_project_data(InputItem* item, ProjectFileInput& file, int slot);
int read_cost_centre_data(InputItem* item, ProjectFileInput& file, int slot);
int read_investment_data(InputItem* item, ProjectFileInput& file, int slot);
int read_cost_data(InputItem* item, ProjectFileInput& file, int slot);
int read_sales_data(InputItem* item, ProjectFileInput& file, int slot);
int read_sales_programme_data(InputItem* item, ProjectFileInput& file, int slot);
int read_loan_data(InputItem* item, ProjectFileInput& file, int slot);
int read_financing_data(InputItem* item, ProjectFileInput& file, int slot);
int read_tax_data(InputItem* item, ProjectFileInput& file, int slot);
int read_year_pair_data(InputItem* item, ProjectFileInput& file, int slot);
int read_econ_user_data(InputItem* item, ProjectFileInput& file, int slot);

// Chooses the item's reader by its kind and key (the project record for
// kind 1 even without an offset), then reads its economic record.
int read_item_payload(InputItem* item, ProjectFileInput& file, int slot);

// After the whole input tree is read, so that the order of the records does
// not matter: the blocks whose header names a cost centre (investment,
// cost, loan, and the yearly table of kind 15 key 3) get the cost-centre
// item of that key path; an empty path means the default cost centre (root
// type 22) while cost centres are in use (none otherwise), and so does a
// path that leads to no centre or to one whose own path does not lead back
// to it, as the file is written again.
void resolve_cost_centres(InputItem* first, int slot);
// After the whole input tree is read: every loan's drawings per period are
// summed again from its drawings and its length from its repayments.
void rebuild_loan_sums(int slot);
// Files of versions '0' to '2' keep the capitalised share of a loan as a
// fraction (0 or 1); it becomes hundredths of a percent.
void scale_old_capitalised_share(int slot);
