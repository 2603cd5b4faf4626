// Where the keys go back to when a window of its own that took them goes
// (a dialog, a message box, a question, the help viewer). Internal to the
// toolkit: the modal runs and the help viewer keep one each.
#pragma once

#include <QPointer>

#include <vector>

class QMdiSubWindow;
class QWidget;

class KeysHolder {
 public:
  // The keys as they stand now, before the window given takes them: the
  // window in front (none when that is the taking window already), the
  // document window active in the main window's work area, and the field
  // that has the keys.
  static KeysHolder taken_now(const QWidget* taking = nullptr);

  // That window in front again (the main window, when it has gone), its
  // document window the active one of the work area (unless a window opened
  // meanwhile, which stays in front), and the keys in the field: the one
  // the window holds now when it lies in that document window, else the
  // field remembered, else the next field of the same document window that
  // takes them. The field remembered may have been disabled on losing the
  // keys (the input line): the main window's own choice then went on to
  // the next field of the work area, another document window's, which came
  // to the front in its place.
  void give_back() const;

 private:
  QMdiSubWindow* document_in(QWidget* window) const;

  QPointer<QWidget> window_;
  QPointer<QMdiSubWindow> document_;
  QPointer<QWidget> field_;
  std::vector<QPointer<QMdiSubWindow>> documents_;  // the work area's windows then
};
