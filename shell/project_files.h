// The life of a project in its slot: opening a project file, creating a
// project from a template, saving, closing and the backup.
#pragma once

#include <string>

enum class ProjectFileDamage : int;

// Opens the file at path (or, without one and with withDialog, the file
// chosen in the open dialog); the slot used, -1 when nothing was opened.
// Installed as the shell's openProjectFile hook.
int open_project_file(const char* path, int withDialog);
// A new project from the template chooser; the slot, 0 when the template
// fails to load, -1 when cancelled.
int new_project(const char* path);
// 1 when every project concerned was closed, 0 when the user stopped it.
int close_projects(int ask, int all, int closeWindow, int slot);
// 1 when the caller may go on (saved, unchanged, or not to be saved).
int ask_to_save_project(int slot);

// Save (command 13): to the project's own file.
int save_project_command(int slot);
// Save as (command 14) and save as template (command 15).
int save_project_as(int slot);
int save_as_template(int slot);
// Exit (command 16): closes every project, asking to save, then the main
// window; stops at the first refusal.
void exit_program();
// After a successful save under path: not modified, first in the recent
// files, the title of the view.
void after_project_saved(int slot, const std::string& path);

// The backup written without a message; 1 when written.
int save_backup_quietly(int slot);
// folder (with or without its closing separator) and file name.
std::string join_path(const std::string& folder, const std::string& fileName);
// The absolute, canonical form of a path (as far as it exists).
std::string canonical_path(const std::string& path);
// The slot whose project file is path; -1 when none.
int slot_holding_file(const std::string& path, int except);
// Splits a path into its folder (with the closing separator) and file name.
void split_path(const std::string& path, std::string* folder, std::string* fileName);
// A refused read told: message 36 + result with the file's name (an error
// box, or with asNotice a notice), and under it what the reader found wrong
// when it could name it.
void tell_read_failure(int result, ProjectFileDamage damage, const char* file, bool asNotice);
// After a read: the template name's "R", templateIndex, templateName,
// fileName and folder of the slot.
void take_read_project(int slot, const std::string& path, const std::string& templateFile);

// Counts new projects over the program's life ("PROJECT<n>.Q30").
extern int& newProjectCounter;
// A project read from a file of the second type was renamed to ".Q30" and
// not saved since: its first save asks before replacing an existing file.
extern int (&renamedUnsaved)[5];
