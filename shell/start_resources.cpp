#include "shell/start_resources.h"

#include <string>

#include "framework/close_protocol.h"
#include "model/text/texts.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_icon.h"

VgmColor colours[startColourCount] = {};
VgmColor derivedColours[startColourCount] = {};
const std::int16_t factoryScreenColours[10] = {5, 1, 7, 0, 8, 2, 3, 6, 7, 0};
const VgmIcon* stateIcons[stateIconCount] = {};
const VgmIcon* remarkIcons[2] = {};
VgmKey standardKeys[6] = {};
VgmKey listKeys[4] = {};
int startInDefaultFolder = 1;

namespace {

constexpr const char* stateIconNames[stateIconCount] = {"Icon3",  "Icon4",  "Icon5",  "Icon6",  "Icon7",
                                                        "Icon26", "Icon14", "Icon10", "Icon15", "Icon16"};
constexpr const char* listKeyNames[4] = {"KyLstSplit", "KyLstSelect", "KyLstSelectR", "KyLstSelectA"};

}  // namespace

void load_start_resources() {
  for (int k = 0; k < startColourCount; ++k) {
    const std::string name = "Color" + std::to_string(k + 1);
    colours[k] = Vgm_LoadColor("q3_colors", name.c_str(), 0x000000);
    // The outline's lines are filled with these, as the table editors'
    // name grids are: the full colour (a blue at the groups' level) read
    // as the selection.
    derivedColours[k] = Vgm_LighterColor(colours[k]);
  }
  for (int i = 0; i < stateIconCount; ++i) stateIcons[i] = Vgm_LoadIcon("q3_icons", stateIconNames[i]);
  remarkIcons[0] = Vgm_LoadIcon("q3_tbar", "RemarkIcon");
  remarkIcons[1] = Vgm_LoadIcon("q3_tbar", "RemarkIcon2");
  for (int i = 0; i < 6; ++i) standardKeys[i] = Vgm_StandardKey(i);
  for (int i = 0; i < 4; ++i) listKeys[i] = Vgm_LoadKey("q3_key", listKeyNames[i]);
  Res_Free(commonStrings);
  commonStrings = Res_LoadResource("q3_strings", "Copyright");
  editDecimals = 6;
  batchMode = 0;
  startInDefaultFolder = 1;
}

void free_start_resources() {
  // Colours and icons belong to the toolkit's tables, which keep them for
  // the life of the program; here only the references go.
  for (int k = 0; k < startColourCount; ++k) colours[k] = derivedColours[k] = 0;
  for (const VgmIcon*& icon : stateIcons) icon = nullptr;
  remarkIcons[0] = remarkIcons[1] = nullptr;
  for (VgmKey& key : standardKeys) key = VgmKey{};
  for (VgmKey& key : listKeys) key = VgmKey{};
  Res_Free(commonStrings);
  commonStrings = nullptr;
}
