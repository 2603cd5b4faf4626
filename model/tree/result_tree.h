// The operations on the two results trees of a slot: the results tree
// (resultRoot, tree selector 2), built from the result definitions of the
// template (resultTemplateRoot, selector 0). Children lie in sorted order:
// group nodes by group, deeper nodes by the key byte of their level.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "model/tree/result_node.h"
#include "model/tree/template_files.h"

inline constexpr int resultTreeDefinitions = 0;
inline constexpr int resultTreeResults = 2;

// A result key path of up to six bytes, written as a list ({22, 3, 1}).
struct ResultKey {
  std::uint8_t bytes[resultKeyLength] = {};
  ResultKey() = default;
  ResultKey(std::initializer_list<int> list);
  operator const std::uint8_t*() const { return bytes; }
};

// Set by free_result_tree (mode 2) so that the menus are rebuilt and the
// results charts refreshed.
extern int& chartRefreshPending;

// The node of a group and key path (the bytes before the first 0 of at most
// six, null = none) in tree 2 (results) or 0 (definitions); else null.
ResultNode* find_result_node(int tree, int group, const std::uint8_t* key, int slot);
int result_node_exists(int group, const std::uint8_t* key, int slot);
// 1 when the node's table also exists per accounting year.
int result_node_applies(const ResultNode* node, int slot);
// Inserts a node made from a definition record below its parent (none: no
// node); returns it.
ResultNode* create_result_node(int tree, ResultDefinitionRecord record, int graphKind,
                               const std::int16_t graphNumbers[5], int graphOption, int slot);
// Clones a definition node (with the flag its subtree, numbered for product
// or partner n) into the results tree.
void clone_result_branch(int group, const std::uint8_t* key, int recursive, int n, int slot);
// Builds the whole results tree unless it already has group node g: 1 built, 0 not.
int build_result_tree(int g, int unused, int slot);
// Loads the result definitions of a template: 1 done, 0 failure (message 48).
int load_result_definitions(const char* name, int slot);
// Unlinks and frees count consecutive siblings with their subtrees.
void remove_result_nodes(ResultNode* first, int count, int slot);
// Frees a chain with its subtrees and clears the reference; mode 2 first
// sets chartRefreshPending and closes the nodes' windows.
void free_result_tree(int mode, ResultNode** first, int slot);
void close_result_windows(ResultNode* first);
// Every displayFlags of the chain and its subtrees back to 1.
void reset_result_display_flags(ResultNode* first);
