// Switching values: how far the unit prices of chosen items may move before
// the project's internal rate of return (target A) or net present value
// (target B) reaches a target. The entries, their search and the scaling of
// prices; the window is in win_sens_win2.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

struct InputItem;

// One entry of the search, in list order.
struct SwitchingEntry {
  SwitchingEntry* next = nullptr;  // the slot's list only
  SwitchingEntry* prev = nullptr;
  std::int16_t state = 0;       // 0 not searched, 1 being searched, 2 searched
  std::int16_t steps = 0;       // -99..99 steps of 1 %
  std::int16_t stepsDoneA = 0;  // signed steps the last search reached
  std::int16_t stepsDoneB = 0;
  std::vector<double> valuesA;  // indicator after step k at k - 1; 0 = not computed
  std::vector<double> valuesB;
  InputItem* item = nullptr;

  std::int16_t& stepsDone(int targetKind) { return targetKind ? stepsDoneA : stepsDoneB; }
  std::vector<double>& values(int targetKind) { return targetKind ? valuesA : valuesB; }
};

inline constexpr int targetB = 0;  // net present value
inline constexpr int targetA = 1;  // internal rate of return

// The indicators of the slot's table store (table 58 with per-year tables,
// else 57), with the store opened and closed around the read.
double fetch_irr_indicator(int slot);
double fetch_npv_indicator(int slot);

// Multiplies the unit prices of an item (of every leaf below a branch) by
// factor and sets the amounts to quantity x new price; true when a new
// unit price is not 0.
bool scale_item_prices(InputItem* item, double factor, int slot);

// The unit prices and amounts of the leaves below an item, kept to be put
// back exactly as they were.
class PriceSnapshot {
 public:
  // Keeps the leaves of the item not kept yet.
  void keep(InputItem* item, int slot);
  // Puts back every kept leaf; clear() forgets them.
  void restore(int slot) const;
  void restore(InputItem* item, int slot) const;
  void clear() { kept_.clear(); }

 private:
  std::map<InputItem*, std::vector<double>> kept_;
};

// The slot's list: a copy as a vector (the window's working list), the
// vector stored as the slot's list, and freeing it.
std::vector<SwitchingEntry> copy_switching_list(int slot);
void store_switching_list(std::vector<SwitchingEntry> entries, int slot);
void free_switching_list(int slot);
// Removes the slot's entries of an item (the item is being freed).
void remove_switching_entries(InputItem* item, int slot);

// Entry operations of the window; each clears the values of the entries
// after the place of change.
void insert_switching_entry(std::vector<SwitchingEntry>* entries, int position, InputItem* item);
void delete_switching_entries(std::vector<SwitchingEntry>* entries, const std::vector<int>& positions);
// Typed steps n into the entries whose steps cell is selected, from
// firstRow (0-based) on; false when n is outside -99..99.
bool apply_typed_steps(std::vector<SwitchingEntry>* entries, const std::vector<bool>& selected, int firstRow, int n);

// What the search needs from outside: the calculation of one run in a
// mode (true when its tables were written), the indicator, the questions
// and the redraw of an entry's row. Defaults: run_project_calculation, the
// table store, the message boxes, nothing.
struct SwitchingServices {
  std::function<bool(int slot, int mode)> calculate;
  std::function<double(int slot, int targetKind)> indicator;
  std::function<int(int message, const char* argument)> askOkCancel;  // 0 OK
  std::function<void(int message, const char* argument)> showError;
  std::function<void(int entry)> redraw;
};
SwitchingServices default_switching_services();

struct SwitchingSearch {
  int targetKind = targetB;
  double baseValue = 0.0;
  double targetValue = 0.0;
  std::vector<SwitchingEntry>* entries = nullptr;
  int restoreRow = 0;
  int changed = 0;
  // What the run did: step calculations, closing runs, whether it ran.
  int stepRuns = 0;
  int closingRuns = 0;
};

// The search: questions 29 to 32 and 28 first (Cancel changes nothing),
// then the entries in order until the target is reached, the prices put
// back as they were and a closing full calculation. Returns false when it
// did not run.
bool run_switching_search(SwitchingSearch* search, int slot, const SwitchingServices& services);
