// The printed table of an open table editor and its page (kind 6).
#include "editors/editor_print_table.h"

#include <algorithm>
#include <memory>

#include "editors/editor_modules.h"
#include "editors/table_editor.h"
#include "framework/grid_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "layouts/win_print.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "print/print_state.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

constexpr const char* bodyFont = "Font23";
constexpr const char* headingFont = "Font25";
// One level of indentation. Measuring and drawing both use it, so a name at level 2 is measured
// and drawn 40 further in.
constexpr int indentStep = 20;
constexpr int measureFlags = VgmText_Left | VgmText_Top;

int first_param_column() { return 2; }
// The columns run name 0, currency 1, parameters from 2, row label, periods. With 3 parameter
// columns these take 2 to 4, the label is column 5 and the first period column 6.
int label_column(const TableEditorState& s) { return s.lastColumn[parameterPage] + 2; }

// An item's rows end at the end of the table, before a group or another item's first row (row type
// 0 or 1), or where the item changes.
bool last_row_of_leaf(const TableEditorState& s, int r) {
  return r + 1 >= s.rowCount() || s.rows[static_cast<std::size_t>(r + 1)].rowType <= 1 ||
         s.rows[static_cast<std::size_t>(r + 1)].item != s.rows[static_cast<std::size_t>(r)].item;
}

}  // namespace

void make_editor_print_rows(const TableEditorState& s, EditorPrintTable& table) {
  if (s.member->makePrintRows) {
    s.member->makePrintRows(s, table);
    return;
  }
  table.lines.clear();
  table.root = s.rows.empty() ? nullptr : s.rows.front().item;
  table.editor = s.window;
  if (s.member->makePrintRows) {
    s.member->makePrintRows(s, table);
    return;
  }
  EditorPrintLine heading;
  heading.nameLine = 1;
  heading.hasValues = 1;
  table.lines.push_back(heading);
  for (int r = 1; r < s.rowCount(); ++r) {
    const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
    // The root's children get level 0 and so print without indentation.
    const int level = row.item ? row.item->level - s.rootLevel - 1 : 0;
    // A group line starts without values, whatever its editor row says; mark_group_values sets the
    // flag once all lines are there.
    if (row.rowType == 0) {
      table.lines.push_back({r, 1, level, 0, 0, 1, 0});
      continue;
    }
    // Further rows of an item are passed over here: an item with values adds them from its first
    // row, one without values prints a single line.
    if (row.rowType != 1) continue;
    if (!row.hasValues) {
      table.lines.push_back({r, 1, level, row.rowType, 1, 1, 0});
      continue;
    }
    int last = r;
    while (!last_row_of_leaf(s, last)) ++last;
    // The pages run outside the rows, so an item's rows stay together for each page: rows 5 to 7
    // on two pages give 5, 6, 7 with pass 1, then 5, 6, 7 with pass 2. Only the first of these six
    // is a name line.
    for (int pass = 1; pass <= s.member->periodPages; ++pass) {
      for (int k = r; k <= last; ++k) {
        const int type = s.rows[static_cast<std::size_t>(k)].rowType;
        table.lines.push_back({k, pass, level, type, 1, pass == 1 && k == r ? 1 : 0, 1});
      }
    }
  }
  mark_group_values(table);
  table.lastLine = static_cast<int>(table.lines.size()) - 1;
  table.lastColumn = s.lastColumn[parameterPage] + s.lastColumn[firstPeriodPage] + 2;
  table.columns.assign(static_cast<std::size_t>(table.lastColumn + 1), EditorColumnFlags{});
  // Strong rules close the names, the last parameter column, the row labels and the last period;
  // the heading font goes to names and row labels alone.
  table.columns[0] = {1, 1};
  table.columns[static_cast<std::size_t>(s.lastColumn[parameterPage] + 1)].strongRule = 1;
  table.columns[static_cast<std::size_t>(label_column(s))] = {1, 1};
  table.columns[static_cast<std::size_t>(table.lastColumn)].strongRule = 1;
}

void mark_group_values(EditorPrintTable& table) {
  // A group has values when an item below it has: walk up from each line
  // with values to the group lines above it of lower level.
  for (std::size_t i = 1; i < table.lines.size(); ++i) {
    // Only item lines start a walk. A group marked earlier needs none, because the item that
    // marked it has already walked on to the groups above.
    if (!table.lines[i].hasValues || table.lines[i].rowType == 0) continue;
    int level = table.lines[i].level;
    // Each marked group lowers the level, so only true ancestors match: from an item of level 2
    // the walk passes over its siblings, marks the nearest group of level 1, then the one of level
    // 0, and stops. The heading line is not reached.
    for (std::size_t j = i; j-- > 1 && level > 0;) {
      EditorPrintLine& up = table.lines[j];
      if (up.rowType == 0 && up.level < level) {
        up.hasValues = 1;
        level = up.level;
      }
    }
  }
}

std::string editor_print_root_name(const TableEditorState& s) {
  std::string name = s.rows.empty() ? std::string() : editor_row_name(s, 0, 1);
  upper_case_text(name, 1);
  return name;
}

std::string editor_print_cell_text(const TableEditorState& s, const EditorPrintTable& table, int line, int column) {
  // Checked before the member's own text function, which therefore gets only lines and columns
  // inside the table.
  if (line < 0 || line > table.lastLine || column < 0 || column > table.lastColumn) return {};
  if (s.member->printCellText) return s.member->printCellText(s, table, line, column);
  const int labels = label_column(s);
  int nonZero = 0;
  if (line == 0) {
    if (column == 0) return editor_print_root_name(s);
    if (column == 1) return text_by_number(text_number::currencyHeading, 1);
    // Columns of an editor page count from 1 here: printed column 2 is parameter column 1, and the
    // column after the row labels is period column 1.
    if (column < labels) return s.member->valueText(s, 0, column - first_param_column() + 1, parameterPage, CellUse::print, &nonZero);
    if (column == labels) return {};
    return s.member->valueText(s, 0, column - labels, firstPeriodPage, CellUse::print, &nonZero);
  }
  const EditorPrintLine& l = table.lines[static_cast<std::size_t>(line)];
  // True only for an item's or group's first row in the first pass, so name, currency and
  // parameters are not printed again beside the second period page.
  const bool firstPass = l.pass == 1 && s.firstRowOf(l.row) == l.row;
  if (column == 0) return firstPass ? editor_row_name(s, l.row, 1) : std::string();
  if (column == 1) return firstPass && l.rowType == 1 ? editor_currency_code(s, l.row) : std::string();
  // Stands after the name and currency, so a line without values still prints those and leaves the
  // rest blank.
  if (l.nameLine && !l.hasValues) return {};
  if (column < labels) {
    return firstPass ? s.member->valueText(s, l.row, column - first_param_column() + 1, parameterPage, CellUse::print, &nonZero)
                     : std::string();
  }
  // The pass serves as the page number. In the row label column the column passed is 0, which asks
  // for the row's label.
  return s.member->valueText(s, l.row, column - labels, l.pass, CellUse::print, &nonZero);
}

int editor_lines_per_page(int pageHeight, int headHeight, int footHeight, int headingHeight, int lineHeight) {
  if (lineHeight <= 0) return 1;
  // The extra 10 is the same that the builder adds to the heading margin. A page of 1000 with head
  // and foot of 50 each, a heading of 30 and lines of 20 holds (1000 - 100 - 40) / 20 = 43 lines.
  return std::max(1, (pageHeight - headHeight - footHeight - (headingHeight + 10)) / lineHeight);
}

namespace {

// What drawing needs after the builder has returned. The state is only pointed to, and each cell
// reads its text from it while being drawn, so the editor's state must outlive this record.
struct EditorPage {
  EditorPrintTable table;
  const TableEditorState* state = nullptr;
};

void measure(const char* font, const std::string& text, int* width, int* height) {
  VgmRect box{0, 0, 1000, 100};
  *width = *height = 0;
  if (!text.empty()) Vgm_MeasureTextInFont(font, text.c_str(), &box, measureFlags, width, height);
}

// The column of the row labels of the period columns: the last one after
// the name printed in the heading font (the editors that print a label
// column before each group of columns mark each so); 0 without one.
int period_label_column(const EditorPrintTable& t) {
  int label = 0;
  for (int c = 1; c <= t.lastColumn && c < static_cast<int>(t.columns.size()); ++c) {
    if (t.columns[static_cast<std::size_t>(c)].headingFont) label = c;
  }
  return label;
}

void draw_cell(VgmWidget* list, const EditorPage& page, const VgmDrawnCell& cell) {
  const EditorPrintTable& t = page.table;
  const auto [c, r] = cell;
  if (r > t.lastLine || c > t.lastColumn) return;
  const EditorPrintLine& line = t.lines[static_cast<std::size_t>(r)];
  const std::string text = editor_print_cell_text(*page.state, t, r, c);
  const bool black = r == 0 || line.hasValues;
  const VgmColor fore = black ? 0x000000 : Vgm_ColorAltText();
  VgmRect a;
  Tkit_ListCellRect(list, &a);
  if (a.width <= 0 || a.height <= 0) return;
  const auto& flags = t.columns[static_cast<std::size_t>(c)];
  // The list draws the text of these columns itself, before the drawing below begins; names are
  // drawn by hand further down, for their indentation and wrapping.
  if (c >= 1) {
    Vgm_SetWidgetForeColor(list, fore);
    Tkit_ListDrawCellText(list, text.c_str());
  }
  if (!Vgm_BeginDraw(list, &a)) return;
  // The thin rule under a line whose next line is a value line of the same
  // item, and at the foot of every page.
  if (c >= 1 && r > 0 && r < t.lastLine) {
    const bool nextIsName = t.lines[static_cast<std::size_t>(r + 1)].nameLine != 0;
    if (!nextIsName || r % std::max(1, t.linesPerPage) == 0)
      Vgm_DrawLine(a.x, a.y + a.height - 1, a.x + a.width - 1, a.y + a.height - 1, Vgm_Color("Color6"));
  }
  // A right-to-left page is mirrored: a column's closing rule and a name's
  // indentation lie on its left.
  const bool rtl = printRun.reportRtl;
  // Group lines get no thin column rules, only the strong ones.
  const bool rule = !(line.nameLine && !line.valueRow) || r == 0 || flags.strongRule;
  const int closing = rtl ? a.x : a.x + a.width - 1;
  if (rule) Vgm_DrawLine(closing, a.y, closing, a.y + a.height, flags.strongRule || r == 0 ? 0x000000 : Vgm_Color("Color6"));
  // In the name column the rule above a name starts at its indentation, so the rules show the
  // levels too.
  if (line.nameLine && !(r == 0 && c == 0)) {
    const int indent = c == 0 ? indentStep * std::max(line.level, 0) : 0;
    Vgm_DrawLine(rtl ? a.x : a.x + indent, a.y, a.x + a.width - 1 - (rtl ? indent : 0), a.y, 0x000000);
  }
  if (c == 0) {
    const int indent = indentStep * std::max(line.level, 0);
    const int margin = r == 0 ? 0 : 5;
    Vgm_SetDrawFont(headingFont);
    Vgm_SetDrawColors(fore, 0xFFFFFF);
    const int width = a.width - indent - 10;
    // Right to left, the box ends indent + margin before the cell's right edge, the mirror of
    // where it starts left to right.
    const VgmRect box{rtl ? a.x + 10 - margin : a.x + indent + margin, a.y, width, a.height};
    Vgm_DrawText(&box, text.c_str(), (rtl ? VgmText_Right : VgmText_Left) | VgmText_VCentre | VgmText_Wrap);
  }
  if (r == 0 || (r == t.lastLine && c != 0))
    Vgm_DrawLine(a.x, a.y + a.height - 1, a.x + a.width - 1, a.y + a.height - 1, 0x000000);
  Vgm_EndDraw(list);
}

long editor_table_event(VgmWidget* list, int event, void* data) {
  const auto* page = static_cast<const EditorPage*>(Vgm_UserData(list));
  if (page && event == Ev_DrawCell) {
    draw_cell(list, *page, drawn_cell(list, data));
    return 1;
  }
  return Vgm_DefaultHandler(list, event, data);
}

// Returns 0 and leaves the page untouched without an open editor state, a print window, rows or
// the list. Measuring comes first, because the column widths, margins and lines per page are all
// set from its results.
int build_editor_table(const PrintPageRequest& request, PrintPage* page) {
  const TableEditorState* s = request.owner ? recipe_block<TableEditorState>(request.owner) : nullptr;
  if (!s || !request.printWindow || s->rows.empty()) return 0;
  VgmWidget* list = Vgm_Child(request.printWindow, layout::win_print::Win1::EditorLBox);
  if (!list) return 0;
  auto record = std::make_unique<EditorPage>();
  record->state = s;
  EditorPrintTable& t = record->table;
  make_editor_print_rows(*s, t);
  std::vector<int> widths(static_cast<std::size_t>(t.lastColumn + 1), 0);
  int nameWidth = 0;
  for (int c = 0; c <= t.lastColumn; ++c) {
    for (int r = 0; r <= t.lastLine; ++r) {
      // The name column carries the heading font flag too, which matches the font draw_cell sets
      // for names.
      const bool heading = r == 0 || t.columns[static_cast<std::size_t>(c)].headingFont;
      int w = 0, h = 0;
      measure(heading ? headingFont : bodyFont, editor_print_cell_text(*s, t, r, c), &w, &h);
      if (r == 0)
        t.headingHeight = std::max(t.headingHeight, h);
      else
        t.lineHeight = std::max(t.lineHeight, h);
      // The name column must hold text and indentation together: a name 100 wide at level 2 needs
      // 140.
      if (c == 0)
        nameWidth = std::max(nameWidth, w + indentStep * std::max(t.lines[static_cast<std::size_t>(r)].level, 0));
      else
        widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], w);
    }
  }
  // Both counts leave out the name column and the heading line, which lie in the margins set
  // below.
  Tkit_ListSetColumnCount(list, t.lastColumn);
  Tkit_ListSetRowCount(list, t.lastLine);
  for (int c = 1; c <= t.lastColumn; ++c) {
    // A column with no text at all keeps the width the list gives it.
    if (widths[static_cast<std::size_t>(c)] > 0) Tkit_ListSetColumnWidth(list, c, widths[static_cast<std::size_t>(c)] + 10);
  }
  if (t.lastLine >= 1) Tkit_ListSetRowHeights(list, 1, t.lastLine, std::max(t.lineHeight, 1));
  // Numbers to the right; the row labels stay where names stand.
  VgmCellFormat right;
  right.set = VgmCellFormat::Align;
  right.alignment = VgmAlign_Right;
  Tkit_ListSetRangeFormat(list, 2, t.lastColumn, 1, t.lastLine, right);
  // Has to follow the right alignment above, whose range takes in the row label column as well.
  for (int c = 1; c <= t.lastColumn; ++c) {
    if (!t.columns[static_cast<std::size_t>(c)].headingFont) continue;
    VgmCellFormat format;
    format.set = VgmCellFormat::Font | VgmCellFormat::Align;
    format.font = headingFont;
    format.alignment = printRun.reportRtl ? VgmAlign_Right : VgmAlign_Left;
    Tkit_ListSetRangeFormat(list, c, c, 0, t.lastLine, format);
  }
  t.nameWidth = nameWidth;
  Tkit_AreaSetMargins(list, nameWidth + 20, t.headingHeight + 10);
  // Periods that run onto further pages keep their row labels there.
  Tkit_ListRepeatColumnOnPages(list, period_label_column(t));
  Tkit_ListSetLineColour(list, 0xFFFFFF);
  Vgm_SetWidgetForeColor(list, 0x000000);
  Vgm_SetWidgetBackColor(list, 0xFFFFFF);
  Tkit_ListSetCursor(list, t.lastColumn, t.lastLine);
  Tkit_ListMarkEndCell(list, t.lastColumn, t.lastLine, 1);
  Tkit_ListMirrorOnPages(list, printRun.reportRtl ? 1 : 0);
  // Needs both measured heights; draw_cell finds the page feet by the result.
  t.linesPerPage =
      editor_lines_per_page(printRun.pageHeight, printRun.headHeight, printRun.footHeight, t.headingHeight, t.lineHeight);
  page->document = list;
  page->title = editor_print_cell_text(*s, t, 0, 0);
  page->lineHeight = t.lineHeight;
  page->contents = editor_table_event;
  // Ownership of the record passes on here, so it comes last: t refers into the record.
  keep_page_record(page, list, std::move(record));
  return 1;
}

}  // namespace

// The builder is reached only through this registration, so it must run before a page of this kind
// is built.
void register_editor_print_pages() { set_print_page_builder(pageEditorTable, build_editor_table); }
