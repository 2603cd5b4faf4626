// Expected record images written byte by byte at documented offsets, so a
// test compares a record with its file layout and not with its own struct.
#pragma once

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

class ByteImage {
 public:
  // size bytes of the given value (constructors start from 1).
  explicit ByteImage(std::size_t size, std::uint8_t fill = 1) : bytes_(size, fill) {}

  ByteImage& u8(std::size_t offset, int v) { return put(offset, static_cast<std::uint8_t>(v)); }
  ByteImage& i16(std::size_t offset, int v) { return put(offset, static_cast<std::int16_t>(v)); }
  ByteImage& i32(std::size_t offset, std::int32_t v) { return put(offset, v); }
  ByteImage& f32(std::size_t offset, float v) { return put(offset, v); }
  ByteImage& f64(std::size_t offset, double v) { return put(offset, v); }
  // day, month, year of a packed date
  ByteImage& date(std::size_t offset, int day, int month, int year) {
    u8(offset, day);
    u8(offset + 1, month);
    return i16(offset + 2, year);
  }
  // count bytes of one value
  ByteImage& fill(std::size_t offset, std::size_t count, std::uint8_t v) {
    std::memset(bytes_.data() + offset, v, count);
    return *this;
  }
  // a text and its terminator; the bytes after it stay as they are
  ByteImage& text(std::size_t offset, const std::string& s) {
    std::memcpy(bytes_.data() + offset, s.c_str(), s.size() + 1);
    return *this;
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  // Empty when the record's bytes equal the image; else the differing
  // offsets with both values.
  std::string differences(const void* record, std::size_t size) const {
    std::ostringstream out;
    if (size != bytes_.size()) out << "size " << size << " != " << bytes_.size() << "; ";
    const auto* actual = static_cast<const std::uint8_t*>(record);
    int shown = 0;
    for (std::size_t i = 0; i < size && i < bytes_.size(); ++i) {
      if (actual[i] != bytes_[i] && shown++ < 20) {
        out << "offset " << i << ": " << int(actual[i]) << " != expected " << int(bytes_[i]) << "; ";
      }
    }
    return out.str();
  }

 private:
  template <class T>
  ByteImage& put(std::size_t offset, T v) {
    std::memcpy(bytes_.data() + offset, &v, sizeof v);
    return *this;
  }
  std::vector<std::uint8_t> bytes_;
};
