/*
 * Runs a file dialog from a caller's record, through the hook if one is set and otherwise through
 * Qt's modal dialogs; both answers pass the same last test before the caller's path is written.
 */
#include "toolkit/gui/gw_file_dialog.h"

#include "toolkit/gui/widget_impl.h"

#include <QFileDialog>
#include <QStringList>

namespace {
GwFileDialogHook fileDialogHook = nullptr;
}

void Gw_FileDialogInit(GwFileDialog* dialog) {
  // A fresh record also drops the filters of an earlier run, which would otherwise pile up.
  if (dialog) *dialog = GwFileDialog{};
}

void Gw_FileDialogAddFilter(GwFileDialog* dialog, const char* description, const char* pattern,
                            const char* fileType) {
  if (!dialog) return;
  // A std::string cannot be built from null, so null texts become empty and a null pattern matches
  // every file.
  dialog->filters.push_back({description ? description : "", pattern ? pattern : "*", fileType ? fileType : ""});
}

void Gw_SetFileDialogHook(GwFileDialogHook hook) { fileDialogHook = hook; }

int Gw_FileDialogRun(GwFileDialog* dialog, std::string* path) {
  if (!dialog) return 0;
  std::string chosen;
  int ok = 0;
  if (fileDialogHook) {
    ok = fileDialogHook(dialog, &chosen);
  } else {
    QStringList filters;
    for (const auto& f : dialog->filters) {
      // "*.*" means every file, also those without a dot.
      QString pattern = f.pattern == "*.*" ? QStringLiteral("*") : qt_text(f.pattern);
      // Qt reads the pattern from the parentheses, as in "Pages (*.q30)".
      filters << qt_text(f.description) + " (" + pattern + ")";
    }
    QString start = qt_text(dialog->folder);
    if (!dialog->fileName.empty()) start += "/" + qt_text(dialog->fileName);
    QString result = dialog->save
                         ? QFileDialog::getSaveFileName(main_qt_window(), qt_text(dialog->title), start,
                                                        filters.join(";;"))
                         : QFileDialog::getOpenFileName(main_qt_window(), qt_text(dialog->title), start,
                                                        filters.join(";;"));
    ok = result.isEmpty() ? 0 : 1;
    chosen = ansi_text(result);
  }
  // A hook's 1 with an empty path counts as cancelled; *path then keeps its old value.
  if (!ok || chosen.empty()) return 0;
  if (path) *path = chosen;
  return 1;
}
