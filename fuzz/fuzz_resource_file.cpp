// Resource files: any bytes are read or refused with a message; every
// resource of a file that is read can be loaded and every entry asked for.
#include "toolkit/core/res.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<ResModule> modules;
  std::string error;
  bool parsed = parse_resource_text(bytes, "fuzz.res", &modules, &error);

  ResFile* file = Res_OpenMemory(bytes, "fuzz.res");
  if ((file != nullptr) != parsed) __builtin_trap();  // both readers must agree
  if (!file) {
    if (std::string(Res_LastErrorText()).rfind("fuzz.res:", 0) != 0) __builtin_trap();
    return 0;
  }
  for (const ResModule& module : modules) {
    for (const ResNode& resource : module.resources) {
      ResHandle* handle = Res_LoadResource(module.name.c_str(), resource.name.c_str());
      if (!handle) __builtin_trap();  // every resource that was read can be loaded
      ResHandle* copy = Res_Duplicate(handle);
      int count = Res_ListCount(copy);
      for (int i = -1; i <= count; ++i) Res_ListString(copy, i);
      const ResNode* definition = Res_Definition(handle);
      if (definition->children.size() != resource.children.size()) __builtin_trap();
      Res_Free(handle);
      Res_Free(copy);
    }
  }
  Res_CloseFile(file);
  return 0;
}
