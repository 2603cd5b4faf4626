// A project file being written: the bytes so far, appended block by block,
// and the counts by which its arrays are sized (the same counts the reader
// takes from the project record it reads first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/project_file/project_file_layout.h"

class ProjectFileOutput {
 public:
  std::uint32_t position() const { return static_cast<std::uint32_t>(bytes.size()); }

  // Appends the bytes; returns the offset at which they start.
  std::uint32_t append(const void* data, std::size_t size) {
    const std::uint32_t offset = position();
    bytes.append(static_cast<const char*>(data), size);
    return offset;
  }
  template <class T>
  std::uint32_t append_record(const T& record) {
    return append(&record, sizeof(T));
  }
  // count elements of an array, cut or filled up with zero elements to the
  // count the reader reads. An empty array, or a count of 0, is no array:
  // offset 0.
  template <class T>
  std::uint32_t append_array(const std::vector<T>& values, std::size_t count) {
    if (values.empty() || count == 0) return 0;
    const std::uint32_t offset = position();
    const std::size_t present = values.size() < count ? values.size() : count;
    append(values.data(), present * sizeof(T));
    bytes.append((count - present) * sizeof(T), '\0');
    return offset;
  }
  // A text of at most limit characters and its zero byte.
  std::uint32_t append_text(const std::string& text, std::size_t limit) {
    const std::uint32_t offset = position();
    const std::size_t length = strnlen(text.c_str(), limit);
    bytes.append(text.c_str(), length);
    bytes.push_back('\0');
    return offset;
  }
  void patch(std::uint32_t offset, const void* data, std::size_t size) {
    std::memcpy(bytes.data() + offset, data, size);
  }

  std::string bytes;
  ProjectFileCounts counts;
};
