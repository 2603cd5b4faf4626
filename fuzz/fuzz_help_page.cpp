// A page of the help file as the help viewer reads it before Qt lays it out.
// A page the check takes must be one Qt's own HTML reader makes no more
// tables one inside another of than the check's bound: Qt's reader is run
// on every such page and its tables counted.
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextFrame>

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Qt's text documents need the application's fonts; no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray page(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString text = help_page_text(page);
  if (!help_page_readable(text)) return 0;
  QTextDocument document;
  document.setHtml(text);
  // The document's own frame holds the tables.
  if (frame_depth(document.rootFrame()) > deepestHelpTableNesting + 1) __builtin_trap();
  return 0;
}
