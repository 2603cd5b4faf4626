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
  size_ = 0;
  dirtyFrom_ = dirtyTo_ = 0;
  known_ = false;
  stale_ = false;
  struct stat st;
  if (fd_ >= 0 && reusable(path, &st)) {
    // Overwriting the file in place spares removing it, creating it anew and
    // the file system's work on both; the old tail is cut at the flush.
    open_ = true;
    stale_ = true;
    staleSize_ = static_cast<std::size_t>(st.st_size);
    return true;
  }
  closeFile();
  // Removing the old name first and then creating exclusively means a
  // symbolic link planted under the name is neither followed nor reused.
  ::unlink(path.c_str());
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd_ < 0) return false;
  open_ = true;
  if (::fstat(fd_, &st) == 0) {
    remember(st);
    fdDevice_ = st.st_dev;
    fdInode_ = st.st_ino;
  }
  return true;
}

// Whether the name leads to the file still held, and only there: not a link,
// not another file put in its place, no second name that would see it change.
bool WorkImage::reusable(const std::string& path, struct stat* st) const {
  return ::lstat(path.c_str(), st) == 0 && S_ISREG(st->st_mode) && st->st_nlink == 1 && st->st_dev == fdDevice_ &&
         st->st_ino == fdInode_ && fdInode_ != 0;
}

bool WorkImage::open(const std::string& path) {
  closeFile();
  // Non-blocking, so that a pipe planted under the name cannot hold us up
  // before it is refused.
  fd_ = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uintmax_t>(st.st_size) > maxWorkImageSize) {
    release();
    return false;
  }
  open_ = true;
  fdDevice_ = st.st_dev;
  fdInode_ = st.st_ino;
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
  if (dirtyTo_ <= dirtyFrom_ && !stale_) return true;
  bool ok = true;
  // The file holds the image's bytes up to here (all the image when ok).
  std::size_t reached = dirtyFrom_;
  if (dirtyTo_ > dirtyFrom_) {
    const std::size_t wanted = dirtyTo_ - dirtyFrom_;
    std::size_t allowed = allow ? allow(wanted) : wanted;
    if (allowed > wanted) allowed = wanted;
    std::size_t written = 0;
    ok = fd_ >= 0 && writeOut(dirtyFrom_, allowed, &written) && allowed == wanted;
    reached = dirtyFrom_ + written;
  }
  dirtyFrom_ = dirtyTo_ = 0;
  // Since a create every byte of the image was dirty, so a file taken again
  // holds the new bytes up to `reached`, then old ones: they go, as a new
  // file would not have them.
  if (stale_) cutStaleTail(ok ? size_ : reached);
  struct stat st;
  if (ok && ::fstat(fd_, &st) == 0 && static_cast<std::size_t>(st.st_size) == size_) {
    remember(st);
  } else {
    known_ = false;
    ok = false;
  }
  return ok;
}

// Cuts the old bytes of a file taken again from `end` on; a cut that fails
// leaves a file whose size the flush finds wrong.
void WorkImage::cutStaleTail(std::size_t end) {
  stale_ = false;
  if (fd_ >= 0 && staleSize_ > end) {
    while (::ftruncate(fd_, static_cast<off_t>(end)) != 0 && errno == EINTR) {}
  }
}

void WorkImage::close() {
  // A file taken again and never flushed would still show the old bytes:
  // it is left empty, as a new one would have been.
  if (stale_) cutStaleTail(0);
  open_ = false;
  // What was not flushed is not on disk: the bytes are no copy of the file.
  if (dirtyTo_ > dirtyFrom_) known_ = false;
  dirtyFrom_ = dirtyTo_ = 0;
}

void WorkImage::reset() {
  if (stale_) cutStaleTail(0);
  open_ = false;
  size_ = 0;
  dirtyFrom_ = dirtyTo_ = 0;
  known_ = false;
}

void WorkImage::release() {
  closeFile();
  forgetBytes();
}

void WorkImage::closeFile() {
  if (stale_) cutStaleTail(0);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  open_ = false;
  stale_ = false;
  fdDevice_ = 0;
  fdInode_ = 0;
}

void WorkImage::forgetBytes() {
  std::vector<std::unique_ptr<unsigned char[]>>().swap(blocks_);
  size_ = 0;
  dirtyFrom_ = dirtyTo_ = 0;
  known_ = false;
}

// A read that crosses blocks, already checked to lie inside the image.
bool WorkImage::readAcross(std::size_t offset, void* out, std::size_t size) const {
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

bool WorkImage::writeAcross(std::size_t offset, const void* data, std::size_t size) {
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
  if (blocks <= blocks_.size()) return true;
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

// Writes [from, from + size) of the image to the same place of the file,
// gathering the blocks into as few calls as the system allows.
bool WorkImage::writeOut(std::size_t from, std::size_t size, std::size_t* written) {
  *written = 0;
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
    *written += static_cast<std::size_t>(done);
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
