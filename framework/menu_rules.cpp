// Which menu commands are enabled for a window, and the tests they use.
#include <cstring>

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

int menu_command_enabled(int command, const WindowContext* ctx, int fromOutline) {
  const int s = slot_of_context(ctx);
  if (s < 0 || s >= slotCount) return 0;
  const WindowKind k = ctx ? ctx->kind : WindowKind::main;
  const bool inProject = k == WindowKind::project;
  const bool belowMain = k != WindowKind::main;  // the project window or one of its windows
  const ProjectSlot& slot = slots[s];
  const bool P = slot.inUse();
  const bool M = slot.modified != 0;
  const int V = slot.viewMode;
  const InputItem* cur = slot.currentInputItem;
  const bool inputLine = projectViews[s].currentInputLine != nullptr;
  const bool resultLine = projectViews[s].currentResultLine != nullptr;
  const std::uint8_t noKey[8] = {};
  auto B = [&] { return P && item_exists(kindInvestment, noKey, s) != 0; };
  auto E = [&] { return any_table_editor_open(s); };
  auto I = [&] { return P && any_input_window_open(slot.data.inputRoot); };
  const ResultNode* node = k == WindowKind::results && ctx ? static_cast<const ResultNode*>(ctx->object) : nullptr;
  const bool C = k == WindowKind::results && is_chart_node(node);
  // Read only by the chart commands: it may have to load the graph file.
  auto chart = [&] { return chart_definition(node); };
  const ChartViewOptions& view = hooks.chartViewOptions();
  const EditContext& ec = slot.editContext;
  auto printable = [&] {
    if (k != WindowKind::project) return true;
    return (V == 1 && inputLine) || (V == 4 && resultLine);
  };
  switch (command) {
    case commandNewProject:
    case commandOpenProjectFile:
    case commandExit: return 1;
    case commandCloseProject: return P;
    // A new project never saved is saved as Save as does: asking where.
    case commandSave: return P && inProject && !E() && !I() && (M || slot.isNew);
    case commandSaveAs: return P && inProject && !E() && !I();
    case commandSaveAsTemplate: return P && inProject && B();
    case commandViewInputs: return P && belowMain;
    case commandViewResultsTree: return P && inProject && !I() && !E() && B();
    // A changed project is calculated as it stands (the calculation writes
    // a backup first): holding the calculation back until a save would
    // leave a project changed by the sensitivity analysis without results.
    case commandCalculate: return P && inProject && !I() && !E() && B();
    case commandViewResults: return P && belowMain && slot.resultsValid && B();
    case commandSensitivity: return P && inProject && B();
    case commandNeverEnabledA:
    case commandNeverEnabledB:
    case commandNeverEnabledC:
    case menuCalculation:
    case commandNeverEnabledD: return 0;
    case commandDefaults:
    case commandLanguage: return !mdi_has_window_above_project_window();
    case commandRemarks: return P;
    case commandRename:
      return inputLine && inProject && V == 1 && cur && !cur->window && cur->listKind == 0 &&
             !hooks.isTableEditorOpen(cur, s);
    case commandStructure:
      return inputLine && inProject && cur && cur->structureAllowed && cur->rootType != 17 && cur->level < 5 &&
             !cur->window && V == 1 && (!has_link(cur) || cur->kind == kindFinancing || !linked_window_open(cur)) &&
             !hooks.isTableEditorOpen(cur, s);
    case commandDelete: return inputLine && inProject && cur && any_deletable_leaf(cur, 1, s);
    case commandCopy: return belowMain && ec.allowCopy;
    case commandCut: return belowMain && ec.allowCut;
    case commandCopyShare: return belowMain && ec.allowCopyShare && ec.fieldKind != 0;
    case commandPaste: return belowMain && ec.allowPaste && Vgm_ClipboardHasText();
    case commandEconomicCounterparts: {
      const bool economic = P && slot.data.image.economicEnabled;
      if (inProject) {
        if (!inputLine || V != 1 || !economic || !cur) return 0;
        return (cur->data && cur->economicLinkable && !has_link(cur)) || any_flagged_unlinked_item(cur->firstChild);
      }
      if (k == WindowKind::investment || k == WindowKind::productionCost || k == WindowKind::sales ||
          k == WindowKind::loan) {
        const auto* item = ctx ? static_cast<const InputItem*>(ctx->object) : nullptr;
        return economic && item && item->economicLinkable && item->data && !has_link(item);
      }
      return 0;
    }
    case commandClassicWindows: {
      mark(ctx, commandClassicWindows, slot.detailedWindows != 0);
      return !E() && V == 1 && inProject;
    }
    case commandTableEditors: {
      mark(ctx, commandTableEditors, slot.detailedWindows == 0);
      return V == 1 && inProject;
    }
    case commandExpandBranches: mark(ctx, commandExpandBranches, toggle41 != 0); return inProject;
    case commandColours: return !is_item_window(k);
    case commandPrint: return belowMain && k != WindowKind::economicOverview && printable();
    case commandAddToPrintList:
      return belowMain && !is_table_editor(k) && k != WindowKind::economicOverview && printable();
    case commandPrintSelection: return P && (V == 1 || V == 4);
    case commandChartGridLines:
      mark(ctx, commandChartGridLines, view.valueGrid != 0);
      return C && chart()->option8Allowed != 0;
    case commandChartLegend:
      mark(ctx, commandChartLegend, view.legend != 0);
      return C && chart()->option10Allowed != 0;
    case commandReadoutPanel: mark(ctx, commandReadoutPanel, view.readout != 0); return C;
    case commandFurtherSeries: mark(ctx, commandFurtherSeries, view.overlay != 0); return C;
    case commandChartPeriods: return C && !node->compareShown;
    case commandChartProjects: {
      const ResultNode* n = fromOutline ? slot.currentResultNode : node;
      bool enabled = (k == WindowKind::results || fromOutline) && is_chart_node(n) && n->graphOption &&
                     node_in_several_projects(n) && n->showsYearTable;
      mark(ctx, commandChartProjects, enabled && n->compareShown);
      return enabled;
    }
    case commandChartSeries: {
      // Every chart has series: their changes where the chart offers
      // them, else their colours, patterns and lines (the chart defaults).
      mark(ctx, commandChartSeries, C && chart()->seriesDialogAllowed != 0 && node->chosenSeries > 0);
      return C;
    }
    case commandWarnings: {
      // The list opens only when the last calculation raised warnings.
      bool warned = false;
      for (std::int16_t w : slot.calcWarnings) warned = warned || w != 0;
      return warned;
    }
    case commandCascade:
    case commandTileHorizontally:
    case commandTileVertically: return Tkit_MdiWindowCount() >= 1;
    case commandNextProject:
    case commandPreviousProject: {
      // The project walk needs another project to go to, as its tool-bar
      // buttons do.
      int loaded = 0;
      for (const ProjectSlot& other : slots) loaded += other.inUse() ? 1 : 0;
      return loaded > 1;
    }
    case commandCompareProjects: return loaded_with_valid_results() > 1;
    case commandComparisonProject: return k == WindowKind::results && offers_comparison_project(node, s);
    default: return 1;
  }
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
    bool deletable = (p->listKind == 0 || p->listKind == 4) && !p->window && !linked_window_open(p) &&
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
