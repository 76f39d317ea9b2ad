#pragma once
// Multiset: an ordered container of pointer values that allows equal elements,
// kept as a red-black tree with parent links. The plane sweep holds its event
// queue, its status line and its set of allocated events in one each.
//
// What sets it apart from std::multiset, and what the sweep relies on:
// - searches take a key of any type and a comparator of the caller's choosing
//   (`find_bound`, `find_lower`), and report whether an equal element exists;
// - `insert_before` links a value at a caller-given position and makes no
//   comparison at all (the sweep's comparators are exact predicates);
// - a node never changes its value: erasure exchanges node positions instead of
//   copying values, so every iterator except one to the erased element stays
//   valid across insertions and erasures.
//
// Comparator protocol: cmp(key, element) returns -1 when the key comes before
// the element, 0 when equal, +1 after. Searches go left only on -1; any other
// non-zero result goes right. The stored comparator is called as cmp(value,
// element) by `insert` and by `erase` of a value.
//
// Two sentinel nodes live inside the object: the minimum's left link points to
// the before-first sentinel and the maximum's right link to the past-last one;
// each sentinel's parent field holds the minimum (maximum), or null when the
// tree is empty. Every other missing child is a null link. Stepping back from
// the first element reaches the before-first sentinel, stepping back from end()
// reaches the maximum; neither sentinel may be dereferenced.
//
// Cost: insertion and erasure take O(log n) steps, a search O(log n) plus the
// run of equal elements it walks; it calls its comparator once per level and
// once per equal neighbour walked. One heap
// node per element; the elements themselves are not owned.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace VESK {

// Three-way order of pointers by address, for sets ordered by identity (the
// sweep's set of allocated events). Unrelated pointers are ordered by
// std::less, which is total where the built-in < is not.
struct Address_order {
  template <class P>
  int operator()(const P& a, const P& b) const {
    if (std::less<>{}(a, b)) return -1;
    if (std::less<>{}(b, a)) return 1;
    return 0;
  }
};

template <class T, class Compare = Address_order>
class Multiset {
  static_assert(std::is_pointer_v<T>, "Multiset holds pointer values");

 public:
  // Node colours; the last two mark the sentinels, which count as black.
  static constexpr std::uint8_t RED = 0;
  static constexpr std::uint8_t BLACK = 1;
  static constexpr std::uint8_t BEFORE_FIRST = 2;
  static constexpr std::uint8_t PAST_LAST = 3;

  struct Node {
    const T value;
    std::uint8_t colour;
    Node* parent;
    Node* right;
    Node* left;
  };

  class iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    iterator() = default;

    reference operator*() const {
      assert(is_real(node_) && "Multiset: dereferencing a sentinel or a null position");
      return node_->value;
    }
    pointer operator->() const { return &**this; }

    iterator& operator++() {
      node_ = successor(node_);
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    iterator& operator--() {
      node_ = predecessor(node_);
      return *this;
    }
    iterator operator--(int) {
      iterator old = *this;
      --*this;
      return old;
    }

    friend bool operator==(const iterator&, const iterator&) = default;

    // The node this position designates (a sentinel at either end; null only
    // for the result of a search in an empty tree).
    const Node* node() const { return node_; }

   private:
    friend class Multiset;
    explicit iterator(Node* n) : node_(n) {}
    Node* node_ = nullptr;
  };

  explicit Multiset(const Compare& comp = Compare()) : comp_(comp) {}

  // The sentinels are held by value and linked from the nodes: a copied or
  // moved tree would point into its source.
  Multiset(const Multiset&) = delete;
  Multiset& operator=(const Multiset&) = delete;

  // Frees every node; the elements are left alone.
  virtual ~Multiset() {
    if (root_) destroy_subtree(root_);
    root_ = nullptr;
    before_first_.parent = nullptr;
    past_last_.parent = nullptr;
  }

  iterator begin() const { return iterator(before_first_.parent ? before_first_.parent : end_node()); }
  iterator end() const { return iterator(end_node()); }
  bool empty() const { return root_ == nullptr; }
  int size() const { return size_; }
  int black_height() const { return black_height_; }

  // Structure, for validators.
  const Node* root() const { return root_; }
  const Node* before_first() const { return &before_first_; }
  const Node* past_last() const { return &past_last_; }

  // Inserts by the stored comparator, after every equal element.
  iterator insert(const T& value) {
    if (!root_) return iterator(make_single_root(value));
    Node* n = root_;
    bool all_left = true;
    bool all_right = true;
    bool to_left = false;
    for (;;) {
      if (three_way(comp_(value, n->value)) == -1) {
        all_right = false;
        if (!is_real(n->left)) {
          to_left = true;
          break;
        }
        n = n->left;
      } else {
        all_left = false;
        if (!is_real(n->right)) {
          to_left = false;
          break;
        }
        n = n->right;
      }
    }
    Node* z = new_node(value, RED);
    z->parent = n;
    if (to_left) {
      n->left = z;
      if (all_left) link_minimum(z);
    } else {
      n->right = z;
      if (all_right) link_maximum(z);
    }
    ++size_;
    insert_fixup(z);
    return iterator(z);
  }

  // Links the value immediately before pos (end() or a null position: after
  // the maximum), with no comparison. The caller keeps the order correct.
  // The before-first sentinel as position throws std::logic_error.
  iterator insert_before(iterator pos, const T& value) {
    Node* p = pos.node_;
    if (p == &past_last_) p = nullptr;
    // Linking below the before-first sentinel would corrupt the tree.
    if (p && !is_real(p)) throw std::logic_error("Multiset::insert_before: position is not an element or end()");
    if (!root_) return iterator(make_single_root(value));
    Node* z = new_node(value, RED);
    if (p) {
      if (!is_real(p->left)) {
        // before p, with nothing between p and its predecessor in p's subtree
        const bool p_was_minimum = p->left == &before_first_;
        p->left = z;
        z->parent = p;
        if (p_was_minimum) link_minimum(z);
      } else {
        // after the largest element of p's left subtree
        Node* q = rightmost_real(p->left);
        q->right = z;
        z->parent = q;
      }
    } else {
      // after the maximum
      Node* m = past_last_.parent;
      m->right = z;
      z->parent = m;
      link_maximum(z);
    }
    ++size_;
    insert_fixup(z);
    return iterator(z);
  }

  // Removes the element at pos, which must be an element of this tree (a
  // sentinel or null position throws std::logic_error). No value moves
  // between nodes, so every other iterator stays valid.
  void erase(iterator pos) {
    Node* z = pos.node_;
    // A sentinel is no heap node: freeing it would corrupt memory.
    if (!is_real(z)) throw std::logic_error("Multiset::erase: position is not an element");
    if (z == root_ && !is_real(z->left) && !is_real(z->right)) {
      delete z;
      root_ = nullptr;
      before_first_.parent = nullptr;
      past_last_.parent = nullptr;
      size_ = 0;
      black_height_ = 0;
      return;
    }
    // Two children: z trades places with its successor and so has at most a
    // right child.
    if (is_real(z->left) && is_real(z->right)) swap_nodes(z, leftmost_real(z->right));
    const bool was_minimum = before_first_.parent == z;
    const bool was_maximum = past_last_.parent == z;
    // x may be null, a real node or the past-last sentinel link.
    Node* x = is_real(z->left) ? z->left : z->right;
    if (is_real(x)) x->parent = z->parent;
    if (Node* xp = z->parent) {
      if (xp->left == z)
        xp->left = x;
      else
        xp->right = x;
      if (z->colour == BLACK) erase_fixup(x, xp);
    } else {
      root_ = x;
      if (z->colour == BLACK) {
        --black_height_;
        erase_fixup(x, nullptr);
      }
    }
    // z's own links are unchanged, so its in-order neighbour is still found
    // from it: its only child, or the parent it hung from.
    if (was_minimum) {
      Node* m = successor(z);
      before_first_.parent = is_real(m) ? m : nullptr;
      if (is_real(m)) m->left = &before_first_;
    } else if (was_maximum) {
      Node* m = predecessor(z);
      past_last_.parent = is_real(m) ? m : nullptr;
      if (is_real(m)) m->right = &past_last_;
    }
    delete z;
    if (size_ != 0) --size_;
  }

  // Removes every node that holds this very pointer and returns how many.
  // The whole run of elements equal to it under the stored comparator is
  // walked, so copies that are not adjacent within the run are found too.
  int erase(const T& value) {
    bool found = false;
    Node* n = find_bound(false, value, &comp_, found).node_;
    if (!found) return 0;
    int count = 0;
    while (is_real(n) && three_way(comp_(value, n->value)) == 0) {
      Node* next = successor(n);
      if (n->value == value) {
        erase(iterator(n));
        ++count;
      }
      n = next;
    }
    return count;
  }

  // upper false: the first element not before the key (the lower bound);
  // is_equal tells whether it compares equal to the key.
  // upper true: the first element after the key (the upper bound); is_equal
  // stays false.
  // A null position for an empty tree, else an element or end(). The
  // comparator is the caller's, called as (*comp)(key, element).
  template <class Key, class Cmp>
  iterator find_bound(bool upper, const Key& key, Cmp* comp, bool& is_equal) const {
    is_equal = false;
    if (!root_) return iterator(nullptr);
    Node* n = root_;
    Node* last = nullptr;
    int r = 0;
    while (is_real(n)) {
      last = n;
      r = three_way((*comp)(key, n->value));
      if (r == 0) break;
      n = r == -1 ? n->left : n->right;
    }
    if (r == 0) {
      // an equal element: walk to the end of its run
      if (upper) {
        Node* m = successor(last);
        while (is_real(m) && three_way((*comp)(key, m->value)) == 0) m = successor(m);
        return iterator(m);
      }
      is_equal = true;
      for (;;) {
        Node* q = predecessor(last);
        if (!is_real(q) || three_way((*comp)(key, q->value)) != 0) break;
        last = q;
      }
      return iterator(last);
    }
    // no equal element: the bound is the last node visited or its successor
    return iterator(r == -1 ? last : successor(last));
  }

  // The lower bound of the key and whether it compares equal; (end(), false)
  // when every element comes before the key.
  template <class Key, class Cmp>
  std::pair<iterator, bool> find_lower(const Key& key, Cmp* comp) const {
    bool found = false;
    iterator b = find_bound(false, key, comp, found);
    if (is_real(b.node_)) return {b, found};
    return {end(), false};
  }

 private:
  static bool is_real(const Node* n) { return n && n->colour <= BLACK; }
  static bool is_red(const Node* n) { return n && n->colour == RED; }

  template <class R>
  static int three_way(R r) {
    static_assert(!std::is_same_v<R, bool>, "Multiset comparators return -1, 0 or +1, not a bool");
    return static_cast<int>(r);
  }

  Node* end_node() const { return const_cast<Node*>(&past_last_); }

  static Node* new_node(const T& value, std::uint8_t colour) {
    return new Node{value, colour, nullptr, nullptr, nullptr};
  }

  Node* make_single_root(const T& value) {
    Node* z = new_node(value, BLACK);
    root_ = z;
    size_ = 1;
    black_height_ = 1;
    link_minimum(z);
    link_maximum(z);
    return z;
  }

  void link_minimum(Node* n) {
    before_first_.parent = n;
    n->left = &before_first_;
  }
  void link_maximum(Node* n) {
    past_last_.parent = n;
    n->right = &past_last_;
  }

  // In-order neighbours by links alone, with no colour tests: from the
  // maximum the successor is the past-last sentinel, from the minimum the
  // predecessor is the before-first sentinel, from the past-last sentinel the
  // predecessor is the maximum, from the before-first sentinel the successor is
  // the minimum.
  static Node* successor(Node* n) {
    if (n->right) {
      n = n->right;
      while (n->left) n = n->left;
      return n;
    }
    Node* p = n->parent;
    while (p && n == p->right) {
      n = p;
      p = p->parent;
    }
    return p;
  }
  static Node* predecessor(Node* n) {
    if (n->left) {
      n = n->left;
      while (n->right) n = n->right;
      return n;
    }
    Node* p = n->parent;
    while (p && n == p->left) {
      n = p;
      p = p->parent;
    }
    return p;
  }

  static Node* leftmost_real(Node* n) {
    while (is_real(n->left)) n = n->left;
    return n;
  }
  static Node* rightmost_real(Node* n) {
    while (is_real(n->right)) n = n->right;
    return n;
  }

  void replace_child(Node* parent, Node* old_child, Node* new_child) {
    if (!parent)
      root_ = new_child;
    else if (parent->left == old_child)
      parent->left = new_child;
    else
      parent->right = new_child;
  }
  static void set_parent(Node* child, Node* parent) {
    if (is_real(child)) child->parent = parent;
  }

  // Rotations never move a sentinel link: the child moved across is an inner
  // subtree, which holds neither the minimum nor the maximum.
  void rotate_left(Node* n) {
    Node* c = n->right;
    n->right = c->left;
    set_parent(c->left, n);
    c->parent = n->parent;
    replace_child(n->parent, n, c);
    c->left = n;
    n->parent = c;
  }
  void rotate_right(Node* n) {
    Node* c = n->left;
    n->left = c->right;
    set_parent(c->right, n);
    c->parent = n->parent;
    replace_child(n->parent, n, c);
    c->right = n;
    n->parent = c;
  }

  // a and b (b in a's subtree) exchange their places and colours; values stay
  // in their nodes. Sentinel links move with the child links, so only the
  // sentinels' parent fields need following.
  void swap_nodes(Node* a, Node* b) {
    Node* const ap = a->parent;
    Node* const al = a->left;
    Node* const ar = a->right;
    Node* const bp = b->parent;
    Node* const bl = b->left;
    Node* const br = b->right;
    replace_child(ap, a, b);
    b->parent = ap;
    if (bp == a) {
      // b is a's child
      a->parent = b;
      if (al == b) {
        b->left = a;
        b->right = ar;
        set_parent(ar, b);
      } else {
        b->right = a;
        b->left = al;
        set_parent(al, b);
      }
    } else {
      // b lies deeper
      replace_child(bp, b, a);
      a->parent = bp;
      b->left = al;
      b->right = ar;
      set_parent(al, b);
      set_parent(ar, b);
    }
    a->left = bl;
    a->right = br;
    set_parent(bl, a);
    set_parent(br, a);
    std::swap(a->colour, b->colour);
    for (Node* s : {&before_first_, &past_last_}) {
      if (s->parent == a)
        s->parent = b;
      else if (s->parent == b)
        s->parent = a;
    }
  }

  void insert_fixup(Node* x) {
    while (x != root_ && x->parent->colour == RED) {
      Node* p = x->parent;
      Node* g = p->parent;  // p is red, so not the root
      if (p == g->left) {
        Node* u = g->right;
        if (is_red(u)) {
          // red uncle: push the red up
          p->colour = BLACK;
          u->colour = BLACK;
          g->colour = RED;
          x = g;
        } else {
          // black uncle (or none, or a sentinel): rotate
          if (x == p->right) {
            rotate_left(p);
            x = p;
          }
          x->parent->colour = BLACK;
          x->parent->parent->colour = RED;
          rotate_right(x->parent->parent);
        }
      } else {
        Node* u = g->left;
        if (is_red(u)) {
          p->colour = BLACK;
          u->colour = BLACK;
          g->colour = RED;
          x = g;
        } else {
          if (x == p->left) {
            rotate_right(p);
            x = p;
          }
          x->parent->colour = BLACK;
          x->parent->parent->colour = RED;
          rotate_left(x->parent->parent);
        }
      }
    }
    if (root_->colour == RED) {
      root_->colour = BLACK;
      ++black_height_;
    }
  }

  // x (null, a real node or a sentinel link) took the place of a removed black
  // node under xp, so x's side lacks one black node.
  void erase_fixup(Node* x, Node* xp) {
    while (x != root_ && !is_red(x)) {
      if (x == xp->left) {
        Node* w = xp->right;
        if (is_red(w)) {
          w->colour = BLACK;
          xp->colour = RED;
          rotate_left(xp);
          w = xp->right;
        }
        if (is_red(w->left) || is_red(w->right)) {
          // a red nephew: rotate it up, done
          if (!is_red(w->right)) {
            w->left->colour = BLACK;
            w->colour = RED;
            rotate_right(w);
            w = xp->right;
          }
          w->colour = xp->colour;
          xp->colour = BLACK;
          if (is_real(w->right)) w->right->colour = BLACK;
          rotate_left(xp);
          x = root_;
          break;
        }
        // black nephews: move the lack up
        w->colour = RED;
        if (xp == root_) {
          --black_height_;
          break;
        }
        x = xp;
        xp = xp->parent;
      } else {
        Node* w = xp->left;
        if (is_red(w)) {
          w->colour = BLACK;
          xp->colour = RED;
          rotate_right(xp);
          w = xp->left;
        }
        if (is_red(w->left) || is_red(w->right)) {
          if (!is_red(w->left)) {
            w->right->colour = BLACK;
            w->colour = RED;
            rotate_left(w);
            w = xp->left;
          }
          w->colour = xp->colour;
          xp->colour = BLACK;
          if (is_real(w->left)) w->left->colour = BLACK;
          rotate_right(xp);
          x = root_;
          break;
        }
        w->colour = RED;
        if (xp == root_) {
          --black_height_;
          break;
        }
        x = xp;
        xp = xp->parent;
      }
    }
    if (is_red(x)) {
      x->colour = BLACK;
      if (x == root_) ++black_height_;
    }
  }

  // Depth is O(log n), so the recursion is shallow.
  static void destroy_subtree(Node* n) {
    if (is_real(n->left)) destroy_subtree(n->left);
    if (is_real(n->right)) destroy_subtree(n->right);
    delete n;
  }

  Node* root_ = nullptr;
  std::int32_t size_ = 0;
  std::int32_t black_height_ = 0;
  Compare comp_;
  Node before_first_{nullptr, BEFORE_FIRST, nullptr, nullptr, nullptr};
  Node past_last_{nullptr, PAST_LAST, nullptr, nullptr, nullptr};
};

}  // namespace VESK
