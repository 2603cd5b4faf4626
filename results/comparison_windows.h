// Registers the windows of the project comparison and the sensitivity
// analysis (kinds 74, 75, 81, 83, 85), the comparison's page builder and print
// record, and the dropping of switching entries with a freed item.
#pragma once

void register_comparison_windows();
