#include "shell/node_window.h"

#include "engine/calc_run.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "shell/project_window.h"
#include "shell/window_openers.h"
#include "toolkit/gui/vgm_window.h"

namespace {

constexpr int noticeSameData = 15;
constexpr int noticeOtherMode = 10;
constexpr int noticeEconomicGrid = 13;
constexpr int noticeWorkingCapital = 18;
constexpr int noticeNoWindow = 4;

bool group_open(int entry, int slot) {
  const auto& record = slots[slot].data.groupWindow[static_cast<std::size_t>(entry - 1)];
  return record && record->window;
}

// A window is open under the root item of the root type.
bool open_under(int rootType, int slot) {
  const InputItem* root = slots[slot].data.itemRoot(rootType);
  return root && has_open_item_window(root, 0);
}

struct Dispatch {
  InputItem* item;
  VgmWidget* window;
  int slot;

  int open(const char* name, int entry = 0) const {
    WindowRequest request;
    request.object = item;
    request.groupEntry = entry;
    request.from = window;
    request.slot = slot;
    return open_registered_window(name, request);
  }
  int refuse(int notice) const {
    show_notice_box(notice, nullptr);
    return 0;
  }
};

// The silent partial runs before a window that needs their figures. None
// runs for a window this version does not have.
void partial_run(int mode, int slot) {
  if (mode == calcProductionRows) {
    for (auto& rows : slots[slot].productRows) rows.clear();
  }
  calcMode = static_cast<std::int16_t>(mode);
  ++calculationRunning;
  run_project_calculation(slot);
  --calculationRunning;
  calcMode = 0;
  finish_deferred_backup(slot);
}

int open_economic_area(const Dispatch& d, bool outputs) {
  const int slot = d.slot;
  const int entry = outputs ? 7 : 8;
  if (slots[slot].detailedWindows) {
    if (group_open(7, slot) || group_open(8, slot)) return d.refuse(noticeSameData);
    return d.open(outputs ? "open_win_eout" : "open_win_einp");
  }
  InputItem* branch = slots[slot].data.itemRoot(11);
  InputItem* area = branch ? branch->firstChild : nullptr;
  if (area && !outputs) area = area->nextSibling;
  if (area) area = area->nextSibling;
  if (!area) return 0;
  int items = 0, rows = 0;
  if (count_group_items(&items, &rows, area->firstChild, 1)) return d.refuse(noticeOtherMode);
  if (outputs && (open_under(9, slot) || group_open(4, slot))) return d.refuse(noticeEconomicGrid);
  if (!outputs && (open_under(1, slot) || open_under(3, slot) || group_open(2, slot) || group_open(3, slot))) {
    return d.refuse(noticeEconomicGrid);
  }
  WindowRequest request;
  request.object = d.item;
  request.first = area->firstChild;
  request.groupEntry = entry;
  request.values[0] = items;
  request.values[1] = rows;
  request.values[2] = 1;
  request.from = d.window;
  request.slot = slot;
  return open_registered_window("open_win_dsp_win3", request);
}

}  // namespace

int has_open_item_window(const InputItem* item, int setupOnly) {
  if (!item) return 0;
  if (setupOnly && item->kind > 8) return 0;
  if (!item->firstChild) return item->window ? 1 : 0;
  for (const InputItem* c = item->firstChild; c; c = c->nextSibling) {
    if (has_open_item_window(c, setupOnly)) return 1;
  }
  return 0;
}

int is_table_editor_open(int k, int t, int economicFlag, int slot) {
  if (slot < 0 || slot >= slotCount) return 0;
  auto open = [slot](int entry) { return group_open(entry, slot); };
  if ((k == 0 || k == 5) && open(1)) return 1;
  if ((k == 0 || k == 9) && open(2)) return 1;
  if ((k == 0 || k == 10) && open(3)) return 1;
  if ((k == 0 || k == 11) && open(4)) return 1;
  if ((k == 0 || (k == 13 && t == 1)) && open(5)) return 1;
  if ((k == 0 || (k == 13 && (t == 2 || t == 3))) && open(6)) return 1;
  if (economicFlag) {
    t = k == 9 || k == 10 ? 3 : k == 11 ? 2 : 0;
    k = 17;
  }
  if ((k == 0 || (k == 17 && t == 2)) && open(7)) return 1;
  if ((k == 0 || (k == 17 && t == 3)) && open(8)) return 1;
  if ((k == 0 || (k == 17 && t == 5)) && open(9)) return 1;
  return 0;
}

int count_group_items(int* itemCount, int* rowCount, const InputItem* first, int rowsPerLeaf) {
  for (const InputItem* item = first; item; item = item->nextSibling) {
    if (item->window) return 1;
    ++*itemCount;
    *rowCount += item->firstChild ? 1 : rowsPerLeaf;
    if (count_group_items(itemCount, rowCount, item->firstChild, rowsPerLeaf)) return 1;
  }
  return 0;
}

const char* node_window_name(const InputItem* item, int slot) {
  if (!item) return "";
  const bool classic = slots[slot].detailedWindows != 0;
  const int k0 = item->key[0];
  const int k1 = item->key[1];
  switch (item->kind) {
    case 1: return "open_win_pid";
    case 2: return "open_win_phor";
    case 3: return "open_win_prod";
    case 4: return "open_win_curr";
    case 5: return classic ? "open_win_cc" : "open_win_ccho";
    case 6: return "open_win_infl";
    case 7: return "open_win_jv";
    case 8: return "open_win_disc";
    case 9: return classic ? "open_win_inv" : "open_win_inho";
    case 10: return classic ? "open_win_pcost" : "open_win_pcho";
    case 11:
      if (slots[slot].data.image.lastProductDerived == 1 && k0 == slots[slot].data.productCount()) {
        return "open_win_cdm_win2";
      }
      return classic ? "open_win_sales" : "open_win_shor";
    case 12: return "open_win_nwc";
    case 13:
      if (k0 == 1) return classic ? (k1 <= 21 ? "open_win_equ" : "open_win_subs") : "open_win_ehor";
      if (k0 == 2 || k0 == 3) return classic ? "open_win_loan" : "open_win_loho";
      if (k0 == 4) return "open_win_dist";
      return "";
    case 15: return k0 == 1 ? "open_win_taxes" : k0 == 2 ? "open_win_allo" : k0 == 3 ? "open_win_dadj" : "";
    case 16: return "open_win_stb";
    case 17:
      switch (k0) {
        case 1: return "open_win_eglo";
        case 2: return classic ? "open_win_eout" : "open_win_dsp_win3";
        case 3: return k1 == 3 ? "open_win_etax" : classic ? "open_win_einp" : "open_win_dsp_win3";
        case 4: return "open_win_eflo";
        case 5: return k1 == 5 ? "open_win_eemp" : classic ? "open_win_eind" : "open_win_eiho";
        default: return "";
      }
    default: return "";
  }
}

int open_node_window(InputItem* item, VgmWidget* projectWindow) {
  const int slot = slot_of_widget(projectWindow);
  if (!item || slot < 0) return 0;
  ProjectSlot& s = slots[slot];
  const Dispatch d{item, projectWindow, slot};
  const bool G = is_table_editor_open(0, 0, 0, slot) != 0;
  const bool S = has_open_item_window(s.data.inputRoot, 1) != 0;
  const bool W = has_open_item_window(s.data.inputRoot, 0) != 0;
  const bool C = group_open(1, slot);
  const bool classic = s.detailedWindows != 0;
  const int k0 = item->key[0];
  const int k1 = item->key[1];
  const char* name = node_window_name(item, slot);
  auto standard = [&]() {
    if (item->window || (!G && !W)) return d.open(name);
    return d.refuse(noticeSameData);
  };

  switch (item->kind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8: return standard();
    case 5:
      if (classic) return standard();
      if (C || (!W && !G)) return d.open(name, 1);
      return d.refuse(noticeOtherMode);
    case 9:
      if (S) return d.refuse(noticeSameData);
      if (classic) return group_open(2, slot) ? d.refuse(noticeSameData) : d.open(name);
      return open_under(1, slot) ? d.refuse(noticeOtherMode) : d.open(name, 2);
    case 10:
      if (S || open_under(4, slot)) return d.refuse(noticeSameData);
      if (classic) {
        if (group_open(3, slot)) return d.refuse(noticeSameData);
        if (!s.resultsValid && window_available(name)) partial_run(calcProductionRows, slot);
        return d.open(name);
      }
      return open_under(3, slot) ? d.refuse(noticeOtherMode) : d.open(name, 3);
    case 11:
      if (S || open_under(4, slot)) return d.refuse(noticeSameData);
      if (s.data.image.lastProductDerived == 1 && k0 == s.data.productCount()) {
        if (window_available(name)) partial_run(calcDeriveProduct, slot);
        return d.open(name);
      }
      if (classic) return group_open(4, slot) ? d.refuse(noticeSameData) : d.open(name);
      return open_under(9, slot) ? d.refuse(noticeOtherMode) : d.open(name, 4);
    case 12:
      if (S || open_under(3, slot) || open_under(9, slot) || group_open(3, slot) || group_open(4, slot)) {
        return d.refuse(noticeWorkingCapital);
      }
      return d.open(name);
    case 13:
      if (S) return d.refuse(noticeSameData);
      if (k0 == 1) {
        if (classic) return group_open(5, slot) ? d.refuse(noticeSameData) : d.open(name);
        return open_under(17, slot) ? d.refuse(noticeOtherMode) : d.open(name, 5);
      }
      if (k0 == 2 || k0 == 3) {
        if (classic) return group_open(6, slot) ? d.refuse(noticeSameData) : d.open(name);
        return open_under(19, slot) || open_under(20, slot) ? d.refuse(noticeOtherMode) : d.open(name, 6);
      }
      if (k0 == 4) return d.open(name);
      return 0;
    case 14: return d.refuse(noticeNoWindow);
    case 15:
      if (S) return d.refuse(noticeSameData);
      return *name ? d.open(name) : 0;
    case 16:
      if (S) return d.refuse(noticeSameData);
      return d.open(name);
    case 17:
      if (S) return d.refuse(noticeSameData);
      switch (k0) {
        case 1:
        case 4: return d.open(name);
        case 2: return open_economic_area(d, true);
        case 3: return k1 == 3 ? d.open(name) : open_economic_area(d, false);
        case 5:
          if (k1 == 5) return d.open(name);
          if (classic) return group_open(9, slot) ? d.refuse(noticeSameData) : d.open(name);
          return open_under(12, slot) ? d.refuse(noticeOtherMode) : d.open(name, 9);
        default: return 0;
      }
    default: return 0;
  }
}
