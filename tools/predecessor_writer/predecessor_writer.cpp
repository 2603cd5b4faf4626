/*
 * Builds the two files of a predecessor pair in memory and writes them to disk. The head is one
 * string of fixed size that the setters patch at byte offsets, and the values are a table of
 * floats that value_bytes joins into one block. The setters ignore a place out of range, so a
 * caller that wants an error has to check first, as the description parser does. The demonstration
 * pair is a default image with its description parsed over it.
 */
#include "tools/predecessor_writer/predecessor_writer.h"

#include <algorithm>
#include <cstring>
#include <fstream>

// The setters check their offsets against predecessorHeadSize and not against the string, so head
// has to keep this length.
PredecessorPairImage::PredecessorPairImage() : head(static_cast<std::size_t>(predecessorHeadSize), '\0') {
  set_u8(predecessor_head::periodsPerYear, 1);
  set_u8(predecessor_head::constructionYears, 1);
  set_f32(predecessor_head::valueA, 1.0);
  set_f32(predecessor_head::valueB, 1.0);
}

void PredecessorPairImage::set_text(int offset, const std::string& text) {
  if (offset < 0 || offset >= predecessorHeadSize) return;
  // A field near the end of the head gets only the bytes that are left, at least one after the
  // check above.
  const std::size_t room = std::min<std::size_t>(predecessorTextSize, head.size() - static_cast<std::size_t>(offset));
  std::memset(head.data() + offset, 0, room);
  const std::size_t length =
      std::min<std::size_t>({text.size(), static_cast<std::size_t>(predecessorMaxTextLength), room - 1});
  head[static_cast<std::size_t>(offset)] = static_cast<char>(length);
  std::memcpy(head.data() + offset + 1, text.data(), length);
}

void PredecessorPairImage::set_u8(int offset, int value) {
  if (offset < 0 || offset >= predecessorHeadSize) return;
  head[static_cast<std::size_t>(offset)] = static_cast<char>(value);
}

void PredecessorPairImage::set_i16(int offset, int value) {
  if (offset < 0 || offset + 2 > predecessorHeadSize) return;
  const auto v = static_cast<std::int16_t>(value);
  // memcpy works at any offset, where a write through a cast pointer would need an aligned one.
  // The bytes go out in the machine's own order.
  std::memcpy(head.data() + offset, &v, sizeof v);
}

void PredecessorPairImage::set_f32(int offset, double value) {
  if (offset < 0 || offset + 4 > predecessorHeadSize) return;
  const auto v = static_cast<float>(value);
  std::memcpy(head.data() + offset, &v, sizeof v);
}

void PredecessorPairImage::set_value(int record, int index, double value) {
  if (record < 1 || record > predecessorRecordCount || index < 0 || index >= predecessorRecordValues) return;
  values[static_cast<std::size_t>(record - 1)][static_cast<std::size_t>(index)] = static_cast<float>(value);
}

void PredecessorPairImage::set_values(int record, int first, std::initializer_list<double> list) {
  int index = first;
  for (double v : list) set_value(record, index++, v);
}

// The loan counts from 0 and the step from 1, so only the step is reduced for the offsets.
void PredecessorPairImage::set_rate_step(int loan, int step, double rate, int firstYear, int lastYear) {
  const int record = predecessor_head::loan_record(loan);
  set_f32(record + predecessor_loan::step_rate(step - 1), rate);
  set_i16(record + predecessor_loan::step_first_year(step - 1), firstYear);
  set_i16(record + predecessor_loan::step_last_year(step - 1), lastYear);
}

std::string PredecessorPairImage::value_bytes() const {
  std::string bytes(static_cast<std::size_t>(predecessorValueSize), '\0');
  for (std::size_t n = 0; n < values.size(); ++n) {
    // Record n starts at (n - 1) x predecessorRecordSize. That size must not exceed one row of
    // floats, or the copy would read past the row.
    std::memcpy(bytes.data() + n * predecessorRecordSize, values[n].data(), predecessorRecordSize);
  }
  return bytes;
}

namespace {

bool write_file(const std::string& path, const std::string& bytes, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the test after it also sees a write that fails only then. A
  // file that could not be opened fails the same test.
  out.close();
  if (out) return true;
  if (error) *error = "cannot write " + path;
  return false;
}

}  // namespace

// The value file is tried only when the head file was written. If the value file then fails, the
// new head file stays on disk.
bool write_predecessor_pair(const PredecessorPairImage& image, const std::string& headPath, std::string* error) {
  return write_file(headPath, image.head, error) &&
         write_file(predecessor_value_path(headPath), image.value_bytes(), error);
}

PredecessorPairImage demo_predecessor_pair() {
  PredecessorPairImage image;
  std::string error;
  parse_predecessor_description(demo_predecessor_description(), &image, &error);
  return image;
}
