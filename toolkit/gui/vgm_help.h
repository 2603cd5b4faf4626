// The help viewer: one window for the program that shows a help file (Qt's
// compressed help) with its contents, index and search beside the page, and
// Back and Forward through the pages shown. It stands where the Windows help
// viewer stood: the program asks it for a help context, the contents or the
// viewer's own page, and tells it to quit when it ends or changes language.
// A page answers help context n when the file gives it the identifier
// "context.n".
#pragma once

#include <string>

// The viewer's own words, in the interface language (the shell gives them).
struct VgmHelpLabels {
  std::string title;     // the window's title
  std::string contents;  // the contents tab and the tool bar's button
  std::string index;     // the index tab
  std::string search;    // the search tab
  std::string back;
  std::string forward;
  std::string lookFor;  // the index's entry field: "Look for:"
  std::string unreadable;  // in place of a page the file cannot give
};
void Vgm_SetHelpLabels(const VgmHelpLabels& labels);

// What showing a page of the help file came to.
enum VgmHelpResult : int {
  helpDamaged = -1,  // the file is damaged or cannot give the page: the viewer, if one was open, closed
  helpMissing = 0,   // the file is missing or no help file: the viewer stays as it was
  helpShown = 1,
};

// Each shows the help file in the viewer, opening the viewer when none is
// open or its file was rewritten since, and brings it to the front over the
// window asked from (a modal dialog's too), whole on that window's screen.
// A context that no page answers shows the contents page. Closing the
// viewer gives the keys back to the window and field it was last asked
// from.
VgmHelpResult Vgm_ShowHelpContext(const char* path, int context);
VgmHelpResult Vgm_ShowHelpContents(const char* path);
// The page about the viewer itself ("using-help").
VgmHelpResult Vgm_ShowHelpOnHelp(const char* path);
// Brings the open viewer to the front as it stands; 0 when none is open.
int Vgm_RaiseHelp();
// Closes the viewer if one is open.
void Vgm_QuitHelp();

// What the viewer shows, as its user sees it: whether it is open, the title
// of its page and the text of the page.
int Vgm_HelpShown();
std::string Vgm_HelpPageTitle();
std::string Vgm_HelpPageText();
// The page's HTML as the help file holds it (its head too).
std::string Vgm_HelpPageSource();
