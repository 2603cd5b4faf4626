/*
 * Sets up the state the framework tests run in and takes it back afterwards. Texts are written out
 * as resource source, opened from memory and made the interface's list, and number separators are
 * written straight into the global settings. Both helpers save what they replace, so nested
 * objects must go in the reverse order of their making.
 */
#include "gui_fixture.h"

#include <cstdio>

#include "model/settings_record.h"

#include "framework/close_protocol.h"
#include "framework/message_box_window.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The escapes keep an entry on one line of the source: a line break becomes a backslash and an n,
// and a"b becomes "a\"b".
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace

TestTexts::TestTexts(const std::map<int, std::string>& entries) {
  std::string source = "module V3_DIAL_TEST\nstrings Dialog {\n";
  for (const auto& [n, text] : entries) source += "  " + std::to_string(n) + " " + quoted(text) + "\n";
  source += "}\n";
  modules_ = std::make_unique<MemoryModules>(source);
  // The list can be loaded only once the module is open; entry 65 stands in it as: 65 "OK".
  list_ = Res_LoadResource("V3_DIAL_TEST", "Dialog");
  saved_ = interfaceStrings;
  interfaceStrings = list_;
}

TestTexts::~TestTexts() {
  // The global lets go of the list before it is freed; modules_ goes after this body, so the
  // module is still open here.
  interfaceStrings = saved_;
  Res_Free(list_);
}

const std::map<int, std::string>& standard_test_texts() {
  static const std::map<int, std::string> texts = {
      {65, "OK"},
      {66, "Cancel"},
      {69, "Default"},
      {75, "&Yes"},
      {76, "&No"},
      {78, "Yes to &all"},
      {226, "Input"},
      {227, "Results"},
      {338, "Standard"},
      {1000, "Error"},
      {1001, "Note"},
      {1370, "Question"},
      {1002, "Store the changes of %s?"},
      {1003, "Store the changes?"},
      {1029, "The last calculation took %s; %s steps take about %s."},
      {1303, "%s seconds"},
      {1304, "%s minutes"},
      {1036, "All five projects are in use. Close %s?"},
      {1049, "The file %s cannot be read or written."},
      {1053, "Delete the chosen items?"},
  };
  return texts;
}

ProgramSeparators::ProgramSeparators(const char* decimal, const char* thousands, int grouping)
    : saved_(std::make_unique<SettingsRecord>(settings)) {
  std::snprintf(settings.decimalSeparator, sizeof settings.decimalSeparator, "%s", decimal);
  std::snprintf(settings.thousandsSeparator, sizeof settings.thousandsSeparator, "%s", thousands);
  settings.groupThousands = static_cast<std::int16_t>(grouping);
}

ProgramSeparators::~ProgramSeparators() { settings = *saved_; }

void FrameworkTest::SetUp() {
  Res_SetModuleFolder(VARNOK_TEST_SERVER_DIR);
  texts = std::make_unique<TestTexts>(standard_test_texts());
  install_message_boxes();
  Vgm_SetScreenSize(1024, 768);
  interfaceRtl = 0;
  closeReason = closeIdle;
  batchMode = 0;
  currentSlot = 0;
}

void FrameworkTest::TearDown() {
  Vgm_SetModalHook(nullptr);
  reset_message_box_hooks();
  Vgm_SetScreenSize(0, 0);
  interfaceRtl = 0;
  closeReason = closeIdle;
  batchMode = 0;
  // Puts the earlier interface list back, so the last events below run without the test's texts
  // and hooks.
  texts.reset();
  Vgm_ProcessEvents();
}
