// The program's arguments. Argument 0 is the program's own file name,
// argument 1 (the only one the program uses) the project file to open or
// the marker that a start only hands over to the running instance.
#pragma once

#include <string>
#include <vector>

// The marker argument: start only to bring the running instance to the
// front.
inline constexpr const char* handOverMarker = "-ZRBQY";
// The longest program file name and quoted argument kept.
inline constexpr std::size_t argumentLimit = 511;

// Splits a command line given as one text: blanks separate words (leading
// and repeated blanks skipped); a word that begins with a double quote runs
// to the next double quote or to the end, without the quotes, and whatever
// follows the closing quote up to the next blank is dropped (at most 511
// characters are kept of it); any other word runs to the next blank and is
// taken as it stands, quotes included. The result begins with programName.
std::vector<std::string> split_command_line(const std::string& programName, const char* commandLine);

// The program's own file name as the system reports it (at most 511
// characters); argv0 when the system does not say.
std::string program_file_name(const char* argv0);

// The arguments of this start. On this system the words of the command line
// come split by whoever started the program (the shell has already taken
// its quotes away), so they are used as they are; argument 0 is
// program_file_name.
std::vector<std::string> program_arguments(int argc, char** argv);

// A path named on the command line made independent of the folder the
// program was started in: relative paths are joined to that folder. The
// marker and the empty text stay as they are.
std::string absolute_argument(const std::string& argument);
