#pragma once
// The subcurve record of every plane sweep: the part of an x-monotone curve
// that has not yet been reported to the visitor, its two end events and its
// place in the status line.
//
// An overlap subcurve (made by the intersecting sweep) has two originating
// subcurves, the one already at the event (child 1) and the one whose
// addition revealed the overlap (child 2); an input subcurve has none. So
// every overlap subcurve is the root of a full binary tree whose leaves are
// input subcurves. The tree walks below keep their own stacks, so a deep
// chain of overlaps cannot exhaust the call stack.
//
// A subcurve owns its curve value, not its events nor its originating
// subcurves. The status-line position is meaningful only while the subcurve
// is in the status line.

#include <algorithm>
#include <cstddef>
#include <vector>

#include <VESK/Support/Multiset.h>
#include <VESK/Sweep_line_2/Sweep_line_functors.h>

namespace VESK {

template <class Traits_, class Event_, class Subcurve_>
class Sweep_line_subcurve {
 public:
  using Traits = Traits_;
  using Event = Event_;
  using Subcurve = Subcurve_;
  using X_monotone_curve_2 = typename Traits::X_monotone_curve_2;
  using Status_line = Multiset<Subcurve*, Status_line_curve_less_functor<Traits, Event, Subcurve>>;
  using Status_line_iterator = typename Status_line::iterator;

  Sweep_line_subcurve() = default;

  const X_monotone_curve_2& curve() const { return m_curve; }
  void set_curve(const X_monotone_curve_2& cv) { m_curve = cv; }

  Event* left_event() const { return m_left_event; }
  void set_left_event(Event* e) { m_left_event = e; }
  Event* right_event() const { return m_right_event; }
  void set_right_event(Event* e) { m_right_event = e; }

  Status_line_iterator hint() const { return m_hint; }
  void set_hint(Status_line_iterator it) { m_hint = it; }

  Subcurve* originating_subcurve1() const { return m_orig1; }
  Subcurve* originating_subcurve2() const { return m_orig2; }
  void set_originating_subcurves(Subcurve* s1, Subcurve* s2) {
    m_orig1 = s1;
    m_orig2 = s2;
  }
  bool is_overlap() const { return m_orig1 != nullptr; }

  // Every node of the tree in pre-order: the node, subtree 1, subtree 2.
  template <class Out>
  void collect_nodes(Out out) const {
    std::vector<const Subcurve*> stack{self()};
    while (!stack.empty()) {
      const Subcurve* n = stack.back();
      stack.pop_back();
      *out++ = const_cast<Subcurve*>(n);
      if (n->m_orig1 != nullptr) {
        stack.push_back(n->m_orig2);
        stack.push_back(n->m_orig1);
      }
    }
  }

  // The leaves from left to right (subtree 1 before subtree 2).
  template <class Out>
  void collect_leaves(Out out) const {
    std::vector<const Subcurve*> stack{self()};
    while (!stack.empty()) {
      const Subcurve* n = stack.back();
      stack.pop_back();
      if (n->m_orig1 == nullptr) {
        *out++ = const_cast<Subcurve*>(n);
      } else {
        stack.push_back(n->m_orig2);
        stack.push_back(n->m_orig1);
      }
    }
  }

  // Most subcurves are input subcurves (leaves): the tests below answer
  // those without walking, and walk trees with a stack on the frame.
  bool has_node(const Subcurve* s) const {
    if (s == self()) return true;
    if (m_orig1 == nullptr) return false;
    bool found = false;
    walk([&](const Subcurve* n) {
      found = n == s;
      return !found;
    });
    return found;
  }

  bool has_leaf(const Subcurve* s) const { return s->m_orig1 == nullptr && has_node(s); }

  bool shares_leaf_with(const Subcurve* s) const {
    if (s->m_orig1 == nullptr) return has_leaf(s);
    if (m_orig1 == nullptr) return s->has_leaf(self());
    bool found = false;
    walk([&](const Subcurve* n) {
      found = n->m_orig1 == nullptr && s->has_leaf(n);
      return !found;
    });
    return found;
  }

  // The maximal subtrees of this tree that are not part of s's tree, and,
  // in the order a recursive walk down child 1 meets them, the leaves that
  // s's tree also holds. The walk recurses only into child 1 and loops on
  // child 2; the stack holds the nodes whose child-2 step is still pending.
  template <class Out>
  void collect_nodes_outside(const Subcurve* s, Out out) const {
    std::vector<const Subcurve*> pending;
    const Subcurve* node = self();
    bool at_child2 = false;
    for (;;) {
      if (at_child2) {
        at_child2 = false;
        if (s->has_node(node->m_orig2)) {
          node = node->m_orig2;  // loop on child 2
          continue;
        }
        *out++ = node->m_orig2;  // this frame ends
      } else if (node->m_orig1 == nullptr) {
        if (s->has_leaf(node)) *out++ = const_cast<Subcurve*>(node);
      } else if (s->has_node(node->m_orig1)) {
        pending.push_back(node);  // recurse into child 1
        node = node->m_orig1;
        continue;
      } else {
        *out++ = node->m_orig1;
        at_child2 = true;
        continue;
      }
      // Return to the frame that recursed into child 1.
      if (pending.empty()) return;
      node = pending.back();
      pending.pop_back();
      at_child2 = true;
    }
  }

 protected:
  const Subcurve* self() const { return static_cast<const Subcurve*>(this); }

  // Every node of the tree in pre-order until visit returns false. Up to 32
  // pending nodes stay on the frame; deeper trees spill into a vector.
  template <class Visit>
  void walk(Visit visit) const {
    constexpr std::size_t local = 32;
    const Subcurve* stack[local];
    std::vector<const Subcurve*> spill;
    std::size_t top = 0;
    stack[top++] = self();
    for (;;) {
      const Subcurve* n;
      if (!spill.empty()) {
        n = spill.back();
        spill.pop_back();
      } else if (top > 0) {
        n = stack[--top];
      } else {
        return;
      }
      if (!visit(n)) return;
      if (n->m_orig1 == nullptr) continue;
      for (const Subcurve* c : {n->m_orig2, n->m_orig1}) {
        if (spill.empty() && top < local)
          stack[top++] = c;
        else
          spill.push_back(c);
      }
    }
  }

  X_monotone_curve_2 m_curve{};
  Event* m_left_event = nullptr;
  Event* m_right_event = nullptr;
  Status_line_iterator m_hint{};
  Subcurve* m_orig1 = nullptr;
  Subcurve* m_orig2 = nullptr;
};

}  // namespace VESK
