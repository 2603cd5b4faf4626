/*
 * Bounds-checked reading of bytes, texts and arrays of reals by absolute offset; only seeking
 * moves the read position.
 */
#include "model/project_file/project_file_input.h"

bool ProjectFileInput::seek(std::uint64_t position) {
  // The position just past the last byte is allowed; a read of one byte or more there fails.
  if (position > bytes_.size()) return false;
  position_ = position;
  return true;
}

bool ProjectFileInput::read_at(std::uint64_t offset, void* out, std::size_t size) const {
  if (!fits(offset, size)) return false;
  if (size) std::memcpy(out, bytes_.data() + offset, size);
  return true;
}

bool read_file_text(ProjectFileInput& file, std::size_t limit, std::string* text) {
  const std::uint64_t start = file.position();
  std::string read;
  // The bound is inclusive to leave room for the zero byte: a limit of 3 looks at up to 4 bytes.
  for (std::uint64_t p = start; p - start <= limit; ++p) {
    char c;
    if (!file.read_at(p, &c, 1)) return false;
    if (c == '\0') {
      *text = std::move(read);
      file.seek(p + 1);
      return true;
    }
    read.push_back(c);
  }
  return false;
}

bool read_file_text_at(ProjectFileInput& file, std::uint64_t offset, std::size_t limit, std::string* text) {
  // When the text itself fails, the position stays at offset, not where it was before the call.
  return file.seek(offset) && read_file_text(file, limit, text);
}

int read_double_array_at(std::vector<double>* reference, int count, ProjectFileInput& file, std::uint64_t offset) {
  if (count < 0) return 1;
  return file.read_array_at(offset, static_cast<std::size_t>(count), reference) ? 0 : 1;
}
