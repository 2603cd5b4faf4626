// The top-level fixture of every test program that links the GUI, beside
// the program state's (program_state_reset.cpp): before each test the
// toolkit's font table is emptied, so that fonts load anew from their
// resources as when the program starts. A test that defines a font (the
// print options dialog's sample, a language's fonts) would otherwise hand
// it to every later test of the process: the next fonts file made takes
// its sizes from the table, and printed titles wrap at another width.
// The clipboard is emptied too: it belongs to the system and outlives each
// test, and a text an earlier test left there enables Paste for the next.
// After each test the help viewer closes.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/vgm_font.h"
#include "toolkit/gui/vgm_help.h"

namespace {

class GuiStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Vgm_ForgetFonts();
    // Programs whose tests make no application have no clipboard.
    if (QCoreApplication::instance()) Vgm_ClipboardSetText("");
  }
  // A help viewer a test opened closes with the test, as with the program.
  void OnTestEnd(const ::testing::TestInfo&) override { Vgm_QuitHelp(); }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new GuiStateReset);
  return true;
}();

}  // namespace
