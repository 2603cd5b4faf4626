// The help file's contents table as the help viewer reads it before Qt
// Help does. A table the check takes must build Qt's contents tree without
// climbing out of a level it never went into, and no deeper than the
// check's bound (Qt deletes the tree one call per level): the climb is
// followed here with a count in place of Qt's stack of items.
#include <QByteArray>
#include <QDataStream>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "toolkit/gui/help_file_check.h"

namespace {

// Qt's contents reader, its items left out: the depth it stands at and how
// many items its stack holds.
void build_tree(const QByteArray& contents) {
  QDataStream stream(contents);
  int standing = 0;
  bool rooted = false;
  long long stacked = 0;
  for (;;) {
    int depth = 0;
    QString link, title;
    stream >> depth >> link >> title;
    if (title.isEmpty()) break;
    for (;;) {
      if (depth == 0) {
        ++stacked;
        standing = 1;
        rooted = true;
        break;
      }
      if (depth > standing && rooted) {
        standing = depth;
        ++stacked;
        // The tree grows a level: never beyond the check's bound.
        if (standing > deepestHelpContentsLevel) __builtin_trap();
      }
      if (depth == standing) {
        if (stacked == 0) __builtin_trap();
        break;
      }
      if (depth > standing) break;  // not yet rooted: the entry is dropped
      if (stacked == 0) __builtin_trap();
      --stacked;
      --standing;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray contents(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (help_contents_readable(contents)) build_tree(contents);
  return 0;
}
