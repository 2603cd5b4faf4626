// The receiving end of the program's single-instance channel: a local
// (Unix domain) socket on which later starts of the program hand over their
// first argument. A message is the text's bytes followed by a zero byte, at
// most 1024 bytes in all; the receiver answers one byte once it has the
// text, so that the sender can end. Only processes of the same user are
// heard: the socket file is private to the user, and every connection's
// peer is checked.
#pragma once

// Receives each text in the event loop, after the sender was answered.
using VgmInstanceReceiver = void (*)(const char* text);

// Serves the socket at that path (a stale socket file there is removed
// first). 1 when listening.
int Vgm_ListenInstanceChannel(const char* socketPath, VgmInstanceReceiver receiver);
// Stops serving and removes the socket file.
void Vgm_CloseInstanceChannel();
// How many connections were refused because their peer was another user
// (or could not be told).
int Vgm_RefusedInstanceConnections();
