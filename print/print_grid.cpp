/*
 * Sizes printed grids to their contents and cuts long documents into pages. size_print_grid
 * measures the cells, sets column widths and row heights, resizes the list and moves the widgets
 * after it. The page grid functions compute page origins from the body size and a line unit, so
 * that page breaks fall between lines, and apply_grid hands them to the print job. They read the
 * body from the page layout record, which must be filled before.
 */
#include "print/print_grid.h"

#include <algorithm>

#include "model/settings_record.h"
#include "print/pages_pub.h"
#include "print/print_state.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

int text_height(const char* font, const char* text) {
  VgmRect r{0, 0, 10, 10};
  int w = 0, h = 0;
  Vgm_MeasureTextInFont(font, text, &r, VgmText_Left | VgmText_Top, &w, &h);
  return h;
}

int pages_for(int length, int step) {
  if (length <= 0 || step <= 0) return 0;
  // Rounds up, so a rest gets its own page: length 1000 with step 300 gives 1299 / 300 = 4 pages.
  return (length + step - 1) / step;
}

void apply_grid(VgmPrintJob* job, const PageGrid& grid) {
  Vgm_PrintSetPageGrid(job, 1, 1, grid.columns, grid.rows);
  for (std::size_t i = 0; i < grid.columnOrigins.size(); ++i)
    Vgm_PrintSetColumnOrigin(job, static_cast<int>(i) + 1, grid.columnOrigins[i]);
  for (std::size_t i = 0; i < grid.rowOrigins.size(); ++i)
    Vgm_PrintSetRowOrigin(job, static_cast<int>(i) + 1, grid.rowOrigins[i]);
}

}  // namespace

// Half the height of two lines, which takes in the spacing between lines that a single line would
// not show. At least 1, as the unit is used as a divisor.
int text_line_unit() { return std::max(1, text_height("Font23", "DUMMY\nDUMMY") / 2); }

double print_width_factor() { return settings.printColumnExtra / 100.0; }

std::string printable_text(std::string text) {
  // Drops control characters such as tabs but keeps line breaks. The cast matters where char is
  // signed: bytes from 0x80 up would be negative and be removed with them.
  std::erase_if(text, [](char ch) { return static_cast<unsigned char>(ch) < 0x20 && ch != '\n'; });
  return text;
}

// The taller of the two fonts, so a row has room for text in either.
int print_line_height() { return std::max(text_height("Font23", "DUMMY"), text_height("Font25", "DUMMY")); }

int printed_column_width(int widestText, double factor, int column) {
  double w = widestText + 2;
  // The extra share applies to the text and its 2 units, not to the fixed 20. A widest text of 50
  // with factor 0.1 gives 52 + 5.2 + 20 = 77 after truncation, and column 1 gets 87.
  int width = static_cast<int>(w + w * factor + 20);
  return column == 1 ? width + 10 : width;
}

int heading_lines(int lineHeight, int textHeight) {
  // Counts the lines needed to cover the text, with a minimum of two. At line height 12 a text 30
  // high takes 3 lines, and one 12 high still gets 2.
  int k = 1;
  if (lineHeight > 0) {
    while (lineHeight * k < textHeight) ++k;
  }
  return k == 1 ? 2 : k;
}

void measure_print_cell(VgmWidget* list, int column, int row, const std::string& text, int* width, int* height) {
  // The format is read at the list's cursor, so the cursor is moved to the cell and stays there
  // afterwards.
  Tkit_ListSetCursor(list, column, row);
  VgmCellFormat format;
  Tkit_ListGetCellFormat(list, &format);
  VgmRect box{0, 0, 10, 10};
  Vgm_MeasureTextInFont(format.font.c_str(), text.c_str(), &box, VgmText_Left | VgmText_Top, width, height);
}

constexpr int gridFrameRoom = 4;

static int size_grid_in_widget_units(VgmWidget* list, PrintCellText cellText) {
  const int h = print_line_height();
  const int rows = Tkit_ListRowCount(list);
  const int columns = Tkit_ListColumnCount(list);
  if (rows > 0) Tkit_ListSetRowHeights(list, 1, rows, h);
  const double factor = print_width_factor();
  int total = 0;
  int headingText = 0;
  for (int c = 1; c <= columns; ++c) {
    int widest = 0;
    // Row 0 is the heading: it can widen a column like other rows, but only its height counts
    // towards the heading lines.
    for (int r = 0; r <= rows; ++r) {
      std::string text;
      cellText(list, r, c, &text);
      int tw = 0, th = 0;
      measure_print_cell(list, c, r, text, &tw, &th);
      widest = std::max(widest, tw);
      if (r == 0) headingText = std::max(headingText, th);
    }
    int width = printed_column_width(widest, factor, c);
    Tkit_ListSetColumnWidths(list, c, c, width);
    total += width;
  }
  const int k = heading_lines(h, headingText);
  const int heading = h * k;
  Tkit_AreaSetMargins(list, 0, heading - 2);
  // The grid is sized to its cells and printed whole: scroll bars that its
  // design size called for would stay and cover its last row and column.
  Tkit_ListSetScrollBarsShown(list, 0);
  VgmRect place;
  Vgm_GetRect(list, &place);
  // The grid's frame takes its room inside the widget: the cells fit
  // without scroll bars.
  Vgm_MoveWidget(list, place.x, place.y, total + gridFrameRoom, rows * h + heading + gridFrameRoom);
  Vgm_SetWidgetForeColor(list, 0x000000);
  Vgm_SetWidgetBackColor(list, 0xFFFFFF);
  Tkit_ListSetLineColour(list, settings.gridLines ? 0x000000 : 0xFFFFFF);
  // The widgets below the grid make room for the lines it grew by.
  VgmWidget* parent = Vgm_Parent(list);
  // The room allowed for is no rows and two heading lines, which gives no shift. 5 rows under 3
  // heading lines move the later widgets down by 6 lines.
  const int shift = (rows + k - 2) * designUnitsPerLine;
  if (parent && shift != 0) {
    // Siblings are chosen by their index in the parent, not by position, so widgets below the grid
    // must come after it in child order.
    for (int i = Vgm_WidgetIndex(list) + 1; i < Vgm_ChildCount(parent); ++i) {
      VgmWidget* sibling = Vgm_Child(parent, i);
      VgmRect r;
      Vgm_GetRect(sibling, &r);
      Vgm_MoveWidget(sibling, r.x, r.y + shift, r.width, r.height);
    }
  }
  return k;
}

int size_print_grid(VgmWidget* list, PrintCellText cellText) {
  if (!list || !cellText) return 0;
  // A form's grid is drawn as a widget, at the screen's resolution: it is
  // measured as it draws, as the form's lines are.
  Vgm_BeginWidgetMeasure();
  // All measuring and moving happens between the two measure calls. The result is the number of
  // heading lines, or 0 without a list or cell callback.
  const int k = size_grid_in_widget_units(list, cellText);
  Vgm_EndWidgetMeasure();
  return k;
}

PageGrid form_page_grid(int pw, int ph, int dw, int dh, int unit, int head) {
  PageGrid g;
  int u = std::max(1, unit);
  // The page step is the body height cut down to whole units: 700 with unit 12 gives 58 * 12 =
  // 696, so a line is not split across pages. A body lower than one unit still steps by one unit,
  // which keeps the page count finite.
  int step = std::max(u, ph / u * u);
  g.columns = pages_for(dw, std::max(1, pw));
  g.rows = pages_for(dh, step);
  for (int i = 0; i <= g.columns; ++i) g.columnOrigins.push_back(i * pw);
  // One origin more than there are pages, the last marking the end of the last page;
  // body_to_page_break reads it. Row origins are moved up by head: with step 696 and head 40 they
  // are -40, 656 and so on.
  for (int i = 0; i <= g.rows; ++i) g.rowOrigins.push_back(i * step - head);
  return g;
}

PageGrid text_page_grid(int pw, int ph, int dw, int dh, int unit) {
  PageGrid g = form_page_grid(pw, ph, dw, dh, unit, 0);
  return g;
}

void set_form_page_grid(VgmWidget* page) {
  PageLayoutRecord* record = page_layout_record(page);
  if (!record) return;
  VgmRect doc;
  Tkit_AreaPageRect(page, &doc);
  // The line height of the current run is used if set, otherwise the height of one print line.
  int unit = printRun.lineHeight > 0 ? printRun.lineHeight : print_line_height();
  apply_grid(record->job,
             form_page_grid(record->body.width, record->body.height, doc.width, doc.height, unit, printRun.headHeight));
}

void set_text_page_grid(int pageKind, VgmWidget* area) {
  PageLayoutRecord* record = page_layout_record(area);
  if (!record) return;
  VgmRect doc;
  Tkit_AreaPageRect(area, &doc);
  int unit = printRun.lineHeight;
  // Only page kind 2 breaks at the run's own line height, and only if that is set; other kinds use
  // the text line unit.
  if (pageKind != 2 || unit <= 0) unit = text_line_unit();
  apply_grid(record->job, text_page_grid(record->body.width, record->body.height, doc.width, doc.height, unit));
}
