// The chart dialogs of module "win_gra", one module each: the range of a
// chart (Win2, command 55, chart_range_dialog.cpp), the projects (Win4,
// command 56, chart_projects_dialog.cpp), the change shown (Win5, command
// 57, chart_change_dialog.cpp) and the chart defaults (Win1,
// chart_defaults_dialog.cpp). Each runs modally; after a stored change the
// chart of the node is told to refill.
#pragma once

#include "framework/window_registry.h"

struct ResultNode;

// The codes the runs ended with: 1 stored, 0 not, -1 not run.
int open_win_gra_win1(int slot);
int open_win_gra_win2(ResultNode* node, int slot);
int open_win_gra_win5(ResultNode* node, int slot);
// The projects a chart is drawn across (command 56): 1 when OK stored the
// choice (every chart is then refreshed), 0 on Cancel.
int open_win_gra_win4(ResultNode* node, int slot);

// Their modules (window kinds 50 to 53); the node is the request's object.
extern const WindowModule chartDefaultsDialog;
extern const WindowModule chartPeriodsDialog;
extern const WindowModule chartProjectsDialog;
extern const WindowModule chartSeriesDialog;
