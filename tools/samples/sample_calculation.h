// The silent calculation that opening a project runs, for the samples: it
// writes into the project what the program keeps of a calculation (the
// remainder's shares of the distribution, the derived product's sales
// programme and the state of its items), so that a sample file is what the
// program saves after opening it.
#pragma once

namespace samples {

// Calculates the slot silently with a table store in a temporary folder,
// removed afterwards. false when the folder cannot be made or the run did
// not write its tables whole.
bool calculate_as_opened(int slot);

}  // namespace samples
