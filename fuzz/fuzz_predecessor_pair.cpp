// Predecessor file pairs: any bytes are imported into a project or refused
// with a result code, and never crash the import.
//
// The first byte chooses how the rest becomes the pair: even, the head file
// and the value file cut or filled with zeros to their exact sizes, so that
// the fuzzer works on their contents; odd, the rest split after at most
// 3148 bytes as it stands, so that sizes vary too. The template comes from
// $VARNOK_SERVER_DIR, else from the server folder the build writes. The
// pair is written into a folder of its own in $TMPDIR, removed at the end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "fuzz/fuzz_setup.h"
#include "shell/predecessor/predecessor_import.h"
#include "shell/predecessor/predecessor_pair.h"

namespace {

constexpr int slot = 0;
std::string headPath;

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  set_up_fuzz_slot(slot);
  const std::string folder = make_fuzz_folder("varnok-fuzz-pair");
  if (folder.empty()) std::abort();
  headPath = folder + "/PAIR";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string head = rest.substr(0, predecessorHeadSize);
  std::string values = rest.size() > head.size() ? rest.substr(head.size()) : std::string();
  if ((data[0] & 1) == 0) {
    head.resize(static_cast<std::size_t>(predecessorHeadSize), '\0');
    values.resize(static_cast<std::size_t>(predecessorValueSize), '\0');
  }
  write_file(headPath, head);
  write_file(predecessor_value_path(headPath), values);
  import_predecessor_project(headPath.c_str(), slot);
  free_slot_data(0, slot);
  reset_slot(slot);
  return 0;
}
