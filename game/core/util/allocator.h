#pragma once
// The allocator interface (heap by default) and the level arena, whose blocks are given back
// only when the arena is destroyed.
#include "engine/sys/types.h"

class cAllocator {
public:
  virtual void* Alloc(u32 size);
  virtual void Free(void* block);
  virtual ~cAllocator() = default;
};

class cArenaAllocator final : public cAllocator {
public:
  static constexpr u32 kLevelBlockSize = 50000;
  static constexpr u32 kLevelAlignment = 4;

  cArenaAllocator(u32 blockSize, u32 alignment);
  cArenaAllocator(const cArenaAllocator&) = delete;
  cArenaAllocator& operator=(const cArenaAllocator&) = delete;
  ~cArenaAllocator() override;

  // Null for a request of the block size or more. Memory is not cleared.
  void* Alloc(u32 size) override;
  // Does nothing: memory comes back when the arena is destroyed.
  void Free(void* block) override;

  u32 Used() const { return used_; }
  i32 BlockCount() const;

private:
  struct BlockNode {
    BlockNode* next;
    u8* memory;
  };
  BlockNode* NewBlock();

  u32 blockSize_;
  u32 alignment_;
  u32 used_ = 0;
  BlockNode* current_ = nullptr;
  BlockNode* first_ = nullptr;
};
