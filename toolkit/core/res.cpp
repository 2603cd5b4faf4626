// Resource files, modules and loaded resources.
#include "toolkit/core/res.h"

#include "toolkit/core/codepage.h"
#include "toolkit/core/core.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

// The path serves error messages; the modules hold the parsed resources in UTF-8, as the file has
// them.
struct ResFile {
  std::string path;
  std::vector<ResModule> modules;
};

// A loaded resource owns a full copy of its definition, so it outlives the file it came from and
// any reload of that file.
struct ResHandle {
  ResNode node;  // texts in the ANSI code page
  // For a string list: position in node.children of entry i, or -1.
  std::vector<int> entryAt;
};

namespace {

std::string moduleFolder;
// Replaced by the next failure, so it has to be read right after the call that failed.
std::string lastError;
// Files opened by Res_OpenFile, in the order they were opened.
std::vector<ResFile*> openFiles;

// Module files of the module folder, parsed once and kept; a file that
// changed on disk is read again.
struct CachedModuleFile {
  ResFile file;
  struct timespec modified {};
  off_t size = 0;
};
// Keyed by the path as the file is named on disk, so differently cased requests share one entry. A
// pointer into an entry holds only until that entry is reloaded or the folder is set again.
std::map<std::string, std::unique_ptr<CachedModuleFile>> folderCache;

// The first module of that name wins; the result points into file and is valid as long as file is.
const ResModule* find_module(const ResFile& file, const std::string& module) {
  for (const ResModule& m : file.modules) {
    if (res_same_name(m.name, module)) return &m;
  }
  return nullptr;
}

const ResNode* find_resource(const ResModule& module, const std::string& name) {
  for (const ResNode& r : module.resources) {
    if (res_same_name(r.name, name)) return &r;
  }
  return nullptr;
}

// Goes down the whole tree but leaves kinds and attribute names alone; make_handle and entry_index
// still read the kind afterwards.
void convert_texts(ResNode* node) {
  node->name = utf8_to_ansi(node->name);
  for (auto& kv : node->attributes) kv.second = utf8_to_ansi(kv.second);
  for (ResNode& child : node->children) convert_texts(&child);
}

// The index of a string-list entry; the reader has checked that it is a
// number from 0 to resMaxListIndex.
int entry_index(const ResNode& entry) {
  // The digits of the kind form the number: "12" gives 1, then 1 * 10 + 2 = 12.
  int value = 0;
  for (char c : entry.kind) value = value * 10 + (c - '0');
  return value;
}

ResHandle* make_handle(const ResNode& definition) {
  // The definition is copied before conversion, so the parsed module stays in UTF-8 and a second
  // load does not convert its texts twice.
  auto* handle = new ResHandle{definition, {}};
  convert_texts(&handle->node);
  if (handle->node.kind == "strings") {
    // Every index appears once, so the table is unambiguous.
    int count = 0;
    // The table is as long as the highest index plus one. Entries 0 and 3 give four slots, {0, -1,
    // -1, 1}, where -1 marks an index without an entry.
    for (const ResNode& entry : handle->node.children) count = std::max(count, entry_index(entry) + 1);
    handle->entryAt.assign(static_cast<std::size_t>(count), -1);
    for (std::size_t i = 0; i < handle->node.children.size(); ++i) {
      handle->entryAt[static_cast<std::size_t>(entry_index(handle->node.children[i]))] = static_cast<int>(i);
    }
  }
  return handle;
}

bool read_resource_file(const std::string& path, ResFile* file) {
  std::string bytes;
  if (!read_whole_file(path, &bytes)) {
    // errno is read directly after the failed read, before another library call can change it.
    lastError = path + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  file->path = path;
  return parse_resource_text(bytes, path, &file->modules, &lastError);
}

// The parsed module file of a module in the module folder, or null.
const ResFile* module_file(const std::string& module) {
  if (moduleFolder.empty()) {
    lastError = "module " + module + " not found: no module folder is set";
    return nullptr;
  }
  std::string path = Core_FindFileNoCase(moduleFolder, module + ".res");
  if (path.empty()) {
    lastError = "module " + module + " not found: there is no file " + module + ".res in " + moduleFolder;
    return nullptr;
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    lastError = path + ": cannot be read (" + std::strerror(errno) + ")";
    return nullptr;
  }
  // For a path not seen before this creates an empty entry, which is filled below or erased when
  // reading fails.
  auto& cached = folderCache[path];
  // Size and modification time, down to the nanosecond, must both match for the kept copy to be
  // used.
  if (cached && cached->size == info.st_size && cached->modified.tv_sec == info.st_mtim.tv_sec &&
      cached->modified.tv_nsec == info.st_mtim.tv_nsec) {
    return &cached->file;
  }
  auto fresh = std::make_unique<CachedModuleFile>();
  if (!read_resource_file(path, &fresh->file)) {
    // Drops the outdated copy as well, so old contents are not served for a file that no longer
    // parses. The reference cached is dead after this, hence the immediate return.
    folderCache.erase(path);
    return nullptr;
  }
  // These values were taken before the file was read. If it changes in between, the next call sees
  // a difference and reads it again.
  fresh->modified = info.st_mtim;
  fresh->size = info.st_size;
  cached = std::move(fresh);
  return &cached->file;
}

}  // namespace

void Res_SetModuleFolder(const char* folder) {
  moduleFolder = folder ? folder : "";
  // Entries of the old folder are dropped; loaded resources are unaffected because they hold
  // copies.
  folderCache.clear();
}

const std::string& Res_ModuleFolder() { return moduleFolder; }

ResFile* Res_OpenFile(const char* path) {
  if (!path) {
    lastError = "no file name given";
    return nullptr;
  }
  auto file = std::make_unique<ResFile>();
  // A file that fails to parse is freed here and never enters openFiles.
  if (!read_resource_file(path, file.get())) return nullptr;
  openFiles.push_back(file.get());
  // Ownership passes to the caller, who gives it back through Res_CloseFile; openFiles keeps a
  // plain pointer.
  return file.release();
}

ResFile* Res_OpenMemory(const std::string& bytes, const char* name) {
  auto file = std::make_unique<ResFile>();
  file->path = name ? name : "(memory)";
  if (!parse_resource_text(bytes, file->path, &file->modules, &lastError)) return nullptr;
  openFiles.push_back(file.get());
  return file.release();
}

void Res_CloseFile(ResFile* file) {
  if (!file) return;
  // The pointer leaves the list before the file is deleted, otherwise the next load would follow
  // it into freed memory.
  openFiles.erase(std::remove(openFiles.begin(), openFiles.end(), file), openFiles.end());
  delete file;
}

const char* Res_LastErrorText() { return lastError.c_str(); }

// Searches the opened files from the newest to the oldest, then the module folder, so an opened
// file can override a module there.
ResHandle* Res_LoadResource(const char* module, const char* name) {
  if (!module || !name) {
    lastError = "no module or resource name given";
    return nullptr;
  }
  const ResModule* found = nullptr;
  std::string where;
  for (auto it = openFiles.rbegin(); it != openFiles.rend() && !found; ++it) {
    found = find_module(**it, module);
    if (found) where = (*it)->path;
  }
  if (!found) {
    const ResFile* file = module_file(module);
    if (!file) return nullptr;
    found = find_module(*file, module);
    where = file->path;
    if (!found) {
      lastError = where + ": holds no module " + module;
      return nullptr;
    }
  }
  // The first module found decides: a resource missing from it is an error, even if another file
  // holds a module of the same name.
  const ResNode* resource = find_resource(*found, name);
  if (!resource) {
    lastError = where + ": module " + found->name + " has no resource " + name;
    return nullptr;
  }
  return make_handle(*resource);
}

// A plain copy is enough, because entryAt stores positions and not pointers into the children.
ResHandle* Res_Duplicate(const ResHandle* resource) { return resource ? new ResHandle(*resource) : nullptr; }

void Res_Free(ResHandle* resource) { delete resource; }

const char* Res_ListString(const ResHandle* list, int index) {
  // An index outside the table and a gap within it both give null. A returned text belongs to the
  // handle and ends with it.
  if (!list || index < 0 || static_cast<std::size_t>(index) >= list->entryAt.size()) return nullptr;
  int at = list->entryAt[static_cast<std::size_t>(index)];
  return at < 0 ? nullptr : list->node.children[static_cast<std::size_t>(at)].name.c_str();
}

// Counts gaps too: a list with entries 0 and 3 gives 4. Other kinds of resource give 0.
int Res_ListCount(const ResHandle* list) { return list ? static_cast<int>(list->entryAt.size()) : 0; }

const ResNode* Res_Definition(const ResHandle* resource) { return resource ? &resource->node : nullptr; }
