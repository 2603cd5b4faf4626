/*
 * Decides by a file lock whether this start is the user's first, and passes a later start's text
 * to the first over a local socket. find_instance_channel must come first, as it fills the paths
 * that the other calls use; claim_instance then gives the role. The first instance serves the
 * socket, and the texts received end in handle_instance_message, which ignores them until the hook
 * is installed. A later start calls hand_over_text instead. The lock lives as long as its
 * descriptor stays open.
 */
#include "shell/single_instance.h"

#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/shell_hooks.h"
#include "toolkit/gui/vgm_frame.h"
#include "toolkit/gui/vgm_instance.h"
#include "toolkit/gui/vgm_window.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr const char* channelName = "V3MUT";
constexpr int connectMilliseconds = 5000;
constexpr int answerMilliseconds = 5000;
constexpr int retryMilliseconds = 50;

int lockDescriptor = -1;
bool hookInstalled = false;

std::string with_separator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The user's login name when it is a plain name, else the user's number.
std::string user_tag() {
  const struct passwd* user = getpwuid(getuid());
  std::string name = user && user->pw_name ? user->pw_name : "";
  // The name becomes part of a file name, so a character such as '/' or a length over 32 switches
  // to the user's number.
  bool plain = !name.empty() && name.size() <= 32;
  for (char c : name) {
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    plain = plain && ok;
  }
  return plain ? name : std::to_string(getuid());
}

long elapsed_since(const timespec& start) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The nanosecond part may be negative and still adds up: from 10.9 s to 12.1 s gives 2000 - 800
  // = 1200 ms.
  return (now.tv_sec - start.tv_sec) * 1000L + (now.tv_nsec - start.tv_nsec) / 1000000L;
}

int connect_to(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must leave room for its terminator, which the copy below includes.
  if (path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  // The running instance may still be starting: it takes the lock before
  // it can serve the socket.
  while (true) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    // close may change errno, so the reason is saved first.
    const int failure = errno;
    close(fd);
    // Only a missing socket file, a refusal or a full queue can pass with waiting; other failures
    // end at once, and these after 5000 ms. Each try makes a new socket.
    if ((failure != ENOENT && failure != ECONNREFUSED && failure != EAGAIN) ||
        elapsed_since(start) >= connectMilliseconds) {
      return -1;
    }
    usleep(retryMilliseconds * 1000);
  }
}

bool send_all(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    // send may take only part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL turns
    // a closed peer into an error result instead of a SIGPIPE that would end the program.
    ssize_t sent = send(fd, bytes, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

void receive_instance_text(const char* text) { handle_instance_message(text); }

}  // namespace

int is_private_folder(const std::string& folder) {
  struct stat info {};
  // lstat does not follow a symbolic link, so a link to a folder fails the S_ISDIR test below.
  if (folder.empty() || folder[0] != '/' || lstat(folder.c_str(), &info) != 0) return 0;
  // The mask 077 covers the rights of group and others: mode 0750 leaves 050 and is refused, 0700
  // leaves 0.
  return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0 ? 1 : 0;
}

int find_instance_channel(InstanceChannel* channel, std::string* error) {
  std::string folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && is_private_folder(runtime)) {
    folder = runtime;
  } else {
    folder = "/tmp/varnok-" + std::to_string(getuid());
    // An existing folder is no error here, because the check that follows tests owner and mode
    // either way.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      *error = "cannot make the folder " + folder + ": " + std::strerror(errno);
      return 0;
    }
    if (!is_private_folder(folder)) {
      *error = "the folder " + folder + " is not private to this user";
      return 0;
    }
  }
  folder = with_separator(folder);
  const std::string name = std::string(channelName) + "-" + user_tag();
  channel->folder = folder;
  channel->lockFile = folder + name + ".lock";
  channel->socketFile = folder + name;
  if (channel->socketFile.size() >= sizeof(sockaddr_un{}.sun_path)) {
    *error = "the path " + channel->socketFile + " is too long for a local socket";
    return 0;
  }
  return 1;
}

int claim_instance(const InstanceChannel& channel, std::string* error) {
  // An own lock from an earlier call would make flock on a new descriptor fail, and this process
  // would take itself for a second instance.
  release_instance();
  // O_CLOEXEC keeps the descriptor out of programs started from here, which could otherwise hold
  // the lock after this one ends.
  int fd = open(channel.lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = "cannot open the lock file " + channel.lockFile + ": " + std::strerror(errno);
    return instanceFailed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    lockDescriptor = fd;
    return instanceFirst;
  }
  const int failure = errno;
  close(fd);
  if (failure == EWOULDBLOCK) return instanceSecond;
  *error = "cannot lock " + channel.lockFile + ": " + std::strerror(failure);
  return instanceFailed;
}

void release_instance() {
  // Closing the descriptor drops the lock; the lock file itself stays in the folder.
  if (lockDescriptor >= 0) close(lockDescriptor);
  lockDescriptor = -1;
}

int hand_over_text(const InstanceChannel& channel, const std::string& text) {
  int fd = connect_to(channel.socketFile);
  if (fd < 0) return 0;
  std::string message = text.substr(0, handOverLimit);
  // The terminator marks the end of the text and is sent even for an empty one, so at most 1023 +
  // 1 bytes go out.
  message.push_back('\0');
  bool answered = false;
  if (send_all(fd, message.data(), message.size())) {
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, answerMilliseconds) == 1) {
      char answer = 0;
      // Any single byte counts as the answer; a timeout or a connection closed without a byte
      // gives 0.
      answered = recv(fd, &answer, 1, 0) == 1;
    }
  }
  close(fd);
  return answered ? 1 : 0;
}

int serve_instance_channel(const InstanceChannel& channel) {
  return Vgm_ListenInstanceChannel(channel.socketFile.c_str(), receive_instance_text);
}

void stop_instance_channel() { Vgm_CloseInstanceChannel(); }

void install_instance_message_hook() { hookInstalled = true; }

void remove_instance_message_hook() { hookInstalled = false; }

void handle_instance_message(const char* text) {
  VgmWidget* main = mainWindow;
  if (!hookInstalled || !text || !Vgm_WindowExists(main)) return;
  const std::string name = text;
  // The marker and the empty text skip the opening and only bring the window to the front.
  if (name != handOverMarker && !name.empty()) {
    if (Vgm_IsMinimized(main)) {
      Vgm_RestoreWindow(main);
      // Restoring alone would lose the maximized state the window had before.
      if (mainWindowMaximized) Vgm_MaximizeWindow(main);
    }
    shell_hooks().openProjectFile(name.c_str(), 0);
  }
  // mainWindow is read and tested again, since the window may have gone while the project was
  // being opened.
  if (Vgm_WindowExists(mainWindow)) Vgm_BringToFront(mainWindow);
}
