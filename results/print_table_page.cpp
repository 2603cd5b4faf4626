/*
 * Loads, lays out and draws the printed table of a result node. The builder loads the table, picks
 * the rows for the detail level, forms the title, measures everything in the print fonts and sets
 * up the list widget with the outcome. The widget then asks for cells and page contents through
 * its event handler. The record, held as the widget's user data, links the two halves: drawing
 * relies on the heights, widths and rule counts found earlier, so both must use the same fonts,
 * insets and indents.
 */
#include "results/print_table_page.h"
#include "layouts/win_print.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/grid_helpers.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/store/shown_rows.h"
#include "model/text/label_text.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "print/pages_pub.h"
#include "print/print_grid.h"
#include "print/print_list.h"
#include "print/print_state.h"
#include "print/win_print.h"
#include "results/print_chart_page.h"
#include "results/print_summary_page.h"
#include "results/result_table.h"
#include "results/results_summary.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

constexpr int ruleStep = 2;    // the rules under a row lie this far apart
constexpr int titleInset = 5;  // the title stands this far inside the page's edges

// The room a printed row keeps under its text for its rules (at least the
// one rule a page ends with), so that no rule runs across the text.
int rule_room(const PrintTableRecord& record, int r) {
  // Rows count from 1 and linesBelow from 0. Three rules take 6; a row without rules, or outside
  // the list, still gets 2.
  const int rules = r >= 1 && r <= static_cast<int>(record.linesBelow.size())
                        ? record.linesBelow[static_cast<std::size_t>(r - 1)]
                        : 0;
  return ruleStep * std::max(1, rules);
}

// Layout and drawing both choose the font here, so a row is drawn in the font it was measured in.
// Depths from 3 on share the last font.
const char* row_font(int depth) {
  switch (depth) {
    case 0: return "Font23";
    case 1: return "Font22";
    case 2: return "Font21";
    default: return "Font20";
  }
}

void measure(const char* font, const std::string& text, int* width, int* height) {
  VgmRect box{0, 0, 1000, 100};
  Vgm_MeasureTextInFont(font, text.c_str(), &box, VgmText_Left | VgmText_Top, width, height);
}

// The rows printed at a detail level, in print order.
void select_print_rows(PrintTableRecord& record, int detailLevel) {
  ResultWindowData& data = record.data;
  data.visibleRows.clear();
  // -1 means that nothing is hidden. A closed row hides the deeper rows after it until one at its
  // own depth or above comes. With depths 0, 1, 2, 1 and the first 1 closed, the 2 is dropped and
  // the second 1 is printed. This relies on the rows standing with parents before their children.
  int hideDeeperThan = -1;
  for (int i = 0; i < data.rowsRead; ++i) {
    const RowNode& node = data.rows[static_cast<std::size_t>(i)].node;
    if (hideDeeperThan >= 0 && node.depth > hideDeeperThan) continue;
    hideDeeperThan = -1;
    data.visibleRows.push_back(i);
    // Level 0 opens each row and level 2 follows the row's own flag; with another value every
    // printed row is closed.
    const bool open = detailLevel == 0 || (detailLevel == 2 && node.expandFlag != 0);
    if (!open) hideDeeperThan = node.depth;
  }
  data.visibleCount = static_cast<int>(data.visibleRows.size());
  // A parent's rules close its block: they go under its last printed
  // descendant (innermost parents first). A parent whose rules already
  // moved down keeps those of its descendant.
  const int n = data.visibleCount;
  record.linesBelow.assign(static_cast<std::size_t>(n), 0);
  auto row_at = [&](int k) -> const RowNode& {
    return data.rows[static_cast<std::size_t>(data.visibleRows[static_cast<std::size_t>(k)])].node;
  };
  // A negative blockEnd counts as no rules.
  for (int k = 0; k < n; ++k)
    record.linesBelow[static_cast<std::size_t>(k)] = std::max(0, static_cast<int>(row_at(k).blockEnd));
  // Going upwards settles inner blocks before outer ones. Depths 0, 1, 2 with rule counts 2, 1, 0
  // first become 2, 0, 1 and then 0, 0, 2: the outer count replaces the inner one and is not added
  // to it.
  for (int k = n - 1; k >= 0; --k) {
    const int depth = row_at(k).depth;
    int last = k;
    while (last + 1 < n && row_at(last + 1).depth > depth) ++last;
    // A row without printed descendants keeps its rules, and a parent without rules must not clear
    // those that its last descendant already has.
    if (last == k || record.linesBelow[static_cast<std::size_t>(k)] == 0) continue;
    record.linesBelow[static_cast<std::size_t>(last)] = record.linesBelow[static_cast<std::size_t>(k)];
    record.linesBelow[static_cast<std::size_t>(k)] = 0;
  }
}

std::string node_name(const ResultNode* node, int output, int slot) {
  return node ? std::string(item_name(node->titleNumber, node->titleList, output, slot)) : std::string();
}

// Takes the names by value, since it turns their order round on a right-to-left text: A - B - C
// becomes C - B - A.
std::string joined(std::vector<std::string> names, bool rtl) {
  if (rtl) std::reverse(names.begin(), names.end());
  std::string out;
  for (const std::string& name : names) {
    // Tests the text built so far, so empty names at the front leave no separator.
    if (!out.empty()) out += " - ";
    out += name;
  }
  return out;
}

// The group and the first key decide whether the node's own name stands alone, follows its
// ancestors' names or is replaced by its parent's. An empty result means that the title goes
// without a subtitle. The reading direction follows outputRtl for output and interfaceRtl
// otherwise.
std::string subtitle(const ResultNode* node, int output, int slot) {
  if (!node) return {};
  const bool rtl = output ? outputRtl != 0 : interfaceRtl != 0;
  const ResultNode* parent = node->parent;
  const ResultNode* grandparent = parent ? parent->parent : nullptr;
  auto own = [&] { return node_name(node, output, slot); };
  auto two = [&] { return joined({node_name(parent, output, slot), own()}, rtl); };
  const int k0 = node->key[0], k1 = node->key[1];
  switch (node->group) {
    case 21:
    case 24: return own();
    case 22:
      if (k0 == 1) return own();
      if (k0 == 2 || k0 == 4 || k0 == 5) return two();
      if (k0 == 3) return joined({node_name(grandparent, output, slot), node_name(parent, output, slot), own()}, rtl);
      return {};
    case 23: return k0 == 1 ? own() : two();
    case 25:
      if (k0 == 1 || k0 == 4 || k0 == 5) return own();
      // Here the second key decides too: up to 7 there is no subtitle.
      if (k0 == 2) return k1 > 7 ? node_name(parent, output, slot) : std::string();
      if (k0 == 6) return node_name(parent, output, slot);
      return {};
    default: return {};
  }
}

PrintTableRecord* record_of(VgmWidget* list) { return static_cast<PrintTableRecord*>(Vgm_UserData(list)); }

// Column 0 holds the names and is not counted, and pageColumn starts at 1. Ten value columns at
// four to a page give 4, 4, 2 and then 0, the value that ends the loop over the pages.
int columns_on_page(const PrintTableRecord& record, int pageColumn) {
  const int columns = static_cast<int>(record.data.columns.size()) - 1;
  if (record.columnsPerPage <= 0) return 0;
  return std::clamp(columns - (pageColumn - 1) * record.columnsPerPage, 0, record.columnsPerPage);
}

// The 10 is split between the title's inset at the top and as much room under the unit line.
// Headings start below this offset within row 0, so layout, cells and title block must all take it
// from here.
int block_top(const PrintTableRecord& record) { return record.titleHeight + record.unitHeight + 10; }

void draw_table_cell(VgmWidget* list, PrintTableRecord& record, const VgmDrawnCell& cell) {
  const auto [c, r] = cell;
  const int columns = static_cast<int>(record.data.columns.size()) - 1;
  if (c > columns || r > record.data.visibleCount) return;
  VgmRect a;
  Tkit_ListCellRect(list, &a);
  // Once the draw has begun, each way out of this function has to end it.
  if (a.width <= 0 || a.height <= 0 || !Vgm_BeginDraw(list, &a)) return;
  // A right-to-left page is mirrored (the names at the right edge): a rule
  // that stands at a cell's left stands at its right there.
  const bool rtl = printRun.reportRtl;
  const int leftEdge = rtl ? a.x + a.width - 1 : a.x;
  const int rightEdge = rtl ? a.x : a.x + a.width - 1;
  if (r == 0 && c == 0) {
    // The title block is drawn over the page; the corner stays white.
    Vgm_SetDrawColors(0x000000, 0xFFFFFF);
    Vgm_EraseRect(&a);
    if (settings.gridLines) Vgm_DrawLine(leftEdge, a.y + block_top(record), leftEdge, a.y + a.height, 0x000000);
    Vgm_EndDraw(list);
    return;
  }
  const int direction = rtl ? VgmText_Right : VgmText_Left;
  const bool grid = settings.gridLines != 0;
  // With ten columns at four to a page, columns 4, 8 and 10 are last on their page and 1, 5 and 9
  // are first. The test against columns catches a final page that is not full.
  const bool lastOnPage = c > 0 && record.columnsPerPage > 0 && (c % record.columnsPerPage == 0 || c == columns);
  const bool firstOnPage = c > 0 && record.columnsPerPage > 0 && (c - 1) % record.columnsPerPage == 0;
  int negative = 0;
  const std::string text = format_print_table_cell(record, r, c, &negative);
  Vgm_SetDrawColors(0x000000, 0xFFFFFF);
  Vgm_EraseRect(&a);
  if (r == 0) {
    const int top = block_top(record);
    VgmRect box{a.x + 5, a.y + top, a.width - 10, a.height - top};
    Vgm_SetDrawFont("Font23");
    Vgm_DrawText(&box, text.c_str(), VgmText_Right | VgmText_VCentre);
    if (grid && (lastOnPage || record.data.columns[static_cast<std::size_t>(c)].lastOfGroup))
      Vgm_DrawLine(rightEdge, a.y + top, rightEdge, a.y + a.height, 0x000000);
    if (grid && firstOnPage) Vgm_DrawLine(leftEdge, a.y + top, leftEdge, a.y + a.height, 0x000000);
    Vgm_EndDraw(list);
    return;
  }
  // A missing row falls back to depth 0 and the plain colour.
  const ResultRow* row = listed_row(record.data, r);
  const int depth = row ? row->node.depth : 0;
  VgmColor fore = 0x000000;
  if (settings.chartPrintColours && row && (row->node.style & 4)) fore = Vgm_Color("Color2");
  // Set after the style's colour, so a negative value wins where both apply.
  if (settings.chartPrintColours && negative) fore = Vgm_Color("Color3");
  Vgm_SetDrawColors(fore, 0xFFFFFF);
  Vgm_SetDrawFont(row_font(depth));
  // Keeps the text above the rules, using the room that the layout added to the row's height.
  const int textHeight = std::max(1, a.height - rule_room(record, r));
  if (c == 0) {
    // The same indent is counted into the name width by the layout; changing it in one place only
    // would cut long names. On a mirrored page it comes off the right side, so the box keeps its x
    // and just gets narrower.
    const int indent = depth * 10 + 5;
    VgmRect box{rtl ? a.x : a.x + indent, a.y, a.width - indent, textHeight};
    Vgm_DrawText(&box, text.c_str(), direction | VgmText_VCentre);
    if (grid) Vgm_DrawLine(leftEdge, a.y, leftEdge, a.y + a.height, 0x000000);
  } else {
    VgmRect box{a.x + 5, a.y, a.width - 10, textHeight};
    Vgm_DrawText(&box, text.c_str(), VgmText_Right | VgmText_VCentre);
    // Rows whose cells span the columns (the display statuses with a value
    // count) have no rules between column groups.
    const bool spanning = row && row->node.rowMark != 0 && std::strchr("einprtxy", row->node.status) != nullptr;
    const bool groupEnd = !spanning && record.data.columns[static_cast<std::size_t>(c)].lastOfGroup;
    if (grid && (lastOnPage || groupEnd)) Vgm_DrawLine(rightEdge, a.y, rightEdge, a.y + a.height, 0x000000);
    if (grid && firstOnPage) Vgm_DrawLine(leftEdge, a.y, leftEdge, a.y + a.height, 0x000000);
  }
  // Rules under the row: one under the last row of a page, else as many as
  // the row closes blocks.
  int rules = record.linesBelow[static_cast<std::size_t>(r - 1)];
  if (PageLayoutRecord* layout = page_layout_record(list)) {
    // rowHeights counts from 0, so index r is the row after this one. If the body ends at 700,
    // this row at 690 and the next is 18 high, the next would end at 708; this row is then the
    // page's last and gets one rule, whatever blocks it closes.
    const int next = r < record.data.visibleCount ? record.rowHeights[static_cast<std::size_t>(r)] : 0;
    if (r == record.data.visibleCount || a.y + a.height + next > layout->body.y + layout->body.height) rules = 1;
  }
  for (int k = 0; k < rules; ++k) {
    // Rules stack upwards from the row's bottom: a row at 100 with a height of 20 has them at 119,
    // 117 and so on.
    const int y = a.y + a.height - 1 - k * ruleStep;
    Vgm_DrawLine(a.x, y, a.x + a.width, y, 0x000000);
  }
  Vgm_EndDraw(list);
}

// The title block above the headings spans the page: it is drawn over the
// page once its cells are.
void draw_title_block(VgmWidget* list, const PrintTableRecord& record, const VgmPrintPageEvent* page) {
  PageLayoutRecord* layout = page_layout_record(list);
  if (!layout || !page) return;
  const int width = printRun.pageWidth;
  VgmRect block{0, layout->fixed.y, width, block_top(record)};
  if (!Vgm_BeginDraw(list, &block)) return;
  const int align = printRun.reportRtl ? VgmText_Right : VgmText_Left;
  Vgm_SetDrawColors(0x000000, 0xFFFFFF);
  Vgm_EraseRect(&block);
  // This width must match the one the title was measured with, or it would wrap into a different
  // number of lines than titleHeight allows for.
  VgmRect title{titleInset, block.y + titleInset, width - 2 * titleInset, record.titleHeight};
  Vgm_SetDrawFont("Font24");
  Vgm_DrawText(&title, record.title.c_str(), align | VgmText_Bottom | VgmText_Wrap);
  if (!record.unitLine.empty()) {
    VgmRect unit{5, title.y + title.height, width - 10, record.unitHeight};
    Vgm_SetDrawFont("Font23");
    Vgm_DrawText(&unit, record.unitLine.c_str(), align | VgmText_VCentre);
  }
  // A last page with two columns of 150 beside names of 200 ends its rule at 500 rather than at
  // the page's edge.
  const int right = std::min(width, record.nameWidth + columns_on_page(record, page->column) * record.columnWidth);
  const int y = block.y + block.height - 1;
  // Under the names and this page's columns: from the right edge on a
  // mirrored page.
  if (printRun.reportRtl)
    Vgm_DrawLine(width - right, y, width, y, 0x000000);
  else
    Vgm_DrawLine(0, y, right, y, 0x000000);
  Vgm_EndDraw(list);
}

long table_page_event(VgmWidget* list, int event, void* data) {
  // Without a record there is nothing to draw from, so the widget's default handling applies.
  PrintTableRecord* record = record_of(list);
  if (!record) return Vgm_DefaultHandler(list, event, data);
  switch (event) {
    case Ev_DrawCell: draw_table_cell(list, *record, drawn_cell(list, data)); return 1;
    case Ev_PrintPageContents: {
      // The default handling must run first: the cells of row 0 erase their whole rectangles,
      // including the part the title block covers, and would wipe out a title drawn earlier.
      long result = Vgm_DefaultHandler(list, event, data);
      draw_title_block(list, *record, static_cast<const VgmPrintPageEvent*>(data));
      return result;
    }
    default: return Vgm_DefaultHandler(list, event, data);
  }
}

// Returns 1 with the page filled in, 0 when the node or a widget is missing, and -1 after telling
// the user that the page is too narrow for the table.
int build_result_table(const PrintPageRequest& request, PrintPage* page) {
  auto* node = static_cast<ResultNode*>(request.object);
  if (!node || !request.printWindow) return 0;
  VgmWidget* list = Vgm_Child(request.printWindow, layout::win_print::Win1::TableLBox);
  if (!list) return 0;
  auto record = std::make_unique<PrintTableRecord>();
  record->node = node;
  record->perYear = request.perYear;
  record->slot = request.slot;
  // The page prints what the entry chose, whatever the node's window shows.
  const PrintListEntry* entry = request.entry;
  // Only an entry for a derived table replaces the plain choice. It carries separate settings for
  // the two views, so the yearly request reads diffMain and the other reads diffPeriods.
  const bool derived = entry && entry->variant == variantDerivedTable;
  TableChoice choice{.perYear = request.perYear != 0};
  if (derived && choice.perYear) choice = {true, entry->diffMain != 0, entry->diffMainSlot};
  if (derived && !choice.perYear) choice = {false, entry->diffPeriods != 0, entry->diffPeriodsSlot};
  record->tableNumber = load_chosen_table(node, choice, record->data, request.slot);
  // Rows can be selected only once the table is loaded, and the title must be set before the
  // layout, which measures it.
  select_print_rows(*record, request.detailLevel);
  record->title = print_table_title(*record, 1);
  // The list only borrows the record here; the local pointer owns it until it is handed to the
  // page at the end.
  Vgm_SetUserData(list, record.get());
  if (!layout_print_table(*record, printRun.pageWidth)) {
    // The record is freed on return, so the list must not keep pointing to it.
    Vgm_SetUserData(list, nullptr);
    show_error_box(messagePageTooSmall, emptyText);
    return -1;
  }
  const int columns = static_cast<int>(record->data.columns.size()) - 1;
  Tkit_ListSetColumnCount(list, columns);
  Tkit_ListSetRowCount(list, record->data.visibleCount);
  // The margins hold the names at the side and the title block with the headings on top; the cells
  // of row 0 and column 0 are drawn there.
  Tkit_AreaSetMargins(list, record->nameWidth, block_top(*record) + record->headingHeight);
  if (columns > 0) Tkit_ListSetColumnWidths(list, 1, columns, record->columnWidth);
  for (int r = 1; r <= record->data.visibleCount; ++r)
    Tkit_ListSetRowHeights(list, r, r, record->rowHeights[static_cast<std::size_t>(r - 1)]);
  Tkit_ListSetLineColour(list, 0xFFFFFF);
  Vgm_SetWidgetForeColor(list, 0x000000);
  Vgm_SetWidgetBackColor(list, 0xFFFFFF);
  Tkit_ListSetCursor(list, columns, record->data.visibleCount);
  Tkit_ListMarkEndCell(list, columns, record->data.visibleCount, 1);
  Tkit_ListMirrorOnPages(list, printRun.reportRtl ? 1 : 0);
  page->document = list;
  // This title is formed with output 0, unlike the printed one, so its parts are ordered by
  // interfaceRtl.
  page->title = print_table_title(*record, 0);
  page->contents = table_page_event;
  keep_page_record(page, list, std::move(record));
  return 1;
}

}  // namespace

// The caller sets node and perYear beforehand, as both are read here. The group must be stored
// before the load, which uses it to choose the source of the rows. Title and layout are left to
// the caller.
void load_print_table(PrintTableRecord& record, int tableNumber, int detailLevel, int slot) {
  record.slot = slot;
  record.tableNumber = tableNumber;
  record.data.group = record.node ? record.node->group : 0;
  record.data.perPeriod = !record.perYear;
  load_result_table(tableNumber, record.data, slot, shown_from_base_copies(record.data.group));
  select_print_rows(record, detailLevel);
}

// A derived table takes precedence; its number 0 means there is none, and the shown table's number
// is used. A null node gives 0.
int print_table_number(const ResultNode* node, int perYear, int slot) {
  if (!node) return 0;
  const TableChoice choice = node_table_choice(node, perYear != 0);
  const int derived = derived_table_number(node, choice, slot);
  return derived ? derived : shown_table_number(node, choice.perYear, slot);
}

// The table must be loaded, since its titleKey names the title. Upper case is applied after
// joining, so it covers the subtitle as well.
std::string print_table_title(const PrintTableRecord& record, int output) {
  std::string title = item_name(record.data.table.titleKey, 3, output, record.slot);
  const std::string sub = subtitle(record.node, output, record.slot);
  if (!sub.empty()) {
    const bool rtl = output ? outputRtl != 0 : interfaceRtl != 0;
    title = rtl ? sub + " - " + title : title + " - " + sub;
  }
  upper_case_text(title, output);
  return title;
}

// The corner cell stands for the title here, whereas the layout asks for the same cell directly
// and takes its text as the unit line.
std::string format_print_table_cell(const PrintTableRecord& record, int row, int column, int* negative) {
  if (row == 0 && column == 0) return record.title;
  return result_table_cell_text(record.data, row, column, 0, negative, 1);
}

// Expects the title, the visible rows and their rule counts to be set. Returns 0 when not even one
// value column fits beside the names; columnWidth and nameWidth are then left as they were, so the
// record must not be drawn.
int layout_print_table(PrintTableRecord& record, int pageWidth) {
  const ResultWindowData& data = record.data;
  const int columns = static_cast<int>(data.columns.size()) - 1;
  int w = 0, h = 0;
  // The title wraps in the block it is drawn in (the page's width less its
  // insets): a title longer than a line makes the block as many lines
  // tall, where one line's room cut its first lines off.
  VgmRect titleBox{0, 0, std::max(1, pageWidth - 2 * titleInset), 1000};
  Vgm_MeasureTextInFont("Font24", record.title.c_str(), &titleBox, VgmText_Left | VgmText_Top | VgmText_Wrap, &w,
                        &record.titleHeight);
  record.unitLine = result_table_cell_text(data, 0, 0, 0, nullptr, 1);
  // A name field that holds no text (control bytes of a damaged or unfilled
  // record) prints nothing.
  std::erase_if(record.unitLine, [](char ch) { return static_cast<unsigned char>(ch) < 0x20; });
  if (!record.unitLine.empty())
    measure("Font23", record.unitLine, &w, &record.unitHeight);
  else
    record.unitHeight = 0;
  record.headingHeight = 0;
  // The headings are as wide as the values under them: a heading is never
  // cut.
  int valueWidth = 0, nameWidth = 0;
  for (int c = 1; c <= columns; ++c) {
    measure("Font23", result_table_cell_text(data, 0, c, 0, nullptr, 1), &w, &h);
    record.headingHeight = std::max(record.headingHeight, h);
    valueWidth = std::max(valueWidth, w);
  }
  record.rowHeights.assign(static_cast<std::size_t>(data.visibleCount), 0);
  for (int r = 1; r <= data.visibleCount; ++r) {
    const ResultRow* row = listed_row(data, r);
    const int depth = row ? row->node.depth : 0;
    const char* font = row_font(depth);
    int tallest = 0;
    for (int c = 0; c <= columns; ++c) {
      // Each text is measured in its row's own font; the widest value or heading sets one width
      // for all value columns.
      measure(font, result_table_cell_text(data, r, c, 0, nullptr, 1), &w, &h);
      tallest = std::max(tallest, h);
      if (c == 0)
        nameWidth = std::max(nameWidth, w + depth * 10 + 5);
      else
        valueWidth = std::max(valueWidth, w);
    }
    // The rules' room comes on top of the tallest text, and drawing takes the same amount off
    // again.
    record.rowHeights[static_cast<std::size_t>(r - 1)] = std::max(1, tallest) + rule_room(record, r);
  }
  record.headingHeight += 2;
  const double factor = print_width_factor();
  // Widens by the print factor and adds the 5 that drawing leaves free at each side: 80 with a
  // factor of 0.1 becomes 98.
  valueWidth = static_cast<int>(valueWidth + valueWidth * factor + 10);
  nameWidth = static_cast<int>(nameWidth + nameWidth * factor + 15);
  const int room = std::max(0, pageWidth - nameWidth);
  record.columnsPerPage = valueWidth > 0 ? room / valueWidth : 0;
  // Must come before the division by columnsPerPage.
  if (record.columnsPerPage <= 0) return 0;
  record.columnWidth = room / record.columnsPerPage;
  // The names take what the division leaves over, so the page is filled exactly. A page of 1000
  // with names of 233 and values of 150 has room for 767: five columns of 153, and names of 235.
  record.nameWidth = pageWidth - record.columnWidth * record.columnsPerPage;
  return 1;
}

// Gives the number of value columns on each page across, such as 4, 4, 2. It is empty without
// value columns or when the layout found no room for one.
std::vector<int> print_table_page_columns(const PrintTableRecord& record) {
  std::vector<int> out;
  for (int p = 1; columns_on_page(record, p) > 0; ++p) out.push_back(columns_on_page(record, p));
  return out;
}

// Registers the chart and summary builders too, so one call here covers the three kinds of result
// page.
void register_result_print_pages() {
  set_print_page_builder(pageResultTable, build_result_table);
  register_summary_page();
  register_chart_page();
}
