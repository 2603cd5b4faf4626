// Choosing a template for a new project, the project file dialogs and what
// happens to the file chosen in them, and the user-template writer.
#pragma once

#include <cstdio>
#include <string>

#include "framework/window_registry.h"

struct InputItem;
struct VgmWidget;

// ---- templates -------------------------------------------------------------------
// The name of built-in template k (1..20): "Q3_IND", ..., "Q3_S07" ...
std::string template_base_name(int k);
// The template chooser for the request's slot: it opens with the template
// number of the choice, 0 when cancelled, and sets the slot's fileName,
// templateName, templateText, hasExtraRecords and templateKindNow.
extern const WindowModule templateChooser;
// The text of a row of the open chooser's list (empty beyond its entries).
std::string template_list_text(VgmWidget* chooser, int row);

// ---- the file dialogs --------------------------------------------------------------
// Modes: 0 open, 1 save as, 2 save as template. File types: 0 ".Q30",
// 1 ".R30", 2 a predecessor pair, 7 ".Q3N", 8 any file.
std::string file_type_extension(int type);
// The length of the chosen path (0: cancelled); the path and its type.
int choose_project_file(int mode, std::string* path, int* type, int slot);
// The help context of the project file dialog of the mode (0 open, 1 save
// as, 2 save as template): its window kind, then two numbers of their own.
int project_file_help_context(int mode);
// -1 cancelled or failed; else what process_chosen_file gives.
int run_project_file_dialog(std::string* path, int mode, int slot);
// 0..4: already loaded in that slot; 5: done; -1: refused or failed.
int process_chosen_file(int mode, const std::string& path, int type, int slot);

// ---- user templates -----------------------------------------------------------------
// 0 written; 7 the file cannot be made; another code when writing failed.
int write_user_template(const char* path, const char* templateName, int templateNumber, int slot);
// The records of a chain (write_template_branch) and of one item, appended
// to the file's bytes; count grows by each record.
int write_template_branch(const InputItem* first, std::string* file, int* count, int lastProduct, int slot);
int write_template_record(const InputItem* item, std::string* file, int* count, int lastProduct, int slot);
