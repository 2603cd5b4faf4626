// The list of items a changed cost-centre product set corrects ("Win2" of
// "win_cc"), modal: each row marks what OK will do to the item, moving its
// cost centre up or giving it the default key. OK agrees (the caller then
// applies the corrections), Cancel refuses the caller's store.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/cost_links.h"
#include "framework/grid_helpers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_cc.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/setup/allocation_windows.h"

namespace {

using namespace layout::win_cc::Win2;

// Shows the planned corrections and returns the user's answer, changing nothing itself.
// open_link_list bundles the caller's array and its length, since the dialog takes a single
// object; fill copies both into the state, and list_event draws the cells from the entries. Grid
// columns count from 1 for the contents, with row numbers in column 0 and headings in row 0.
constexpr int columnMoveUp = 1;
constexpr int columnDefaultKey = 2;
constexpr int columnPath = 3;
constexpr int textNote = 536;
constexpr int textMoveUp = 537;
constexpr int textDefaultKey = 538;
// The headings have consecutive text numbers: column 1 takes 539 and column 3 takes 539 + 3 - 1 =
// 541.
constexpr int firstHeading = 539;

// The entries belong to the caller, which waits in open_window, and are read directly whenever a
// cell is drawn.
struct LinkListState : PrivateBlock {
  const CostLinkEntry* links = nullptr;
  int count = 0;
  int slot = 0;
};

struct LinkListObject {
  const CostLinkEntry* links;
  int count;
};


// The names of the item and its ancestors down to level 1, top first.
std::string item_path(const InputItem* item, int slot) {
  std::vector<std::string> names;
  // The level test leaves out the root above level 1.
  for (const InputItem* p = item; p && p->level >= 1; p = p->parent) {
    names.push_back(item_name(p->nameNumber, p->listKind, 0, slot));
  }
  std::string path;
  // The names were gathered from the item upwards, so they are read backwards. An item Weld below
  // Hall is collected as Weld, Hall and comes out as Hall-Weld.
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "-") + *it;
  return path;
}

void draw_mark(VgmWidget* list) {
  VgmRect cell;
  Tkit_ListCellRect(list, &cell);
  const VgmIcon* icon = Vgm_LoadIcon("q3_icons", "Icon10");
  // Vgm_EndDraw belongs only to a drawing that did begin, hence the return here.
  if (!icon || !Vgm_BeginDraw(list, &cell)) return;
  // The mark leaves two pixels above and below, up to a side of 16: a cell 14 high gets a mark of
  // 10, one 30 high gets 16.
  const int side = std::min(cell.height - 4, 16);
  VgmRect r{cell.x + (cell.width - side) / 2, cell.y + (cell.height - side) / 2, side, side};
  Vgm_DrawIcon(&r, icon);
  Vgm_EndDraw(list);
}

long list_event(VgmWidget* list, int event, void* data) {
  LinkListState* s = recipe_state<LinkListState>(list);
  if (event != Ev_DrawCell || !s) return Tkit_ListDefaultEvent(list, event, data);
  const auto [column, row] = drawn_cell(list, data);
  // Row and column are checked before an entry is touched, because row - 1 indexes the caller's
  // array.
  if (row > s->count || column > columnPath) {
    paint_blank_cell(list);
    return 0;
  }
  if (row == 0) {
    Tkit_ListDrawCellText(list, column >= 1 ? text_by_number(firstHeading + column - 1, 0) : "");
    return 0;
  }
  const CostLinkEntry& link = s->links[row - 1];
  switch (column) {
    case 0: Tkit_ListDrawCellText(list, std::to_string(row).c_str()); break;
    case columnMoveUp:
    case columnDefaultKey:
      Tkit_ListDrawCellText(list, "");
      // Both sides are truth values, so each entry gets its mark in exactly one of the two
      // columns: moveUp 1 marks the first, moveUp 0 the second.
      if ((column == columnMoveUp) == (link.moveUp != 0)) draw_mark(list);
      break;
    default: Tkit_ListDrawCellText(list, item_path(link.item, s->slot).c_str()); break;
  }
  return 0;
}

void set_callbacks(VgmWidget* window) { Res_SetCallback(Vgm_Child(window, LinkLBox), list_event); }

// The count is at least 1 here, because open_link_list answers an empty list without opening the
// dialog.
void fill(VgmWidget* window, const WindowRequest& request) {
  LinkListState* s = recipe_state<LinkListState>(window);
  const auto* list = request.object_as<const LinkListObject>();
  if (!s || !list) return;
  s->links = list->links;
  s->count = list->count;
  s->slot = slot_of(window);
  Tkit_EditSetText(Vgm_Child(window, NoteTEd), text_by_number(textNote, 0));
  Tkit_EditSetText(Vgm_Child(window, UpTEd), text_by_number(textMoveUp, 0));
  Tkit_EditSetText(Vgm_Child(window, KeyTEd), text_by_number(textDefaultKey, 0));
  VgmWidget* grid = Vgm_Child(window, LinkLBox);
  Tkit_ListSetColumnWidth(grid, columnPath, 400);
  Tkit_ListSetRowCount(grid, s->count);
  Tkit_ListMarkEndCell(grid, columnPath, s->count, 1);
  align_grid_for_rtl(grid);
}

constexpr ChildText texts[] = {{NoteTEd, 319}, {UpTEd, 539}, {KeyTEd, 540}};

// There are no hooks for changes or storing, as the dialog only asks a question.
const WindowRecipe recipe = {
    .module = "win_cc",
    .window = "Win2",
    .kind = WindowKind::costLinks,
    .modal = true,
    .title = 535,
    .texts = texts,
    .focus = {OkBut},
    .makeBlock = new_block<LinkListState>,
    .setCallbacks = set_callbacks,
    .fill = fill,
};

// object: the CostLinkEntry list, values[0] its count. 1 for OK.
int open_link_list(const WindowRequest& request) {
  LinkListObject list{static_cast<const CostLinkEntry*>(request.object), request.values[0]};
  // With nothing to correct there is nothing to refuse, so this counts as agreement.
  if (!list.links || list.count <= 0) return 1;
  // Reduced to 1 or 0 because check_cc_consistency goes on only when it gets exactly 1.
  return run_recipe_dialog(recipe, &list, request.slot) == dialogConfirmed ? 1 : 0;
}

}  // namespace

extern const WindowModule costLinkList = {.open = open_link_list, .recipe = &recipe};
