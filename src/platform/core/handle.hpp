#pragma once
// Generational handles: a reference to an engine object that reads as absent once the
// object is gone, so no behaviour can follow a dangling pointer.

#include <cstdint>
#include <vector>

#include "check.hpp"

namespace eng {

class Tracked;

// Process-wide table of live tracked objects. A slot is reused after its object dies,
// with a new generation, so old handles to it stay absent.
class SlotTable {
 public:
  static uint32_t acquire(Tracked* t, uint32_t& generation);
  static void release(uint32_t slot);
  // Inline: every handle followed, every parent step, goes through here.
  static Tracked* lookup(uint32_t slot, uint32_t generation) {
    if (slot >= entries_.size()) return nullptr;
    const Entry& en = entries_[slot];
    return en.generation == generation ? en.ptr : nullptr;
  }

 private:
  struct Entry {
    Tracked* ptr = nullptr;
    uint32_t generation = 1;
  };
  // Constant-initialised (empty), so objects made before main may use them. Slot 0 is never
  // handed out: a handle of generation 0 is the null handle.
  static inline std::vector<Entry> entries_;
  static inline std::vector<uint32_t> free_;
};

class Tracked {
 public:
  Tracked() { slot_ = SlotTable::acquire(this, generation_); }
  // A copy is a new object with its own identity.
  Tracked(const Tracked&) { slot_ = SlotTable::acquire(this, generation_); }
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { SlotTable::release(slot_); }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 protected:
  // For an object kept for reuse: it goes as a destroyed one does (every handle to it reads as
  // absent from now on), and later comes back as a new one, with an identity of its own.
  void retire() {
    SlotTable::release(slot_);
    slot_ = generation_ = 0;
  }
  void revive() { slot_ = SlotTable::acquire(this, generation_); }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* p) {  // NOLINT: implicit on purpose, handles are assigned from pointers everywhere
    if (p) {
      slot_ = p->slot();
      generation_ = p->generation();
    }
  }
  Handle(std::nullptr_t) {}

  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(SlotTable::lookup(slot_, generation_));
  }
  T* operator->() const {
    T* p = get();
    ENG_CHECK(p, "Handle to an absent object: test it (if (h), h.get()) before using it");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  template <class U>
  Handle<U> as() const {
    return Handle<U>(dynamic_cast<U*>(get()));
  }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eng
