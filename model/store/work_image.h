// One working file of the table store held in memory: its bytes as the
// store writes and reads them, and the file on disk that gets them in large
// pieces. Only what was written since the last flush goes to disk, so the
// file ends up with exactly the bytes of the image. The bytes lie in blocks
// of a fixed size, so that a growing image never copies what it holds and
// holds little more than the file.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// No working file grows past this: the largest project needs a few tens of
// megabytes in all, so a write beyond it is a caller's fault and fails.
inline constexpr std::size_t maxWorkImageSize = std::size_t{1} << 30;

class WorkImage {
 public:
  WorkImage() = default;
  ~WorkImage() { release(); }
  WorkImage(const WorkImage&) = delete;
  WorkImage& operator=(const WorkImage&) = delete;

  // Empties the image for new contents and gives it an empty file at path.
  // The file the image had before (still held after close or reset) is
  // taken again when the name still leads to it and to nothing else: a
  // regular file with no other name. It keeps its old bytes until the next
  // flush, which cuts what lies past the new end, so that the file then
  // holds exactly what a new one would. Otherwise whatever has the name goes
  // (a link is removed, not followed) and an empty file is created there
  // that no link can redirect. False when the file cannot be created.
  bool create(const std::string& path);
  // Opens the existing regular file at path (not through a link) and reads
  // it, unless the image already holds exactly what the file holds. False
  // when it cannot be opened or read.
  bool open(const std::string& path);
  // Writes what changed since the last flush; `allow` says how many of the
  // bytes may reach the file (fewer acts out a full disk). False when not
  // all of them reached it, and then the image no longer counts as the
  // file's copy.
  bool flush(const std::function<std::size_t(std::size_t)>& allow);
  // Flushes nothing and closes the file; the bytes stay for a later open.
  // The descriptor is kept for the next create of the same file.
  void close();
  // Empties the image without any file (one that was open is closed, not
  // written); its blocks stay for what comes next, and its file for the
  // next create.
  void reset();
  // Closes the file and forgets the bytes.
  void release();

  bool isOpen() const { return open_; }
  std::size_t size() const { return size_; }
  // Copies size bytes from offset out; false (out untouched) when they are
  // not all inside the image.
  bool read(std::size_t offset, void* out, std::size_t size) const {
    if (offset > size_ || size > size_ - offset) return false;
    // A record or row mostly lies within one block: one copy.
    const std::size_t inBlock = offset % blockSize;
    if (size <= blockSize - inBlock) {
      std::memcpy(out, blocks_[offset / blockSize].get() + inBlock, size);
      return true;
    }
    return readAcross(offset, out, size);
  }
  // Puts size bytes at offset, zeros filling any gap after the end. False
  // when memory runs out (the image is then unchanged).
  bool write(std::size_t offset, const void* data, std::size_t size) {
    // The common case, taken without a call: a write that starts inside the
    // image and ends inside one block that is already there.
    const std::size_t inBlock = offset % blockSize;
    if (offset <= size_ && size <= blockSize - inBlock && offset / blockSize < blocks_.size() && size > 0) {
      mark(offset, offset + size);
      std::memcpy(blocks_[offset / blockSize].get() + inBlock, data, size);
      if (offset + size > size_) size_ = offset + size;
      return true;
    }
    return writeAcross(offset, data, size);
  }
  // Fills [from, to) with zeros, growing the image to `to` when needed.
  bool zero(std::size_t from, std::size_t to);

  static constexpr std::size_t blockSize = std::size_t{256} * 1024;

 private:
  void forgetBytes();
  bool readAcross(std::size_t offset, void* out, std::size_t size) const;
  bool writeAcross(std::size_t offset, const void* data, std::size_t size);
  bool reserve(std::size_t end);
  void fill(std::size_t from, std::size_t to);
  void mark(std::size_t from, std::size_t to) {
    if (dirtyTo_ <= dirtyFrom_) {
      dirtyFrom_ = from;
      dirtyTo_ = to;
      return;
    }
    if (from < dirtyFrom_) dirtyFrom_ = from;
    if (to > dirtyTo_) dirtyTo_ = to;
  }
  bool writeOut(std::size_t from, std::size_t size, std::size_t* written);
  bool reusable(const std::string& path, struct stat* st) const;
  void closeFile();
  void cutStaleTail(std::size_t end);
  bool readIn();
  bool sameFile(const struct stat& st) const;
  void remember(const struct stat& st);

  // The file: open between create or open and close; kept after close and
  // reset (not open then) for the next create of the same name.
  int fd_ = -1;
  bool open_ = false;
  dev_t fdDevice_ = 0;
  ino_t fdInode_ = 0;
  // Set by a create that took the old file again: until the next flush the
  // file may still hold old bytes up to staleSize_.
  bool stale_ = false;
  std::size_t staleSize_ = 0;
  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
  std::size_t size_ = 0;
  std::size_t dirtyFrom_ = 0;
  std::size_t dirtyTo_ = 0;
  // Identity of the file at the last flush or read; `known_` false when the
  // image is not a copy of any file.
  bool known_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  off_t fileSize_ = 0;
  struct timespec modified_ = {};
};
