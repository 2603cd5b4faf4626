// Project files: any bytes are read or refused with a result code; a file
// that is read is written, and what the writer writes reads back and is
// written again byte for byte the same, from the first writing on; and
// what is read is calculated, so that what the reader lets through is also
// what the calculation can take.
//
// The templates come from the server folder: $VARNOK_SERVER_DIR, else the
// one the build writes. The size field of the header is made right first,
// so that the fuzzer gets past that check.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "fuzz/fuzz_setup.h"
#include "engine/calc_run.h"
#include "engine/items/product_rows.h"
#include "engine/items/share_tree.h"
#include "model/folders.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "toolkit/core/core.h"

namespace {

constexpr int slot = 0;
// The calculation stays cheap: a silent run whose store is kept in memory
// (as a switching step keeps it), of horizons of at most this many periods.
constexpr int maxCalculatedPeriods = 40;

void empty_slot() {
  ProjectData& data = slots[slot].data;
  free_slot_data(0, slot);
  free_item_chain(0, &data.templateRoot, slot);
  free_result_tree(0, &data.resultTemplateRoot, slot);
  free_result_tree(0, &data.resultRoot, slot);
  reset_slot(slot);
}

int read(const std::string& bytes) {
  std::string name;
  return read_project_bytes(bytes, &name, slot);
}

void calculate() {
  if (slots[slot].data.periodCount() > maxCalculatedPeriods) return;
  if (build_result_tree(20, 3, slot) != 1) return;
  calcMode = calcSwitchingStep;
  run_project_calculation(slot);
  calcMode = calcWithProgress;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  set_up_fuzz_slot(slot);
  // A derived product's share tree is recomputed, as in the program.
  set_share_tree_recompute(recompute_share_tree);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.size() >= 24) {
    const auto length = static_cast<std::uint32_t>(bytes.size());
    std::memcpy(bytes.data() + 20, &length, sizeof length);
  }
  const int result = read(bytes);
  if (result != 0 && result != 3 && result != 4 && result != 7) __builtin_trap();
  if (result == 0) {
    // A file read is written; what is written reads back and is written
    // again the same, from the first writing on: the reader takes what
    // the file leaves open (a cost-centre path that names no centre) as
    // the writer will write it, so that a save changes nothing.
    const std::string first = project_file_bytes(slot);
    empty_slot();
    if (read(first) != 0) __builtin_trap();
    const std::string second = project_file_bytes(slot);
    empty_slot();
    if (read(second) != 0) __builtin_trap();
    const std::string third = project_file_bytes(slot);
    if (second != first || third != second) {
      if (const char* debug = std::getenv("FUZZ_DEBUG_DIR")) {
        for (const auto& [name, text] : {std::pair{"/w1", &first}, std::pair{"/w2", &second}, std::pair{"/w3", &third}}) {
          if (FILE* f = std::fopen((std::string(debug) + name).c_str(), "wb")) {
            std::fwrite(text->data(), 1, text->size(), f);
            std::fclose(f);
          }
        }
      }
      __builtin_trap();
    }
    calculate();
  }
  empty_slot();
  return 0;
}
