// How long a test may still wait for a state it needs (a window shown or
// gone, a file written, a process ended): until shortly before its own
// timeout, whatever the machine's speed. A wait never gives up sooner: a
// busy machine gets all the time the test has, and a fault that keeps the
// state from coming is still reported by the test itself, with the time
// that is kept back to say what it waited for and to clean up.
#pragma once

#include <chrono>

std::chrono::milliseconds patience_left();
