// The value grid's colours as they reach the screen: negative numbers in
// "Color3", highlighted (total) rows in "Color2", on a store the test writes.
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <filesystem>
#include <string>

#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/records/currency_record.h"
#include "model/store/work_files.h"
#include "model/tree/result_node.h"
#include "results/result_table.h"
#include "results/results_window.h"
#include "results_fixture.h"
#include "support/slot_fixture.h"
#include "support/store_fixture.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

constexpr int slot = 1;

// Makes the slot fixture's helper callable from a test class that derives from ResultsTest
// instead. It is called without an object, so it has to be static.
struct Horizon : SlotFixture {
  using SlotFixture::set_yearly_horizon;
};

// Uses no project file and no calculation: the tree and the store are written by hand, so that
// between two pictures only the row's value or style differs.
class GridColoursTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    Horizon::set_yearly_horizon(slot, 1, 3, 2010);
    ProjectData& d = slots[slot].data;
    make_currency_table(d);
    d.image.currencyCount = 1;
    for (int n = 0; n < 100; ++n) slots[slot].templateTexts.push_back("Row " + std::to_string(n));
    // A results tree of one group and one table node (freed with the slot).
    auto* root = new ResultNode;
    root->nodeState = nodeStateRoot;
    auto* node = new ResultNode;
    node->group = 24;
    node->key[0] = 1;
    node->level = 1;
    node->nodeState = nodeStateCreated;
    node->nodeKind = nodeKindTable;
    // Must match the table number that write_rows stores, or the window would open on a table that
    // is not there.
    node->periodTable = 1;
    node->titleList = 3;
    node->titleNumber = 5;
    std::fill(std::begin(node->displayFlags), std::end(node->displayFlags), std::int16_t{1});
    node->parent = root;
    // The child pointer and the child count are set together, as tree walks such as collect read
    // both.
    root->firstChild = node;
    root->childCount = 1;
    d.resultRoot = root;
    table = node;
  }

  // Pixels of exactly the colour in a picture of the window.
  int pixels_of(VgmWidget* window, VgmColor colour) {
    const std::string path = (std::filesystem::path(store->root()) / "grid.png").string();
    Vgm_UpdateDisplay();
    EXPECT_TRUE(grab_to_png(window, path));
    QImage image(QString::fromStdString(path));
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      // The mask drops the alpha byte, so an opaque red pixel 0xFFFF0000 compares as 0xFF0000.
      // Blended edge pixels of smoothed text do not match, and an image that failed to load has no
      // pixels and counts 0.
      for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == colour ? 1 : 0;
    }
    return n;
  }

  // Writes table 1 with a single row, key 10, holding the value in all four columns. The style is
  // patched in afterwards by reading row node 1 back, which is the row just written since the
  // counters start at 1. The files are closed at the end, before a window is opened on them.
  void write_rows(double value, int style) {
    create_work_files(slot);
    std::int32_t nodes = 1, values = 1;
    write_test_table(1, 0, 8, {{10, 3, 'd', {value, value, value, value}, {}}}, &nodes, &values);
    RowNode n{};
    read_row_node(1, &n);
    n.style = static_cast<std::uint8_t>(style);
    write_row_node(1, n);
    TableRecord record{};
    read_table_record(1, &record);
    record.columnGroups[0] = ColumnGroup{3, 0, 1, 4, 0, 3, 0, 0};
    record.columnCount = 4;
    write_table_record(1, record);
    close_work_files();
  }

  ResultNode* table = nullptr;
};

// Plain positive rows give the base counts, since both colours may also occur elsewhere in the
// window. Each later picture must exceed its base by more than 20 pixels: a base of 50 needs at
// least 71.
TEST_F(GridColoursTest, NegativeNumbersAndTotalRowsTakeTheirColours) {
  write_rows(5.0, 0);
  VgmWidget* window = open_win_res(table, slot);
  ASSERT_NE(window, nullptr);
  const int plain3 = pixels_of(window, Vgm_Color("Color3"));
  const int plain2 = pixels_of(window, Vgm_Color("Color2"));
  // The window closed and opened again on the rows written anew.
  auto reopen = [&] {
    user::click(Vgm_Child(window, 0));  // close
    window = open_win_res(table, slot);
    ASSERT_NE(window, nullptr);
  };
  write_rows(-5.0, 0);
  ASSERT_NO_FATAL_FAILURE(reopen());
  EXPECT_GT(pixels_of(window, Vgm_Color("Color3")), plain3 + 20);
  write_rows(5.0, 4);
  ASSERT_NO_FATAL_FAILURE(reopen());
  EXPECT_GT(pixels_of(window, Vgm_Color("Color2")), plain2 + 20);
  EXPECT_EQ(result_table_cell_text(*window_data_of(table), 1, 0, 0, nullptr), "ROW 10");
}

}  // namespace
