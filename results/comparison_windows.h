// Installs the comparison's page builder and print record, and the dropping
// of switching entries with a freed item.
#pragma once

void install_comparison_services();
