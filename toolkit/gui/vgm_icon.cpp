/*
 * Turns icon resources into pictures. Vgm_LoadIcon reads a symbol, two colours and a text from a
 * resource module into a VgmIcon and keeps it in a map. paint_icon chooses the drawing by the
 * symbol, and qt_icon runs paint_icon over transparent pixmaps of three sizes to make a QIcon. The
 * shapes are mostly given as fractions of the target rectangle, so one description serves each
 * size. The map owns the icons and nothing here removes an entry, so the plain pointers handed out
 * stay valid.
 */
#include "toolkit/gui/vgm_icon.h"

#include "toolkit/core/res.h"
#include "toolkit/gui/widget_impl.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>

struct VgmIcon {
  std::string name;
  std::string symbol;  // what to draw (docs/window-resources.md lists them)
  // Both colours are read as 0xRRGGBB, since paint_icon passes them to QColor::fromRgb, which
  // ignores the top byte. The defaults equal the fallbacks Vgm_LoadIcon uses.
  VgmColor color = 0x305080;
  VgmColor fill = 0xFFFFFF;
  // When this is empty, the text branch of paint_icon draws a question mark.
  QString text;  // symbol "text": the characters to draw
};

namespace {

// The map is built on the first call, so loading an icon does not depend on the order in which
// static objects are set up. The unique_ptr keeps each icon at a fixed address while the map
// grows.
std::map<std::string, std::unique_ptr<VgmIcon>>& icons() {
  static std::map<std::string, std::unique_ptr<VgmIcon>> loaded;
  return loaded;
}

// Changes A to Z only and leaves other bytes as they are, so a cache key does not depend on the
// locale.
std::string lowered(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// The outline starts at the tab: its top runs over 40% of the width at height 0.2, then slopes
// down to the folder's edge at 0.32.
void draw_folder(QPainter& p, const QRectF& r, bool open, const QColor& line, const QColor& fill) {
  QPainterPath path;
  double w = r.width(), h = r.height();
  path.moveTo(r.left(), r.top() + h * 0.2);
  path.lineTo(r.left() + w * 0.4, r.top() + h * 0.2);
  path.lineTo(r.left() + w * 0.5, r.top() + h * 0.32);
  path.lineTo(r.right(), r.top() + h * 0.32);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(QPen(line, 1));
  p.setBrush(fill);
  p.drawPath(path);
  // The flap is drawn after the body because it covers its lower half. It reaches 5% of the width
  // past the right edge, which the margin left by paint_icon takes up.
  if (open) {
    QPainterPath lid;
    lid.moveTo(r.left(), r.bottom());
    lid.lineTo(r.left() + w * 0.18, r.top() + h * 0.5);
    lid.lineTo(r.right() + w * 0.05, r.top() + h * 0.5);
    lid.lineTo(r.right() - w * 0.12, r.bottom());
    lid.closeSubpath();
    p.setBrush(fill.lighter(115));
    p.drawPath(lid);
  }
}

// A diskette: the body, its label and the shutter.
void draw_disk(QPainter& p, const QRectF& r, const QColor& line, const QColor& fill) {
  const double w = r.width(), h = r.height();
  QPainterPath body;
  body.moveTo(r.topLeft());
  body.lineTo(r.right() - w * 0.18, r.top());
  body.lineTo(r.right(), r.top() + h * 0.18);
  body.lineTo(r.bottomRight());
  body.lineTo(r.bottomLeft());
  body.closeSubpath();
  p.setPen(QPen(line, 1));
  // The body is filled with the line colour so that the label and the shutter, painted over it in
  // the fill colour, stand out. The shutter's slot goes on last, in the line colour again.
  p.setBrush(line);
  p.drawPath(body);
  p.setBrush(fill);
  p.drawRect(QRectF(r.left() + w * 0.18, r.top() + h * 0.5, w * 0.64, h * 0.42));
  p.drawRect(QRectF(r.left() + w * 0.25, r.top(), w * 0.45, h * 0.3));
  p.setBrush(line);
  p.drawRect(QRectF(r.left() + w * 0.52, r.top() + h * 0.05, w * 0.12, h * 0.2));
}

// A printer with its sheet; with `plus`, a sign that adds to a list.
void draw_printer(QPainter& p, const QRectF& r, const QColor& line, const QColor& fill, bool plus) {
  const double w = r.width(), h = r.height();
  p.setPen(QPen(line, 1));
  p.setBrush(QColor(Qt::white));
  p.drawRect(QRectF(r.left() + w * 0.22, r.top(), w * 0.56, h * 0.4));
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(r.left(), r.top() + h * 0.32, w, h * 0.42), 2, 2);
  p.setBrush(QColor(Qt::white));
  p.drawRect(QRectF(r.left() + w * 0.22, r.top() + h * 0.6, w * 0.56, h * 0.4));
  p.drawLine(QPointF(r.left() + w * 0.3, r.top() + h * 0.75), QPointF(r.right() - w * 0.3, r.top() + h * 0.75));
  p.drawLine(QPointF(r.left() + w * 0.3, r.top() + h * 0.88), QPointF(r.right() - w * 0.3, r.top() + h * 0.88));
  if (!plus) return;
  // The badge sticks out a little at the top right: its left edge is 0.42 of the width before the
  // right edge and it is 0.45 wide, so it ends 3% past it. It stays within the margin of
  // paint_icon.
  const QRectF sign(r.right() - w * 0.42, r.top() - h * 0.05, w * 0.45, h * 0.45);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2E, 0x7D, 0x4F));
  p.drawEllipse(sign);
  // The lower bound keeps the plus visible on small icons: for a 16 pixel icon w is 12.8, a tenth
  // is 1.28, and 1.5 is used instead.
  p.setPen(QPen(Qt::white, std::max(1.5, w / 10)));
  p.drawLine(QPointF(sign.left() + sign.width() * 0.25, sign.center().y()),
             QPointF(sign.right() - sign.width() * 0.25, sign.center().y()));
  p.drawLine(QPointF(sign.center().x(), sign.top() + sign.height() * 0.25),
             QPointF(sign.center().x(), sign.bottom() - sign.height() * 0.25));
}

// The arrow is described once, pointing right around the origin, and turned into place. Qt's y
// axis points down, so a positive angle turns clockwise and 90 gives the downward arrow.
void draw_arrow(QPainter& p, const QRectF& r, double angle, const QColor& color) {
  p.save();
  p.translate(r.center());
  p.rotate(angle);
  // Half the shorter side, so that the arrow still fits when a quarter turn swaps its length and
  // its width.
  double s = std::min(r.width(), r.height()) / 2;
  QPolygonF arrow;
  arrow << QPointF(s * 0.8, 0) << QPointF(-s * 0.1, -s * 0.7) << QPointF(-s * 0.1, -s * 0.3)
        << QPointF(-s * 0.8, -s * 0.3) << QPointF(-s * 0.8, s * 0.3) << QPointF(-s * 0.1, s * 0.3)
        << QPointF(-s * 0.1, s * 0.7);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(arrow);
  p.restore();
}

// Leaves its font, pen and brush set on the painter; paint_icon undoes that with its save and
// restore.
void draw_sign(QPainter& p, const QRectF& r, const QColor& back, const QString& mark, bool triangle) {
  p.setPen(Qt::NoPen);
  p.setBrush(back);
  if (triangle) {
    QPolygonF t;
    t << QPointF(r.center().x(), r.top()) << QPointF(r.right(), r.bottom()) << QPointF(r.left(), r.bottom());
    p.drawPolygon(t);
  } else {
    p.drawEllipse(r);
  }
  QFont f = p.font();
  f.setBold(true);
  // The size is in pixels, to follow the icon and not the screen's resolution. For a 16 pixel icon
  // the height is 12.8, so 8.96 is cut to 8; the floor of 6 is for very small areas.
  f.setPixelSize(std::max(6, static_cast<int>(r.height() * 0.7)));
  p.setFont(f);
  p.setPen(triangle ? Qt::black : Qt::white);
  // A triangle is narrow at the top, so the text box loses its upper fifth and the centred mark
  // moves down by a tenth of the height.
  QRectF textRect = triangle ? r.adjusted(0, r.height() * 0.2, 0, 0) : r;
  p.drawText(textRect, Qt::AlignCenter, mark);
}

}  // namespace

// Draws the icon centred in the area, or nothing for a null icon. The painter's state is saved and
// restored, so the drawing branches may change it freely.
void paint_icon(QPainter& p, const QRect& area, const VgmIcon* icon) {
  if (!icon) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  int side = std::min(area.width(), area.height());
  // The largest centred square, less a tenth on each side. An area of 32 by 20 at the origin gives
  // side 20, and the drawing square is 16 by 16 at (8, 2).
  QRectF r(area.x() + (area.width() - side) / 2.0 + side * 0.1, area.y() + (area.height() - side) / 2.0 + side * 0.1,
           side * 0.8, side * 0.8);
  QColor line = QColor::fromRgb(icon->color);
  QColor fill = QColor::fromRgb(icon->fill);
  const std::string& s = icon->symbol;
  if (s == "folder" || s == "folder-open") {
    draw_folder(p, r, s == "folder-open", line, fill);
  } else if (s == "document" || s == "remark" || s == "remark-filled") {
    QPainterPath page;
    double w = r.width(), h = r.height();
    QRectF d(r.left() + w * 0.15, r.top(), w * 0.7, h);
    page.moveTo(d.topLeft());
    page.lineTo(d.right() - w * 0.2, d.top());
    page.lineTo(d.right(), d.top() + h * 0.2);
    page.lineTo(d.bottomRight());
    page.lineTo(d.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(line, 1));
    p.setBrush(s == "remark-filled" ? fill.darker(108) : fill);
    p.drawPath(page);
    // The lines start at 0.35 of the height and follow every 0.15: a document's end at 0.65, a
    // remark's fourth lies at 0.8.
    int lines = s == "document" ? 3 : 4;
    for (int i = 0; i < lines; ++i) {
      double y = d.top() + h * (0.35 + 0.15 * i);
      p.drawLine(QPointF(d.left() + w * 0.1, y), QPointF(d.right() - w * 0.1, y));
    }
  } else if (s == "table") {
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
    p.drawRect(r);
    for (int i = 1; i < 3; ++i) {
      p.drawLine(QPointF(r.left(), r.top() + r.height() * i / 3), QPointF(r.right(), r.top() + r.height() * i / 3));
      p.drawLine(QPointF(r.left() + r.width() * i / 3, r.top()), QPointF(r.left() + r.width() * i / 3, r.bottom()));
    }
  } else if (s == "chart") {
    p.setPen(QPen(line, 1));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topLeft());
    p.setBrush(fill);
    // Bars are one fifth of the width wide and start at 0.7, 2.1 and 3.5 bar widths, so the last
    // ends at 4.5 of 5 and clears the right edge.
    double bw = r.width() / 5;
    double heights[3] = {0.45, 0.8, 0.6};
    for (int i = 0; i < 3; ++i) {
      double h = r.height() * heights[i];
      p.drawRect(QRectF(r.left() + bw * (0.7 + 1.4 * i), r.bottom() - h, bw, h));
    }
  } else if (s == "item" || s == "dot") {
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
    // The inset applies on both sides: a dot keeps 40% of the width, an item 70%.
    double inset = s == "dot" ? r.width() * 0.3 : r.width() * 0.15;
    p.drawEllipse(r.adjusted(inset, inset, -inset, -inset));
  } else if (s == "warning") {
    draw_sign(p, r, QColor(0xF0, 0xC0, 0x20), "!", true);
  } else if (s == "error") {
    draw_sign(p, r, QColor(0xC0, 0x28, 0x28), "\u00D7", false);
  } else if (s == "information") {
    draw_sign(p, r, QColor(0x28, 0x60, 0xB8), "i", false);
  } else if (s == "question") {
    draw_sign(p, r, QColor(0x28, 0x60, 0xB8), "?", false);
  } else if (s == "arrow-right") {
    draw_arrow(p, r, 0, line);
  } else if (s == "arrow-down") {
    draw_arrow(p, r, 90, line);
  } else if (s == "arrow-left") {
    draw_arrow(p, r, 180, line);
  } else if (s == "arrow-up") {
    draw_arrow(p, r, 270, line);
  } else if (s == "check") {
    p.setPen(QPen(line, std::max(1.5, r.width() / 8)));
    p.drawPolyline(QPolygonF() << QPointF(r.left() + r.width() * 0.15, r.center().y())
                               << QPointF(r.left() + r.width() * 0.4, r.bottom() - r.height() * 0.15)
                               << QPointF(r.right() - r.width() * 0.1, r.top() + r.height() * 0.15));
  } else if (s == "cross") {
    p.setPen(QPen(line, std::max(1.5, r.width() / 8)));
    p.drawLine(r.topLeft() + QPointF(r.width() * 0.2, r.height() * 0.2),
               r.bottomRight() - QPointF(r.width() * 0.2, r.height() * 0.2));
    p.drawLine(r.topRight() + QPointF(-r.width() * 0.2, r.height() * 0.2),
               r.bottomLeft() + QPointF(r.width() * 0.2, -r.height() * 0.2));
  } else if (s == "disk") {
    draw_disk(p, r, line, fill);
  } else if (s == "printer" || s == "print-list") {
    draw_printer(p, r, line, fill, s == "print-list");
  } else if (s == "calculator") {
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
    QRectF body = r.adjusted(r.width() * 0.15, 0, -r.width() * 0.15, 0);
    p.drawRoundedRect(body, 2, 2);
    p.drawRect(QRectF(body.left() + 2, body.top() + 2, body.width() - 4, body.height() * 0.25));
    // Key rows start at 0.38, 0.58 and 0.78 of the body's height and are 0.14 high, so the last
    // ends at 0.92.
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        p.drawRect(QRectF(body.left() + 2 + j * (body.width() - 4) / 3, body.top() + body.height() * (0.38 + 0.2 * i),
                          (body.width() - 8) / 3, body.height() * 0.14));
      }
    }
  } else {
    // "text" and anything unknown: the icon's characters, or its name.
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(std::max(6, static_cast<int>(r.height() * 0.8)));
    p.setFont(f);
    p.setPen(line);
    p.drawText(r, Qt::AlignCenter, icon->text.isEmpty() ? QString("?") : icon->text);
  }
  p.restore();
}

// Drawing each size separately keeps lines sharp where Qt would otherwise have to scale one
// picture. A null icon gives an empty QIcon.
QIcon qt_icon(const VgmIcon* icon) {
  if (!icon) return QIcon();
  QIcon result;
  for (int side : {16, 24, 32}) {
    QPixmap pixmap(side, side);
    // A new pixmap's contents are undefined, so it must be cleared before anything is painted on
    // it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paint_icon(p, QRect(0, 0, side, side), icon);
    // The painter must let go of the pixmap before the pixmap is copied into the icon.
    p.end();
    result.addPixmap(pixmap);
  }
  return result;
}

// Only icons that were found are stored, so a missing one is looked up again on each call. The
// name kept in the icon has the spelling of the first call that loaded it.
const VgmIcon* Vgm_LoadIcon(const char* module, const char* name) {
  if (!module || !name) return nullptr;
  // Both parts are lowered, so "Q3_TBar" with "Print" and "q3_tbar" with "print" share the entry
  // "q3_tbar:print".
  std::string key = lowered(module) + ":" + lowered(name);
  auto it = icons().find(key);
  if (it != icons().end()) return it->second.get();
  ResHandle* handle = Res_LoadResource(module, name);
  const ResNode* node = Res_Definition(handle);
  VgmIcon* made = nullptr;
  if (node && node->kind == "icon") {
    auto icon = std::make_unique<VgmIcon>();
    icon->name = name;
    icon->symbol = node->attribute("symbol", "text");
    icon->color = color_value(node->attribute("color"), 0x305080);
    icon->fill = color_value(node->attribute("fill"), 0xFFFFFF);
    icon->text = qt_text(node->attribute("text"));
    // The address is taken before the move, which leaves the local pointer null.
    made = icon.get();
    icons()[key] = std::move(icon);
  }
  // The node belongs to the resource, so the handle is released only after the values have been
  // taken from it. This also runs when no icon was made.
  Res_Free(handle);
  return made;
}

const char* Vgm_IconName(const VgmIcon* icon) { return icon ? icon->name.c_str() : ""; }

const char* Vgm_IconSymbol(const VgmIcon* icon) { return icon ? icon->symbol.c_str() : ""; }

// Splits at the first colon: "q3_tbar:print" asks q3_tbar for "print", and a plain "print" asks
// the default module. An empty reference means no icon.
const VgmIcon* icon_reference(const std::string& reference, const char* defaultModule) {
  if (reference.empty()) return nullptr;
  std::size_t colon = reference.find(':');
  if (colon == std::string::npos) return Vgm_LoadIcon(defaultModule, reference.c_str());
  return Vgm_LoadIcon(reference.substr(0, colon).c_str(), reference.substr(colon + 1).c_str());
}
