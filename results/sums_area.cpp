/*
 * Measures the texts of the results summary, turns them into columns and row heights for three
 * stacked panels, and then paints them or joins them into tab-parted text. The layout is kept in
 * the window data, and drawing works from those stored numbers alone, so layout_sums_area must
 * have run first and must run again when the texts, the font or the area's width change. Row
 * numbers are the link between measuring and drawing: the small row predicates decide which rows
 * are headings, taller, indented or ruled. The clipboard functions bypass the layout and read the
 * summary cells directly.
 */
#include "results/sums_area.h"

#include <algorithm>
#include <cstring>

#include "framework/window_context.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "results/result_window_data.h"
#include "results/results_summary.h"
#include "toolkit/gui/tkit_area.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

// The cast is unchecked, so the window's context object has to be a ResultNode.
ResultNode* node_of(VgmWidget* window) {
  return static_cast<ResultNode*>(object_of_context(context_of_window(window)));
}

const char* area_font(VgmWidget* area) {
  // Layout and drawing both get their base font here, so the widths measured are those of the font
  // drawn; a null or empty name falls back to Font1.
  const char* font = Vgm_WidgetFont(area);
  return font && *font ? font : "Font1";
}

int text_height(const char* font, const std::string& text, int width) {
  // The width is kept at 1 or more, since callers pass differences that may fall to zero or below.
  VgmRect box{0, 0, std::max(1, width), 2000};
  int w = 0, h = 0;
  Vgm_MeasureTextInFont(font, text.c_str(), &box, VgmText_Wrap, &w, &h);
  return h;
}

int text_width(const char* font, const std::string& text) {
  VgmRect box{0, 0, 1000, 2000};
  int w = 0, h = 0;
  Vgm_MeasureTextInFont(font, text.c_str(), &box, VgmText_Wrap, &w, &h);
  return w;
}

// Row numbers of panel 1, counted from 0. If a line is inserted in that panel, these four lists
// have to move with it.
bool is_heading_row(int row) { return row == 2 || row == 12 || row == 27; }
bool is_tall_row(int row) { return row == 3 || row == 13 || row == 28; }
bool is_indented_row(int row) {
  return row == 6 || row == 7 || row == 15 || row == 16 || row == 18 || row == 19 || row == 21 || row == 22;
}
bool has_rule(int row) {
  static const int rows[] = {3, 8, 13, 23, 28, 29, 31, 34, 36, 38, 39, 42, 43, 44, 45, 46, 47};
  return std::find(std::begin(rows), std::end(rows), row) != std::end(rows);
}

}  // namespace

void set_area_document(VgmWidget* area, int width, int height) { Tkit_AreaSetDocument(area, width, height); }

void layout_sums_area(VgmWidget* window) {
  ResultNode* node = node_of(window);
  ResultWindowData* data = window_data_of(node);
  VgmWidget* area = Vgm_ChildByName(window, "SumsArea");
  // Without window data or the area, the stored layout stays as it was.
  if (!data || !area) return;
  const int slot = data->slot;
  const ProjectData& d = slots[slot].data;
  SumsLayout& L = data->sums;
  VgmRect client;
  Tkit_AreaClientRect(area, &client);
  // At least 600 wide, so the cap of W - 400 on panel 1's labels never falls below 200.
  const int W = std::max(client.width, 600);
  const char* font = area_font(area);
  L.lineCount[0] = d.image.accountingCurrency > 0 ? 15 : 14;
  L.lineCount[1] = 48;
  L.lineCount[2] = 11;
  for (auto& panel : L.columns) {
    for (SumsColumn& c : panel) c = SumsColumn{};
  }
  for (int p = 0; p < 3; ++p) {
    int widest = 0;
    for (int row = 0; row < summaryPanelLines[p]; ++row) {
      // Heading rows are left out of the measure because they are drawn 390 wider, across the
      // value columns; one long heading would otherwise push all the figures to the right.
      if (p == 1 && is_heading_row(row)) continue;
      widest = std::max(widest, text_width(font, summary_cell_text(data->summary, p, row, 0, 0, slot)));
    }
    int width = widest + 15;
    if (p == 1) width = std::min(width, W - 400);
    L.columns[p][0] = {5, std::max(width, 20), interfaceRtl ? 0 : 1};
  }
  const int w0 = L.columns[0][0].width;
  L.columns[0][1] = {w0 + 5, std::max(20, W - w0 - 10), 1};
  const int w1 = L.columns[1][0].width;
  // The three value columns are 160 wide with gaps of 5: for w1 = 200 they start at 205, 370 and
  // 535.
  for (int c = 1; c <= 3; ++c) L.columns[1][c] = {w1 + 5 + 160 * (c - 1) + 5 * (c - 1), 160, 0};
  const int w2 = L.columns[2][0].width;
  for (int c = 1; c <= 2; ++c) L.columns[2][c] = {w2 + 5 + 165 * (c - 1), 160, 0};
  L.lineHeight = text_height(font, "Dummy", 1000);
  L.fourthLineHeight = d.image.jvEnabled == 1 ? 2 * L.lineHeight : L.lineHeight;
  L.headingHeight = 2 * L.lineHeight;
  const std::string description = d.description.value_or("");
  // The 10 taken off here is the same 10 that drawing takes off panel 0's cells. If the two
  // differ, the text wraps otherwise than measured and overlaps the next row or leaves a gap.
  L.descriptionHeight = description.empty() ? L.lineHeight : text_height(font, description, L.columns[0][1].width - 10);
  // The description row is taken out of the line count and added with its own height. Of the 4
  // extra lines, three are the second lines of the tall rows and one goes towards the top margin.
  // With 15, 48 and 11 lines that is 14 + 48 + 11 + 4 = 77 lines plus the description.
  L.documentHeight = L.lineHeight * (L.lineCount[0] - 1 + L.lineCount[1] + L.lineCount[2] + 4) +
                     (d.image.jvEnabled == 1 ? L.lineHeight : 0) + L.descriptionHeight;
  L.documentWidth = W;
  set_area_document(area, L.documentWidth, L.documentHeight);
}

void draw_sums_area(VgmWidget* area) {
  VgmWidget* window = Vgm_WindowOf(area);
  ResultWindowData* data = window_data_of(node_of(window));
  // No return follows a successful begin, so each one is matched by the Vgm_EndDraw at the bottom.
  if (!data || !Vgm_BeginDraw(area, nullptr)) return;
  const SumsLayout& L = data->sums;
  const int slot = data->slot;
  const bool rtl = interfaceRtl != 0;
  const int W = L.documentWidth;
  const char* font = area_font(area);
  auto cell = [&](int panel, int row, int column, int y, int height, int extraWidth, int indent, const char* cellFont) {
    const SumsColumn& c = L.columns[panel][column];
    const std::string text = summary_cell_text(data->summary, panel, row, column, 0, slot);
    if (text.empty()) return;
    int width = c.width + extraWidth - indent - (panel == 0 ? 10 : 0);
    int x = c.x + indent;
    // Mirrors the cell within the document: with W = 600, x = 5 and a width of 200 it starts at
    // 395.
    if (rtl) x = W - (x + width);
    VgmRect r{x, y, std::max(1, width), height};
    int align = c.followsReading ? (rtl ? VgmText_Right : VgmText_Left) : VgmText_Right;
    Vgm_SetDrawFont(cellFont);
    Vgm_DrawText(&r, text.c_str(), align | VgmText_Top | VgmText_Wrap);
  };
  int y = 0;
  for (int row = 0; row < L.lineCount[0]; ++row) {
    if (row == 0) y += 10;
    // These heights must match the sums in layout_sums_area, or the last rows run past the
    // document.
    const int h = row == 1 ? L.descriptionHeight : row == 4 ? L.fourthLineHeight : L.lineHeight;
    cell(0, row, 0, y, h, 0, 0, font);
    cell(0, row, 1, y, h, 0, 0, font);
    y += h;
  }
  for (int row = 0; row < L.lineCount[1]; ++row) {
    const int h = is_tall_row(row) ? L.headingHeight : L.lineHeight;
    const char* rowFont = is_indented_row(row) ? "Font7" : font;
    for (int c = 0; c <= 3; ++c) {
      cell(1, row, c, y, h, c == 0 && is_heading_row(row) ? 390 : 0, c == 0 && is_indented_row(row) ? 15 : 0, rowFont);
    }
    if (has_rule(row)) {
      const int left = L.columns[1][0].x, right = L.columns[1][3].x + L.columns[1][3].width;
      // Mirroring swaps the ends, so the right end gives the new left one.
      const int x1 = rtl ? W - right : left, x2 = rtl ? W - left : right;
      Vgm_DrawLine(x1, y + h - 1, x2, y + h - 1, 0x000000);
    }
    y += h;
  }
  for (int row = 0; row < L.lineCount[2]; ++row) {
    cell(2, row, 0, y, L.lineHeight, 0, 0, font);
    cell(2, row, 1, y, L.lineHeight, 0, 0, font);
    if (row == 4 || row == 7) cell(2, row, 2, y, L.lineHeight, 0, 0, font);
    y += L.lineHeight;
  }
  Vgm_EndDraw(area);
}

std::string sums_clipboard_text(VgmWidget* window) {
  ResultWindowData* data = window_data_of(node_of(window));
  if (!data) return {};
  std::string out;
  const int lines[3] = {15, 48, 10};
  for (int p = 0; p < 3; ++p) {
    for (int row = 0; row < lines[p]; ++row) {
      for (int c = 0; c < 4; ++c) {
        std::string text = summary_cell_text(data->summary, p, row, c, 0, data->slot);
        for (char& ch : text) {
          // A break or tab inside a cell would be read as a new line or column on pasting, so each
          // becomes a blank.
          if (ch == '\n' || ch == '\t' || ch == '\r') ch = ' ';
        }
        if (c > 0) out += '\t';
        out += text;
      }
      out += '\n';
    }
  }
  return out;
}

int sums_text_length(VgmWidget* window) { return static_cast<int>(sums_clipboard_text(window).size()); }

// The buffer needs sums_text_length() + 1 bytes, as the closing zero is copied too and no size is
// checked.
void sums_clipboard_text(VgmWidget* window, char* buffer) {
  if (!buffer) return;
  const std::string text = sums_clipboard_text(window);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}
