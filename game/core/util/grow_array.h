#pragma once
// The growable array: capacity 1, then doubling; order kept on removal; never shrinks.
// A bad index yields the reset scratch element (bad_index.h).
#include <new>
#include <utility>

#include "engine/sys/types.h"
#include "game/core/util/bad_index.h"

template <class T>
class cGrowArray {
public:
  cGrowArray() = default;
  cGrowArray(const cGrowArray& other) { CopyFrom(other); }
  cGrowArray(cGrowArray&& other) noexcept { Steal(other); }
  cGrowArray& operator=(const cGrowArray& other) {
    if (this != &other) {
      Release();
      CopyFrom(other);
    }
    return *this;
  }
  cGrowArray& operator=(cGrowArray&& other) noexcept {
    if (this != &other) {
      Release();
      Steal(other);
    }
    return *this;
  }
  ~cGrowArray() { Release(); }

  // Grows the block to n elements; a smaller n does nothing. A failed allocation keeps the block.
  void Reserve(i32 n) {
    if (n <= capacity_) return;
    T* block = new (std::nothrow) T[size_t(n)];
    if (block == nullptr) return;
    for (i32 i = 0; i < count_; ++i) block[i] = std::move(data_[i]);
    delete[] data_;
    data_ = block;
    capacity_ = n;
  }

  void Append(const T& value) {
    if (count_ < capacity_) {
      data_[count_] = value;
      count_ += 1;
      return;
    }
    // value may be one of our own elements: copy it before the block is replaced.
    T held = value;
    Reserve(capacity_ < 1 ? 1 : capacity_ * 2);
    if (count_ >= capacity_) return;
    data_[count_] = std::move(held);
    count_ += 1;
  }

  // Removes element i keeping the order; returns i, or -1 for a bad index.
  i32 RemoveAt(i32 i) {
    if (i < 0 || i >= count_) return -1;
    for (i32 k = i; k + 1 < count_; ++k) data_[k] = std::move(data_[k + 1]);
    count_ -= 1;
    data_[count_] = T{};
    return i;
  }

  i32 IndexOf(const T& value) const {
    for (i32 i = 0; i < count_; ++i) {
      if (data_[i] == value) return i;
    }
    return -1;
  }

  T& At(i32 i) {
    if (i < 0 || i >= count_ || data_ == nullptr) return BadIndexElement<T>();
    return data_[i];
  }
  const T& At(i32 i) const { return const_cast<cGrowArray*>(this)->At(i); }
  T& operator[](i32 i) { return At(i); }
  const T& operator[](i32 i) const { return At(i); }

  // Count = 0; the block is kept.
  void Clear() {
    for (i32 i = 0; i < count_; ++i) data_[i] = T{};
    count_ = 0;
  }

  i32 Count() const { return count_; }
  i32 Capacity() const { return capacity_; }
  T* Data() { return data_; }
  const T* Data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + count_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + count_; }

private:
  void Release() {
    delete[] data_;
    data_ = nullptr;
    capacity_ = 0;
    count_ = 0;
  }
  void CopyFrom(const cGrowArray& other) {
    Reserve(other.count_);
    if (capacity_ < other.count_) return;
    for (i32 i = 0; i < other.count_; ++i) data_[i] = other.data_[i];
    count_ = other.count_;
  }
  void Steal(cGrowArray& other) {
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
    count_ = std::exchange(other.count_, 0);
  }

  T* data_ = nullptr;
  i32 capacity_ = 0;
  i32 count_ = 0;
};

// count = 0, Reserve (n), copies the n elements, count = n.
template <class T>
void AssignPointerArray(cGrowArray<T>& target, const T* source, i32 n) {
  target.Clear();
  target.Reserve(n);
  if (target.Capacity() < n) return;
  for (i32 i = 0; i < n; ++i) target.Append(source[i]);
}
