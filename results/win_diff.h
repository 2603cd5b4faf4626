// The choice of a comparison project for a result node (kind 83, command
// 1107, comparison_project_dialog.cpp) and the small notes box of the
// comparison (kind 81, command 1153, comparison_notes_box.cpp).
#pragma once

#include "framework/window_registry.h"
#include "results/diff_choice.h"

struct ResultNode;

// 1 when a choice was stored, 0 when nothing changed.
int open_win_diff(ResultNode* node, int slot);
int open_win_pes_win2(int slot);
// Their modules; the choice takes the node as the request's object.
extern const WindowModule comparisonProjectDialog;
extern const WindowModule singleNoticeBox;
