// The common file dialog: Qt's own dialog (not the platform's), run as a
// modal window of the toolkit, so that the modal hook sees it and tests can
// answer it offscreen.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct VgmWidget;

struct TkitFileFilter {
  std::string description;
  std::string pattern;  // one or more patterns separated by blanks
};

struct TkitFileDialogSpec {
  int save = 0;  // 1 a save dialog
  std::string title;
  std::string folder;    // empty: the dialog's own choice
  std::string fileName;  // preset name
  std::vector<TkitFileFilter> filters;
  // The help key (F1) in the dialog calls it; none: the key does nothing.
  std::function<void()> help;
};

// Runs the dialog; 1 with the chosen path, 0 when cancelled.
int Tkit_RunFileDialog(const TkitFileDialogSpec& setup, std::string* path);

// ---- for the modal hook -------------------------------------------------------------
int Tkit_IsFileDialog(const VgmWidget* window);
// What the open dialog was given.
const TkitFileDialogSpec* Tkit_FileDialogSpec(const VgmWidget* window);
// Chooses the path as the user would; Vgm_EndModal(window, 0) cancels.
void Tkit_FileDialogChoose(VgmWidget* window, const char* path);
