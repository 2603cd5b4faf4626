// Resource modules: string lists, window layouts, menus, tool bars, fonts,
// colours, icons and key bindings, read by module and name. The file format
// is our own readable text (docs/resource-format.md). Texts are UTF-8 in the
// files and come out as bytes of the program's ANSI code page.
#pragma once

#include <string>
#include <utility>
#include <vector>

// One resource as parsed from its file: a kind ("strings", "window",
// "menu", ...), a name, attributes in file order and child entries.
struct ResNode {
  std::string kind;
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // values in the ANSI code page
  std::vector<ResNode> children;
  int line = 0;  // line in the source file, for messages

  // The value of an attribute, or fallback when it is missing.
  const std::string& attribute(const std::string& key, const std::string& fallback = emptyValue) const;
  bool hasAttribute(const std::string& key) const;
  static const std::string emptyValue;
};

// An opened resource file; it holds one or more modules.
struct ResFile;
// A loaded resource (a string list, a window layout, ...).
struct ResHandle;

// The folder in which modules are found by name: module "q3_strings" is the
// file "q3_strings.res" there, found without regard to letter case.
void Res_SetModuleFolder(const char* folder);

// Opens and parses a resource file and makes its modules known by name.
// Null when it cannot be read or is damaged; Res_LastErrorText then names
// the file and the line.
ResFile* Res_OpenFile(const char* path);
void Res_CloseFile(ResFile* file);
const char* Res_LastErrorText();

// Loads a resource of a module (from an opened file, else from the module
// folder). Null when the module or the resource is missing or damaged.
ResHandle* Res_LoadResource(const char* module, const char* name);
ResHandle* Res_Duplicate(const ResHandle* resource);
void Res_Free(ResHandle* resource);

// Entry index of a string list; null when the list has no such entry.
const char* Res_ListString(const ResHandle* list, int index);
// One past the highest index of a string list.
int Res_ListCount(const ResHandle* list);

// The parsed definition behind a loaded resource (for the GUI part).
const ResNode* Res_Definition(const ResHandle* resource);

// Parses resource text held in memory (file name used in messages only).
// Returns false with a message naming the file and the line.
bool parse_resource_text(const std::string& text, const std::string& fileName,
                         std::vector<std::pair<std::string, std::vector<ResNode>>>* modules,
                         std::string* error);
