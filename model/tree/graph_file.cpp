// Reading records of the graph definitions file.
#include <cstring>
#include <string>

#include "model/folders.h"
#include "model/tree/graph_definition.h"
#include "toolkit/core/core.h"

namespace {

// One stream serves all three functions, so a read works only between a successful open and the
// next close.
CoreStream* graphStream = nullptr;

}  // namespace

int open_graph_file() {
  // Frees a stream left open by an earlier call, which the assignment below would otherwise leak.
  close_graph_file();
  const std::string folder = paths.serverFolder;
  std::string path = Core_FindFileNoCase(folder, graphFileName);
  if (path.empty()) return 0;
  graphStream = Core_StreamCreate(path.c_str());
  if (!graphStream) return 0;
  if (!Core_StreamOpen(graphStream, 0, 0)) {
    Core_StreamFree(graphStream);
    graphStream = nullptr;
    return 0;
  }
  return 1;
}

int read_graph_record(int n, unsigned char* buffer) {
  if (!graphStream || !buffer || n < 1 || n > maxGraphRecords) return 0;
  const std::int64_t position = static_cast<std::int64_t>(n - 1) * graphRecordSize;
  // The whole record must lie in the file: record 3 starts at 2 x 1594 = 3188, so the file needs
  // at least 4782 bytes.
  if (position + graphRecordSize > Core_StreamSize(graphStream)) return 0;
  if (!Core_StreamSeek(graphStream, position)) return 0;
  // A record that cannot be read whole leaves the caller's buffer as it was.
  unsigned char record[graphRecordSize];
  if (Core_StreamRead(graphStream, record, graphRecordSize) != static_cast<std::size_t>(graphRecordSize)) return 0;
  std::memcpy(buffer, record, graphRecordSize);
  return 1;
}

void close_graph_file() {
  if (!graphStream) return;
  Core_StreamClose(graphStream);
  Core_StreamFree(graphStream);
  // With the pointer null, a second close does nothing.
  graphStream = nullptr;
}
