// The two lists of the print selection window: the rows the input and the
// results tree offer, their branches, and the drawing of both lists.
#include <algorithm>

#include "framework/grid_helpers.h"
#include "framework/menus.h"
#include "layouts/win_pri.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "print/print_list.h"
#include "print/win_pri_select.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

const VgmIcon* icon(const char* name) { return Vgm_LoadIcon("q3_icons", name); }

// The test reads the tree, not the entries, so a variant row gives the same answer as the main row
// of its node.
bool has_children(const PrintSourceEntry& e) {
  if (e.sourceType == 0) return static_cast<const InputItem*>(e.node)->firstChild != nullptr;
  return static_cast<const ResultNode*>(e.node)->firstChild != nullptr;
}

// True for a created node or one with a created node somewhere below it, so a group stays listed
// while its subtree has something to offer. The search ends at the first hit.
bool included(const ResultNode* node) {
  if (node->nodeState == nodeStateCreated) return true;
  for (const ResultNode* c = node->firstChild; c; c = c->nextSibling) {
    if (included(c)) return true;
  }
  return false;
}

// Walks depth first: an item, then its children, then its next sibling. A branch's descendants
// thus follow it in one run of deeper levels, and toggle_win_pri_branch finds the branch by that
// order. Level 0 starts open to match the rows fill_win_pri_lists shows first.
void add_input_entries(PrintSelectionState& s, InputItem* item) {
  for (; item; item = item->nextSibling) {
    PrintSourceEntry e;
    e.sourceType = 0;
    e.node = item;
    e.level = item->level;
    e.expanded = item->level == 0 ? 1 : 0;
    e.chosenCount = count_chosen_entries(s, item, 0);
    s.entries[0].push_back(e);
    add_input_entries(s, item->firstChild);
  }
}

// Same order as the input tree, but one node can give several rows of equal level: itself, the
// derived table, the comparison chart, then its charts. A node that fails included() is skipped
// with its whole subtree, since nothing below it is created either.
void add_result_entries(PrintSelectionState& s, ResultNode* node) {
  for (; node; node = node->nextSibling) {
    if (!included(node)) continue;
    auto add = [&](int variant, int expanded) {
      PrintSourceEntry e;
      e.sourceType = 1;
      e.node = node;
      e.level = node->level;
      e.variant = variant;
      e.expanded = expanded;
      e.chosenCount = count_chosen_entries(s, node, variant);
      s.entries[1].push_back(e);
    };
    const int open = node->level == 0 ? 1 : 0;
    add(0, open);
    if (node->compareOnA || node->compareOnB) add(variantDerivedTable, 0);
    if (has_comparison_chart(node, s.slot)) add(variantComparisonChart, 0);
    // The upper bound matches the five chart numbers variant_label reads. A chart node with
    // graphKind 3 gets variants 1, 2 and 3 after its main row; one with 7 gets five.
    const int charts = node->nodeKind == nodeKindChart ? std::clamp<int>(node->graphKind, 0, 5) : 0;
    for (int k = 1; k <= charts; ++k) add(k, open);
    add_result_entries(s, node->firstChild);
  }
}

// Types 1 to 8 take names 670 to 677 of list 3; another type leaves the bare dash. The dash sits
// on the side where win_pri_row_name joins the title.
std::string graph_type_label(int type, int slot) {
  const bool rtl = interfaceRtl != 0;
  if (type < 1 || type > 8) return " - ";
  const std::string name = item_name(669 + type, 3, 0, slot);
  return rtl ? name + " - " : " - " + name;
}

// The node is read as a ResultNode, so callers must pass an entry of the results tree. Variant 0,
// the node itself, gets an empty label.
std::string variant_label(const PrintSourceEntry& e, int slot) {
  const bool rtl = interfaceRtl != 0;
  const auto* node = static_cast<const ResultNode*>(e.node);
  if (e.variant >= 1 && e.variant <= 9) {
    // Variant 1 reads graphNumbers[0]. Variants 6 to 9 have no number here and pass type 0, which
    // gives the bare dash.
    const int k = e.variant - 1;
    return graph_type_label(k < 5 ? node->graphNumbers[k] : 0, slot);
  }
  if (e.variant == variantComparisonChart || e.variant == variantDerivedTable) {
    const std::string label = text_by_number(e.variant == variantComparisonChart ? 376 : 1107, 0);
    return rtl ? label + " - " : " - " + label;
  }
  return {};
}

std::string node_title(const PrintSourceEntry& e, int slot) {
  if (e.sourceType == 0) {
    const auto* item = static_cast<const InputItem*>(e.node);
    return item_name(item->nameNumber, item->listKind, 0, slot);
  }
  const auto* node = static_cast<const ResultNode*>(e.node);
  return item_name(node->titleNumber, node->titleList, 0, slot);
}

// An icon centred in the cursor cell; mode 1 puts it on "Color3", mode 2
// draws it in "Color3".
void draw_icon_cell(VgmWidget* list, const VgmIcon* picture, int mode) {
  VgmRect r;
  Tkit_ListCellRect(list, &r);
  if (!Vgm_BeginDraw(list, &r)) return;
  const bool selected = Tkit_ListIsCursorSelected(list) != 0;
  VgmColor fore = 0x000000, back = 0xFFFFFF;
  // The swap gives a selected row a black ground. Mode 1 then replaces it, so such a cell has the
  // same ground selected or not.
  if (selected) std::swap(fore, back);
  if (mode == 1) back = Vgm_Color("Color3");
  if (mode == 2) fore = Vgm_Color("Color3");
  Vgm_FillRect(&r, back);
  if (picture) {
    // The icon's square is at most 16 wide and shrinks with a smaller cell. In a cell of 22 x 18
    // it is 16 wide and starts 3 in and 1 down.
    const int side = std::min({r.width, r.height, 16});
    VgmRect box{r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
    if (mode == 2) Vgm_FillRect(&box, fore);
    Vgm_DrawIcon(&box, picture);
  }
  Vgm_EndDraw(list);
}

void draw_text_cell(VgmWidget* list, const std::string& text) {
  VgmRect r;
  Tkit_ListCellRect(list, &r);
  if (!Vgm_BeginDraw(list, &r)) return;
  // A selected row's ground is dark: its text must not stay black on it.
  const VgmColor back = Tkit_ListIsCursorSelected(list) ? Vgm_Color("Color9") : 0xFFFFFF;
  Vgm_SetDrawColors(Vgm_ReadableTextColor(back, 0x000000), back);
  Vgm_EraseRect(&r);
  VgmRect box{r.x + 3, r.y, r.width - 6, r.height};
  Vgm_DrawText(&box, text.c_str(), VgmText_Centre | VgmText_VCentre);
  Vgm_EndDraw(list);
}

// Gives a picture to leaves alone; a node with children returns null. The mode is set on both
// paths: 1 for an input leaf that has data or is marked complete, otherwise 0.
const VgmIcon* leaf_icon(int sourceType, const void* node, int* mode) {
  *mode = 0;
  if (sourceType == 0) {
    const auto* item = static_cast<const InputItem*>(node);
    if (item->firstChild) return nullptr;
    *mode = item->data || item->dataState == itemComplete ? 1 : 0;
    return icon("Icon5");
  }
  const auto* result = static_cast<const ResultNode*>(node);
  if (result->firstChild) return nullptr;
  return icon(result->nodeKind == nodeKindChart ? "Icon7" : "Icon6");
}

// A chosen entry's path: its ancestors' names from level 1 down to its own,
// each with its level. A tree's root, an entry of its own, shows its own
// name (it has no ancestors to show).
std::vector<std::pair<std::string, int>> path_names(const PrintListEntry& entry, int slot) {
  std::vector<std::pair<std::string, int>> names;
  // The walk towards the root stops at level 0, unless that node is the entry itself. An object on
  // level 3 thus gives three names, for levels 1, 2 and 3.
  const auto shown = [&entry](const auto* node) { return node->level >= 1 || node == entry.object; };
  if (entry.entryType == entryInputItem) {
    for (const auto* item = static_cast<const InputItem*>(entry.object); item && shown(item); item = item->parent)
      names.insert(names.begin(), {item_name(item->nameNumber, item->listKind, 0, slot), item->level});
  } else {
    // Entries other than input items are read as result nodes here, so a comparison entry must be
    // handled before the call, as chosen_path_width and draw_chosen_cell do.
    PrintSourceEntry e;
    e.sourceType = 1;
    e.node = entry.object;
    e.variant = entry.variant;
    for (const auto* node = static_cast<const ResultNode*>(entry.object); node && shown(node); node = node->parent)
      names.insert(names.begin(), {item_name(node->titleNumber, node->titleList, 0, slot), node->level});
    // The variant belongs to the entry, not to its ancestors, so it is added to the last name
    // alone.
    if (!names.empty()) names.back().first += variant_label(e, slot);
  }
  return names;
}

constexpr const char* pathFont = "Font1";
constexpr int pathBoxPadding = 4;  // beside a name in its box
constexpr int pathMargin = 12;     // the cell's room left and right of the path

// Measuring and drawing both take the dash from here; if they differed, a column sized by
// chosen_path_width would no longer fit the path.
int dash_width() { return Vgm_TextWidth(pathFont, "-") + pathBoxPadding; }

std::vector<int> natural_widths(const std::vector<std::pair<std::string, int>>& names) {
  std::vector<int> natural;
  for (const auto& n : names) natural.push_back(Vgm_TextWidth(pathFont, n.first.c_str()) + pathBoxPadding);
  return natural;
}

// The path drawn as boxes in the colour of each level, parted by "-".
void draw_path(VgmWidget* list, const PrintListEntry& entry, int slot) {
  VgmRect r;
  Tkit_ListCellRect(list, &r);
  if (!Vgm_BeginDraw(list, &r)) return;
  const bool selected = Tkit_ListIsCursorSelected(list) != 0;
  const VgmColor back = selected ? Vgm_Color("Color9") : screen_colour(0);
  Vgm_FillRect(&r, back);
  const std::vector<std::pair<std::string, int>> names = path_names(entry, slot);
  const bool rtl = interfaceRtl != 0;
  // x is the edge where the next box begins, moving left for right-to-left text. The offsets 5 and
  // 7 add up to pathMargin, so a path that fills its room keeps 5 free on the left and 7 on the
  // right.
  int x = rtl ? r.x + r.width - 7 : r.x + 5;
  const int dash = dash_width();
  const std::vector<int> widths = path_box_widths(natural_widths(names), dash, r.width - pathMargin);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) {
      VgmRect d{rtl ? x - dash : x, r.y, dash, r.height - 1};
      Vgm_SetDrawColors(screen_colour(3), back);
      Vgm_DrawText(&d, "-", VgmText_Centre | VgmText_VCentre);
      x += rtl ? -dash : dash;
    }
    const int width = widths[i];
    // A box squeezed to nothing is left out, but its dash has been drawn already, since
    // path_box_widths reserves room for the dashes first.
    if (width <= 0) continue;
    VgmRect box{rtl ? x - width : x, r.y, width, r.height - 1};
    // Levels share five colours, numbers 5 to 9: level 1 takes 6, level 4 takes 9, level 5 takes 5
    // and level 6 takes 6 again.
    Vgm_FillRect(&box, screen_colour(5 + names[i].second % 5));
    const VgmColor level = screen_colour(5 + names[i].second % 5);
    Vgm_SetDrawColors(Vgm_ReadableTextColor(level, screen_colour(4)), level);
    Vgm_DrawText(&box, names[i].first.c_str(), VgmText_Centre | VgmText_VCentre | VgmText_Elide);
    x += rtl ? -width : width;
  }
  Vgm_EndDraw(list);
}

}  // namespace

// Natural widths come back unchanged if they and the dashes fit. Otherwise, for widths 80, 60 and
// 100 with a dash of 10 and room 200, 180 is left for names: the own name keeps 100 and both
// ancestors get 40.
std::vector<int> path_box_widths(const std::vector<int>& natural, int dash, int room) {
  std::vector<int> widths = natural;
  // An empty path must leave here, because back() below needs an element.
  if (natural.empty()) return widths;
  const int count = static_cast<int>(natural.size());
  int total = dash * (count - 1);
  for (int w : natural) total += w;
  if (total <= room) return widths;
  // The entry's own name first, then an equal share for each ancestor.
  const int forAncestors = room - dash * (count - 1);
  // Holds back 24 for each ancestor before the own name takes its width. With the same names and
  // room 100, 80 is left: the own name gets 80 - 48 = 32 and the ancestors 24 each. A room too
  // small even for that gives 0, not a negative width.
  widths.back() = std::clamp(forAncestors - 24 * (count - 1), 0, natural.back());
  if (count > 1) {
    // Width that a short ancestor does not use is not passed on to the others, so the path may end
    // up narrower than the room.
    const int share = std::max(0, (forAncestors - widths.back()) / (count - 1));
    for (std::size_t i = 0; i + 1 < natural.size(); ++i) widths[i] = std::min(natural[i], share);
  }
  return widths;
}

// The width at which draw_path has to shorten nothing. Names of 40, 50 and 60 with a dash of 10
// give 12 + 20 + 150 = 182; less the margin that is 170, just what the boxes and dashes need.
// fit_path_column sizes the column by it.
int chosen_path_width(const PrintListEntry& entry, int slot) {
  if (entry.entryType == entryComparison) return Vgm_TextWidth(pathFont, text_by_number(1087, 0)) + pathMargin;
  const std::vector<std::pair<std::string, int>> names = path_names(entry, slot);
  int width = pathMargin + dash_width() * std::max(0, static_cast<int>(names.size()) - 1);
  for (int w : natural_widths(names)) width += w;
  return width;
}

// Rows count from 1, as row 0 is the heading, and hold indexes into the entries of the current
// source: with rows 0, 1, 4, row 3 is entries[4]. Row 0, the answer of first_selected_row for no
// selection, gives null. The pointer lasts until fill_win_pri_lists rebuilds the entries.
PrintSourceEntry* PrintSelectionState::entry_at_row(int row) {
  auto& r = rows[source];
  if (row < 1 || row > static_cast<int>(r.size())) return nullptr;
  return &entries[source][static_cast<std::size_t>(r[static_cast<std::size_t>(row - 1)])];
}

// A comparison needs at least two projects with valid results that have this chart. A null node, a
// node of another kind or one without graphOption gives 0.
int has_comparison_chart(const void* resultNode, int slot) {
  const auto* node = static_cast<const ResultNode*>(resultNode);
  if (!node || node->nodeKind != nodeKindChart || node->graphOption == 0) return 0;
  int projects = 0;
  for (int p = 0; p < slotCount; ++p) {
    if (!slots[p].inUse() || !slots[p].resultsValid || !slots[p].data.resultRoot) continue;
    // The project in the given slot counts without a lookup; another must hold a node of the same
    // group and key.
    if (p == slot || result_node_exists(node->group, node->key, p)) ++projects;
  }
  return projects >= 2 ? 1 : 0;
}

// Matches by node address, so the entries' object pointers must be current; the selection window
// finds the nodes again before it copies the print list. The same node and variant may be chosen
// more than once, hence a count.
int count_chosen_entries(const PrintSelectionState& state, const void* node, int variant) {
  int n = 0;
  for (const PrintListEntry* e = state.chosenHead; e; e = e->next) {
    if (e->object == node && e->variant == variant) ++n;
  }
  return n;
}

// Numbers start at 1 like the list's rows; 0 or a number past the end gives null.
PrintListEntry* chosen_entry_at(const PrintSelectionState& state, int number) {
  int n = 0;
  for (PrintListEntry* e = state.chosenHead; e; e = e->next) {
    if (++n == number) return e;
  }
  return nullptr;
}

// The working copy must be linked before this runs, because the chosen counts are taken from it
// while the entries are built. An empty tree simply leaves its list empty.
void fill_win_pri_lists(PrintSelectionState& s) {
  const ProjectData& d = slots[s.slot].data;
  for (int t = 0; t < 2; ++t) {
    s.entries[t].clear();
    s.rows[t].clear();
  }
  add_input_entries(s, d.inputRoot);
  add_result_entries(s, d.resultRoot);
  for (int t = 0; t < 2; ++t) {
    for (std::size_t i = 0; i < s.entries[t].size(); ++i) {
      // Levels 0 and 1 are shown at first, which agrees with level 0 being marked open and level 1
      // closed.
      if (s.entries[t][i].level <= 1) s.rows[t].push_back(static_cast<int>(i));
    }
  }
}

// Changes the visible rows and moves the list's selection with them; the caller then sets the new
// row count and redraws, as list_event does through show_row_counts.
void toggle_win_pri_branch(PrintSelectionState& s, int row) {
  PrintSourceEntry* e = s.entry_at_row(row);
  if (!e || !has_children(*e)) return;
  auto& rows = s.rows[s.source];
  auto& entries = s.entries[s.source];
  const int level = e->level;
  const auto at = rows.begin() + row;  // after the row
  VgmWidget* list = s.window ? Vgm_Child(s.window, layout::win_pri::Win1::AvailLBox) : nullptr;
  if (e->expanded) {
    e->expanded = 0;
    auto end = at;
    // The visible rows below with a deeper level are the branch. Their open marks are cleared too,
    // so opening it again shows one level and not the former state.
    while (end != rows.end() && entries[static_cast<std::size_t>(*end)].level > level) {
      entries[static_cast<std::size_t>(*end)].expanded = 0;
      ++end;
    }
    if (list) {
      // Rows that go lose their selection; the rows below move up.
      const int hidden = static_cast<int>(end - at);
      // Goes top down, so a row's mark is read before it is overwritten. With 10 rows and 2 hidden
      // under row 3, row 4 takes the mark of row 6, row 8 that of row 10, and rows 9 and 10 lose
      // theirs. The erase comes afterwards because the loop needs the old row count.
      for (int r = row + 1; r <= static_cast<int>(rows.size()); ++r) {
        const bool selected = r + hidden <= static_cast<int>(rows.size()) && Tkit_ListIsSelected(list, 1, r + hidden);
        if (selected)
          Tkit_ListSelectRow(list, r);
        else
          Tkit_ListDeselectRow(list, r);
      }
    }
    rows.erase(at, end);
  } else {
    e->expanded = 1;
    const int index = rows[static_cast<std::size_t>(row - 1)];
    std::vector<int> shown;
    // Runs through the whole subtree to close it, but shows just the next level; deeper rows wait
    // for their own parent to be opened.
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < entries.size() && entries[i].level > level; ++i) {
      entries[i].expanded = 0;
      if (entries[i].level == level + 1) shown.push_back(static_cast<int>(i));
    }
    if (list) {
      const int count = static_cast<int>(rows.size());
      const int added = static_cast<int>(shown.size());
      // Goes bottom up, for the marks move down. With 5 rows and 3 added under row 2, row 8 takes
      // the mark of row 5 and row 6 that of row 3; the new rows 3 to 5 start unselected.
      for (int r = count + added; r > row; --r) {
        const bool selected = r - added > row && Tkit_ListIsSelected(list, 1, r - added);
        if (selected)
          Tkit_ListSelectRow(list, r);
        else
          Tkit_ListDeselectRow(list, r);
      }
    }
    rows.insert(at, shown.begin(), shown.end());
  }
}

// A title "A" with the label text "B" reads "A - B", or "B - A" in a right-to-left interface,
// where the label carries its dash at the end.
std::string win_pri_row_name(const PrintSourceEntry& entry, int slot) {
  std::string name = node_title(entry, slot);
  if (entry.sourceType == 1) {
    const std::string label = variant_label(entry, slot);
    name = interfaceRtl ? label + name : name + label;
  }
  return name;
}

// Row 0 is the heading, with text over the name column alone. Cells outside columns 1 to 4 or past
// the last entry are painted blank, so the default branch below stands for column 4.
long draw_available_cell(VgmWidget* list, PrintSelectionState& s, const VgmDrawnCell& cell) {
  const auto [c, r] = cell;
  if (r == 0) {
    if (c > 4) return paint_blank_cell(list), 1;
    draw_text_cell(list, c == 4 ? std::string(text_by_number(s.source == 0 ? 236 : 237, 0)) : std::string());
    return 1;
  }
  PrintSourceEntry* e = s.entry_at_row(r);
  if (!e || c == 0 || c > 4) {
    paint_blank_cell(list);
    return 1;
  }
  int mode = 0;
  switch (c) {
    case 1: draw_icon_cell(list, e->chosenCount ? icon("Icon10") : nullptr, 0); break;
    case 2: draw_icon_cell(list, leaf_icon(e->sourceType, e->node, &mode), mode); break;
    // The branch mark; a click in this column is what makes list_event call toggle_win_pri_branch.
    case 3: draw_icon_cell(list, has_children(*e) ? icon(e->expanded ? "Icon16" : "Icon15") : nullptr, 0); break;
    default: {
      std::string name = win_pri_row_name(*e, s.slot);
      paint_indented_cell(list, e->level, name.c_str(), e->sourceType == 0 ? 1 : 0);
      break;
    }
  }
  return 1;
}

long draw_chosen_cell(VgmWidget* list, PrintSelectionState& s, const VgmDrawnCell& cell) {
  const auto [c, r] = cell;
  if (r == 0) {
    if (c > 5) return paint_blank_cell(list), 1;
    static const int headings[6] = {0, 0, 0, 240, 241, 239};
    draw_text_cell(list, c >= 3 && c <= 5 ? std::string(text_by_number(headings[c], 0)) : std::string());
    return 1;
  }
  PrintListEntry* e = chosen_entry_at(s, r);
  if (!e || c == 0 || c > 5) {
    paint_blank_cell(list);
    return 1;
  }
  // Shows one printable part. "--" means there is nothing to choose: an input item, or a part
  // neither chosen nor available. A chosen part gets the icon, on "Color3" if it is not available
  // now; an available part not chosen stays empty.
  auto part = [&](int chosen, int available) {
    if (e->entryType == entryInputItem || (!chosen && !available)) {
      draw_text_cell(list, "--");
      return;
    }
    if (chosen)
      draw_icon_cell(list, icon("Icon10"), available ? 0 : 2);
    else
      draw_icon_cell(list, nullptr, 0);
  };
  int mode = 0;
  switch (c) {
    case 1: draw_icon_cell(list, e->status == 1 ? icon("Icon10") : e->status == 2 ? icon("Icon23") : nullptr, 0); break;
    case 2:
      if (e->entryType == entryComparison)
        draw_icon_cell(list, icon("Icon6"), 0);
      else
        draw_icon_cell(list, e->object ? leaf_icon(e->entryType == entryInputItem ? 0 : 1, e->object, &mode) : nullptr,
                       mode);
      break;
    // Columns 3 and 4 must stay main part and periods, since toggle_part switches them by the same
    // column numbers.
    case 3: part(e->printMain, e->mainAvailable); break;
    case 4: part(e->printPeriods, e->periodsAvailable); break;
    // Column 5. The comparison entry shows a fixed text instead of a path, the same one
    // chosen_path_width measures.
    default:
      if (e->entryType == entryComparison)
        draw_text_cell(list, text_by_number(1087, 0));
      else
        draw_path(list, *e, s.slot);
      break;
  }
  return 1;
}
