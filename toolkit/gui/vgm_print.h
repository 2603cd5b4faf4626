// Print jobs: a widget (the document) is cut into a grid of pages and each
// page is drawn on the printer through events to the document:
//   131 the document was attached to a job (data: the job),
//   177 page area: the document fills its page layout (Vgm_PrintAreaLayout),
//   178 page grid: the document sets the job's page grid and origins
//       (default: pages of the body's size),
//   176 draw a page (data: VgmPrintPageEvent); its default handling sends
//   179 page contents (same data); default: the widget's picture of the
//       page's part of the document is drawn into the body (a list's cells
//       each through its event 212), its fixed parts beside it,
//   132 a page was printed (data: the job).
// Units are points (1/72 inch). A printer either writes a PDF file (the
// output file, tests and users without a printer) or prints where the
// system's print dialog says.
#pragma once

#include "toolkit/gui/vgm_types.h"

#include <string>

struct VgmPrintJob;
struct VgmPrinter;

enum VgmPrintEvent {
  Ev_PrintAttached = 131,
  Ev_PagePrinted = 132,
  Ev_PrintDrawPage = 176,
  Ev_PrintPageArea = 177,
  Ev_PrintPageGrid = 178,
  Ev_PrintPageContents = 179,
  Ev_PrintHead = 180,
  Ev_PrintFoot = 181,
};

// The page layout the toolkit keeps for a document being printed: the
// fixed part (repeated headings) and the body, in page units.
struct VgmPageLayout {
  VgmPrintJob* job = nullptr;
  VgmPrinter* printer = nullptr;
  VgmRect fixed;
  VgmRect body;
};

// Data of events 176 and 179: printing is 1 while a page goes to the
// printer; page is its column and row in the grid; docRect the part of the
// document it shows.
struct VgmPrintPageEvent {
  int printing = 1;
  int column = 1;
  int row = 1;
  VgmRect docRect;
};

// The page set-up new jobs take: paper (points), orientation (0 portrait,
// 1 landscape) and margins (points: left, top, right, bottom).
struct VgmPageSetup {
  int paperKind = 15;
  int orientation = 0;
  double paperWidth = 595.276;
  double paperHeight = 841.89;
  double margins[4] = {36, 36, 36, 36};
};
void Vgm_SetDefaultPageSetup(const VgmPageSetup* setup);
const VgmPageSetup& Vgm_DefaultPageSetup();
// The toolkit's paper numbers 1..42 (15 is A4) in points; 0 for a number
// it does not know. Number 0 is the user's own size.
void Vgm_PaperDimensions(int paperKind, double* width, double* height);
constexpr int vgmPaperCount = 43;

// ---- jobs --------------------------------------------------------------------
VgmPrintJob* Vgm_NewPrintJob();
void Vgm_FreePrintJob(VgmPrintJob* job);  // accepts null
// Attaches the document (null detaches it); event 131 is not sent.
void Vgm_PrintSetDocument(VgmPrintJob* job, VgmWidget* document);
VgmWidget* Vgm_PrintDocument(const VgmPrintJob* job);
void Vgm_PrintSetTitle(VgmPrintJob* job, const char* title);
const char* Vgm_PrintTitle(const VgmPrintJob* job);
// The printable page (paper less margins), whole points.
void Vgm_PrintPageSize(const VgmPrintJob* job, int* width, int* height);
// The page grid of the attached document: sends 177 and 178.
void Vgm_PrintGetPageGrid(VgmPrintJob* job, int* columns, int* rows);
// The grid as set last, without asking the document.
void Vgm_PrintGetPageGridSize(const VgmPrintJob* job, int* columns, int* rows);
void Vgm_PrintSetPageGrid(VgmPrintJob* job, int firstColumn, int firstRow, int columns, int rows);
// Where page column / row i (from 1) starts in the document.
void Vgm_PrintSetColumnOrigin(VgmPrintJob* job, int i, int x);
void Vgm_PrintSetRowOrigin(VgmPrintJob* job, int i, int y);
int Vgm_PrintColumnOrigin(const VgmPrintJob* job, int i);
int Vgm_PrintRowOrigin(const VgmPrintJob* job, int i);
// The page range the print dialog chose (1 to the grid's page count when
// the whole document was chosen).
void Vgm_PrintPageRange(const VgmPrintJob* job, int* first, int* last);
// The block of pages Vgm_PrintNextPage goes through, across a row first.
void Vgm_PrintSetRange(VgmPrintJob* job, int firstColumn, int firstRow, int lastColumn, int lastRow);
// Column and row of the page being printed (or printed last).
void Vgm_PrintCurrentPage(const VgmPrintJob* job, int* column, int* row);
// The layout of a document attached to a job; null otherwise.
VgmPageLayout* Vgm_PrintAreaLayout(VgmWidget* area);
// The fixed parts of a print area are its Tkit_AreaMargins (tkit_list.h).
// The document's size (a list: its whole used area with the headings).
void Tkit_AreaPageRect(const VgmWidget* area, VgmRect* rect);

// ---- the printer ---------------------------------------------------------------
// Opens the job's printer (one per job). Output goes to the output file
// when one is set, else where the print dialog chooses.
VgmPrinter* Vgm_OpenPrinter(VgmPrintJob* job);
VgmPrinter* Vgm_JobPrinter(const VgmPrintJob* job);
// Ends the output: a PDF file appears under its name only when pages were
// printed and the output was not aborted (an existing file stays as it
// was otherwise). It is saved as every file is (write_file_atomically's
// rules: no device, FIFO or read-only file is replaced). 0 when output
// that was not aborted failed or could not be saved, else 1.
int Vgm_ClosePrinter(VgmPrinter* printer);
// Cancels the printer's output.
void Vgm_PrintAbort(VgmPrintJob* job);
int Vgm_PrintAborted(const VgmPrintJob* job);
// 1 when the printer could not write its output.
int Vgm_PrinterFailed(const VgmPrintJob* job);
// The file the output goes to (empty when printed on a printer).
std::string Vgm_PrintOutputName(const VgmPrintJob* job);
// Pages sent to the printer so far.
int Vgm_PrinterPageCount(const VgmPrinter* printer);
// Tests and users without a printer: the PDF file every printer writes
// (empty: none, the print dialog decides).
void Vgm_SetPrintOutputFile(const char* path);

// The print dialog offers pages minPage..maxPage; it answers 1 (print) or
// 0 (cancel) and fills the chosen range (0, 0: all) and may choose another
// paper size (points, 0: unchanged).
struct VgmPrintDialogRequest {
  int minPage = 1;
  int maxPage = 1;
  int fromPage = 0;
  int toPage = 0;
  double paperWidth = 0;
  double paperHeight = 0;
};
using VgmPrintDialogHook = int (*)(VgmPrintDialogRequest* request);
// Tests answer the dialog with a hook (null: the system's dialog).
void Vgm_SetPrintDialogHook(VgmPrintDialogHook hook);
// Runs the print dialog for the job's printer: 1 print, 0 cancelled.
int Vgm_PrintDialog(VgmPrintJob* job);

// ---- printing pages ---------------------------------------------------------
void Vgm_PrintBeginPages(VgmPrintJob* job);
// Prints the next page of the range; 0 when the range is done, the output
// was aborted or the printer failed.
int Vgm_PrintNextPage(VgmPrintJob* job);
void Vgm_PrintEndPages(VgmPrintJob* job);
