// The nine working files of the table store and the low-level record I/O.
// They use the C library's buffered files directly: every write is flushed
// at once (so a full disk shows at the write that hit it, not at close), and
// reads rely on the end-of-file and error indicators.
#include "model/store/work_files.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "model/folders.h"

std::int32_t workFileError = 0;

namespace {

constexpr std::array<const char*, workFileCount> baseNames = {
    "cper", "cprper", "cyear", "cpryear", "cprod", "ccost", "cempl", "csched", "cmast"};

// Value-file type (0 to 6) -> working file.
constexpr std::array<int, valueFileTypeCount> fileOfValueType = {
    workFilePerPeriod,  workFilePerYear,     workFileProdPerPeriod, workFileProdPerYear,
    workFilePerProduct, workFileCostCentres, workFileFixedColumns};

// The one set of open handles of the program.
struct OpenSet {
  std::array<std::FILE*, workFileCount> files{};
  ~OpenSet() { close(); }
  // Closes every handle; false when a close lost data.
  bool close() {
    bool ok = true;
    for (std::FILE*& f : files) {
      if (f && std::fclose(f) != 0) ok = false;
      f = nullptr;
    }
    return ok;
  }
};

OpenSet openSet;
WorkFileWriteHook writeHook;

// Writes size bytes at the current position; false when fewer reached the
// file (the hook may cut the write short, as a full disk would).
bool write_bytes(int file, const void* data, std::size_t size) {
  std::FILE* f = openSet.files[file];
  if (!f) return false;
  std::size_t allowed = writeHook ? writeHook(file, size) : size;
  if (allowed > size) allowed = size;
  std::size_t done = allowed ? std::fwrite(data, 1, allowed, f) : 0;
  return done == size;
}

bool flush(int file) {
  std::FILE* f = openSet.files[file];
  return f && std::fflush(f) == 0;
}

bool seek(std::FILE* f, long long offset, int whence = SEEK_SET) {
  return offset >= 0 && fseeko(f, static_cast<off_t>(offset), whence) == 0;
}

// Writes record `number` (from 1) of a file of fixed-size records, first
// padding the file with zero records up to it.
void write_fixed_record(int file, std::uint32_t number, const void* record, std::size_t size) {
  if (workFileError) return;
  std::FILE* f = openSet.files[file];
  // Number 0 means "none": writing it is a caller's fault that would
  // otherwise go unnoticed, so it counts as a failed write.
  if (!f || number == 0 || !seek(f, 0, SEEK_END)) {
    workFileError = 1;
    return;
  }
  long long fileSize = ftello(f);
  std::uint64_t k = static_cast<std::uint64_t>(fileSize) / size + 1;
  if (k <= number) {
    // The zero records from k up to and including `number`, written from the
    // last whole record so that a torn tail cannot shift them.
    static const unsigned char zeros[64 * 1024] = {};
    std::uint64_t left = (number - k + 1) * size;
    if (!seek(f, static_cast<long long>((k - 1) * size))) workFileError = 1;
    while (!workFileError && left > 0) {
      std::size_t part = left < sizeof zeros ? static_cast<std::size_t>(left) : sizeof zeros;
      if (!write_bytes(file, zeros, part)) workFileError = 1;
      left -= part;
    }
    if (!flush(file)) workFileError = 1;
    if (workFileError) return;
  }
  if (!seek(f, static_cast<long long>((number - 1) * std::uint64_t{size})) ||
      !write_bytes(file, record, size)) {
    workFileError = 1;
  }
  if (!flush(file)) workFileError = 1;
}

int read_fixed_record(int file, std::uint32_t number, void* record, std::size_t size) {
  if (workFileError) return 0;
  std::FILE* f = openSet.files[file];
  if (!f || number == 0) return 0;
  if (!seek(f, static_cast<long long>((number - 1) * std::uint64_t{size}))) return 0;
  if (std::ferror(f)) return 0;
  // Read into a scratch record so that a torn record leaves the caller's
  // buffer as it was.
  unsigned char scratch[128];
  if (std::fread(scratch, 1, size, f) != size) return 0;
  std::memcpy(record, scratch, size);
  return 1;
}

bool value_type_ok(std::int16_t type, std::int16_t count) {
  return type >= 0 && type < valueFileTypeCount && count > 0;
}

void open_all(int slot, const char* how) {
  openSet.close();
  for (int i = 0; i < workFileCount; ++i) {
    if (slot < 0 || slot > 4) break;
    std::string path = path_in_folder(work_file_name(i, slot).c_str(), 1);
    openSet.files[i] = std::fopen(path.c_str(), how);
  }
}

}  // namespace

const char* work_file_base_name(int file) {
  return file >= 0 && file < workFileCount ? baseNames[file] : "";
}

std::string work_file_name(int file, int slot) {
  return std::string(work_file_base_name(file)) + std::to_string(slot + 1) + ".out";
}

void create_work_files(int slot) {
  open_all(slot, "w+b");
  for (std::FILE* f : openSet.files) {
    if (!f) workFileError = 1;
  }
}

void open_work_files(int slot) {
  open_all(slot, "r+b");
}

void close_work_files() {
  if (!openSet.close()) workFileError = 1;
}

void delete_work_files() {
  close_work_files();
  for (int slot = 0; slot < 5; ++slot) {
    for (int i = 0; i < workFileCount; ++i) {
      std::string path = path_in_folder(work_file_name(i, slot).c_str(), 1);
      std::remove(path.c_str());
    }
  }
}

void write_table_record(std::uint32_t t, const TableRecord& record) {
  write_fixed_record(workFileTables, t, &record, sizeof record);
}

int read_table_record(std::uint32_t t, TableRecord* record) {
  return read_fixed_record(workFileTables, t, record, sizeof *record);
}

void write_row_node(std::uint32_t n, const RowNode& node) {
  write_fixed_record(workFileNodes, n, &node, sizeof node);
}

int read_row_node(std::uint32_t n, RowNode* node) {
  return read_fixed_record(workFileNodes, n, node, sizeof *node);
}

namespace {

std::uint32_t count_records(int file, long long size) {
  if (workFileError) return 0;
  std::FILE* f = openSet.files[file];
  if (!f || !seek(f, 0, SEEK_END)) return 0;
  long long bytes = ftello(f);
  return bytes > 0 ? static_cast<std::uint32_t>(bytes / size) : 0;
}

}  // namespace

std::uint32_t count_table_records() {
  return count_records(workFileTables, static_cast<long long>(sizeof(TableRecord)));
}

std::uint32_t count_row_nodes() {
  return count_records(workFileNodes, static_cast<long long>(sizeof(RowNode)));
}

void append_value_row(std::int16_t type, std::int16_t count, const double* row) {
  if (workFileError) return;
  if (!value_type_ok(type, count)) {
    workFileError = 1;
    return;
  }
  int file = fileOfValueType[type];
  std::FILE* f = openSet.files[file];
  if (!f || !seek(f, 0, SEEK_END) ||
      !write_bytes(file, row, static_cast<std::size_t>(count) * sizeof(double))) {
    workFileError = 1;
  }
  if (!flush(file)) workFileError = 1;
}

void write_value_row(std::int16_t type, std::int32_t r, std::int16_t count, const double* row) {
  if (workFileError) return;
  if (!value_type_ok(type, count) || r < 1) {
    workFileError = 1;
    return;
  }
  int file = fileOfValueType[type];
  std::FILE* f = openSet.files[file];
  long long offset = static_cast<long long>(r - 1) * count * 8;
  if (!f || !seek(f, offset) ||
      !write_bytes(file, row, static_cast<std::size_t>(count) * sizeof(double))) {
    workFileError = 1;
  }
  if (!flush(file)) workFileError = 1;
}

int read_value_row(std::int16_t type, std::int16_t count, double* buffer, std::int32_t r) {
  if (workFileError) return 0;
  if (count <= 0) return 0;
  for (int i = 0; i < count; ++i) buffer[i] = 0.0;
  if (r == 0) return 1;
  if (!value_type_ok(type, count) || r < 0) return 0;
  std::FILE* f = openSet.files[fileOfValueType[type]];
  if (!f) return 0;
  long long offset = static_cast<long long>(r - 1) * count * 8;
  if (!seek(f, offset) || std::ferror(f)) return 0;
  std::size_t want = static_cast<std::size_t>(count) * sizeof(double);
  std::vector<double> scratch(static_cast<std::size_t>(count));
  if (std::fread(scratch.data(), 1, want, f) != want) return 0;
  std::memcpy(buffer, scratch.data(), want);
  return 1;
}

void set_work_file_write_hook(WorkFileWriteHook hook) {
  writeHook = std::move(hook);
}
