/*
 * Connects the comparison's printing and the removal of switching entries to the print list, the
 * page builders and the input tree through callbacks.
 */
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

void install_comparison_services() {
  // Fetches the current set, replaces one member and writes it back, so the other sources stay
  // installed; the hooks below do likewise.
  PrintListSources sources = print_list_sources();
  sources.makeComparisonPrintRecord = make_comparison_print_record;
  set_print_list_sources(sources);
  set_print_page_builder(pageComparisonForm, build_comparison_page);
  InputTreeHooks hooks = input_tree_hooks();
  hooks.dropSwitchingEntries = remove_switching_entries;
  set_input_tree_hooks(hooks);
}
