// Resource modules and language files: every source under
// resources/modules and resources/languages is checked and written into
// the server folder under the name the program opens it by.
//
//   resources/modules/**/NAME.res      -> NAME.res   (holds module NAME)
//   resources/languages/**/V3_Dn.res   -> V3_Dn.DAT  (holds module V3_DIALn
//                                                     with its list "Dialog")
//
// Adding a module is dropping its source file into one of the folders.
#include "tools/resgen/generator.h"

#include "toolkit/core/core.h"
#include "toolkit/core/res.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Every "*.res" below folder, in a stable order.
std::vector<fs::path> sources_below(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return found;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".res") found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The language number of a source named "V3_Dn", 1 to 40, or 0.
int language_number(const std::string& stem) {
  std::string s = lower(stem);
  if (s.size() < 5 || s.size() > 6 || s.compare(0, 4, "v3_d") != 0) return 0;
  int n = 0;
  for (std::size_t i = 4; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return 0;
    n = n * 10 + (s[i] - '0');
  }
  return n >= 1 && n <= 40 ? n : 0;
}

struct Output {
  fs::path source;
  std::string target;  // file name in the server folder
  std::string bytes;
};

bool check_source(const fs::path& source, bool language, Output* out) {
  const std::string name = source.string();
  std::string bytes;
  if (!read_whole_file(name, &bytes)) {
    std::cerr << name << ": cannot be read\n";
    return false;
  }
  std::vector<ResModule> modules;
  std::string error;
  if (!parse_resource_text(bytes, name, &modules, &error)) {
    std::cerr << error << "\n";
    return false;
  }
  const std::string stem = source.stem().string();
  std::string wanted = stem;
  if (language) {
    int n = language_number(stem);
    if (n == 0) {
      std::cerr << name << ": a language file is named V3_D followed by its number, 1 to 40\n";
      return false;
    }
    wanted = "V3_DIAL" + std::to_string(n);
    out->target = "V3_D" + std::to_string(n) + ".DAT";
  } else {
    out->target = stem + ".res";
  }
  // The program finds a module by its file name, so a file holds exactly
  // the module it is named for.
  for (const ResModule& module : modules) {
    if (modules.size() != 1 || !res_same_name(module.name, wanted)) {
      std::cerr << name << ":" << module.line << ": this file must hold the module " << wanted << " and no other\n";
      return false;
    }
  }
  if (language) {
    bool hasDialog = false;
    for (const ResNode& r : modules[0].resources) hasDialog |= r.kind == "strings" && res_same_name(r.name, "Dialog");
    if (!hasDialog) {
      std::cerr << name << ":" << modules[0].line << ": module " << wanted << " has no string list Dialog\n";
      return false;
    }
  }
  out->source = source;
  out->bytes = std::move(bytes);
  return true;
}

bool write_if_changed(const fs::path& path, const std::string& bytes) {
  std::string old;
  if (read_whole_file(path.string(), &old) && old == bytes) return true;
  if (!write_file_atomically(path.string(), bytes.data(), bytes.size())) {
    std::cerr << path.string() << ": cannot be written\n";
    return false;
  }
  return true;
}

bool generate_resource_modules(const GeneratorContext& context) {
  const fs::path resources = context.resourceFolder;
  const fs::path server = context.serverFolder;
  std::vector<Output> outputs;
  bool ok = true;
  for (bool language : {false, true}) {
    for (const fs::path& source : sources_below(resources / (language ? "languages" : "modules"))) {
      Output out;
      if (check_source(source, language, &out)) {
        outputs.push_back(std::move(out));
      } else {
        ok = false;
      }
    }
  }
  std::map<std::string, fs::path> byTarget;
  for (const Output& out : outputs) {
    auto [at, added] = byTarget.emplace(lower(out.target), out.source);
    if (!added) {
      std::cerr << out.source.string() << ": the server file " << out.target << " is already made from "
                << at->second.string() << "\n";
      ok = false;
    }
  }
  if (!ok) return false;

  for (const Output& out : outputs) {
    if (!write_if_changed(server / out.target, out.bytes)) return false;
  }
  // Files of a source that is gone would still be found by name; this step
  // alone writes these names, so it removes what it no longer makes.
  std::vector<fs::path> stale;
  std::error_code ec;
  for (fs::directory_iterator it(server, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    bool ours = file.extension() == ".res" ||
                (lower(file.extension().string()) == ".dat" && language_number(file.stem().string()));
    if (ours && !byTarget.count(lower(file.filename().string()))) stale.push_back(file);
  }
  for (const fs::path& file : stale) fs::remove(file, ec);
  std::cout << "resource modules: " << outputs.size() << " written or up to date\n";
  return true;
}

const GeneratorStep step("resource modules", 10, generate_resource_modules);

}  // namespace
