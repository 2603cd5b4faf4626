// The choice of a comparison project for a result node: which loaded
// projects are offered, which entry stands for the stored choice, and
// storing a choice into the pair of the variant the node shows.
#pragma once

#include <string>
#include <vector>

struct ResultNode;

struct DiffChoice {
  std::vector<int> offered;  // entry i >= 1 stands for offered[i - 1]; entry 0: no comparison
  int initialEntry = 0;
  int chosenEntry = 0;
};

// The projects with valid results and a matching horizon, and the entry of
// the stored slot (0 when that slot is not offered any more).
DiffChoice make_diff_choice(const ResultNode* node, int slot);
// Stores entry `entry` into the shown variant's flag and slot.
void store_diff_choice(ResultNode* node, const DiffChoice& choice, int entry);
// The stored slot of the shown variant, -1 for none.
int stored_diff_slot(const ResultNode* node);
// A project as the dialogs name it: its file name and its template.
std::string project_text(int slot);
