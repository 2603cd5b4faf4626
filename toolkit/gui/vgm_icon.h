// Icons from resource modules ("q3_icons", "q3_tbar"). An icon is drawn by
// the toolkit from its resource (a symbol and its colours), so the modules
// stay readable text.
#pragma once

struct VgmIcon;

// The icon `name` of `module`, loaded once and kept for the life of the
// program; null when the module or the icon is missing.
const VgmIcon* Vgm_LoadIcon(const char* module, const char* name);
const char* Vgm_IconName(const VgmIcon* icon);
// What the icon draws ("folder", "printer", "text", ...).
const char* Vgm_IconSymbol(const VgmIcon* icon);
