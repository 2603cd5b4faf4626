/*
 * Builds the word list of a start, from one command text or from the argument array, with the
 * program's name as word 0 in both cases. Relative paths are joined to the current folder, so that
 * step has to come before anything changes that folder.
 */
#include "shell/command_line.h"

#include <unistd.h>
#include <climits>

std::vector<std::string> split_command_line(const std::string& programName, const char* commandLine) {
  std::vector<std::string> words{programName.substr(0, argumentLimit)};
  if (!commandLine) return words;
  const char* p = commandLine;
  while (true) {
    while (*p == ' ') ++p;
    if (*p == '\0') break;
    std::string word;
    // For example, "a b"c d gives the words a b and d; an empty pair of quotes still gives an
    // empty word.
    if (*p == '"') {
      ++p;
      while (*p != '\0' && *p != '"') {
        if (word.size() < argumentLimit) word += *p;
        ++p;
      }
      // The closing quote and whatever sticks to it are dropped.
      while (*p != '\0' && *p != ' ') ++p;
    } else {
      while (*p != '\0' && *p != ' ') word += *p++;
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string program_file_name(const char* argv0) {
  char buffer[PATH_MAX];
  // readlink writes no terminating null, so the text is built from the returned length.
  ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  std::string name =
      length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string(argv0 ? argv0 : "");
  return name.substr(0, argumentLimit);
}

std::vector<std::string> program_arguments(int argc, char** argv) {
  std::vector<std::string> arguments{program_file_name(argc > 0 ? argv[0] : nullptr)};
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i] ? argv[i] : "");
  return arguments;
}

std::string absolute_argument(const std::string& argument) {
  if (argument.empty() || argument == handOverMarker || argument[0] == '/') return argument;
  char folder[PATH_MAX];
  if (!::getcwd(folder, sizeof folder)) return argument;
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  return path + argument;
}
