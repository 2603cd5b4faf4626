// Keys lost on purpose, as a busy desktop loses them. The first keys the
// hands send to each window they have not sent keys to before go to a
// window of the walk's own instead (StrayWindow), which keeps the focus
// then; and the program is stopped (SIGSTOP) while they go and for a
// moment after (SIGCONT from a thread of its own), so that its event loop
// lags behind whatever the walk does next. A window inside the main window
// (an input window, a table editor) shares the main window's id: the walk
// says when such a window is new to the keys (lose_next).
#pragma once

#include <sys/types.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "x_client.h"

namespace walk {

class KeyLoss {
 public:
  // Installs itself as the desktop's detour (detour_keys) for the program
  // with that process id.
  explicit KeyLoss(pid_t program);
  // Takes the detour away; the program runs again.
  ~KeyLoss();
  KeyLoss(const KeyLoss&) = delete;
  KeyLoss& operator=(const KeyLoss&) = delete;

  // The next keys sent, to whatever window, are lost too.
  void lose_next() { loseNext_ = true; }
  // How many sends went astray so far.
  int lost() const { return lost_; }

 private:
  // The detour: true when the keys for the window went astray.
  bool take(const std::string& window, const std::string& xdotoolArguments);
  // Stops the program now and lets it go on a moment later.
  void stop_for_a_moment();

  const pid_t program_;
  StrayWindow stray_;
  std::set<std::string> windowsSeen_;
  bool loseNext_ = false;
  int lost_ = 0;
  std::thread resumer_;
};

}  // namespace walk
