#include "shell/predecessor/predecessor_import.h"

#include "model/project_slot.h"
#include "model/records/currency_record.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "shell/predecessor/import_context.h"

namespace {

constexpr const char* importTemplate = "Q3_IND";
constexpr int importTemplateIndex = 1;

// Clears the slot and loads the template: 1 done, 0 when the template
// cannot be loaded (the slot then stays cleared).
int prepare_slot(int slot) {
  ProjectSlot& s = slots[slot];
  free_slot_data(1, slot);
  init_project_header(s.data, slot);
  make_currency_table(s.data);
  s.hasExtraRecords = 0;
  s.templateText.clear();
  s.templateKindNow = 3;
  s.templateName = importTemplate;
  if (load_item_definitions(importTemplate, slot) != 1 || load_result_definitions(importTemplate, slot) != 1) {
    free_slot_data(0, slot);
    return 0;
  }
  return 1;
}

}  // namespace

int import_predecessor_project(const char* path, int slot) {
  using namespace predecessor_import;
  if (slot < 0 || slot >= slotCount) return predecessorCannotOpen;
  PredecessorPair pair;
  int result = pair.open(path ? path : "");
  if (result != predecessorDone) return result;
  result = check_predecessor_pair(pair);
  if (result != predecessorDone) return result;
  if (!prepare_slot(slot)) return predecessorCannotOpen;

  ImportContext context{pair, slot};
  import_project_frame(context);
  import_investment(context);
  import_costs(context);
  import_sales(context);
  import_working_capital(context);
  import_taxes(context);
  import_tax_table(context);
  import_financing(context);
  import_loans(context);
  return predecessorDone;  // the pair closes with it
}

int import_predecessor_file(const std::string& chosenPath, int slot) {
  const std::string headPath = predecessor_head_path(chosenPath);
  const int result = import_predecessor_project(headPath.c_str(), slot);
  if (slot < 0 || slot >= slotCount) return result;
  ProjectSlot& s = slots[slot];
  if (result != predecessorDone) {
    free_slot_data(0, slot);
    return result;
  }
  // The head file is never written: the project gets a name of its own and
  // counts as not yet saved, so that the first save asks for a file.
  const std::size_t slash = headPath.rfind('/');
  s.folder = headPath.substr(0, slash + 1);
  s.fileName = headPath.substr(slash + 1) + ".Q30";
  s.templateName = importTemplate;
  s.data.image.templateIndex = importTemplateIndex;
  s.isNew = 1;
  s.modified = 1;
  return result;
}
