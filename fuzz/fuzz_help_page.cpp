// A page of the help file, with the style sheet it links to, as the help
// viewer reads them before Qt lays the page out. A page the check takes
// must be one Qt's own HTML reader makes no more tables one inside another
// of than the check's bound, and one Qt's layout lays out at once and at a
// size it can hold: Qt reads and lays out every such page (a page it
// cannot lay out in time fails the run's time limit), its tables are
// counted and its size is looked at. The input is the page, then a zero
// byte and the style sheet.
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextFrame>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "toolkit/gui/help_file_check.h"

namespace {

// The tables one inside another in the frame, the frame counted.
int frame_depth(const QTextFrame* frame) {
  int deepest = 0;
  for (const QTextFrame* child : frame->childFrames()) deepest = std::max(deepest, frame_depth(child));
  return deepest + 1;
}

// The viewer's page area: its style sheets as checked, no pictures.
class Page : public QTextDocument {
 public:
  explicit Page(const QString& sheet) : sheet_(help_style_readable(sheet) ? sheet : QString()) {}

  QVariant loadResource(int type, const QUrl&) override {
    return type == QTextDocument::StyleSheetResource ? QVariant(sheet_) : QVariant(QString());
  }

 private:
  QString sheet_;
};

constexpr qreal viewerPageWidth = 640;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Qt's text documents need the application's fonts; no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype split = input.indexOf('\0');
  const QString text = help_page_text(split < 0 ? input : input.left(split));
  const QString sheet = split < 0 ? QString() : help_style_text(input.mid(split + 1));
  if (!help_page_readable(text, [&](const QString&) { return sheet; })) return 0;
  Page document(sheet);
  document.setHtml(text);
  // The document's own frame holds the tables.
  if (frame_depth(document.rootFrame()) > deepestHelpTableNesting + 1) __builtin_trap();
  document.setTextWidth(viewerPageWidth);
  const QSizeF laidOut = document.size();
  const auto fits = [](qreal length) { return std::isfinite(length) && length >= 0 && length <= widestHelpPageExtent; };
  if (!fits(laidOut.width()) || !fits(laidOut.height())) __builtin_trap();
  return 0;
}
