// The state of a print run, shared by the one-item printer, its page
// callbacks and the progress box. One for the program.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "toolkit/gui/vgm_types.h"

struct VgmPrintJob;
struct VgmPrinter;

constexpr int noLastPage = 30000;

struct PrintRunState {
  std::int32_t pageNumber = 1;  // run-wide number of the page being printed
  std::int32_t firstPage = 1;
  std::int32_t lastPage = noLastPage;
  std::int32_t pageTotal = 0;  // pages counted in the counting pass
  bool firstItem = false;      // the next printed item shows the print dialog
  bool rangeStarted = false;
  bool abort = false;
  bool cancelled = false;  // Cancel in the progress box or the print dialog
  VgmPrintJob* printJob = nullptr;
  VgmPrinter* printer = nullptr;
  std::int16_t pageWidth = 0, pageHeight = 0;
  std::int16_t headHeight = 0, footHeight = 0;
  std::int16_t lineHeight = 0, titleHeight = 0, headingHeight = 0;
  std::int16_t pageColumn = 1;
  VgmRect pageRect;
  std::int16_t fixedOffset = 0;
  bool reportRtl = false;
  int pageKind = -1;
  std::string remarkText;
  std::string reportTitle;  // shown at the right of the head's body line
  std::tm printTime{};
  VgmWidget* progressTitleField = nullptr;
  VgmWidget* progressPageField = nullptr;
  VgmWidget* progressBox = nullptr;
  bool progressForAll = false;
  int slot = 0;  // the slot whose pages are printed
};

extern PrintRunState printRun;
