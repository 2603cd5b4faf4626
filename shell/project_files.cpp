/*
 * Carries a project through one slot: the slot is chosen and emptied, filled from a file or a
 * template, given a window and an outline, saved, and emptied again. Opening and creating both
 * start at take_slot, which offers to save and then closes what the slot held before anything new
 * goes in. An opened project is calculated at once when it has its investment branch; a new one is
 * not. Saving a project ends in after_project_saved, which clears the change marks and renews
 * titles and menus. Closing tells a refusal by its return value and the shared closeReason, which
 * callers put back to closeIdle.
 */
#include "shell/project_files.h"

#include <strings.h>
#include <chrono>
#include <cstdint>
#include <filesystem>

#include "engine/calc_run.h"
#include "framework/close_protocol.h"
#include "framework/comparison_columns.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/comparison_matrix.h"
#include "model/folders.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/records/currency_record.h"
#include "model/results_validity.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "shell/file_dialogs.h"
#include "shell/project_window.h"
#include "shell/shell_state.h"
#include "shell/window_openers.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_start_marks.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

// Both names refer to fields of shellState, so a change made through them is seen wherever
// shellState is read.
int& newProjectCounter = shellState.newProjectCounter;
int (&renamedUnsaved)[5] = shellState.renamedUnsaved;

namespace {

VgmWidget* window_of_slot(int slot) { return static_cast<VgmWidget*>(projectViews[slot].projectWindow); }

void set_busy(int slot, int busy) {
  if (VgmWidget* w = window_of_slot(slot)) Vgm_SetWindowCursor(w, busy);
}

// Counts the entries that are set and does not add them up: the values 0, 3, 1 give 2.
int warning_count(int slot) {
  int n = 0;
  for (std::int16_t w : slots[slot].calcWarnings) n += w ? 1 : 0;
  return n;
}

// The calculation after opening a project that holds its investment branch.
void calculate_silently(int slot) {
  ProjectSlot& s = slots[slot];
  const std::uint8_t noKey[8] = {};
  // Tested before the busy cursor is set, so this return has nothing to undo.
  if (!item_exists(kindInvestment, noKey, slot)) return;
  set_busy(slot, 1);
  // A tree that is already there is kept. A newly built one has no outline lines yet, hence
  // resultOutlineFilled goes to 0.
  if (!s.data.resultRoot) {
    Vgm_UpdateDisplay();
    build_result_tree(20, 3, slot);
    derive_result_group_states(s.data.resultRoot);
    s.resultTreeValid = 1;
    s.resultOutlineFilled = 0;
  }
  calcMode = calcSilent;
  const auto start = std::chrono::steady_clock::now();
  // While this counter is above zero, backup_tick writes nothing and only notes that a backup is
  // due.
  ++calculationRunning;
  const bool whole = run_project_calculation(slot);
  --calculationRunning;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  // Milliseconds to minutes: a run of 1500 ms is stored as 0.025.
  s.calcMinutes = static_cast<double>(ms.count()) / 60000.0;
  calcMode = 0;
  reset_result_display_flags(s.data.resultRoot);
  // Only a run that wrote every table gives valid results: one refused, or
  // one that could not write, leaves none.
  if (whole) s.resultsValid = 1;
  resultsRefreshed[slot] = 0;
  refresh_result_charts();
  if (const int n = warning_count(slot); n > 0 && window_available(WindowKind::warnings)) {
    Vgm_Beep();
    WindowRequest request;
    request.kind = WindowKind::warnings;
    request.slot = slot;
    request.values[0] = n;
    request.from = window_of_slot(slot);
    open_window(request);
  }
  set_busy(slot, 0);
  // Must follow the lowering of calculationRunning: a backup that fell due during the run is
  // written here, when the tables are no longer changing.
  finish_deferred_backup(slot);
}

// The outline of a project just read or made: its root line with the
// first level below it, placed in the middle.
void fill_outline(int slot) {
  ProjectSlot& s = slots[slot];
  VgmWidget* outline = projectViews[slot].outline;
  InputItem* root = s.data.inputRoot;
  if (!outline || !root) return;
  // The outline's user data is its current line, which activate_current_line acts on; clearing it
  // keeps a line of earlier content from being used.
  Vgm_SetUserData(outline, nullptr);
  VgmLine* line = Tkit_TreeAddLine(outline, nullptr, "", root);
  projectViews[slot].outlineRoot = line;
  // The link goes both ways: the line carries the item as its data, and the item points back to
  // its line.
  root->outlineLine = line;
  Tkit_TreeSetCursor(outline, line);
  store_current_line(outline, line, slot);
  // refresh_outline_branch returns at once for an item not marked expanded, so the root has to be
  // marked before the call.
  if (root->firstChild && root->stateIcon != 1) root->stateIcon = 1;
  refresh_outline_branch(line, slot);
  centre_outline_root(line, outline);
}

// Empties the slot for a new project: asks to save what it holds first.
// A window of its project that stays open (the user answered Cancel, or an
// entry it refused stands) keeps the project in its place: its windows
// show the project's items, which the new project would free.
int take_slot(int* slot) {
  int n = -1;
  if (!choose_free_slot(&n) || n < 0) return 0;
  if (slots[n].inUse()) {
    // The question is asked here, so close_projects is called with ask 0 and the user does not get
    // it twice.
    if (!ask_to_save_project(n)) return 0;
    if (!close_projects(0, 0, 1, n)) {
      // After a veto close_projects returns with closeReason still at closeVetoed; left so, it
      // would colour the next closing of a window.
      closeReason = closeIdle;
      return 0;
    }
    Vgm_UpdateDisplay();
  }
  *slot = n;
  return 1;
}

}  // namespace

std::string join_path(const std::string& folder, const std::string& fileName) {
  // Both "/a" and "/a/" with "b.Q30" give "/a/b.Q30"; an empty folder gives the bare file name,
  // not a path at the root.
  if (folder.empty()) return fileName;
  return folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
}

std::string canonical_path(const std::string& path) {
  std::error_code ec;
  // Resolves links and ".." in the part of the path that exists, so two spellings of one file
  // compare equal. The error_code forms report a failure without throwing, and the path then comes
  // back as it was given.
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  return ec ? path : p.string();
}

void split_path(const std::string& path, std::string* folder, std::string* fileName) {
  // "/a/b.Q30" gives "/a/" and "b.Q30"; without a slash the folder is empty. Either output pointer
  // may be null.
  const std::size_t cut = path.find_last_of('/');
  if (folder) *folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  if (fileName) *fileName = cut == std::string::npos ? path : path.substr(cut + 1);
}

// The slot given as except is left out of the search; -1 leaves none out.
int slot_holding_file(const std::string& path, int except) {
  const std::string wanted = canonical_path(path);
  for (int n = 0; n < slotCount; ++n) {
    if (n == except || !slots[n].inUse()) continue;
    if (canonical_path(join_path(slots[n].folder, slots[n].fileName)) == wanted) return n;
  }
  return -1;
}

void take_read_project(int slot, const std::string& path, const std::string& templateFile) {
  ProjectSlot& s = slots[slot];
  std::string name = templateFile;
  // A leading "R" marks a file of the second type. The name is turned to its "Q" form before the
  // lookup below, and fromRFile later makes open_project_file rename the project.
  if (!name.empty() && name[0] == 'R') {
    s.fromRFile = 1;
    name[0] = 'Q';
  }
  const std::size_t dot = name.find('.');
  const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  // Index 0 means that the file gave none: it is looked up by base name among templates 1 to 20,
  // ignoring case, and stays 1 when no name matches. Any other index is kept as read.
  if (s.data.image.templateIndex == 0) {
    s.data.image.templateIndex = 1;
    for (int k = 1; k <= 20; ++k) {
      if (strcasecmp(base.c_str(), template_base_name(k).c_str()) == 0)
        s.data.image.templateIndex = static_cast<std::uint8_t>(k);
    }
  }
  s.templateName = base;
  split_path(path, &s.folder, &s.fileName);
}

void tell_read_failure(int result, ProjectFileDamage damage, const char* file, bool asNotice) {
  const auto show = asNotice ? show_notice_box : show_error_box;
  // Without a named damage the message follows from result and takes the file name. With one, the
  // whole text is composed first and passed as the argument of messageGivenText.
  if (damage == ProjectFileDamage::none) {
    show(read_error_message(result), file);
    return;
  }
  show(messageGivenText, project_read_failure_text(result, damage, file).c_str());
}

int open_project_file(const char* path, int withDialog) {
  Vgm_StartMark("open");
  const bool byPath = path && *path;
  if (byPath) {
    bool any = false;
    const std::string wanted = canonical_path(path);
    for (int n = 0; n < slotCount; ++n) {
      if (!slots[n].inUse()) continue;
      if (canonical_path(join_path(slots[n].folder, slots[n].fileName)) != wanted) continue;
      any = true;
      if (VgmWidget* w = window_of_slot(n)) Vgm_ActivateWindow(w);
    }
    // The project is already open and its window has been brought to the front. No slot was
    // filled, hence -1, and nothing was closed to make room.
    if (any) return -1;
  } else if (!withDialog) {
    return -1;
  }
  int slot = -1;
  if (!take_slot(&slot)) return -1;
  std::string readPath;
  if (byPath) {
    std::string templateFile;
    ProjectFileDamage damage = ProjectFileDamage::none;
    const int e = read_project_file(path, &templateFile, slot, &damage);
    if (e != projectFileRead) {
      tell_read_failure(e, damage, path, false);
      // Empties the slot again, so that nothing of a half-read project stays in it.
      free_slot_data(0, slot);
      return -1;
    }
    take_read_project(slot, path, templateFile);
  } else {
    std::string chosen;
    const int r = run_project_file_dialog(&chosen, 0, slot);
    // A result in the range of slot numbers names a slot to show instead of reading a file. Result
    // 5 goes on with the project now in the slot taken above; other results end the command.
    if (r >= 0 && r < slotCount) {
      if (r != currentSlot) {
        if (VgmWidget* w = window_of_slot(r)) Vgm_ActivateWindow(w);
      }
      return r;
    }
    if (r != 5) {
      if (!slots[slot].inUse()) free_slot_data(0, slot);
      return -1;
    }
  }

  ProjectSlot& s = slots[slot];
  Vgm_UpdateDisplay();
  // An imported predecessor project stays new and changed until saved.
  const bool imported = !byPath && s.isNew;
  s.isNew = imported ? 1 : 0;
  // Its results are those of its first calculation, below.
  results_no_longer_hold(s, StaleCause::projectChanged);
  s.currentInputItem = nullptr;
  // The window puts the path that was read into the recent files; a file
  // of the second type is renamed only afterwards.
  if (!open_project_window(slot)) {
    free_slot_data(0, slot);
    return -1;
  }
  // Only the name in memory changes: "plan.R30" becomes "plan.Q30", and "a.b.R30" becomes
  // "a.b.Q30" since the last dot counts. renamedUnsaved makes save_project_command ask before it
  // replaces a file of that name.
  if (s.fromRFile) {
    const std::size_t dot = s.fileName.rfind('.');
    s.fileName = (dot == std::string::npos ? s.fileName : s.fileName.substr(0, dot)) + ".Q30";
    renamedUnsaved[slot] = 1;
  } else {
    renamedUnsaved[slot] = 0;
  }
  s.modified = imported ? 1 : s.fromRFile;
  currentSlot = slot;
  fill_outline(slot);
  VgmWidget* window = window_of_slot(slot);
  set_view_title(window, 1);
  set_project_caption(window);
  calculate_silently(slot);
  // The calculation updates the display and can open the warnings window, so the project window is
  // tested before its menus are touched.
  if (Vgm_WindowExists(window)) rebuild_menus(window);
  return slot;
}

int new_project(const char* path) {
  int slot = -1;
  if (!take_slot(&slot)) return -1;
  const int templateNumber = open_window(WindowKind::templateChooser, nullptr, slot);
  // Cancelling the chooser does not bring back a project that take_slot closed to make room.
  if (templateNumber == 0) return -1;
  ProjectSlot& s = slots[slot];
  currentSlot = slot;
  // Has to be set before open_project_window, which sets titles and the recent files for projects
  // that are not new; here the titles follow at the end.
  s.isNew = 1;
  s.fromRFile = 0;
  renamedUnsaved[slot] = 0;
  VgmWidget* window = open_project_window(slot);
  if (!window) return 0;
  s.modified = 1;
  results_no_longer_hold(s, StaleCause::projectChanged);
  s.currentInputItem = nullptr;
  init_project_header(s.data, slot);
  make_currency_table(s.data);
  s.data.image.templateIndex = static_cast<std::uint8_t>(templateNumber);
  // The loaders get a pointer into this copy, which stays valid whatever they write to the slot's
  // own templateName.
  const std::string templateName = s.templateName;
  if (!load_item_definitions(templateName.c_str(), slot)) {
    // The data goes before the window, so the window's closing callback finds the unfinished
    // project already emptied.
    free_slot_data(0, slot);
    Vgm_CloseWindow(window);
    return 0;
  }
  if (s.hasExtraRecords) load_item_structure(s.templateText.c_str(), slot);
  if (!load_result_definitions(templateName.c_str(), slot)) {
    free_slot_data(0, slot);
    Vgm_CloseWindow(window);
    return 0;
  }
  s.data.image.templateKind = s.templateKindNow;
  s.data.description = std::string();
  s.data.products.assign(20, ProductRecord{});
  if (path && *path) split_path(path, &s.folder, &s.fileName);
  // Needed before fill_outline, which marks the root as expanded only when it has a child.
  create_item_branch(kindIdentification, 0, slot);
  fill_outline(slot);
  set_view_title(window, 1);
  set_project_caption(window);
  rebuild_menus(window);
  return slot;
}

// Slots out of range or not in use are passed over and count as closed. With all set, projects
// closed before a refusal stay closed.
int close_projects(int ask, int all, int closeWindow, int slot) {
  const int first = all ? 0 : slot;
  const int last = all ? slotCount - 1 : slot;
  for (int n = first; n <= last; ++n) {
    if (n < 0 || n >= slotCount || !slots[n].inUse()) continue;
    ProjectSlot& s = slots[n];
    batchMode = 1;
    // The project's other windows are closed before the question to save, so that entries still
    // open in them are settled first. A refusal shows as closeVetoed after the three calls, and
    // the project then stays in its slot.
    closeReason = closeCancel;
    close_special_windows(n);
    Vgm_UpdateDisplay();
    close_item_windows(s.data.inputRoot);
    Vgm_UpdateDisplay();
    close_result_windows(s.data.resultRoot);
    Vgm_UpdateDisplay();
    batchMode = 0;
    if (closeReason == closeVetoed) return 0;
    VgmWidget* window = window_of_slot(n);
    if (window) Vgm_ActivateWindow(window);
    if (!s.resultsValid && s.viewMode > 1) set_view_mode(n, 1);
    if (ask && !ask_to_save_project(n)) {
      closeReason = closeIdle;
      return 0;
    }
    std::error_code ec;
    // Comes after the question, when the project has been saved or given up, and before the slot's
    // data is freed. A backup that does not exist raises no error.
    std::filesystem::remove(backup_file_path(n), ec);
    free_slot_data(1, n);
    if (compareMatrix) {
      for (ComparisonEntry& entry : *compareMatrix) entry.cells[static_cast<std::size_t>(n)] = ComparisonCell{};
    }
    compareSelected[n] = 0;
    renamedUnsaved[n] = 0;
    // closeReason is still closeCancel here, so the window's closing callback calls close_projects
    // with ask 0 and no second question appears.
    if (closeWindow && window && Vgm_WindowExists(window)) Vgm_CloseWindow(window);
    closeReason = closeIdle;
  }
  return 1;
}

int ask_to_save_project(int slot) {
  ProjectSlot& s = slots[slot];
  if (!s.modified) return 1;
  Vgm_UpdateDisplay();
  const int answer = ask_yes_no_cancel(messageStoreChanges, s.fileName.c_str());
  // Answer 3 lets the caller go on without saving, 2 leads to the save dialog, and any other
  // answer stops the caller.
  if (answer == 3) return 1;
  if (answer != 2) return 0;
  const bool wasNew = s.isNew != 0;
  std::string path;
  if (run_project_file_dialog(&path, 1, slot) < 0) return 0;
  (void)wasNew;
  after_project_saved(slot, join_path(s.folder, s.fileName));
  return 1;
}

void after_project_saved(int slot, const std::string& path) {
  ProjectSlot& s = slots[slot];
  s.modified = 0;
  renamedUnsaved[slot] = 0;
  add_recent_file(path.c_str());
  if (VgmWidget* w = window_of_slot(slot)) {
    set_view_title(w, s.viewMode);
    set_project_caption(w);
    rebuild_menus(w);
  }
  // The file may have a new name: every window of the project says so.
  refresh_project_captions(slot);
}

int save_project_command(int slot) {
  if (slot < 0 || slot >= slotCount || !slots[slot].inUse()) return 0;
  ProjectSlot& s = slots[slot];
  // A new project has no file of its own yet, so a plain save has to ask for a name.
  if (s.isNew) return save_project_as(slot);
  const std::string path = join_path(s.folder, s.fileName);
  // ask_ok_cancel returns 0 for consent. The question comes up only when, say, "plan.R30" was
  // opened as "plan.Q30" and a file "plan.Q30" already exists.
  if (renamedUnsaved[slot] && std::filesystem::exists(path) && ask_ok_cancel(messageReplaceFile, path.c_str()) != 0)
    return 0;
  if (!save_project(slot)) return 0;
  after_project_saved(slot, path);
  return 1;
}

int save_project_as(int slot) {
  if (slot < 0 || slot >= slotCount || !slots[slot].inUse()) return 0;
  std::string path;
  if (run_project_file_dialog(&path, 1, slot) < 0) return 0;
  after_project_saved(slot, join_path(slots[slot].folder, slots[slot].fileName));
  return 1;
}

// Does not go through after_project_saved: the project keeps its change mark, since a template
// does not replace its own file.
int save_as_template(int slot) {
  if (slot < 0 || slot >= slotCount || !slots[slot].inUse()) return 0;
  std::string path;
  return run_project_file_dialog(&path, 2, slot) >= 0 ? 1 : 0;
}

void exit_program() {
  closeReason = closeIdle;
  if (!close_projects(1, 1, 1, 0)) {
    closeReason = closeIdle;
    return;
  }
  // The questions have been answered by now; under closeCancel a project window's closing callback
  // asks nothing more.
  closeReason = closeCancel;
  if (VgmWidget* main = Vgm_MainWindow()) Vgm_CloseWindow(main);
}

int save_backup_quietly(int slot) {
  const std::string path = backup_file_path(slot);
  // An empty backup path counts as not written, and no write is tried.
  return !path.empty() && write_project_file(path.c_str(), slot) ? 1 : 0;
}
