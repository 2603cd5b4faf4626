// The character tables "UPPER.DAT": one 256-byte upper-case mapping per
// language (record n at (n - 1) x 256, 40 records), from
// resources/character_tables/upper.txt. Every record starts as the identity;
//   record N            starts the record of language N (or N-M for several)
//   map A[-B] C         maps the bytes A..B to C, C + 1, ...
//   same N              makes the current records copies of record N
#include <array>
#include <filesystem>
#include <iostream>

#include "tools/resgen/generator.h"
#include "tools/resgen/source_lines.h"

namespace fs = std::filesystem;

namespace {

constexpr int recordCount = 40;

// The search starts at the second character, so a dash in first place is not taken as the
// separator. "3-7" gives 3 and 7, and "5" gives 5 and 5. The order of the two ends is left to the
// callers to check.
bool parse_range(const std::string& word, long* first, long* last) {
  const std::size_t dash = word.find('-', 1);
  if (dash == std::string::npos) {
    if (!parse_integer(word, first)) return false;
    *last = *first;
    return true;
  }
  return parse_integer(word.substr(0, dash), first) && parse_integer(word.substr(dash + 1), last);
}

bool generate_character_tables(const GeneratorContext& context) {
  const fs::path source = fs::path(context.resourceFolder) / "character_tables" / "upper.txt";
  SourceFile file;
  if (!file.load(source.string())) return false;
  // Both arrays have one element more than there are records, so that a record's number is its
  // index; element 0 is not written to the file.
  std::array<std::array<unsigned char, 256>, recordCount + 1> records{};
  std::array<bool, recordCount + 1> given{};
  for (auto& record : records) {
    for (int i = 0; i < 256; ++i) record[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
  }
  // An empty range means that no record has been started. map and same ask for last >= first, so
  // before the first record statement they end in the general error below.
  long first = 0, last = -1;
  for (const SourceLine& line : file.lines) {
    const auto& w = line.tokens;
    const std::string& statement = w[0].value;
    if (statement == "record" && w.size() == 2) {
      if (!parse_range(w[1].value, &first, &last) || first < 1 || last > recordCount || first > last) {
        return file.fail(line, "records are numbered 1 to 40");
      }
      for (long n = first; n <= last; ++n) {
        if (given[static_cast<std::size_t>(n)])
          return file.fail(line, "record " + std::to_string(n) + " is given twice");
        given[static_cast<std::size_t>(n)] = true;
      }
    } else if (statement == "map" && (w.size() == 3) && last >= first) {
      long from, to, target;
      // The last target is checked as well as the first: "map 97-122 65" ends at 65 + 25 = 90,
      // while "map 200-255 210" would end at 265 and is refused.
      if (!parse_range(w[1].value, &from, &to) || !parse_integer(w[2].value, &target) || from < 0 || to > 255 ||
          from > to || target < 0 || target + (to - from) > 255) {
        return file.fail(line, "expected: map BYTE[-BYTE] BYTE, bytes 0 to 255");
      }
      for (long n = first; n <= last; ++n) {
        for (long b = from; b <= to; ++b) {
          records[static_cast<std::size_t>(n)][static_cast<std::size_t>(b)] =
              static_cast<unsigned char>(target + b - from);
        }
      }
    } else if (statement == "same" && w.size() == 2 && last >= first) {
      long other;
      // The source must lie below the whole current range, so the loop does not copy from a record
      // it is writing.
      if (!parse_integer(w[1].value, &other) || other < 1 || other >= first) {
        return file.fail(line, "a record can be a copy of an earlier record only");
      }
      // The copy replaces all 256 bytes: map lines given before it for these records are lost, and
      // those after it change the copy.
      for (long n = first; n <= last; ++n)
        records[static_cast<std::size_t>(n)] = records[static_cast<std::size_t>(other)];
    } else {
      return file.fail(line, "expected: record N[-M], map A[-B] C or same N");
    }
  }
  std::string bytes;
  for (int n = 1; n <= recordCount; ++n) {
    // A language whose mapping is the plain identity still needs its record line; a gap stops the
    // step before anything is written.
    if (!given[static_cast<std::size_t>(n)]) {
      std::cerr << source.string() << ": record " << n << " is missing\n";
      return false;
    }
    bytes.append(reinterpret_cast<const char*>(records[static_cast<std::size_t>(n)].data()), 256);
  }
  if (!write_generated_file((fs::path(context.serverFolder) / "UPPER.DAT").string(), bytes)) return false;
  std::cout << "character tables: " << recordCount << " records\n";
  return true;
}

// Nothing else here calls the function; this object hands it over under its name.
const GeneratorStep step("character tables", 20, generate_character_tables);

}  // namespace
