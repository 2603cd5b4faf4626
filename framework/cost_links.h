// The items that a changed product set of cost centres would leave charged
// to a centre that no longer serves their product, or holding a user
// allocation key over other products than their centre's; and the
// correction of each: its cost centre moves up to the level-2 centre above,
// or it takes the default allocation key. The cost-centre window and the
// cost-centre table editor list them (window kind costLinks) before they
// store.
#pragma once

#include <cstdint>
#include <vector>

struct InputItem;

inline constexpr int costCentreProductPlaces = 20;

// One listed item: moveUp 1 moves its cost centre up to the level-2
// centre, 0 gives it the default allocation key.
struct CostLinkEntry {
  InputItem* item = nullptr;
  std::int32_t moveUp = 0;
};

// A centre with the products it will serve after the store.
struct CentreProducts {
  InputItem* centre = nullptr;
  std::int16_t flags[costCentreProductPlaces] = {};
};

// The centre with its edited products, then each ancestor of level 3 or
// more with the union of its sub-centres' products (the path's own entry
// standing for the centre below). As long as the path is: a file may hold
// centres deeper than the levels the program makes.
std::vector<CentreProducts> centre_path_products(InputItem* centre, const std::int16_t* edited, int slot);

// The items of the investment, production-cost and financing trees that
// would no longer fit these centres.
std::vector<CostLinkEntry> collect_centre_misfits(const std::vector<CentreProducts>& centres, int slot);

// Applies the corrections to the items' committed data.
void apply_cost_links(const std::vector<CostLinkEntry>& links, int slot);

// The first centre of level 2 or less from the centre upwards.
InputItem* level_two_centre(InputItem* centre);
