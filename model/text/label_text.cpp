/*
 * Changes label texts in place for one of two languages, the output flag choosing between them at
 * each call. Both operations take direction, language number and upper-case table from globals, so
 * these have to be in place before a text passes through here.
 */
#include "model/text/label_text.h"

#include <cstring>

#include "model/settings_record.h"
#include "model/text/languages.h"
#include "toolkit/core/core.h"

int reportRtl = 0;
unsigned char outputUpperTable[256] = {};

namespace {

// Languages whose texts are never upper-cased.
bool keeps_case(int language) {
  return language == 24 || language == 25 || language == 26 || language == 29 || language == 34;
}

}  // namespace

void upper_case_text(char* text, int outputFlag) {
  if (text == nullptr) return;
  const int language = outputFlag ? settings.outputLanguageSetting : interfaceLanguage;
  if (keeps_case(language)) return;
  // This runs first, so the table below is indexed by the byte it leaves, not by the byte passed
  // in.
  Core_StrUpper(text);
  const unsigned char* table = outputFlag ? outputUpperTable : interfaceUpperTable;
  for (char* p = text; *p != '\0'; ++p) {
    const unsigned char mapped = table[static_cast<unsigned char>(*p)];
    // A 0 in the table would cut the text here.
    if (mapped != 0) *p = static_cast<char>(mapped);
  }
}

void upper_case_text(std::string& text, int outputFlag) {
  if (text.empty()) return;
  upper_case_text(text.data(), outputFlag);
  // Nothing is cut: the mapping never writes a 0.
}

void set_label_colon(std::string& text, int addFlag, int outputFlag) {
  const int rtl = outputFlag ? reportRtl : interfaceRtl;
  if (!rtl) {
    const bool endsWithColon = !text.empty() && text.back() == ':';
    if (addFlag) {
      if (!endsWithColon) text += ':';
    } else if (endsWithColon) {
      text.pop_back();
    }
    return;
  }
  if (text.empty()) return;
  std::string without;
  for (char c : text) {
    if (c != ':') without += c;
  }
  // With addFlag "a:b:" becomes ":ab", without it "ab"; a second call changes nothing more.
  text = addFlag ? ":" + without : without;
}
