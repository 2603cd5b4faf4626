// The notes on the project comparison ("win_pes", "Win2", command 1153):
// when projects can be compared and how a table's comparison project is
// chosen. Its texts are the layout's; OK closes it.
#include "framework/window_recipe.h"
#include "layouts/win_pes.h"
#include "results/win_diff.h"

namespace {

using namespace layout::win_pes::Win2;

constexpr int textTitle = 1142;

const WindowRecipe notesRecipe = [] {
  WindowRecipe r;
  r.module = "win_pes";
  r.window = "Win2";
  r.kind = WindowKind::singleNotice;
  r.modal = true;
  r.title = textTitle;
  return r;
}();

int open_single_notice(const WindowRequest& request) { return open_win_pes_win2(request.slot); }

}  // namespace

int open_win_pes_win2(int slot) {
  run_recipe_dialog(notesRecipe, nullptr, slot);
  return 0;
}

extern const WindowModule singleNoticeBox = {.open = open_single_notice, .recipe = &notesRecipe};
