// The record images of a template's files: the definition file (the
// template name with ".N": record 0 with the counts, the input definitions,
// one separating record, the result definitions), the text index (".I" and
// the language number) whose entries place each template text in the text
// file (".D" and the language number), and the user template (".Q3N").
#pragma once

#include <cstdint>

#pragma pack(push, 2)

// Record 0 of a ".N" file. Records 1 .. resultStart - 2 are input
// definitions, record resultStart - 1 separates them from the result
// definitions, records resultStart .. recordCount - 1.
struct TemplateHeaderRecord {
  std::uint16_t reserved0;
  std::uint16_t recordCount;  // 2: e, one past the last result definition
  std::uint16_t textCount;    // 4: entries of the text index
  std::uint16_t resultStart;  // 6: c
  std::uint8_t reserved8[8];
  std::int32_t rootNameNumber;  // 16: the root's name, also the title of the result definition root
  std::uint8_t reserved20[2];
  std::int16_t resultRootShape;  // 22: 0 the result definition root is a chart node, else a table node
};
static_assert(sizeof(TemplateHeaderRecord) == 24);

// One input definition (also the first 24 bytes of a user-template record).
struct TemplateRecord {
  std::int16_t kind;
  std::uint8_t key[8];
  std::int16_t listKind;
  std::uint8_t unread12[4];
  std::int32_t nameNumber;  // 16: a template text unless listKind is 0
  std::uint8_t rootType;    // 20: the root-type byte
  std::uint8_t unread21;
  std::int16_t structureAllowed;  // 22
};
static_assert(sizeof(TemplateRecord) == 24);

// One result definition.
struct ResultDefinitionRecord {
  std::int16_t group;  // 19..27
  std::uint8_t key[6];
  std::uint8_t periodTable;  // 8
  std::uint8_t yearTable;    // 9: also the graph record of a chart node
  std::int16_t titleList;    // 10
  std::uint8_t unread12[4];
  std::int32_t titleNumber;  // 16
  std::uint8_t rootCode;     // 20: 50..57 names resultGroupNodes[code - 50]
  std::uint8_t unread21;
  std::int16_t shape;  // 22: 0 chart node (graph data), non-zero table node
};
static_assert(sizeof(ResultDefinitionRecord) == 24);

// Entry i of a text index: where template text i lies in the text file.
struct TextIndexEntry {
  std::uint8_t unread0[4];
  std::int32_t position;  // 4
  std::uint16_t length;   // 8: bytes, the terminating zero included (at most 256)
};
static_assert(sizeof(TextIndexEntry) == 10);

inline constexpr int maxTemplateTextLength = 256;
inline constexpr int maxTemplateBaseName = 15;

// The records of a user template (".Q3N") and of section C of a project
// file, 86 bytes each: record 0 is the head, record 1 is empty (not read),
// records 2 .. itemCount + 1 are items.
struct TemplateFileHead {
  std::uint8_t unread0[2];
  std::uint16_t itemCount;  // 2
  std::uint8_t unread4[4];
  std::int16_t templateKind;  // 8: the built-in template extended, 1..20 (its caption is text 338 + it)
  std::uint8_t unread10[14];
  char description[62];  // 24, zero-terminated; the rest zero
};
static_assert(sizeof(TemplateFileHead) == 86);

struct TemplateFileItem {
  TemplateRecord definition;  // listKind 0: a user item; 4: an optional item the project uses
  char name[62];              // 24: at most 60 characters, zero-terminated; the rest zero
};
static_assert(sizeof(TemplateFileItem) == 86);

inline constexpr int templateFileRecordSize = 86;

#pragma pack(pop)
