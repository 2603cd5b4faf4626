#include "engine/items/cost_item.h"

// Stubs until the builders are written.

std::vector<double>* compute_cost_item(InputItem*, int, int, int, int) { return nullptr; }
