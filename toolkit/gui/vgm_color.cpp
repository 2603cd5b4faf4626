/*
 * Supplies colours as 0xRRGGBB numbers from resource modules and the application's palette, and
 * works out lighter and readable variants. Named colours pass through Vgm_LoadColor, which keeps
 * them in a shared cache until Vgm_ForgetColors empties it.
 */
#include "toolkit/gui/vgm_color.h"

#include "toolkit/core/res.h"
#include "toolkit/gui/widget_impl.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Keys are "module:name" in lower case, so "Color1" and "color1" share one entry.
std::map<std::string, VgmColor>& cache() {
  static std::map<std::string, VgmColor> colors;
  return colors;
}

std::string lowered(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace

// Takes the forms QColor parses, such as "#ff0000" or "red"; the mask drops the alpha byte that
// rgb() sets.
VgmColor color_value(const std::string& text, VgmColor fallback) {
  QColor c(QString::fromStdString(text));
  return c.isValid() ? (c.rgb() & 0xFFFFFF) : fallback;
}

VgmColor Vgm_LoadColor(const char* module, const char* name, VgmColor fallback) {
  if (!module || !name) return fallback;
  std::string key = lowered(module) + ":" + lowered(name);
  auto it = cache().find(key);
  if (it != cache().end()) return it->second;
  // A name without a colour definition is not cached, so each caller gets its own fallback.
  VgmColor value = fallback;
  ResHandle* handle = Res_LoadResource(module, name);
  if (const ResNode* node = Res_Definition(handle); node && node->kind == "color") {
    value = color_value(node->attribute("rgb"), fallback);
    cache()[key] = value;
  }
  Res_Free(handle);
  return value;
}

VgmColor Vgm_Color(const char* name) { return Vgm_LoadColor("q3_colors", name, 0x000000); }

VgmColor Vgm_LighterColor(VgmColor color) {
  // Each channel is averaged with 255, rounding down: 0x000080 becomes 0x7F7FBF.
  auto half = [](VgmColor c, int shift) { return ((((c >> shift) & 0xFF) + 255) / 2) << shift; };
  return half(color, 16) | half(color, 8) | half(color, 0);
}

namespace {

// The relative luminance of a colour, 0 (black) to 1 (white), as the
// usual contrast measure weighs the channels.
double luminance(VgmColor c) {
  // Masks to the low byte itself, so callers only shift.
  auto channel = [](VgmColor v) {
    const double s = static_cast<double>(v & 0xFF) / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c >> 16) + 0.7152 * channel(c >> 8) + 0.0722 * channel(c);
}

}  // namespace

double Vgm_ContrastRatio(VgmColor a, VgmColor b) {
  const double la = luminance(a), lb = luminance(b);
  // The 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

VgmColor Vgm_ReadableTextColor(VgmColor back, VgmColor preferred) {
  // The ratio below which text is hard to read.
  constexpr double readable = 4.5;
  constexpr VgmColor black = 0x000000, white = 0xFFFFFF;
  // White on 0x808080 reaches only about 3.9, so black, at about 5.3, is returned instead. A tie
  // also goes to black.
  if (Vgm_ContrastRatio(back, preferred) >= readable) return preferred;
  return Vgm_ContrastRatio(back, black) >= Vgm_ContrastRatio(back, white) ? black : white;
}

VgmColor Vgm_ColorAltText() { return QApplication::palette().color(QPalette::HighlightedText).rgb() & 0xFFFFFF; }

VgmColor Vgm_ColorSelection() { return QApplication::palette().color(QPalette::Highlight).rgb() & 0xFFFFFF; }

void Vgm_ForgetColors() { cache().clear(); }
