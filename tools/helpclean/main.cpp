// varnok-helpclean HELP-FILE
//
// Takes out of a help file that qhelpgenerator made the file entry it
// always adds for a page it could not find: a name that is empty, no
// folder and no data. Qt Help never reads it for a page of ours, but
// whoever unpacks every stored file (the viewer's check does) meets data
// that is no compressed stream, and Qt says "qUncompress: Input data is
// corrupted" on the program's error output. The help file is left with
// only the files of its project.
//
// Exit status 1, with SQLite's message, when the file cannot be opened as
// a database or the entry cannot be taken out.
#include <sqlite3.h>

#include <iostream>

namespace {

// The entries without a name, their data unless another name shares it,
// and their filter rows, in one transaction; then the file is rewritten
// without the pages they took.
constexpr const char* dropUnnamedEntries =
    "BEGIN;"
    "CREATE TEMP TABLE Unnamed AS SELECT FileId FROM FileNameTable WHERE Name IS NULL OR Name = '';"
    "DELETE FROM FileNameTable WHERE Name IS NULL OR Name = '';"
    "DELETE FROM FileDataTable WHERE Id IN (SELECT FileId FROM temp.Unnamed)"
    " AND Id NOT IN (SELECT FileId FROM FileNameTable);"
    "DELETE FROM FileFilterTable WHERE FileId IN (SELECT FileId FROM temp.Unnamed)"
    " AND FileId NOT IN (SELECT FileId FROM FileNameTable);"
    "DROP TABLE temp.Unnamed;"
    "COMMIT;"
    "VACUUM;";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: varnok-helpclean HELP-FILE\n";
    return 2;
  }
  sqlite3* db = nullptr;
  // The file must be there: an empty database made in its place would pass.
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::cerr << argv[1] << ": " << (db ? sqlite3_errmsg(db) : "cannot be opened") << "\n";
    sqlite3_close(db);
    return 1;
  }
  char* error = nullptr;
  const int status = sqlite3_exec(db, dropUnnamedEntries, nullptr, nullptr, &error);
  if (status != SQLITE_OK) std::cerr << argv[1] << ": " << (error ? error : sqlite3_errstr(status)) << "\n";
  sqlite3_free(error);
  sqlite3_close(db);
  return status == SQLITE_OK ? 0 : 1;
}
