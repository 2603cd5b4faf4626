// A project file being read: its bytes, a read position and what one read
// remembers (the version, the counts of the project record read so far).
// Every read is checked against the end of the file, so that a damaged
// offset, count or text gives a failed read and never a read past the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/project_file/project_file.h"
#include "model/project_file/project_file_layout.h"

class ProjectFileInput {
 public:
  ProjectFileInput(const std::string& bytes, char version) : bytes_(bytes), version_(version) {}

  char version() const { return version_; }
  std::uint64_t size() const { return bytes_.size(); }
  std::uint64_t position() const { return position_; }
  // False (position unchanged) when the position lies past the end.
  bool seek(std::uint64_t position);

  // size bytes at offset; false when they do not all lie inside the file.
  bool read_at(std::uint64_t offset, void* out, std::size_t size) const;
  template <class T>
  bool read_record_at(std::uint64_t offset, T* out) const {
    return read_at(offset, out, sizeof(T));
  }
  // count elements at offset into out (replacing what it held). Offset 0 is
  // no array: out is emptied and the read succeeds.
  template <class T>
  bool read_array_at(std::uint64_t offset, std::size_t count, std::vector<T>* out) const {
    out->clear();
    if (offset == 0) return true;
    if (!fits(offset, count * sizeof(T))) return false;
    out->resize(count);
    if (count) std::memcpy(static_cast<void*>(out->data()), bytes_.data() + offset, count * sizeof(T));
    return true;
  }
  bool fits(std::uint64_t offset, std::uint64_t size) const {
    return offset <= bytes_.size() && size <= bytes_.size() - offset;
  }

  // The counts of the project record read last (valid once one was read).
  ProjectFileCounts counts;
  bool hasCounts = false;
  // Set once a block was read whose arrays the counts sized.
  bool countsUsed = false;
  // The first damage a check named (none when the read fails otherwise).
  ProjectFileDamage damage = ProjectFileDamage::none;
  // Notes the damage (the first one named stays) and gives false, the
  // result of a failed check.
  bool refuse(ProjectFileDamage found) {
    if (damage == ProjectFileDamage::none) damage = found;
    return false;
  }

 private:
  const std::string& bytes_;
  char version_;
  std::uint64_t position_ = 0;
};

// A text from the current position up to its zero byte, at most limit
// characters; afterwards the position is just after the zero byte. False
// (nothing read) when no zero byte follows within limit characters or
// before the end of the file.
bool read_file_text(ProjectFileInput& file, std::size_t limit, std::string* text);
// The text at an offset, as read_file_text reads it.
bool read_file_text_at(ProjectFileInput& file, std::uint64_t offset, std::size_t limit, std::string* text);
// count reals at the offset into a new array (offset 0: no array). Result 0
// when all were read, 1 when they do not lie inside the file.
int read_double_array_at(std::vector<double>* reference, int count, ProjectFileInput& file, std::uint64_t offset);
