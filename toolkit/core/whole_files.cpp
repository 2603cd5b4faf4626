// Reading and saving whole files: input only from regular files and never
// more than a limit; saves through a temporary file that is renamed over
// the old one.
#include "toolkit/core/core.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>

namespace {

constexpr char tempMark[] = ".tmp-";
constexpr std::size_t tempMarkLength = sizeof tempMark - 1;
constexpr std::size_t tempSuffixLength = 6;
// A temporary file of ours older than this is what a crashed save left.
constexpr time_t staleSeconds = 10 * 60;
// More links in a row than this is a loop.
constexpr int maxLinkHops = 40;
constexpr char tempAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool is_temp_alphabet(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// "<name>.tmp-XXXXXX", as a save names its temporary file.
bool is_temp_name(const char* name) {
  const std::size_t length = std::strlen(name);
  if (length <= tempMarkLength + tempSuffixLength) return false;
  const char* mark = name + length - tempSuffixLength - tempMarkLength;
  if (std::memcmp(mark, tempMark, tempMarkLength) != 0) return false;
  for (const char* c = mark + tempMarkLength; *c; ++c) {
    if (!is_temp_alphabet(*c)) return false;
  }
  return true;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// As the kernel's protected links: in a sticky folder that everybody can
// write (/tmp), a link is followed only when it is ours or the folder's
// owner's, so another user cannot point a save at one of our files.
bool may_follow_link(const std::string& link, const struct stat& info) {
  struct stat folder {};
  if (::stat(folder_of(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || info.st_uid == ::getuid() || info.st_uid == folder.st_uid;
}

// The file a save really replaces: a symbolic link is followed to its
// target (which need not exist yet). Empty for a loop of links and for a
// link that must not be followed.
std::string save_target(const std::string& path) {
  std::string target = path;
  for (int hop = 0; hop < maxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    if (!may_follow_link(target, info)) return {};
    std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return {};
    link.resize(static_cast<std::size_t>(n));
    target = link[0] == '/' ? link : folder_of(target) + "/" + link;
  }
  return {};
}

// Removes the temporary files of ours that earlier saves into the folder
// left behind when they were killed.
void remove_stale_temp_files(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    if (!is_temp_name(entry->d_name)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) && info.st_uid == ::getuid() && info.st_mtime + staleSeconds < now) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

// Creates a new temporary file beside target, with the mode the umask
// gives (0666 before it); never opens what is already there.
int create_temp_file(const std::string& target, std::string* temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[tempSuffixLength];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    std::string name = target + tempMark;
    for (unsigned char r : random) name += tempAlphabet[r % (sizeof tempAlphabet - 1)];
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      *temp = std::move(name);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool write_all(int fd, const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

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

int write_file_atomically(const std::string& path, const void* data, std::size_t size) {
  const std::string target = save_target(path);
  if (target.empty()) return 0;
  const std::string folder = folder_of(target);
  remove_stale_temp_files(folder);
  std::string temp;
  const int fd = create_temp_file(target, &temp);
  if (fd < 0) return 0;
  // A file that is replaced keeps its permissions.
  struct stat old {};
  bool ok = true;
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ok = ::fchmod(fd, old.st_mode & 0777) == 0;
  ok = ok && write_all(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (ok) {
    sync_folder(folder);
  } else {
    ::unlink(temp.c_str());
  }
  return ok ? 1 : 0;
}
