/*
 * Hands out memory from the heap or from an arena of equally sized blocks chained in a list. The
 * arena moves an offset through its newest block and chains another when a request does not fit,
 * leaving the old block's tail unused.
 */
#include "game/core/util/allocator.h"

#include <cstdlib>
#include <new>

void* cAllocator::Alloc(u32 size) { return std::malloc(size); }

void cAllocator::Free(void* block) { std::free(block); }

cArenaAllocator::cArenaAllocator(u32 blockSize, u32 alignment)
    : blockSize_(blockSize), alignment_(alignment == 0 ? 1 : alignment) {}

cArenaAllocator::~cArenaAllocator() {
  BlockNode* node = first_;
  while (node != nullptr) {
    BlockNode* next = node->next;
    std::free(node->memory);
    delete node;
    node = next;
  }
  first_ = nullptr;
  current_ = nullptr;
}

cArenaAllocator::BlockNode* cArenaAllocator::NewBlock() {
  u8* memory = static_cast<u8*>(std::malloc(blockSize_));
  if (memory == nullptr) return nullptr;
  BlockNode* node = new (std::nothrow) BlockNode{nullptr, memory};
  // Without a node the block could not be found again by the destructor, so it is freed here.
  if (node == nullptr) std::free(memory);
  return node;
}

void* cArenaAllocator::Alloc(u32 size) {
  if (first_ == nullptr) {
    first_ = NewBlock();
    current_ = first_;
  }
  // Rounds up to a multiple of the alignment: with 4, a size of 10 takes 12. Near the top of the
  // u32 range the sum wraps and the result falls below size, which the next line refuses.
  const u32 rounded = (size + alignment_ - 1) / alignment_ * alignment_;
  if (current_ == nullptr || rounded < size || rounded >= blockSize_) return nullptr;
  // The comparison is strict: with blocks of 50000 and 49996 used, a request for 4 opens a new
  // block.
  if (used_ + rounded < blockSize_) {
    used_ += rounded;
    return current_->memory + (used_ - rounded);
  }
  BlockNode* node = NewBlock();
  if (node == nullptr) return nullptr;
  current_->next = node;
  current_ = node;
  // Only the current block is counted, so Used() drops back when a block is added.
  used_ = rounded;
  return node->memory;
}

void cArenaAllocator::Free(void*) {}

i32 cArenaAllocator::BlockCount() const {
  i32 n = 0;
  for (const BlockNode* node = first_; node != nullptr; node = node->next) ++n;
  return n;
}
