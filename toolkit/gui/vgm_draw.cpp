/*
 * Lets drawing code work without passing a painter around. A PaintScope registers a widget while
 * it is painted; Vgm_BeginDraw finds that widget's painter and pushes a DrawState, the drawing
 * calls act on the topmost state, and Vgm_EndDraw pops it. Without a state the drawing calls do
 * nothing. Text measuring needs no state: it takes its font from a widget or a font name, and two
 * counters choose between screen and print resolution.
 */
#include "toolkit/gui/vgm_draw.h"

#include "toolkit/gui/vgm_chart_styles.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/widget_impl.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace {

// `given` is borrowed from the creator of the scope, while `made` is owned here and ends with the
// context.
struct PaintContext {
  QWidget* widget;
  QPainter* given;
  std::unique_ptr<QPainter> made;
};
std::vector<PaintContext> paintContexts;

struct DrawState {
  QPainter* painter;
  VgmColor fore;
  VgmColor back;
  QFont font;
};
std::vector<DrawState> drawStates;

// Searches from the newest entry, so nested scopes of one widget use the inner one. The pointer
// holds only until paintContexts next grows or shrinks.
PaintContext* context_of(QWidget* widget) {
  for (auto it = paintContexts.rbegin(); it != paintContexts.rend(); ++it) {
    if (it->widget == widget) return &*it;
  }
  return nullptr;
}

DrawState* state() { return drawStates.empty() ? nullptr : &drawStates.back(); }

QRect qrect(const VgmRect* r) { return QRect(r->x, r->y, r->width, r->height); }

// Right wins over centre and bottom over vertical centre; with none of them set, text goes to the
// top left. VgmText_Elide has no counterpart here, so measuring ignores it and only Vgm_DrawText
// shortens the text.
int qt_flags(int flags) {
  int f = 0;
  if (flags & VgmText_Right)
    f |= Qt::AlignRight;
  else if (flags & VgmText_Centre)
    f |= Qt::AlignHCenter;
  else
    f |= Qt::AlignLeft;
  if (flags & VgmText_Bottom)
    f |= Qt::AlignBottom;
  else if (flags & VgmText_VCentre)
    f |= Qt::AlignVCenter;
  else
    f |= Qt::AlignTop;
  if (flags & VgmText_Wrap) f |= Qt::TextWordWrap;
  return f;
}

// These are depths, not flags, so that begin and end calls can nest. An open widget measure
// overrides a print measure around it and brings back screen metrics.
int printMeasureDepth = 0;
int widgetMeasureDepth = 0;

// Printed pages are laid out in points: while a print run measures, texts
// are measured at 72 dots to the inch, as the printer draws them.
QPaintDevice* measure_device() {
  // 2835 dots per metre times 0.0254 is about 72 dots per inch. The image is never drawn on; it
  // only carries the resolution.
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    return image;
  }();
  return printMeasureDepth > 0 && widgetMeasureDepth == 0 ? &device : nullptr;
}

void measure(const QFont& font, const char* text, const VgmRect* rect, int flags, int* width, int* height) {
  QPaintDevice* device = measure_device();
  QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
  // Without a rectangle, wrapped text still breaks at a width of 2000.
  QRect area = rect ? qrect(rect) : QRect(0, 0, 2000, 2000);
  QRect used = metrics.boundingRect(area, qt_flags(flags), qt_text(text));
  if (width) *width = used.width();
  if (height) *height = used.height();
}

}  // namespace

// Returns a reference to the pointer, so a caller can install its own string and later set it back
// to null, which turns recording off. The string stays the caller's.
QString*& drawn_text_record() {
  static QString* record = nullptr;
  return record;
}

QPainter* current_draw_painter() {
  DrawState* s = state();
  return s ? s->painter : nullptr;
}

void Vgm_BeginPrintMeasure() { ++printMeasureDepth; }

void Vgm_EndPrintMeasure() {
  if (printMeasureDepth > 0) --printMeasureDepth;
}

void Vgm_BeginWidgetMeasure() { ++widgetMeasureDepth; }

void Vgm_EndWidgetMeasure() {
  if (widgetMeasureDepth > 0) --widgetMeasureDepth;
}

// The destructor pops the last context whichever scope it belongs to, so scopes must end in
// reverse order of their creation.
PaintScope::PaintScope(QWidget* widget, QPainter* painter) { paintContexts.push_back({widget, painter, nullptr}); }

PaintScope::~PaintScope() { paintContexts.pop_back(); }

QPainter* painter_of(QWidget* widget) {
  PaintContext* c = context_of(widget);
  if (!c) return nullptr;
  if (c->given) return c->given;
  // Made only when first asked for, then reused, because Qt allows just one active painter on a
  // widget at a time.
  if (!c->made) c->made = std::make_unique<QPainter>(widget);
  return c->made.get();
}

// Call Vgm_EndDraw only after a return of 1. After a 0 nothing was pushed, and an extra
// Vgm_EndDraw would close an enclosing draw.
int Vgm_BeginDraw(VgmWidget* widget, const VgmRect* rect) {
  if (!widget || widget->dead || !widget->qt) return 0;
  QWidget* target = widget->focusTarget ? widget->focusTarget.data() : widget->qt.data();
  QPainter* painter = painter_of(target);
  // The inner focus target may have no open scope of its own; the painter of the outer widget then
  // serves.
  if (!painter && target != widget->qt) painter = painter_of(widget->qt);
  if (!painter) return 0;
  // Saved before the clip and font change, so that the restore in Vgm_EndDraw undoes both.
  // IntersectClip can only narrow the clip already in force.
  painter->save();
  if (rect) painter->setClipRect(qrect(rect), Qt::IntersectClip);
  QPalette palette = target->palette();
  drawStates.push_back({painter, palette.color(QPalette::Text).rgb() & 0xFFFFFF,
                        palette.color(QPalette::Base).rgb() & 0xFFFFFF, target->font()});
  painter->setFont(target->font());
  return 1;
}

// Ignores its argument and closes the latest draw, so begin and end must be strictly nested.
void Vgm_EndDraw(VgmWidget*) {
  if (drawStates.empty()) return;
  drawStates.back().painter->restore();
  drawStates.pop_back();
}

// Only stores the colours: Vgm_DrawText reads `fore` and Vgm_EraseRect reads `back`. Lines, frames
// and fills take their own colour.
void Vgm_SetDrawColors(VgmColor fore, VgmColor back) {
  if (DrawState* s = state()) {
    s->fore = fore;
    s->back = back;
  }
}

void Vgm_SetDrawFont(const char* fontName) {
  if (DrawState* s = state(); s && fontName) {
    s->font = font_for(fontName);
    s->painter->setFont(s->font);
  }
}

void Vgm_FillRect(const VgmRect* rect, VgmColor color) {
  if (DrawState* s = state(); s && rect) s->painter->fillRect(qrect(rect), QColor::fromRgb(color));
}

void Vgm_EraseRect(const VgmRect* rect) {
  if (DrawState* s = state(); s && rect) s->painter->fillRect(qrect(rect), QColor::fromRgb(s->back));
}

void Vgm_DrawText(const VgmRect* rect, const char* text, int flags) {
  DrawState* s = state();
  if (!s || !rect || !text) return;
  // Set on every call, since the line and frame calls leave their own pen in the painter.
  s->painter->setPen(QColor::fromRgb(s->fore));
  QString shown = qt_text(text);
  if (flags & VgmText_Elide)
    shown = s->painter->fontMetrics().elidedText(shown, Qt::ElideRight, std::max(0, rect->width));
  s->painter->drawText(qrect(rect), qt_flags(flags), shown);
  // Records the text as drawn, after any shortening, with no separator between calls.
  if (QString* record = drawn_text_record()) *record += shown;
}

void Vgm_DrawLine(int x1, int y1, int x2, int y2, VgmColor color) {
  DrawState* s = state();
  if (!s) return;
  s->painter->setPen(QColor::fromRgb(color));
  s->painter->drawLine(x1, y1, x2, y2);
}

void Vgm_FillRectPattern(const VgmRect* rect, VgmColor color, int pattern) {
  DrawState* s = state();
  if (!s || !rect) return;
  // Pattern brushes leave their gaps unpainted, so white goes down first; a pattern with the style
  // "none" stays plain white.
  s->painter->fillRect(qrect(rect), Qt::white);
  const auto style = static_cast<Qt::BrushStyle>(Vgm_PatternStyle(Vgm_PatternName(pattern).c_str()));
  s->painter->fillRect(qrect(rect), QBrush(QColor::fromRgb(color), style));
}

void Vgm_DrawPenLine(int x1, int y1, int x2, int y2, VgmColor color, int pen) {
  DrawState* s = state();
  if (!s) return;
  int width = 1;
  const auto style = static_cast<Qt::PenStyle>(Vgm_PenStyle(Vgm_PenName(pen), &width));
  s->painter->setPen(QPen(QBrush(QColor::fromRgb(color)), width, style));
  s->painter->drawLine(x1, y1, x2, y2);
}

void Vgm_DrawFrame(const VgmRect* rect, VgmColor color) {
  DrawState* s = state();
  if (!s || !rect) return;
  s->painter->setPen(QColor::fromRgb(color));
  s->painter->setBrush(Qt::NoBrush);
  // A one-pixel pen reaches one pixel past the given size, so a 10 by 5 rectangle is drawn as 9 by
  // 4 to stay inside it. NoBrush leaves the interior as it was.
  s->painter->drawRect(rect->x, rect->y, rect->width - 1, rect->height - 1);
}

void Vgm_DrawIcon(const VgmRect* rect, const VgmIcon* icon) {
  DrawState* s = state();
  if (!s || !rect || !icon) return;
  paint_icon(*s->painter, qrect(rect), icon);
}

void Vgm_MeasureTextInRect(const VgmWidget* widget, const char* text, const VgmRect* rect, int flags, int* width,
                           int* height) {
  QFont font;
  if (widget && widget->qt) {
    // The same target as in Vgm_BeginDraw, so text is measured in the font it starts drawing with.
    // Without a widget the default font is used.
    QWidget* target = widget->focusTarget ? widget->focusTarget.data() : widget->qt.data();
    font = target->font();
  }
  measure(font, text, rect, flags, width, height);
}

void Vgm_MeasureTextInFont(const char* fontName, const char* text, const VgmRect* rect, int flags, int* width,
                           int* height) {
  measure(font_for(fontName ? fontName : ""), text, rect, flags, width, height);
}

// Gives the advance, the distance to where following text would start, which can differ from the
// bounding width that measure returns.
int Vgm_TextWidth(const char* fontName, const char* text) {
  QFont font = font_for(fontName ? fontName : "");
  QPaintDevice* device = measure_device();
  QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
  return metrics.horizontalAdvance(qt_text(text));
}
