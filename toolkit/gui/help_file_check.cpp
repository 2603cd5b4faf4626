// The help file is a database of Qt Help's compressed format; it is read
// here on a connection of its own, read-only, and let go before Qt Help
// opens the file.
#include "toolkit/gui/help_file_check.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <functional>

#include "toolkit/gui/help_image_check.h"

namespace {

// The first bytes of every database file.
constexpr char databaseHeader[] = "SQLite format 3";  // with its zero, 16 bytes
constexpr qint64 databaseHeaderSize = sizeof databaseHeader;

// A page is stored compressed after four bytes that give its size as it
// unpacks (Qt's qCompress); the page reader takes that size at its word and
// asks for it whole. No compressed stream unpacks to more than this many
// times its length, so a larger size is a damaged one.
constexpr qint64 pageSizeBytes = 4;
constexpr qint64 mostUnpackedPerPackedByte = 1032;

bool is_database(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  return file.read(databaseHeaderSize) == QByteArray(databaseHeader, databaseHeaderSize);
}

// Runs the query and hands each row on; false when a row is refused or the
// database cannot give every row (a damaged page stops it with an error).
bool each_row(QSqlDatabase& db, const char* sql, const std::function<bool(const QSqlQuery&)>& take) {
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.exec(QString::fromLatin1(sql))) return false;
  while (query.next()) {
    if (!take(query)) return false;
  }
  return !query.lastError().isValid();
}

bool is_type(const QSqlQuery& row, int column, const char* type) {
  return row.value(column).toString() == QLatin1String(type);
}

// The size a stored file says it unpacks to; fewer bytes than the size
// takes unpack to nothing, harmlessly.
qint64 unpacked_size(const QByteArray& stored) {
  if (stored.size() < pageSizeBytes) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(stored.constData());
  return (qint64{b[0]} << 24) | (qint64{b[1]} << 16) | (qint64{b[2]} << 8) | qint64{b[3]};
}

// A stored file unpacked as the viewer unpacks it. Data too short to say
// its size unpack to nothing, and are not handed to Qt, which would say
// on the error output that they are corrupted: the generator's entry for a
// page it could not find, which a help file of another build may still
// hold, has no name and no data at all.
QByteArray unpacked(const QByteArray& stored) {
  return stored.size() < pageSizeBytes ? QByteArray() : qUncompress(stored);
}

bool stored_size_plausible(const QByteArray& stored) {
  const qint64 unpacked = unpacked_size(stored);
  return unpacked <= largestHelpFile && unpacked <= (stored.size() - pageSizeBytes) * mostUnpackedPerPackedByte;
}

// The files the viewer and the search's indexer read as HTML pages by
// their names: the viewer lays out what Qt would read as Markdown by its
// name as HTML too, so that no page reaches Qt unchecked.
bool is_page_name(const QString& name) {
  for (const char* ending : {".html", ".htm", ".md", ".mkd", ".markdown"})
    if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive)) return true;
  return false;
}

bool is_style_sheet_name(const QString& name) { return name.endsWith(QLatin1String(".css"), Qt::CaseInsensitive); }

// The help file's files by name, unpacked, and where the viewer finds
// them: under the file's namespace and virtual folder.
struct HelpFiles {
  QHash<QString, QByteArray> byName;
  QUrl folder;

  // The style sheet at an address relative to the page, as the viewer
  // will hand it to Qt (none when the help file holds no such file).
  QString style_sheet(const QString& page, const QString& address) const {
    const QUrl url = folder.resolved(QUrl(page)).resolved(QUrl(address));
    if (url.scheme() != folder.scheme() || url.host() != folder.host() || !url.path().startsWith(folder.path()))
      return {};
    return help_style_text(byName.value(url.path().mid(folder.path().size())));
  }

  // Every file read as the viewer hands it to Qt: a page as a page with
  // its style sheets, a style sheet as one, a picture as a picture.
  bool readable() const {
    for (auto file = byName.cbegin(); file != byName.cend(); ++file) {
      const QString& name = file.key();
      const bool readable =
          is_page_name(name)          ? help_page_readable(help_page_text(file.value()),
                                                           [&](const QString& address) { return style_sheet(name, address); })
          : is_style_sheet_name(name) ? help_style_readable(help_style_text(file.value()))
                                      : !help_image_file(file.value()) || !help_image(file.value()).isNull();
      if (!readable) return false;
    }
    return true;
  }
};

// The first row's text of a one-column query, or the default.
QString first_name(QSqlDatabase& db, const char* sql, const QString& otherwise) {
  QSqlQuery query(db);
  return query.exec(QString::fromLatin1(sql)) && query.next() ? query.value(0).toString() : otherwise;
}

// The database's own structure: its pages, records and indexes.
bool database_whole(QSqlDatabase& db) {
  QSqlQuery query(db);
  return query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next() &&
         query.value(0).toString() == QLatin1String("ok");
}

bool database_sound(QSqlDatabase& db) {
  if (!database_whole(db)) return false;

  if (!each_row(db, "SELECT typeof(Data), Data FROM ContentsTable", [](const QSqlQuery& row) {
        return is_type(row, 0, "blob") && help_contents_readable(row.value(1).toByteArray());
      }))
    return false;

  QSet<qint64> files;
  if (!each_row(db, "SELECT typeof(FileId), FileId FROM FileNameTable", [&](const QSqlQuery& row) {
        files.insert(row.value(1).toLongLong());
        return is_type(row, 0, "integer");
      }))
    return false;

  // A file without data (qhelpgenerator's entry for a missing page) reads
  // as empty; no file unpacks to more than the bound, nor all of them
  // together.
  qint64 total = 0;
  if (!each_row(db, "SELECT typeof(Data), Data FROM FileDataTable", [&](const QSqlQuery& row) {
        if (is_type(row, 0, "null")) return true;
        const QByteArray stored = row.value(1).toByteArray();
        total += unpacked_size(stored);
        return is_type(row, 0, "blob") && stored_size_plausible(stored) && total <= largestHelpFileTotal;
      }))
    return false;

  // Every file, unpacked as the viewer unpacks it (a damaged stream gives
  // nothing, which the viewer says it cannot read), is one the viewer can
  // hand to Qt.
  HelpFiles help;
  help.folder = QUrl(QStringLiteral("qthelp://%1/%2/")
                         .arg(first_name(db, "SELECT Name FROM NamespaceTable", QStringLiteral("namespace")),
                              first_name(db, "SELECT Name FROM FolderTable", QStringLiteral("folder"))));
  if (!each_row(db,
                "SELECT FileNameTable.Name, FileDataTable.Data FROM FileNameTable "
                "JOIN FileDataTable ON FileDataTable.Id = FileNameTable.FileId",
                [&](const QSqlQuery& row) {
                  help.byName.insert(row.value(0).toString(), unpacked(row.value(1).toByteArray()));
                  return true;
                }) ||
      !help.readable())
    return false;

  // The index: a name, an optional identifier and anchor, and the file
  // the entry leads to, which the help file must hold.
  return each_row(db,
                  "SELECT typeof(Name), Name, typeof(Identifier), typeof(FileId), FileId, typeof(Anchor) "
                  "FROM IndexTable",
                  [&](const QSqlQuery& row) {
                    return is_type(row, 0, "text") && !row.value(1).toString().isEmpty() &&
                           (is_type(row, 2, "text") || is_type(row, 2, "null")) && is_type(row, 3, "integer") &&
                           files.contains(row.value(4).toLongLong()) &&
                           (is_type(row, 5, "text") || is_type(row, 5, "null"));
                  });
}

}  // namespace

HelpFileCheck check_help_file(const QString& path) {
  if (!QFileInfo(path).isFile() || !is_database(path)) return HelpFileCheck::notHelpFile;
  static int checks = 0;
  const QString connection = QStringLiteral("varnok-help-check-%1").arg(++checks);
  bool sound = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.setDatabaseName(path);
    sound = db.open() && database_sound(db);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
  return sound ? HelpFileCheck::sound : HelpFileCheck::damaged;
}
