#pragma once
// A character trie from C strings to u32 values. Nodes come from an optional allocator, else
// from the heap.
#include "engine/sys/types.h"

class cAllocator;

struct cNameTrieNode {
  u32 value;
  cNameTrieNode* sibling;
  cNameTrieNode* child;
  u8 character;
  u8 terminal;
};

class cNameTrie {
public:
  explicit cNameTrie(cAllocator* allocator = nullptr) : allocator_(allocator) {}
  cNameTrie(const cNameTrie&) = delete;
  cNameTrie& operator=(const cNameTrie&) = delete;
  ~cNameTrie() { Clear(); }

  // Stores value under name (overwriting); a null or empty name is ignored.
  void Set(const char* name, u32 value);
  // The node of the name's last character, or null; check its terminal flag before its value.
  const cNameTrieNode* Find(const char* name) const;
  // Frees every node.
  void Clear();
  bool Empty() const { return root_ == nullptr; }

private:
  cNameTrieNode* NewNode(u8 character);
  void FreeNode(cNameTrieNode* node);

  cNameTrieNode* root_ = nullptr;
  cAllocator* allocator_;
};
