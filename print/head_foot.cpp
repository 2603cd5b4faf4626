/*
 * Measures and draws the bands at the top and bottom of printed pages, and looks up the remark
 * texts of a slot. The header and footer functions each do both jobs: they first work out the
 * band's height from the settings and the fonts, and draw only when asked to and given a surface
 * and a rectangle. The caller can thus reserve the height first and draw later with the same
 * result. Page number, title, direction and print time are shared through printRun, so
 * stamp_print_time has to run before a date line is drawn.
 */
#include "print/head_foot.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "print/pages_pub.h"
#include "print/print_fonts.h"
#include "print/print_state.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_picture.h"
#include "toolkit/gui/vgm_widget.h"

// A, A tilde, g, c cedilla, p, y in the Windows ANSI code page.
const char headFootSample[] = "A\xC3g\xE7py";

namespace {

constexpr int logoBodyLine = 60;
constexpr int minimumFoot = 35;

int sample_line(const char* font) {
  VgmRect r{0, 0, 10, 10};
  int w = 0, h = 0;
  Vgm_MeasureTextInFont(font, headFootSample, &r, VgmText_Left | VgmText_Top, &w, &h);
  // Adds 15 percent for line spacing and cuts off the fraction: a sample 15 high gives 17.25, so
  // 17.
  return static_cast<int>(1.15 * h);
}

// 0 is left and 2 is right; any other value is centred.
int align_flags(int alignment) {
  if (alignment == 0) return VgmText_Left;
  if (alignment == 2) return VgmText_Right;
  return VgmText_Centre;
}

// A line belongs to the head at place 0 and to the foot at place 1. With another place it is
// printed in neither, even when it is switched on.
bool in_head(int on, int place) { return on && place == 0; }
bool in_foot(int on, int place) { return on && place == 1; }

const ProjectSlot* project_of_slot(int slot) { return slot >= 0 && slot < slotCount ? &slots[slot] : nullptr; }

bool warning_set(int slot, int i) {
  const ProjectSlot* s = project_of_slot(slot);
  return s && s->calcWarnings[i] != 0;
}

// The settings keep their texts in arrays of fixed size. The search stops at the array's end, so a
// text that fills it completely needs no closing null.
std::string fixed_text(const char* field, std::size_t size) {
  std::size_t n = 0;
  while (n < size && field[n]) ++n;
  return std::string(field, n);
}

void draw_text_in(const VgmRect& r, const char* font, const std::string& text, int flags) {
  Vgm_SetDrawFont(font);
  Vgm_DrawText(&r, text.c_str(), flags);
}

}  // namespace

void stamp_print_time() {
  std::time_t now = std::time(nullptr);
  // The time is kept for the whole run, so every page shows the same one however long printing
  // takes.
  localtime_r(&now, &printRun.printTime);
}

std::string print_stamp_text(int slot) {
  const ProjectSlot* s = project_of_slot(slot);
  std::string date;
  const std::tm& t = printRun.printTime;
  // tm_mon counts from 0 and tm_year from 1900, hence the two corrections.
  format_date(PackedDate::make(t.tm_mday, t.tm_mon + 1, t.tm_year + 1900), date);
  char time[16];
  std::snprintf(time, sizeof time, "%d:%02d", t.tm_hour, t.tm_min);
  return (s ? s->fileName : std::string()) + " / " + date + " / " + time;
}

std::string page_number_text(int pageNumber) {
  // Run page 3 with firstPageNumber 5 is shown as 3 + 5 - 1 = 7.
  std::string number = std::to_string(pageNumber + settings.firstPageNumber - 1);
  format_number_text(number, 0);
  std::string word = fixed_text(settings.pageNumberText, sizeof settings.pageNumberText);
  return printRun.reportRtl ? number + " " + word : word + " " + number;
}

int draw_page_header(VgmWidget* surface, const VgmRect* rect, int draw) {
  const SettingsRecord& s = settings;
  bool headLine = in_head(s.pageNumberOn, s.pageNumberPlace) || in_head(s.dateLineOn, s.dateLinePlace) || s.headTextOn;
  int l1 = headLine ? sample_line("Font26") : 0;
  int l2 = sample_line("Font23");
  // Emblem and logo need 60 units. The logo setting alone reserves them, whether or not
  // print_logo() has a picture to draw.
  if ((s.printEmblem || s.printLogo) && l2 < logoBodyLine) l2 = logoBodyLine;
  int height = l1 + l2 + 20;
  // When Vgm_BeginDraw fails nothing is drawn and Vgm_EndDraw is not called, but the caller still
  // gets the height.
  if (!draw || !surface || !rect || !Vgm_BeginDraw(surface, rect)) return height;

  const int x = rect->x, y = rect->y, w = rect->width;
  Vgm_SetDrawColors(0x000000, 0xFFFFFF);
  VgmRect line1{x, y, w, l1};
  if (s.headTextOn)
    draw_text_in(line1, "Font26", fixed_text(s.headText, sizeof s.headText),
                 align_flags(s.headTextAlign) | VgmText_Top);
  if (in_head(s.pageNumberOn, s.pageNumberPlace))
    draw_text_in(line1, "Font26", page_number_text(printRun.pageNumber), align_flags(s.pageNumberAlign) | VgmText_Top);
  if (in_head(s.dateLineOn, s.dateLinePlace))
    draw_text_in(line1, "Font26", print_stamp_text(printRun.slot), align_flags(s.dateLineAlign) | VgmText_Top);
  // Keeps the pictures at the lower end of a tall text line: with l2 at 75 they move down by 15.
  int down = l2 > logoBodyLine ? l2 - logoBodyLine : 0;
  int leftReserve = 0, rightReserve = 0;
  if (s.printEmblem) {
    const int side = 32;
    VgmRect icon{x, y + l1 + 4 + down, side, side};
    Vgm_DrawIcon(&icon, print_emblem());
    leftReserve = side;
  }
  if (s.printLogo && print_logo()) {
    int lw = 0, lh = 0;
    logo_draw_size(print_logo(), &lw, &lh);
    VgmRect logo{x + w - lw, y + l1 + 2 + down, lw, lh};
    Vgm_DrawPicture(&logo, print_logo());
    rightReserve = lw + 5;
  }
  VgmRect body{x + leftReserve, y + l1, w - leftReserve - rightReserve, l2};
  draw_text_in(body, "Font23", text_by_number(0, 1), VgmText_Left | VgmText_Bottom);
  draw_text_in(body, "Font23", printRun.reportTitle, VgmText_Right | VgmText_Bottom);
  Vgm_DrawLine(x, y + height - 17, w, y + height - 17, 0x000000);
  Vgm_EndDraw(surface);
  return height;
}

int draw_page_footer(VgmWidget* surface, const VgmRect* rect, int draw, int slot) {
  const SettingsRecord& s = settings;
  bool w7 = s.footWarnings && warning_set(slot, 7);
  bool w8 = s.footWarnings && warning_set(slot, 8);
  int height = 0;
  int line = sample_line("Font26");
  if (in_foot(s.pageNumberOn, s.pageNumberPlace) || in_foot(s.dateLineOn, s.dateLinePlace) || s.footTextOn || w7 ||
      w8) {
    VgmRect r{0, 0, 10, 10};
    int sw = 0, sh = 0;
    Vgm_MeasureTextInFont("Font26", headFootSample, &r, VgmText_Left | VgmText_Top, &sw, &sh);
    // Each warning adds its own line and 5 units. With a sample height of 15 the band starts at
    // 17, grows to 39 with one warning and to 61 with both. Without a warning the 17 is raised to
    // the minimum of 35; with nothing to print the height stays 0.
    double f = line;
    if (w7) f = std::floor(f + 1.15 * sh + 5);
    if (w8) f = std::floor(f + 1.15 * sh + 5);
    height = static_cast<int>(f);
    if (height < minimumFoot) height = minimumFoot;
  }
  if (!draw || !surface || !rect || !Vgm_BeginDraw(surface, rect)) return height;

  // A copy, because the warnings below shift the top edge while the caller's rectangle must stay
  // as it is.
  VgmRect r = *rect;
  Vgm_SetDrawColors(0x000000, 0xFFFFFF);
  if (s.footTextOn)
    draw_text_in(r, "Font26", fixed_text(s.footText, sizeof s.footText),
                 align_flags(s.footTextAlign) | VgmText_Bottom | VgmText_Wrap);
  if (in_foot(s.pageNumberOn, s.pageNumberPlace))
    draw_text_in(r, "Font26", page_number_text(printRun.pageNumber), align_flags(s.pageNumberAlign) | VgmText_Bottom);
  if (in_foot(s.dateLineOn, s.dateLinePlace))
    draw_text_in(r, "Font26", print_stamp_text(slot), align_flags(s.dateLineAlign) | VgmText_Bottom);
  if (w7 || w8) {
    int ruleStart = printRun.reportRtl ? r.x + r.width - 50 : r.x;
    Vgm_DrawLine(ruleStart, r.y + 5, ruleStart + 50, r.y + 5, 0x000000);
    r.y += 10;
    r.height -= 10;
    int flags = (printRun.reportRtl ? VgmText_Right : VgmText_Left) | VgmText_Top | VgmText_Wrap;
    if (w7) {
      draw_text_in(r, "Font26", text_by_number(1267, 1), flags);
      r.y += line;
    }
    if (w8) draw_text_in(r, "Font26", text_by_number(1268, 1), flags);
  }
  Vgm_EndDraw(surface);
  return height;
}

long send_page_head_foot(VgmWidget* page, int listFlag, int panelFlag, void* data) {
  auto* event = static_cast<VgmPrintPageEvent*>(data);
  // Only this assignment needs the event, so null data skips it and is passed on as it came.
  if (listFlag && event) printRun.pageRect = event->docRect;
  send_head_foot_events(page, data, printRun.pageNumber);
  (void)panelFlag;  // panels and areas both take the toolkit's default drawing
  return Vgm_DefaultHandler(page, Ev_PrintDrawPage, data);
}

const char* remark_text(int topic, int slot) {
  // The indexes close the gaps between the topics: 13 gives 12, 15 gives 13, 17 gives 15, 20 gives
  // 16 and 27 gives 23.
  int index = -1;
  if (topic >= 1 && topic <= 13)
    index = topic - 1;
  else if (topic >= 15 && topic <= 17)
    index = topic - 2;
  else if (topic >= 20 && topic <= 27)
    index = topic - 4;
  const ProjectSlot* s = project_of_slot(slot);
  if (index < 0 || !s) return nullptr;
  // A remark that was not entered gives emptyText, so null is left for a topic without remarks or
  // a slot out of range. The pointer leads into the slot's own data and holds only while that
  // remark is unchanged.
  const auto& text = s->data.remarks[static_cast<std::size_t>(index)];
  return text ? text->c_str() : emptyText;
}
