// Loading the result definitions of a template (the records after the input
// definitions in its ".N" file), with the graph data of their chart nodes.
#include <algorithm>
#include <cstring>
#include <string>

#include "model/folders.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/graph_definition.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "toolkit/core/core.h"

// Replaces a slot's tree of result definitions with the one stored in a template file. The file is
// read whole, its header gives the range of records that are result definitions, and each of them
// goes through create_result_node below a new root. Chart records also get their graph data from
// the graph file, which stays open during the loop. The old tree is freed only after both files
// have been accepted, so an error return leaves it in place.
int load_result_definitions(const char* name, int slot) {
  if (slot < 0 || slot >= slotCount) return 0;
  const std::string folder = paths.serverFolder;
  const std::string base = name ? name : "";
  const std::string fileName = base + ".N";
  std::string path = is_template_base_name(base.c_str()) ? Core_FindFileNoCase(folder, fileName) : std::string();
  if (path.empty()) path = folder + fileName;
  std::string file;
  if (!is_template_base_name(base.c_str()) || !read_whole_file(path, &file) ||
      file.size() < sizeof(TemplateHeaderRecord)) {
    show_error_box(messageFileError, path.c_str());
    return 0;
  }
  TemplateHeaderRecord head;
  std::memcpy(&head, file.data(), sizeof head);
  const std::size_t available = file.size() / sizeof(ResultDefinitionRecord);
  // Keeps the loop below inside the buffer: the record count may not exceed the whole records the
  // file holds. A start equal to the count passes and gives a tree with only its root.
  if (head.resultStart < 2 || head.resultStart > head.recordCount || head.recordCount > available) {
    show_error_box(messageFileError, path.c_str());
    return 0;
  }
  if (!open_graph_file()) {
    // The graph definitions are part of the installation; without them no
    // project can be opened, but a loaded project is not lost.
    show_error_box(messageFileError, (folder + graphFileName).c_str());
    return 0;
  }

  ProjectData& data = slots[slot].data;
  free_result_tree(0, &data.resultTemplateRoot, slot);
  auto* root = new ResultNode;
  root->group = 19;
  root->titleList = 4;
  root->titleNumber = head.rootNameNumber;
  root->showsYearTable = 1;
  root->nodeState = nodeStateRoot;
  root->nodeKind = head.resultRootShape == 0 ? nodeKindChart : nodeKindTable;
  std::fill(std::begin(root->displayFlags), std::end(root->displayFlags), std::int16_t{1});
  root->compareSlotA = -1;
  root->compareSlotB = -1;
  data.resultTemplateRoot = root;

  // Parents must come before their children in the file, as a record whose parent is not found
  // creates no node.
  for (std::size_t j = head.resultStart; j < head.recordCount; ++j) {
    ResultDefinitionRecord record;
    std::memcpy(&record, file.data() + j * sizeof record, sizeof record);
    int graphKind = 0;
    int graphOption = 0;
    std::int16_t graphNumbers[5] = {0, 0, 0, 0, 0};
    GraphDefinition graph;
    // For a chart, yearTable holds the number of its graph record. If that cannot be read, the
    // node is still created, with zeros as graph data.
    if (record.shape == 0 && read_graph_record(record.yearTable, reinterpret_cast<unsigned char*>(&graph))) {
      graphKind = graph.extraSetCount;
      graphOption = graph.comparableChart;
      for (int k = 0; k < 5; ++k) graphNumbers[k] = graph.extraSeriesSets[k].seriesVariant;
    }
    create_result_node(resultTreeDefinitions, record, graphKind, graphNumbers, graphOption, slot);
  }
  close_graph_file();
  return 1;
}
