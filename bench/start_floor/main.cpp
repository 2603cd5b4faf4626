// varnok-start-floor: the floor of the start-up benchmark, a minimal Qt
// Widgets program that shows one window. It writes "mark window floor
// MILLISECONDS" to standard error once that window has been painted,
// counted from VARNOK_START_T0 (nanoseconds of the system clock) as the
// program's own marks are, and ends.
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

long long now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class FloorWindow : public QWidget {
 public:
  explicit FloorWindow(long long start) : start_(start) {}

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Paint && !painted_) {
      // Marked as the paint begins, as the program's own marks are.
      painted_ = true;
      std::fprintf(stderr, "mark window floor %.1f\n", static_cast<double>(now_ns() - start_) / 1e6);
      std::fflush(stderr);
      std::_Exit(0);
    }
    return QWidget::event(e);
  }

 private:
  long long start_;
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const char* t0 = std::getenv("VARNOK_START_T0");
  const long long start = t0 != nullptr ? std::atoll(t0) : now_ns();
  QApplication application(argc, argv);
  FloorWindow window(start);
  window.setWindowTitle("floor");
  window.resize(480, 280);
  window.show();
  return QApplication::exec();
}
