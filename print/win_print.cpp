/*
 * Takes one report item from its type and object to a run of pages, either counted or sent to the
 * printer. A page kind is chosen first, the builder registered for that kind makes the document
 * widget, and the widget is bound to a shared event callback. While the print job runs, that
 * callback supplies page area, grid, head and foot and advances the page number that the print
 * loop tests. Page number, range, print job and abort flag live in printRun and carry over from
 * item to item. Builders must be registered beforehand, and a counting call per item has to
 * precede printing, because the dialog's page range is built from the counted total.
 */
#include "print/win_print.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "framework/window_context.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "print/head_foot.h"
#include "print/pages_pub.h"
#include "print/print_grid.h"
#include "print/print_list.h"
#include "print/print_state.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

PrintRunState printRun;

namespace {

constexpr int pageKindCount = 12;
// Indexed by page kind; the highest kind is 11, so 12 places cover the gaps in the numbering. A
// null place makes print_report_item leave the item without printing anything.
PrintPageBuilder builders[pageKindCount] = {};

struct PageBinding {
  int pageKind = pageNothing;
  int slot = 0;
  long (*contents)(VgmWidget*, int, void*) = nullptr;
  int fixedTop = 0;
};
// The event callback receives only the widget, so the page's kind, slot and contents callback are
// looked up here. An entry lives from the build of the document until the cleanup of its item.
std::map<VgmWidget*, PageBinding> bindings;

bool is_list_page(int kind) { return kind == pageResultTable || kind == pageListing || kind == pageEditorTable; }
bool is_form_page(int kind) { return kind == pageChart || kind == pageForm || kind == pageComparisonForm; }

// Empty text counts as no remark, so choose_page_kind returns pageNothing for it.
const char* remark_of(int topic, int slot) {
  const char* text = remark_text(topic, slot);
  return text && *text ? text : nullptr;
}

void set_progress_title(const std::string& title) {
  if (printRun.progressTitleField) Tkit_EditSetText(printRun.progressTitleField, title.c_str());
}

// Prints the pages of the job's range for the entry while the run goes on.
// 0 when the printer failed.
int print_block(PrintListEntry* entry, VgmWidget* owner, int type) {
  PrintRunState& r = printRun;
  int ok = 1;
  Vgm_PrintBeginPages(r.printJob);
  // Nothing in this loop advances pageNumber; print_window_event does so on Ev_PagePrinted. With
  // pageNumber 3 and lastPage 4, two pages print and the loop ends at 5.
  while (!r.abort && r.pageNumber <= r.lastPage) {
    show_print_progress(owner, type, 1);
    // Updating the progress display can process window events, during which the run may be
    // aborted, hence the second test before a page goes out.
    if (r.abort) break;
    if (!Vgm_PrintNextPage(r.printJob)) {
      // A zero from Vgm_PrintNextPage may just mean the end of the block; only a failed printer
      // turns it into an error.
      if (Vgm_PrinterFailed(r.printJob)) ok = 0;
      break;
    }
    if (entry) entry->status = 1;
  }
  Vgm_PrintEndPages(r.printJob);
  return ok;
}

// Used only when the builder gave no title. Combinations not handled here get an empty one.
std::string default_title(int type, int kind, void* object, int slot) {
  if (type == reportWarnings) return text_by_number(936, 1);
  if (kind == pageComparisonForm) return text_by_number(1086, 1);
  if ((kind == pageListing || kind == pageForm) && type == reportInputItem && object) {
    auto* item = static_cast<InputItem*>(object);
    return item_name(item->nameNumber, item->listKind, 1, slot);
  }
  return std::string();
}

}  // namespace

void set_print_page_builder(int pageKind, PrintPageBuilder builder) {
  if (pageKind >= 0 && pageKind < pageKindCount) builders[pageKind] = builder;
}

PrintPageBuilder print_page_builder(int pageKind) {
  return pageKind >= 0 && pageKind < pageKindCount ? builders[pageKind] : nullptr;
}

int choose_page_kind(int type, void* object, int variant, int remarksFlag, int slot) {
  switch (type) {
    case reportInputItem: {
      auto* item = static_cast<InputItem*>(object);
      if (!item) return pageNothing;
      if (remarksFlag) return remark_of(item->kind, slot) ? pageRemark : pageNothing;
      int k = item->kind;
      // Kinds 13 and 15 are listings only for one value of their first key; with other values they
      // are printed as forms.
      if (k == 5 || k == 6 || k == 12 || k == 16 || (k == 13 && item->key[0] == 4) || (k == 15 && item->key[0] == 1))
        return pageListing;
      return pageForm;
    }
    case reportWarnings: return pageListing;
    case reportResultNode: {
      auto* node = static_cast<ResultNode*>(object);
      if (!node) return pageNothing;
      if (remarksFlag) return remark_of(node->group, slot) ? pageRemark : pageNothing;
      // Either the node itself is a chart or the variant asks for one. Variant 0 of another node
      // goes on to the group test below.
      bool chart = node->nodeKind == nodeKindChart || (variant >= 1 && variant <= variantComparisonChart);
      if (chart) return pageChart;
      return node->group == 20 ? pageSummary : pageResultTable;
    }
    case reportEditorTable: return object ? pageEditorTable : pageNothing;
    case reportComparison: return object ? pageComparisonForm : pageNothing;
    default: return pageNothing;
  }
}

std::string print_job_title(int pageNumber, const std::string& itemTitle) {
  char head[48];
  // Run pages count from 1, so the printed number is shifted: run page 3 with firstPageNumber 5
  // gives 3 + 5 - 1 = 7, written as 007.
  std::snprintf(head, sizeof head, "VARNOK IX - %.3d - ", pageNumber + settings.firstPageNumber - 1);
  std::string title = head + itemTitle;
  for (char& c : title) {
    if (c == '\n' || c == '\r')
      c = ' ';
    else if (c == '/')
      c = '-';
  }
  return title;
}

int print_report_item(PrintListEntry* listEntry, int type, void* object, int variant, int detailLevel, int perYear,
                      int remarksFlag, int slot, VgmWidget* owner, int printFlag) {
  PrintRunState& r = printRun;
  r.slot = slot;
  const std::int16_t savedEmblem = settings.printEmblem, savedLogo = settings.printLogo;
  // Warnings are printed without emblem and logo. The settings are global, so the saved values are
  // put back after the catch block, which the early exits reach too.
  if (type == reportWarnings) settings.printEmblem = settings.printLogo = 0;
  auto* node = type == reportResultNode ? static_cast<ResultNode*>(object) : nullptr;
  ResultNodeImage savedNode{};
  // Keeps the ResultNodeImage part of the node, so that changes made to it while building or
  // printing do not outlast this call.
  if (node) savedNode = *node;

  VgmWidget* printWindow = nullptr;
  PrintPage page;
  int result = 1;
  try {
    // Runs once; the loop exists so that each break lands on the common cleanup below.
    do {
      if (r.abort || r.pageNumber > r.lastPage) {
        result = 0;
        break;
      }
      const int kind = choose_page_kind(type, object, variant, remarksFlag, slot);
      r.pageKind = kind;
      if (kind == pageNothing) {
        // Nothing to print ends the run, as an empty remark request does.
        r.abort = true;
        break;
      }
      if (r.headHeight + r.footHeight > r.pageHeight || r.pageWidth < 50) {
        show_error_box(messagePageTooSmall, emptyText);
        r.abort = true;
        break;
      }
      PrintPageBuilder builder = print_page_builder(kind);
      if (!builder) break;  // no page of this kind is built: nothing printed
      PrintPageRequest request;
      request.pageKind = kind;
      request.type = type;
      request.object = object;
      request.variant = variant;
      request.detailLevel = detailLevel;
      request.perYear = perYear;
      request.slot = slot;
      request.owner = owner;
      request.entry = listEntry;
      if (kind <= pageEditorTable) {
        printWindow = Vgm_LoadWindow("win_print", "Win1");
        if (!printWindow) throw CoreError{"win_print", "the print window cannot be loaded"};
        // The print window has no kind of its own: it takes the main window's.
        make_window_context(nullptr, WindowKind::main, printWindow, slot);
        request.printWindow = printWindow;
      }
      r.lineHeight = 0;
      int built = builder(request, &page);
      if (built < 0) {
        r.abort = true;
        break;
      }
      if (built == 0 || !page.document) break;
      VgmWidget* doc = page.document;
      r.lineHeight = static_cast<std::int16_t>(page.lineHeight);
      // The binding has to exist before the document is attached to the job, as events for an
      // unbound widget go to the default handler.
      bindings[doc] = PageBinding{kind, slot, page.contents, page.fixedTop};
      Res_SetCallback(doc, print_window_event);

      if (!r.printJob) r.printJob = Vgm_NewPrintJob();
      Vgm_PrintSetDocument(r.printJob, doc);
      // The printer is opened once per run; later documents are told of the job by an event
      // instead.
      if (!r.printer)
        r.printer = Vgm_OpenPrinter(r.printJob);
      else
        Res_SendEventData(doc, Ev_PrintAttached, r.printJob);
      int nc = 0, nr = 0;
      Vgm_PrintGetPageGrid(r.printJob, &nc, &nr);
      const int pages = nc * nr;
      std::string title = page.title.empty() ? default_title(type, kind, object, slot) : page.title;
      if (kind == pageRemark) title.clear();

      if (!printFlag) {
        r.pageTotal += pages;
        show_print_progress(owner, type, 0);
        set_progress_title(title);
        break;
      }
      // The dialog should offer the pages of the whole run, not those of the first item, so the
      // grid is temporarily pageTotal by 1. The item's own grid is set again before printing.
      if (r.firstItem) Vgm_PrintSetPageGrid(r.printJob, 1, 1, std::max(1, r.pageTotal), 1);
      Vgm_PrintSetTitle(r.printJob, print_job_title(r.pageNumber, title).c_str());
      if (r.firstItem && !Vgm_PrintDialog(r.printJob)) {
        r.abort = true;
        r.cancelled = true;
        break;
      }
      set_progress_title(title);
      if (r.firstItem) {
        r.firstItem = false;
        int first = 1, last = 1;
        Vgm_PrintPageRange(r.printJob, &first, &last);
        r.firstPage = first;
        // A full selection leaves the end open, so pages beyond the counted total still print.
        // With a total of 12, the range 1 to 12 becomes noLastPage, while 1 to 5 ends at 5.
        r.lastPage = first == 1 && last >= r.pageTotal ? noLastPage : last;
        int w = 0, h = 0;
        Vgm_PrintPageSize(r.printJob, &w, &h);
        // The document was laid out for the old page size. Head and foot are measured again and 2
        // asks the caller to repeat the item; firstItem is already false, so the dialog does not
        // reappear.
        if (w != r.pageWidth || h != r.pageHeight) {
          r.pageWidth = static_cast<std::int16_t>(w);
          r.pageHeight = static_cast<std::int16_t>(h);
          r.headHeight = static_cast<std::int16_t>(draw_page_header(nullptr, nullptr, 0));
          r.footHeight = static_cast<std::int16_t>(draw_page_footer(nullptr, nullptr, 0, slot));
          result = 2;
          break;
        }
      }
      if (pages <= 0) break;
      // With pageNumber 4 and 6 pages the item covers 4 to 9: a firstPage of 10 skips it and
      // pageNumber becomes 10.
      if (r.firstPage >= r.pageNumber + pages) {
        r.pageNumber += pages;  // the whole item lies before the range
        break;
      }
      Vgm_PrintSetPageGrid(r.printJob, 1, 1, nc, nr);
      int startColumn = 1, startRow = 1;
      // Only the first item reaching into the range can start in its middle. For firstPage 6,
      // pageNumber 1 and 3 columns, the offset is 5, giving column 5 % 3 + 1 = 3 and row 5 / 3 + 1
      // = 2.
      if (!r.rangeStarted) {
        int offset = std::max(0, r.firstPage - r.pageNumber);
        startColumn = offset % nc + 1;
        startRow = offset / nc + 1;
        r.rangeStarted = true;
      }
      // A range is a rectangle of pages, so a start in mid-row takes two blocks. Starting at
      // column 3, row 2 of a 3 by 4 grid, the first block is the rest of row 2 and the second is
      // rows 3 to 4 from column 1.
      const bool restOfRowFirst = startColumn != 1 && startRow < nr;
      Vgm_PrintSetRange(r.printJob, startColumn, startRow, nc, restOfRowFirst ? startRow : nr);
      if (r.pageNumber < r.firstPage) r.pageNumber = r.firstPage;
      int ok = print_block(listEntry, owner, type);
      if (ok && restOfRowFirst && !r.abort && r.pageNumber <= r.lastPage) {
        Vgm_PrintSetDocument(r.printJob, doc);
        Res_SendEventData(doc, Ev_PrintAttached, r.printJob);
        Vgm_PrintSetTitle(r.printJob, print_job_title(r.pageNumber, title).c_str());
        Vgm_PrintSetRange(r.printJob, 1, startRow + 1, nc, nr);
        ok = print_block(listEntry, owner, type);
      }
      if (!ok) {
        show_error_box(messageFileError, Vgm_PrintOutputName(r.printJob).c_str());
        r.abort = true;
      }
    } while (false);
  } catch (const CoreError& error) {
    Core_ErrorCatch(error);
    r.abort = true;
  }

  // The order matters: the job lets go of the document and the binding goes first, then release
  // runs while the widget still exists, since it may clear the widget's user data. The windows are
  // closed last.
  if (r.printJob) Vgm_PrintSetDocument(r.printJob, nullptr);
  if (page.document) bindings.erase(page.document);
  if (page.release) page.release();
  if (printWindow) {
    free_window_context(printWindow);
    Vgm_CloseWindow(printWindow);
  }
  // A builder may name the shared print window as its own; the comparison keeps it from being
  // closed twice.
  if (page.ownWindow && page.ownWindow != printWindow) Vgm_CloseWindow(page.ownWindow);
  // An abort overrides every earlier result, including the request to repeat the item.
  if (r.abort) result = 0;
  if (type == reportWarnings) {
    settings.printEmblem = savedEmblem;
    settings.printLogo = savedLogo;
  }
  if (node) static_cast<ResultNodeImage&>(*node) = savedNode;
  return result;
}

void show_print_progress(VgmWidget* owner, int type, int printFlag) {
  const PrintRunState& r = printRun;
  std::string word;
  long number = 0;
  if (r.progressForAll) {
    word = text_by_number(981, 0);
    number = printFlag ? r.pageNumber : r.pageTotal;
  } else if (owner && type != reportWarnings) {
    word = text_by_number(printFlag ? 981 : 983, 0);
    number = printFlag ? r.pageNumber : r.pageTotal;
  }
  std::string line;
  if (!word.empty()) {
    std::string digits = std::to_string(number);
    // Right-to-left interface languages get the number before the word.
    line = interfaceRtl ? digits + " " + word : word + " " + digits;
  }
  if (r.progressPageField) {
    Tkit_EditSetText(r.progressPageField, line.c_str());
    Vgm_ProcessEvents();
  }
}

long print_window_event(VgmWidget* page, int event, void* data) {
  auto it = bindings.find(page);
  if (it == bindings.end()) return Vgm_DefaultHandler(page, event, data);
  // A copy, so the values stay valid even if the map entry is erased while the event is handled.
  const PageBinding b = it->second;
  PrintRunState& r = printRun;
  switch (event) {
    case Ev_PagePrinted: {
      // The contents are handled before pageNumber is advanced, so they still see the number of
      // the page being printed.
      long result = b.contents ? b.contents(page, event, data) : Vgm_DefaultHandler(page, event, data);
      if (is_list_page(b.pageKind)) {
        int column = 1, row = 1;
        Vgm_PrintCurrentPage(r.printJob, &column, &row);
        r.pageColumn = static_cast<std::int16_t>(column);
      }
      // The end of the range only stops further pages; the output made so
      // far is kept.
      ++r.pageNumber;
      return result;
    }
    case Ev_PrintDrawPage:
      return send_page_head_foot(page, is_list_page(b.pageKind) ? 1 : 0, is_form_page(b.pageKind) ? 1 : 0, data);
    // The contents area starts below the head and the page's fixed band: a head of 40 and a band
    // of 25 reserve 65 at the top.
    case Ev_PrintPageArea: set_print_page_area(page, 0, r.headHeight + b.fixedTop, 0, r.footHeight, 0, 0); return 1;
    case Ev_PrintPageGrid:
      if (is_form_page(b.pageKind)) {
        set_form_page_grid(page);
        return 1;
      }
      if (b.pageKind == pageRemark || b.pageKind == pageSummary) {
        set_text_page_grid(b.pageKind, page);
        return 1;
      }
      return Vgm_DefaultHandler(page, event, data);
    case Ev_PrintHead:
      if (auto* e = static_cast<HeadFootEvent*>(data)) draw_page_header(page, &e->rect, 1);
      return 1;
    case Ev_PrintFoot:
      if (auto* e = static_cast<HeadFootEvent*>(data)) draw_page_footer(page, &e->rect, 1, b.slot);
      return 1;
    default: return b.contents ? b.contents(page, event, data) : Vgm_DefaultHandler(page, event, data);
  }
}
