// The nine working files of the table store and the record I/O on them.
// A slot's files are held in memory: records and rows are written into and
// read from the images, and the files get the images' new bytes in one
// write each when the set is closed (the end of a run, or a reader's
// operation), when another slot's store replaces it, or on
// flush_work_files. The files then hold exactly the bytes that writing
// every record straight through would have left.
#include "model/store/work_files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "model/folders.h"
#include "model/program_state.h"
#include "model/store/work_image.h"

std::int32_t& workFileError = modelState.workFileError;

namespace {

constexpr std::array<const char*, workFileCount> baseNames = {"cper",  "cprper", "cyear",  "cpryear", "cprod",
                                                              "ccost", "cempl",  "csched", "cmast"};

// Value-file type (0 to 6) -> working file.
constexpr std::array<int, valueFileTypeCount> fileOfValueType = {
    workFilePerPeriod,  workFilePerYear,     workFileProdPerPeriod, workFileProdPerYear,
    workFilePerProduct, workFileCostCentres, workFileFixedColumns};

// The one set of working files of the program. The images of the slot last
// used stay in memory after closing, so that reopening that slot reads
// nothing unless its files changed.
struct Store {
  int slot = -1;      // whose images are held; -1 none
  bool open = false;  // between create/open and close
  bool inMemory = false;  // the images have no files (create_work_files_in_memory)
  std::array<WorkImage, workFileCount> files;
  WorkFileWriteHook hook;

  ~Store() {
    hook = nullptr;
    if (open) flush();
  }

  std::string path(int file) const { return path_in_folder(work_file_name(file, slot).c_str(), 1); }

  // Writes every image's new bytes; false when one did not reach its file.
  bool flush() {
    if (inMemory) return true;  // no files to write
    bool ok = true;
    for (int i = 0; i < workFileCount; ++i) {
      auto allow = [this, i](std::size_t size) { return hook ? hook(i, size) : size; };
      if (!files[static_cast<std::size_t>(i)].flush(allow)) ok = false;
    }
    return ok;
  }

  // Flushes and closes the open set; false when data was lost.
  bool close() {
    if (!open) return true;
    const bool ok = flush();
    for (WorkImage& f : files) f.close();
    open = false;
    return ok;
  }

  void forget() {
    for (WorkImage& f : files) f.release();
    slot = -1;
    open = false;
    inMemory = false;
  }

  // Makes `to` the slot whose images are held, closing the set first.
  void switchTo(int to) {
    if (!close()) workFileError = 1;
    if (slot != to) forget();
    slot = to;
  }

  // The image a write or read goes to, or null when the set holds no such
  // file.
  WorkImage* image(int file) {
    if (!open) return nullptr;
    WorkImage& f = files[static_cast<std::size_t>(file)];
    return f.isOpen() || inMemory ? &f : nullptr;
  }
};

Store store;

// How many of size bytes written into a file may get through.
std::size_t allowed_bytes(int file, std::size_t size) {
  const std::size_t allowed = store.hook ? store.hook(file, size) : size;
  return allowed < size ? allowed : size;
}

// Puts size bytes at offset of a file's image, as many as may get through;
// false when fewer than all were written.
bool put_bytes(int file, WorkImage& image, std::size_t offset, const void* data, std::size_t size) {
  const std::size_t allowed = allowed_bytes(file, size);
  return image.write(offset, data, allowed) && allowed == size;
}

bool put_zeros(int file, WorkImage& image, std::size_t from, std::size_t to) {
  const std::size_t allowed = allowed_bytes(file, to - from);
  return image.zero(from, from + allowed) && allowed == to - from;
}

// Writes record `number` (from 1) of a file of fixed-size records, first
// padding the file with zero records up to it. The size is a constant of
// each record kind, so that the arithmetic and the copy take no call.
template <std::size_t size>
void write_fixed_record(int file, std::uint32_t number, const void* record) {
  if (workFileError) return;
  WorkImage* image = store.image(file);
  // Number 0 means "none": writing it is a caller's fault that would
  // otherwise go unnoticed, so it counts as a failed write.
  if (!image || number == 0) {
    workFileError = 1;
    return;
  }
  const std::uint64_t k = image->size() / size + 1;
  // The next record of a file of whole records is written straight after the
  // end: a zero record first would only be overwritten. With a hook the
  // padding goes through it as it always does.
  const bool append = number == k && image->size() == (k - 1) * size && !store.hook;
  if (k <= number && !append) {
    // The zero records from k up to and including `number`, written from
    // the last whole record so that a torn tail cannot shift them.
    if (!put_zeros(file, *image, (k - 1) * size, std::uint64_t{number} * size)) {
      workFileError = 1;
      return;
    }
  }
  const std::uint64_t offset = (number - 1) * std::uint64_t{size};
  // Without a hook every byte gets through: the image takes the record itself.
  if (!(store.hook ? put_bytes(file, *image, offset, record, size) : image->write(offset, record, size))) {
    workFileError = 1;
  }
}

template <std::size_t size>
int read_fixed_record(int file, std::uint32_t number, void* record) {
  if (workFileError) return 0;
  const WorkImage* image = store.image(file);
  if (!image || number == 0) return 0;
  const std::uint64_t offset = (number - 1) * std::uint64_t{size};
  // A record beyond the end, or torn by it, is not there.
  return image->read(offset, record, size) ? 1 : 0;
}

template <std::size_t size>
std::uint32_t count_records(int file) {
  if (workFileError) return 0;
  const WorkImage* image = store.image(file);
  return image ? static_cast<std::uint32_t>(image->size() / size) : 0;
}

bool value_type_ok(std::int16_t type, std::int16_t count) {
  return type >= 0 && type < valueFileTypeCount && count > 0;
}

}  // namespace

const char* work_file_base_name(int file) { return file >= 0 && file < workFileCount ? baseNames[file] : ""; }

std::string work_file_name(int file, int slot) {
  return std::string(work_file_base_name(file)) + std::to_string(slot + 1) + ".out";
}

void create_work_files(int slot) {
  store.switchTo(slot);
  if (slot < 0 || slot > 4) {
    store.forget();
    workFileError = 1;
    return;
  }
  store.open = true;
  store.inMemory = false;
  for (int i = 0; i < workFileCount; ++i) {
    if (!store.files[static_cast<std::size_t>(i)].create(store.path(i))) workFileError = 1;
  }
}

void create_work_files_in_memory(int slot) {
  store.switchTo(slot);
  if (slot < 0 || slot > 4) {
    store.forget();
    workFileError = 1;
    return;
  }
  store.open = true;
  store.inMemory = true;
  for (WorkImage& f : store.files) f.reset();
}

void forget_work_files_in_memory() {
  if (!store.inMemory) return;
  store.close();
  store.forget();
}

void open_work_files(int slot) {
  store.switchTo(slot);
  if (slot < 0 || slot > 4) {
    store.forget();
    return;
  }
  store.open = true;
  // A store held in memory only is what the slot's last run left.
  if (store.inMemory) return;
  for (int i = 0; i < workFileCount; ++i) store.files[static_cast<std::size_t>(i)].open(store.path(i));
}

void close_work_files() {
  if (!store.close()) workFileError = 1;
}

void flush_work_files() {
  if (store.open && !store.flush()) workFileError = 1;
}


void delete_work_files() {
  // The files go: nothing of them needs writing first.
  store.forget();
  for (int slot = 0; slot < 5; ++slot) {
    for (int i = 0; i < workFileCount; ++i) {
      std::string path = path_in_folder(work_file_name(i, slot).c_str(), 1);
      std::remove(path.c_str());
    }
  }
}

void write_table_record(std::uint32_t t, const TableRecord& record) {
  write_fixed_record<sizeof record>(workFileTables, t, &record);
}

int read_table_record(std::uint32_t t, TableRecord* record) {
  return read_fixed_record<sizeof *record>(workFileTables, t, record);
}

void write_row_node(std::uint32_t n, const RowNode& node) { write_fixed_record<sizeof node>(workFileNodes, n, &node); }

int read_row_node(std::uint32_t n, RowNode* node) { return read_fixed_record<sizeof *node>(workFileNodes, n, node); }

std::uint32_t count_table_records() { return count_records<sizeof(TableRecord)>(workFileTables); }

std::uint32_t count_row_nodes() { return count_records<sizeof(RowNode)>(workFileNodes); }

void append_value_row(std::int16_t type, std::int16_t count, const double* row) {
  if (workFileError) return;
  if (!value_type_ok(type, count)) {
    workFileError = 1;
    return;
  }
  const int file = fileOfValueType[type];
  WorkImage* image = store.image(file);
  if (!image || !put_bytes(file, *image, image->size(), row, static_cast<std::size_t>(count) * sizeof(double))) {
    workFileError = 1;
  }
}

void write_value_row(std::int16_t type, std::int32_t r, std::int16_t count, const double* row) {
  if (workFileError) return;
  if (!value_type_ok(type, count) || r < 1) {
    workFileError = 1;
    return;
  }
  const int file = fileOfValueType[type];
  WorkImage* image = store.image(file);
  const std::size_t width = static_cast<std::size_t>(count) * sizeof(double);
  if (!image || !put_bytes(file, *image, static_cast<std::size_t>(r - 1) * width, row, width)) {
    workFileError = 1;
  }
}

int read_value_row(std::int16_t type, std::int16_t count, double* buffer, std::int32_t r) {
  if (workFileError) return 0;
  if (count <= 0) return 0;
  // A row read fills the buffer; every other outcome leaves zeros in it.
  if (r > 0 && value_type_ok(type, count)) {
    if (const WorkImage* image = store.image(fileOfValueType[type])) {
      const std::size_t width = static_cast<std::size_t>(count) * sizeof(double);
      const std::size_t offset = static_cast<std::size_t>(r - 1) * width;
      if (image->read(offset, buffer, width)) return 1;
    }
  }
  std::fill(buffer, buffer + count, 0.0);
  return r == 0 ? 1 : 0;
}

void set_work_file_write_hook(WorkFileWriteHook hook) { store.hook = std::move(hook); }
