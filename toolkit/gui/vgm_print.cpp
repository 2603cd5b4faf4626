/*
 * Prints a widget by cutting it into a grid of pages and painting them one after another onto a
 * QPrinter, one unit to the point. A caller makes a job, attaches the document, asks for the page
 * grid, sets a block of pages, then calls Vgm_PrintNextPage between Vgm_PrintBeginPages and
 * Vgm_PrintEndPages until it returns 0. Before the grid is cut, and again before a page is drawn,
 * the document is asked for its body and fixed part, from which default origins follow. Job and
 * printer point at each other until Vgm_ClosePrinter, which also decides whether a PDF replaces
 * its target.
 */
#include "toolkit/gui/vgm_print.h"

#include "toolkit/core/core.h"
#include "toolkit/gui/grid_widget.h"
#include "toolkit/gui/keys_holder.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/widget_impl.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Made by Vgm_OpenPrinter and deleted by Vgm_ClosePrinter, so a pointer to it must not be used
// after closing.
struct VgmPrinter {
  VgmPrintJob* job = nullptr;
  std::unique_ptr<QPrinter> printer;
  // Declared after the printer it paints on: members are destroyed in reverse order, so the
  // painter goes first.
  QPainter painter;
  bool aborted = false;
  bool failed = false;
  int pages = 0;
  // A PDF goes into the temporary file of a safe save, renamed over the
  // target when it is whole.
  std::string target;
  // A negative descriptor in it means that no save is under way.
  CoreSafeSave save;
};

struct VgmPrintJob {
  VgmWidget* document = nullptr;
  std::string title;
  VgmPageSetup setup;
  int gridFirstColumn = 1, gridFirstRow = 1, gridColumns = 1, gridRows = 1;
  // Keyed from 1, with an entry past the last page so that the last page knows where it ends. A
  // missing key falls back to a multiple of the body size.
  std::map<int, int> columnOrigins, rowOrigins;
  // The dialog's choice, kept for the caller to read. Vgm_PrintNextPage does not look at it and
  // goes by the block below.
  int firstPage = 1, lastPage = 1;
  int rangeC1 = 1, rangeR1 = 1, rangeC2 = 1, rangeR2 = 1;
  int column = 1, row = 1;  // the page printed now or last
  bool pagesStarted = false;
  bool rangeDone = false;
  VgmPrinter* printer = nullptr;
  // Vgm_PrintAreaLayout hands out a pointer to this member, which ends with the job.
  VgmPageLayout layout;
};

namespace {

VgmPageSetup defaultSetup;
std::string outputFile;
VgmPrintDialogHook dialogHook = nullptr;
// The living jobs, oldest first, not owned here. Vgm_FreePrintJob takes a job out before deleting
// it, or the search in Vgm_PrintAreaLayout would read freed memory.
std::vector<VgmPrintJob*> jobs;

// The toolkit's paper numbers 1..42.
const QPageSize::PageSizeId paperIds[vgmPaperCount] = {
    QPageSize::Custom,
    QPageSize::Letter,
    QPageSize::Legal,
    QPageSize::Executive,
    QPageSize::Tabloid,
    QPageSize::Ledger,
    QPageSize::Statement,
    QPageSize::Folio,
    QPageSize::Quarto,
    QPageSize::A0,
    QPageSize::A1,
    QPageSize::A2,
    QPageSize::A3,
    QPageSize::A3Extra,
    QPageSize::A4Extra,
    QPageSize::A4,
    QPageSize::A5,
    QPageSize::A6,
    QPageSize::A7,
    QPageSize::A8,
    QPageSize::A9,
    QPageSize::B0,
    QPageSize::B1,
    QPageSize::B2,
    QPageSize::B3,
    QPageSize::B4,
    QPageSize::B5,
    QPageSize::B6,
    QPageSize::B7,
    QPageSize::B8,
    QPageSize::B9,
    QPageSize::B10,
    QPageSize::C5E,
    QPageSize::Comm10E,
    QPageSize::DLE,
    QPageSize::EnvelopeMonarch,
    QPageSize::JisB4,
    QPageSize::JisB5,
    QPageSize::JisB6,
    QPageSize::Postcard,
    QPageSize::DoublePostcard,
    QPageSize::EnvelopeC4,
    QPageSize::EnvelopeC6,
};

constexpr double pointsPerMillimetre = 72.0 / 25.4;

// Qt keeps sizes in points as whole numbers; millimetres keep A4's 841.89
// points exact.
QPageLayout page_layout_of(const VgmPageSetup& s) {
  double w = s.paperWidth, h = s.paperHeight;
  // A size that is missing in either direction is replaced as a whole by paper 15, so width and
  // height never come from two papers.
  if (w <= 0 || h <= 0) Vgm_PaperDimensions(15, &w, &h);
  QPageSize size(QSizeF(w / pointsPerMillimetre, h / pointsPerMillimetre), QPageSize::Millimeter, QString(),
                 QPageSize::ExactMatch);
  QMarginsF margins(std::max(0.0, s.margins[0]), std::max(0.0, s.margins[1]), std::max(0.0, s.margins[2]),
                    std::max(0.0, s.margins[3]));
  margins /= pointsPerMillimetre;
  // The size is passed as set up, and the layout itself swaps width and height for landscape.
  return QPageLayout(size, s.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                     QPageLayout::Millimeter);
}

// The printable part of the page in points, the fractions dropped.
void paint_size(const QPageLayout& layout, int* width, int* height) {
  QRectF paint = layout.paintRect(QPageLayout::Millimeter);
  // The small addition keeps a whole number of points that came back from millimetres as
  // 522.9999999 from losing a point. A4 with 36-point margins gives 523 x 769.
  if (width) *width = static_cast<int>(paint.width() * pointsPerMillimetre + 1e-6);
  if (height) *height = static_cast<int>(paint.height() * pointsPerMillimetre + 1e-6);
}

bool page_based(const VgmWidget* doc);

// The start of page i: the origin set for it, else i - 1 full steps. With a step of 500 and
// nothing set, page 3 starts at 1000.
int origin_of(const std::map<int, int>& origins, int i, int step) {
  auto it = origins.find(i);
  return it != origins.end() ? it->second : (i - 1) * step;
}

// Runs when the document does not set a grid itself. It needs the body from send_page_area, and
// the size of at least 1 guards the divisions against an empty body.
void default_page_grid(VgmPrintJob* job) {
  if (const GridWidget* grid = grid_of(job->document)) {
    // Lists break between their rows and columns.
    // n pages across or down have n + 1 origins: the last page ends at
    // the last one.
    std::vector<int> columns = grid_page_starts(grid, true, std::max(1, job->layout.body.width));
    std::vector<int> rows = grid_page_starts(grid, false, std::max(1, job->layout.body.height));
    Vgm_PrintSetPageGrid(job, 1, 1, static_cast<int>(columns.size()) - 1, static_cast<int>(rows.size()) - 1);
    for (std::size_t i = 0; i < columns.size(); ++i) Vgm_PrintSetColumnOrigin(job, static_cast<int>(i) + 1, columns[i]);
    for (std::size_t i = 0; i < rows.size(); ++i) Vgm_PrintSetRowOrigin(job, static_cast<int>(i) + 1, rows[i]);
    return;
  }
  VgmRect doc;
  Tkit_AreaPageRect(job->document, &doc);
  if (!page_based(job->document)) {
    // The fixed part is repeated beside the body on each page, so only the rest of the document is
    // shared out among the pages.
    doc.width -= job->layout.fixed.width;
    doc.height -= job->layout.fixed.height;
  }
  int pw = std::max(1, job->layout.body.width), ph = std::max(1, job->layout.body.height);
  // Rounds up, so a remainder gets its own page: a width of 1200 on a body of 523 gives (1200 +
  // 522) / 523 = 3 pages, with origins 0, 523, 1046 and the end at 1569. An empty document still
  // gets one page.
  int nc = std::max(1, (doc.width + pw - 1) / pw), nr = std::max(1, (doc.height + ph - 1) / ph);
  Vgm_PrintSetPageGrid(job, 1, 1, nc, nr);
  for (int i = 1; i <= nc + 1; ++i) Vgm_PrintSetColumnOrigin(job, i, (i - 1) * pw);
  for (int i = 1; i <= nr + 1; ++i) Vgm_PrintSetRowOrigin(job, i, (i - 1) * ph);
}

// Resets the layout and lets the document change it. This must come before origins or the body are
// read, since a body left from other paper would cut the pages wrongly.
void send_page_area(VgmPrintJob* job) {
  job->layout.job = job;
  job->layout.printer = job->printer;
  int w = 0, h = 0;
  Vgm_PrintPageSize(job, &w, &h);
  // Until the document says otherwise the whole page is body.
  job->layout.fixed = VgmRect{0, 0, 0, 0};
  job->layout.body = VgmRect{0, 0, w, h};
  vgm_dispatch(job->document, Ev_PrintPageArea, nullptr, nullptr);
}

bool page_based(const VgmWidget* doc) { return doc->cls == VgmClass_Panel || doc->cls == VgmClass_Window; }

// Draws the source rectangle of the document with its top left corner at the target. An empty
// source draws nothing, so callers need not test for absent headings or labels.
void render_part(VgmWidget* doc, QPainter& painter, const QRect& source, const QPoint& target, int mirrorWidth) {
  if (source.width() <= 0 || source.height() <= 0) return;
  if (GridWidget* grid = grid_of(doc)) {
    grid_print_region(grid, painter, source, target, mirrorWidth);
    return;
  }
  QWidget* widget = doc->qt;
  painter.save();
  // Intersecting keeps any narrower clip already set on the painter, and the restore below takes
  // this one off again.
  painter.setClipRect(QRect(target, source.size()), Qt::IntersectClip);
  widget->render(&painter, target, QRegion(source), QWidget::DrawChildren);
  painter.restore();
}

// The default picture of a page: the document's part of this page drawn
// into the body. Panels and windows are laid out on the whole page, so
// their origins count from the page's top left corner. Other areas count
// from the body's, and their fixed parts (the heading row and column of a
// list, Tkit_AreaMargins) are repeated on every page beside the body.
long draw_page_contents(VgmPrintJob* job, QPainter& painter, const VgmPrintPageEvent& page) {
  VgmWidget* doc = job->document;
  if (!doc || !doc->qt) return 0;
  const VgmRect& b = job->layout.body;
  const VgmRect& f = job->layout.fixed;
  if (page_based(doc)) {
    painter.save();
    painter.setClipRect(QRect(b.x, b.y, b.width, b.height), Qt::IntersectClip);
    // The whole widget is shifted so that this page's origin lands on the page corner: for an
    // origin of 523 it is drawn from -523, and the clip keeps what falls in the body.
    doc->qt->render(&painter, QPoint(-page.docRect.x, -page.docRect.y), QRegion(), QWidget::DrawChildren);
    painter.restore();
    return 1;
  }
  const int left = f.width, top = f.height;
  // Origins leave out the fixed part, while positions in the widget include it, hence the
  // addition.
  const int x = left + page.docRect.x, y = top + page.docRect.y;
  // A page shows its part up to where the next page starts: a row or
  // column cut off by the page break is not drawn in part.
  const int nextColumn = Vgm_PrintColumnOrigin(job, page.column + 1) - page.docRect.x;
  const int nextRow = Vgm_PrintRowOrigin(job, page.row + 1) - page.docRect.y;
  const int height = nextRow > 0 ? std::min(b.height, nextRow) : b.height;
  // A list's column of row labels that lies on an earlier page comes
  // first in the body.
  int labelX = 0, labelWidth = 0;
  const GridWidget* grid = grid_of(doc);
  if (!grid || !grid_repeated_column(grid, page.docRect.x, &labelX, &labelWidth)) labelWidth = 0;
  // Repeated labels take their width from the body. If they fill it, the room is 0 and render_part
  // skips the main part.
  const int room = std::max(0, b.width - labelWidth);
  const int width = nextColumn > 0 ? std::min(room, nextColumn) : room;
  // A mirrored list is laid out as any other, then mirrored across the page.
  int mirror = 0;
  if (grid && grid->mirroredOnPages) Vgm_PrintPageSize(job, &mirror, nullptr);
  if (labelWidth > 0) {
    render_part(doc, painter, QRect(left + labelX, y, labelWidth, height), QPoint(b.x, b.y), mirror);
    render_part(doc, painter, QRect(left + labelX, 0, labelWidth, top), QPoint(b.x, f.y), mirror);
  }
  // Four parts make up the page: the cells, the headings above them, the fixed columns at their
  // left and the corner where both meet. Headings move right with the cells when labels were put
  // in.
  render_part(doc, painter, QRect(x, y, width, height), QPoint(b.x + labelWidth, b.y), mirror);
  render_part(doc, painter, QRect(x, 0, width, top), QPoint(b.x + labelWidth, f.y), mirror);
  render_part(doc, painter, QRect(0, y, left, height), QPoint(f.x, b.y), mirror);
  render_part(doc, painter, QRect(0, 0, left, top), QPoint(f.x, f.y), mirror);
  return 1;
}

// Where the printer writes a PDF: the temporary file of the save, reached
// through its open descriptor, so that no name in the folder is opened by
// the printer (a link put there meanwhile leads nowhere).
QString descriptor_path(int fd) { return QStringLiteral("/proc/self/fd/%1").arg(fd); }

// Starts painting on the first page and does nothing on later ones. A failure here sets the failed
// flag, which makes Vgm_PrintNextPage return 0 from then on.
bool begin_output(VgmPrinter* p) {
  if (p->painter.isActive()) return true;
  QPrinter& q = *p->printer;
  if (q.outputFormat() == QPrinter::PdfFormat && !q.outputFileName().isEmpty() && p->save.fd < 0) {
    // The real name must be kept before the printer's own is replaced by the descriptor path,
    // because Vgm_PrintOutputName reports it.
    p->target = ansi_text(q.outputFileName());
    if (!begin_safe_save(p->target, &p->save)) {
      p->failed = true;
      return false;
    }
    q.setOutputFileName(descriptor_path(p->save.fd));
  }
  q.setDocName(qt_text(p->job->title));
  // Beginning opens the output, so the file name and the document title have to be set by now.
  if (!p->painter.begin(&q)) {
    p->failed = true;
    abandon_safe_save(&p->save);
    return false;
  }
  return true;
}

// A PDF the printer finished ends with its end-of-file mark; one whose
// writing failed part way (a full disk) does not, and is not saved.
bool pdf_is_whole(int fd) {
  static constexpr char endMark[] = "%%EOF";
  static constexpr std::size_t tail = 32;
  struct stat info {};
  // The size counts the terminating null too, so a file under 6 bytes is refused.
  if (::fstat(fd, &info) != 0 || info.st_size < static_cast<off_t>(sizeof endMark)) return false;
  char bytes[tail + 1] = {};
  // Only the last 32 bytes are looked at: a file of 1000 bytes is read from 968, a shorter one
  // than 32 from its start. The buffer has one zero byte more, which ends the string for the
  // search.
  const off_t from = std::max<off_t>(0, info.st_size - static_cast<off_t>(tail));
  const ssize_t n = ::pread(fd, bytes, tail, from);
  return n > 0 && std::strstr(bytes, endMark) != nullptr;
}

}  // namespace

void Vgm_SetDefaultPageSetup(const VgmPageSetup* setup) { defaultSetup = setup ? *setup : VgmPageSetup{}; }

const VgmPageSetup& Vgm_DefaultPageSetup() { return defaultSetup; }

// Works from the unit a paper is defined in to avoid rounding: Letter, 8.5 x 11 inches, gives
// exactly 612 x 792. Papers defined in other units than inches or millimetres go through
// millimetres. Number 0 gives 0 x 0, as do unknown numbers.
void Vgm_PaperDimensions(int paperKind, double* width, double* height) {
  double w = 0, h = 0;
  if (paperKind >= 1 && paperKind < vgmPaperCount) {
    QPageSize page(paperIds[paperKind]);
    QSizeF size = page.definitionSize();
    double factor = page.definitionUnits() == QPageSize::Inch ? 72.0 : pointsPerMillimetre;
    if (page.definitionUnits() != QPageSize::Inch && page.definitionUnits() != QPageSize::Millimeter) {
      size = page.size(QPageSize::Millimeter);
      factor = pointsPerMillimetre;
    }
    w = size.width() * factor;
    h = size.height() * factor;
  }
  if (width) *width = w;
  if (height) *height = h;
}

VgmPrintJob* Vgm_NewPrintJob() {
  auto* job = new VgmPrintJob;
  job->setup = defaultSetup;
  jobs.push_back(job);
  return job;
}

// The printer closes first, since closing writes to the job and may still save the PDF. A caller
// who needs to know whether that worked must call Vgm_ClosePrinter before.
void Vgm_FreePrintJob(VgmPrintJob* job) {
  if (!job) return;
  if (job->printer) Vgm_ClosePrinter(job->printer);
  Vgm_PrintSetDocument(job, nullptr);
  jobs.erase(std::remove(jobs.begin(), jobs.end(), job), jobs.end());
  delete job;
}

void Vgm_PrintSetDocument(VgmPrintJob* job, VgmWidget* document) {
  if (!job) return;
  // Widgets are drawn onto the page only when shown: a window printed from
  // is shown, but not on the screen.
  if (document && document->window && document->window->qt && !document->window->qt->isVisible()) {
    document->window->qt->setAttribute(Qt::WA_DontShowOnScreen, true);
    document->window->qt->show();
  }
  job->document = document;
}

VgmWidget* Vgm_PrintDocument(const VgmPrintJob* job) { return job ? job->document : nullptr; }

void Vgm_PrintSetTitle(VgmPrintJob* job, const char* title) {
  if (job) job->title = title ? title : "";
}

const char* Vgm_PrintTitle(const VgmPrintJob* job) { return job ? job->title.c_str() : ""; }

// An open printer's own layout wins over the job's set-up, because the print dialog may have
// changed the paper.
void Vgm_PrintPageSize(const VgmPrintJob* job, int* width, int* height) {
  if (job && job->printer) {
    QPageLayout layout = job->printer->printer->pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    paint_size(layout, width, height);
  } else {
    paint_size(page_layout_of(job ? job->setup : defaultSetup), width, height);
  }
}

// Asks for the page area before the grid, as the default grid divides the document by the body.
// Without a document the counts set last are returned.
void Vgm_PrintGetPageGrid(VgmPrintJob* job, int* columns, int* rows) {
  if (job && job->document) {
    // Each document is cut into pages afresh: an origin that an earlier
    // document of the job set (a page further on) would end this one's
    // last page early.
    job->columnOrigins.clear();
    job->rowOrigins.clear();
    send_page_area(job);
    vgm_dispatch(job->document, Ev_PrintPageGrid, nullptr, [job] {
      default_page_grid(job);
      return 1L;
    });
  }
  if (columns) *columns = job ? job->gridColumns : 0;
  if (rows) *rows = job ? job->gridRows : 0;
}

void Vgm_PrintGetPageGridSize(const VgmPrintJob* job, int* columns, int* rows) {
  if (columns) *columns = job ? job->gridColumns : 0;
  if (rows) *rows = job ? job->gridRows : 0;
}

void Vgm_PrintSetPageGrid(VgmPrintJob* job, int firstColumn, int firstRow, int columns, int rows) {
  if (!job) return;
  job->gridFirstColumn = firstColumn;
  job->gridFirstRow = firstRow;
  // A negative count becomes 0, as happens when default_page_grid gets no origins from a list.
  job->gridColumns = std::max(0, columns);
  job->gridRows = std::max(0, rows);
}

void Vgm_PrintSetColumnOrigin(VgmPrintJob* job, int i, int x) {
  if (job) job->columnOrigins[i] = x;
}

void Vgm_PrintSetRowOrigin(VgmPrintJob* job, int i, int y) {
  if (job) job->rowOrigins[i] = y;
}

int Vgm_PrintColumnOrigin(const VgmPrintJob* job, int i) {
  return job ? origin_of(job->columnOrigins, i, job->layout.body.width) : 0;
}

int Vgm_PrintRowOrigin(const VgmPrintJob* job, int i) {
  return job ? origin_of(job->rowOrigins, i, job->layout.body.height) : 0;
}

void Vgm_PrintPageRange(const VgmPrintJob* job, int* first, int* last) {
  if (first) *first = job ? job->firstPage : 1;
  if (last) *last = job ? job->lastPage : 1;
}

void Vgm_PrintSetRange(VgmPrintJob* job, int firstColumn, int firstRow, int lastColumn, int lastRow) {
  if (!job) return;
  job->rangeC1 = firstColumn;
  job->rangeR1 = firstRow;
  job->rangeC2 = lastColumn;
  job->rangeR2 = lastRow;
}

void Vgm_PrintCurrentPage(const VgmPrintJob* job, int* column, int* row) {
  if (column) *column = job ? job->column : 1;
  if (row) *row = job ? job->row : 1;
}

// When a document is attached to several jobs, the oldest of them answers.
VgmPageLayout* Vgm_PrintAreaLayout(VgmWidget* area) {
  for (VgmPrintJob* job : jobs) {
    if (area && job->document == area) return &job->layout;
  }
  return nullptr;
}

void Tkit_AreaPageRect(const VgmWidget* area, VgmRect* rect) {
  if (!rect) return;
  *rect = VgmRect{};
  if (!area) return;
  if (const GridWidget* grid = grid_of(area)) {
    QSize size = grid_document_size(grid);
    rect->width = size.width();
    rect->height = size.height();
    return;
  }
  VgmRect r;
  Vgm_GetRect(area, &r);
  rect->width = r.width;
  rect->height = r.height;
}

// Returns the printer already open, so the output file and page set-up count only as they are at
// the first call.
VgmPrinter* Vgm_OpenPrinter(VgmPrintJob* job) {
  if (!job) return nullptr;
  if (job->printer) return job->printer;
  auto* p = new VgmPrinter;
  p->job = job;
  p->printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
  if (!outputFile.empty()) {
    p->printer->setOutputFormat(QPrinter::PdfFormat);
    p->printer->setOutputFileName(qt_text(outputFile));
  }
  // At 72 dots per inch one painter unit is one point, the unit of layouts and origins. With full
  // page off, coordinate 0, 0 is the corner of the printable part.
  p->printer->setResolution(72);
  p->printer->setFullPage(false);
  p->printer->setPageLayout(page_layout_of(job->setup));
  job->printer = p;
  job->layout.printer = p;
  return p;
}

VgmPrinter* Vgm_JobPrinter(const VgmPrintJob* job) { return job ? job->printer : nullptr; }

// The only place where the output is completed. Aborted output and output without pages are
// dropped but still count as success, unless the printer failed.
int Vgm_ClosePrinter(VgmPrinter* p) {
  if (!p) return 1;
  // Ending the painter writes the end of the PDF, so it must come before pdf_is_whole looks for
  // the mark.
  if (p->painter.isActive() && !p->painter.end()) p->failed = true;
  bool saved = !p->failed;
  if (p->save.fd >= 0) {
    if (p->aborted || p->failed || p->pages == 0) {
      abandon_safe_save(&p->save);
    } else if (!pdf_is_whole(p->save.fd)) {
      abandon_safe_save(&p->save);
      saved = false;
    } else {
      saved = finish_safe_save(&p->save) == 1;
    }
  }
  if (p->job) {
    p->job->printer = nullptr;
    p->job->layout.printer = nullptr;
  }
  delete p;
  return saved ? 1 : 0;
}

void Vgm_PrintAbort(VgmPrintJob* job) {
  if (!job || !job->printer) return;
  VgmPrinter* p = job->printer;
  // The output ends (and its file goes) when the printer closes; a page
  // being drawn now is finished first.
  p->aborted = true;
}

// The flag lives in the printer, so the answer is 0 again once the printer is closed.
int Vgm_PrintAborted(const VgmPrintJob* job) { return job && job->printer && job->printer->aborted ? 1 : 0; }

int Vgm_PrinterFailed(const VgmPrintJob* job) { return job && job->printer && job->printer->failed ? 1 : 0; }

std::string Vgm_PrintOutputName(const VgmPrintJob* job) {
  if (!job || !job->printer) return outputFile;
  const VgmPrinter* p = job->printer;
  if (!p->target.empty()) return p->target;
  return ansi_text(p->printer->outputFileName());
}

int Vgm_PrinterPageCount(const VgmPrinter* printer) { return printer ? printer->pages : 0; }

void Vgm_SetPrintOutputFile(const char* path) { outputFile = path ? path : ""; }

void Vgm_SetPrintDialogHook(VgmPrintDialogHook hook) { dialogHook = hook; }

// Opens the printer if needed, asks, and stores the chosen range. Cancelling leaves the earlier
// range as it was. The grid is not cut again here, so after a change of paper Vgm_PrintGetPageGrid
// has to be called before printing.
int Vgm_PrintDialog(VgmPrintJob* job) {
  if (!job) return 0;
  VgmPrinter* p = Vgm_OpenPrinter(job);
  int maxPage = std::max(1, job->gridColumns * job->gridRows);
  VgmPrintDialogRequest request;
  request.minPage = 1;
  request.maxPage = maxPage;
  int ok = 0;
  if (dialogHook) {
    ok = dialogHook(&request);
    // The size is taken only when both sides are given. The kind becomes 0, the user's own size,
    // and the open printer needs the new layout too, because Vgm_PrintPageSize reads it from
    // there.
    if (ok && request.paperWidth > 0 && request.paperHeight > 0) {
      job->setup.paperWidth = request.paperWidth;
      job->setup.paperHeight = request.paperHeight;
      job->setup.paperKind = 0;
      p->printer->setPageLayout(page_layout_of(job->setup));
    }
  } else {
    // Clears a range left in the printer by an earlier dialog.
    p->printer->setFromTo(0, 0);
    QPrintDialog dialog(p->printer.get(), main_qt_window());
    dialog.setMinMax(1, maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    const KeysHolder keys = KeysHolder::taken_now();
    ok = dialog.exec() == QDialog::Accepted ? 1 : 0;
    keys.give_back();
    if (ok && p->printer->printRange() == QPrinter::PageRange) {
      request.fromPage = p->printer->fromPage();
      request.toPage = p->printer->toPage();
    }
    // Set again because the dialog may have switched printers, and page coordinates rely on one
    // unit per point.
    p->printer->setResolution(72);
  }
  if (!ok) return 0;
  // Both ends are forced into the grid, and the last page cannot come before the first: with 6
  // pages, 4 to 2 becomes 4 to 4. A 0 means the first or the last page of the document.
  job->firstPage = request.fromPage > 0 ? std::clamp(request.fromPage, 1, maxPage) : 1;
  job->lastPage = request.toPage > 0 ? std::clamp(request.toPage, job->firstPage, maxPage) : maxPage;
  return 1;
}

// Goes to the first page of the block set by Vgm_PrintSetRange. A block whose last column or row
// lies before its first is done at once, so no page is printed.
void Vgm_PrintBeginPages(VgmPrintJob* job) {
  if (!job) return;
  job->pagesStarted = true;
  job->rangeDone = job->rangeC1 > job->rangeC2 || job->rangeR1 > job->rangeR2;
  job->column = job->rangeC1;
  job->row = job->rangeR1;
}

int Vgm_PrintNextPage(VgmPrintJob* job) {
  if (!job || !job->pagesStarted || job->rangeDone || !job->document) return 0;
  VgmPrinter* p = Vgm_OpenPrinter(job);
  if (p->aborted || p->failed) return 0;
  if (!begin_output(p)) return 0;
  // Painting begins on a first page, so a new one is asked for only after that; otherwise the
  // output would open with a blank page.
  if (p->pages > 0 && !p->printer->newPage()) {
    p->failed = true;
    return 0;
  }
  send_page_area(job);
  VgmPrintPageEvent page;
  page.column = job->column;
  page.row = job->row;
  // Read after send_page_area, since origins that were not set depend on the body's size.
  page.docRect = VgmRect{Vgm_PrintColumnOrigin(job, job->column), Vgm_PrintRowOrigin(job, job->row),
                         job->layout.body.width, job->layout.body.height};
  {
    PaintScope scope(job->document->qt, &p->painter);
    p->painter.save();
    // The contents event is sent from the default handling of the page event, so a document can
    // take over the whole page or only its contents.
    vgm_dispatch(job->document, Ev_PrintDrawPage, &page, [job, p, &page] {
      return vgm_dispatch(job->document, Ev_PrintPageContents, &page,
                          [job, p, &page] { return draw_page_contents(job, p->painter, page); });
    });
    p->painter.restore();
  }
  ++p->pages;
  // Sent before column and row move on, so Vgm_PrintCurrentPage still names the page just printed,
  // and the page count includes it.
  vgm_dispatch(job->document, Ev_PagePrinted, job, nullptr);
  // The next page of the range: across a row, then down.
  if (job->column < job->rangeC2) {
    ++job->column;
  } else if (job->row < job->rangeR2) {
    job->column = job->rangeC1;
    ++job->row;
  } else {
    job->rangeDone = true;
  }
  return 1;
}

// The printer stays open, so another range can add pages to the same output until
// Vgm_ClosePrinter.
void Vgm_PrintEndPages(VgmPrintJob* job) {
  if (job) job->pagesStarted = false;
}
