#pragma once
// Links between model objects and the doubly linked list that groups them.
// Lists own their nodes, never their elements.

#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace malvo {

/// A non-owning link between model objects that may be null. Dereferencing a
/// link to a class with a virtual table checks that the target really is an
/// object of that exact class and stops the process with a trap otherwise: an
/// integrity check that correct code never trips.
template <class T>
class TSafeRef {
 public:
  TSafeRef() = default;
  TSafeRef(T* target) : ptr_(target) {}  // NOLINT: implicit like a raw pointer

  T* get() const { return ptr_; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return ptr_ != nullptr; }
  friend bool operator==(const TSafeRef& a, const TSafeRef& b) { return a.ptr_ == b.ptr_; }

 private:
  T* Checked() const {
    if constexpr (std::is_polymorphic_v<T>) {
      if (ptr_ != nullptr && typeid(*ptr_) != typeid(T)) __builtin_trap();
    }
    return ptr_;
  }

  T* ptr_ = nullptr;  ///< not owned
};

/// One list cell. Destroying a node never destroys its element.
template <class T>
struct TNode {
  TSafeRef<TNode> next;  ///< following node, null at the tail
  TSafeRef<TNode> prev;  ///< preceding node, null at the head
  T* data = nullptr;     ///< the element; not owned
};

/// Doubly linked list of model elements. Positions are node pointers; the
/// list frees its nodes (also those taken out with RemoveAt) and leaves every
/// element alive.
template <class T>
class TSafeList {
 public:
  using Position = TNode<T>*;

  TSafeList() = default;
  TSafeList(const TSafeList&) = delete;
  TSafeList& operator=(const TSafeList&) = delete;
  virtual ~TSafeList() {
    RemoveAll();
  }

  TNode<T>* AddTail(T* element) {
    auto* node = new TNode<T>;
    node->data = element;
    node->prev = tail_;
    if (tail_) {
      tail_->next = node;
    } else {
      head_ = node;
    }
    tail_ = node;
    ++count_;
    return node;
  }

  TNode<T>* AddHead(T* element) {
    auto* node = new TNode<T>;
    node->data = element;
    node->next = head_;
    if (head_) {
      head_->prev = node;
    } else {
      tail_ = node;
    }
    head_ = node;
    ++count_;
    return node;
  }

  /// Links a new node for `element` right before `pos` (at the tail when pos is null).
  TNode<T>* InsertBefore(Position pos, T* element) {
    if (pos == nullptr) return AddTail(element);
    if (pos == head_.get()) return AddHead(element);
    auto* node = new TNode<T>;
    node->data = element;
    node->next = pos;
    node->prev = pos->prev;
    pos->prev->next = node;
    pos->prev = node;
    ++count_;
    return node;
  }

  /// Links a new node for `element` right after `pos` (at the head when pos is null).
  TNode<T>* InsertAfter(Position pos, T* element) {
    if (pos == nullptr) return AddHead(element);
    if (pos == tail_.get()) return AddTail(element);
    return InsertBefore(pos->next.get(), element);
  }

  Position GetHeadPosition() const { return head_.get(); }
  Position GetTailPosition() const { return tail_.get(); }
  T* GetHead() const { return head_ ? head_->data : nullptr; }
  T* GetTail() const { return tail_ ? tail_->data : nullptr; }

  /// Returns the element at `pos` and moves `pos` to the following node.
  T* GetNext(Position& pos) const {
    TNode<T>* node = pos;
    pos = node->next.get();
    return node->data;
  }
  /// Returns the element at `pos` and moves `pos` to the preceding node.
  T* GetPrev(Position& pos) const {
    TNode<T>* node = pos;
    pos = node->prev.get();
    return node->data;
  }

  /// The first node after `startAfter` (from the head when null) that holds `element`.
  Position Find(const T* element, Position startAfter = nullptr) const {
    Position pos = startAfter ? startAfter->next.get() : head_.get();
    for (; pos != nullptr; pos = pos->next.get()) {
      if (pos->data == element) return pos;
    }
    return nullptr;
  }

  /// Unlinks the first node that holds `element`; false when none does.
  bool Remove(const T* element) {
    Position pos = Find(element);
    if (pos == nullptr) return false;
    RemoveAt(pos);
    return true;
  }

  /// Unlinks the node at `pos`; the element stays alive and the node is kept
  /// until the list is emptied.
  void RemoveAt(Position pos) {
    if (pos->prev) {
      pos->prev->next = pos->next;
    } else {
      head_ = pos->next;
    }
    if (pos->next) {
      pos->next->prev = pos->prev;
    } else {
      tail_ = pos->prev;
    }
    --count_;
    pos->prev = nullptr;
    pos->next = removed_;
    removed_ = pos;
  }

  int32_t GetCount() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }

  /// Frees every node and leaves every element alive.
  void RemoveAll() {
    FreeChain(head_.get());
    FreeChain(removed_.get());
    head_ = nullptr;
    tail_ = nullptr;
    removed_ = nullptr;
    count_ = 0;
  }

  /// Forward iteration over the elements, for range-for loops that do not change the list.
  class Iterator {
   public:
    explicit Iterator(TNode<T>* node) : node_(node) {}
    T* operator*() const { return node_->data; }
    Iterator& operator++() {
      node_ = node_->next.get();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return node_ != other.node_; }

   private:
    TNode<T>* node_;
  };
  Iterator begin() const { return Iterator(head_.get()); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  static void FreeChain(TNode<T>* node) {
    while (node != nullptr) {
      TNode<T>* next = node->next.get();
      delete node;
      node = next;
    }
  }

  TSafeRef<TNode<T>> head_;
  TSafeRef<TNode<T>> tail_;
  int32_t count_ = 0;
  TSafeRef<TNode<T>> removed_;  ///< nodes taken out with RemoveAt, linked through `next`
};

}  // namespace malvo
