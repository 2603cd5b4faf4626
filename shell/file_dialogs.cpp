// The project file dialogs (open, save as, save as template) and what
// happens to the file chosen in them.
#include "shell/file_dialogs.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "framework/window_context.h"
#include "framework/window_kinds.h"
#include "model/folders.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "shell/help_commands.h"
#include "shell/predecessor/predecessor_import.h"
#include "shell/project_files.h"
#include "shell/start_resources.h"
#include "toolkit/gui/tkit_file_dialog.h"

namespace {

// One row of the file dialog's filter list: the type number, the number of the text shown for it
// and the blank-separated name patterns.
struct FileType {
  int type;
  int text;
  const char* pattern;
};

// Type 8 shows every file, also those without a dot; type 2 the head file
// of a predecessor pair in either letter case.
constexpr FileType fileTypes[] = {
    {0, 94, "*.Q30"}, {1, 369, "*.R30"}, {2, 95, "??????z ??????Z"}, {7, 100, "*.Q3N"}, {8, 96, "*"},
};

// Gives null for a number without a row. choose_project_file uses the result unchecked, so a type
// it offers needs a row in the table.
const FileType* file_type(int type) {
  for (const FileType& t : fileTypes) {
    if (t.type == type) return &t;
  }
  return nullptr;
}

// The folder is split off first, so that a dot in a folder name does not count. The result starts
// with the last dot: plan.v2.Q30 gives .Q30, plan gives the empty text.
std::string extension_of(const std::string& path) {
  std::string name;
  split_path(path, nullptr, &name);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string work_folder() {
  std::string folder = path_in_folder("", 1);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The folder of the file chosen last in any of the dialogs: the next Open
// starts there, as the user expects after going to another folder once.
std::string lastChosenFolder;

// The error code overload makes a path that cannot be examined count as absent instead of
// throwing; a folder does not count as a file.
bool file_exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string file_type_extension(int type) {
  switch (type) {
    case 0: return ".Q30";
    case 1: return ".R30";
    case 7: return ".Q3N";
    case 8: return ".*";
    default: return std::string();
  }
}

int project_file_help_context(int mode) {
  constexpr int saveAsHelpContext = 180;
  constexpr int saveAsTemplateHelpContext = 181;
  if (mode == 1) return saveAsHelpContext;
  if (mode == 2) return saveAsTemplateHelpContext;
  return kind_number(WindowKind::projectFile);
}

int choose_project_file(int mode, std::string* path, int* type, int slot) {
  static constexpr int openTypes[] = {0, 1, 2, 8};
  TkitFileDialogSpec setup;
  std::vector<int> types;
  if (mode == 0)
    types.assign(std::begin(openTypes), std::end(openTypes));
  else
    types.push_back(mode == 1 ? 0 : 7);
  for (int t : types) {
    const FileType* f = file_type(t);
    setup.filters.push_back({text_by_number(f->text, 0), f->pattern});
  }
  // The default folder serves one dialog only, since the flag is cleared even if the user then
  // cancels. strnlen stops at the end of the array, so a field filled to its last character needs
  // no terminator.
  if (startInDefaultFolder) {
    setup.folder =
        std::string(settings.defaultFolder, ::strnlen(settings.defaultFolder, sizeof settings.defaultFolder));
    startInDefaultFolder = 0;
  }
  const ProjectSlot& s = slots[slot];
  if (mode == 0) {
    setup.title = text_by_number(90, 0);
    if (setup.folder.empty()) setup.folder = lastChosenFolder;
  } else if (mode == 1) {
    setup.save = 1;
    setup.title = text_by_number(98, 0);
    setup.fileName = s.fileName;
    if (!s.isNew) setup.folder = s.folder;
  } else {
    setup.save = 1;
    setup.title = text_by_number(99, 0);
    setup.folder = work_folder();
  }
  setup.help = [mode] { open_help_file(project_file_help_context(mode)); };
  std::string chosen;
  if (!Tkit_RunFileDialog(setup, &chosen) || chosen.empty()) return 0;
  if (path) *path = chosen;
  split_path(chosen, &lastChosenFolder, nullptr);
  int chosenType = mode == 2 ? 7 : 0;
  // An extension picks the type by exact match, letter case included: plan.R30 gives 1 when
  // opening. Type 8 is left out because its .* is a pattern, not an extension. When opening, a
  // name without a dot is taken as the head of a predecessor pair, type 2; an unknown extension
  // stays at type 0, whatever filter was chosen.
  if (mode != 2) {
    const std::string ext = extension_of(chosen);
    bool found = false;
    for (int t : types) {
      if (t <= 7 && !ext.empty() && file_type_extension(t) == ext) {
        chosenType = t;
        found = true;
        break;
      }
    }
    if (!found && mode == 0 && ext.empty()) chosenType = 2;
  }
  if (type) *type = chosenType;
  return static_cast<int>(chosen.size());
}

int run_project_file_dialog(std::string* path, int mode, int slot) {
  std::string chosen;
  int type = 0;
  if (!choose_project_file(mode, &chosen, &type, slot)) return -1;
  if (path) *path = chosen;
  return process_chosen_file(mode, chosen, type, slot);
}

int process_chosen_file(int mode, const std::string& chosen, int type, int slot) {
  ProjectSlot& s = slots[slot];
  std::string path = chosen;
  if (mode == 2) {
    std::string folder;
    split_path(canonical_path(path), &folder, nullptr);
    // The work folder is compared in canonical form and as configured, each ending in a slash like
    // the folder split off the path.
    if (folder != canonical_path(work_folder()) + "/" && folder != work_folder()) {
      show_error_box(messageTemplateOutsideWork, path.c_str());
      return -1;
    }
  }
  if (mode == 1 || mode == 2) {
    if (extension_of(path).empty()) path += file_type_extension(type);
    // Two slots on one file would each overwrite the other's work.
    if (mode == 1) {
      if (int other = slot_holding_file(path, slot); other >= 0) {
        show_error_box(messageFileInUse, path.c_str());
        return -1;
      }
    }
    // Asked after the extension was added, so that the check and the question concern the name
    // that is really written. An answer other than 0 gives up.
    if (file_exists(path) && ask_ok_cancel(messageReplaceFile, path.c_str()) != 0) return -1;
  }
  int e = 0;
  ProjectFileDamage damage = ProjectFileDamage::none;
  std::string templateFile;
  if (mode == 0 && type == 2) {
    // The import names the new project after the head file and leaves it
    // unsaved, so that its first save asks where.
    e = import_predecessor_file(path, slot);
    if (e != 0) {
      show_notice_box(read_error_message(e), text_by_number(1035, 0));
      return -1;
    }
    s.templateName = "Q3_IND";
    s.data.image.templateIndex = 1;
    return 5;
  }
  if (mode == 0) {
    if (int holder = slot_holding_file(path, -1); holder >= 0) return holder;
    e = read_project_file(path.c_str(), &templateFile, slot, &damage);
    if (e == 0) take_read_project(slot, path, templateFile);
  } else if (mode == 1) {
    if (!write_project_file(path.c_str(), slot)) {
      show_error_box(messageFileError, path.c_str());
      return -1;
    }
  } else {
    if (write_user_template(path.c_str(), s.templateName.c_str(), s.data.image.templateIndex, slot) != 0) {
      show_error_box(messageFileError, path.c_str());
      return -1;
    }
  }
  // Only the read in mode 0 can bring an error this far; a failed import or write has already
  // returned. The slot is emptied because a failed read may have left part of a project in it.
  if (e != 0) {
    tell_read_failure(e, damage, text_by_number(1035, 0), true);
    if (mode == 0) free_slot_data(0, slot);
    return -1;
  }
  // Saving as a template leaves the project's name, folder and isNew as they were, so a new
  // project still counts as unsaved.
  if (mode != 2) {
    s.isNew = 0;
    if (mode == 1) {
      split_path(path, &s.folder, &s.fileName);
    }
  }
  return 5;
}
