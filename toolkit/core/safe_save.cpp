// Saving whole files: into a new temporary file beside the file saved,
// synced, then renamed over it. Every file the program saves goes through
// here, so the rules about links, devices, read-only files and leftovers
// hold for all of them alike.
#include "toolkit/core/core.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr char tempMark[] = ".tmp-";
constexpr std::size_t tempMarkLength = sizeof tempMark - 1;
constexpr std::size_t tempSuffixLength = 6;
constexpr std::size_t tempExtraLength = tempMarkLength + tempSuffixLength;
// The longest file name where the folder cannot tell its own.
constexpr long defaultNameMax = 255;
// A temporary file of ours older than this is what a crashed save left.
constexpr time_t staleSeconds = 10 * 60;
// More links in a row than this is a loop.
constexpr int maxLinkHops = 40;
constexpr int createAttempts = 100;
constexpr mode_t permissionBits = 0777;
constexpr mode_t newFileMode = 0666;
constexpr char tempAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool is_temp_alphabet(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_name_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What the temporary files of a save of this name start with: the name
// itself, cut where the suffix would make the name longer than the folder
// allows (a name of 245 bytes and more).
std::string temp_base_of(const std::string& target) {
  const std::string folder = folder_of(target);
  long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (nameMax <= 0) nameMax = defaultNameMax;
  const std::string base = base_name_of(target);
  const std::size_t room = static_cast<std::size_t>(nameMax) > tempExtraLength
                               ? static_cast<std::size_t>(nameMax) - tempExtraLength
                               : 1;
  return base.substr(0, std::min(base.size(), room));
}

// "<base>.tmp-XXXXXX": a temporary file of a save of the file named base.
bool is_temp_name_of(const char* name, const std::string& base) {
  const std::size_t length = std::strlen(name);
  if (length != base.size() + tempExtraLength) return false;
  if (base.compare(0, base.size(), name, base.size()) != 0) return false;
  if (std::memcmp(name + base.size(), tempMark, tempMarkLength) != 0) return false;
  for (const char* c = name + base.size() + tempMarkLength; *c; ++c) {
    if (!is_temp_alphabet(*c)) return false;
  }
  return true;
}

// As the kernel protects links in sticky folders that everybody can
// write (/tmp), and here in any folder that others can write: a link there
// is followed only when it is ours or the folder owner's, so that another
// user cannot point a save at one of our files.
bool may_follow_link(const std::string& link, const struct stat& info) {
  struct stat folder {};
  if (::stat(folder_of(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  return !shared || info.st_uid == ::geteuid() || info.st_uid == folder.st_uid;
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
    std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return {};
    link.resize(static_cast<std::size_t>(n));
    target = link[0] == '/' ? link : folder_of(target) + "/" + link;
  }
  errno = ELOOP;
  return {};
}

// A file the user has made read-only is not replaced behind their back:
// neither the permissions (the superuser passes every check) nor the file
// grants writing.
bool is_read_only(const std::string& path, const struct stat& info) {
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
         ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

// Only a regular file that may be written, or a name not in use, is
// replaced: never a FIFO, a device or a folder, which a rename would turn
// into a regular file.
bool may_replace(const std::string& target, struct stat* old, bool* exists) {
  *exists = false;
  if (::lstat(target.c_str(), old) != 0) return errno == ENOENT;
  if (!S_ISREG(old->st_mode)) {
    errno = S_ISDIR(old->st_mode) ? EISDIR : EINVAL;
    return false;
  }
  if (is_read_only(target, *old)) {
    errno = EACCES;
    return false;
  }
  *exists = true;
  return true;
}

// Removes the temporary files that earlier saves of this very file left
// behind when they were killed; nothing else in the folder is touched.
void remove_stale_temp_files(const std::string& folder, const std::string& base) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    if (!is_temp_name_of(entry->d_name, base)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_mtime + staleSeconds < now) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

// Creates a new temporary file, with the mode the umask gives (0666 before
// it); never opens what is already there.
int create_temp_file(const std::string& folder, const std::string& base, std::string* temp) {
  for (int attempt = 0; attempt < createAttempts; ++attempt) {
    unsigned char random[tempSuffixLength];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    std::string name = folder + "/" + base + tempMark;
    for (unsigned char r : random) name += tempAlphabet[r % (sizeof tempAlphabet - 1)];
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, newFileMode);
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

int begin_safe_save(const std::string& path, CoreSafeSave* save) {
  if (!save) return 0;
  *save = CoreSafeSave{};
  if (path.empty()) return 0;
  std::string target = save_target(path);
  if (target.empty()) return 0;
  struct stat old {};
  bool replaces = false;
  if (!may_replace(target, &old, &replaces)) return 0;
  const std::string folder = folder_of(target);
  const std::string base = temp_base_of(target);
  remove_stale_temp_files(folder, base);
  std::string temp;
  const int fd = create_temp_file(folder, base, &temp);
  if (fd < 0) return 0;
  // A file that is replaced keeps its permissions.
  if (replaces && ::fchmod(fd, old.st_mode & permissionBits) != 0) {
    ::close(fd);
    ::unlink(temp.c_str());
    return 0;
  }
  save->target = std::move(target);
  save->temp = std::move(temp);
  save->fd = fd;
  return 1;
}

int finish_safe_save(CoreSafeSave* save) {
  if (!save || save->fd < 0) return 0;
  bool ok = ::fsync(save->fd) == 0;
  ok = (::close(save->fd) == 0) && ok;
  save->fd = -1;
  ok = ok && ::rename(save->temp.c_str(), save->target.c_str()) == 0;
  if (ok) {
    sync_folder(folder_of(save->target));
  } else {
    ::unlink(save->temp.c_str());
  }
  save->temp.clear();
  return ok ? 1 : 0;
}

void abandon_safe_save(CoreSafeSave* save) {
  if (!save) return;
  if (save->fd >= 0) ::close(save->fd);
  if (!save->temp.empty()) ::unlink(save->temp.c_str());
  save->fd = -1;
  save->temp.clear();
}

int write_file_atomically(const std::string& path, const void* data, std::size_t size) {
  CoreSafeSave save;
  if (!begin_safe_save(path, &save)) return 0;
  if (!write_all(save.fd, static_cast<const char*>(data), size)) {
    abandon_safe_save(&save);
    return 0;
  }
  return finish_safe_save(&save);
}
