#include "model/store/work_image.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

bool WorkImage::create(const std::string& path) {
  // The blocks stay for the new contents: a run that follows another of the
  // same slot writes into memory it already has.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  dirtyFrom_ = dirtyTo_ = 0;
  known_ = false;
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
  // Non-blocking, so that a pipe planted under the name cannot hold us up
  // before it is refused.
  fd_ = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uintmax_t>(st.st_size) > maxWorkImageSize) {
    release();
    return false;
  }
  if (sameFile(st)) return true;
  forgetBytes();
  if (!reserve(static_cast<std::size_t>(st.st_size))) {
    release();
    return false;
  }
  size_ = static_cast<std::size_t>(st.st_size);
  if (!readIn()) {
    release();
    return false;
  }
  dirtyFrom_ = dirtyTo_ = 0;
  remember(st);
  return true;
}

bool WorkImage::flush(const std::function<std::size_t(std::size_t)>& allow) {
  if (dirtyTo_ <= dirtyFrom_) return true;
  const std::size_t wanted = dirtyTo_ - dirtyFrom_;
  std::size_t allowed = allow ? allow(wanted) : wanted;
  if (allowed > wanted) allowed = wanted;
  bool ok = fd_ >= 0 && writeOut(dirtyFrom_, allowed) && allowed == wanted;
  dirtyFrom_ = dirtyTo_ = 0;
  struct stat st;
  if (ok && ::fstat(fd_, &st) == 0 && static_cast<std::size_t>(st.st_size) == size_) {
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

void WorkImage::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  dirtyFrom_ = dirtyTo_ = 0;
  known_ = false;
}

void WorkImage::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  forgetBytes();
}

void WorkImage::forgetBytes() {
  std::vector<std::unique_ptr<unsigned char[]>>().swap(blocks_);
  size_ = 0;
  dirtyFrom_ = dirtyTo_ = 0;
  known_ = false;
}

bool WorkImage::read(std::size_t offset, void* out, std::size_t size) const {
  if (offset > size_ || size > size_ - offset) return false;
  auto* to = static_cast<unsigned char*>(out);
  while (size > 0) {
    const std::size_t inBlock = offset % blockSize;
    const std::size_t part = std::min(size, blockSize - inBlock);
    std::memcpy(to, blocks_[offset / blockSize].get() + inBlock, part);
    to += part;
    offset += part;
    size -= part;
  }
  return true;
}

bool WorkImage::write(std::size_t offset, const void* data, std::size_t size) {
  if (size == 0) return true;
  if (offset > maxWorkImageSize || !reserve(offset + size)) return false;
  const auto* from = static_cast<const unsigned char*>(data);
  mark(std::min(offset, size_), offset + size);
  if (offset > size_) fill(size_, offset);
  size_ = std::max(size_, offset + size);
  while (size > 0) {
    const std::size_t inBlock = offset % blockSize;
    const std::size_t part = std::min(size, blockSize - inBlock);
    std::memcpy(blocks_[offset / blockSize].get() + inBlock, from, part);
    from += part;
    offset += part;
    size -= part;
  }
  return true;
}

bool WorkImage::zero(std::size_t from, std::size_t to) {
  if (to <= from) return true;
  if (!reserve(to)) return false;
  mark(std::min(from, size_), to);
  fill(std::min(from, size_), to);
  size_ = std::max(size_, to);
  return true;
}

// Makes sure blocks exist up to `end`; what they hold past size_ is not
// part of the image.
bool WorkImage::reserve(std::size_t end) {
  if (end > maxWorkImageSize) return false;
  const std::size_t blocks = (end + blockSize - 1) / blockSize;
  try {
    blocks_.reserve(blocks);
    while (blocks_.size() < blocks) blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(blockSize));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Zeros in [from, to), which lies within the blocks: a gap after the end
// reads as zeros, as a hole in a file does, and reaches the file with the
// next flush.
void WorkImage::fill(std::size_t from, std::size_t to) {
  while (from < to) {
    const std::size_t inBlock = from % blockSize;
    const std::size_t part = std::min(to - from, blockSize - inBlock);
    std::memset(blocks_[from / blockSize].get() + inBlock, 0, part);
    from += part;
  }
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

// Writes [from, from + size) of the image to the same place of the file,
// gathering the blocks into as few calls as the system allows.
bool WorkImage::writeOut(std::size_t from, std::size_t size) {
  while (size > 0) {
    struct iovec pieces[IOV_MAX > 64 ? 64 : IOV_MAX];
    int count = 0;
    std::size_t offset = from;
    std::size_t left = size;
    for (; left > 0 && count < static_cast<int>(std::size(pieces)); ++count) {
      const std::size_t inBlock = offset % blockSize;
      const std::size_t part = std::min(left, blockSize - inBlock);
      pieces[count].iov_base = blocks_[offset / blockSize].get() + inBlock;
      pieces[count].iov_len = part;
      offset += part;
      left -= part;
    }
    const ssize_t done = ::pwritev(fd_, pieces, count, static_cast<off_t>(from));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    from += static_cast<std::size_t>(done);
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

bool WorkImage::readIn() {
  std::size_t offset = 0;
  while (offset < size_) {
    const std::size_t inBlock = offset % blockSize;
    const std::size_t part = std::min(size_ - offset, blockSize - inBlock);
    const ssize_t done = ::pread(fd_, blocks_[offset / blockSize].get() + inBlock, part, static_cast<off_t>(offset));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    offset += static_cast<std::size_t>(done);
  }
  return true;
}

bool WorkImage::sameFile(const struct stat& st) const {
  return known_ && st.st_dev == device_ && st.st_ino == inode_ && st.st_size == fileSize_ &&
         static_cast<std::size_t>(st.st_size) == size_ && st.st_mtim.tv_sec == modified_.tv_sec &&
         st.st_mtim.tv_nsec == modified_.tv_nsec;
}

void WorkImage::remember(const struct stat& st) {
  known_ = true;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  fileSize_ = st.st_size;
  modified_ = st.st_mtim;
}
