/*
 * Keeps one table of font entries, keyed by lower-cased name, and builds Qt fonts from it.
 * Getters, setters and font_for all go through entry(), which asks Vgm_LoadFont for a font the
 * table lacks and otherwise adds a default entry, so a lookup always has a result. The setters
 * change the table alone; Vgm_UseFontSettings then walks the widget trees to apply it.
 */
#include "toolkit/gui/vgm_font.h"

#include "toolkit/core/res.h"
#include "toolkit/gui/widget_impl.h"

#include <QApplication>
#include <QFontDatabase>

#include <map>

namespace {

struct FontEntry {
  std::string face;  // empty: the screen font's face
  int size = 9;
  int style = 0;
  bool fromModule = false;
};

std::map<std::string, FontEntry>& table() {
  static std::map<std::string, FontEntry> fonts;
  return fonts;
}

// Changes ASCII letters only, so the keys do not depend on the locale.
std::string lowered(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// The entry of a font, loading it from "q3_fonts" on first use.
FontEntry& entry(const std::string& name) {
  std::string key = lowered(name);
  auto it = table().find(key);
  if (it == table().end()) {
    Vgm_LoadFont("q3_fonts", name.c_str());
    // Vgm_LoadFont may have added the entry, so it is looked up again. References handed out stay
    // good until the table is cleared, as std::map does not move its elements.
    it = table().find(key);
    if (it == table().end()) it = table().emplace(key, FontEntry{}).first;
  }
  return it->second;
}

// The family a face description names.
std::string face_of_description(const std::string& text) {
  // A text without this key is taken whole as the family; the key without a quoted value after it
  // gives an empty face.
  const std::string key = "msw_facename";
  std::size_t at = text.find(key);
  if (at == std::string::npos) return text;
  std::size_t open = text.find('"', at + key.size());
  if (open == std::string::npos) return std::string();
  std::size_t close = text.find('"', open + 1);
  if (close == std::string::npos) return std::string();
  return text.substr(open + 1, close - open - 1);
}

void apply_to_tree(VgmWidget* w) {
  if (!w || w->dead) return;
  apply_widget_font(w);
  for (auto& child : w->children) apply_to_tree(child.get());
}

}  // namespace

int Vgm_LoadFont(const char* module, const char* name) {
  if (!module || !name) return 0;
  std::string key = lowered(name);
  auto it = table().find(key);
  // A default entry made by entry() does not count as loaded: the module's definition still
  // replaces it.
  if (it != table().end() && it->second.fromModule) return 1;
  ResHandle* handle = Res_LoadResource(module, name);
  const ResNode* node = Res_Definition(handle);
  int found = 0;
  if (node && node->kind == "font") {
    FontEntry e;
    e.face = node->attribute("face");
    e.size = attribute_int(*node, "size", 9);
    e.style = (attribute_int(*node, "bold", 0) ? 1 : 0) | (attribute_int(*node, "italic", 0) ? 2 : 0);
    e.fromModule = true;
    table()[key] = e;
    found = 1;
  }
  Res_Free(handle);
  // The iterator still tells whether the name was known before the load, since inserting into a
  // std::map leaves its iterators valid, end() included.
  return found || it != table().end() ? 1 : 0;
}

void Vgm_SetFontFace(const char* name, const char* faceDescription) {
  if (!name) return;
  std::string face = face_of_description(faceDescription ? faceDescription : "");
  if (lowered(face) == "system") face = ansi_text(QApplication::font().family());
  entry(name).face = face;
}

void Vgm_SetFontSize(const char* name, int size) {
  if (name && size > 0) entry(name).size = size;
}

void Vgm_SetFontStyle(const char* name, int style) {
  if (name) entry(name).style = style & 3;
}

std::string Vgm_FontFace(const char* name) { return name ? entry(name).face : std::string(); }

int Vgm_FontSize(const char* name) { return name ? entry(name).size : 0; }

int Vgm_FontStyle(const char* name) { return name ? entry(name).style : 0; }

void Vgm_UseFontSettings() {
  for (VgmWidget* w : live_windows()) apply_to_tree(w);
}

std::string Vgm_FindFontFamily(const char* face) {
  if (!face || !*face) return std::string();
  QString wanted = qt_text(face);
  const QStringList families = QFontDatabase::families();
  for (const QString& family : families) {
    if (family.compare(wanted, Qt::CaseInsensitive) == 0) return ansi_text(family);
  }
  return std::string();
}

std::vector<std::string> Vgm_FontFamilies() {
  std::vector<std::string> names;
  for (const QString& family : QFontDatabase::families()) names.push_back(ansi_text(family));
  return names;
}

void Vgm_ForgetFonts() { table().clear(); }

QFont font_for(const std::string& fontName) {
  FontEntry e = entry(fontName.empty() ? std::string("Font1") : fontName);
  std::string face = e.face;
  // Font2 has nothing further to fall back on; if its face is empty too, the application font's
  // family stays.
  if (face.empty() && lowered(fontName) != "font2") face = entry("Font2").face;
  QFont font = QApplication::font();
  if (!face.empty()) font.setFamily(qt_text(face));
  // Qt takes only point sizes above zero, and a size read from a module has no range check.
  font.setPointSize(std::max(1, e.size));
  font.setBold((e.style & 1) != 0);
  font.setItalic((e.style & 2) != 0);
  return font;
}
