// Expr handles and the construction of expression nodes.

#include <VESK/KAVU/Expr.h>

#include <VESK/KAVU/ExprStatus.h>
#include <VESK/KAVU/Settings.h>

#include <cstdlib>
#include <iostream>

namespace KAVU {

// Holds the code of the last invalid input that was let through: -3 and -4 for a division, -5 for
// a square root.
int invalidInputCode = 0;
// Set to 0 when a sum starts its doubling search, and to minus the precision reached when that
// search gives up.
long escapePrecisionStatus = 0;

ExprRep::~ExprRep() = default;

std::string ExprRep::operatorText() const { return "UNKNOWN"; }

// The double lives only in the filter; the bounds and approximations of this node read it back
// from filter.value.
ConstDoubleRep::ConstDoubleRep(double d) { filter = FloatFilter::fromDouble(d); }

// Leaves must be exact, because computing the bounds of an inexact one ends the process. An
// inexact value is therefore replaced by its centre with error 0.
ConstRealRep::ConstRealRep(const RealValue& r) : value(r) {
  if (!value.isExact()) {
    BigFloat centre = value.rep().toBigFloat();
    value = RealValue(BigFloat(centre.mantissa(), 0, centre.exponent()));
  }
  filter = FloatFilter(value);
}

// The node holds one reference to its operand from here until its destructor.
UnaryOpRep::UnaryOpRep(ExprRep* c) : child(c) { child->incRef(); }

UnaryOpRep::~UnaryOpRep() { child->decRef(); }

NegRep::NegRep(ExprRep* c) : UnaryOpRep(c) { filter = -c->filter; }

SqrtRep::SqrtRep(ExprRep* c) : UnaryOpRep(c) { filter = c->filter.sqrt(); }

// Both operands may be the same node, as in square; it then gets two references and the destructor
// gives both back.
BinOpRep::BinOpRep(ExprRep* f, ExprRep* s) : first(f), second(s) {
  first->incRef();
  second->incRef();
}

BinOpRep::~BinOpRep() {
  first->decRef();
  second->decRef();
}

MultRep::MultRep(ExprRep* f, ExprRep* s) : BinOpRep(f, s) { filter = f->filter * s->filter; }

DivRep::DivRep(ExprRep* f, ExprRep* s) : BinOpRep(f, s) { filter = f->filter / s->filter; }

template <class Op>
AddSubRep<Op>::AddSubRep(ExprRep* f, ExprRep* s) : BinOpRep(f, s) {
  if constexpr (std::is_same_v<Op, Add>)
    filter = f->filter + s->filter;
  else
    filter = f->filter - s->filter;
}

template class AddSubRep<Add>;
template class AddSubRep<Sub>;

namespace {

// Invalid input is a fault of the caller: it aborts unless abortOnError is
// cleared, and then the node is built all the same.
void invalidInput(const char* text, int code) {
  std::cerr << text << std::endl;
  if (abortOnError) std::abort();
  invalidInputCode = code;
}

}  // namespace

Expr::Expr() : rep_(new ConstDoubleRep(0.0)) {}

Expr::Expr(int i) : rep_(new ConstDoubleRep(static_cast<double>(i))) {}

Expr::Expr(const BigInt& i) : rep_(new ConstRealRep(RealValue(i))) {}

Expr::Expr(const BigRat& q) : rep_(new ConstRealRep(RealValue(q))) {}

Expr Expr::operator-() const { return Expr(new NegRep(rep_)); }

Expr& Expr::operator/=(const Expr& b) {
  if (b.sign() == 0) invalidInput(" ERROR : division by zero ! ", -3);
  // The new node takes its own reference to the old rep_ before the assignment replaces it, so the
  // dividend stays alive as an operand.
  return *this = Expr(new DivRep(rep_, b.rep_));
}

int Expr::compare(const Expr& b) const {
  // One shared node equals itself, which saves an evaluation down to the root bound.
  if (rep_ == b.rep_) return 0;
  // A local node: nothing of it is kept, only what its operands learn.
  AddSubRep<Sub> difference(rep_, b.rep_);
  return difference.sign();
}

Expr operator+(const Expr& a, const Expr& b) { return Expr(new AddSubRep<Add>(a.rep(), b.rep())); }

Expr operator-(const Expr& a, const Expr& b) { return Expr(new AddSubRep<Sub>(a.rep(), b.rep())); }

Expr operator*(const Expr& a, const Expr& b) { return Expr(new MultRep(a.rep(), b.rep())); }

Expr operator/(const Expr& a, const Expr& b) {
  if (b.sign() == 0) invalidInput(" ERROR : division by zero ! ", -4);
  return Expr(new DivRep(a.rep(), b.rep()));
}

Expr sqrt(const Expr& a) {
  // Zero is allowed. The test may cost an exact evaluation of a, whose results stay in its nodes.
  if (a.sign() < 0) invalidInput(" ERROR : sqrt of negative value ! ", -5);
  return Expr(new SqrtRep(a.rep()));
}

// Sharing the operand matters: the degree walk counts the node once, so the root bound stays
// smaller than for two equal copies.
Expr square(const Expr& a) { return Expr(new MultRep(a.rep(), a.rep())); }

int sign(const Expr& a) { return a.sign(); }

int compare(const Expr& a, const Expr& b) { return a.compare(b); }

int compare(const Expr& a, int b) { return a.compare(Expr(b)); }

// A value that is not negative is returned as the same node, without a new one above it.
Expr abs(const Expr& a) { return a.sign() < 0 ? -a : a; }

double to_double(const Expr& a) { return a.rep()->toDouble(); }

std::ostream& operator<<(std::ostream& out, const Expr& a) { return out << *a.rep(); }

}  // namespace KAVU
