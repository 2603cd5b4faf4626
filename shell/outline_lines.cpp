// The outline's lines: how each is painted, what a press on it does, the
// inclusion of result tables, the chart menu and the hover tip.
#include <algorithm>
#include <string>

#include "framework/close_protocol.h"
#include "framework/comparison_columns.h"
#include "framework/entry_refusal.h"
#include "framework/item_edits.h"
#include "framework/menus.h"
#include "framework/text_helpers.h"
#include "framework/window_context.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "shell/node_window.h"
#include "shell/project_window.h"
#include "shell/start_resources.h"
#include "shell/unvalued_branch.h"
#include "shell/window_openers.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_font.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The square that draw_icon_box fills and paints. The places of the icons on a line are reckoned
// with iconWidth instead, so a change of one constant needs the other changed with it.
constexpr int iconSide = 16;
constexpr int iconWidth = 16;

constexpr int textTakeLoanOut = 2111;  // the question on a loan's marker

// The mouse button of the press being handled (3: right), 0 outside one.
int pressButton = 0;

// A number outside the colour table gives 0 rather than a read past its end.
VgmColor program_colour(int k) { return k >= 0 && k < startColourCount ? colours[k] : 0; }

// Null for a number outside the icon table, so a state without a picture never indexes past the
// array.
const VgmIcon* state_icon(int n) { return n >= 0 && n < stateIconCount ? stateIcons[n] : nullptr; }

// Text on white, as wide as the text needs within its area.
void draw_line_text(VgmWidget* outline, const VgmRect& area, const char* text, bool leftToRight) {
  int w = 0, h = 0;
  Vgm_MeasureTextInRect(outline, text, &area, VgmText_Left, &w, &h);
  // The white patch is the text plus 3 pixels on both sides, cut to the area's width. A text 40
  // wide in an area at x 5 gives a patch 46 wide from x 2. Right to left the patch hangs on the
  // area's right edge and reaches 3 pixels past it.
  w = std::min(area.width, w + 6);
  VgmRect back{leftToRight ? area.x - 3 : area.x + area.width - w + 3, area.y + 1, w, area.height - 2};
  Vgm_FillRect(&back, 0xFFFFFF);
  Vgm_SetDrawColors(screen_element_colour(4, 0), 0xFFFFFF);
  Vgm_DrawText(&area, text, (leftToRight ? VgmText_Left : VgmText_Right) | VgmText_VCentre);
}

// The box is filled first, because the colour behind the icon carries information of its own, such
// as the data state of an input item.
void draw_icon_box(int x, int y, int icon, VgmColor back) {
  VgmRect box{x, y, iconSide, iconSide};
  Vgm_FillRect(&box, back);
  Vgm_DrawIcon(&box, state_icon(icon));
}

void draw_input_line(VgmWidget* outline, const VgmOutlineDraw& d, const InputItem* item, int slot) {
  const VgmRect& r = d.lineRect;
  const bool ltr = !interfaceRtl;
  const bool marker = item_has_marker(item, slot) != 0;
  // With a marker 44 pixels are kept from the text, otherwise 31. Left to right the text area then
  // ends 39 pixels before the line's right edge and the marker starts at 35 before it, so a long
  // name cannot run under the icons. Right to left the same room is kept on the left.
  const int reserve = marker ? 2 * iconWidth + 12 : iconWidth + 15;
  VgmRect text{ltr ? r.x + 5 : r.x + reserve - 5, r.y, r.width - reserve, r.height};
  draw_line_text(outline, text, item_name(item->nameNumber, item->listKind, 0, slot), ltr);
  if (marker) {
    const int x = ltr ? r.x + r.width - 2 * iconWidth - 3 : r.x + iconWidth + 4;
    // Icon 5 stands for linked and 6 for not linked. press_input_line branches on the same
    // item_is_linked test, so the icon tells which action a press will take.
    draw_icon_box(x, r.y + 2, item_is_linked(item) ? 5 : 6, program_colour(0));
  }
  // The order of the tests matters: an item without data that is not complete takes colour 0 even
  // when it is in error. Colour 4 is thus left to items that have data, and what remains gets
  // colour 2.
  VgmColor back = !item->data && item->dataState != itemComplete ? program_colour(0)
                  : item->dataState == itemInError               ? program_colour(4)
                                                                 : program_colour(2);
  draw_icon_box(ltr ? r.x + r.width - iconWidth - 2 : r.x + 3, r.y + 2, item->stateIcon, back);
}

void draw_result_line(VgmWidget* outline, const VgmOutlineDraw& d, const ResultNode* node, int slot) {
  const VgmRect& r = d.lineRect;
  const bool ltr = !interfaceRtl;
  // State 7 is painted with the icon of state 6. switch_result_inclusion treats the two alike as
  // well: a press includes the node.
  const int s = node->nodeState == 7 ? 6 : node->nodeState;
  const int v = result_view_icon(node);
  VgmRect text{r.x + iconWidth + 7, r.y, r.width - 2 * iconWidth - 14, r.height};
  draw_line_text(outline, text, item_name(node->titleNumber, node->titleList, 0, slot), ltr);
  const VgmColor viewBack = (v == 3 || v == 4) && slots[slot].viewMode == 2 ? program_colour(6) : program_colour(0);
  // State icon and view icon change sides with the reading direction, and viewBack has to follow
  // the view icon. result_press_zone mirrors its zones in the same way, so drawing and hit test
  // must be changed together.
  const int left = ltr ? s : v;
  const int right = ltr ? v : s;
  draw_icon_box(r.x + 2, r.y + 2, left, ltr ? program_colour(0) : viewBack);
  draw_icon_box(r.x + r.width - iconWidth - 2, r.y + 2, right, ltr ? viewBack : program_colour(0));
}

// Expands, collapses or opens with the busy cursor shown meanwhile.
void collapse_line(VgmWidget* outline, VgmLine* line) {
  // The scroll position is read before the lines below go and put back as the last step, so that
  // neither the deletion nor the cursor move shifts the view. Callers set the node's closed state
  // beforehand, since the redraw here paints the icon from it.
  int sx = 0, sy = 0;
  Tkit_TreeScrollState(outline, &sx, &sy);
  Tkit_TreeDeleteChildren(outline, line);
  Tkit_TreeRedrawLine(outline, line);
  Tkit_TreeSetCursor(outline, line);
  Tkit_TreeSetScrollState(outline, sx, sy);
}

// The cast holds only in the results views; in view mode 1 a line's data is an InputItem. A caller
// must check the mode before it reads a field of the node.
ResultNode* node_of_line(void* line) {
  return line ? static_cast<ResultNode*>(Tkit_TreeLineData(static_cast<VgmLine*>(line))) : nullptr;
}

// The line's pop-up menu at the pointer; a chosen command is carried out.
void pop_node_menu(VgmWidget* outline, const void* node, const VgmOutlinePointer& p, int slot) {
  VgmMenu* menu = projectViews[slot].nodeMenu;
  prepare_node_menu(menu, node, Vgm_WindowOf(outline));
  const int chosen = Vgm_PopupMenu(menu, outline, p.x, p.y);
  // Position 0 or a negative answer runs nothing. The command comes from the id of the chosen
  // entry, not from its position, so entries may be moved as long as they keep their ids.
  if (chosen > 0) run_node_menu_command(Vgm_MenuItemId(menu, chosen), outline);
}

// The marker of a valued line deletes the valuation: the question names
// the item whose valuation goes (the root line's: every one). A loan has
// no valuation: the marker takes it out of the economic analysis.
bool ask_to_delete_valuation(const InputItem* item, int slot) {
  if (item->kind == kindRoot) return ask_ok_cancel(messageDeleteAllValuations, nullptr) == answerOk;
  const std::string name = item_name(item->nameNumber, item->listKind, 0, slot);
  if (item->kind == kindFinancing) {
    // The loan's question is an ordinary text with a place for the name. It is filled in here and
    // handed over complete, while the other two questions are chosen by their message number.
    return ask_ok_cancel(messageGivenText, text_with_places(textTakeLoanOut, {name}).c_str()) == answerOk;
  }
  return ask_ok_cancel(messageDeleteValuation, name.c_str()) == answerOk;
}

void press_input_line(VgmWidget* outline, const VgmOutlinePointer& p, int slot) {
  auto* item = static_cast<InputItem*>(Tkit_TreeLineData(p.line));
  VgmRect r;
  Tkit_TreeLineRect(outline, p.line, &r);
  const bool ltr = !interfaceRtl;
  const int marker = item_has_marker(item, slot);
  // The zone is found from the horizontal position alone: 1 is the state icon, 2 the marker, 0 the
  // rest of the line.
  const int zone = input_press_zone(r.x, r.width, p.x, marker, ltr ? 1 : 0);
  // The first press of a double click on an icon has already acted.
  if (p.doubleClick && zone != 0) return;
  // The icon is tested before the mouse button, so a right press on it brings no menu. It reaches
  // act_on_input_item while pressButton is 3, which opens the whole branch below a closed line.
  if (zone == 1) {
    act_on_input_item(outline, item, 0);
    return;
  }
  if (zone == 2) {
    // Linking asks nothing, while removing the link first needs the user's consent. On a branch
    // that is linked only in part the press links, because item_is_linked answers 0 there.
    if (!item_is_linked(item)) {
      run_outline_action(OutlineAction::addEconomicCounterparts, item, slot);
    } else if (ask_to_delete_valuation(item, slot)) {
      run_outline_action(OutlineAction::deleteEconomicCounterparts, item, slot);
    }
    // The refresh starts at the root and also runs after a cancelled question. The marker of a
    // line with children is worked out from the items below it, so a change here can show on lines
    // further up.
    refresh_input_icons(slots[slot].data.inputRoot, slot);
    // The line's item has gained or lost its counterparts: the menus offer
    // what it now takes, as after the inclusion icon below.
    if (Vgm_WindowExists(Vgm_WindowOf(outline))) rebuild_menus(Vgm_WindowOf(outline));
    return;
  }
  if (p.button == 3) {
    pop_node_menu(outline, item, p, slot);
    return;
  }
  // A double click opens the line as Return does (renaming a user item
  // stays in the node menu).
  if (p.doubleClick) activate_current_line(0, Vgm_WindowOf(outline));
}

void press_result_line(VgmWidget* outline, const VgmOutlinePointer& p, int slot) {
  auto* node = static_cast<ResultNode*>(Tkit_TreeLineData(p.line));
  VgmRect r;
  Tkit_TreeLineRect(outline, p.line, &r);
  const int zone = result_press_zone(r.x, r.width, p.x, interfaceRtl ? 0 : 1);
  if (p.doubleClick && zone != 0) return;
  if (zone == 1) {
    act_on_result_node(outline, node, 0);
    return;
  }
  if (zone == 2) {
    // No node is passed on: the switch works on the outline's current line. That is the pressed
    // one because press_outline moves the cursor before it calls this function.
    switch_result_inclusion(Vgm_WindowOf(outline));
    rebuild_menus(Vgm_WindowOf(outline));
    return;
  }
  if (p.button == 3) {
    pop_node_menu(outline, node, p, slot);
    return;
  }
  if (p.doubleClick) activate_current_line(0, Vgm_WindowOf(outline));
}

}  // namespace

int input_press_zone(int x0, int w, int px, int marker, int leftToRight) {
  // This test comes first, so the marker's test below needs only its inner edge. Right to left, on
  // a line at 0, positions up to 16 give zone 1 and 17 to 34 give zone 2 if there is a marker.
  if (leftToRight ? px > x0 + w - 22 : px < x0 + 17) return 1;
  if (marker && (leftToRight ? px > x0 + w - 32 : px < x0 + 35)) return 2;
  return 0;
}

int result_press_zone(int x0, int w, int px, int leftToRight) {
  // On a line at 0 that is 200 wide, left to right, 179 and above is the view icon, 0 to 15 the
  // inclusion icon, and 16 to 178 gives 0. Right to left the two icons swap sides.
  if (leftToRight ? px > x0 + w - 22 : px < x0 + 16) return 1;
  if (leftToRight ? px < x0 + 16 : px > x0 + w - 22) return 2;
  return 0;
}

int item_has_marker(const InputItem* item, int slot) {
  if (!item || !slots[slot].data.image.economicEnabled) return 0;
  // An item with data that can be linked has a marker of its own. Otherwise the line shows one on
  // behalf of the flagged items below it, which is how branches and the root line get theirs.
  if (item->data && item->economicLinkable) return 1;
  return any_flagged_item(item->firstChild) ? 1 : 0;
}

int item_is_linked(const InputItem* item) {
  if (!item) return 0;
  // A loan's link is its mark of being taken into the economic analysis.
  if (!item->firstChild) return item->data && item_has_economic_link(item) ? 1 : 0;
  // A branch counts as linked only when it has flagged items below and none of them is unlinked.
  // With three flagged items of which one is unlinked the answer is 0. The second test keeps a
  // branch without flagged items from passing as linked.
  return !any_flagged_unlinked_item(item->firstChild) && any_flagged_item(item->firstChild) ? 1 : 0;
}

// The view icon is the node's kind. A null node gives 2, a value for which act_on_result_node has
// no case.
int result_view_icon(const ResultNode* node) { return node ? node->nodeKind : 2; }

void draw_outline_line(VgmWidget* outline, const void* drawData) {
  const int slot = slot_of_widget(outline);
  const auto* d = static_cast<const VgmOutlineDraw*>(drawData);
  if (slot < 0 || !d) return;
  void* node = Tkit_TreeLineData(d->line);
  if (d->paintLine && node && Vgm_BeginDraw(outline, &d->paintArea)) {
    const int level = Tkit_TreeLineLevel(d->line);
    // The background repeats after five levels: level 7 uses entry 5 + 2, the same as level 2.
    Vgm_FillRect(&d->lineRect, screen_element_colour(5 + level % 5, 1));
    // The view mode alone tells what type the line's data has. The lines must therefore belong to
    // the current mode when they are painted, or the cast reads the wrong structure.
    if (slots[slot].viewMode == 1)
      draw_input_line(outline, *d, static_cast<const InputItem*>(node), slot);
    else
      draw_result_line(outline, *d, static_cast<const ResultNode*>(node), slot);
    Vgm_EndDraw(outline);
  }
  if (d->connector && Vgm_BeginDraw(outline, nullptr)) {
    Vgm_DrawLine(d->x1, d->y1, d->x2, d->y2, screen_element_colour(3, 0));
    Vgm_EndDraw(outline);
  }
  // The frame is drawn after the line is finished, since the fill of the line rectangle would
  // paint over it.
  if (d->paintLine && Tkit_TreeCursor(outline) == d->line) draw_outline_cursor_frame(0, 0, outline);
}

void press_outline(VgmWidget* outline, const void* pointerData) {
  const int slot = slot_of_widget(outline);
  const auto* p = static_cast<const VgmOutlinePointer*>(pointerData);
  if (slot < 0 || !p) return;
  if (!p->line || !Tkit_TreeLineData(p->line)) {
    Tkit_TreeSetBusy(outline, 0);
    return;
  }
  // The cursor has to move before the press is handled, because activate_current_line and
  // switch_result_inclusion work on the current line and not on the pointer's.
  if (static_cast<void*>(p->line) != Vgm_UserData(outline)) {
    Tkit_TreeSetCursor(outline, p->line);
    move_outline_cursor(outline, 0);
  }
  // The button is kept only while the press is handled. The act_on functions read it, and when
  // Return or Space leads to them they must find 0, or a key would act like the last right press.
  pressButton = p->button;
  if (slots[slot].viewMode == 1)
    press_input_line(outline, *p, slot);
  else
    press_result_line(outline, *p, slot);
  pressButton = 0;
}

void act_on_input_item(VgmWidget* outline, InputItem* item, int wholeBranch) {
  const int slot = slot_of_widget(outline);
  if (slot < 0 || !item) return;
  auto* line = static_cast<VgmLine*>(item->outlineLine);
  Tkit_TreeSetBusy(outline, 1);
  // State icon 0 is a closed branch, 1 an open one, and 2 a line that opens a window. The branch
  // cases also need a child and an existing line; without them control falls through to the tests
  // below.
  if (item->stateIcon == 0 && item->firstChild && line) {
    const int whole = pressButton == 3 || toggle41 || wholeBranch ? 1 : 0;
    expand_input_branch(line, whole, slot);
  } else if (item->stateIcon == 1 && item->firstChild && line) {
    // Set before the call, because collapse_line repaints the line and the icon is taken from this
    // field.
    item->stateIcon = 0;
    collapse_line(outline, line);
  } else if (item->stateIcon == 2) {
    open_node_window(item, Vgm_WindowOf(outline));
  } else if (holds_no_valuation_yet(item)) {
    tell_how_items_get_valued(item, slot);
  }
  // Opening a window can end with the project window gone, so its existence is checked before the
  // outline is touched again.
  if (Vgm_WindowExists(Vgm_WindowOf(outline))) Tkit_TreeSetBusy(outline, 0);
}

void act_on_result_node(VgmWidget* outline, ResultNode* node, int wholeBranch) {
  const int slot = slot_of_widget(outline);
  if (slot < 0 || !node) return;
  ProjectSlot& s = slots[slot];
  auto* line = static_cast<VgmLine*>(node->outlineLine);
  const int v = result_view_icon(node);
  Tkit_TreeSetBusy(outline, 1);
  WindowRequest request;
  request.kind = WindowKind::results;
  request.object = node;
  request.slot = slot;
  request.from = Vgm_WindowOf(outline);
  // View icon 0 is a closed branch and 1 an open one; 3 opens a table and 4 a chart, both only in
  // view mode 4.
  if (v == 0 && node->firstChild && line) {
    const int whole = pressButton == 3 || toggle41 || wholeBranch ? 1 : 0;
    expand_result_branch(line, whole, slot);
  } else if (v == 1 && node->firstChild && line) {
    node->nodeKind = 0;
    collapse_line(outline, line);
  } else if (v == 3 && s.viewMode == 4) {
    // The results summary (the table node of group 20) is drawn from
    // several tables and names none of its own.
    const bool summary = node->group == 20;
    // A node with neither a period table nor a year table gets the notice whatever its state. One
    // that has a table opens only in state 5, that is when it is included; otherwise the press
    // does nothing.
    if (!summary && node->periodTable == 0 && node->yearTable == 0)
      show_notice_box(messageNoTable, nullptr);
    else if (node->nodeState == 5)
      open_node_window_request(request);
  } else if (v == 4 && s.viewMode == 4) {
    bool open = true;
    // Only a right press asks which series to show; other ways of opening keep the node's last
    // choice. A negative answer means that nothing was chosen, and then neither the choice changes
    // nor a window opens.
    if (pressButton == 3) {
      VgmMenu* menu = projectViews[slot].sensMenu;
      prepare_chart_menu(menu, node, Vgm_WindowOf(outline));
      const int chosen = Vgm_PopupMenu(menu, outline, 0, 0);
      open = chosen >= 0;
      if (open) {
        const int command = Vgm_MenuItemId(menu, chosen);
        node->chosenSeries = static_cast<std::int16_t>(command);
        if (command >= 0 && command <= 9) node->compareShown = 0;
        // Command 10 is the comparison entry and not a series. The number just stored is therefore
        // put back to 0 and compareShown carries the choice; commands 0 to 9 clear that flag
        // again.
        if (command == 10) {
          node->chosenSeries = 0;
          node->compareShown = 1;
        }
      }
    }
    if (open) {
      open_node_window_request(request);
      refresh_result_charts();
    }
  }
  if (Vgm_WindowExists(Vgm_WindowOf(outline))) Tkit_TreeSetBusy(outline, 0);
}

void prepare_chart_menu(VgmMenu* menu, ResultNode* node, VgmWidget* projectWindow) {
  const int slot = slot_of_widget(projectWindow);
  if (!menu || !node || slot < 0) return;
  Vgm_MenuSetItemText(menu, 0, item_name(node->titleNumber, node->titleList, 0, slot));
  Vgm_MenuSetItemText(menu, 1, text_by_number(374, 0));
  Vgm_MenuSetItemId(menu, 1, 0);
  Vgm_MenuSetCheckable(menu, 1, 1);
  // The menu is used again for other nodes. The title and the first choice are overwritten in
  // place, and what an earlier node added after them is removed before new entries follow.
  Vgm_MenuDeleteItemsFrom(menu, 2);
  const bool allSeries = node->graphOption != 0;
  if (allSeries) {
    int at = Vgm_MenuAddItem(menu, text_by_number(376, 0), 10, 0);
    Vgm_MenuSetCheckable(menu, at, 1);
    Vgm_MenuEnableItem(menu, at, menu_command_enabled(56, context_of_window(projectWindow), 1) == 1);
  }
  // Held between 0 and 5, so the series get the ids 1 to 5 and cannot meet id 10 of the comparison
  // entry.
  const int count = node->graphKind < 0 ? 0 : node->graphKind > 5 ? 5 : node->graphKind;
  for (int i = 0; i < count; ++i) {
    int at = Vgm_MenuAddItem(menu, item_name(669 + node->graphNumbers[i], 3, 0, slot), i + 1, 0);
    Vgm_MenuSetCheckable(menu, at, 1);
  }
  // The title is position 1 and the entry with id 0 position 2. Series 2 is position 4, or 5 when
  // the comparison entry stands before the series. The loop below counts from 0, hence position -
  // 1, and unchecks the other entries.
  int position;  // counted from 1
  if (node->compareShown)
    position = 3;
  else if (node->chosenSeries == 0)
    position = 2;
  else
    position = node->chosenSeries + (allSeries ? 3 : 2);
  for (int i = 1; i < Vgm_MenuItemCount(menu); ++i) Vgm_MenuCheckItem(menu, i, i == position - 1 ? 1 : 0);
}

void switch_result_inclusion(VgmWidget* projectWindow) {
  const int slot = slot_of_widget(projectWindow);
  if (slot < 0) return;
  ProjectSlot& s = slots[slot];
  VgmWidget* outline = projectViews[slot].outline;
  auto* line = static_cast<VgmLine*>(Vgm_UserData(outline));
  ResultNode* node = node_of_line(line);
  // Both tests come before a field of the node is read, since in view mode 1 the line holds an
  // input item.
  if (!node || s.viewMode != 2) return;
  int include;
  // A node whose titleList is 3 cannot be switched off. In states other than 5, 6 and 7 nothing
  // happens, and the results stay valid.
  if (node->nodeState == 5 && node->titleList != 3)
    include = 0;
  else if (node->nodeState == 6 || node->nodeState == 7)
    include = 1;
  else
    return;
  Tkit_TreeSetBusy(outline, 1);
  Tkit_TreeSetCursor(outline, line);
  // The order counts: the subtree takes the new state first, because the parents' states are
  // worked out from their children, and the group states are derived from the root once both are
  // set.
  set_result_subtree_state(node, line, include, 1, slot);
  set_result_parent_states(line, include, Tkit_TreeLineLevel(line), slot);
  derive_result_group_states(s.data.resultRoot);
  // The results no longer hold, on purpose: the next calculation computes
  // the tables now included. No window goes on showing the calculation
  // before, and its warnings go with it.
  mark_results_stale(slot);
  Tkit_TreeRedraw(outline);
  Tkit_TreeSetBusy(outline, 0);
}

void set_result_subtree_state(ResultNode* node, VgmLine* line, int include, int redraw, int slot) {
  if (!node) return;
  if (include)
    node->nodeState = 5;
  else if (node->titleList != 3)
    node->nodeState = 6;
  VgmWidget* outline = static_cast<VgmWidget*>(projectViews[slot].outline);
  if (redraw && line) Tkit_TreeRedrawLine(outline, line);
  // Children have lines on show only below an open node, nodeKind 1. Below another one they are
  // called with no line and no redraw, and just their states are set.
  const bool shown = node->nodeKind == 1;
  for (ResultNode* c = node->firstChild; c; c = c->nextSibling) {
    set_result_subtree_state(c, shown ? static_cast<VgmLine*>(c->outlineLine) : nullptr, include, shown, slot);
  }
}

void set_result_parent_states(VgmLine* line, int include, int level, int slot) {
  VgmWidget* outline = static_cast<VgmWidget*>(projectViews[slot].outline);
  ResultNode* node = node_of_line(line);
  // The level bounds the climb: from a line at level 2 at most two parents are changed.
  while (node && level > 0 && node->parent) {
    ResultNode* parent = node->parent;
    if (!include) {
      parent->nodeState = 6;
    } else {
      // Including one child makes the parent 5 only when its other children are 5 too: states 5,
      // 5, 5 do, 5, 6, 5 do not. The parent is settled before the climb goes on, so the next one
      // up sees its new state.
      bool all = true;
      for (ResultNode* c = parent->firstChild; c; c = c->nextSibling) all = all && c->nodeState == 5;
      if (all) parent->nodeState = 5;
    }
    if (parent->outlineLine) Tkit_TreeRedrawLine(outline, static_cast<VgmLine*>(parent->outlineLine));
    node = parent;
    --level;
  }
}

void hide_hover_tip(int slot) {
  if (slot < 0 || slot >= slotCount) return;
  if (projectViews[slot].hoverTipShown && projectViews[slot].toolTip) {
    Vgm_SetVisible(static_cast<VgmWidget*>(projectViews[slot].toolTip), 0);
  }
  // Cleared even when there is no tip widget, so the flag never claims a tip that is not there.
  projectViews[slot].hoverTipShown = 0;
}

void update_hover_tip(VgmWidget* outline) {
  const int slot = slot_of_widget(outline);
  if (slot < 0) return;
  ProjectSlot& s = slots[slot];
  VgmWidget* tip = projectViews[slot].toolTip;
  if (!tip || s.viewMode != 1 || !s.data.image.economicEnabled) return;
  const VgmOutlinePointer p = Tkit_TreePointer(outline);
  auto* item = p.line ? static_cast<InputItem*>(Tkit_TreeLineData(p.line)) : nullptr;
  VgmRect r;
  bool show = false;
  // The rectangle is filled only if this whole condition is reached and holds. Otherwise show
  // stays false and the function returns before r is used.
  if (item && item_has_marker(item, slot) && Tkit_TreeLineRect(outline, p.line, &r)) {
    show = interfaceRtl ? r.x + 22 < p.x && p.x < r.x + 38 : r.x + r.width - 38 < p.x && p.x < r.x + r.width - 22;
  }
  if (!show) {
    hide_hover_tip(slot);
    return;
  }
  const std::string text = strip_mnemonic(text_by_number(37, 0));
  // Text and place are set only when they differ, so repeated calls over the same marker leave the
  // tip's contents and position alone.
  if (Tkit_StaticText(tip) != text) Tkit_StaticSetText(tip, text.c_str());
  int ox = 0, oy = 0;
  Tkit_TreeAreaOrigin(outline, &ox, &oy);
  int w = 0, h = 0;
  Vgm_MeasureTextInRect(tip, text.c_str(), nullptr, VgmText_Left, &w, &h);
  const int x = interfaceRtl ? ox + r.x + 20 : ox + r.x + r.width - 20;
  // The tip starts 20 pixels below the top of the line and is 4 pixels larger than its text both
  // ways: a text of 60 by 14 gives a tip of 64 by 18.
  VgmRect want{x, oy + r.y + 20, w + 4, h + 4};
  VgmRect have;
  Vgm_GetRect(tip, &have);
  if (have.x != want.x || have.y != want.y || have.width != want.width || have.height != want.height) {
    Vgm_MoveWidget(tip, want.x, want.y, want.width, want.height);
  }
  Vgm_SetVisible(tip, 1);
  projectViews[slot].hoverTipShown = 1;
}
