// The date of every record and file: day, month and year packed into four
// bytes (day, month, year low byte, year high byte), and the planning period
// made of two such dates. Both lie in project files as they lie in memory.
#pragma once

#include <cstdint>

#pragma pack(push, 2)

struct PackedDate {
  std::int8_t day = 0;    // 1..31
  std::int8_t month = 0;  // 1..12; 0 = no date
  std::int16_t year = 0;  // the year in full, 0..2200

  // The value as one integer: year x 65536 + month x 256 + day. 0 = no date.
  constexpr std::int32_t value() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(year)) << 16 |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(month)) << 8 |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(day)));
  }
  static constexpr PackedDate from_value(std::int32_t v) {
    PackedDate d;
    d.day = static_cast<std::int8_t>(v & 0xff);
    d.month = static_cast<std::int8_t>((v >> 8) & 0xff);
    d.year = static_cast<std::int16_t>((static_cast<std::uint32_t>(v) >> 16) & 0xffff);
    return d;
  }
  static constexpr PackedDate make(int day, int month, int year) {
    PackedDate d;
    d.day = static_cast<std::int8_t>(day);
    d.month = static_cast<std::int8_t>(month);
    d.year = static_cast<std::int16_t>(year);
    return d;
  }
  constexpr bool isNone() const { return month == 0; }
  friend constexpr bool operator==(const PackedDate& a, const PackedDate& b) {
    return a.day == b.day && a.month == b.month && a.year == b.year;
  }
};
static_assert(sizeof(PackedDate) == 4, "PackedDate is four bytes in every file");

// One planning period. Entry 0 of a project's table is the day before the
// horizon, entries 1..periodCount the periods, then one 12-month period after.
struct PeriodEntry {
  PackedDate start;         // first day of the period's first month
  PackedDate end;           // last day of the period's last month
  std::uint8_t months = 0;  // length in months
  std::uint8_t reserved = 0;
};
static_assert(sizeof(PeriodEntry) == 10, "PeriodEntry is ten bytes in project files");

#pragma pack(pop)
