// 100,000 random operations on a Multiset and, side by side, on a
// std::multiset that serves as the oracle: the two must hold the same
// sequence of pointers, every search must find the same element, and every
// iterator saved at insertion must still point at its value. On a small key
// range (many equal keys) the tree is validated after every step, on a large
// one at intervals.

#include <gtest/gtest.h>

#include <deque>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "multiset_check.h"
#include "records.h"

namespace multiset_check {
namespace {

// Checked at compile time because the steps below use std::next and std::prev on these iterators.
static_assert(std::bidirectional_iterator<Set::iterator>);

// Records with equal keys are equivalent here, so their sequence depends on where each was
// inserted. A plain insert into std::multiset goes behind its equals, and the tree has to do the
// same for the sequences to agree.
struct Key_less {
  bool operator()(const Rec* a, const Rec* b) const { return a->key < b->key; }
};
using Oracle = std::multiset<const Rec*, Key_less>;

// Stands for one occurrence of a record in both containers. A record inserted twice has two
// handles, and the paired iterators make it possible to erase the same occurrence on both sides.
struct Handle {
  Rec* rec;
  Set::iterator it;
  Oracle::iterator oit;
};

struct Random_case {
  const char* id;
  int key_range;        // keys are drawn from [0, key_range)
  int target_size;      // inserts dominate below it, erasures above
  int validate_every;   // steps between full validations
  unsigned seed;
};

// Found by gtest through its namespace, so that a failing case prints its id and seed instead of
// raw bytes.
void PrintTo(const Random_case& c, std::ostream* os) { *os << c.id << " (seed " << c.seed << ")"; }

// The order must match op_names, which is indexed by these values; OP_COUNT has to stay last
// because it gives the size of that array.
enum Op {
  INSERT,
  INSERT_DUPLICATE_POINTER,
  INSERT_AT_LOWER,
  INSERT_AT_UPPER,
  INSERT_AT_SAVED,
  INSERT_AT_END,
  ERASE_AT,
  ERASE_VALUE,
  ERASE_ABSENT_VALUE,
  SEARCH,
  STEP,
  OP_COUNT
};
const char* const op_names[OP_COUNT] = {"insert",           "insert duplicate pointer", "insert_before lower bound",
                                        "insert_before upper bound", "insert_before saved position",
                                        "insert_before end", "erase position", "erase value",
                                        "erase absent value", "search", "step"};

// Draws an operation, applies it to the tree and to the oracle, and stops at the first difference.
// The link between the two is handles_, with one entry per element present; each record keeps the
// indices of its own entries in slots, and the two must be updated together.
class Random_run {
 public:
  explicit Random_run(const Random_case& c) : c_(c), rng_(c.seed) {}

  // Returns an empty string on success, else what went wrong.
  std::string go(int steps) {
    // The step and the operation are members and not locals so that report can name them.
    for (step_ = 0; step_ < steps; ++step_) {
      op_ = pick();
      apply();
      if (!error_.empty()) return report();
      // Step 0 and the last step are validated in each case; with an interval of 1000 the checks
      // fall on steps 0, 1000, ..., 99000 and 99999.
      if (step_ % c_.validate_every == 0 || step_ == steps - 1) {
        check_all();
        if (!error_.empty()) return report();
      }
    }
    return {};
  }

 private:
  // Gives a value from 0 to n - 1, so n must be at least 1; callers that pass a container's size
  // must know that it is not empty.
  int random(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  int random_key() { return random(c_.key_range); }

  // Growth phases alternate with phases that drain the tree to empty, so
  // that the small trees near the empty state are passed through often.
  Op pick() {
    // A phase lasts 5000 steps and each fourth one has target 0, first steps 15000 to 19999. No
    // size is below 0, so the shrinking weights then apply throughout.
    const int target = (step_ / 5000) % 4 == 3 ? 0 : c_.target_size;
    const bool grow = set_.size() < target;
    for (;;) {
      // The limits are cumulative percentages. While growing, 52 of 100 draws insert and 18 erase
      // something present; otherwise 32 insert and 42 erase, which makes the size drift towards
      // the target.
      const int r = random(100);
      Op op;
      if (r < (grow ? 20 : 10)) op = INSERT;
      else if (r < (grow ? 24 : 12)) op = INSERT_DUPLICATE_POINTER;
      else if (r < (grow ? 32 : 18)) op = INSERT_AT_LOWER;
      else if (r < (grow ? 40 : 24)) op = INSERT_AT_UPPER;
      else if (r < (grow ? 48 : 30)) op = INSERT_AT_SAVED;
      else if (r < (grow ? 52 : 32)) op = INSERT_AT_END;
      else if (r < (grow ? 64 : 62)) op = ERASE_AT;
      else if (r < (grow ? 70 : 74)) op = ERASE_VALUE;
      else if (r < (grow ? 72 : 76)) op = ERASE_ABSENT_VALUE;
      else if (r < (grow ? 86 : 88)) op = SEARCH;
      else op = STEP;
      const bool needs_element = op == INSERT_DUPLICATE_POINTER || op == INSERT_AT_SAVED || op == ERASE_AT ||
                                 op == ERASE_VALUE || op == STEP;
      // An operation that needs an element is drawn again while there is none. The loop ends
      // because plain INSERT is accepted in any state.
      if (!needs_element || !handles_.empty()) return op;
    }
  }

  // A deque does not move its elements when it grows at the end, so the pointers held by the
  // containers and the handles stay valid. Erased records remain in the pool, so no address is
  // used again.
  Rec* new_rec(int key) {
    pool_.push_back(Rec{key, static_cast<int>(pool_.size()), {}});
    return &pool_.back();
  }

  void add_handle(Rec* r, Set::iterator it, Oracle::iterator oit) {
    if (it == set_.end() || *it != r) return fail("insertion returned a position not holding the value");
    // The index is taken before the push, when the size equals the position that the new handle
    // will get.
    r->slots.push_back(handles_.size());
    handles_.push_back({r, it, oit});
  }

  // Removes in constant time by moving the last handle into the gap and correcting that record's
  // index. With five handles, removing 1 moves handle 4 to place 1 and changes 4 to 1 in its
  // slots. Index i is taken out first, so this also works if both handles belong to one record:
  // {1, 4} becomes {4}, then {1}.
  void remove_handle(std::size_t i) {
    std::vector<std::size_t>& slots = handles_[i].rec->slots;
    std::erase(slots, i);
    const std::size_t last = handles_.size() - 1;
    if (i != last) {
      handles_[i] = handles_[last];
      for (std::size_t& s : handles_[i].rec->slots)
        if (s == last) s = i;
    }
    handles_.pop_back();
  }

  void apply() {
    switch (op_) {
      case INSERT: {
        Rec* r = new_rec(random_key());
        auto oit = oracle_.insert(r);
        add_handle(r, set_.insert(r), oit);
        break;
      }
      case INSERT_DUPLICATE_POINTER: {
        Rec* r = handles_[random(static_cast<int>(handles_.size()))].rec;
        auto oit = oracle_.insert(r);
        add_handle(r, set_.insert(r), oit);
        break;
      }
      case INSERT_AT_LOWER: {
        // the new element goes first among its equals
        Rec* r = new_rec(random_key());
        auto [pos, found] = set_.find_lower(r->key, &order_);
        auto olb = oracle_.lower_bound(r);
        if (found != (olb != oracle_.end() && (*olb)->key == r->key)) return fail("find_lower: wrong found flag");
        // Given the lower bound as a hint, std::multiset inserts directly before it, which is the
        // place asked of insert_before.
        auto oit = oracle_.insert(olb, r);
        add_handle(r, set_.insert_before(pos, r), oit);
        break;
      }
      case INSERT_AT_UPPER: {
        // the new element goes last among its equals; an empty tree gives a
        // null position
        Rec* r = new_rec(random_key());
        // Set to true beforehand so that the check below proves that an upper-bound search clears
        // it.
        bool equal = true;
        auto pos = set_.find_bound(true, r->key, &order_, equal);
        if (equal) return fail("find_bound upper: is_equal set");
        if (set_.empty() != (pos.node() == nullptr)) return fail("find_bound: null exactly for an empty tree");
        auto oit = oracle_.insert(oracle_.upper_bound(r), r);
        add_handle(r, set_.insert_before(pos, r), oit);
        break;
      }
      case INSERT_AT_SAVED: {
        const Handle h = handles_[random(static_cast<int>(handles_.size()))];
        // The key is that of the saved element, so placing the new record directly before it keeps
        // the order, even in the middle of a run of equals.
        Rec* r = new_rec(h.rec->key);
        auto oit = oracle_.insert(h.oit, r);
        add_handle(r, set_.insert_before(h.it, r), oit);
        break;
      }
      case INSERT_AT_END: {
        const int max = oracle_.empty() ? 0 : (*oracle_.rbegin())->key;
        // The key equals the maximum or exceeds it by 1, and either may stand last. Keys can thus
        // pass key_range, but by at most 1 per step, which stays within int even for a range of
        // 2^30.
        Rec* r = new_rec(max + random(2));
        auto oit = oracle_.insert(oracle_.end(), r);
        add_handle(r, set_.insert_before(set_.end(), r), oit);
        break;
      }
      case ERASE_AT: {
        const std::size_t i = static_cast<std::size_t>(random(static_cast<int>(handles_.size())));
        // Erasing by iterator removes this very occurrence, even among equal keys. The handle goes
        // last, since both erasures read it.
        set_.erase(handles_[i].it);
        oracle_.erase(handles_[i].oit);
        remove_handle(i);
        break;
      }
      case ERASE_VALUE: {
        Rec* r = handles_[random(static_cast<int>(handles_.size()))].rec;
        // Erasing by value must remove each occurrence of this pointer, and slots holds one index
        // for each.
        const int copies = static_cast<int>(r->slots.size());
        const int removed = set_.erase(static_cast<const Rec*>(r));
        if (removed != copies)
          return fail("erase of a value removed " + std::to_string(removed) + " of " + std::to_string(copies));
        // Only entries with this pointer are removed; other records with the same key stay. The
        // handles are dropped from the back of slots, which remove_handle shortens each time.
        for (auto it = oracle_.lower_bound(r); it != oracle_.end() && (*it)->key == r->key;)
          it = *it == r ? oracle_.erase(it) : std::next(it);
        while (!r->slots.empty()) remove_handle(r->slots.back());
        break;
      }
      case ERASE_ABSENT_VALUE: {
        // The record is new and was never inserted, but its key may well be present. The erase
        // must therefore compare the pointers and not stop at equal keys.
        const Rec* r = new_rec(random_key());
        if (set_.erase(r) != 0) return fail("erase of an absent value removed something");
        break;
      }
      case SEARCH: {
        // The key runs from -1 to key_range, one beyond the drawn keys at either side, so searches
        // before the first and past the last element occur too.
        Rec probe{random_key() + random(3) - 1, -1, {}};
        auto [lower, found] = set_.find_lower(probe.key, &order_);
        auto olb = oracle_.lower_bound(&probe);
        const bool ofound = olb != oracle_.end() && (*olb)->key == probe.key;
        if (found != ofound) return fail("find_lower: wrong found flag for key " + std::to_string(probe.key));
        // Both must be at the end or neither, and only then are the positions read. The pointers
        // are compared and not the keys, so the search has to find the same one among equals.
        if ((lower == set_.end()) != (olb == oracle_.end()) || (lower != set_.end() && *lower != *olb))
          return fail("find_lower: wrong position for key " + std::to_string(probe.key));
        bool equal = true;
        auto upper = set_.find_bound(true, probe.key, &order_, equal);
        auto oub = oracle_.upper_bound(&probe);
        if (set_.empty()) {
          if (upper.node() != nullptr) return fail("find_bound on an empty tree: not null");
          break;
        }
        if ((upper == set_.end()) != (oub == oracle_.end()) || (upper != set_.end() && *upper != *oub))
          return fail("find_bound upper: wrong position for key " + std::to_string(probe.key));
        break;
      }
      case STEP: {
        const Handle& h = handles_[random(static_cast<int>(handles_.size()))];
        auto next = std::next(h.it);
        auto onext = std::next(h.oit);
        if ((next == set_.end()) != (onext == oracle_.end()) || (next != set_.end() && *next != *onext))
          return fail("successor differs");
        auto prev = std::prev(h.it);
        // The oracle cannot step back from its first element, so there only the node is compared;
        // the sentinel's value is not read.
        if (h.oit == oracle_.begin()) {
          if (prev.node() != set_.before_first()) return fail("predecessor of the first is not the before-first sentinel");
        } else if (*prev != *std::prev(h.oit)) {
          return fail("predecessor differs");
        }
        if (std::prev(set_.end()) == set_.end() || *std::prev(set_.end()) != *oracle_.rbegin())
          return fail("predecessor of end() is not the maximum");
        break;
      }
      // Listed so that the switch names each enumerator; pick does not return it.
      case OP_COUNT:
        break;
    }
  }

  // The structure comes first, as the comparisons after it use the node list, which is complete
  // only for a valid tree. The sizes are compared before the loop because it advances both
  // sequences in step.
  void check_all() {
    Checker<Set> checker(set_);
    ::testing::AssertionResult ok = checker.run(element_order);
    if (!ok) return fail(std::string("structure: ") + ok.message());
    const auto& nodes = checker.in_order();
    if (nodes.size() != oracle_.size()) return fail("size differs from the oracle");
    auto oit = oracle_.begin();
    for (std::size_t i = 0; i < nodes.size(); ++i, ++oit)
      if (nodes[i]->value != *oit) return fail("sequence differs from the oracle at " + std::to_string(i));
    // Insertions and erasures of other elements must leave a saved iterator on its value. An erase
    // that moved a neighbour's value into another node would keep the sequence right and be caught
    // only here.
    for (const Handle& h : handles_)
      if (*h.it != h.rec || *h.oit != h.rec) return fail("a saved iterator no longer points at its value");
  }

  // Keeps the first message, which is nearest to the cause.
  void fail(const std::string& what) {
    if (error_.empty()) error_ = what;
  }

  std::string report() const {
    return std::string("case ") + c_.id + ", seed " + std::to_string(c_.seed) + ", step " + std::to_string(step_) +
           " (" + op_names[op_] + ", size " + std::to_string(set_.size()) + "): " + error_;
  }

  Random_case c_;
  std::mt19937 rng_;
  // Must be declared before order_, which is initialised with its address.
  long calls_ = 0;
  Key_order order_{&calls_};
  Set set_{Key_order{}};
  Oracle oracle_;
  std::deque<Rec> pool_;
  std::vector<Handle> handles_;
  int step_ = 0;
  Op op_ = INSERT;
  std::string error_;
};

class MultisetRandom : public ::testing::TestWithParam<Random_case> {};

TEST_P(MultisetRandom, AgreesWithStdMultisetAndStaysValid) {
  const Random_case& c = GetParam();
  Random_run run(c);
  const std::string error = run.go(100000);
  EXPECT_TRUE(error.empty()) << error;
}

const Random_case random_cases[] = {
    // id          keys        size   validate  seed
    {"small_keys", 16, 200, 1, 20261221u},
    {"tiny_keys", 3, 40, 1, 7u},
    {"large_keys", 1 << 30, 20000, 1000, 424242u},
};

// The id becomes part of the test name, so it must be unique and consist of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MultisetRandom, ::testing::ValuesIn(random_cases),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace multiset_check
