// What the GUI keeps per loaded project beside the model's slot record,
// which holds no GUI handle: the project window with its outline, node
// diagram and hover tip, the outline's lines in use, the window last
// active, and the project window's own state. The shell's project window
// fills the record when it opens and empties it when it closes; the
// framework's menu rules, item deletion and window activation read it. The
// model keeps it in step through its slot-view hooks, which
// install_project_views installs.
#pragma once

struct VgmLine;
struct VgmMenu;
struct VgmWidget;

struct ProjectView {
  VgmWidget* projectWindow = nullptr;
  VgmWidget* outline = nullptr;
  VgmWidget* outlineMargin = nullptr;  // the node diagram beside the outline
  VgmWidget* toolTip = nullptr;        // the outline's hover tip
  VgmLine* outlineRoot = nullptr;
  VgmLine* currentInputLine = nullptr;   // the outline's current line in the input view
  VgmLine* currentResultLine = nullptr;  // and in the results views
  VgmWidget* lastActiveWindow = nullptr;  // checked in the Window menu's list
  VgmWidget* distWindow = nullptr;        // the list of distribution results, while open
  // The project window's own state.
  VgmMenu* nodeMenu = nullptr;
  VgmMenu* sensMenu = nullptr;
  int hoverTipShown = 0;
  int backupFailed = 0;    // the last backup failed and was reported
  int backupDeferred = 0;  // a tick came during a calculation
  int expandDepth = 0;     // nesting of the branch insertions
};

// Indexed by slot 0..4, like the model's slots.
extern ProjectView projectViews[5];

// Installs the model's slot-view hooks: a reset slot empties its record, a
// slot whose trees are freed forgets its outline's lines (and empties the
// outline when asked), a freed result node's line stops being current.
void install_project_views();
