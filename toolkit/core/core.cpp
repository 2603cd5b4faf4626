/*
 * Wraps the C and C++ libraries in C-style calls for zeroed memory, byte texts, strict number
 * parsing, files, streams, a tick counter and error reporting. A stream is created with a path,
 * then opened, used, closed and at last freed; after a close it can be opened again. A short write
 * is remembered in the stream, so its close can report it. The upper-case table, the fatal hook
 * and the last error are single variables shared by all callers.
 */
#include "toolkit/core/core.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

// ---- memory ---------------------------------------------------------------

void* Core_MemAlloc(std::size_t size) { return std::calloc(size ? size : 1, 1); }

void Core_MemFree(void* block) { std::free(block); }

// ---- texts ----------------------------------------------------------------

namespace {
unsigned char upperTable[256];
bool upperTableLoaded = false;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The text without surrounding blanks, or false when nothing is left.
bool trimmed(const char* text, std::string* out) {
  if (!text) return false;
  std::string s(text);
  std::size_t a = 0, b = s.size();
  while (a < b && is_blank(s[a])) ++a;
  while (b > a && is_blank(s[b - 1])) --b;
  *out = s.substr(a, b - a);
  return !out->empty();
}
}  // namespace

// Two nulls are equal; a null and an empty text are not.
int Core_StrEqual(const char* a, const char* b) {
  if (!a || !b) return a == b;
  return std::strcmp(a, b) == 0;
}

void set_upper_case_table(const unsigned char* table256) {
  if (table256) {
    std::memcpy(upperTable, table256, 256);
    upperTableLoaded = true;
  } else {
    upperTableLoaded = false;
  }
}

void Core_StrUpper(char* text) {
  if (!text) return;
  for (; *text; ++text) {
    // Without the cast, byte E9 would be -23 where char is signed and would index before the
    // table.
    auto c = static_cast<unsigned char>(*text);
    if (upperTableLoaded) {
      *text = static_cast<char>(upperTable[c]);
    } else if (c >= 'a' && c <= 'z') {
      *text = static_cast<char>(c - 'a' + 'A');
    }
  }
}

int Core_StrToShort(const char* text, std::int16_t* out) {
  std::string s;
  if (!trimmed(text, &s)) return 0;
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(s.c_str(), &end, 10);
  // The whole text must be used up: 12a stops at the a, and a lone sign stops at itself. *out is
  // written only on success, so a value the caller put there survives a refusal.
  if (errno != 0 || *end != '\0' || value < -32768 || value > 32767) return 0;
  *out = static_cast<std::int16_t>(value);
  return 1;
}

int Core_StrToDouble(const char* text, double* out) {
  std::string s;
  if (!trimmed(text, &s)) return 0;
  // Only plain decimal notation: digits, one point, an optional sign.
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  // 5. and .5 pass, a lone point does not, and 1e5 is refused at the e.
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      digits = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      return 0;
    }
  }
  if (!digits) return 0;
  // strtod follows LC_NUMERIC; the text is in C notation, so parse in "C".
  locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  // uselocale switches only the calling thread, where setlocale would change the whole process.
  // The previous locale goes back before freelocale, which must not be given a locale in use.
  locale_t previous = uselocale(cLocale);
  double value = std::strtod(s.c_str(), nullptr);
  uselocale(previous);
  freelocale(cLocale);
  *out = value;
  return 1;
}

// out needs room for 24 bytes; the longest 64-bit value takes 20 characters and the closing zero.
void Core_IntToStr(long value, char* out) { std::snprintf(out, 24, "%ld", value); }

CoreStrObj* Core_StrObjNew(const char* text) { return new CoreStrObj{text ? text : ""}; }

CoreStrObj* Core_StrObjCopy(const CoreStrObj* source) { return new CoreStrObj{source ? source->text : std::string()}; }

void Core_StrObjAppend(CoreStrObj* object, const char* text) {
  if (object && text) object->text += text;
}

const char* Core_StrObjText(const CoreStrObj* object) { return object ? object->text.c_str() : ""; }

void Core_StrObjFree(CoreStrObj* object) { delete object; }

// ---- files ----------------------------------------------------------------

int Core_FileExists(const char* path) {
  std::error_code ec;
  return path && fs::is_regular_file(path, ec) ? 1 : 0;
}

int Core_FileDelete(const char* path) {
  if (!path) return 0;
  // A file that is already gone counts as deleted.
  if (::unlink(path) == 0 || errno == ENOENT) return 1;
  return 0;
}

int Core_FileRename(const char* from, const char* to) { return from && to && std::rename(from, to) == 0 ? 1 : 0; }

// Gives an empty string when nothing matches. An exact name wins without a scan; among names that
// differ only in case, the first one the directory yields is taken. Only A to Z are folded.
std::string Core_FindFileNoCase(const std::string& folder, const std::string& name) {
  std::error_code ec;
  fs::path exact = fs::path(folder) / name;
  if (fs::is_regular_file(exact, ec)) return exact.string();
  auto lower = [](std::string s) {
    for (char& c : s) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
  };
  const std::string wanted = lower(name);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && lower(it->path().filename().string()) == wanted) {
      return it->path().string();
    }
  }
  return {};
}

// ---- streams --------------------------------------------------------------

struct CoreStream {
  std::string path;
  std::FILE* file = nullptr;
  // Set by a short write and kept until the next open.
  bool failed = false;
};

CoreStream* Core_StreamCreate(const char* path) { return path ? new CoreStream{path} : nullptr; }

// Mode 1 creates or empties the file; any other mode but 0 needs an existing one, for reading and
// writing. A stream that is already open is refused.
int Core_StreamOpen(CoreStream* stream, int mode, int /*flags*/) {
  if (!stream || stream->file) return 0;
  stream->failed = false;
  if (mode == 0) {
    // Input is read only from a regular file: a FIFO or a device would
    // block or never end.
    const int fd = open_regular_file(stream->path.c_str(), nullptr);
    if (fd < 0) return 0;
    stream->file = ::fdopen(fd, "rb");
    // On failure fdopen leaves the descriptor to the caller; on success fclose closes it.
    if (!stream->file) ::close(fd);
    return stream->file ? 1 : 0;
  }
  stream->file = std::fopen(stream->path.c_str(), mode == 1 ? "wb" : "r+b");
  return stream->file ? 1 : 0;
}

std::size_t Core_StreamRead(CoreStream* stream, void* buffer, std::size_t size) {
  if (!stream || !stream->file || size == 0) return 0;
  return std::fread(buffer, 1, size, stream->file);
}

std::size_t Core_StreamWrite(CoreStream* stream, const void* buffer, std::size_t size) {
  if (!stream || !stream->file) return 0;
  std::size_t done = size ? std::fwrite(buffer, 1, size, stream->file) : 0;
  if (done != size) stream->failed = true;
  return done;
}

int Core_StreamSeek(CoreStream* stream, std::int64_t offset) {
  if (!stream || !stream->file || offset < 0) return 0;
  return fseeko(stream->file, static_cast<off_t>(offset), SEEK_SET) == 0 ? 1 : 0;
}

std::int64_t Core_StreamTell(CoreStream* stream) {
  if (!stream || !stream->file) return -1;
  return ftello(stream->file);
}

std::int64_t Core_StreamSize(CoreStream* stream) {
  if (!stream || !stream->file) return -1;
  off_t here = ftello(stream->file);
  // Seeking to the end also writes out buffered data, so the size includes it.
  if (fseeko(stream->file, 0, SEEK_END) != 0) return -1;
  off_t size = ftello(stream->file);
  fseeko(stream->file, here, SEEK_SET);
  return size;
}

int Core_StreamSync(CoreStream* stream) {
  if (!stream || !stream->file) return 0;
  // fsync sees only what the kernel already has, so the C buffer must be flushed first.
  if (std::fflush(stream->file) != 0) return 0;
  return ::fsync(fileno(stream->file)) == 0 ? 1 : 0;
}

int Core_StreamClose(CoreStream* stream) {
  if (!stream || !stream->file) return 0;
  // fclose stands first so that the file is closed whatever failed says. It also writes the last
  // buffered bytes, so a full disk may show only here.
  bool ok = std::fclose(stream->file) == 0 && !stream->failed;
  stream->file = nullptr;
  return ok ? 1 : 0;
}

void Core_StreamFree(CoreStream* stream) {
  if (stream && stream->file) std::fclose(stream->file);
  delete stream;
}

const std::string& Core_StreamPath(const CoreStream* stream) { return stream->path; }

// ---- time -----------------------------------------------------------------

std::uint32_t Core_TickCount() {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // Wraps after 2^32 ms, about 49.7 days. Unsigned 32-bit subtraction stays right across the wrap:
  // from 4294967290 to 4 gives 10.
  return static_cast<std::uint32_t>(ms);
}

// ---- error frames ---------------------------------------------------------

namespace {
CoreFatalHook fatalHook = nullptr;
CoreError lastError;
}  // namespace

void Core_SetFatalHook(CoreFatalHook hook) { fatalHook = hook; }

void Core_FatalExit(const char* text) {
  // The hook runs before anything is printed; when it returns, the process still ends with status
  // 1.
  if (fatalHook) fatalHook(text ? text : "");
  std::fprintf(stderr, "varnok: fatal: %s\n", text ? text : "");
  std::exit(1);
}

// Keeps a copy in the one variable that Core_LastError refers to, so a reference taken earlier
// shows the new error.
void Core_ErrorCatch(const CoreError& error) { lastError = error; }

const CoreError& Core_LastError() { return lastError; }
