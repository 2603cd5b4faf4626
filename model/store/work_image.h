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

  // Removes whatever has the name (a link is removed, not followed) and
  // creates an empty file there that no link can redirect; the image is
  // empty then. False when the file cannot be created.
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
  void close();
  // Empties the image without any file (one that was open is closed, not
  // written); its blocks stay for what comes next.
  void reset();
  // Closes the file and forgets the bytes.
  void release();

  bool isOpen() const { return fd_ >= 0; }
  std::size_t size() const { return size_; }
  // Copies size bytes from offset out; false (out untouched) when they are
  // not all inside the image.
  bool read(std::size_t offset, void* out, std::size_t size) const;
  // Puts size bytes at offset, zeros filling any gap after the end. False
  // when memory runs out (the image is then unchanged).
  bool write(std::size_t offset, const void* data, std::size_t size);
  // Fills [from, to) with zeros, growing the image to `to` when needed.
  bool zero(std::size_t from, std::size_t to);

  static constexpr std::size_t blockSize = std::size_t{256} * 1024;

 private:
  void forgetBytes();
  bool reserve(std::size_t end);
  void fill(std::size_t from, std::size_t to);
  void mark(std::size_t from, std::size_t to);
  bool writeOut(std::size_t from, std::size_t size);
  bool readIn();
  bool sameFile(const struct stat& st) const;
  void remember(const struct stat& st);

  int fd_ = -1;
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
