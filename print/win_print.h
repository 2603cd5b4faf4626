// Printing one report item as a run of pages: the page kind it needs, the
// page built by the kind's builder, counted or printed through the run's
// print job, with head, foot and page numbers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/gui/vgm_widget.h"

struct PrintListEntry;
struct VgmWidget;

// Report item types.
inline constexpr int reportInputItem = 1;
inline constexpr int reportWarnings = 3;
inline constexpr int reportResultNode = 4;
inline constexpr int reportEditorTable = 10;
inline constexpr int reportComparison = 11;

// Page kinds (-1: nothing to print).
enum PrintPageKind {
  pageNothing = -1,
  pageResultTable = 0,
  pageRemark = 1,
  pageSummary = 2,
  pageChart = 3,
  pageListing = 4,
  pageEditorTable = 6,
  pageForm = 10,
  pageComparisonForm = 11,
};

// What a page builder is asked for. For the page kinds 0 to 6 printWindow
// is the loaded "Win1" of "win_print", whose child of the kind's index is
// the page to fill; forms load their own window.
struct PrintPageRequest {
  int pageKind = pageNothing;
  int type = 0;
  void* object = nullptr;
  int variant = 0;
  int detailLevel = 0;
  int perYear = 0;
  int slot = 0;
  VgmWidget* owner = nullptr;
  VgmWidget* printWindow = nullptr;
  PrintListEntry* entry = nullptr;
};

// What it gives back: the widget to print (its size is the document's), a
// window of its own to close afterwards, the item's title, the line unit of
// the page, and a callback for the events the printer does not handle
// itself (175, 179, 212: drawing the contents; null: the widget's default),
// and what frees the page's own records when the item is done.
struct PrintPage {
  VgmWidget* document = nullptr;
  VgmWidget* ownWindow = nullptr;
  std::string title;
  int lineHeight = 0;
  // A drawn page (not a list) may keep a band of this height under the
  // head on every page, which its contents draw (a title).
  int fixedTop = 0;
  long (*contents)(VgmWidget* page, int event, void* data) = nullptr;
  std::function<void()> release;
};

// Hangs a page's own record on its widget (the widget's user data) until
// the item is done.
template <class Record>
void keep_page_record(PrintPage* page, VgmWidget* widget, std::unique_ptr<Record> record) {
  Vgm_SetUserData(widget, record.get());
  Record* owned = record.release();
  page->release = [widget, owned] {
    Vgm_SetUserData(widget, nullptr);
    delete owned;
  };
}

// 1: a page was built; 0: the item has nothing to print (result 1, no
// pages); -1: it cannot be printed (the builder showed its message; the
// run stops).
using PrintPageBuilder = int (*)(const PrintPageRequest& request, PrintPage* page);
// The higher layers register the builder of each page kind.
void set_print_page_builder(int pageKind, PrintPageBuilder builder);
PrintPageBuilder print_page_builder(int pageKind);

// The page kind an item needs (see the types above).
int choose_page_kind(int type, void* object, int variant, int remarksFlag, int slot);
// The job title of an item whose first page is run page pageNumber.
std::string print_job_title(int pageNumber, const std::string& itemTitle);

// 1 handled, 0 not (aborted, cancelled, outside the range, an error),
// 2 the page size changed in the print dialog: print the item again.
int print_report_item(PrintListEntry* listEntry, int type, void* object, int variant, int detailLevel, int perYear,
                      int remarksFlag, int slot, VgmWidget* owner, int printFlag);
void show_print_progress(VgmWidget* owner, int type, int printFlag);
// The callback of every printed page.
long print_window_event(VgmWidget* page, int event, void* data);
