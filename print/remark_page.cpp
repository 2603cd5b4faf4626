#include "print/remark_page.h"

#include <algorithm>

#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "print/head_foot.h"
#include "print/pages_pub.h"
#include "print/print_grid.h"
#include "print/print_state.h"
#include "print/win_print.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

int text_flags() { return (printRun.reportRtl ? VgmText_Right : VgmText_Left) | VgmText_Top | VgmText_Wrap; }

long remark_page_event(VgmWidget* area, int event, void* data) {
  if (event != Ev_PrintPageContents) return Vgm_DefaultHandler(area, event, data);
  auto* page = static_cast<VgmPrintPageEvent*>(data);
  PageLayoutRecord* layout = page_layout_record(area);
  if (!page || !layout || !Vgm_BeginDraw(area, &layout->body)) return 1;
  const VgmRect& body = layout->body;
  const int width = remark_text_width(body.width);
  VgmRect doc;
  Vgm_GetRect(area, &doc);
  // The whole text, shifted so that this page's part lies in the body.
  VgmRect box{body.x, body.y - page->docRect.y, width, doc.height};
  if (printRun.reportRtl) box.x = body.x + body.width - width;
  Vgm_SetDrawColors(0x000000, 0xFFFFFF);
  Vgm_SetDrawFont("Font23");
  Vgm_DrawText(&box, printRun.remarkText.c_str(), text_flags());
  Vgm_EndDraw(area);
  return 1;
}

int build_remark_page(const PrintPageRequest& request, PrintPage* page) {
  if (!request.printWindow) return 0;
  VgmWidget* area = Vgm_Child(request.printWindow, 1);
  if (!area) return 0;
  int topic = 0;
  if (request.type == reportInputItem && request.object) topic = static_cast<InputItem*>(request.object)->kind;
  if (request.type == reportResultNode && request.object) topic = static_cast<ResultNode*>(request.object)->group;
  const char* text = remark_text(topic, request.slot);
  if (!text || !*text) return 0;
  printRun.remarkText = text;
  size_remark_page(area, printRun.pageWidth);
  page->document = area;
  page->contents = remark_page_event;
  return 1;
}

}  // namespace

int remark_text_width(int pageWidth) { return static_cast<int>((0.95 - print_width_factor()) * pageWidth); }

void size_remark_page(VgmWidget* area, int pageWidth) {
  VgmRect box{0, 0, std::max(1, remark_text_width(pageWidth)), 30000};
  int w = 0, h = 0;
  Vgm_MeasureTextInFont("Font23", printRun.remarkText.c_str(), &box, text_flags(), &w, &h);
  Vgm_MoveWidget(area, 0, 0, pageWidth, std::max(1, h));
}

void register_remark_page() { set_print_page_builder(pageRemark, build_remark_page); }
