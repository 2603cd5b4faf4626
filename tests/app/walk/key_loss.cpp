#include "key_loss.h"

#include <chrono>
#include <csignal>

#include "desktop.h"

namespace walk {

namespace {

// How long the program stands still each time: long enough that the keys
// and pings the walk sends meanwhile pile up in front of its event loop.
constexpr auto stopMoment = std::chrono::milliseconds(1500);

// The xdotool arguments ("key ..." or "type ...") sent to the window
// alone, as events of its own (XSendEvent), whoever has the focus.
std::string to_window(const std::string& arguments, const std::string& window) {
  const std::size_t command = arguments.find(' ');
  return arguments.substr(0, command) + " --window " + window + arguments.substr(command);
}

}  // namespace

KeyLoss::KeyLoss(pid_t program) : program_(program) {
  detour_keys([this](const std::string& window, const std::string& arguments) { return take(window, arguments); });
}

KeyLoss::~KeyLoss() {
  detour_keys({});
  if (resumer_.joinable()) resumer_.join();
  if (program_ > 0) kill(program_, SIGCONT);
}

bool KeyLoss::take(const std::string& window, const std::string& arguments) {
  const bool newWindow = windowsSeen_.insert(window).second;
  if (!newWindow && !loseNext_) return false;
  loseNext_ = false;
  ++lost_;
  stop_for_a_moment();
  // The stray window takes the focus and the keys: the program never
  // hears them, and the window meant has lost the focus.
  stray_.take_focus();
  run("xdotool " + to_window(arguments, stray_.id()) + " 2>/dev/null");
  return true;
}

void KeyLoss::stop_for_a_moment() {
  if (program_ <= 0) return;
  if (resumer_.joinable()) resumer_.join();
  kill(program_, SIGSTOP);
  resumer_ = std::thread([program = program_] {
    std::this_thread::sleep_for(stopMoment);
    kill(program, SIGCONT);
  });
}

}  // namespace walk
