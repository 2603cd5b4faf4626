// The operations on the two input trees of a slot: the input tree
// (inputRoot, tree selector 1) and the definition tree of its template
// (templateRoot, tree selector 0). Children lie in sorted order: top-level
// nodes by kind, deeper nodes by the key byte of their level; a node carries
// the key bytes of its whole path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/gui_handles.h"
#include "model/tree/input_item.h"
#include "model/tree/template_files.h"

inline constexpr int keyLength = 8;
inline constexpr int treeDefinitions = 0;
inline constexpr int treeInput = 1;

// A key path of up to eight bytes, written as a list ({10, 2, 1}).
struct ItemKey {
  std::uint8_t bytes[keyLength] = {};
  ItemKey() = default;
  ItemKey(std::initializer_list<int> list);
  explicit ItemKey(const std::uint8_t* key);  // null = all zero
  operator const std::uint8_t*() const { return bytes; }
};

// ---- finding ----------------------------------------------------------------
// The node of a kind and key path (8 bytes, null = all zero) in tree 1 (input)
// or 0 (definitions); any other tree gives null.
InputItem* find_item(int tree, int kind, const std::uint8_t* key, int slot);
// The same below a given root (null gives null): the first top-level node of
// the kind, then the key path from there.
InputItem* find_item_below(InputItem* root, int kind, const std::uint8_t* key);
int item_exists(int kind, const std::uint8_t* key, int slot);
// Depth-first search of a chain and its subtrees for the node of that kind
// whose rootType equals the value.
InputItem* find_item_by_id(InputItem* first, int kind, int rootTypeValue);
// The parent of a node with this kind and key: the tree's root for a
// top-level key, else the node found with the key shortened by its last
// non-zero byte. Missing parents are not made.
InputItem* find_item_parent(int tree, int kind, const std::uint8_t* key, int slot);
InputItem* find_insert_parent(int tree, const TemplateRecord& record, int slot);

// ---- inserting --------------------------------------------------------------
// Inserts one node made from a definition record: into tree 1 (the input
// tree) or 0 (the definition tree). `entry` gives the length of a template
// text the name fills (definition tree; may be null); `name` the name of a
// user item (may be null). Returns the new node, or null when nothing was
// inserted (no parent, or a derived-product investment without that option).
InputItem* insert_item(int tree, TemplateRecord record, const TextIndexEntry* entry, const char* name, int slot);
// Links a node below its parent at its sorted place (in front of the first
// sibling whose sort value is greater than or equal to its own) and counts
// it; a parent that had no children becomes a node with children.
void link_item_sorted(InputItem* parent, InputItem* node);
// Unlinks a node from its parent and siblings (the node keeps its subtree).
void unlink_item(InputItem* node);
// The links an input node makes when it enters the input tree: a product's
// cost or sales item, a partner's financing item, the slot's root item of
// its root type, and the class code of a root-type byte above 39. The
// project-file reader calls it for every node it links.
void link_item_roots(InputItem* node, int slot);
// The sort value of a node among its siblings.
int item_sort_value(const InputItem* node);

// ---- cloning ----------------------------------------------------------------
// Copies a definition node (kind 18: the investment of root-type byte 39)
// into the input tree; with the flag its whole subtree, each child with the
// same flag and number n.
void clone_item_branch(int kind, const std::uint8_t* key, int recursive, int n, int slot);
inline void clone_item_branch(int kind, std::initializer_list<int> key, int recursive, int n, int slot) {
  clone_item_branch(kind, ItemKey(key), recursive, n, slot);
}
// Builds the branch of a kind for a new project; 1 when it made it, 0 when
// the branch existed.
int create_item_branch(int kind, int unused, int slot);

// ---- template files ---------------------------------------------------------
// Loads the template's definitions and texts of the interface language:
// 1 done, 0 failure: a missing or damaged definition or text file is said
// with message 48 and its path, and the project is not opened.
int load_item_definitions(const char* name, int slot);
// The count texts of template `name` in a language (".I" and ".D" with its
// number), read and checked whole: 1 when done, else 0 with *texts
// untouched and the path of the file that failed in *failedPath.
int read_template_texts(const char* name, int language, std::size_t count, std::vector<std::string>* texts,
                        std::string* failedPath);
// Marks the definitions a user template names and inserts its user items.
void load_item_structure(const char* file, int slot);
// A template base name is a plain name of at most 15 letters, digits and
// '_'; its files ("Q3_IND.N", ".I1", ".D1") are found in the server folder
// without regard to letter case.
bool is_template_base_name(const char* name);

// ---- freeing ----------------------------------------------------------------
void free_item_data(InputItem* item, int slot);
// Mode 1 also frees the item's data, clears the slot's root pointer of its
// root type and drops its entries from the switching-value results; the
// reference is cleared.
void free_item(int mode, InputItem** item, int slot);
// Frees a sibling chain with all subtrees (children first); clears the reference.
void free_item_chain(int mode, InputItem** first, int slot);
// Destroys the open windows of a chain and its subtrees.
void close_item_windows(InputItem* first);
// Destroys the windows of the slot's nine group windows.
void close_special_windows(int slot);
// Makes the tree module the slot code's way to free trees (tree_free.h).
void install_tree_free_hooks();

// ---- changing item data -----------------------------------------------------
// Folds the leading entry of the horizon into the first period of every item
// below (children before their parent).
void fold_leading_periods(InputItem* first, int slot);
// Clears the economic mark of every leaf under the two loan roots.
void clear_loan_links(int slot);

// ---- hooks of the GUI and of the results subsystem -------------------------
struct InputTreeHooks {
  // Closes a window: 1 when it is gone, 0 when it stays open (its user kept
  // it: Cancel to its question, or an entry it refused stands).
  int (*destroyWindow)(WindowHandle window);
  void (*dropSwitchingEntries)(InputItem* item, int slot);  // switching-value results of an item
  void (*freePrintList)(int slot);                          // the entries of the print selection
};
// A null member keeps the default (nothing happens).
void set_input_tree_hooks(const InputTreeHooks& hooks);
const InputTreeHooks& input_tree_hooks();
