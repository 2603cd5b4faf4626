// A project slot emptied whole: its project, the template's definitions and
// both results trees, then reset. Header-only (it calls the model).
#pragma once

#include "model/project_slot.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"

inline void empty_project_slot(int slot) {
  ProjectData& data = slots[slot].data;
  free_slot_data(0, slot);
  free_item_chain(0, &data.templateRoot, slot);
  free_result_tree(0, &data.resultTemplateRoot, slot);
  free_result_tree(0, &data.resultRoot, slot);
  reset_slot(slot);
}
