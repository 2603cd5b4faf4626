/*
 * Holds the program's settings and builds a default record from the locale, a work folder and
 * fixed values. The page size is asked of a replaceable hook, so a hook installed before the
 * rebuild decides the width and height stored. The rebuild writes only to the record it is given,
 * which need not be the global one.
 */
#include "model/settings_record.h"

#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>

#include "model/data_blocks/item_data.h"
#include "model/data_blocks/loan_data.h"
#include "model/records/field_text.h"
#include "toolkit/core/locale.h"

SettingsRecord settings;
int interfaceLanguage = noLanguage;

namespace {

// A4 in points of 72.27 to the inch, for the rebuilt record's paper.
void default_paper_dimensions(int, double* width, double* height) {
  *width = 210.0 / 25.4 * 72.27;
  *height = 297.0 / 25.4 * 72.27;
}

PaperDimensionsHook paperDimensionsHook = default_paper_dimensions;

}  // namespace

// The pointer is never null: it starts at the A4 default and a null hook puts that default back,
// so paper_dimensions calls it unchecked.
void set_paper_dimensions_hook(PaperDimensionsHook hook) {
  paperDimensionsHook = hook ? hook : default_paper_dimensions;
}

void paper_dimensions(int paperSize, double* width, double* height) { paperDimensionsHook(paperSize, width, height); }

void rebuild_settings_record(SettingsRecord& r, const char* workFolder) {
  // Has to come first, as it would overwrite whatever was set before it. Fields not assigned
  // below, such as languagePresent, keep what the fill leaves.
  fill_image_with_ones(r);
  // The two currency texts are set once the interface language is loaded.
  for (std::size_t i = 0; i < std::extent_v<decltype(r.slotCurrency)>; ++i) r.slotCurrency[i] = 0;
  r.defaultEntryForm = 0;
  r.defaultColumn = 0;
  r.defaultDepreciationMethod = methodStraightLessSalvage;
  r.defaultRetirementFlag = 0;
  r.defaultCoverage = 1.0;
  r.defaultRepaymentType = typeAnnuity;
  r.defaultChoiceB = 1;
  r.defaultCapitalisedShare = 0.0;
  r.defaultKeyNumber = 0;
  r.numberDecimals = 2;

  const LocaleItems locale = locale_items();
  set_field_text(r.decimalSeparator, 4, locale.decimalSeparator.c_str());
  // Grouping is on only if the locale names a thousands separator.
  r.groupThousands = locale.thousandSeparator.empty() ? 0 : 1;
  set_field_text(r.thousandsSeparator, 4, locale.thousandSeparator.c_str());
  r.backupMinutes = 5;

  // The work folder ends with its separator; the default folder does not.
  std::string folder = workFolder ? workFolder : "";
  // Drops the last character whatever it is; pop_back on an empty string is undefined, hence the
  // test.
  if (!folder.empty()) folder.pop_back();
  set_field_text(r.defaultFolder, sizeof r.defaultFolder - 1, folder.c_str());

  const std::int16_t colours[10] = {5, 1, 7, 0, 8, 2, 3, 6, 7, 0};
  std::memcpy(r.screenColours, colours, sizeof colours);
  r.chartScreenColours = 1;
  r.chartScreenPatterns = 0;
  r.chartPrintColours = 1;
  r.chartPrintPatterns = 1;
  for (int i = 0; i < 8; ++i) {
    // Colours run down while patterns and pens run up: the first series gets 8 and 0, the last 1
    // and 7.
    r.seriesColour[i] = static_cast<std::int16_t>(8 - i);
    r.seriesPattern[i] = r.seriesLine[i] = r.seriesPrintPattern[i] = r.seriesPrintLine[i] =
        static_cast<std::int16_t>(i);
  }
  r.outputLanguageSetting = 1;
  r.printColumnExtra = 5;
  r.printSpare = 9999;
  r.firstPageNumber = 1;
  // Half an inch: 72.27 / 2 = 36.135.
  for (std::size_t i = 0; i < std::extent_v<decltype(r.margins)>; ++i) r.margins[i] = 36.135;
  set_field_text(r.pageNumberText, 0, "");
  r.pageNumberOn = 0;
  r.pageNumberPlace = 1;
  r.pageNumberAlign = 2;
  r.dateLineOn = 0;
  r.dateLinePlace = 1;
  r.dateLineAlign = 0;
  r.headTextOn = 0;
  set_field_text(r.headText, 0, "");
  r.footTextOn = 0;
  set_field_text(r.footText, 0, "");
  r.headTextAlign = 0;
  r.footTextAlign = 1;
  for (std::size_t i = 0; i < std::extent_v<decltype(r.printSettingsD)>; ++i) r.printSettingsD[i] = 0;
  r.lengthUnit = 0;
  r.orientation = 0;
  r.paperSize = 15;
  // Locals take the result because the record is packed to 2 bytes: pageWidth at 1444 is not on an
  // 8-byte boundary, so its address must not be passed as a double*.
  double width = 0.0;
  double height = 0.0;
  paper_dimensions(15, &width, &height);
  r.pageWidth = width;
  r.pageHeight = height;
  r.gridLines = 1;
  r.printEmblem = 0;
  r.printLogo = 0;
  r.footWarnings = 1;
  r.reserved1468 = 0;
  r.storedLanguage = 0;
}
