// The files the generator writes into the server folder: the template in
// its three files, the character tables, the graph definitions and the
// fonts; and that the generator writes the same bytes every time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "model/tree/graph_definition.h"
#include "model/tree/template_files.h"
#include "support/temp_folder.h"
#include "support/template_slot.h"
#include "toolkit/core/core.h"
#include "toolkit/core/res.h"

namespace fs = std::filesystem;

namespace {

std::string server_file(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(read_whole_file(TemplateSlot::serverFolder() + name, &bytes)) << name;
  return bytes;
}

TEST(ServerFiles, TheDefinitionFileHoldsItsCountsAndASeparator) {
  const std::string n = server_file("Q3_IND.N");
  ASSERT_GE(n.size(), sizeof(TemplateHeaderRecord));
  TemplateHeaderRecord head;
  std::memcpy(&head, n.data(), sizeof head);
  EXPECT_EQ(n.size(), head.recordCount * sizeof(TemplateRecord));
  ASSERT_GE(head.resultStart, 2);
  EXPECT_LT(head.resultStart, head.recordCount);
  // The record before the result definitions separates the two lists.
  const std::string separator = n.substr((head.resultStart - 1u) * sizeof(TemplateRecord), sizeof(TemplateRecord));
  EXPECT_EQ(separator, std::string(sizeof(TemplateRecord), '\0'));
  // One index entry per template text, each inside the text file and ending
  // with its zero.
  const std::string index = server_file("Q3_IND.I1");
  const std::string texts = server_file("Q3_IND.D1");
  ASSERT_EQ(index.size(), head.textCount * sizeof(TextIndexEntry));
  for (std::size_t i = 0; i < head.textCount; ++i) {
    TextIndexEntry entry;
    std::memcpy(&entry, index.data() + i * sizeof entry, sizeof entry);
    ASSERT_GE(entry.length, 1);
    ASSERT_LE(entry.length, maxTemplateTextLength);
    ASSERT_LE(static_cast<std::size_t>(entry.position) + entry.length, texts.size());
    EXPECT_EQ(texts[static_cast<std::size_t>(entry.position) + entry.length - 1u], '\0') << "text " << i;
  }
}

TEST(ServerFiles, UpperCaseTablesFollowCodePage1252) {
  const std::string upper = server_file("UPPER.DAT");
  ASSERT_EQ(upper.size(), 40u * 256u);
  auto map = [&](int record, int byte) { return static_cast<unsigned char>(upper[(record - 1) * 256 + byte]); };
  EXPECT_EQ(map(1, 'a'), 'A');
  EXPECT_EQ(map(1, 'z'), 'Z');
  EXPECT_EQ(map(1, 'A'), 'A');
  EXPECT_EQ(map(1, '7'), '7');
  EXPECT_EQ(map(1, 0xE9), 0xC9);  // é -> É
  EXPECT_EQ(map(1, 0xF6), 0xD6);  // ö -> Ö
  EXPECT_EQ(map(1, 0xF7), 0xF7);  // ÷ has no capital
  EXPECT_EQ(map(1, 0xDF), 0xDF);  // ß has no capital in 1252
  EXPECT_EQ(map(1, 0xFF), 0x9F);  // ÿ -> Ÿ
  EXPECT_EQ(map(1, 0x9A), 0x8A);  // š -> Š
  EXPECT_EQ(map(1, 0xB5), 0xB5);  // µ stays
  EXPECT_EQ(upper.substr(0, 256), upper.substr(39 * 256, 256)) << "every language shares record 1 for now";
}

TEST(ServerFiles, GraphRecordsCarryTheirNumbers) {
  const std::string graphs = server_file("q3_graph.dat");
  ASSERT_EQ(graphs.size() % graphRecordSize, 0u);
  ASSERT_GE(graphs.size() / graphRecordSize, 4u);
  for (std::size_t n = 1; n <= graphs.size() / graphRecordSize; ++n) {
    GraphDefinition g;
    std::memcpy(&g, graphs.data() + (n - 1) * graphRecordSize, sizeof g);
    if (g.graphCode == 0) continue;  // an unused record
    EXPECT_EQ(g.graphCode, n);
    // Charts of one series per product get their series at first use.
    if (g.chartKind == 4 || g.chartKind == 5) {
      EXPECT_GT(g.rowEntries[0].sourceGroup, 0) << n;
    } else {
      EXPECT_GT(g.seriesCount, 0) << n;
    }
    EXPECT_NE(g.chartTitle, 0);
  }
}

TEST(ServerFiles, TheFontsModuleHoldsEveryFont) {
  Res_SetModuleFolder(TemplateSlot::serverFolder().c_str());
  for (const char* name : {"Font1", "Font2", "Font3", "Font4", "Font5", "Font6", "Font7", "Font8", "Font9", "Font20",
                           "Font21", "Font22", "Font23", "Font24", "Font25", "Font26"}) {
    ResHandle* font = Res_LoadResource("q3_fonts", name);
    ASSERT_NE(font, nullptr) << name << ": " << Res_LastErrorText();
    const ResNode* node = Res_Definition(font);
    EXPECT_EQ(node->kind, "font");
    EXPECT_FALSE(node->attribute("face").empty()) << name;
    EXPECT_GT(std::atoi(node->attribute("size").c_str()), 0) << name;
    Res_Free(font);
  }
}

TEST(ServerFiles, TheGeneratorIsDeterministic) {
  const char* bin = std::getenv("VARNOK_BIN_DIR");
  const std::string tool = std::string(bin ? bin : VARNOK_BIN_DIR) + "/tools/varnok-resgen";
  // The sources lie beside this test in the source tree.
  const std::string sources = (fs::path(VARNOK_SOURCE_DIR) / "resources").string();
  TempFolder temp;
  const std::string first = temp.path("first"), second = temp.path("second");
  ASSERT_EQ(std::system((tool + " " + sources + " " + first + " > /dev/null").c_str()), 0);
  ASSERT_EQ(std::system((tool + " " + sources + " " + second + " > /dev/null").c_str()), 0);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(first)) {
    std::string a, b;
    ASSERT_TRUE(read_whole_file(entry.path().string(), &a));
    ASSERT_TRUE(read_whole_file((fs::path(second) / entry.path().filename()).string(), &b))
        << entry.path().filename() << " is missing from the second run";
    EXPECT_EQ(a, b) << entry.path().filename() << " differs between two runs";
    ++files;
  }
  EXPECT_GE(files, 6);
}

// The layouts' child names: each named child's index in its parent, the
// children of a panel counted within it; two children of one parent with
// one name are refused.
TEST(ServerFiles, TheLayoutHeadersNameEveryChildByItsIndex) {
  const char* bin = std::getenv("VARNOK_BIN_DIR");
  const std::string tool = std::string(bin ? bin : VARNOK_BIN_DIR) + "/tools/varnok-resgen";
  TempFolder temp;
  // The program's resources with one module more.
  const fs::path sources = temp.path("resources");
  fs::copy(fs::path(VARNOK_SOURCE_DIR) / "resources", sources, fs::copy_options::recursive);
  const std::string layout =
      "module win_t\n"
      "window Win1 type=dialog {\n"
      "  Static FirstStatic\n"
      "  Static\n"
      "  Panel KeyPanel {\n"
      "    CBox KeyCBox {\n"
      "      item \"One\" value=1\n"
      "    }\n"
      "    But ApplyBut\n"
      "  }\n"
      "  But OkBut\n"
      "}\n";
  ASSERT_TRUE(write_file_atomically((sources / "modules" / "win_t.res").string(), layout.data(), layout.size()));
  const std::string headers = temp.path("generated");
  const std::string run = tool + " " + sources.string() + " " + temp.path("server") + " " + headers + " > /dev/null";
  ASSERT_EQ(std::system(run.c_str()), 0);
  std::string header;
  ASSERT_TRUE(read_whole_file(headers + "/layouts/win_t.h", &header));
  for (const char* line : {"namespace layout::win_t::Win1 {", "  FirstStatic = 0,", "  KeyPanel = 2,", "  OkBut = 3,",
                           "struct KeyPanelChildren {", "    KeyCBox = 0,", "    ApplyBut = 1,"}) {
    EXPECT_NE(header.find(line), std::string::npos) << line << " in\n" << header;
  }
  // The same name twice in one parent.
  const std::string twice = "module win_t\nwindow Win1 {\n  But OkBut\n  But OkBut\n}\n";
  ASSERT_TRUE(write_file_atomically((sources / "modules" / "win_t.res").string(), twice.data(), twice.size()));
  EXPECT_NE(std::system((run + " 2> /dev/null").c_str()), 0);
}

}  // namespace
