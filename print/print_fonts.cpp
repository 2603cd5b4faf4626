/*
 * Holds the logo and emblem of printed pages and turns the settings into the page set-up of new
 * print jobs. load_print_fonts loads fonts and emblem first, then apply_page_setup installs the
 * default set-up and has the head and foot measured on it, with the results left in printRun. The
 * logo has its own load and free calls and is not touched by the font calls.
 */
#include "print/print_fonts.h"

#include "model/folders.h"
#include "model/settings_record.h"
#include "print/head_foot.h"
#include "print/print_state.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_font.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/vgm_picture.h"
#include "toolkit/gui/vgm_print.h"

namespace {

constexpr const char* printFontOrder[7] = {"Font24", "Font23", "Font22", "Font21", "Font25", "Font20", "Font26"};
constexpr int defaultLogoSize = 64;
constexpr int logoHeight = 56;

VgmPicture* logoPicture = nullptr;
const VgmIcon* emblemIcon = nullptr;
bool emblemLoaded = false;

void paper_in_settings_points(int paperSize, double* width, double* height) {
  double w = 0, h = 0;
  Vgm_PaperDimensions(paperSize, &w, &h);
  // A paper size without usable dimensions takes those of paper 15, so the settings do not receive
  // a zero page.
  if (w <= 0 || h <= 0) Vgm_PaperDimensions(15, &w, &h);
  *width = w * 72.27 / 72.0;
  *height = h * 72.27 / 72.0;
}

}  // namespace

// The inverse of the scaling in paper_in_settings_points: 72.27 settings points become 72 print
// units.
double settings_points_to_print(double points) { return points * 72.0 / 72.27; }

void load_print_fonts(int slot) {
  for (const char* name : printFontOrder) Vgm_LoadFont("q3_fonts", name);
  emblemLoaded = settings.printEmblem != 0;
  emblemIcon = emblemLoaded ? Vgm_LoadIcon("q3_icons", "Icon1") : nullptr;
  apply_page_setup(slot);
}

void free_print_fonts() {
  // The font table keeps its fonts for the program's life; the icon is
  // no longer drawn.
  emblemIcon = nullptr;
  emblemLoaded = false;
}

const VgmIcon* print_emblem() {
  // Loads the emblem on demand if the option is on, so it is also found before load_print_fonts or
  // after free_print_fonts. An icon already held is returned without looking at the option again.
  if (!emblemIcon && settings.printEmblem) emblemIcon = Vgm_LoadIcon("q3_icons", "Icon1");
  return emblemIcon;
}

void apply_page_setup(int slot) {
  VgmPageSetup setup;
  setup.paperKind = settings.paperSize;
  setup.orientation = settings.orientation;
  double w = 0, h = 0;
  // Table dimensions are already in print units and are used as they are. Paper size 0, or one the
  // table gives no dimensions for, falls back to the page size in the settings, which has to be
  // converted, as do the margins.
  if (settings.paperSize != 0) Vgm_PaperDimensions(settings.paperSize, &w, &h);
  if (w <= 0 || h <= 0) {
    w = settings_points_to_print(settings.pageWidth);
    h = settings_points_to_print(settings.pageHeight);
  }
  setup.paperWidth = w;
  setup.paperHeight = h;
  for (int i = 0; i < 4; ++i) setup.margins[i] = settings_points_to_print(settings.margins[i]);
  Vgm_SetDefaultPageSetup(&setup);
  // Must follow Vgm_SetDefaultPageSetup: the measuring job takes its page size from the default
  // set-up.
  measure_head_foot(slot);
}

void measure_head_foot(int slot) {
  VgmPrintJob* job = Vgm_NewPrintJob();
  int w = 0, h = 0;
  Vgm_PrintPageSize(job, &w, &h);
  // The page size is stored before the header and footer functions run. Between the measure calls
  // these get no job or page and are used only for the height they return.
  printRun.pageWidth = static_cast<std::int16_t>(w);
  printRun.pageHeight = static_cast<std::int16_t>(h);
  Vgm_BeginPrintMeasure();
  printRun.headHeight = static_cast<std::int16_t>(draw_page_header(nullptr, nullptr, 0));
  printRun.footHeight = static_cast<std::int16_t>(draw_page_footer(nullptr, nullptr, 0, slot));
  Vgm_EndPrintMeasure();
  Vgm_FreePrintJob(job);
}

VgmPicture* default_logo_picture() { return Vgm_IconPicture(Vgm_LoadIcon("q3_icons", "Icon22"), defaultLogoSize); }

void load_print_logo() {
  // The old picture goes first, so a reload does not leak it and switching the option off leaves
  // print_logo null.
  free_print_logo();
  if (!settings.printLogo) return;
  VgmImage* image = Vgm_ReadImageFile(path_in_folder("Q3_LOGO.DAT", 1));
  int w = 0, h = 0;
  Vgm_ImageSize(image, &w, &h);
  if (image && w > 0 && h > 0) {
    logoPicture = Vgm_NewPicture();
    Vgm_PictureSetImage(logoPicture, image);
  } else {
    // An unreadable logo counts as none: the head never scales by a
    // picture of height 0.
    logoPicture = default_logo_picture();
  }
  // The local image is released on both paths; only the picture is kept.
  Vgm_FreeImage(image);
  Vgm_PictureSetMode(logoPicture, 1);
}

void free_print_logo() {
  Vgm_FreePicture(logoPicture);
  logoPicture = nullptr;
}

const VgmPicture* print_logo() { return logoPicture; }

void logo_draw_size(const VgmPicture* picture, int* width, int* height) {
  VgmImage* image = Vgm_PictureImage(picture);
  int w = 0, h = 0;
  Vgm_ImageSize(image, &w, &h);
  Vgm_FreeImage(image);
  // Without a size there is nothing to scale, and the test keeps the height from dividing by 0. A
  // picture of 100 x 112 has factor 0.5 and is drawn 50 x 56.
  if (w <= 0 || h <= 0) {
    *width = *height = 0;
    return;
  }
  float factor = static_cast<float>(logoHeight) / static_cast<float>(h);
  *width = static_cast<int>(w * static_cast<double>(factor));
  *height = logoHeight;
}

void install_paper_table() { set_paper_dimensions_hook(paper_in_settings_points); }
