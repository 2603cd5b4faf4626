// Pictures of a message box and of a grid window built from a resource
// layout, rendered offscreen to PNG files for a person to look at. With
// VARNOK_TEST_PICTURES set they are also kept in that folder.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdlib>
#include <set>
#include <string>

#include "framework/message_box_window.h"
#include "gui_fixture.h"
#include "model/text/message_boxes.h"
#include "support/temp_folder.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// Held at namespace scope because the modal hook is a lambda without captures: the test sets the
// path before it opens the box, the hook writes the picture there, and the test reads it back
// afterwards.
std::string picturePath;

// Distinct colours of a picture: a blank or black grab has one or two.
int colour_count(const std::string& path) {
  // A file that cannot be loaded gives a null image of height 0, so the loops do not run and the
  // count is 0, which fails the tests' bound of more than 8.
  QImage image(QString::fromStdString(path));
  std::set<QRgb> colours;
  // Every second pixel in both directions is enough for a rough count and reads a quarter of the
  // picture.
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  }
  return static_cast<int>(colours.size());
}

void keep(const std::string& path) {
  const char* folder = std::getenv("VARNOK_TEST_PICTURES");
  // An unset and an empty variable both mean that no copy is kept.
  if (!folder || !*folder) return;
  QDir().mkpath(folder);
  // Only the last part of the path is used: a path ending in "/message_box.png" becomes
  // "message_box.png" in the target folder.
  QString target = QString(folder) + "/" + QString::fromStdString(path).section('/', -1);
  // QFile::copy does not overwrite, so a picture left by an earlier run has to go first.
  QFile::remove(target);
  QFile::copy(QString::fromStdString(path), target);
}

// The module, window and widget names here must match those the test loads and looks up. The
// grid's 5 columns and 6 rows do not count the headings, which are column 0 and row 0.
const char* const loanLayout = R"(
module test_render
window Win1 type=dialog title="Loan schedule" width=620 height=330 {
  Panel Terms x=10 y=8 width=600 height=70 title="Terms" {
    TEd AmountTEd x=10 y=22 width=270 height=26 label="Amount" labelwidth=110 text="1.250.000,00"
    TEd RateTEd x=300 y=22 width=270 height=26 label="Interest rate %" labelwidth=120 text="7,50"
  }
  LBox ScheduleLBox x=10 y=88 width=600 height=186 columns=5 rows=6 colwidth=92 headwidth=118 rowheight=24
  But OkBut x=400 y=290 width=100 height=28 text="OK"
  But CancelBut x=510 y=290 width=100 height=28 text="Cancel"
}
)";

// Both arrays are indexed directly by grid column or row, so entry 0 stands for the corner cell
// and is empty.
const char* const headings[] = {"", "2024", "2025", "2026", "2027", "2028"};
const char* const rows[] = {"", "Opening balance", "Disbursement", "Interest", "Repayment", "Closing balance", "Fees"};

long schedule_cell(VgmWidget* grid, int event, void* data) {
  if (event != Ev_DrawCell) return Vgm_DefaultHandler(grid, event, data);
  int c = Tkit_ListCursorColumn(grid), r = Tkit_ListCursorRow(grid);
  // The last valid indexes are 5 for headings and 6 for rows; a larger one would read past the
  // arrays.
  if (c > 5 || r > 6) return 0;
  if (r == 0) {
    Tkit_ListDrawCellText(grid, headings[c]);
  } else if (c == 0) {
    Tkit_ListDrawCellText(grid, rows[r]);
  } else {
    // Row 3, column 2 gives 3000 + 74, shown as "3074,00".
    std::string value = std::to_string(1000 * r + 37 * c) + ",00";
    Tkit_ListDrawCellText(grid, value.c_str());
    if (r == 3) {
      // A program-drawn rule under the interest row, as windows draw them.
      VgmRect rect;
      Tkit_ListCellRect(grid, &rect);
      if (Vgm_BeginDraw(grid, &rect)) {
        // Each value cell of the row draws its own piece across its full width, two pixels above
        // its lower edge.
        Vgm_DrawLine(rect.x, rect.y + rect.height - 2, rect.x + rect.width, rect.y + rect.height - 2,
                     Vgm_Color("Color3"));
        Vgm_EndDraw(grid);
      }
    }
  }
  return 0;
}

TEST(Rendering, MessageBoxAndGridWindowToPng) {
  Res_SetModuleFolder(VARNOK_TEST_SERVER_DIR);
  TestTexts texts(standard_test_texts());
  TempFolder folder;
  {
    // The message box, pictured while it runs.
    picturePath = folder.path("message_box.png");
    // Set before the box is opened, since the call that opens it runs the box, and the click on
    // Yes has to come from inside that run.
    Vgm_SetModalHook([](VgmWidget* w) {
      Vgm_ProcessEvents();
      EXPECT_TRUE(grab_to_png(w, picturePath));
      user::click(Vgm_ChildByName(w, "YesBut"));
      user::end_left_open(w, "Yes");
    });
    install_message_boxes();
    ask_yes_all_no_cancel(1, "Loan \"Bank A\" - disbursement schedule", 1);
    Vgm_SetModalHook(nullptr);
    reset_message_box_hooks();
    ASSERT_TRUE(QFile::exists(QString::fromStdString(picturePath)));
    EXPECT_GT(colour_count(picturePath), 8);
    keep(picturePath);
  }
  {
    MemoryModules modules(loanLayout);
    VgmWidget* w = Vgm_LoadWindow("test_render", "Win1");
    ASSERT_NE(w, nullptr);
    VgmWidget* grid = Vgm_ChildByName(w, "ScheduleLBox");
    // Set before the window is shown, so that the cells are already drawn by this handler when the
    // picture is taken.
    Res_SetCallback(grid, schedule_cell);
    VgmCellFormat right;
    right.set = VgmCellFormat::Align;
    right.alignment = VgmAlign_Right;
    Tkit_ListSetRangeFormat(grid, 1, 5, 1, 6, right);
    VgmCellFormat marked;
    marked.set = VgmCellFormat::Back | VgmCellFormat::Fore;
    marked.back = Vgm_LighterColor(Vgm_Color("Color6"));
    marked.fore = Vgm_Color("Color3");
    // Columns 1 to 5 of row 5, the closing balance.
    Tkit_ListSetRangeFormat(grid, 1, 5, 5, 5, marked);
    Vgm_ShowWindow(w);
    user::select_cells(grid, 2, 2, 3, 2);
    std::string path = folder.path("grid_window.png");
    ASSERT_TRUE(grab_to_png(w, path));
    EXPECT_GT(colour_count(path), 8);
    keep(path);
    tear_down_window(w);
  }
}

}  // namespace
