// The file dialog: a record with a title, a start folder, a file name and
// filters, run modally. Tests answer it with a hook.
#pragma once

#include <string>
#include <vector>

struct GwFileDialog {
  struct Filter {
    std::string description;
    std::string pattern;   // "*.*", "*.q30"
    std::string fileType;  // "????": any
  };
  std::string title;
  std::string folder;
  std::string fileName;
  std::vector<Filter> filters;
  int save = 0;  // 1: choose a file to write
};

void Gw_FileDialogInit(GwFileDialog* dialog);
void Gw_FileDialogAddFilter(GwFileDialog* dialog, const char* description, const char* pattern,
                            const char* fileType);
// 1 and the chosen path, or 0 when cancelled.
int Gw_FileDialogRun(GwFileDialog* dialog, std::string* path);
// Answers every file dialog in place of the user (null: the real dialog).
using GwFileDialogHook = int (*)(const GwFileDialog* dialog, std::string* path);
void Gw_SetFileDialogHook(GwFileDialogHook hook);
