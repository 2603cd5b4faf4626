// A temporary folder for one test, with the program's three folders in it:
// config (the settings file), work and, by default, the built server folder,
// and a private runtime folder (the program's single-instance channel), so
// that a program started by a test never meets another one. The real home
// folder is never touched.
#pragma once

#include <string>
#include <vector>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& root() const { return root_; }
  std::string configFolder() const { return root_ + "/config"; }
  std::string workFolder() const { return root_ + "/work"; }
  std::string serverFolder() const { return serverFolder_; }
  std::string runtimeFolder() const { return root_ + "/run"; }
  // Use a private server folder inside the temporary folder (an empty copy).
  void usePrivateServerFolder();
  // Path of a file inside the temporary folder.
  std::string path(const std::string& name) const { return root_ + "/" + name; }
  // Writes bytes into a file inside the temporary folder; returns its path.
  std::string writeFile(const std::string& name, const std::string& bytes) const;
  // Sets VARNOK_CONFIG_DIR, VARNOK_WORK_DIR, VARNOK_SERVER_DIR, HOME and
  // XDG_RUNTIME_DIR.
  void exportEnvironment() const;
  // Names of the entries of a folder (a path, not one inside the temporary
  // folder only), sorted: a test checks that nothing else was left there.
  static std::vector<std::string> namesIn(const std::string& folder);

 private:
  std::string root_;
  std::string serverFolder_;
};
