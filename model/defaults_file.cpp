#include "model/defaults_file.h"

#include <cstring>
#include <string>
#include <vector>

#include "model/data_blocks/item_data.h"
#include "model/folders.h"
#include "model/records/allocation_key.h"
#include "model/records/field_text.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "toolkit/core/core.h"

namespace {

constexpr const char* defaultsFileName = "Q3_DEFAU.LTS";

// A defaults file can hold its texts unterminated; each gets its terminator.
void terminate_texts(SettingsRecord& r) {
  terminate_field(r.defaultCurrencyName, sizeof r.defaultCurrencyName);
  terminate_field(r.defaultCurrencyCode, sizeof r.defaultCurrencyCode);
  terminate_field(r.decimalSeparator, sizeof r.decimalSeparator);
  terminate_field(r.thousandsSeparator, sizeof r.thousandsSeparator);
  terminate_field(r.defaultFolder, sizeof r.defaultFolder);
  terminate_field(r.pageNumberText, sizeof r.pageNumberText);
  terminate_field(r.headText, sizeof r.headText);
  terminate_field(r.footText, sizeof r.footText);
}

// The record as the file holds it (its bytes in `contents`); false when the
// file is missing or short.
bool read_settings_file(const std::string& path, SettingsRecord& record, std::string* contents) {
  if (!read_whole_file(path, contents)) return false;
  return settings_from_bytes(contents->data(), contents->size(), record) == 1;
}

}  // namespace

int settings_from_bytes(const char* bytes, std::size_t size, SettingsRecord& record) {
  if (bytes == nullptr || size < sizeof(SettingsRecord)) return 0;
  std::memcpy(&record, bytes, sizeof record);
  terminate_texts(record);
  // New items take the default key, and a project file refuses a key beyond
  // its table: only a built-in key, which every project holds, is taken
  // (the defaults dialog offers no other); else the first, as rebuilt.
  if (record.defaultKeyNumber >= builtInKeyCount) record.defaultKeyNumber = 0;
  return 1;
}

int write_settings_file(const SettingsRecord& record) {
  const std::string path = path_in_folder(defaultsFileName, 1);
  return write_file_atomically(path, &record, sizeof record);
}

void load_settings(SettingsRecord& record) {
  const std::string path = path_in_folder(defaultsFileName, 1);
  fill_image_with_ones(record);
  std::string stored;
  const bool rebuilt = !read_settings_file(path, record, &stored);
  if (rebuilt) rebuild_settings_record(record, paths.workFolder);

  for (int n = 1; n <= languageCount; ++n) record.languagePresent[n] = 0;
  record.reserved1468 = 0;
  interfaceLanguage = noLanguage;
  // The stored language wins when installed, else the lowest installed one.
  const std::vector<bool> installed = language_files_present();
  for (int n = 1; n <= languageCount; ++n) {
    if (!installed[static_cast<std::size_t>(n)]) continue;
    record.languagePresent[n] = 1;
    if (interfaceLanguage == noLanguage) interfaceLanguage = n;
    if (record.storedLanguage == n) interfaceLanguage = n;
  }
  record.outputLanguageSetting = static_cast<std::int16_t>(interfaceLanguage);
  record.storedLanguage = record.outputLanguageSetting;

  std::string failedPath;
  if (!load_interface_language(interfaceLanguage, 1, &failedPath)) fail_on_file_error(failedPath.c_str());
  if (rebuilt) {
    set_field_text(record.defaultCurrencyName, 30, text_by_number(518, 0));
    set_field_text(record.defaultCurrencyCode, 6, text_by_number(520, 0));
  }

  // A start that leaves the file as it was does not write it again: the
  // write waits for the disk.
  if (stored.size() == sizeof record && std::memcmp(stored.data(), &record, sizeof record) == 0) return;
  if (!write_file_atomically(path, &record, sizeof record)) fail_on_file_error(path.c_str());
}
