#include "results/comparison_windows.h"

#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_node.h"
#include "print/print_list.h"
#include "print/win_print.h"
#include "results/comparison_print.h"
#include "results/switching.h"
#include "results/win_cdm.h"
#include "results/win_cdm_print.h"
#include "results/win_diff.h"
#include "results/win_sens.h"

namespace {

int open_comparison(const WindowRequest& r) { return open_win_cdm(r.slot); }
int open_diff(const WindowRequest& r) { return open_win_diff(static_cast<ResultNode*>(r.object), r.slot); }
int open_notes(const WindowRequest& r) { return open_win_pes_win2(r.slot); }
int open_sensitivity(const WindowRequest& r) { return open_win_sens(r.slot); }
// values[0]: the target, 1 the internal rate of return, 0 the net present value.
int open_switching(const WindowRequest& r) { return open_win_sens_win2(r.values[0], r.slot); }

}  // namespace

void register_comparison_windows() {
  register_window(kindComparisonWindow, {.open = open_comparison,
                                         .measureSelection = measure_win_cdm_selection,
                                         .copySelection = copy_win_cdm_selection});
  register_window(83, {.open = open_diff});
  register_window(81, {.open = open_notes});
  register_window(74, {.open = open_sensitivity});
  register_window(75, {.open = open_switching});
  PrintListSources sources = print_list_sources();
  sources.makeComparisonPrintRecord = make_comparison_print_record;
  set_print_list_sources(sources);
  set_print_page_builder(pageComparisonForm, build_comparison_page);
  InputTreeHooks hooks = input_tree_hooks();
  hooks.dropSwitchingEntries = remove_switching_entries;
  set_input_tree_hooks(hooks);
}
