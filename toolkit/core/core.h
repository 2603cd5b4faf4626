// The toolkit's core calls: memory, texts, files, streams, time and error
// frames. No Qt: the model and the engine link only this part of the toolkit.
// Texts are zero-terminated bytes in the program's ANSI code page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// ---- memory ---------------------------------------------------------------
// Blocks are zero-filled. Core_MemFree accepts null.
void* Core_MemAlloc(std::size_t size);
void Core_MemFree(void* block);

// ---- texts ----------------------------------------------------------------
// Non-zero when both texts are equal byte for byte.
int Core_StrEqual(const char* a, const char* b);
// Upper-cases a text in place through the loaded character table
// (see set_upper_case_table); ASCII only while none is loaded.
void Core_StrUpper(char* text);
void set_upper_case_table(const unsigned char* table256);
// Parses a whole text as a 16-bit integer (blanks around it allowed).
// Returns 1 and stores the value, or 0 and leaves *out untouched.
int Core_StrToShort(const char* text, std::int16_t* out);
// Parses a whole text as a real in the C notation ("." decimal point).
// Returns 1 and stores the value, or 0 and leaves *out untouched.
int Core_StrToDouble(const char* text, double* out);
// The decimal digits of value, zero-terminated, into out (at least 12 bytes).
void Core_IntToStr(long value, char* out);

// A growable text object, for callers that build a text piece by piece.
struct CoreStrObj {
  std::string text;
};
CoreStrObj* Core_StrObjNew(const char* text);
CoreStrObj* Core_StrObjCopy(const CoreStrObj* source);
void Core_StrObjAppend(CoreStrObj* object, const char* text);
const char* Core_StrObjText(const CoreStrObj* object);
void Core_StrObjFree(CoreStrObj* object);

// ---- files ----------------------------------------------------------------
int Core_FileExists(const char* path);
// 1 when done. Deleting a missing file is not an error (result 1).
int Core_FileDelete(const char* path);
// Renames, replacing an existing target. 1 when done.
int Core_FileRename(const char* from, const char* to);
// Finds a file in a folder without regard to letter case. Returns the path
// of the file as it is on disk, or an empty text when there is none.
std::string Core_FindFileNoCase(const std::string& folder, const std::string& name);

// The server folder that the build writes (resource modules, templates,
// language files), for a settings file made on the first start.
const char* built_server_folder();

// ---- streams --------------------------------------------------------------
// A file stream: created on a path, then opened for reading or writing.
struct CoreStream;
CoreStream* Core_StreamCreate(const char* path);
// mode 0 read, 1 write (create or truncate), 2 read and write.
// Returns 1 when the file is open.
int Core_StreamOpen(CoreStream* stream, int mode, int flags);
// Bytes transferred; fewer than asked means end of file or an error.
std::size_t Core_StreamRead(CoreStream* stream, void* buffer, std::size_t size);
std::size_t Core_StreamWrite(CoreStream* stream, const void* buffer, std::size_t size);
int Core_StreamSeek(CoreStream* stream, std::int64_t offset);  // from the start; 1 when done
std::int64_t Core_StreamTell(CoreStream* stream);
std::int64_t Core_StreamSize(CoreStream* stream);
// Flushes to the disk (fsync); 1 when done.
int Core_StreamSync(CoreStream* stream);
int Core_StreamClose(CoreStream* stream);  // 1 when every write reached the file
void Core_StreamFree(CoreStream* stream);
const std::string& Core_StreamPath(const CoreStream* stream);

// Opens a file for reading only when it is a regular file: a FIFO, device
// or folder is refused (-1) without blocking. *size (when given) receives
// its size. The caller closes the descriptor.
int open_regular_file(const char* path, std::int64_t* size);
// Saving a whole file safely: into a new temporary file in the same folder
// ("<name>.tmp-" and six letters or digits, the name cut where the folder
// would not take it whole), created with the user's umask and keeping the
// mode of a file it replaces, synced, renamed over the old one, and the
// folder synced. A failure leaves the old file whole.
// A save is refused (0) unless what it replaces is a regular file that may
// be written (not one made read-only) or a name not in use: a FIFO, device
// or folder is never replaced. A symbolic link is saved through to its
// target under the same rule; in a folder that others can write, only a
// link of ours or of the folder's owner is followed.
// Temporary files that an earlier save of the same file left when it was
// killed are removed; no other file is touched.
struct CoreSafeSave {
  std::string target;  // the file replaced: the path, or the target of its link
  std::string temp;
  int fd = -1;  // the temporary file, open for reading and writing
};
// Opens the temporary file of a save of path: 1 when done; 0 when the save
// is refused or the file cannot be made.
int begin_safe_save(const std::string& path, CoreSafeSave* save);
// Syncs and closes the temporary file and renames it over the target: 1
// when done; otherwise the temporary file is removed.
int finish_safe_save(CoreSafeSave* save);
// Closes and removes the temporary file; the target stays as it was.
void abandon_safe_save(CoreSafeSave* save);
// A whole save of the bytes as above. Returns 1 when done.
int write_file_atomically(const std::string& path, const void* data, std::size_t size);
// The largest file read_whole_file reads unless told otherwise.
inline constexpr std::size_t wholeFileLimit = 64u << 20;
// Reads a whole regular file of at most limit bytes. Returns 1 when done;
// 0 for a file that is not regular, larger, unreadable or more than the
// memory there is.
int read_whole_file(const std::string& path, std::string* contents, std::size_t limit = wholeFileLimit);

// ---- time -----------------------------------------------------------------
// Milliseconds since an arbitrary start; wraps like a 32-bit tick count.
std::uint32_t Core_TickCount();

// ---- error frames ---------------------------------------------------------
// A fatal error ends the program: the hook (a message box in the GUI, a
// recorder in tests) is called first with the text, then the program exits
// with status 1 unless the hook throws or jumps away (tests do).
using CoreFatalHook = void (*)(const char* text);
void Core_SetFatalHook(CoreFatalHook hook);
[[noreturn]] void Core_FatalExit(const char* text);

// Error frames of the toolkit: a toolkit call that fails inside a frame
// raises CoreError, which the frame's owner catches and hands to
// Core_ErrorCatch (it records the last error for diagnosis).
struct CoreError {
  std::string module;
  std::string text;
};
void Core_ErrorCatch(const CoreError& error);
const CoreError& Core_LastError();
