// What the steps of the calculation driver share while one run lasts: the
// slot, the run's counters and the progress protocol around each table.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "model/project_slot.h"

struct InputItem;
struct ResultNode;

struct CalcRun {
  explicit CalcRun(int slotNumber) : slot(slotNumber), s(slots[slotNumber]), d(s.data) {}

  int slot;
  ProjectSlot& s;
  ProjectData& d;

  // Node counter (csched) and one row counter per value file, all from 1.
  std::int32_t nodes = 1;
  std::int32_t perPeriod = 1;        // cper
  std::int32_t perYear = 1;          // cyear
  std::int32_t prodPerPeriod = 1;    // cprper
  std::int32_t prodPerYear = 1;      // cpryear
  std::int32_t perProduct = 1;       // cprod
  std::int32_t costCentreYears = 1;  // ccost
  std::int32_t fixedColumns = 1;     // cempl

  // Running table number of the per-product tables (101 on).
  int tableCounter = 100;

  // Set when a progress report returned 0, or a mode stops the run early.
  bool ended = false;
  // A step of the switching-value search (mode 2): the run builds only
  // what the indicators of tables 57 and 58 read, and ends after them.
  bool indicatorsOnly = false;

  int productCount() const { return d.productCount(); }
  // 1 when the project has several products (the per-product nodes then
  // start at key byte 2), 0 with one.
  int f() const { return productCount() != 1 ? 1 : 0; }
  bool yearly() const { return d.horizon().yearlyTables != 0; }
  bool costCentres() const { return d.image.costCentresEnabled != 0; }
  bool allocationKeys() const { return d.image.allocationKeysEnabled != 0; }
  bool economic() const { return d.image.economicEnabled != 0; }
  InputItem* root(int rootType) const { return d.itemRoot(rootType); }
  // The per-period or per-year counter of the time-table files.
  std::int32_t* timeRows(bool perYearTable) { return perYearTable ? &perYear : &perPeriod; }
  std::int32_t* productionRows(bool perYearTable) { return perYearTable ? &prodPerYear : &prodPerPeriod; }
};

// Whether a run builds the block of cost tables of variant j (0 to 4 per
// period: total, local, foreign, total-A, total-B; 5 to 9 the same per
// year): all of them, except in a switching step, which leaves out the
// per-period total-A and total-B blocks when yearly tables exist (table 65
// then reads the yearly ones).
bool cost_block_needed(const CalcRun& run, int j);
// Whether it builds the allocated cost tables of block j: a switching step
// only the per-period total, local and foreign ones, which the working
// capital reads.
bool allocated_block_needed(const CalcRun& run, int j);

// The result node of a step in the slot's results tree: group and key bytes
// (the bytes up to the first 0 count). Null when the tree has no such node.
ResultNode* find_step_node(const CalcRun& run, int group, std::initializer_list<int> keyBytes);

// The progress marks: the table starts (running) or is finished (done).
// false when the report returned 0; the run is then ended.
bool mark_running(CalcRun& run, ResultNode* node);
bool mark_done(CalcRun& run, ResultNode* node);

// A full step: the node marked running, the builder, the node marked done.
// false when the run ended.
template <class Builder>
bool run_full_step(CalcRun& run, ResultNode* node, Builder&& builder) {
  if (!mark_running(run, node)) return false;
  builder();
  return mark_done(run, node);
}

// The three sub-sequences of group 22 (costing passes, cost-centre pass).
void run_first_costing_pass(CalcRun& run);
void run_second_costing_pass(CalcRun& run);
void run_cost_centre_pass(CalcRun& run);
