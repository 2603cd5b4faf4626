// A product's opening amounts count in the currency they are typed under.
// On an extension of an enterprise, 20,000 typed under Local and 5,000
// under Foreign on the opening values' page of opening amounts, by keys,
// and saved with File > Save: the local working-capital table shows 20,000
// in the opening column of its work in progress and the foreign one 5,000,
// as varnok-tables prints them for the saved file (the local tables read
// the foreign amount). The listing the line's "Print..." prints shows them
// under the same headings, and the opening stock's shares too (it printed
// the local share under Foreign).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "open_project_fixture.h"
#include "outline_driver.h"
#include "pdf_reading.h"
#include "support/extension_project.h"
#include "support/tables_tool.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "user_driver.h"

namespace {

constexpr int amountsPage = 1;  // the notebook's second page
constexpr int localColumn = 1;
constexpr int foreignColumn = 2;
constexpr int tuna = 1;  // the first product's row

// Working-capital tables per period: local and foreign.
constexpr int localTable = 46;
constexpr int foreignTable = 47;
const char* const workInProgress = "Stocks > Work in progress";

class OpeningAmounts : public OpenProjectTest {
 protected:
  void TearDown() override {
    Vgm_SetPrintOutputFile(nullptr);
    Vgm_SetPrintDialogHook(nullptr);
    OpenProjectTest::TearDown();
  }
  std::string write_extension() {
    const std::string bytes = samples::sample_bytes(extension_project::build, VARNOK_TEST_SERVER_DIR, 0);
    EXPECT_FALSE(bytes.empty());
    const std::string path = folder->path("extension.Q30");
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // With VARNOK_TEST_PICTURES set: the window, and page 1 of the PDF.
  static std::string pictures() {
    const char* folder = std::getenv("VARNOK_TEST_PICTURES");
    if (!folder || !*folder) return std::string();
    std::filesystem::create_directories(folder);
    return folder;
  }
  static void keep_window_picture(VgmWidget* window, const std::string& name) {
    if (pictures().empty()) return;
    Vgm_UpdateDisplay();
    grab_to_png(window, pictures() + "/" + name + ".png");
  }
  static void keep_page_picture(const std::string& pdf, const std::string& name) {
    if (pictures().empty()) return;
    pdf_reading::run_command("pdftoppm -png -r 150 -singlefile -f 1 -l 1 '" + pdf + "' '" + pictures() + "/" + name +
                             "'");
  }
};

// The words of a printed line: those level with the word given, left to
// right.
std::vector<pdf_reading::Word> line_of(const std::vector<pdf_reading::Word>& words, const pdf_reading::Word& w) {
  std::vector<pdf_reading::Word> line;
  for (const pdf_reading::Word& other : words) {
    if (std::abs(other.yMax - w.yMax) < 1.0) line.push_back(other);
  }
  std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
  return line;
}

// The heading ("Local" or "Foreign") whose column a printed value stands
// in: the one that overlaps it from the heading line above it.
std::string heading_over(const std::vector<pdf_reading::Word>& words, const pdf_reading::Word& value) {
  std::string nearest;
  double nearestY = -1.0;
  for (const pdf_reading::Word& h : words) {
    if (h.text != "Local" && h.text != "Foreign") continue;
    if (h.yMax >= value.yMin || h.xMax < value.xMin || h.xMin > value.xMax) continue;
    if (h.yMax > nearestY) {
      nearestY = h.yMax;
      nearest = h.text;
    }
  }
  return nearest;
}

TEST_F(OpeningAmounts, TypedUnderLocalAndForeignTheyStandInTheirOwnTablesAndListing) {
  const std::string path = write_extension();
  const std::string pdf = folder->path("listing.pdf");
  run(path, [&] {
    VgmWidget* projectWindow = projectViews[slot].projectWindow;
    ASSERT_TRUE(user::choose_command(projectWindow, commandViewInputs));
    InputItem* opening = slots[slot].data.itemRoots[rootProductOpening];
    ASSERT_NE(opening, nullptr);
    ASSERT_TRUE(outline_driver::press_return_on(opening, slot));
    VgmWidget* window = Tkit_MdiActiveWindow();
    ASSERT_TRUE(window && window != projectWindow) << "the opening values did not open";
    user::click_tab(Vgm_ChildByName(window, "NBook"), amountsPage);
    VgmWidget* grid = Vgm_ChildByName(window, "ALBox");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(user::cell(grid, localColumn, 0), "Local");
    EXPECT_EQ(user::cell(grid, foreignColumn, 0), "Foreign");
    user::type_into_cell(grid, localColumn, tuna, "20000");
    user::type_into_cell(grid, foreignColumn, tuna, "5000");
    EXPECT_EQ(user::cell(grid, localColumn, tuna), "20000.00");
    EXPECT_EQ(user::cell(grid, foreignColumn, tuna), "5000.00");
    keep_window_picture(window, "win_stb_amounts_typed");
    user::ok(window);
    ASSERT_FALSE(Vgm_WindowExists(window));
    ASSERT_TRUE(user::choose_command(projectWindow, commandSave));

    Vgm_SetPrintOutputFile(pdf.c_str());
    Vgm_SetPrintDialogHook([](VgmPrintDialogRequest*) { return 1; });
    ASSERT_TRUE(outline_driver::choose_from_item_menu(opening, slot, commandPrint));
  });
  EXPECT_TRUE(shownBoxes.empty()) << "message " << shownBoxes.front();

  int status = 0;
  const auto printed = tables_tool::read_printout(tables_tool::run_tool(path, "46-47", &status));
  ASSERT_EQ(status, 0);
  ASSERT_EQ(printed.count(localTable), 1u);
  ASSERT_EQ(printed.count(foreignTable), 1u);
  EXPECT_DOUBLE_EQ(tables_tool::row_cells(printed.at(localTable), workInProgress, 1)[0], 20000.0);
  EXPECT_DOUBLE_EQ(tables_tool::row_cells(printed.at(foreignTable), workInProgress, 1)[0], 5000.0);

  // The listing: each amount, and the tuna's stock shares (all local),
  // under the heading of its column.
  ASSERT_TRUE(std::filesystem::exists(pdf));
  ASSERT_GE(pdf_reading::page_count(pdf), 1);
  keep_page_picture(pdf, "listing_opening_values");
  const std::vector<pdf_reading::Word> words = pdf_reading::page_words(pdf, 1);
  std::map<std::string, std::string> under;  // value -> heading
  for (const pdf_reading::Word& w : words) {
    if (w.text == "20000.00" || w.text == "5000.00") under[w.text] = heading_over(words, w);
    // The tuna's stock row (its unit value 2300) ends with its shares.
    if (w.text == "2300.00") {
      const std::vector<pdf_reading::Word> row = line_of(words, w);
      ASSERT_GE(row.size(), 2u);
      const pdf_reading::Word& local = row[row.size() - 2];
      const pdf_reading::Word& foreign = row.back();
      under["stock " + local.text] = heading_over(words, local);
      under["stock " + foreign.text] = heading_over(words, foreign);
    }
  }
  EXPECT_EQ(under["20000.00"], "Local");
  EXPECT_EQ(under["5000.00"], "Foreign");
  EXPECT_EQ(under["stock 100.00"], "Local");
  EXPECT_EQ(under["stock 0.00"], "Foreign");
}

}  // namespace
