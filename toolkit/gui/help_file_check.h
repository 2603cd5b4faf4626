// What the help viewer reads of a help file before Qt Help gets it. Qt
// Help trusts its files: its contents reader builds the contents tree on a
// thread of its own straight from the depths the file gives, and one wrong
// depth makes it pop an empty stack and end the program. So every file is
// read here first, as Qt Help's readers will read it, and one that fails
// is never registered.
#pragma once

#include <QByteArray>
#include <QString>

enum class HelpFileCheck {
  sound,
  notHelpFile,  // not a help file at all (no database)
  damaged,      // a help file whose contents, index or pages cannot be read safely
};

// The contents of one contents table row: entries of depth, link and title
// written one after another by Qt's data stream, read to its end with no
// fault; the first entry at depth 0 and each next one at most one level
// deeper than the one before.
bool help_contents_readable(const QByteArray& contents);

// The help file at the path, read whole as Qt Help's registration, its
// contents and index readers and its page reader read it.
HelpFileCheck check_help_file(const QString& path);
