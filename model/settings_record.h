// The program's defaults: one 1554-byte record, the whole of the defaults
// file "Q3_DEFAU.LTS" of the work folder, held in `settings` for the run.
#pragma once

#include <cstdint>

#pragma pack(push, 2)

struct SettingsRecord {
  char defaultCurrencyName[31];
  char defaultCurrencyCode[31];  // at most 6 characters
  std::uint8_t slotCurrency[5];  // per slot: currency of new item data
  std::uint8_t reserved67;
  std::int16_t defaultEntryForm;  // 1 quantity, 2 unit price starts at 1.0
  std::int16_t defaultColumn;
  std::int16_t defaultDepreciationMethod;
  std::int16_t defaultRetirementFlag;
  double defaultCoverage;  // days
  std::int16_t defaultRepaymentType;
  std::int16_t defaultChoiceB;
  double defaultCapitalisedShare;  // %
  std::uint8_t defaultKeyNumber;
  std::uint8_t reserved97;
  std::int16_t numberDecimals;
  char decimalSeparator[5];
  std::uint8_t reserved105;
  std::int16_t groupThousands;
  char thousandsSeparator[5];
  std::uint8_t reserved113;
  std::int16_t backupMinutes;  // 0 = off
  char defaultFolder[1024];
  std::int16_t screenColours[10];  // 1140
  // Chart series: colours and/or patterns on screen and in print (at least
  // one of each pair is on), and per series 1..8 its colour ("Color" v + 1),
  // fill pattern ("Patt" v + 1) and pen list entry, on screen and in print.
  std::int16_t chartScreenColours;  // 1160
  std::int16_t chartScreenPatterns;
  std::int16_t chartPrintColours;
  std::int16_t chartPrintPatterns;
  std::int16_t seriesColour[8];        // 1168
  std::int16_t seriesPattern[8];       // 1184
  std::int16_t seriesLine[8];          // 1200
  std::int16_t seriesPrintPattern[8];  // 1216
  std::int16_t seriesPrintLine[8];     // 1232
  std::int16_t outputLanguageSetting;  // 1248
  std::int16_t printColumnExtra;       // 1250
  std::int16_t printSpare;
  std::int16_t firstPageNumber;
  double margins[4];          // 1256, points (72.27 to the inch)
  char pageNumberText[16];    // 1288
  std::int16_t pageNumberOn;  // 1304
  std::int16_t pageNumberPlace;
  std::int16_t pageNumberAlign;
  std::int16_t dateLineOn;
  std::int16_t dateLinePlace;
  std::int16_t dateLineAlign;
  std::int16_t headTextOn;
  char headText[52];           // 1318
  std::int16_t footTextOn;     // 1370
  char footText[52];           // 1372
  std::int16_t headTextAlign;  // 1424
  std::int16_t footTextAlign;
  std::int16_t printSettingsD[4];
  std::int16_t lengthUnit;  // 1436
  std::int16_t orientation;
  std::int32_t paperSize;  // 1440
  double pageWidth;        // 1444, points
  double pageHeight;       // 1452, points
  std::int16_t gridLines;  // 1460
  std::int16_t printEmblem;
  std::int16_t printLogo;
  std::int16_t footWarnings;
  std::int16_t reserved1468;         // 0 at every start
  std::int16_t storedLanguage;       // 0 = none chosen
  std::int16_t languagePresent[41];  // element n (1..40): language file n exists
};
static_assert(sizeof(SettingsRecord) == 1554);

#pragma pack(pop)

inline constexpr int languageCount = 40;
inline constexpr int noLanguage = 41;

extern SettingsRecord settings;
// 1..40; 41 = none.
extern int interfaceLanguage;

// The rebuilt record: every field from the locale and the work folder (the
// two currency texts are set after the language is loaded). Bytes that no
// field covers are 1.
void rebuild_settings_record(SettingsRecord& record, const char* workFolder);

// The toolkit's dimensions of a paper number, in points. The print
// framework installs its table; the default knows only the rebuilt
// record's paper (15) and gives A4.
using PaperDimensionsHook = void (*)(int paperSize, double* width, double* height);
void set_paper_dimensions_hook(PaperDimensionsHook hook);
void paper_dimensions(int paperSize, double* width, double* height);
