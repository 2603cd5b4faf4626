// Help files crafted as a fault probe crafts them: the installed help file
// with one of its tables rewritten through its database, so that everything
// else stays sound and only the crafted part can be refused.
#pragma once

#include <QByteArray>

#include <string>

// The contents as the help generator writes them: one chain of entries,
// each one level deeper than the one before, `levels` of them.
QByteArray contents_chain(int levels);
// A page of `tables` tables, each in the one cell of the one before.
QByteArray nested_tables_page(int tables);
// A page of tables `depth` deep whose every row holds `width` cells, each
// the next table down.
QByteArray wide_tables_page(int depth, int width);
// A page of the body given (its HTML).
QByteArray page_with_body(const QByteArray& body);

// The help file's bytes with its contents replaced.
std::string help_file_with_contents(const std::string& help, const QByteArray& contents);
// The help file's bytes with the file of that name (a page, its style
// sheet) replaced, stored compressed as the help generator stores files.
std::string help_file_with_file(const std::string& help, const std::string& file, const QByteArray& bytes);
// The help file's bytes with the file of that name renamed.
std::string help_file_with_file_renamed(const std::string& help, const std::string& file, const std::string& name);
// The help file's bytes with the index entry of that name leading to the
// file of that name.
std::string help_file_with_index_entry_to(const std::string& help, const std::string& entry, const std::string& file);
// The help file's bytes with the entry qhelpgenerator adds for a page it
// cannot find put back: a file without a name, a folder or data.
std::string help_file_with_unnamed_entry(const std::string& help);
