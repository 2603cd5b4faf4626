// The program's arguments: splitting a command line, and paths made
// independent of the folder the program was started in.
#include <gtest/gtest.h>

#include <unistd.h>

#include "shell/command_line.h"

namespace {

struct SplitCase {
  const char* commandLine;
  std::vector<std::string> words;  // after the program's name
};

}  // namespace

TEST(CommandLine, SplitsWordsAndQuotedTextsAsTheRulesSay) {
  // Each expectation follows the rules: blanks separate, a leading quote
  // runs to the next quote and drops what sticks to the closing one, a word
  // without a leading quote stays as it is.
  const SplitCase cases[] = {
      {"a \"b c\"d e", {"a", "b c", "e"}},
      {"", {}},
      {"   ", {}},
      {"  plant.Q30  ", {"plant.Q30"}},
      {"\"C:/My Projects/plant.Q30\"", {"C:/My Projects/plant.Q30"}},
      {"\"\"", {""}},
      {"a\"b c\"", {"a\"b", "c\""}},
      {"\"unterminated text", {"unterminated text"}},
      {"-ZRBQY", {"-ZRBQY"}},
      {"one  two\tthree", {"one", "two\tthree"}},
  };
  for (const SplitCase& c : cases) {
    std::vector<std::string> expected{"/bin/varnok"};
    expected.insert(expected.end(), c.words.begin(), c.words.end());
    EXPECT_EQ(split_command_line("/bin/varnok", c.commandLine), expected) << c.commandLine;
  }
}

TEST(CommandLine, KeepsAtMost511CharactersOfAQuotedArgument) {
  const std::string long_text(600, 'x');
  std::vector<std::string> words = split_command_line("p", ("\"" + long_text + "\" next").c_str());
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[1], std::string(511, 'x'));
  EXPECT_EQ(words[2], "next");
}

TEST(CommandLine, ArgumentZeroIsTheProgramItself) {
  char name[] = "varnok";
  char first[] = "a b.Q30";
  char* argv[] = {name, first, nullptr};
  std::vector<std::string> arguments = program_arguments(2, argv);
  ASSERT_EQ(arguments.size(), 2u);
  EXPECT_EQ(arguments[0].front(), '/');  // the system's full name of the running program
  EXPECT_LE(arguments[0].size(), 511u);
  EXPECT_EQ(arguments[1], "a b.Q30");
}

TEST(CommandLine, RelativePathsBecomeFullPathsAndTheMarkerStays) {
  char folder[4096];
  ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
  EXPECT_EQ(absolute_argument("plant.Q30"), std::string(folder) + "/plant.Q30");
  EXPECT_EQ(absolute_argument("/data/plant.Q30"), "/data/plant.Q30");
  EXPECT_EQ(absolute_argument("-ZRBQY"), "-ZRBQY");
  EXPECT_EQ(absolute_argument(""), "");
}
