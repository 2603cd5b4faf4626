// A small project in a slot for the framework tests: an input tree and a
// results tree made by hand, freed with the model's own functions.
#pragma once

#include <initializer_list>

struct InputItem;
struct ResultNode;

class TestProject {
 public:
  explicit TestProject(int slot);
  ~TestProject();
  TestProject(const TestProject&) = delete;
  TestProject& operator=(const TestProject&) = delete;

  // An input item below parent (null: below the root), appended.
  InputItem* add_item(InputItem* parent, int kind, int listKind = 0);
  // The results root on first use, then a node below parent (null: below
  // the root) with a group, key path and node kind.
  ResultNode* add_result(ResultNode* parent, int group, std::initializer_list<int> key, int nodeKind);
  InputItem* root() const;
  const int slot;
};
