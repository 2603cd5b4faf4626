/*
 * Makes altered Qt help files for tests out of a sound one. Each help_file_with_ function passes
 * one SQL statement and its values to rewritten, which runs it on a temporary SQLite copy and
 * returns that copy's bytes. The caller's string stays as it was, and a result can go into a
 * further rewrite. The page and contents builders only make bytes to put in.
 */
#include "crafted_help_file.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QIODevice>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>

#include "support/tables_tool.h"
#include "support/temp_folder.h"

namespace {

// The help file's bytes after the statement ran on a copy of it, with the
// values bound to its places in turn.
std::string rewritten(const std::string& help, const char* statement, const QVariantList& values) {
  TempFolder folder;
  const std::string path = folder.writeFile("crafted.qch", help);
  // Qt keeps connections by name for the whole process, so the counter gives each rewrite a name
  // of its own.
  static int rewrites = 0;
  const QString connection = QStringLiteral("crafted-help-%1").arg(++rewrites);
  {
    // The inner block ends the life of db and query before removeDatabase, which Qt wants called
    // only when nothing uses the connection any more.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(QString::fromStdString(path));
    EXPECT_TRUE(db.open()) << path;
    QSqlQuery query(db);
    EXPECT_TRUE(query.prepare(QString::fromLatin1(statement))) << statement;
    for (const QVariant& value : values) query.addBindValue(value);
    EXPECT_TRUE(query.exec()) << statement;
    // An UPDATE that matches no row still succeeds in SQL, so the count is what shows a misspelt
    // page or entry name.
    EXPECT_GT(query.numRowsAffected(), 0) << statement << " changed nothing";
    query.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
  return tables_tool::file_contents(path);
}

}  // namespace

QByteArray contents_chain(int levels) {
  QByteArray blob;
  QDataStream out(&blob, QIODevice::WriteOnly);
  // The depth is streamed as a 32-bit integer, then the link and the title; three levels give
  // depths 0, 1 and 2.
  for (std::int32_t depth = 0; depth < levels; ++depth) out << depth << QStringLiteral("a.html") << QStringLiteral("x");
  return blob;
}

QByteArray nested_tables_page(int tables) {
  QByteArray page = "<html><head><title>Nested tables</title></head><body>";
  for (int i = 0; i < tables; ++i) page += "<table><tr><td>";
  page += "x";
  for (int i = 0; i < tables; ++i) page += "</td></tr></table>";
  return page + "</body></html>";
}

QByteArray wide_tables_page(int depth, int width) {
  QByteArray table = "x";
  // Built from the innermost table outwards, so the text multiplies by width at each level: depth
  // 3 and width 2 hold 2 * 2 * 2 = 8 cells with "x". Keep both small.
  for (int level = 0; level < depth; ++level)
    table = "<table><tr>" + ("<td>" + table + "</td>").repeated(width) + "</tr></table>";
  return page_with_body(table);
}

QByteArray page_with_body(const QByteArray& body) {
  return "<html><head><title>Crafted</title></head><body>" + body + "</body></html>";
}

std::string help_file_with_contents(const std::string& help, const QByteArray& contents) {
  return rewritten(help, "UPDATE ContentsTable SET Data = ?", {contents});
}

std::string help_file_with_file(const std::string& help, const std::string& file, const QByteArray& bytes) {
  return rewritten(help,
                   "UPDATE FileDataTable SET Data = ? WHERE Id IN "
                   "(SELECT FileId FROM FileNameTable WHERE Name = ?)",
                   {qCompress(bytes), QString::fromStdString(file)});
}

std::string help_file_with_file_renamed(const std::string& help, const std::string& file, const std::string& name) {
  return rewritten(help, "UPDATE FileNameTable SET Name = ? WHERE Name = ?",
                   {QString::fromStdString(name), QString::fromStdString(file)});
}

std::string help_file_with_index_entry_to(const std::string& help, const std::string& entry, const std::string& file) {
  return rewritten(help,
                   "UPDATE IndexTable SET FileId = (SELECT FileId FROM FileNameTable WHERE Name = ?) WHERE Name = ?",
                   {QString::fromStdString(file), QString::fromStdString(entry)});
}

std::string help_file_with_unnamed_entry(const std::string& help) {
  // The data row goes in first, because the second statement finds it as the highest Id.
  const std::string withData = rewritten(help, "INSERT INTO FileDataTable VALUES (NULL, ?)", {QByteArray()});
  return rewritten(withData,
                   "INSERT INTO FileNameTable (FolderId, Name, FileId, Title) "
                   "VALUES (0, '', (SELECT MAX(Id) FROM FileDataTable), '')",
                   {});
}
