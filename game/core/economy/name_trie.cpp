/*
 * Maps names to numbers with one node per character, where names with a common beginning share
 * nodes. Alternatives for the same position are linked through sibling, and child leads to the
 * next position. The root carries no character and is made by the first Set. Set and Find walk the
 * chains alike, and Clear leaves an empty trie that can be filled again.
 */
#include "game/core/economy/name_trie.h"

#include <new>

#include "game/core/util/allocator.h"
#include "game/core/util/grow_array.h"

cNameTrieNode* cNameTrie::NewNode(u8 character) {
  void* memory = allocator_ != nullptr ? allocator_->Alloc(sizeof(cNameTrieNode))
                                       : ::operator new(sizeof(cNameTrieNode), std::nothrow);
  if (memory == nullptr) return nullptr;
  return new (memory) cNameTrieNode{0, nullptr, nullptr, character, 0};
}

void cNameTrie::FreeNode(cNameTrieNode* node) {
  if (allocator_ != nullptr) {
    allocator_->Free(node);
  } else {
    ::operator delete(node);
  }
}

void cNameTrie::Set(const char* name, u32 value) {
  if (name == nullptr || name[0] == '\0') return;
  if (root_ == nullptr) root_ = NewNode(0);
  if (root_ == nullptr) return;
  // The root's sibling chain holds the first characters; each node's child chain the next ones.
  cNameTrieNode** link = &root_->sibling;
  cNameTrieNode* node = nullptr;
  for (const char* c = name; *c != '\0'; ++c) {
    const u8 ch = u8(*c);
    node = *link;
    while (node != nullptr && node->character != ch) node = node->sibling;
    if (node == nullptr) {
      node = NewNode(ch);
      if (node == nullptr) return;
      // A new node goes to the front of its chain. With "ab" stored, adding "ac" reuses the 'a'
      // and puts 'c' before 'b'. Since link is the address of the chain's head, the root's chain
      // and a child chain need no separate cases.
      node->sibling = *link;
      *link = node;
    }
    link = &node->child;
  }
  // The name is not empty, so the loop has set node by now.
  node->value = value;
  node->terminal = 1;
}

const cNameTrieNode* cNameTrie::Find(const char* name) const {
  if (name == nullptr || name[0] == '\0' || root_ == nullptr) return nullptr;
  const cNameTrieNode* chain = root_->sibling;
  const cNameTrieNode* node = nullptr;
  for (const char* c = name; *c != '\0'; ++c) {
    node = chain;
    while (node != nullptr && node->character != u8(*c)) node = node->sibling;
    if (node == nullptr) return nullptr;
    chain = node->child;
  }
  return node;
}

void cNameTrie::Clear() {
  if (root_ == nullptr) return;
  cGrowArray<cNameTrieNode*> stack;
  stack.Append(root_);
  while (stack.Count() > 0) {
    cNameTrieNode* node = stack.At(stack.Count() - 1);
    stack.RemoveAt(stack.Count() - 1);
    // Both links are pushed before the node is freed, since they are read from it. The explicit
    // stack avoids recursion on long chains.
    if (node->sibling != nullptr) stack.Append(node->sibling);
    if (node->child != nullptr) stack.Append(node->child);
    FreeNode(node);
  }
  root_ = nullptr;
}
