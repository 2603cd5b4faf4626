// The working state of the print options dialog, shared by its page and
// head-and-foot part and its font pages.
#pragma once

#include <string>
#include <vector>

#include "framework/window_context.h"
#include "model/settings_record.h"

struct VgmWidget;

// One print font as the dialog edits it.
struct PrintFontWork {
  int face = 0;    // 0 the language's default face, k the k-th installed family
  int size = 100;  // tenths of a point
  int bold = 0;
  int italic = 0;
};

struct PrintOptionsBlock : PrivateBlock {
  std::vector<int> languages;  // language number at each list position
  int languagePosition = 0;
  int openPosition = 0;
  SettingsRecord work{};  // working copies of the edited settings
  // Page width, height and the four margins, in points (the record's own
  // fields are packed and cannot be pointed to).
  double lengths[6] = {};
  double unitFactor = 1.0;
  int fontPage = 0;
  PrintFontWork fonts[7];
  std::string defaultFace;  // the report language's default screen face
};

// Font pages (print_font_pages.cpp).
inline constexpr int printFontPages = 7;
// Reads the fonts of the chosen report language and shows the current page.
void report_language_chosen(VgmWidget* window);
void show_font_page(VgmWidget* window);
void set_font_page_callbacks(VgmWidget* window);
void set_font_page_texts(VgmWidget* window);
// Writes the chosen language's fonts record from the working entries.
int store_report_fonts(VgmWidget* window, int language);
