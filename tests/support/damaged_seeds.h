// Two project files of the fuzz corpus, each damaged in the one place that
// made a file read and saved unreadable, or a calculation reuse an array
// that another computation had overwritten: the tests of the reader, the
// program and varnok-tables refuse both with the damage named.
// Header-only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/project_data.h"
#include "model/project_file/project_file_header.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "support/tables_tool.h"

namespace damaged_seeds {

inline std::string seed(const char* name) {
  return tables_tool::file_contents(std::string(VARNOK_SOURCE_DIR) + "/fuzz/corpus/project_file/" + name);
}

// The position of the first item record of a kind and key path; 0 when
// the file has none.
inline std::size_t record_position(const std::string& bytes, int kind, std::initializer_list<int> key) {
  ProjectFileHeader header;
  if (bytes.size() < sizeof header) return 0;
  std::memcpy(&header, bytes.data(), sizeof header);
  std::uint8_t wanted[keyLength] = {};
  std::size_t i = 0;
  for (int byte : key) wanted[i++] = static_cast<std::uint8_t>(byte);
  for (std::size_t p = header.sectionAStart; p + itemRecordSize <= header.sectionAEnd && p + itemRecordSize <= bytes.size();
       p += itemRecordSize) {
    InputItemRecord record;
    std::memcpy(&record, bytes.data() + p, sizeof record);
    if (record.kind == kind && std::memcmp(record.key, wanted, keyLength) == 0) return p;
  }
  return 0;
}

// investment.Q30 whose project record keeps its three products but has no
// product table (its offset 0).
inline std::string products_without_table() {
  std::string bytes = seed("investment.Q30");
  const std::size_t identification = record_position(bytes, kindIdentification, {});
  if (identification == 0) return {};
  std::uint32_t project = 0;
  std::memcpy(&project, bytes.data() + identification + offsetof(InputItemRecord, dataOffset), sizeof project);
  const std::uint32_t none = 0;
  std::memcpy(bytes.data() + project + offsetof(ProjectDataImage, products), &none, sizeof none);
  return bytes;
}

// full.Q30 whose production-cost item 1.1 (the costs common to all
// products, of class 48) carries root type 1, the investment's.
inline std::string cost_item_as_investment_root() {
  std::string bytes = seed("full.Q30");
  const std::size_t item = record_position(bytes, kindProductionCosts, {1, 1});
  if (item == 0) return {};
  bytes[item + offsetof(InputItemRecord, rootType)] = 1;
  return bytes;
}

}  // namespace damaged_seeds
