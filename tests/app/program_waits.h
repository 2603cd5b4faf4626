// Waits on the real program that a test started beside itself, each for as
// long as the test's own timeout allows (support/state/test_patience.h):
// on a busy machine the program under the sanitizers starts and ends
// slowly, and only a fault makes it never do so.
#pragma once

#include <sys/types.h>

#include <string>

// Polls the program until it ends: its exit status, 128 + the signal that
// ended it, or -1 when it never ended (it is killed then).
int wait_for_exit(pid_t pid);
// Polls until the file is there (a signal the program gives, such as the
// start screen's picture, taken once its OK can be used).
bool wait_for_file(const std::string& path);
