#include "toolkit/gui/vgm_start_marks.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "toolkit/gui/grid_widget.h"
#include "toolkit/gui/outline_widget.h"

namespace {

bool watching = false;
long long startNs = 0;
std::string exitMark;

long long now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void write_mark(const std::string& name) {
  std::fprintf(stderr, "mark %s %.1f\n", name.c_str(), static_cast<double>(now_ns() - startNs) / 1e6);
  std::fflush(stderr);
  if (!exitMark.empty() && name == exitMark) std::_Exit(0);
}

// The kinds of widget whose first paint is a mark: each top-level window by
// its title, the first grid and the first outline.
std::string mark_of(QWidget* w) {
  if (w->isWindow()) return "window " + w->windowTitle().toStdString();
  if (dynamic_cast<GridWidget*>(w) || (w->parentWidget() && dynamic_cast<GridWidget*>(w->parentWidget()))) {
    return "grid";
  }
  if (dynamic_cast<OutlineWidget*>(w) || (w->parentWidget() && dynamic_cast<OutlineWidget*>(w->parentWidget()))) {
    return "outline";
  }
  return {};
}

class StartMarkWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
    const std::string mark = mark_of(static_cast<QWidget*>(object));
    if (mark.empty() || !seen_.insert(mark).second) return false;
    // Marked as the paint begins: a nested event loop (a busy run that
    // updates the display) delivers no timer that would mark it later.
    write_mark(mark);
    return false;
  }

 private:
  std::set<std::string> seen_;
};

}  // namespace

void Vgm_WatchStartMarks(QApplication* application) {
  const char* marks = std::getenv("VARNOK_START_MARKS");
  if (marks == nullptr || application == nullptr) return;
  watching = true;
  exitMark = marks;
  const char* t0 = std::getenv("VARNOK_START_T0");
  startNs = t0 != nullptr ? std::atoll(t0) : now_ns();
  application->installEventFilter(new StartMarkWatch(application));
}

void Vgm_StartMark(const char* name) {
  if (watching && name != nullptr) write_mark(name);
}
