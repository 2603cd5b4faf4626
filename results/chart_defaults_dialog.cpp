// The chart defaults ("win_gra", "Win1"): the colours, patterns and lines
// of the eight series, for the screen and for print, chosen from three
// palettes onto a grid of the series, and whether screen and print charts
// use colours and patterns at all. OK writes them into the defaults file
// (a failed write keeps the dialog open); the default button gives each
// series its factory look.
#include <string>

#include "framework/comparison_columns.h"
#include "framework/grid_helpers.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "layouts/win_gra.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "results/chart_definition.h"
#include "results/chart_dialog_state.h"
#include "results/win_gra.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_gra::Win1;
using ScreenButtons = ScreenPanelChildren;
using PrintButtons = PrintPanelChildren;

constexpr int textTitle = 1160;
constexpr int textColours = 43;
constexpr int textPatterns = 1163;
constexpr ChildText windowTexts[] = {
    {ScreenStatic, 1161},
    {PrintStatic, 1162},
    {ScreenButtons::ScreenColours, textColours, ScreenPanel},
    {ScreenButtons::ScreenPatterns, textPatterns, ScreenPanel},
    {PrintButtons::PrintColours, textColours, PrintPanel},
    {PrintButtons::PrintPatterns, textPatterns, PrintPanel},
    {DefaultBut, text_number::defaultButton},
};
constexpr const char* defaultsFileName = "Q3_DEFAU.LTS";

// The palettes (one row of eight entries each) and the series grid (five
// columns of the eight series): their last cells.
constexpr int paletteEntries = 8;
constexpr int seriesColumns = 5, seriesRows = 8;
// The grid's column headings; the palettes' row headings.
constexpr int gridHeadings[seriesColumns + 1] = {0, 43, 1166, 1167, 1168, 1169};
constexpr int paletteHeadings[3] = {43, 1164, 1165};
// The grid's columns: 1 colour, 2 and 4 pattern (screen and print), 3 and 5
// line (screen and print); a palette fits the columns of its kind.
constexpr int columnColour = 1, columnScreenPattern = 2, columnScreenLine = 3, columnPrintPattern = 4,
              columnPrintLine = 5;

struct DefaultsState : PrivateBlock {
  ChartDefaultsState defaults;
};


// The palette's kind: its column of the series grid.
int palette_column(int palette) {
  return palette == ColourPalette ? columnColour : palette == PatternPalette ? columnScreenPattern : columnScreenLine;
}

bool palette_fits(int palette, int gridColumn) {
  switch (palette) {
    case ColourPalette: return gridColumn == columnColour;
    case PatternPalette: return gridColumn == columnScreenPattern || gridColumn == columnPrintPattern;
    default: return gridColumn == columnScreenLine || gridColumn == columnPrintLine;
  }
}

void show_defaults(VgmWidget* window) {
  const DefaultsState* s = recipe_state<DefaultsState>(window);
  if (!s) return;
  VgmWidget* screen = Vgm_Child(window, ScreenPanel);
  VgmWidget* print = Vgm_Child(window, PrintPanel);
  Tkit_ButtonSetChecked(Vgm_Child(screen, ScreenButtons::ScreenColours), s->defaults.flags[0]);
  Tkit_ButtonSetChecked(Vgm_Child(screen, ScreenButtons::ScreenPatterns), s->defaults.flags[1]);
  Tkit_ButtonSetChecked(Vgm_Child(print, PrintButtons::PrintColours), s->defaults.flags[2]);
  Tkit_ButtonSetChecked(Vgm_Child(print, PrintButtons::PrintPatterns), s->defaults.flags[3]);
  for (int grid : {ColourPalette, PatternPalette, LinePalette, SeriesGrid}) Vgm_Redraw(Vgm_Child(window, grid));
}

// The check buttons: pair 0 the screen's, 1 the print's; button 0 colours,
// 1 patterns.
long flag_pressed(VgmWidget* button, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(button);
  DefaultsState* s = recipe_state<DefaultsState>(window);
  const long r = Vgm_DefaultHandler(button, event, data);
  if (!s) return r;
  const int pair = Vgm_Parent(button) == Vgm_Child(window, ScreenPanel) ? 0 : 1;
  press_chart_flag(s->defaults, pair, Vgm_WidgetIndex(button), Tkit_ButtonChecked(button));
  show_defaults(window);
  return r;
}

// A cell of the palettes or the series grid: a sample of what its value
// stands for in grid column `gridColumn` (colour, fill pattern or line) on
// white, edged right and below, a selected cell framed.
void draw_swatch(VgmWidget* list, int gridColumn, int value) {
  constexpr int insetLeft = 4, insetTop = 3, selectedFrames = 2;
  constexpr VgmColor paper = 0xFFFFFF, ink = 0x000000;
  VgmRect r;
  Tkit_ListCellRect(list, &r);
  if (r.width <= 0 || r.height <= 0 || !Vgm_BeginDraw(list, &r)) return;
  Vgm_FillRect(&r, paper);
  VgmRect box{r.x + insetLeft, r.y + insetTop, r.width - 2 * insetLeft, r.height - 2 * insetTop};
  if (gridColumn == columnColour) {
    Vgm_FillRect(&box, Vgm_Color(("Color" + std::to_string(value + 1)).c_str()));
  } else if (gridColumn == columnScreenPattern || gridColumn == columnPrintPattern) {
    Vgm_FillRectPattern(&box, ink, value);
  } else {
    const int y = box.y + box.height / 2;
    Vgm_DrawPenLine(box.x, y, box.x + box.width, y, ink, value);
  }
  const VgmColor edge = Vgm_Color("Color9");
  Vgm_DrawLine(r.x + r.width - 1, r.y, r.x + r.width - 1, r.y + r.height - 1, edge);
  Vgm_DrawLine(r.x, r.y + r.height - 1, r.x + r.width - 1, r.y + r.height - 1, edge);
  if (Tkit_ListIsCursorSelected(list)) {
    VgmRect frame = r;
    for (int k = 0; k < selectedFrames; ++k) {
      Vgm_DrawFrame(&frame, edge);
      frame = VgmRect{frame.x + 1, frame.y + 1, frame.width - 2, frame.height - 2};
    }
  }
  Vgm_EndDraw(list);
}

// A heading shares its text with a check button, whose mnemonic it must
// not show ("&Colours").
std::string heading_text(int number) { return strip_mnemonic(text_by_number(number, 0)); }

// The grid's columns as wide as their headings ("Printed pattern" was cut
// at both ends), yet wide enough for a sample.
void fit_series_columns(VgmWidget* grid) {
  constexpr int sampleWidth = 54;
  fit_column_widths(grid, seriesColumns, 0,
                    [](VgmWidget*, int, int column) { return heading_text(gridHeadings[column]); });
  for (int column = 1; column <= seriesColumns; ++column) {
    if (Tkit_ListColumnWidth(grid, column) < sampleWidth) Tkit_ListSetColumnWidth(grid, column, sampleWidth);
  }
}

// The series grid: headings, the series' numbers and a sample of each
// choice; cells beyond the grid blank.
void draw_series_cell(VgmWidget* grid, const DefaultsState& s, int row, int column) {
  if (row > seriesRows || column > seriesColumns) {
    paint_blank_cell(grid);
  } else if (row == 0) {
    Tkit_ListDrawCellText(grid, column >= 1 ? heading_text(gridHeadings[column]).c_str() : "");
  } else if (column == 0) {
    Tkit_ListDrawCellText(grid, std::to_string(row).c_str());
  } else {
    draw_swatch(grid, column, s.defaults.columns[column - 1][row - 1]);
  }
}

// A palette: its name, then a sample of each entry in its one row.
void draw_palette_cell(VgmWidget* grid, int palette, int row, int column) {
  const int gridColumn = palette_column(palette);
  if (row != 1 || column > paletteEntries)
    paint_blank_cell(grid);
  else if (column == 0)
    Tkit_ListDrawCellText(grid, heading_text(paletteHeadings[palette - ColourPalette]).c_str());
  else
    draw_swatch(grid, gridColumn, palette_value(gridColumn, column));
}

// A click on the series grid chooses the cell a palette entry goes to; a
// click on a palette that fits the chosen cell's column puts its entry
// there.
void grid_clicked(VgmWidget* window, VgmWidget* grid, DefaultsState& s) {
  const int column = Tkit_ListFocusColumn(grid), row = Tkit_ListFocusRow(grid);
  const int which = Vgm_WidgetIndex(grid);
  if (which == SeriesGrid) {
    if (row >= 1 && column >= 1) {
      s.defaults.currentRow = static_cast<std::int16_t>(row);
      s.defaults.currentColumn = static_cast<std::int16_t>(column);
    }
    return;
  }
  if (column < 1) return;
  const int gridColumn = s.defaults.currentColumn;
  if (palette_fits(which, gridColumn)) {
    s.defaults.columns[gridColumn - 1][s.defaults.currentRow - 1] = palette_value(gridColumn, column);
  }
  show_defaults(window);
}

long grid_event(VgmWidget* grid, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(grid);
  DefaultsState* s = recipe_state<DefaultsState>(window);
  if (!s) return Vgm_DefaultHandler(grid, event, data);
  if (event == Ev_DrawCell) {
    const auto [column, row] = drawn_cell(grid, data);
    const int which = Vgm_WidgetIndex(grid);
    if (which == SeriesGrid)
      draw_series_cell(grid, *s, row, column);
    else
      draw_palette_cell(grid, which, row, column);
    return 0;
  }
  if (event == Ev_ItemActivated || event == Ev_CellClick) {
    const long r = Vgm_DefaultHandler(grid, event, data);
    grid_clicked(window, grid, *s);
    return r;
  }
  return Vgm_DefaultHandler(grid, event, data);
}

// OK writes the defaults file; when that fails the old file stays, the user
// is told and may try again.
long ok_pressed(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  const DefaultsState* s = recipe_state<DefaultsState>(window);
  if (!s) return 0;
  if (!store_chart_defaults(s->defaults)) {
    show_error_box(messageFileError, defaultsFileName);
    return 0;
  }
  load_chart_series_styles();
  end_recipe_dialog(window, dialogConfirmed, closeOk);
  return 0;
}

long default_pressed(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  if (DefaultsState* s = recipe_state<DefaultsState>(window)) reset_chart_defaults(s->defaults);
  show_defaults(window);
  return 0;
}

void set_callbacks(VgmWidget* window) {
  for (int grid : {ColourPalette, PatternPalette, LinePalette, SeriesGrid}) {
    Res_SetCallback(Vgm_Child(window, grid), grid_event);
  }
  VgmWidget* screen = Vgm_Child(window, ScreenPanel);
  VgmWidget* print = Vgm_Child(window, PrintPanel);
  for (VgmWidget* button : {Vgm_Child(screen, ScreenButtons::ScreenColours), Vgm_Child(screen, ScreenButtons::ScreenPatterns),
                            Vgm_Child(print, PrintButtons::PrintColours), Vgm_Child(print, PrintButtons::PrintPatterns)}) {
    Vgm_SetEventHandler(button, Ev_ButtonPressed, flag_pressed);
  }
  Vgm_SetEventHandler(Vgm_Child(window, OkBut), Ev_ButtonPressed, ok_pressed);
  Vgm_SetEventHandler(Vgm_Child(window, DefaultBut), Ev_ButtonPressed, default_pressed);
}

void fill(VgmWidget* window, const WindowRequest&) {
  DefaultsState* s = recipe_state<DefaultsState>(window);
  if (!s) return;
  s->defaults = chart_defaults_from(settings);
  for (int palette : {ColourPalette, PatternPalette, LinePalette}) {
    VgmWidget* list = Vgm_Child(window, palette);
    // A palette is one row of samples under no heading row.
    int left = 0, top = 0;
    Tkit_AreaMargins(list, &left, &top);
    Tkit_AreaSetMargins(list, left, 0);
    Tkit_ListMarkEndCell(list, paletteEntries, 1, 1);
  }
  Tkit_ListMarkEndCell(Vgm_Child(window, SeriesGrid), seriesColumns, seriesRows, 1);
  fit_series_columns(Vgm_Child(window, SeriesGrid));
  show_defaults(window);
}

// The texts of OK, which is the module's own (a failed write keeps the
// dialog open).
void set_texts(VgmWidget* window) { Tkit_ButtonSetLabel(Vgm_Child(window, OkBut), text_by_number(textOk, 0)); }

const WindowRecipe defaultsRecipe = [] {
  WindowRecipe r;
  r.module = "win_gra";
  r.kind = WindowKind::chartDefaults;
  r.modal = true;
  r.title = textTitle;
  r.texts = windowTexts;
  r.okButton = noButton;  // its own: a failed write keeps the dialog open
  r.makeBlock = new_block<DefaultsState>;
  r.setCallbacks = set_callbacks;
  r.fill = fill;
  r.setTexts = set_texts;
  return r;
}();

int open_chart_defaults(const WindowRequest& request) { return open_win_gra_win1(request.slot) >= 0 ? 1 : 0; }

}  // namespace

int open_win_gra_win1(int slot) {
  const int code = run_recipe_dialog(defaultsRecipe, nullptr, slot);
  // The open charts take the new look of their series.
  if (code == dialogConfirmed) refresh_result_charts();
  return code;
}

extern const WindowModule chartDefaultsDialog = {.open = open_chart_defaults, .recipe = &defaultsRecipe};
