// The children of every window layout by name, for the window modules: one
// header per resource module with windows under resources/modules, written
// into the header folder as layouts/NAME.h.
//
//   namespace layout::win_dsp::Win1 {
//   enum Child : int { LanguageStatic = 0, FaceStatic = 1, ... };
//   }
//
// A named child of a window is its index there. A panel, a notebook or a
// notebook page with named children of its own gives them as a struct
// named after it with "Children" (ColourPanelChildren::Swatch0Static), since
// their indexes count within it. Nodes that are no widgets (combo items,
// tool-bar buttons) and children without a name take an index but no name.
// Two children of one parent with the same name are an error: a module
// could not tell them apart by name.
#include "tools/resgen/generator.h"

#include "toolkit/core/core.h"
#include "toolkit/core/res.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The node kinds that are widgets, as the toolkit builds them.
const std::set<std::string>& widget_kinds() {
  static const std::set<std::string> kinds = {"TEd",     "TArea", "LBox",    "CBox",  "But",   "CBut",
                                              "RBut",    "IBut",  "Static",  "Panel", "NBook", "Template",
                                              "Outline", "TBar",  "Diagram", "DArea", "Chart"};
  return kinds;
}

bool is_container(const std::string& kind) { return kind == "Panel" || kind == "NBook" || kind == "Template"; }

// The children that take an index in a parent: the pages of a notebook, the
// widgets (but pages) of anything else.
std::vector<const ResNode*> indexed_children(const ResNode& parent) {
  std::vector<const ResNode*> children;
  for (const ResNode& node : parent.children) {
    if (!widget_kinds().count(node.kind)) continue;
    const bool page = node.kind == "Template";
    if (parent.kind == "NBook" ? page : !page) children.push_back(&node);
  }
  return children;
}

bool is_identifier(const std::string& name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

struct Writer {
  const std::string& source;
  std::ostringstream out;
  bool ok = true;

  // The enumerators of a parent's named children; then the structs of its
  // named containers, which hold theirs (indent: the struct's depth).
  void children_of(const ResNode& parent, const std::string& indent) {
    std::set<std::string> seen;
    const std::vector<const ResNode*> children = indexed_children(parent);
    for (std::size_t i = 0; i < children.size(); ++i) {
      const ResNode& child = *children[i];
      if (child.name.empty()) continue;
      if (!is_identifier(child.name)) {
        std::cerr << source << ":" << child.line << ": the child name " << child.name << " is no C++ name\n";
        ok = false;
        continue;
      }
      if (!seen.insert(child.name).second) {
        std::cerr << source << ":" << child.line << ": a second child named " << child.name << " in "
                  << (parent.name.empty() ? parent.kind : parent.name) << "\n";
        ok = false;
        continue;
      }
      out << indent << "  " << child.name << " = " << i << ",\n";
    }
  }

  void containers_of(const ResNode& parent, const std::string& indent) {
    for (const ResNode* child : indexed_children(parent)) {
      if (!is_container(child->kind) || child->name.empty() || !is_identifier(child->name)) continue;
      if (indexed_children(*child).empty()) continue;
      out << indent << "struct " << child->name << "Children {\n";
      out << indent << "  enum : int {\n";
      children_of(*child, indent + "  ");
      out << indent << "  };\n";
      containers_of(*child, indent + "  ");
      out << indent << "};\n";
    }
  }
};

// The header of a module's windows; empty text for a module without one.
bool header_of(const fs::path& source, std::string* text) {
  std::string bytes;
  if (!read_whole_file(source.string(), &bytes)) {
    std::cerr << source.string() << ": cannot be read\n";
    return false;
  }
  std::vector<ResModule> modules;
  std::string error;
  if (!parse_resource_text(bytes, source.string(), &modules, &error)) {
    std::cerr << error << "\n";
    return false;
  }
  const std::string stem = source.stem().string();
  bool hasWindow = false;
  for (const ResModule& module : modules) {
    for (const ResNode& resource : module.resources) hasWindow |= resource.kind == "window";
  }
  text->clear();
  if (!hasWindow) return true;
  Writer w{source.string(), {}};
  w.out << "// The children of the windows of resource module " << stem << " by name (index in\n"
        << "// their parent). Written by varnok-resgen from " << source.filename().string() << ": do not edit.\n"
        << "#pragma once\n";
  for (const ResModule& module : modules) {
    for (const ResNode& resource : module.resources) {
      if (resource.kind != "window" || !is_identifier(resource.name)) continue;
      w.out << "\nnamespace layout::" << stem << "::" << resource.name << " {\n"
            << "enum Child : int {\n";
      w.children_of(resource, "");
      w.out << "};\n";
      w.containers_of(resource, "");
      w.out << "}  // namespace layout::" << stem << "::" << resource.name << "\n";
    }
  }
  *text = w.out.str();
  return w.ok;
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

bool generate_layout_headers(const GeneratorContext& context) {
  if (context.headerFolder.empty()) return true;
  const fs::path folder = fs::path(context.headerFolder) / "layouts";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    std::cerr << folder.string() << ": " << ec.message() << "\n";
    return false;
  }
  std::vector<fs::path> sources;
  for (fs::recursive_directory_iterator it(fs::path(context.resourceFolder) / "modules", ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".res") sources.push_back(it->path());
  }
  std::sort(sources.begin(), sources.end());
  bool ok = true;
  std::set<std::string> written;
  for (const fs::path& source : sources) {
    std::string text;
    if (!header_of(source, &text)) {
      ok = false;
      continue;
    }
    if (text.empty()) continue;
    const std::string name = source.stem().string() + ".h";
    written.insert(name);
    if (!write_if_changed(folder / name, text)) ok = false;
  }
  // A header of a module that is gone would still compile: it goes too.
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".h" && !written.count(it->path().filename().string())) stale.push_back(it->path());
  }
  for (const fs::path& file : stale) fs::remove(file, ec);
  if (ok) std::cout << "layout headers: " << written.size() << " written or up to date\n";
  return ok;
}

const GeneratorStep step("layout headers", 20, generate_layout_headers);

}  // namespace
