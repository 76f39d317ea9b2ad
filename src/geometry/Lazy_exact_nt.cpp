// Exact evaluation and destruction of lazy-number graphs, and the reader;
// instantiated for Gmpq.

#include <VESK/Number_types/Lazy_exact_nt.h>

#include <istream>
#include <vector>

namespace VESK {

template <class AT, class ET, class E2A>
Lazy_rep<AT, ET, E2A>::Lazy_rep(const AT& a, const ET& e) : approx_(a), exact_(new ET(e)) {}

template <class AT, class ET, class E2A>
Lazy_rep<AT, ET, E2A>::~Lazy_rep() {
  delete exact_;
}

template <class AT, class ET, class E2A>
int Lazy_rep<AT, ET, E2A>::operands(Lazy_rep*[2]) const {
  return 0;
}

template <class AT, class ET, class E2A>
int Lazy_rep<AT, ET, E2A>::take_operands(Lazy_rep*[2]) {
  return 0;
}

template <class AT, class ET, class E2A>
void Lazy_rep<AT, ET, E2A>::set_exact(const ET& e) {
  exact_ = new ET(e);
  if (!approx_.is_point()) approx_ = E2A()(*exact_);
}

// Depth-first over the nodes that still lack an exact value, with an
// explicit stack: a node is computed once all its operands are, the second
// operand before the first. A node shared by several parents is computed
// once; afterwards its exact value is found in place.
template <class AT, class ET, class E2A>
void Lazy_rep<AT, ET, E2A>::force_exact() {
  std::vector<Lazy_rep*> stack{this};
  while (!stack.empty()) {
    Lazy_rep* n = stack.back();
    if (n->exact_) {
      stack.pop_back();
      continue;
    }
    Lazy_rep* ops[2];
    const int k = n->operands(ops);
    bool ready = true;
    for (int i = k - 1; i >= 0; --i) {
      if (!ops[i]->exact_) {
        stack.push_back(ops[i]);
        ready = false;
      }
    }
    if (ready) {
      n->compute_exact();
      stack.pop_back();
    }
  }
}

// Frees r (count 0) and every node that only the freed nodes held, without
// recursion. The operands of a freed node are usually cold: each is
// prefetched when it is queued and its count is dropped only after the
// nodes queued before it, so that the misses on several operands overlap.
// A ring of a few entries holds the queue; a vector is allocated only when
// the ring overflows.
template <class AT, class ET, class E2A>
void Lazy_rep<AT, ET, E2A>::destroy(Lazy_rep* r) noexcept {
  constexpr unsigned ring_size = 16;
  Lazy_rep* ring[ring_size];
  unsigned head = 0, tail = 0;  // tail - head entries, each holding one count to drop
  std::vector<Lazy_rep*> overflow;
  auto free_node = [&](Lazy_rep* n) {
    Lazy_rep* ops[2];
    const int k = n->take_operands(ops);
    delete n;
    for (int i = 0; i < k; ++i) {
      if (!ops[i]) continue;
      __builtin_prefetch(ops[i], 1);
      if (tail - head < ring_size)
        ring[tail++ % ring_size] = ops[i];
      else
        overflow.push_back(ops[i]);
    }
  };
  free_node(r);
  while (tail != head || !overflow.empty()) {
    Lazy_rep* n;
    if (tail != head) {
      n = ring[head++ % ring_size];
    } else {
      n = overflow.back();
      overflow.pop_back();
    }
    if (--n->count == 0) free_node(n);
  }
}

template <class ET>
void Lazy_rep_0<ET>::compute_exact() {
  this->set_exact(ET(0));
}

template <class ET>
void Lazy_exact_Cst<ET>::compute_exact() {
  this->set_exact(ET(this->approx().inf()));
}

template <class ET>
void Lazy_exact_Int_Cst<ET>::compute_exact() {
  this->set_exact(ET(static_cast<int>(this->approx().inf())));
}

template <class ET>
void Lazy_exact_Ex_Cst<ET>::compute_exact() {}

template <class ET>
int Lazy_exact_unary<ET>::operands(Lazy_rep_of<ET>* out[2]) const {
  out[0] = op_.rep_;
  return 1;
}

template <class ET>
int Lazy_exact_unary<ET>::take_operands(Lazy_rep_of<ET>* out[2]) {
  out[0] = op_.rep_;
  op_.rep_ = nullptr;
  return 1;
}

template <class ET>
void Lazy_exact_unary<ET>::prune() {
  op_ = Lazy_exact_nt<ET>();
}

template <class ET>
int Lazy_exact_binary<ET>::operands(Lazy_rep_of<ET>* out[2]) const {
  out[0] = op2_.rep_;
  out[1] = op1_.rep_;
  return 2;
}

template <class ET>
int Lazy_exact_binary<ET>::take_operands(Lazy_rep_of<ET>* out[2]) {
  out[0] = op2_.rep_;
  out[1] = op1_.rep_;
  op2_.rep_ = nullptr;
  op1_.rep_ = nullptr;
  return 2;
}

template <class ET>
void Lazy_exact_binary<ET>::prune() {
  op1_ = Lazy_exact_nt<ET>();
  op2_ = Lazy_exact_nt<ET>();
}

template <class ET>
void Lazy_exact_Opp<ET>::compute_exact() {
  this->set_exact(-this->op_.exact());
  this->prune();
}

template <class ET>
void Lazy_exact_Abs<ET>::compute_exact() {
  this->set_exact(abs(this->op_.exact()));
  this->prune();
}

template <class ET>
void Lazy_exact_Add<ET>::compute_exact() {
  this->set_exact(this->op1_.exact() + this->op2_.exact());
  this->prune();
}

template <class ET>
void Lazy_exact_Sub<ET>::compute_exact() {
  this->set_exact(this->op1_.exact() - this->op2_.exact());
  this->prune();
}

template <class ET>
void Lazy_exact_Mul<ET>::compute_exact() {
  this->set_exact(this->op1_.exact() * this->op2_.exact());
  this->prune();
}

template <class ET>
void Lazy_exact_Div<ET>::compute_exact() {
  this->set_exact(this->op1_.exact() / this->op2_.exact());
  this->prune();
}

template <class ET>
typename Lazy_exact_nt<ET>::Self_rep* Lazy_exact_nt<ET>::zero() {
  static Self_rep* const node = new Lazy_rep_0<ET>();
  return node;
}

template <class ET>
std::istream& operator>>(std::istream& is, Lazy_exact_nt<ET>& a) {
  // The rational reader leaves an empty stream unfailed with its target
  // untouched; a number that was not read must not become 0 here either.
  ET e;
  ET marker(1);
  e = marker;
  is >> e;
  if (!is.fail() && !(is.eof() && e.mpq() == marker.mpq())) a = Lazy_exact_nt<ET>(e);
  return is;
}

template class Lazy_rep<Interval_nt<0>, Gmpq, To_interval<Gmpq>>;
template class Lazy_rep_0<Gmpq>;
template class Lazy_exact_nt_rep<Gmpq>;
template class Lazy_exact_Cst<Gmpq>;
template class Lazy_exact_Int_Cst<Gmpq>;
template class Lazy_exact_Ex_Cst<Gmpq>;
template class Lazy_exact_unary<Gmpq>;
template class Lazy_exact_binary<Gmpq>;
template class Lazy_exact_Opp<Gmpq>;
template class Lazy_exact_Abs<Gmpq>;
template class Lazy_exact_Add<Gmpq>;
template class Lazy_exact_Sub<Gmpq>;
template class Lazy_exact_Mul<Gmpq>;
template class Lazy_exact_Div<Gmpq>;
template class Lazy_exact_nt<Gmpq>;
template std::istream& operator>>(std::istream&, Lazy_exact_nt<Gmpq>&);

}  // namespace VESK
