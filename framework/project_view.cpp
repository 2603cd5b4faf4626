/*
 * Keeps one view record per slot and gives the model three callbacks that clear parts of it, each
 * ignoring a slot out of range.
 */
#include "framework/project_view.h"

#include "model/project_slot.h"
#include "toolkit/gui/tkit_tree.h"

ProjectView projectViews[slotCount];

namespace {

bool valid(int slot) { return slot >= 0 && slot < slotCount; }

void reset_view(int slot) {
  if (valid(slot)) projectViews[slot] = ProjectView{};
}

void drop_outline_lines(int slot, int emptyOutline) {
  if (!valid(slot)) return;
  ProjectView& v = projectViews[slot];
  // Needs the outline handle, which stays in the record; without emptyOutline only the line
  // handles are forgotten.
  if (emptyOutline && v.outline) Tkit_TreeClear(v.outline);
  v.outlineRoot = nullptr;
  v.currentInputLine = nullptr;
  v.currentResultLine = nullptr;
}

void forget_result_line(int slot, OutlineLineHandle line) {
  // Freeing a line other than the current one changes nothing.
  if (valid(slot) && line && projectViews[slot].currentResultLine == line) projectViews[slot].currentResultLine = nullptr;
}

}  // namespace

void install_project_views() { set_slot_view_hooks({reset_view, drop_outline_lines, forget_result_line}); }
