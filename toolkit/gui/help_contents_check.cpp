// The contents table's one blob, read as Qt Help's contents reader reads it
// (a data stream of its default version), so that the two never differ on
// where an entry ends. Only Qt's core: the fuzz target builds it alone.
#include <QDataStream>

#include "toolkit/gui/help_file_check.h"

bool help_contents_readable(const QByteArray& contents) {
  QDataStream stream(contents);
  int previous = -1;  // the first entry lies at depth 0
  while (!stream.atEnd()) {
    qint32 depth = 0;
    QString link, title;
    stream >> depth >> link >> title;
    if (stream.status() != QDataStream::Ok) return false;
    // Qt's reader stops at an empty title and drops the rest unseen.
    if (title.isEmpty()) return false;
    // A deeper jump, or a depth below 0, makes the reader climb out of more
    // levels than it went into.
    if (depth < 0 || depth > previous + 1 || depth > deepestHelpContentsLevel) return false;
    previous = depth;
  }
  return true;
}
