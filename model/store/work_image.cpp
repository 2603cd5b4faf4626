#include "model/store/work_image.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// Whole reads and writes, resumed after a signal or a partial transfer.
bool write_all(int fd, const unsigned char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    ssize_t done = ::pwrite(fd, data, size, offset);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    size -= static_cast<std::size_t>(done);
    offset += done;
  }
  return true;
}

bool read_all(int fd, unsigned char* data, std::size_t size) {
  off_t offset = 0;
  while (size > 0) {
    ssize_t done = ::pread(fd, data, size, offset);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    size -= static_cast<std::size_t>(done);
    offset += done;
  }
  return true;
}

}  // namespace

bool WorkImage::create(const std::string& path) {
  release();
  // Removing the old name first and then creating exclusively means a
  // symbolic link planted under the name is neither followed nor reused.
  ::unlink(path.c_str());
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd_ < 0) return false;
  struct stat st;
  if (::fstat(fd_, &st) == 0) remember(st);
  return true;
}

bool WorkImage::open(const std::string& path) {
  if (fd_ >= 0) close();
  fd_ = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    release();
    return false;
  }
  if (sameFile(st)) return true;
  bytes_.clear();
  dirtyFrom_ = dirtyTo_ = 0;
  known_ = false;
  try {
    bytes_.resize(static_cast<std::size_t>(st.st_size));
  } catch (const std::bad_alloc&) {
    release();
    return false;
  }
  if (!read_all(fd_, bytes_.data(), bytes_.size())) {
    release();
    return false;
  }
  remember(st);
  return true;
}

bool WorkImage::flush(const std::function<std::size_t(std::size_t)>& allow) {
  if (dirtyTo_ <= dirtyFrom_) return true;
  const std::size_t wanted = dirtyTo_ - dirtyFrom_;
  std::size_t allowed = allow ? allow(wanted) : wanted;
  if (allowed > wanted) allowed = wanted;
  bool ok = fd_ >= 0 && write_all(fd_, bytes_.data() + dirtyFrom_, allowed, static_cast<off_t>(dirtyFrom_)) &&
            allowed == wanted;
  dirtyFrom_ = dirtyTo_ = 0;
  struct stat st;
  if (ok && ::fstat(fd_, &st) == 0 && static_cast<std::size_t>(st.st_size) == bytes_.size()) {
    remember(st);
  } else {
    known_ = false;
    ok = false;
  }
  return ok;
}

void WorkImage::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // What was not flushed is not on disk: the bytes are no copy of the file.
  if (dirtyTo_ > dirtyFrom_) known_ = false;
  dirtyFrom_ = dirtyTo_ = 0;
}

void WorkImage::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  std::vector<unsigned char>().swap(bytes_);
  dirtyFrom_ = dirtyTo_ = 0;
  known_ = false;
}

bool WorkImage::write(std::size_t offset, const void* data, std::size_t size) {
  if (size == 0) return true;
  if (!reserve(offset + size)) return false;
  std::memcpy(bytes_.data() + offset, data, size);
  mark(offset, offset + size);
  return true;
}

bool WorkImage::zero(std::size_t from, std::size_t to) {
  if (to <= from) return true;
  if (!reserve(to)) return false;
  std::memset(bytes_.data() + from, 0, to - from);
  mark(from, to);
  return true;
}

bool WorkImage::reserve(std::size_t end) {
  if (end <= bytes_.size()) return true;
  if (end > maxWorkImageSize) return false;
  const std::size_t oldSize = bytes_.size();
  try {
    if (end > bytes_.capacity()) bytes_.reserve(std::max(end, bytes_.capacity() * 2));
    bytes_.resize(end);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  // A gap after the old end reads as zeros, as a hole in a file does.
  mark(oldSize, end);
  return true;
}

void WorkImage::mark(std::size_t from, std::size_t to) {
  if (dirtyTo_ <= dirtyFrom_) {
    dirtyFrom_ = from;
    dirtyTo_ = to;
    return;
  }
  dirtyFrom_ = std::min(dirtyFrom_, from);
  dirtyTo_ = std::max(dirtyTo_, to);
}

bool WorkImage::sameFile(const struct stat& st) const {
  return known_ && st.st_dev == device_ && st.st_ino == inode_ && st.st_size == fileSize_ &&
         static_cast<std::size_t>(st.st_size) == bytes_.size() && st.st_mtim.tv_sec == modified_.tv_sec &&
         st.st_mtim.tv_nsec == modified_.tv_nsec;
}

void WorkImage::remember(const struct stat& st) {
  known_ = true;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  fileSize_ = st.st_size;
  modified_ = st.st_mtim;
}
