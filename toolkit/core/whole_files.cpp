// Reading whole files: input only from regular files and never more than a
// limit. Saving is in safe_save.cpp.
#include "toolkit/core/core.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <new>

int open_regular_file(const char* path, std::int64_t* size) {
  if (!path) return -1;
  // Without O_NONBLOCK opening a FIFO would wait for a writer.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (size) *size = info.st_size;
  return fd;
}

int read_whole_file(const std::string& path, std::string* contents, std::size_t limit) {
  std::int64_t size = 0;
  const int fd = open_regular_file(path.c_str(), &size);
  if (fd < 0) return 0;
  bool ok = size >= 0 && static_cast<std::uint64_t>(size) <= limit;
  std::string bytes;
  try {
    if (ok) bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    while (ok) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      // The file may have grown since it was measured.
      ok = bytes.size() + static_cast<std::size_t>(n) <= limit;
      if (ok) bytes.append(buffer, static_cast<std::size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  ::close(fd);
  if (ok) contents->swap(bytes);
  return ok ? 1 : 0;
}
