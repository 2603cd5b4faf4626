// Resource modules: string lists, window layouts, menus, tool bars, fonts,
// colours, icons and key bindings, read by module and name. The file format
// is our own readable text (docs/resource-format.md). Texts are UTF-8 in the
// files and come out as bytes of the program's ANSI code page.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// One resource as parsed from its file: a kind ("strings", "window",
// "menu", ...), a name, attributes in file order and child entries.
// Inside a string list each child is one entry: its kind is the entry's
// index and its name the entry's text.
struct ResNode {
  std::string kind;
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // values in the ANSI code page
  std::vector<ResNode> children;
  int line = 0;  // line in the source file, for messages

  // The value of an attribute, or fallback when it is missing.
  const std::string& attribute(const std::string& key, const std::string& fallback = emptyValue) const;
  bool hasAttribute(const std::string& key) const;
  // The first child of a kind with a name, or null.
  const ResNode* child(const std::string& kind, const std::string& name) const;
  static const std::string emptyValue;
};

// One module of a parsed file: its name and its resources in file order.
struct ResModule {
  std::string name;
  int line = 0;
  std::vector<ResNode> resources;
};

// An opened resource file; it holds one or more modules.
struct ResFile;
// A loaded resource (a string list, a window layout, ...).
struct ResHandle;

// The folder in which modules are found by name: module "q3_strings" is the
// file "q3_strings.res" there, found without regard to letter case.
void Res_SetModuleFolder(const char* folder);
const std::string& Res_ModuleFolder();

// Opens and parses a resource file and makes its modules known by name
// (until Res_CloseFile). Null when it cannot be read or is damaged;
// Res_LastErrorText then names the file and the line.
ResFile* Res_OpenFile(const char* path);
// The same for a file's bytes held in memory; name is used in messages.
ResFile* Res_OpenMemory(const std::string& bytes, const char* name);
// Resources already loaded from the file stay valid.
void Res_CloseFile(ResFile* file);
const char* Res_LastErrorText();

// Loads a resource of a module: from the most recently opened file that
// holds the module, else from the module folder. Module and resource names
// match without regard to letter case. Null when the module or the resource
// is missing or damaged (Res_LastErrorText says which).
ResHandle* Res_LoadResource(const char* module, const char* name);
ResHandle* Res_Duplicate(const ResHandle* resource);
void Res_Free(ResHandle* resource);  // accepts null

// Entry index of a string list; null when the list has no such entry (or
// the resource is not a string list).
const char* Res_ListString(const ResHandle* list, int index);
// One past the highest index of a string list; 0 for any other resource.
int Res_ListCount(const ResHandle* list);

// The parsed definition behind a loaded resource (for the GUI part), its
// texts in the ANSI code page. Valid while the handle lives.
const ResNode* Res_Definition(const ResHandle* resource);

// Highest index a string-list entry may have.
constexpr int resMaxListIndex = 65535;

// Parses resource text held in memory (file name used in messages only).
// The result keeps the texts as the file has them (UTF-8). Returns false
// with a message "FILE:LINE: what is wrong".
bool parse_resource_text(const std::string& text, const std::string& fileName, std::vector<ResModule>* modules,
                         std::string* error);
// The same result as pairs of module name and resources.
bool parse_resource_text(const std::string& text, const std::string& fileName,
                         std::vector<std::pair<std::string, std::vector<ResNode>>>* modules, std::string* error);
// Module and resource names compare without regard to ASCII letter case.
bool res_same_name(const std::string& a, const std::string& b);
