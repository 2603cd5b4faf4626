/*
 * Hands out the server folder path that the build sets through a macro.
 */
#include "toolkit/core/core.h"

#ifndef VARNOK_BUILT_SERVER_DIR
#define VARNOK_BUILT_SERVER_DIR ""
#endif

const char* built_server_folder() { return VARNOK_BUILT_SERVER_DIR; }
