// The 262-byte header at the start of every project file, and the facts of
// the format that its reader and writer share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 2)

struct ProjectFileHeader {
  char marker[9];  // "screen 3.", not terminated
  char version;    // '0' .. '4'
  std::uint8_t reserved10[10];
  std::uint32_t fileSize;  // 20
  std::uint8_t reserved24[20];
  std::uint32_t sectionCStart;  // 44: 0 = no user-template records
  std::uint32_t sectionBLast;   // 48: the last byte before section B
  std::uint32_t sectionAStart;  // 52: also the end of section B
  std::uint32_t sectionAEnd;    // 56: one past the last item record
  std::uint8_t reserved60;
  char templateFile[50];  // 61: zero-terminated; its part before the first '.' is the template
  std::uint8_t reserved111;
  std::int16_t extraRecords;  // 112: 1 = section C holds the user template's records
  char userTemplate[148];     // 114: zero-terminated file name of that user template
};
static_assert(sizeof(ProjectFileHeader) == 262);

#pragma pack(pop)

inline constexpr char projectFileMarker[] = "screen 3.";
inline constexpr std::size_t projectFileMarkerLength = 9;
inline constexpr char projectFileVersion = '4';  // the version the writer writes
inline constexpr std::size_t itemRecordSize = 86;
// The largest project file read. The largest project the program can make
// (every kind of item by the thousand, over 255 periods) needs far less;
// a larger size field marks a damaged or foreign file, refused before it
// is read.
inline constexpr std::uint64_t maxProjectFileSize = std::uint64_t{256} << 20;
inline constexpr std::size_t maxUserNameLength = 60;
inline constexpr std::size_t maxTemplateFileName = 49;  // characters of the name at 61
inline constexpr char builtInTemplateLetter = 'Q';      // the first letter of "Q3_IND"

// True when the header begins with "screen 3.".
bool has_project_file_marker(const ProjectFileHeader& header);
// The text of a fixed header field: up to its terminator, at most width - 1
// characters.
std::string header_text(const char* field, std::size_t width);
