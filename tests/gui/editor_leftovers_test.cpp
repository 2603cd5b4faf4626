// What a table editor leaves behind in the running program once it is
// closed: the outline as it was, with the area's last item as its current
// line, framed as the current line is (the line was made current under
// the outline's hands, whose frame then read white over it).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "startup_fixture.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {

InputItem* item_named(InputItem* node, const std::string& name, int slot) {
  for (; node; node = node->nextSibling) {
    if (item_name(node->nameNumber, node->listKind, 0, slot) == name) return node;
    if (InputItem* found = item_named(node->firstChild, name, slot)) return found;
  }
  return nullptr;
}

// The colour of a line's top edge, where the current line's frame runs,
// for every line the outline shows.
using Edges = std::map<const InputItem*, unsigned>;

void collect_edges(VgmWidget* outline, const InputItem* node, Edges* edges) {
  for (; node; node = node->nextSibling) {
    VgmRect r;
    if (node->outlineLine && Tkit_TreeLineRect(outline, static_cast<VgmLine*>(node->outlineLine), &r) == 1)
      (*edges)[node] = pixel_at(outline, r.x + r.width / 2, r.y);
    collect_edges(outline, node->firstChild, edges);
  }
}

Edges edges_of(int slot) {
  Edges edges;
  Vgm_ProcessEvents();
  collect_edges(outline_driver::outline_of(slot), slots[slot].data.inputRoot, &edges);
  return edges;
}

// The line's own ground, beside its text.
unsigned ground_of(const InputItem* item, int slot) {
  VgmWidget* outline = outline_driver::outline_of(slot);
  VgmRect r;
  Tkit_TreeLineRect(outline, static_cast<VgmLine*>(item->outlineLine), &r);
  return pixel_at(outline, r.x + r.width / 2, r.y + r.height / 2);
}

class EditorLeftovers : public StartupTest {
 protected:
  // Runs the program on the brick plant with the table editors chosen.
  void run(const std::function<void()>& steps) {
    runWithSteps([&] {
      user::Messages messages;
      const std::string file = std::string(VARNOK_SOURCE_DIR) + "/examples/brick_plant.Q30";
      slot = open_project_file(file.c_str(), 0);
      ASSERT_GE(slot, 0);
      auto* projectWindow = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
      ASSERT_TRUE(user::choose_command(projectWindow, commandTableEditors));
      steps();
    });
  }
  int slot = -1;
};

TEST_F(EditorLeftovers, AClosedEditorLeavesTheOutlineDrawnAsBeforeWithItsLastItemFramedAsCurrent) {
  run([&] {
    struct Case {
      const char* what;
      std::function<InputItem*()> item;
    };
    const Case cases[] = {
        {"investment", [&] { return samples::input(kindInvestment, {1}, slot); }},
        {"equity", [&] { return item_named(slots[slot].data.inputRoot, "Founder A", slot); }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      InputItem* item = c.item();
      ASSERT_NE(item, nullptr);
      ASSERT_TRUE(outline_driver::click_item(item, slot));
      const Edges before = edges_of(slot);
      const unsigned frame = before.at(item);
      ASSERT_NE(frame, ground_of(item, slot)) << "the current line is framed";

      user::press(keys::Return);
      Vgm_ProcessEvents();
      VgmWidget* editor = Tkit_MdiActiveWindow();
      ASSERT_NE(editor, nullptr);
      user::cancel(editor);
      ASSERT_FALSE(Vgm_WindowExists(editor));
      render_test_picture(Vgm_MainWindow(), std::string("outline_after_editor_") + c.what);

      // One line is framed, the area's last one; the line that was current
      // shows its ground; every other line is drawn as before.
      const Edges after = edges_of(slot);
      int framed = 0;
      for (const auto& [line, colour] : after) {
        if (colour == frame && line != item) ++framed;
        if (line == item) {
          EXPECT_EQ(colour, ground_of(item, slot)) << "the line that was current";
        } else if (colour != frame) {
          ASSERT_TRUE(before.count(line));
          EXPECT_EQ(colour, before.at(line)) << item_name(line->nameNumber, line->listKind, 0, slot);
        }
      }
      EXPECT_EQ(framed, 1);
    }
  });
}

}  // namespace
