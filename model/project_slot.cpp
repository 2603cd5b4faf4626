#include "model/project_slot.h"

#include <cstring>
#include <string>

#include "model/program_state.h"
#include "model/results_validity.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/tree_free.h"

ProjectSlot slots[slotCount];
int& currentSlot = modelState.currentSlot;
std::int16_t (&compareSelected)[slotCount] = modelState.compareSelected;
std::int16_t (&resultsRefreshed)[slotCount] = modelState.resultsRefreshed;
int& outlineRebuilding = modelState.outlineRebuilding;

namespace {

void no_reset(int) {}
void no_drop(int, int) {}
void no_forget(int, OutlineLineHandle) {}
SlotViewHooks viewHooks{no_reset, no_drop, no_forget};

bool valid_slot(int n) { return n >= 0 && n < slotCount; }

// Drops the texts a template and a project bring, and starts a fresh
// user-name table with one empty entry 0.
void clear_project_texts(ProjectSlot& s) {
  s.templateTexts.clear();
  s.reportTexts = nullptr;
  s.ownReportTexts.clear();
  s.dynamicNames.clear();
  s.dynamicNames.emplace_back();
}

}  // namespace

void set_slot_view_hooks(const SlotViewHooks& hooks) {
  viewHooks.resetView = hooks.resetView ? hooks.resetView : no_reset;
  viewHooks.dropOutlineLines = hooks.dropOutlineLines ? hooks.dropOutlineLines : no_drop;
  viewHooks.forgetResultLine = hooks.forgetResultLine ? hooks.forgetResultLine : no_forget;
}

const SlotViewHooks& slot_view_hooks() { return viewHooks; }

int choose_free_slot(int* slot) {
  for (int n = 0; n < slotCount; ++n) {
    if (!slots[n].inUse()) {
      if (slot) *slot = n;
      return 1;
    }
  }
  // All in use: offer the least recently activated one; ties keep the
  // lower slot number.
  int candidate = 0;
  std::uint32_t oldest = slots[0].lastActivated;
  for (int n = 1; n < slotCount; ++n) {
    if (slots[n].lastActivated < oldest) {
      oldest = slots[n].lastActivated;
      candidate = n;
    }
  }
  if (slot) *slot = candidate;
  return ask_yes_no(messageAllSlotsInUse, slots[candidate].fileName.c_str()) == answerYes ? 1 : 0;
}

void reset_slot(int n) {
  if (!valid_slot(n)) return;
  ProjectSlot& s = slots[n];
  s.lastActivated = 0;
  viewHooks.resetView(n);
  s.currentInputItem = nullptr;
  s.currentResultNode = nullptr;

  init_project_header(s.data, n);

  s.fileName = "PROJECT" + std::to_string(n + 1);
  s.folder = std::string(settings.defaultFolder, ::strnlen(settings.defaultFolder, sizeof settings.defaultFolder));
  s.templateName = "Q3_IND";
  s.templateText.clear();

  s.hasExtraRecords = 0;
  clear_project_texts(s);

  s.viewMode = 1;
  s.isNew = 0;
  s.modified = 0;
  // An emptied slot holds no results, and no warnings of a calculation.
  results_no_longer_hold(s, StaleCause::projectChanged);
  s.resultTreeValid = 0;
  s.templateKindNow = 3;
  s.fromRFile = 0;
  s.detailedWindows = 1;

  s.editContext.allowCopy = 0;
  s.editContext.allowCut = 0;
  s.editContext.allowCopyShare = 0;
  s.editContext.allowPaste = 0;
  s.calcMinutes = 0.0;
  s.editTyped = 0;
  s.arrayDims = {1, 1, 1};
  s.resultOutlineFilled = 0;
  for (auto& b : s.calcBuffers) b.clear();
  s.distributionResults.clear();
  for (auto& r : s.productRows) r.clear();

  compareSelected[n] = 0;
  resultsRefreshed[n] = 0;
}

void free_slot_data(int flag, int n) {
  if (!valid_slot(n)) return;
  ProjectSlot& s = slots[n];
  if (s.data.inputRoot != nullptr) {
    outlineRebuilding = 1;
    viewHooks.dropOutlineLines(n, flag == 1 ? 1 : 0);
    outlineRebuilding = 0;
    free_slot_item_chain(1, &s.data.inputRoot, n);
    free_slot_item_chain(0, &s.data.templateRoot, n);
    free_slot_result_tree(2, &s.data.resultRoot, n);
    free_slot_result_tree(0, &s.data.resultTemplateRoot, n);
    init_project_header(s.data, n);
    // Blocks of the calculation that belong to the loaded project.
    for (auto& r : s.productRows) r.clear();
    s.distributionResults.clear();
  } else if (s.data.templateRoot || s.data.resultRoot || s.data.resultTemplateRoot) {
    // A read that failed after loading the template leaves its trees in a
    // slot without an input tree; they go too, or they would leak.
    free_slot_item_chain(0, &s.data.templateRoot, n);
    free_slot_result_tree(0, &s.data.resultRoot, n);
    free_slot_result_tree(0, &s.data.resultTemplateRoot, n);
  }
  clear_project_texts(s);
  s.resultOutlineFilled = 0;
  s.viewMode = 1;
}
