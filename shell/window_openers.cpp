#include "shell/window_openers.h"

#include <cstring>
#include <string>

#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"

namespace {

struct OpenerKind {
  const char* name;
  int kind;
};

// The window kinds of the windows the outline and its menu open.
constexpr OpenerKind openerKinds[] = {
    {"open_win_pid", 2},       {"open_win_prod", 6},       {"open_win_curr", 7},  {"open_win_jv", 9},
    {"open_win_phor", 10},     {"open_win_infl", 11},      {"open_win_disc", 12}, {"open_win_inv", 13},
    {"open_win_pcost", 15},    {"open_win_sales", 16},     {"open_win_nwc", 17},  {"open_win_equ", 18},
    {"open_win_subs", 19},     {"open_win_loan", 20},      {"open_win_dist", 21}, {"open_win_dadj", 22},
    {"open_win_allo", 23},     {"open_win_taxes", 24},     {"open_win_stb", 27},  {"open_win_res", 29},
    {"open_win_dsp_win3", 30}, {"open_win_eglo", 31},      {"open_win_eind", 32}, {"open_win_eflo", 33},
    {"open_win_eemp", 34},     {"open_win_eout", 35},      {"open_win_einp", 36}, {"open_win_edit", 38},
    {"open_win_pri_win3", 46}, {"open_win_edit_win4", 63}, {"open_win_etax", 65}, {"open_win_cc", 68},
    {"open_win_cal_win2", 82}, {"open_win_cdm_win2", 86},  {"open_win_shor", 90}, {"open_win_ehor", 91},
    {"open_win_pcho", 92},     {"open_win_inho", 93},      {"open_win_ccho", 94}, {"open_win_eiho", 95},
    {"open_win_loho", 96},
};

OutlineActions actions{};

std::string object_name(const WindowRequest& r) {
  if (!r.object || r.slot < 0 || r.slot >= slotCount) return {};
  // Result nodes travel with the results windows, every other object is an input item.
  if (r.kind == 29) {
    const auto* node = static_cast<const ResultNode*>(r.object);
    return item_name(node->titleNumber, node->titleList, 0, r.slot);
  }
  const auto* item = static_cast<const InputItem*>(r.object);
  return item_name(item->nameNumber, item->listKind, 0, r.slot);
}

void not_available(InputItem* item, int slot) {
  WindowRequest r;
  r.object = item;
  r.slot = slot;
  show_notice_box(messageNotAvailable, object_name(r).c_str());
}

}  // namespace

int window_kind_of(const char* opener) {
  for (const OpenerKind& k : openerKinds) {
    if (opener && std::strcmp(opener, k.name) == 0) return k.kind;
  }
  return 0;
}

int window_available(const char* opener) {
  const int kind = window_kind_of(opener);
  return kind && registered_window(kind) ? 1 : 0;
}

int open_registered_window(const char* opener, WindowRequest request) {
  request.kind = window_kind_of(opener);
  if (!request.kind || !registered_window(request.kind)) {
    show_notice_box(messageNotAvailable, object_name(request).c_str());
    return 0;
  }
  return open_window(request);
}

void set_outline_actions(const OutlineActions& a) { actions = a; }

void run_outline_action(int command, InputItem* item, int slot) {
  switch (command) {
    case 32:
      if (actions.deleteNodes) return actions.deleteNodes(item, slot);
      break;
    case 37:
      if (actions.addEconomicCounterparts) return actions.addEconomicCounterparts(slot);
      break;
    case actionDeleteCounterparts:
      if (actions.deleteEconomicCounterparts) return actions.deleteEconomicCounterparts(item, slot);
      break;
    case 46:
      if (actions.addToPrintList) return actions.addToPrintList(slot);
      break;
    default: return;
  }
  not_available(item, slot);
}
