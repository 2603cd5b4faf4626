#include "model/folders.h"

#include "toolkit/core/codepage.h"
#include "toolkit/core/profile.h"
#include "toolkit/core/res.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

FolderRecord paths{};
const char* const settingsSection = "VARNOK IX";

namespace {

const char* const settingsFileName = "VARNOK5D.INI";

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string home_folder() {
  std::string home = environment("HOME");
  if (!home.empty()) return home;
  const struct passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "/";
}

// An XDG base folder: the variable when it holds an absolute path, else
// the fallback below the home folder.
std::string xdg_folder(const char* variable, const char* belowHome) {
  std::string value = environment(variable);
  if (!value.empty() && value[0] == '/') return value;
  return home_folder() + "/" + belowHome;
}

std::string default_work_folder() { return xdg_folder("XDG_DATA_HOME", ".local/share") + "/varnok/"; }

std::string with_separator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool store_folder(const std::string& folder, char* field, const char* what, std::string* error) {
  // Leave room for the file names that are appended to it.
  if (folder.size() >= folderTextSize - 64) {
    *error = std::string("the ") + what + " is too long: " + folder;
    return false;
  }
  std::memcpy(field, folder.c_str(), folder.size() + 1);
  return true;
}

bool make_folder(const std::string& folder, std::string* error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    *error = "cannot create the folder " + folder + (ec ? " (" + ec.message() + ")" : std::string());
    return false;
  }
  return true;
}

// A folder of the settings file or the environment as an absolute path: a
// relative one is taken from the folder the program was started in, before
// start-up changes into the server folder.
std::string absolute_folder(const std::string& folder) {
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  return ec ? folder : absolute.lexically_normal().string();
}

// A group that holds only this user: the user's own primary group named
// after the user, with no other members listed.
bool is_private_group(gid_t group) {
  const struct passwd* user = getpwuid(getuid());
  if (!user || user->pw_gid != group) return false;
  const std::string name = user->pw_name ? user->pw_name : "";
  const struct group* entry = getgrgid(group);
  if (!entry || !entry->gr_name || name != entry->gr_name) return false;
  for (char** member = entry->gr_mem; member && *member; ++member) {
    if (name != *member) return false;
  }
  return true;
}

int fail(std::string* /*error*/) {
  std::memset(&paths, 0, sizeof paths);
  return 1;
}

}  // namespace

char* path_in_folder(const char* name, int inWorkFolder) {
  const char* folder = inWorkFolder ? paths.workFolder : paths.serverFolder;
  std::size_t folderLength = strnlen(folder, folderTextSize);
  std::size_t nameLength = name ? std::strlen(name) : 0;
  if (!name || folderLength + nameLength >= folderTextSize) {
    paths.scratch[0] = '\0';
    return paths.scratch;
  }
  // The name may be the previous result, so move it before the folder
  // goes in front of it.
  std::memmove(paths.scratch + folderLength, name, nameLength);
  std::memcpy(paths.scratch, folder, folderLength);
  paths.scratch[folderLength + nameLength] = '\0';
  return paths.scratch;
}

int is_safe_work_folder(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return 0;
  const bool othersWrite =
      (info.st_mode & S_IWOTH) != 0 || ((info.st_mode & S_IWGRP) != 0 && !is_private_group(info.st_gid));
  if (!othersWrite) return 1;
  // In a sticky folder of ours nobody else can remove or rename our files,
  // and what they put there we may remove.
  return (info.st_mode & S_ISVTX) != 0 && info.st_uid == getuid() ? 1 : 0;
}

std::string settings_file_path() {
  std::string folder = environment("VARNOK_CONFIG_DIR");
  if (folder.empty()) folder = xdg_folder("XDG_CONFIG_HOME", ".config") + "/varnok";
  return with_separator(folder) + settingsFileName;
}

int load_folder_record(std::string* error) {
  std::memset(&paths, 0, sizeof paths);
  const std::string settings = settings_file_path();
  const std::string builtServer = with_separator(built_server_folder());

  if (!Core_FileExists(settings.c_str())) {
    std::string dataFolder = default_work_folder();
    if (!make_folder(fs::path(settings).parent_path().string(), error) || !make_folder(dataFolder, error)) {
      return fail(error);
    }
    if (!write_profile_string(settings, settingsSection, "WorkStatPath", dataFolder) ||
        !write_profile_string(settings, settingsSection, "ServerPath", builtServer)) {
      *error = "cannot write the settings file " + settings;
      return fail(error);
    }
  }

  std::string work = environment("VARNOK_WORK_DIR");
  if (work.empty()) work = read_profile_string(settings, settingsSection, "WorkStatPath", "");
  if (work.empty()) work = default_work_folder();
  std::string server = environment("VARNOK_SERVER_DIR");
  if (server.empty()) server = read_profile_string(settings, settingsSection, "ServerPath", "");
  if (server.empty()) server = builtServer;
  work = with_separator(absolute_folder(work));
  server = with_separator(absolute_folder(server));

  if (!store_folder(work, paths.workFolder, "work folder", error) ||
      !store_folder(server, paths.serverFolder, "server folder", error) || !make_folder(work, error)) {
    return fail(error);
  }
  // Another user who can write there could put links named like our files.
  if (!is_safe_work_folder(work)) {
    *error = "the work folder " + work +
             " can be written by other users; make it writable by you alone (chmod go-w) or name another one";
    return fail(error);
  }

  int codePage = read_profile_int(settings, settingsSection, "AnsiCodePage", 0);
  if (codePage != 0 && !set_ansi_code_page(codePage)) {
    *error = "the settings file " + settings + " names code page " + std::to_string(codePage) +
             ", which this system cannot convert";
    return fail(error);
  }
  Res_SetModuleFolder(paths.serverFolder);
  return 0;
}
