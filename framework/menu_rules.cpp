// Which menu commands are enabled for a window, and the tests they use.
#include <cstring>
#include <iterator>

#include "framework/commands.h"
#include "framework/item_edits.h"
#include "framework/menus.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "framework/window_state.h"
#include "model/dates/date_arithmetic.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/tree/graph_cache.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "model/tree/root_types.h"
#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_window.h"

int& toggle41 = windowState.expandWholeBranch;

namespace {

int no_editor(const InputItem*, int) { return 0; }
int no_base_table(const ResultNode*, int) { return 0; }
const ChartViewOptions& no_chart_view() {
  static const ChartViewOptions off;
  return off;
}
int no_remark(int, int) { return 0; }

MenuHooks hooks{no_editor, no_base_table, no_chart_view, no_remark};

bool any_table_editor_open(int s) {
  for (GroupWindowEntry entry : tableEditorEntries) {
    if (group_window_open(slots[s].data, entry)) return true;
  }
  return false;
}

bool any_input_window_open(const InputItem* item) {
  for (const InputItem* p = item; p; p = p->nextSibling) {
    if (p->window || any_input_window_open(p->firstChild)) return true;
  }
  return false;
}

bool has_link(const InputItem* p) { return item_has_economic_link(p) != 0; }

bool linked_window_open(const InputItem* p) {
  return p->kind != kindFinancing && p->linkedItem && p->linkedItem->window;
}

int loaded_with_valid_results() {
  int n = 0;
  for (const ProjectSlot& slot : slots) n += slot.inUse() && slot.resultsValid ? 1 : 0;
  return n;
}

bool mdi_has_window_above_project_window() {
  for (int i = 0; i < Tkit_MdiWindowCount(); ++i) {
    const WindowContext* ctx = context_of_window(Tkit_MdiWindowAt(i));
    if (ctx && is_item_window(ctx->kind)) return true;
  }
  return false;
}

bool horizons_equal(const ProjectData& a, const ProjectData& b) {
  const HorizonHeader& x = a.horizon();
  const HorizonHeader& y = b.horizon();
  return dates_equal(x.horizonStart, y.horizonStart) && dates_equal(x.constructionStart, y.constructionStart) &&
         dates_equal(x.constructionEnd, y.constructionEnd) && dates_equal(x.productionStart, y.productionStart) &&
         dates_equal(x.horizonEnd, y.horizonEnd);
}

bool period_tables_equal(const ProjectData& a, const ProjectData& b) {
  if (a.periodCount() != b.periodCount()) return false;
  std::size_t n = static_cast<std::size_t>(a.periodCount()) + 2;
  if (a.periods.size() < n || b.periods.size() < n) return false;
  return std::memcmp(a.periods.data(), b.periods.data(), n * sizeof(PeriodEntry)) == 0;
}

// The check mark of a command's item in the window's menu bar.
void mark(const WindowContext* ctx, int command, bool checked) {
  if (!ctx || !ctx->menuBar) return;
  MenuPosition at = find_menu_command(ctx->menuBar, command);
  if (at.menu) Vgm_MenuCheckItem(at.menu, at.index, checked ? 1 : 0);
}

bool is_chart_node(const ResultNode* node) { return node && node->nodeKind == nodeKindChart; }

// The definition of the chart a results window shows (never null for a
// chart node).
const GraphDefinition* chart_definition(const ResultNode* node) { return shown_graph_definition(node); }

bool node_in_several_projects(const ResultNode* node) {
  int n = 0;
  for (int i = 0; i < slotCount; ++i) {
    if (slots[i].inUse() && slots[i].resultsValid && result_node_exists(node->group, node->key, i)) ++n;
  }
  return n > 1;
}

// Whether a results window's table has a difference table against another
// project (the per-year or per-period variant it shows), and another project
// can give it.
bool offers_comparison_project(const ResultNode* node, int s) {
  int open = 0;
  for (const ProjectSlot& p : slots) open += p.inUse() ? 1 : 0;
  if (open < 2 || !node || node->firstChild) return false;
  const ProjectData& data = slots[s].data;
  const int b = hooks.resultBaseTable(node, s);
  const int pc = data.image.partnerCount;
  const bool jv = data.image.jvEnabled != 0;
  const int C = slots[s].tableMarkC;
  bool qualifies;
  if (node->showsYearTable && (data.image.horizon.yearlyTables || node->periodTable == 0)) {
    const int t = b + node->yearTable;
    qualifies = t == 54 || t == 58 || t == 68 || (jv && C + pc < t && t < C + 2 * pc + 1);
  } else {
    const int t = b + node->periodTable;
    qualifies = t == 51 || t == 57 || t == 67 || (jv && C < t && t < C + pc + 1);
  }
  return qualifies && comparable_project_exists(node, -1, s);
}

}  // namespace

void set_menu_hooks(const MenuHooks& h) {
  hooks.isTableEditorOpen = h.isTableEditorOpen ? h.isTableEditorOpen : no_editor;
  hooks.resultBaseTable = h.resultBaseTable ? h.resultBaseTable : no_base_table;
  hooks.chartViewOptions = h.chartViewOptions ? h.chartViewOptions : no_chart_view;
  hooks.remarkExists = h.remarkExists ? h.remarkExists : no_remark;
}

const MenuHooks& menu_hooks() { return hooks; }

namespace {

// Items deeper than this take no children.
constexpr int lastLevelWithChildren = 4;

// What the rules read of the program for one window: each fact is looked
// up only when a rule asks (some walk the trees, the chart's may load the
// graph file).
struct MenuFacts {
  const WindowContext* ctx;
  int s;
  WindowKind kind;
  const ProjectSlot& slot;
  bool fromOutline;

  bool loaded() const { return slot.inUse(); }
  bool inProjectWindow() const { return kind == WindowKind::project; }
  // The project window or one of its windows.
  bool belowMain() const { return kind != WindowKind::main; }
  bool inputsView() const { return slot.viewMode == 1; }
  bool resultsView() const { return slot.viewMode == 4; }
  bool inputLineCurrent() const { return projectViews[s].currentInputLine != nullptr; }
  bool resultLineCurrent() const { return projectViews[s].currentResultLine != nullptr; }
  const InputItem* currentItem() const { return slot.currentInputItem; }
  bool hasInvestment() const {
    const std::uint8_t noKey[8] = {};
    return loaded() && item_exists(kindInvestment, noKey, s) != 0;
  }
  bool tableEditorOpen() const { return any_table_editor_open(s); }
  bool inputWindowOpen() const { return loaded() && any_input_window_open(slot.data.inputRoot); }
  bool dataWindowsClosed() const { return !inputWindowOpen() && !tableEditorOpen(); }
  bool itemEditorOpen(const InputItem* item) const { return hooks.isTableEditorOpen(item, s) != 0; }
  const ResultNode* shownNode() const {
    return kind == WindowKind::results && ctx ? static_cast<const ResultNode*>(ctx->object) : nullptr;
  }
  bool showsChart() const { return kind == WindowKind::results && is_chart_node(shownNode()); }
  // Only with showsChart(): it may have to load the graph file.
  const GraphDefinition& chart() const { return *chart_definition(shownNode()); }
  const ChartViewOptions& chartView() const { return hooks.chartViewOptions(); }
  const EditContext& edit() const { return slot.editContext; }
  // The project window prints its current line of the inputs or results
  // view; every other window itself.
  bool printable() const {
    if (!inProjectWindow()) return true;
    return (inputsView() && inputLineCurrent()) || (resultsView() && resultLineCurrent());
  }
};

bool item_can_be_renamed(const MenuFacts& f) {
  const InputItem* cur = f.currentItem();
  return f.inputLineCurrent() && f.inProjectWindow() && f.inputsView() && cur && !cur->window && cur->listKind == 0 &&
         !f.itemEditorOpen(cur);
}

bool structure_can_change(const MenuFacts& f) {
  const InputItem* cur = f.currentItem();
  return f.inputLineCurrent() && f.inProjectWindow() && cur && cur->structureAllowed && cur->rootType != rootEquity &&
         cur->level <= lastLevelWithChildren && !cur->window && f.inputsView() &&
         (!has_link(cur) || cur->kind == kindFinancing || !linked_window_open(cur)) && !f.itemEditorOpen(cur);
}

// Why Add economic counterparts is dimmed, so that the menu can say it.
constexpr int textNoEconomicAnalysis = 2100;
constexpr int textNoCounterpartsHere = 2101;
constexpr int textCounterpartsThere = 2102;
constexpr int textNoDataYet = 2103;

// 1 when the item, or one below it, may get a counterpart at all.
bool linkable_at_or_below(const InputItem* item) {
  if (!item) return false;
  if (item->economicLinkable) return true;
  for (const InputItem* c = item->firstChild; c; c = c->nextSibling)
    if (linkable_at_or_below(c)) return true;
  return false;
}

// The reason for one item and what lies below it (below: looked at only
// from the project window's outline): none when something there has data
// and no counterpart yet.
int counterparts_refusal_of(const InputItem* item, bool below) {
  const InputItem* children = below ? item->firstChild : nullptr;
  if ((item->data && item->economicLinkable && !has_link(item)) || any_flagged_unlinked_item(children)) return 0;
  if ((item->data && item->economicLinkable) || any_flagged_item(children)) return textCounterpartsThere;
  if (item->economicLinkable || (below && linkable_at_or_below(item))) return textNoDataYet;
  return textNoCounterpartsHere;
}

// From the project window: the current item or one below it is valued
// and has no counterparts yet; from an item's window: that item. The text
// of the reason when not, 0 when the command is offered.
int counterparts_refusal(const MenuFacts& f) {
  if (!f.loaded() || !f.slot.data.image.economicEnabled) return textNoEconomicAnalysis;
  if (f.inProjectWindow()) {
    const InputItem* cur = f.currentItem();
    if (!f.inputLineCurrent() || !f.inputsView() || !cur) return textNoCounterpartsHere;
    return counterparts_refusal_of(cur, true);
  }
  if (f.kind == WindowKind::investment || f.kind == WindowKind::productionCost || f.kind == WindowKind::sales ||
      f.kind == WindowKind::loan) {
    const auto* item = f.ctx ? static_cast<const InputItem*>(f.ctx->object) : nullptr;
    if (item) return counterparts_refusal_of(item, false);
  }
  return textNoCounterpartsHere;
}

bool counterparts_can_be_added(const MenuFacts& f) { return counterparts_refusal(f) == 0; }

// The chart of the results window, or from the outline the current chart
// node, shown in several calculated projects with its per-year table.
const ResultNode* chart_of_several_projects(const MenuFacts& f) {
  const ResultNode* n = f.fromOutline ? f.slot.currentResultNode : f.shownNode();
  const bool offered = (f.kind == WindowKind::results || f.fromOutline) && is_chart_node(n) && n->graphOption &&
                       node_in_several_projects(n) && n->showsYearTable;
  return offered ? n : nullptr;
}

bool calculation_warned(const MenuFacts& f) {
  bool warned = false;
  for (std::int16_t w : f.slot.calcWarnings) warned = warned || w != 0;
  return warned;
}

int loaded_projects() {
  int loaded = 0;
  for (const ProjectSlot& other : slots) loaded += other.inUse() ? 1 : 0;
  return loaded;
}

using MenuRule = bool (*)(const MenuFacts&);

struct EnableRow {
  int command;
  MenuRule enabled;
};

// A command without a row is enabled.
constexpr EnableRow enableRules[] = {
    {commandNewProject, [](const MenuFacts&) { return true; }},
    {commandOpenProjectFile, [](const MenuFacts&) { return true; }},
    {commandExit, [](const MenuFacts&) { return true; }},
    {commandCloseProject, [](const MenuFacts& f) { return f.loaded(); }},
    // A new project never saved is saved as Save as does: asking where.
    {commandSave,
     [](const MenuFacts& f) {
       return f.loaded() && f.inProjectWindow() && f.dataWindowsClosed() && (f.slot.modified != 0 || f.slot.isNew);
     }},
    {commandSaveAs, [](const MenuFacts& f) { return f.loaded() && f.inProjectWindow() && f.dataWindowsClosed(); }},
    {commandSaveAsTemplate, [](const MenuFacts& f) { return f.loaded() && f.inProjectWindow() && f.hasInvestment(); }},
    {commandViewInputs, [](const MenuFacts& f) { return f.loaded() && f.belowMain(); }},
    {commandViewResultsTree,
     [](const MenuFacts& f) {
       return f.loaded() && f.inProjectWindow() && f.dataWindowsClosed() && f.hasInvestment();
     }},
    // A changed project is calculated as it stands (the calculation writes
    // a backup first): holding the calculation back until a save would
    // leave a project changed by the sensitivity analysis without results.
    {commandCalculate,
     [](const MenuFacts& f) {
       return f.loaded() && f.inProjectWindow() && f.dataWindowsClosed() && f.hasInvestment();
     }},
    {commandViewResults,
     [](const MenuFacts& f) { return f.loaded() && f.belowMain() && f.slot.resultsValid && f.hasInvestment(); }},
    {commandSensitivity, [](const MenuFacts& f) { return f.loaded() && f.inProjectWindow() && f.hasInvestment(); }},
    {commandNeverEnabledA, [](const MenuFacts&) { return false; }},
    {commandNeverEnabledB, [](const MenuFacts&) { return false; }},
    {commandNeverEnabledC, [](const MenuFacts&) { return false; }},
    {menuCalculation, [](const MenuFacts&) { return false; }},
    {commandNeverEnabledD, [](const MenuFacts&) { return false; }},
    {commandDefaults, [](const MenuFacts&) { return !mdi_has_window_above_project_window(); }},
    {commandLanguage, [](const MenuFacts&) { return !mdi_has_window_above_project_window(); }},
    {commandRemarks, [](const MenuFacts& f) { return f.loaded(); }},
    {commandRename, item_can_be_renamed},
    {commandStructure, structure_can_change},
    {commandDelete,
     [](const MenuFacts& f) {
       return f.inputLineCurrent() && f.inProjectWindow() && f.currentItem() &&
              any_deletable_leaf(f.currentItem(), 1, f.s) != 0;
     }},
    {commandCopy, [](const MenuFacts& f) { return f.belowMain() && f.edit().allowCopy; }},
    {commandCut, [](const MenuFacts& f) { return f.belowMain() && f.edit().allowCut; }},
    {commandCopyShare,
     [](const MenuFacts& f) {
       return f.belowMain() && f.edit().allowCopyShare && field_kind_of(f.edit()) != FieldKind::text;
     }},
    {commandPaste, [](const MenuFacts& f) { return f.belowMain() && f.edit().allowPaste && Vgm_ClipboardHasText(); }},
    {commandEconomicCounterparts, counterparts_can_be_added},
    {commandClassicWindows,
     [](const MenuFacts& f) { return !f.tableEditorOpen() && f.inputsView() && f.inProjectWindow(); }},
    {commandTableEditors, [](const MenuFacts& f) { return f.inputsView() && f.inProjectWindow(); }},
    {commandExpandBranches, [](const MenuFacts& f) { return f.inProjectWindow(); }},
    {commandColours, [](const MenuFacts& f) { return !is_item_window(f.kind); }},
    {commandPrint,
     [](const MenuFacts& f) { return f.belowMain() && f.kind != WindowKind::economicOverview && f.printable(); }},
    {commandAddToPrintList,
     [](const MenuFacts& f) {
       return f.belowMain() && !is_table_editor(f.kind) && f.kind != WindowKind::economicOverview && f.printable();
     }},
    {commandPrintSelection, [](const MenuFacts& f) { return f.loaded() && (f.inputsView() || f.resultsView()); }},
    {commandChartGridLines, [](const MenuFacts& f) { return f.showsChart() && f.chart().option8Allowed != 0; }},
    {commandChartLegend, [](const MenuFacts& f) { return f.showsChart() && f.chart().option10Allowed != 0; }},
    {commandReadoutPanel, [](const MenuFacts& f) { return f.showsChart(); }},
    {commandFurtherSeries, [](const MenuFacts& f) { return f.showsChart(); }},
    {commandChartPeriods, [](const MenuFacts& f) { return f.showsChart() && !f.shownNode()->compareShown; }},
    {commandChartProjects, [](const MenuFacts& f) { return chart_of_several_projects(f) != nullptr; }},
    // Every chart has series: their changes where the chart offers them,
    // else their colours, patterns and lines (the chart defaults).
    {commandChartSeries, [](const MenuFacts& f) { return f.showsChart(); }},
    // The list opens only when the last calculation raised warnings.
    {commandWarnings, calculation_warned},
    {commandCascade, [](const MenuFacts&) { return Tkit_MdiWindowCount() >= 1; }},
    {commandTileHorizontally, [](const MenuFacts&) { return Tkit_MdiWindowCount() >= 1; }},
    {commandTileVertically, [](const MenuFacts&) { return Tkit_MdiWindowCount() >= 1; }},
    // The project walk needs another project to go to, as its tool-bar
    // buttons do.
    {commandNextProject, [](const MenuFacts&) { return loaded_projects() > 1; }},
    {commandPreviousProject, [](const MenuFacts&) { return loaded_projects() > 1; }},
    {commandCompareProjects, [](const MenuFacts&) { return loaded_with_valid_results() > 1; }},
    {commandComparisonProject,
     [](const MenuFacts& f) { return f.kind == WindowKind::results && offers_comparison_project(f.shownNode(), f.s); }},
};

// The check marks set whenever the command's enabling is asked.
constexpr EnableRow checkMarks[] = {
    {commandClassicWindows, [](const MenuFacts& f) { return f.slot.detailedWindows != 0; }},
    {commandTableEditors, [](const MenuFacts& f) { return f.slot.detailedWindows == 0; }},
    {commandExpandBranches, [](const MenuFacts&) { return toggle41 != 0; }},
    {commandChartGridLines, [](const MenuFacts& f) { return f.chartView().valueGrid != 0; }},
    {commandChartLegend, [](const MenuFacts& f) { return f.chartView().legend != 0; }},
    {commandReadoutPanel, [](const MenuFacts& f) { return f.chartView().readout != 0; }},
    {commandFurtherSeries, [](const MenuFacts& f) { return f.chartView().overlay != 0; }},
    {commandChartProjects,
     [](const MenuFacts& f) {
       const ResultNode* n = chart_of_several_projects(f);
       return n && n->compareShown;
     }},
    {commandChartSeries,
     [](const MenuFacts& f) {
       return f.showsChart() && f.chart().seriesDialogAllowed != 0 && f.shownNode()->chosenSeries > 0;
     }},
};

const EnableRow* row_of(const EnableRow* first, const EnableRow* last, int command) {
  for (const EnableRow* row = first; row != last; ++row) {
    if (row->command == command) return row;
  }
  return nullptr;
}

}  // namespace

int menu_command_enabled(int command, const WindowContext* ctx, int fromOutline) {
  const int s = slot_of_context(ctx);
  if (s < 0 || s >= slotCount) return 0;
  const MenuFacts facts{ctx, s, ctx ? ctx->kind : WindowKind::main, slots[s], fromOutline != 0};
  if (const EnableRow* row = row_of(std::begin(checkMarks), std::end(checkMarks), command)) {
    mark(ctx, command, row->enabled(facts));
  }
  const EnableRow* row = row_of(std::begin(enableRules), std::end(enableRules), command);
  return row ? (row->enabled(facts) ? 1 : 0) : 1;
}

int menu_command_dimmed_reason(int command, const WindowContext* ctx, int fromOutline) {
  const int s = slot_of_context(ctx);
  if (command != commandEconomicCounterparts || s < 0 || s >= slotCount) return 0;
  return counterparts_refusal(MenuFacts{ctx, s, ctx ? ctx->kind : WindowKind::main, slots[s], fromOutline != 0});
}

int comparable_project_exists(const ResultNode* node, int p, int base) {
  return node ? comparable_project_exists(node, node->showsYearTable, p, base) : 0;
}

int comparable_project_exists(const ResultNode* node, int perYear, int p, int base) {
  if (!node || base < 0 || base >= slotCount) return 0;
  const ProjectData& mine = slots[base].data;
  for (int i = (p < 0 ? 0 : p); i < (p < 0 ? slotCount : p + 1) && i < slotCount; ++i) {
    if (i == base || !slots[i].inUse() || !slots[i].resultsValid) continue;
    const ProjectData& other = slots[i].data;
    bool match =
        perYear ? horizons_equal(mine, other) : other.image.horizon.yearlyTables && period_tables_equal(mine, other);
    if (match && node->group == 25 && node->key[0] > 2) {
      const ResultNode* theirs = find_result_node(resultTreeResults, node->group, node->key, i);
      match = mine.image.jvEnabled && other.image.jvEnabled && theirs && theirs->nodeState != nodeStateRoot;
    }
    if (match) return 1;
  }
  return 0;
}

int any_deletable_leaf(const InputItem* item, int count, int slot) {
  if (!item) return 0;
  if (item->level == 0) return any_deletable_leaf(item->firstChild, item->childCount, slot);
  const InputItem* p = item;
  for (int n = 0; p && n < count; ++n, p = p->nextSibling) {
    if (p->firstChild) {
      if (any_deletable_leaf(p->firstChild, p->childCount, slot)) return 1;
      continue;
    }
    // An economic item named after a product (its valuation) goes as the
    // deletion takes it, so Delete is offered on its line too.
    const bool named = p->listKind == 0 || p->listKind == 4 || (p->kind == kindEconomic && p->listKind == 1);
    bool deletable = named && !p->window && !linked_window_open(p) &&
                     !hooks.isTableEditorOpen(p, slot) &&
                     !(p->linkedItem && hooks.isTableEditorOpen(p->linkedItem, slot));
    if (deletable) return 1;
  }
  return 0;
}

namespace {

template <class Test>
int any_flagged(const InputItem* item, Test test) {
  for (const InputItem* p = item; p; p = p->nextSibling) {
    if (p->data && p->economicLinkable && test(p)) return 1;
    if (any_flagged(p->firstChild, test)) return 1;
  }
  return 0;
}

}  // namespace

int any_flagged_item(const InputItem* item) {
  return any_flagged(item, [](const InputItem*) { return true; });
}

int any_flagged_unlinked_item(const InputItem* item) {
  return any_flagged(item, [](const InputItem* p) { return !has_link(p); });
}

int any_flagged_linked_item(const InputItem* item) {
  return any_flagged(item, [](const InputItem* p) { return has_link(p); });
}
