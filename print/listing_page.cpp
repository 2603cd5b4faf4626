// The printed page of an input listing (page kind 4): the listing in the
// list "ListingLBox" of the print window, its columns as wide as their
// texts, the title over the page and the headings and names repeated on
// every page; in a right-to-left report the page is mirrored, the names at
// the right edge.
#include <algorithm>
#include <memory>
#include <string>

#include "framework/grid_helpers.h"
#include "layouts/win_print.h"
#include "model/settings_record.h"
#include "print/input_listing.h"
#include "print/pages_pub.h"
#include "print/print_grid.h"
#include "print/print_state.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

const char* const titleFont = "Font24";
const char* const headingFont = "Font25";
const char* const cellFont = "Font23";
constexpr int titleGap = 20;
constexpr int cellMargin = 10;
constexpr int columnGap = 20;
constexpr VgmColor black = 0x000000;
constexpr VgmColor white = 0xFFFFFF;

// The listing with what its page needs beside it.
struct ListingPage {
  InputListing listing;
  int titleHeight = 0;
  int headingHeight = 0;
};

ListingPage* page_of(VgmWidget* list) { return static_cast<ListingPage*>(Vgm_UserData(list)); }

bool is_warnings(const InputListing& listing) { return listing.listingType != listingOfItem; }

void measure(const char* font, const std::string& text, int* width, int* height) {
  VgmRect box{0, 0, 1000, 100};
  Vgm_MeasureTextInFont(font, text.c_str(), &box, VgmText_Left | VgmText_Top, width, height);
}

std::string cell_text(const InputListing& listing, int row, int column) {
  std::string text;
  listing_cell_text(listing, row, column, &text);
  return text;
}

// Rows from 1 take the height of the tallest cell text.
int size_rows(VgmWidget* list, const InputListing& listing) {
  int tallest = 0;
  for (int r = 1; r <= listing.listingRows; ++r) {
    for (int c = 0; c <= listing.listingColumns; ++c) {
      int w = 0, h = 0;
      measure(cellFont, cell_text(listing, r, c), &w, &h);
      tallest = std::max(tallest, h);
    }
  }
  if (tallest > 0 && listing.listingRows > 0) Tkit_ListSetRowHeights(list, 1, listing.listingRows, tallest);
  return tallest;
}

// Columns as wide as their widest text (widened by the print settings'
// extra width), the names' column and the title and heading band fixed.
void size_columns(VgmWidget* list, ListingPage& page) {
  const InputListing& listing = page.listing;
  const double factor = print_width_factor();
  int nameWidth = 0;
  for (int c = 0; c <= listing.listingColumns; ++c) {
    int widest = 0;
    for (int r = 0; r <= listing.listingRows; ++r) {
      const std::string text = cell_text(listing, r, c);
      int w = 0, h = 0;
      if (r == 0 && c == 0) {
        measure(titleFont, text, &w, &h);
        page.titleHeight = h + titleGap;
        continue;
      }
      measure(r == 0 ? headingFont : cellFont, text, &w, &h);
      w += 2;
      if (c > 0) {
        widest = std::max(widest, w);
        if (r == 0) page.headingHeight = std::max(page.headingHeight, h);
      } else if (r > 0) {
        nameWidth = std::max(nameWidth, w);
      }
    }
    if (c > 0) Tkit_ListSetColumnWidths(list, c, c, static_cast<int>(widest + widest * factor + columnGap));
  }
  Tkit_AreaSetMargins(list, static_cast<int>(nameWidth + nameWidth * factor + columnGap),
                      page.titleHeight + page.headingHeight);
}

// Each cell rules its top and its edge towards the previous column; the
// last row and column close the table. A right-to-left page is mirrored,
// so the previous column lies to the right.
void draw_rules(const VgmRect& a, bool lastRow, bool lastColumn) {
  const int right = a.x + a.width - 2;
  const int bottom = a.y + a.height - 2;
  const bool rtl = printRun.reportRtl;
  Vgm_DrawLine(a.x, a.y, right, a.y, black);
  if (lastRow) Vgm_DrawLine(a.x, a.y + a.height - 1, right, a.y + a.height - 1, black);
  if (!rtl || lastColumn) Vgm_DrawLine(a.x, a.y, a.x, bottom, black);
  if (rtl || lastColumn) Vgm_DrawLine(a.x + a.width - 1, a.y, a.x + a.width - 1, bottom, black);
}

// Cell (column, row) at the list's cursor. The title's corner stays white:
// the title is drawn over the page.
void draw_listing_cell(VgmWidget* list, const ListingPage& page, const VgmDrawnCell& cell) {
  const InputListing& listing = page.listing;
  const auto [c, r] = cell;
  if (c > listing.listingColumns || r > listing.listingRows) return;
  VgmRect a;
  Tkit_ListCellRect(list, &a);
  if (a.width <= 0 || a.height <= 0 || !Vgm_BeginDraw(list, &a)) return;
  Vgm_SetDrawColors(black, white);
  Vgm_EraseRect(&a);
  if (r == 0 && c == 0) {
    Vgm_EndDraw(list);
    return;
  }
  const bool warnings = is_warnings(listing);
  const int direction = printRun.reportRtl ? VgmText_Right : VgmText_Left;
  const int valueFlags = warnings ? direction | VgmText_VCentre : VgmText_Right | VgmText_VCentre;
  const char* font = cellFont;
  int flags = c == 0 ? direction | VgmText_VCentre : valueFlags;
  if (r == 0) {
    a.y += page.titleHeight;
    a.height -= page.titleHeight;
    font = headingFont;
    flags = valueFlags;
  }
  if (settings.gridLines && !(warnings && c == 0))
    draw_rules(a, r == listing.listingRows, c == listing.listingColumns);
  VgmRect box{a.x + cellMargin, a.y, a.width - 2 * cellMargin, a.height};
  Vgm_SetDrawFont(font);
  Vgm_DrawText(&box, printable_text(cell_text(listing, r, c)).c_str(), flags);
  Vgm_EndDraw(list);
}

// The title across the page, above the headings.
void draw_listing_title(VgmWidget* list, const ListingPage& page) {
  PageLayoutRecord* layout = page_layout_record(list);
  if (!layout) return;
  VgmRect band{0, layout->fixed.y, printRun.pageWidth, page.titleHeight};
  if (!Vgm_BeginDraw(list, &band)) return;
  Vgm_SetDrawColors(black, white);
  Vgm_EraseRect(&band);
  Vgm_SetDrawFont(titleFont);
  VgmRect box{cellMargin, band.y, band.width - 2 * cellMargin, band.height};
  const int direction = printRun.reportRtl ? VgmText_Right : VgmText_Left;
  Vgm_DrawText(&box, printable_text(cell_text(page.listing, 0, 0)).c_str(), direction | VgmText_Top);
  Vgm_EndDraw(list);
}

long listing_page_event(VgmWidget* list, int event, void* data) {
  ListingPage* page = page_of(list);
  if (!page) return Vgm_DefaultHandler(list, event, data);
  switch (event) {
    case Ev_DrawCell: draw_listing_cell(list, *page, drawn_cell(list, data)); return 1;
    case Ev_PrintPageContents: {
      const long result = Vgm_DefaultHandler(list, event, data);
      draw_listing_title(list, *page);
      return result;
    }
    default: return Vgm_DefaultHandler(list, event, data);
  }
}

int build_listing_page(const PrintPageRequest& request, PrintPage* page) {
  if (!request.printWindow) return 0;
  auto* item = static_cast<InputItem*>(request.object);
  const bool warnings = request.type == reportWarnings;
  if (!warnings && !has_input_listing(item)) return 0;
  VgmWidget* list = Vgm_Child(request.printWindow, layout::win_print::Win1::ListingLBox);
  if (!list) return 0;
  auto record = std::make_unique<ListingPage>();
  InputListing& listing = record->listing;
  listing.listingSlot = request.slot;
  listing.listingType = warnings ? reportWarnings : listingOfItem;
  listing.listingItem = warnings ? nullptr : item;
  build_input_listing(listing, request.slot);

  Tkit_ListSetColumnCount(list, listing.listingColumns);
  Tkit_ListSetRowCount(list, listing.listingRows);
  // The page draws its own rules.
  Tkit_ListSetLineColour(list, white);
  Vgm_SetWidgetForeColor(list, black);
  Vgm_SetWidgetBackColor(list, white);
  page->lineHeight = size_rows(list, listing);
  size_columns(list, *record);
  Tkit_ListSetCursor(list, listing.listingColumns, listing.listingRows);
  Tkit_ListMarkEndCell(list, listing.listingColumns, listing.listingRows, 1);
  Tkit_ListMirrorOnPages(list, printRun.reportRtl ? 1 : 0);
  page->title = cell_text(listing, 0, 0);
  page->document = list;
  page->contents = listing_page_event;
  keep_page_record(page, list, std::move(record));
  return 1;
}

}  // namespace

void register_listing_page() { set_print_page_builder(pageListing, build_listing_page); }
