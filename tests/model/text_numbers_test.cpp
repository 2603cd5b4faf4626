// The tables of cases and inputs here keep their hand layout, one case or entry per line.
// clang-format off
// Every text number the program asks for has a text in language 1: the
// titles, rows and headings that the result tables carry (template texts of
// "Q3_IND") and the interface texts (the "Dialog" list of "V3_D1.DAT").
// The lists below are maintained by hand: whoever makes the code ask for a
// further number adds it here. The numbers the table builders actually
// write are also collected from a calculated store (engine test
// TableTexts), so a builder's new title cannot slip past both.
#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "model/text/texts.h"
#include "support/template_slot.h"
#include "toolkit/core/res.h"

namespace {

constexpr int slot = 4;

std::vector<int> range(int first, int last) {
  std::vector<int> v;
  for (int n = first; n <= last; ++n) v.push_back(n);
  return v;
}

void append(std::vector<int>& to, const std::vector<int>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Template texts: table titles, column headings and row titles that the
// table builders write, and the names the program gives new objects.
std::vector<int> template_text_numbers() {
  std::vector<int> n = {
      // default names
      0, 11, 12, 13, 169, 209, 220, 221, 350, 355, 356, 357, 358, 359, 360, 361, 150, 151, 152, 153, 154,
      // column headings
      298, 302, 303, 304, 305, 322, 323, 324, 368, 504, 505, 543, 544, 545, 546, 555,
      // table titles
      311, 333, 346, 370, 395, 414, 416, 447, 452, 459, 470, 474, 480, 487, 506, 537, 556, 557, 558, 559, 560,
      561, 562, 563, 569, 570, 571, 572, 573,
      // rows: investment, loans, sources of finance
      299, 300, 301, 306, 307, 308, 309, 310, 312, 313, 314, 315, 316, 317, 318, 319, 320, 321, 453, 325, 326,
      327, 328, 329, 330, 331, 332, 456, 457, 552, 553, 580,
      // production and sales, costs, working capital
      334, 335, 336, 337, 338, 339, 340, 341, 342, 343, 344, 345, 347, 348, 349, 350, 351, 352, 353, 354, 458,
      582, 362, 363, 364, 365, 366, 367, 568,
      // rows titled by where they stand: the opening liabilities, the two
      // parts of a cost table's last item
      585, 586, 587, 588,
      // income statement, cash flow, returns
      369, 371, 372, 373, 374, 375, 376, 377, 378, 379, 380, 381, 383, 384, 385, 386, 387, 388, 389, 390, 391,
      392, 393, 394, 532, 533, 554, 396, 397, 398, 399, 400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410,
      411, 412, 413, 415, 438, 439, 440, 441, 442, 443, 444, 445, 446, 448, 449, 450, 451, 547, 584,
      // balance sheet and ratios
      417, 418, 419, 420, 421, 422, 423, 424, 425, 426, 427, 428, 430, 432, 433, 434, 435, 436, 437, 454, 455,
      534, 579, 581, 471, 472, 473, 475, 476, 477, 551,
      // break-even and product results
      460, 461, 462, 463, 464, 465, 466, 467, 468, 469, 478, 479, 481, 482, 483, 484, 485, 486, 535, 536,
      // economic analysis
      538, 539, 540, 541, 542, 548, 549, 550, 564, 565, 566, 567, 583,
      // what chart titles add: production years and the kind of change
      643, 644,
  };
  append(n, range(670, 677));
  append(n, range(488, 503));
  append(n, range(507, 529));
  return n;
}

// Interface texts of the model, the messages and the calculation.
std::vector<int> interface_text_numbers() {
  std::vector<int> n = {
      65,  66,  68,  69,  72,  73,  74,  75,  76,  77,  78,  105, 110, 111, 146, 226, 227, 338, 339, 390, 391,
      393, 456, 589, 682, 886, 887, 888, 890, 901, 940, 941, 942, 943, 944, 945, 946, 948, 949, 950, 965,
      966, 978, 979, 994, 999, 1000, 1001,
      // the first currency of new defaults, the currencies and the item an
      // imported predecessor project gets
      518, 519, 520, 521, 330,
  };
  // the menus of the results window, the chart dialogs (range, change,
  // projects, defaults)
  append(n, {9, 26, 50, 58, 322, 323, 324, 325, 326, 327, 328, 329, 370, 371, 372, 373, 377, 379, 380, 381, 382, 383, 384});
  append(n, range(1160, 1169));
  append(n, range(506, 515));    // the unit exponents
  append(n, range(989, 998));    // default screen fonts
  append(n, range(1002, 1059));  // messages 1 to 58: 55 to 58 refuse a calculation
  n.push_back(1060);             // the framework's message 59
  append(n, {1303, 1304});       // the units of a duration
  append(n, range(1760, 1763));  // the points of a rate of return that is none
  append(n, range(1260, 1279));  // warnings 0 to 19
  // the sales and equity table editors
  append(n, {587, 588, 589, 590, 630, 631, 632, 660, 895, 896, 897, 898, 899, 900, 905, 906, 916, 925, 926, 927, 928});
  // the investment window, its entry dialog, view and printed form; the
  // allocation keys and the cost-centre windows
  append(n, range(113, 119));
  append(n, {153, 319, 455, 483, 501, 516, 624, 1209, 1210});
  append(n, range(530, 541));
  append(n, range(579, 600));
  append(n, {760, 761, 762, 770, 771, 772, 773});
  return n;
}

TEST(TextNumbers, EveryTemplateTextTheTablesUseExists) {
  TemplateSlot t(slot);
  ASSERT_TRUE(t.loaded());
  for (int n : template_text_numbers()) {
    EXPECT_STRNE(item_name(n, 3, 0, slot), "") << "template text " << n;
  }
}

class InterfaceTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = TemplateSlot::serverFolder() + "V3_D1.DAT";
    file = Res_OpenFile(path.c_str());
    ASSERT_NE(file, nullptr) << Res_LastErrorText();
    list = Res_LoadResource("V3_DIAL1", "Dialog");
    ASSERT_NE(list, nullptr) << Res_LastErrorText();
  }
  void TearDown() override {
    Res_Free(list);
    Res_CloseFile(file);
  }
  std::string text(int n) const {
    const char* t = Res_ListString(list, n);
    return t ? t : "";
  }
  ResFile* file = nullptr;
  ResHandle* list = nullptr;
};

TEST_F(InterfaceTexts, EveryNumberTheProgramAsksForHasAText) {
  for (int n : interface_text_numbers()) EXPECT_FALSE(text(n).empty()) << "interface text " << n;
}

TEST_F(InterfaceTexts, MessagesTakeAtMostTheirOneArgument) {
  // A message holds at most one "%s" (message 28 three) and no other
  // directive, since its argument is put in by plain substitution.
  for (int n = 1002; n <= 1060; ++n) {
    const std::string t = text(n);
    int places = 0;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
      if (t[i] != '%') continue;
      EXPECT_EQ(t[i + 1], 's') << "text " << n << ": " << t;
      ++places;
    }
    EXPECT_LE(places, n == 1029 ? 3 : 1) << "text " << n;
  }
}

TEST_F(InterfaceTexts, TextsJoinedToOthersAreNoFormats) {
  // The code puts these texts in front of others by joining, not by
  // formatting: a "%s" in them would show as it stands.
  for (int n : {69, 226, 227, 330, 390, 391, 393, 518, 519, 520, 521, 890}) {
    EXPECT_EQ(text(n).find('%'), std::string::npos) << "text " << n << ": " << text(n);
  }
  // The currency texts fill fields of 30 and 6 characters.
  EXPECT_LE(text(518).size(), 30u);
  EXPECT_LE(text(519).size(), 30u);
  EXPECT_LE(text(520).size(), 6u);
  EXPECT_LE(text(521).size(), 6u);
}

TEST_F(InterfaceTexts, ChartTextsSayWhatTheyDo) {
  // Command 52 switches chart option 10, which shows the legend.
  EXPECT_NE(text(52).find("legend"), std::string::npos) << text(52);
  // Text 43 is the menu entry of the colours and, in the chart defaults,
  // the colours check buttons and the headings of the colour palette and
  // column: a plain name, no dots of a dialog.
  EXPECT_EQ(text(43).find("..."), std::string::npos) << text(43);
  EXPECT_NE(text(43).find("Colours"), std::string::npos) << text(43);
}

// The question boxes' Yes, No and Yes to all each mark one access letter
// with "&", and no two buttons of a box share one: Alt and the letter
// answers the box.
TEST_F(InterfaceTexts, TheQuestionButtonsHaveAnAccessLetterEach) {
  const int yes = 75, no = 76, yesToAll = 78, cancel = 66;
  const std::vector<std::vector<int>> boxes = {{yes, no, cancel}, {yes, no}, {yes, yesToAll, no, cancel}};
  for (const std::vector<int>& box : boxes) {
    std::string letters;
    for (int n : box) {
      const std::string t = text(n);
      const std::size_t at = t.find('&');
      if (at == std::string::npos) {
        EXPECT_EQ(n, cancel) << "text " << n << " has no access letter: " << t;
        continue;
      }
      ASSERT_LT(at + 1, t.size()) << "text " << n << ": " << t;
      EXPECT_EQ(t.find('&', at + 1), std::string::npos) << "text " << n << ": " << t;
      const unsigned char letter = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(t[at + 1])));
      EXPECT_TRUE(std::isalpha(letter)) << "text " << n << ": " << t;
      EXPECT_EQ(letters.find(static_cast<char>(letter)), std::string::npos) << "text " << n << " repeats a letter: " << t;
      letters += static_cast<char>(letter);
    }
  }
}

TEST_F(InterfaceTexts, TheDefaultScreenFontParses) {
  // "code page;size;face" and "code page;condition" as the language loader reads them.
  const std::string font = text(994);
  const std::size_t first = font.find(';');
  const std::size_t second = font.find(';', first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(font.substr(0, first), "1252");
  EXPECT_GT(std::stoi(font.substr(first + 1, second - first - 1)), 0);
  EXPECT_FALSE(font.substr(second + 1).empty());
  EXPECT_EQ(text(999), "0;0");
}

}  // namespace
