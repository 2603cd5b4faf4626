#include "toolkit/gui/tkit_file_dialog.h"

#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/widget_impl.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeySequence>
#include <QShortcut>
#include <QTreeView>

#include <memory>

namespace {

struct OpenDialog {
  VgmWidget* window = nullptr;
  const TkitFileDialogSpec* setup = nullptr;
  std::string chosen;
};
std::vector<OpenDialog*> openDialogs;

OpenDialog* find(const VgmWidget* window) {
  for (OpenDialog* d : openDialogs) {
    if (d->window == window) return d;
  }
  return nullptr;
}

// A path typed and taken by Return closes the dialog while its name
// completion's list is still open. The main window's activation then comes
// while Qt counts that list as open and is dropped: no window of the
// program is active, and no field hears the focus leave it, so a value
// typed and left by Tab is lost (and Tab no longer selects the next
// field's text). The list is closed before the dialog goes.
class FileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  void done(int result) override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QFileDialog::done(result);
  }
};

// The detail list's size, type and date columns as wide as what they show
// ("20....KiB" read in a column of a fixed width); the name takes the rest.
void fit_detail_columns(QFileDialog* dialog) {
  auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!details) return;
  QHeaderView* header = details->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column)
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

QString filter_text(const TkitFileFilter& f) {
  return qt_text(f.description) + QStringLiteral(" (") + QString::fromLatin1(f.pattern.c_str()) + QStringLiteral(")");
}

}  // namespace

int Tkit_RunFileDialog(const TkitFileDialogSpec& setup, std::string* path) {
  auto* dialog = new FileDialog(main_qt_window());
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setAcceptMode(setup.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(setup.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The program asks its own "replace?" question once the name is taken
  // (with the extension it adds); the dialog's own would ask it twice.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog->setWindowTitle(qt_text(setup.title));
  QStringList filters;
  for (const TkitFileFilter& f : setup.filters) filters << filter_text(f);
  if (!filters.isEmpty()) dialog->setNameFilters(filters);
  if (!setup.folder.empty()) dialog->setDirectory(qt_text(setup.folder));
  if (!setup.fileName.empty()) dialog->selectFile(qt_text(setup.fileName));
  fit_detail_columns(dialog);
  if (setup.help) {
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    QObject::connect(helpKey, &QShortcut::activated, dialog, [&setup] { setup.help(); });
  }

  auto owned = std::make_unique<VgmWidget>();
  VgmWidget* w = owned.get();
  w->cls = VgmClass_Window;
  w->name = "FileDialog";
  w->window = w;
  w->win = std::make_unique<VgmWindowState>();
  w->win->type = 1;
  bind_widget(w, dialog, dialog);
  register_window(std::move(owned));

  OpenDialog record{w, &setup, {}};
  openDialogs.push_back(&record);
  QObject::connect(dialog, &QFileDialog::accepted, dialog, [&record, dialog] {
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty()) return;
    record.chosen = ansi_text(files.first());
    Vgm_EndModal(record.window, 1);
  });
  QObject::connect(dialog, &QFileDialog::rejected, dialog, [w] { Vgm_EndModal(w, 0); });
  int code = Vgm_RunModal(w);
  std::erase(openDialogs, &record);
  std::string chosen = record.chosen;
  if (Vgm_WindowExists(w)) destroy_window(w);
  if (code != 1 || chosen.empty()) return 0;
  if (path) *path = chosen;
  return 1;
}

int Tkit_IsFileDialog(const VgmWidget* window) { return find(window) ? 1 : 0; }

const TkitFileDialogSpec* Tkit_FileDialogSpec(const VgmWidget* window) {
  OpenDialog* d = find(window);
  return d ? d->setup : nullptr;
}

void Tkit_FileDialogChoose(VgmWidget* window, const char* path) {
  OpenDialog* d = find(window);
  if (!d || !path) return;
  d->chosen = path;
  Vgm_EndModal(window, 1);
}
