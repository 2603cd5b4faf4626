/*
 * Loads and unloads the texts, upper-case table and writing direction of two languages, one for
 * the interface and one for output. Both take their files from the server folder and put the
 * results in globals that other code reads. The output side may borrow the interface's text handle
 * instead of owning one, so handles are compared before anything is freed. For that comparison to
 * work, the output language has to be unloaded while interfaceStrings still holds the shared
 * handle.
 */
#include "model/text/languages.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "model/folders.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/label_text.h"
#include "model/text/texts.h"
#include "toolkit/core/core.h"
#include "toolkit/core/res.h"

ResFile* interfaceLanguageFile = nullptr;
ResFile* outputLanguageFile = nullptr;
int outputRtl = 0;
int interfaceRtl = 0;
int outlineDirection = 1;
unsigned char interfaceUpperTable[256];
const char* iconSlotNames[4] = {"Icon3", "Icon4", "Icon15", "Icon16"};

namespace {

ApplyLanguageFontsHook applyFontsHook = nullptr;

constexpr const char* upperCaseFileName = "UPPER.DAT";
constexpr std::size_t upperRecordSize = 256;

// Maps each byte to itself, so that upper-casing through the table changes nothing.
void set_identity_table(unsigned char table[256]) {
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
}

bool is_language(int n) { return n >= 1 && n <= languageCount; }

std::string language_file_name(int n) { return "V3_D" + std::to_string(n) + ".DAT"; }

}  // namespace

void set_apply_language_fonts_hook(ApplyLanguageFontsHook hook) { applyFontsHook = hook; }

std::string server_file_path(const std::string& name) {
  std::string found = Core_FindFileNoCase(paths.serverFolder, name);
  // When the search finds nothing the plain path is returned, so callers still have a name to try
  // or to report.
  return found.empty() ? std::string(path_in_folder(name.c_str(), 0)) : found;
}

int language_file_exists(int n) {
  if (!is_language(n)) return 0;
  std::ifstream file(server_file_path(language_file_name(n)), std::ios::binary);
  return file.is_open() ? 1 : 0;
}

std::vector<bool> language_files_present() {
  // One entry more than there are languages: index 0 stays false and a language number indexes
  // directly.
  std::vector<bool> present(static_cast<std::size_t>(languageCount) + 1, false);
  // The names of the server folder in lower case; the file of a language
  // is looked for only when its name is there, in any letter case.
  std::set<std::string> names;
  std::error_code ec;
  // Errors end the loop instead of throwing; a folder that cannot be opened leaves names empty,
  // and every language then counts as absent.
  for (std::filesystem::directory_iterator it(paths.serverFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    for (char& c : name) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    names.insert(name);
  }
  for (int n = 1; n <= languageCount; ++n) {
    std::string name = language_file_name(n);
    for (char& c : name) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (names.count(name) != 0) present[static_cast<std::size_t>(n)] = language_file_exists(n) != 0;
  }
  return present;
}

int read_upper_case_record(int n, unsigned char table[256]) {
  // Set before anything can fail, so the caller has a usable table even when 0 is returned.
  set_identity_table(table);
  // Language 41 (none) has no record: the file holds 40.
  if (!is_language(n)) return 1;
  std::ifstream file(server_file_path(upperCaseFileName), std::ios::binary);
  if (!file) return 0;
  unsigned char record[upperRecordSize];
  // Records lie in language order without a header: language 3 starts at byte 512.
  file.seekg(static_cast<std::streamoff>((n - 1) * upperRecordSize));
  // The read goes to a local buffer, so a file that ends inside the record does not leave the
  // table half replaced.
  if (!file.read(reinterpret_cast<char*>(record), upperRecordSize)) return 0;
  std::memcpy(table, record, upperRecordSize);
  return 1;
}

// The result covers only the upper-case table: a language file that does not open leaves
// interfaceStrings null and still gives 1. The global interfaceLanguage is not set here, though
// load_output_language and upper_case_text rely on it, so the caller has to keep it in step with
// n.
int load_interface_language(int n, int withTables, std::string* failedPath) {
  // A language still loaded would otherwise be lost with its file open.
  if (interfaceStrings || interfaceLanguageFile) unload_interface_language();
  int done = 1;
  if (is_language(n)) {
    interfaceLanguageFile = Res_OpenFile(server_file_path(language_file_name(n)).c_str());
    if (interfaceLanguageFile) {
      const std::string module = "V3_DIAL" + std::to_string(n);
      interfaceStrings = Res_LoadResource(module.c_str(), "Dialog");
    }
  }
  if (withTables) {
    if (!read_upper_case_record(n, interfaceUpperTable)) {
      done = 0;
      if (failedPath) *failedPath = server_file_path(upperCaseFileName);
    }
    set_upper_case_table(interfaceUpperTable);
    if (applyFontsHook) applyFontsHook(n, 1);
  }
  interfaceRtl = (n == 24 || n == 34) ? 1 : 0;
  if (interfaceRtl) {
    outlineDirection = 0;
    iconSlotNames[0] = "Icon4";
    iconSlotNames[1] = "Icon3";
    iconSlotNames[2] = "Icon16";
    iconSlotNames[3] = "Icon15";
  } else {
    outlineDirection = 1;
    iconSlotNames[0] = "Icon3";
    iconSlotNames[1] = "Icon4";
    iconSlotNames[2] = "Icon15";
    iconSlotNames[3] = "Icon16";
  }
  return done;
}

void unload_interface_language() {
  // The texts are freed before the file they were loaded from is closed; both pointers are then
  // cleared, which load_interface_language tests to see whether a language is loaded.
  Res_Free(interfaceStrings);
  interfaceStrings = nullptr;
  Res_CloseFile(interfaceLanguageFile);
  interfaceLanguageFile = nullptr;
}

void load_output_language(int n, int slot) {
  if (applyFontsHook) applyFontsHook(n, 0);
  // The result can be ignored, since a failed read leaves the identity table.
  read_upper_case_record(n, outputUpperTable);
  outputRtl = (n == 24 || n == 34) ? 1 : 0;
  // A slot number out of range is accepted: the language is loaded and no project slot is touched.
  ProjectSlot* s = slot >= 0 && slot < slotCount ? &slots[slot] : nullptr;
  if (n == interfaceLanguage || !is_language(n)) {
    outputStrings = interfaceStrings;
    if (s) s->reportTexts = &s->templateTexts;
    return;
  }
  // A handle borrowed from the interface must survive here, as the interface goes on using it.
  if (outputStrings && outputStrings != interfaceStrings) Res_Free(outputStrings);
  outputStrings = nullptr;
  if (outputLanguageFile) Res_CloseFile(outputLanguageFile);
  outputLanguageFile = Res_OpenFile(server_file_path(language_file_name(n)).c_str());
  if (outputLanguageFile) {
    const std::string module = "V3_DIAL" + std::to_string(n);
    outputStrings = Res_LoadResource(module.c_str(), "Dialog");
  }
  // A language whose file is missing or unreadable reports in the
  // interface's texts rather than with empty headings and labels.
  if (!outputStrings) outputStrings = interfaceStrings;
  // The item names stay those of the interface language.
  if (s) s->reportTexts = &s->templateTexts;
}

void unload_output_language(int, int slot) {
  // Only a handle of its own is freed; a borrowed one is merely dropped by the next line.
  if (outputStrings && outputStrings != interfaceStrings) Res_Free(outputStrings);
  outputStrings = nullptr;
  if (outputLanguageFile) Res_CloseFile(outputLanguageFile);
  outputLanguageFile = nullptr;
  if (slot >= 0 && slot < slotCount) slots[slot].reportTexts = nullptr;
}
