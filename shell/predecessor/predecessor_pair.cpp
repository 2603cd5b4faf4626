/*
 * Opens a pair of fixed-size files and serves numbers, texts and records from them. The path
 * functions derive one file's name from the other's by removing or adding trailing Zs. Opening
 * reads the head file whole into memory but keeps only a descriptor for the value file, whose
 * records are read on demand. Both are stored at the very end of a successful open, so after a
 * failed one the accessors return zeros or empty texts. Closing releases the descriptor only; the
 * head bytes stay until the next open.
 */
#include "shell/predecessor/predecessor_pair.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "toolkit/core/core.h"

namespace {

// Opens a regular file for reading without blocking on a FIFO or device:
// the descriptor, or -1. *size receives its size.
int open_regular_file(const std::string& path, std::int64_t* size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  // Type and size are taken from the open descriptor, so they describe the very file that will be
  // read, even if the path is replaced meanwhile.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  *size = static_cast<std::int64_t>(st.st_size);
  // The caller now owns the descriptor and must close it; *size is set only on this path.
  return fd;
}

bool read_all(int fd, char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, buffer + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 means the file ended early, which counts as a failure just like an error.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

float f32_at(const char* bytes) {
  float value;
  std::memcpy(&value, bytes, sizeof value);  // little-endian, as the files are
  return value;
}

}  // namespace

// The first byte is the length and the characters follow it. The length is capped so that a
// damaged byte cannot lead the read past the field.
std::string predecessor_text(const unsigned char* field) {
  std::size_t length = field[0];
  if (length > predecessorMaxTextLength) length = predecessorMaxTextLength;
  std::string text(reinterpret_cast<const char*>(field + 1), length);
  // A zero byte ends the text as the program's own texts end.
  const std::size_t zero = text.find('\0');
  if (zero != std::string::npos) text.erase(zero);
  // A text that starts with five plus signs is treated as empty, whatever follows them.
  if (text.compare(0, 5, "+++++") == 0) text.clear();
  return text;
}

// Only the file name is padded to the fixed length; the folder part does not count.
std::string predecessor_value_path(const std::string& headPath) {
  const std::size_t slash = headPath.rfind('/');
  const std::size_t nameLength = slash == std::string::npos ? headPath.size() : headPath.size() - slash - 1;
  std::string path = headPath;
  for (std::size_t n = nameLength; n < static_cast<std::size_t>(predecessorValueNameLength); ++n) path += 'Z';
  return path;
}

// Either file of a pair leads to the same head path. A name made of Zs alone leaves an empty path
// or one ending in '/', both of which PredecessorPair::open refuses.
std::string predecessor_head_path(const std::string& chosenPath) {
  std::string path = chosenPath;
  while (!path.empty() && (path.back() == 'Z' || path.back() == 'z')) path.pop_back();
  return path;
}

PredecessorPair::~PredecessorPair() { close(); }

void PredecessorPair::close() {
  if (valueFile_ >= 0) ::close(valueFile_);
  // Resetting to -1 makes a second close harmless, which matters because both open and the
  // destructor call it.
  valueFile_ = -1;
}

// Any pair opened before is dropped first, even if the new path proves unusable. The path must
// contain a folder and must not end in Z, since that would name a value file.
int PredecessorPair::open(const std::string& given) {
  close();
  head_.clear();
  // 1 and 2: the path without a trailing '.', naming a file in a folder.
  std::string path = given;
  if (path.empty()) return predecessorBadPath;
  if (path.back() == '.') path.pop_back();
  if (path.empty() || path.back() == 'z' || path.back() == 'Z' || path.back() == '/') return predecessorBadPath;
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return predecessorBadPath;
  headPath_ = path;

  // 3 and 4: the head file, read whole and closed at once.
  std::int64_t size = 0;
  const int head = open_regular_file(path, &size);
  if (head < 0) return predecessorCannotOpen;
  if (size != predecessorHeadSize) {
    ::close(head);
    return predecessorWrongSize;
  }
  std::string bytes(static_cast<std::size_t>(predecessorHeadSize), '\0');
  // The outcome is kept rather than tested at once, so the descriptor is closed on success and
  // failure alike.
  const bool read = read_all(head, bytes.data(), bytes.size());
  ::close(head);
  if (!read) return predecessorCannotOpen;

  // 5: the value file beside it, whatever the letter case of its name.
  const std::string wanted = predecessor_value_path(path);
  const std::string folder = path.substr(0, slash + 1);
  valuePath_ = Core_FindFileNoCase(folder, wanted.substr(slash + 1));
  // When the lookup finds nothing, the constructed name is tried, and valuePath_ then holds the
  // expected path.
  if (valuePath_.empty()) valuePath_ = wanted;
  const int values = open_regular_file(valuePath_, &size);
  if (values < 0) return predecessorCannotOpen;
  if (size != predecessorValueSize) {
    ::close(values);
    return predecessorWrongSize;
  }
  head_ = std::move(bytes);
  valueFile_ = values;
  return predecessorDone;
}

int PredecessorPair::head_u8(int offset) const {
  if (offset < 0 || offset >= static_cast<int>(head_.size())) return 0;
  return static_cast<unsigned char>(head_[static_cast<std::size_t>(offset)]);
}

int PredecessorPair::head_i16(int offset) const {
  if (offset < 0 || offset + 2 > static_cast<int>(head_.size())) return 0;
  std::int16_t value;
  std::memcpy(&value, head_.data() + offset, sizeof value);
  return value;
}

double PredecessorPair::head_f32(int offset) const {
  if (offset < 0 || offset + 4 > static_cast<int>(head_.size())) return 0.0;
  return f32_at(head_.data() + offset);
}

// This is the raw length byte, not capped as in predecessor_text, so that texts_fit can detect one
// that is too large.
int PredecessorPair::head_text_length(int offset) const { return head_u8(offset); }

std::string PredecessorPair::head_text(int offset) const {
  if (offset < 0 || offset + predecessorTextSize > static_cast<int>(head_.size())) return {};
  return predecessor_text(reinterpret_cast<const unsigned char*>(head_.data() + offset));
}

// Records count from 1, so record 3 starts two record sizes into the file. The output is written
// only after the whole record has arrived; on a return of 0 it is unchanged.
int PredecessorPair::read_predecessor_record(int n, double* out) const {
  if (valueFile_ < 0 || n < 1 || n > predecessorRecordCount) return 0;
  char bytes[predecessorRecordSize];
  std::size_t done = 0;
  const off_t at = static_cast<off_t>(n - 1) * predecessorRecordSize;
  while (done < sizeof bytes) {
    const ssize_t got = ::pread(valueFile_, bytes + done, sizeof bytes - done, at + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return 0;
    done += static_cast<std::size_t>(got);
  }
  for (int i = 0; i < predecessorRecordValues; ++i) out[i] = f32_at(bytes + 4 * i);
  return 1;
}

// A failed read yields a record of zeros, which the caller cannot tell from stored zeros; use
// read_predecessor_record where the difference matters.
PredecessorRecord PredecessorPair::record(int n) const {
  PredecessorRecord values{};
  read_predecessor_record(n, values.data());
  return values;
}
