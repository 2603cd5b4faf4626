#include "shell/help_commands.h"

#include <string>

#include "model/folders.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "toolkit/gui/vgm_help.h"

namespace {

// The viewer's words: its title, the contents, index and search tabs, Back,
// Forward and the index's entry field.
enum HelpText {
  textHelpTitle = 1730,
  textHelpContents = 1731,
  textHelpIndex = 1732,
  textHelpSearch = 1733,
  textHelpBack = 1734,
  textHelpForward = 1735,
  textHelpLookFor = 1736,
  textHelpPageUnreadable = 1871,
};

// The labels are given on every call: the viewer a language change closed
// opens again in the new language's words.
template <typename Show>
void show_help(Show show) {
  Vgm_SetHelpLabels({text_by_number(textHelpTitle, interfaceTexts), text_by_number(textHelpContents, interfaceTexts),
                     text_by_number(textHelpIndex, interfaceTexts), text_by_number(textHelpSearch, interfaceTexts),
                     text_by_number(textHelpBack, interfaceTexts), text_by_number(textHelpForward, interfaceTexts),
                     text_by_number(textHelpLookFor, interfaceTexts),
                     text_by_number(textHelpPageUnreadable, interfaceTexts)});
  const std::string path = help_file_path();
  switch (show(path.c_str())) {
    case helpMissing: show_notice_box(messageNoHelp, nullptr); break;
    case helpDamaged: show_notice_box(messageHelpDamaged, nullptr); break;
    case helpShown: break;
  }
}

}  // namespace

std::string help_file_path() {
  const std::string name = "Q3_HELP.H" + std::to_string(interfaceLanguage);
  return path_in_folder(name.c_str(), 0);
}

void open_help_file(int context) {
  show_help([context](const char* path) { return Vgm_ShowHelpContext(path, context); });
}

void open_help_contents() { show_help(Vgm_ShowHelpContents); }

void open_help_on_help() { show_help(Vgm_ShowHelpOnHelp); }

void show_help_viewer() {
  if (!Vgm_RaiseHelp()) open_help_contents();
}

void quit_help() { Vgm_QuitHelp(); }
