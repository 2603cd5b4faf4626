// What the program writes to its error output while an ErrorOutput lives:
// standard error goes to a file of its own and is given back afterwards,
// so that a test can read what a step wrote there (Qt's warnings, for one).
// Header-only: it needs nothing but the C library.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

class ErrorOutput {
 public:
  ErrorOutput() : file_(std::tmpfile()) {
    std::fflush(stderr);
    saved_ = file_ ? dup(STDERR_FILENO) : -1;
    if (saved_ >= 0) dup2(fileno(file_), STDERR_FILENO);
  }
  ~ErrorOutput() {
    give_back();
    if (file_) std::fclose(file_);
  }
  ErrorOutput(const ErrorOutput&) = delete;
  ErrorOutput& operator=(const ErrorOutput&) = delete;

  // Whether standard error could be taken.
  bool taken() const { return file_ != nullptr && saved_ >= 0; }

  // Everything written so far; standard error is given back first.
  std::string text() {
    give_back();
    std::string out;
    if (!file_) return out;
    std::rewind(file_);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) out.append(buffer, n);
    return out;
  }

 private:
  void give_back() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }

  std::FILE* file_;
  int saved_ = -1;
};
