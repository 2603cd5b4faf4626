// One running instance per user. The first start of the program holds a
// lock file and serves a local socket, both named after "V3MUT" and the
// user, in a folder that only the user can enter; a later start finds the
// lock taken, hands its first argument (or the empty text) over the socket
// and ends. The running instance then comes to the front and opens the
// file, or only comes to the front for the empty text and the marker
// "-ZRBQY". Another user's process can neither reach the socket (the
// folder and the socket are the user's alone) nor be heard (every peer is
// checked).
#pragma once

#include <string>

struct InstanceChannel {
  std::string folder;      // ends with '/'
  std::string lockFile;    // folder + "V3MUT-<user>.lock"
  std::string socketFile;  // folder + "V3MUT-<user>"
};

// 1 when the folder is a real folder (no symbolic link) of this user that
// nobody else may read, write or enter.
int is_private_folder(const std::string& folder);
// The channel's folder: $XDG_RUNTIME_DIR when it is private, else
// /tmp/varnok-<uid>, made with mode 0700 when missing and used only when it
// is private. 1 when found; else 0 with *error saying why.
int find_instance_channel(InstanceChannel* channel, std::string* error);

enum InstanceRole { instanceFailed = 0, instanceFirst = 1, instanceSecond = 2 };
// Takes the lock: instanceFirst (the lock is held until
// release_instance), instanceSecond when another process of the user holds
// it, instanceFailed (with *error) when the lock file cannot be used.
int claim_instance(const InstanceChannel& channel, std::string* error);
void release_instance();

// The longest text handed over (the rest is cut off).
inline constexpr std::size_t handOverLimit = 1023;
// A later start: sends the text and waits until the running instance has
// it. 1 when it was answered.
int hand_over_text(const InstanceChannel& channel, const std::string& text);

// The first instance: serves the socket (the toolkit must be started). 1
// when serving.
int serve_instance_channel(const InstanceChannel& channel);
void stop_instance_channel();

// What a later start handed over. It acts only while the hook is
// installed (from the main window's opening to the end of the event loop);
// texts that arrive before are ignored.
void handle_instance_message(const char* text);
void install_instance_message_hook();
void remove_instance_message_hook();
