// The defaults file "Q3_DEFAU.LTS" of the work folder: the SettingsRecord
// byte for byte. Read at start-up (rebuilt from the locale when missing or
// short), then the interface language is chosen and loaded, and the record
// is written back at once.
#pragma once

#include <cstddef>

#include "model/settings_record.h"

// Start-up: reads or rebuilds the record, finds the installed languages,
// chooses and loads the interface language and writes the file. A failed
// write ends the program (message 48): it runs only before any project can
// be loaded.
void load_settings(SettingsRecord& record);

// The record from the bytes of a defaults file: 1 when they hold a whole
// record (its texts then get their terminators), 0 when they are too short.
int settings_from_bytes(const char* bytes, std::size_t size, SettingsRecord& record);

// Writes the record whole (temporary file, then rename). 1 when done.
int write_settings_file(const SettingsRecord& record);
