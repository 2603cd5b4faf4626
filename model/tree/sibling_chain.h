// The chain of children that input items and result nodes both keep: the
// parent's firstChild and childCount, and the siblings linked both ways;
// and the walk down such chains along a key path.
#pragma once

#include <cstdint>

// Links `node` into the children of `parent` in front of the first sibling
// whose sort value is greater than or equal to the node's, so of two equal
// values the later one comes first. The caller sets node->parent and counts
// the child.
template <class Node, class SortValue>
void link_sibling_sorted(Node* parent, Node* node, SortValue sort_value) {
  const int value = sort_value(node);
  Node* before = parent->firstChild;
  Node* last = nullptr;
  while (before && sort_value(before) < value) {
    last = before;
    before = before->nextSibling;
  }
  node->nextSibling = before;
  node->prevSibling = last;
  if (before) before->prevSibling = node;
  if (last) {
    last->nextSibling = node;
  } else {
    parent->firstChild = node;
  }
}

// Takes `node` out of its parent's children and uncounts it. The node keeps
// its own links; the caller clears them or frees the node.
template <class Node>
void unlink_sibling(Node* node) {
  Node* parent = node->parent;
  if (node->prevSibling) {
    node->prevSibling->nextSibling = node->nextSibling;
  } else if (parent && parent->firstChild == node) {
    parent->firstChild = node->nextSibling;
  }
  if (node->nextSibling) node->nextSibling->prevSibling = node->prevSibling;
  if (parent && parent->childCount > 0) --parent->childCount;
}

// The node a key path leads to from `node`: at depth i the child whose key
// byte i is key[i], up to the first 0 byte or `length` bytes; nullptr when
// a step finds no such child.
template <class Node>
Node* follow_key_path(Node* node, const std::uint8_t* key, int length) {
  for (int i = 0; i < length && key[i] != 0; ++i) {
    Node* child = node->firstChild;
    while (child && child->key[i] != key[i]) child = child->nextSibling;
    if (!child) return nullptr;
    node = child;
  }
  return node;
}
