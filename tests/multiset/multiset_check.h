/*
 * Examines a whole Multiset and reports the first broken rule as a gtest failure. The entry
 * function builds a Checker for one run, which settles the sentinels and the empty tree first,
 * then walks the nodes recursively and finally compares the collected sequence with the stored
 * totals, the element order and the iterators. The recursive helpers return false and leave their
 * text in error_, which the run turns into the failure. The counters and the node list are not
 * reset, so a Checker serves a single run.
 */
#pragma once
// Structural validator of a Multiset: red-black rules over the real nodes, the
// stored black height and size, parent links, the sentinel links and the
// element order, and that stepping through the tree with the iterators visits
// the same sequence as an in-order walk.

#include <VESK/Support/Multiset.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace multiset_check {

template <class Set>
class Checker {
 public:
  using Node = typename Set::Node;

  explicit Checker(const Set& s) : s_(s) {}

  // cmp(a, b) is the three-way order of two elements.
  template <class Cmp>
  ::testing::AssertionResult run(Cmp cmp) {
    const Node* bf = s_.before_first();
    const Node* pl = s_.past_last();
    if (bf->colour != Set::BEFORE_FIRST || pl->colour != Set::PAST_LAST)
      return fail("sentinel colours are not 2 and 3");
    if (bf->left || bf->right || pl->left || pl->right) return fail("a sentinel has a child link");
    const Node* root = s_.root();
    if (!root) {
      if (s_.size() != 0 || s_.black_height() != 0) return fail("empty tree with non-zero size or black height");
      if (bf->parent || pl->parent) return fail("empty tree with a sentinel parent field set");
      if (s_.begin() != s_.end()) return fail("empty tree with begin != end");
      return ::testing::AssertionSuccess();
    }
    if (root->parent) return fail("root has a parent");
    if (root->colour != Set::BLACK) return fail("root is not black");
    // Stays -1 until the walk reaches its first leaf position, whose black count then becomes the
    // measure for the others.
    int bh = -1;
    if (!walk(root, 0, bh)) return ::testing::AssertionFailure() << error_;
    if (bh != s_.black_height())
      return fail("stored black height " + std::to_string(s_.black_height()) + ", counted " + std::to_string(bh));
    if (static_cast<int>(order_.size()) != s_.size())
      return fail("stored size " + std::to_string(s_.size()) + ", counted " + std::to_string(order_.size()));
    // A sentinel hangs in the tree as a child of one node, so a count of 0 means a lost link and 2
    // a stale one left behind by an update.
    if (bf_links_ != 1 || pl_links_ != 1) return fail("a sentinel is linked from other than one node");
    const Node* min = order_.front();
    const Node* max = order_.back();
    if (bf->parent != min || min->left != bf) return fail("before-first sentinel not linked with the minimum");
    if (pl->parent != max || max->right != pl) return fail("past-last sentinel not linked with the maximum");
    // Only a strictly descending pair is an error; equal neighbours are allowed, since the
    // container holds duplicates.
    for (std::size_t i = 1; i < order_.size(); ++i)
      if (cmp(order_[i]->value, order_[i - 1]->value) == -1) return fail("elements out of order at " + std::to_string(i));
    // forward and backward iteration
    std::size_t i = 0;
    auto it = s_.begin();
    // The bound on i stops a run of iterators that never reaches end(). The test after the loop
    // then tells both failures: ending too early and not ending in time.
    for (; it != s_.end() && i < order_.size(); ++it, ++i)
      if (it.node() != order_[i]) return fail("forward iteration leaves the in-order sequence at " + std::to_string(i));
    if (i != order_.size() || it != s_.end()) return fail("forward iteration does not end at end()");
    it = s_.end();
    for (std::size_t k = order_.size(); k-- > 0;) {
      --it;
      if (it.node() != order_[k]) return fail("backward iteration leaves the in-order sequence at " + std::to_string(k));
    }
    --it;
    if (it.node() != bf) return fail("stepping back from the first element does not reach the before-first sentinel");
    return ::testing::AssertionSuccess();
  }

  // Filled by run, and complete only if run succeeded. The pointers are of use only as long as the
  // nodes exist.
  const std::vector<const Node*>& in_order() const { return order_; }

 private:
  ::testing::AssertionResult fail(const std::string& what) { return ::testing::AssertionFailure() << what; }

  // Relies on red and black having the lowest colour values, below the two sentinel colours. Null
  // is not real either.
  bool is_real(const Node* n) const { return n && n->colour <= Set::BLACK; }

  // Accepts a null link, a sentinel on its proper side or a real node. Sentinels are only counted
  // here; their parent links are compared in run, once the minimum and maximum are known.
  bool check_child(const Node* n, const Node* c, bool left) {
    if (!c) return true;
    if (c == s_.before_first()) {
      if (!left) return error("before-first sentinel as a right child");
      ++bf_links_;
      return true;
    }
    if (c == s_.past_last()) {
      if (left) return error("past-last sentinel as a left child");
      ++pl_links_;
      return true;
    }
    if (!is_real(c)) return error("child with a sentinel colour that is not a sentinel");
    if (c->parent != n) return error("child's parent link does not point back");
    if (n->colour == Set::RED && c->colour == Set::RED) return error("red node with a red child");
    return true;
  }

  // In-order walk; blacks counts the black nodes above n.
  bool walk(const Node* n, int blacks, int& bh) {
    if (!is_real(n)) return error("a non-real node inside the tree");
    // Bounds the recursion if links form a cycle. One surplus node is let through, so a stored
    // size that is one too small is still reported as a wrong size: with size 5 the walk stops at
    // the seventh node.
    if (++visited_ > s_.size() + 1) return error("more nodes than the stored size (a cycle?)");
    if (n->colour == Set::BLACK) ++blacks;
    if (!check_child(n, n->left, true) || !check_child(n, n->right, false)) return false;
    // A node with just one real child also ends a path here. Below a black root with a single red
    // child both nodes count 1; were the child black, they would count 1 and 2 and fail.
    if (!is_real(n->left) || !is_real(n->right)) {
      // a leaf position below n
      if (bh == -1) bh = blacks;
      if (bh != blacks) return error("black heights differ");
    }
    if (is_real(n->left) && !walk(n->left, blacks, bh)) return false;
    order_.push_back(n);
    if (is_real(n->right) && !walk(n->right, blacks, bh)) return false;
    return true;
  }

  bool error(const std::string& what) {
    error_ = what;
    return false;
  }

  const Set& s_;
  std::vector<const Node*> order_;
  int bf_links_ = 0;
  int pl_links_ = 0;
  int visited_ = 0;
  std::string error_;
};

template <class Set, class Cmp>
::testing::AssertionResult valid(const Set& s, Cmp cmp) {
  return Checker<Set>(s).run(cmp);
}

}  // namespace multiset_check
