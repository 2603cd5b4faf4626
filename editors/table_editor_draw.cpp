// The cells of a table editor's grids: icons and indented names in the
// name grid, right-aligned values (non-zero ones highlighted) in the value
// grids, and the rules that show where an item's rows end.
#include <algorithm>
#include <string>

#include "editors/table_editor.h"
#include "editors/table_editor_parts.h"
#include "framework/grid_helpers.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

constexpr int cellMargin = 5;
constexpr int indentStep = 20;
constexpr int iconMargin = 2;
constexpr int lookWithOwnSelection = 7;
constexpr VgmColor dimmedBack = 0xE4E4E4;
// Incomplete data: a pale red behind the cell, so that an empty cell shows it too.
constexpr VgmColor warningBack = 0xF6CFCA;

bool last_row_of_item(const TableEditorState& s, int r) {
  if (r + 1 >= s.rowCount()) return true;
  const EditorRow& next = s.rows[static_cast<std::size_t>(r + 1)];
  return next.rowType <= 1 || next.item != s.rows[static_cast<std::size_t>(r)].item;
}

VgmColor text_colour() { return 0x000000; }

// The rule under a data row: the text colour where an item ends, the
// lighter "Color6" between the rows of one item where the member wants one
// on this page (page nameGridRules: the name grid).
void draw_row_rule(const TableEditorState& s, const VgmRect& a, int r, int page) {
  if (r < 1) return;
  const bool itemEnds = last_row_of_item(s, r);
  if (!itemEnds && s.member->lightRuleBelow && !s.member->lightRuleBelow(s, r, page)) return;
  const VgmColor colour = itemEnds ? text_colour() : Vgm_Color("Color6");
  Vgm_DrawLine(a.x, a.y + a.height - 1, a.x + a.width - 1, a.y + a.height - 1, colour);
}

// The icon cell: its ground tells whether the item's committed data is
// complete, the icon's own box whether the working copy holds values, so
// that an edit shows at once and the committed state stays visible beside it.
void draw_icon(const VgmRect& a, const char* name, const InputItem* item, bool hasValues) {
  const bool complete = item && item->dataState == itemComplete;
  Vgm_FillRect(&a, Vgm_Color(complete ? "Color3" : "Color1"));
  const int side = std::min(a.width, a.height) - 2 * iconMargin;
  if (side <= 0) return;
  const VgmRect box{a.x + (a.width - side) / 2, a.y + (a.height - side) / 2, side, side};
  Vgm_FillRect(&box, Vgm_Color(hasValues ? "Color3" : "Color1"));
  if (const VgmIcon* icon = Vgm_LoadIcon("q3_icons", name)) Vgm_DrawIcon(&box, icon);
}

int name_indent(const TableEditorState& s, const EditorRow& row) {
  const int level = row.item ? row.item->level - s.rootLevel - 1 : 0;
  return indentStep * std::max(level, 0);
}

}  // namespace

int name_cell_width(const TableEditorState& s, VgmWidget* grid, int r) {
  if (r < 1 || r >= s.rowCount() || s.firstRowOf(r) != r) return 0;
  const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
  if (row.name.empty()) return 0;
  return Vgm_TextWidth(Vgm_WidgetFont(grid), row.name.c_str()) + 2 * cellMargin + name_indent(s, row);
}

void draw_name_cell(TableEditorState& s, VgmWidget* grid, const VgmDrawnCell& cell) {
  const int c = cell.column, r = cell.row;
  // Beyond the grid's rows and columns (a names grid without a currency
  // column shows that column's place empty, heading included).
  if (r >= s.rowCount() || c > Tkit_ListColumnCount(grid)) {
    paint_blank_cell(grid);
    return;
  }
  const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
  const bool firstRow = s.firstRowOf(r) == r;
  std::string text;
  if (r == 0) {
    if (c == currencyColumnOfNames) text = text_by_number(905, 0);
  } else if (c == nameColumn && firstRow) {
    text = row.name;
  } else if (c == currencyColumnOfNames && row.rowType == 1) {
    text = editor_currency_code(s, r);
  }
  Tkit_ListDrawCellText(grid, text.c_str());
  VgmRect a;
  Tkit_ListCellRect(grid, &a);
  if (a.width <= 0 || a.height <= 0 || r == 0 || !Vgm_BeginDraw(grid, &a)) return;
  Tkit_ListHideFocusFrame(grid, 1);
  const bool selected = Tkit_ListIsCursorSelected(grid) != 0;
  const int level = row.item ? row.item->level - s.rootLevel - 1 : 0;
  const int indent = name_indent(s, row);
  if (c == iconColumn) {
    if (firstRow)
      draw_icon(a, row.rowType == 0 ? "Icon3" : "Icon5", row.item, row.hasValues != 0);
    else
      Vgm_FillRect(&a, Vgm_Color("Color1"));
  } else if (c == nameColumn) {
    // The lighter copy of the level's colour: the full one (a blue at the
    // groups' level) read as a selection.
    VgmColor back = firstRow ? Vgm_LighterColor(screen_colour(5 + ((level % 5) + 5) % 5)) : Vgm_Color("Color1");
    if (selected) back = Vgm_GetLook() == lookWithOwnSelection ? Vgm_Color("Color2") : screen_colour(4);
    Vgm_FillRect(&a, back);
    if (firstRow) {
      Vgm_SetDrawColors(Vgm_ReadableTextColor(back, text_colour()), back);
      const VgmRect box{a.x + cellMargin + (interfaceRtl ? 0 : indent), a.y, a.width - 2 * cellMargin - indent, a.height};
      Vgm_DrawText(&box, text.c_str(), (interfaceRtl ? VgmText_Right : VgmText_Left) | VgmText_VCentre);
    }
  }
  const VgmColor edge = c == currencyColumnOfNames ? Vgm_Color("Color9") : Vgm_Color("Color6");
  if (c >= 1) Vgm_DrawLine(a.x + a.width - 1, a.y, a.x + a.width - 1, a.y + a.height - 1, edge);
  // A member that chooses its light rules has them in the currency column
  // only; the name and icon columns then close the item's block alone.
  const bool lightHere = c == currencyColumnOfNames || (!s.member->lightRuleBelow && !firstRow);
  if (lightHere || last_row_of_item(s, r)) draw_row_rule(s, a, r, nameGridRules);
  Tkit_ListHideFocusFrame(grid, 0);
  Vgm_EndDraw(grid);
}

void draw_value_cell(TableEditorState& s, VgmWidget* grid, int page, const VgmDrawnCell& cell) {
  const int c = cell.column, r = cell.row;
  if (r >= s.rowCount() || c > s.lastColumn[page]) {
    paint_blank_cell(grid);
    return;
  }
  int nonZero = 0;
  const std::string text = s.member->valueText(s, r, c, page, CellUse::screen, &nonZero);
  VgmRect a;
  Tkit_ListCellRect(grid, &a);
  if (r == 0 || c == 0) {
    Tkit_ListDrawCellText(grid, text.c_str());
    return;
  }
  if (a.width <= 0 || a.height <= 0 || !Vgm_BeginDraw(grid, &a)) return;
  Tkit_ListHideFocusFrame(grid, 1);
  const bool selected = Tkit_ListIsCursorSelected(grid) != 0;
  VgmCellFormat format;
  Tkit_ListGetCellFormat(grid, &format);
  const bool dim = s.member->dimmed && s.member->dimmed(s, r, c, page);
  const bool warn = s.member->warned && s.member->warned(s, r, c, page);
  const VgmColor back = selected ? format.selectBack : warn ? warningBack : dim ? dimmedBack : format.back;
  Vgm_FillRect(&a, back);
  VgmColor fore = selected ? format.selectFore : format.fore;
  if (nonZero) fore = Vgm_Color("Color3");
  if (selected && Vgm_GetLook() == lookWithOwnSelection) fore = Vgm_Color(nonZero ? "Color3" : "Color8");
  // A selected cell's text stays readable on the selection's colour.
  if (selected) fore = Vgm_ReadableTextColor(back, fore);
  Vgm_SetDrawColors(fore, back);
  Vgm_SetDrawFont(format.font.c_str());
  const VgmRect box{a.x + cellMargin, a.y, a.width - 2 * cellMargin, a.height};
  Vgm_DrawText(&box, text.c_str(), VgmText_Right | VgmText_VCentre);
  const bool lastColumn = c == s.lastColumn[page];
  Vgm_DrawLine(a.x + a.width - 1, a.y, a.x + a.width - 1, a.y + a.height - 1,
               Vgm_Color(lastColumn ? "Color9" : "Color6"));
  draw_row_rule(s, a, r, page);
  Tkit_ListHideFocusFrame(grid, 0);
  Vgm_EndDraw(grid);
  if (s.member->decorateCell) s.member->decorateCell(s, grid, page, c, r);
}

void editor_double_right_rule(VgmWidget* grid) {
  VgmRect a;
  Tkit_ListCellRect(grid, &a);
  if (a.width <= 2 || a.height <= 0 || !Vgm_BeginDraw(grid, &a)) return;
  Vgm_DrawLine(a.x + a.width - 3, a.y, a.x + a.width - 3, a.y + a.height - 1, Vgm_Color("Color9"));
  Vgm_EndDraw(grid);
}
