/*
 * Turns resource names of patterns, pens and cursors into Qt values. For the chart styles a list
 * number first becomes a resource name; resource_attributes then reads the definition, and the
 * word found there is matched in a static table. Lookups share one cache that lasts as long as the
 * program. A missing resource or an unknown word ends in a solid style or the arrow, so callers
 * get a usable value.
 */
#include "toolkit/gui/vgm_chart_styles.h"

#include "toolkit/core/res.h"
#include "toolkit/gui/widget_impl.h"

#include <QCursor>

#include <map>
#include <utility>

namespace {

// The attributes of one resource, read once.
std::map<std::string, std::string> resource_attributes(const char* module, const char* kind, const char* name,
                                                       const char* key1, const char* key2 = nullptr) {
  // The id holds only module and name, so one resource must be asked for with the same kind and
  // keys each time: the first call decides which attributes are kept.
  static std::map<std::string, std::map<std::string, std::string>> cache;
  const std::string id = std::string(module) + ":" + name;
  auto it = cache.find(id);
  if (it != cache.end()) return it->second;
  std::map<std::string, std::string> values;
  ResHandle* handle = Res_LoadResource(module, name);
  if (const ResNode* node = Res_Definition(handle); node && node->kind == kind) {
    values[key1] = node->attribute(key1);
    if (key2) values[key2] = node->attribute(key2);
  }
  Res_Free(handle);
  // A resource that is missing or of another kind is kept as an empty map, so it is not loaded
  // again.
  cache[id] = values;
  return values;
}

}  // namespace

// A number outside 0..7 gives "Pen1". The names are literals, so the pointer stays valid and must
// not be freed.
const char* Vgm_PenName(int entry) {
  static const char* const names[8] = {"Pen1", "Pen12", "Pen13", "Pen14", "Pen15", "Pen16", "Pen17", "Pen8"};
  return entry >= 0 && entry < 8 ? names[entry] : names[0];
}

// Value 0 gives "Patt1" and 7 gives "Patt8"; -1 or 8 falls back to "Patt1".
std::string Vgm_PatternName(int value) { return "Patt" + std::to_string(value >= 0 && value < 8 ? value + 1 : 1); }

int Vgm_PatternStyle(const char* name) {
  static const std::map<std::string, Qt::BrushStyle> styles = {
      {"solid", Qt::SolidPattern}, {"none", Qt::NoBrush},        {"dense", Qt::Dense4Pattern},
      {"hatch", Qt::HorPattern},   {"vertical", Qt::VerPattern}, {"cross", Qt::CrossPattern},
      {"bdiag", Qt::BDiagPattern}, {"fdiag", Qt::FDiagPattern},  {"diagcross", Qt::DiagCrossPattern},
  };
  const auto values = resource_attributes("q3_pattern", "pattern", name ? name : "", "style");
  auto it = values.find("style");
  if (it == values.end()) return Qt::SolidPattern;
  auto s = styles.find(it->second);
  return s != styles.end() ? s->second : Qt::SolidPattern;
}

int Vgm_PenStyle(const char* name, int* width) {
  static const std::map<std::string, Qt::PenStyle> styles = {
      {"solid", Qt::SolidLine},           {"dash", Qt::DashLine}, {"dot", Qt::DotLine}, {"dashdot", Qt::DashDotLine},
      {"dashdotdot", Qt::DashDotDotLine},
  };
  const auto values = resource_attributes("q3_pen", "pen", name ? name : "", "style", "width");
  // A width of "3" gives 3. An absent or empty width gives 1, and so does "0" or a word, for which
  // atoi returns 0.
  if (width) {
    auto w = values.find("width");
    *width = w != values.end() && !w->second.empty() ? std::max(1, std::atoi(w->second.c_str())) : 1;
  }
  auto it = values.find("style");
  if (it == values.end()) return Qt::SolidLine;
  auto s = styles.find(it->second);
  return s != styles.end() ? s->second : Qt::SolidLine;
}

void Vgm_SetWidgetCursor(VgmWidget* widget, const char* reference) {
  if (!widget || !widget->qt || !reference) return;
  std::string ref = reference;
  // Only the first dot splits: "q3_cursor.Curs2" is Curs2 of q3_cursor, and plain "Curs2" means
  // the same through the default module.
  const std::size_t dot = ref.find('.');
  const std::string module = dot == std::string::npos ? "q3_cursor" : ref.substr(0, dot);
  const std::string name = dot == std::string::npos ? ref : ref.substr(dot + 1);
  static const std::map<std::string, Qt::CursorShape> shapes = {
      {"arrow", Qt::ArrowCursor}, {"cross", Qt::CrossCursor}, {"pointing", Qt::PointingHandCursor},
      {"wait", Qt::WaitCursor},   {"ibeam", Qt::IBeamCursor},
  };
  const auto values = resource_attributes(module.c_str(), "cursor", name.c_str(), "shape");
  auto it = values.find("shape");
  Qt::CursorShape shape = Qt::ArrowCursor;
  if (it != values.end()) {
    auto s = shapes.find(it->second);
    if (s != shapes.end()) shape = s->second;
  }
  widget->qt->setCursor(QCursor(shape));
}

// A widget with no cursor of its own reports the one it inherits from its parent, as Qt does.
int Vgm_WidgetCursorShape(const VgmWidget* widget) {
  return widget && widget->qt ? static_cast<int>(widget->qt->cursor().shape()) : Qt::ArrowCursor;
}
