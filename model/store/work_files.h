// The table store of a project slot: nine working files in the work folder
// ("cper1.out" ... "cmast5.out", the digit is the slot number + 1). The
// program holds one set of open files at a time: creating or opening a
// slot's store replaces what was open before.
//
// The open set lives in memory: writes and reads touch no file, and the
// files get what was written, in one piece each, when the set is closed or
// replaced or on flush_work_files. Creating a file removes what has its name
// and never follows a link; opening one refuses a link or anything that is
// not a regular file. A run that follows another of the same slot takes the
// files the last one left again and overwrites them in place, when each
// name still leads to that very file and it has no other name: until the
// set is written out they keep the last run's bytes, and then hold exactly
// what new files would.
//
// Write-error protocol: a write that does not reach the store sets
// workFileError; from then on every write and read of the store returns at
// once (reads give 0 and leave the caller's buffer alone) until the next
// calculation clears the flag. Bytes that do not reach the files when they
// are written out set the flag too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "model/store/table_records.h"

// 0 or 1; set by a failed write, cleared only by the start of a calculation.
extern std::int32_t& workFileError;

// The nine files in the order they are created, opened and closed.
enum WorkFile : int {
  workFilePerPeriod = 0,  // cper
  workFileProdPerPeriod,  // cprper
  workFilePerYear,        // cyear
  workFileProdPerYear,    // cpryear
  workFilePerProduct,     // cprod
  workFileCostCentres,    // ccost
  workFileFixedColumns,   // cempl
  workFileNodes,          // csched
  workFileTables,         // cmast
  workFileCount
};

// Base name of a working file ("cper", ..., "cmast").
const char* work_file_base_name(int file);
// File name of a working file of a slot (0 to 4): "cper1.out" for slot 0.
std::string work_file_name(int file, int slot);

// Creates (truncating) the slot's nine files for reading and writing; the
// cut of a file taken again comes with the next write-out. A file that
// cannot be created sets workFileError.
void create_work_files(int slot);
// Opens the slot's existing nine files for reading and writing. A file that
// cannot be opened makes every read of it fail (and a write set
// workFileError).
void open_work_files(int slot);
// Writes what the open set holds to its files and closes them; a write
// that fails sets workFileError.
void close_work_files();
// Writes what the open set holds to its files and keeps it open, for a
// reader outside the store (another program, a test looking at the files).
void flush_work_files();
// Creates the slot's store in memory only: its files are neither created
// nor written. The set is written and read as usual, and once closed,
// opening the slot's store again finds what it holds (the files are not
// read) until the next create or another slot's store; flushing it writes
// nothing. For runs whose tables nobody reads from the files: the pre-pass
// that derives the last product, the partial runs before some input
// windows and the steps of a switching search, whose closing run writes the
// files.
void create_work_files_in_memory(int slot);
// Forgets a store held in memory only, so that the next opening of its
// slot's store reads the files again: for a run whose tables served only
// the run itself.
void forget_work_files_in_memory();
// Deletes the working files of all five slots by their exact names (closing
// the open set first). Used at start-up and at shutdown.
void delete_work_files();

// Table record t (from 1) of cmast; the file is padded with zero records up
// to t first.
void write_table_record(std::uint32_t t, const TableRecord& record);
// 1 when record t was read, else 0 (also beyond the end of the file).
int read_table_record(std::uint32_t t, TableRecord* record);
// How many table records cmast holds (0 when it is not open or the store is
// inert).
std::uint32_t count_table_records();

// Row node n (from 1) of csched, padded like the table records.
void write_row_node(std::uint32_t n, const RowNode& node);
int read_row_node(std::uint32_t n, RowNode* node);
// How many nodes csched holds (0 when it is not open or the store is inert).
std::uint32_t count_row_nodes();

// Adds a row of count reals at the end of the value file of type 0 to 6.
void append_value_row(std::int16_t type, std::int16_t count, const double* row);
// Overwrites row r (from 1) of the value file, read as rows of count cells.
void write_value_row(std::int16_t type, std::int32_t r, std::int16_t count, const double* row);
// Reads row r into buffer: 1 when read; r = 0 gives count zeros and 1;
// else 0. While workFileError is set: 0, buffer untouched.
int read_value_row(std::int16_t type, std::int16_t count, double* buffer, std::int32_t r);

// For tests: every write first asks the hook how many of its bytes may get
// through (file, bytes wanted) -> bytes to write; fewer than wanted acts out
// a full disk. It is asked for every record and row written into the store
// and for every piece the store then writes to a file. An empty hook lets
// every write through.
using WorkFileWriteHook = std::function<std::size_t(int file, std::size_t size)>;
void set_work_file_write_hook(WorkFileWriteHook hook);
