#pragma once
// Expr: an exact real number as a shared handle on a node of an expression
// DAG over integer and rational leaves with negation, square root, product,
// quotient, sum and difference.
//
// Building an Expr computes nothing exact. sign() and compare() are exact
// decisions: the node's double filter when it is certain, root bounds and
// approximation otherwise. Copies share the node; the handle is never null.
// Dividing by an expression of sign 0 or taking the square root of a negative
// one writes a message to the error stream and aborts (see abortOnError).

#include <VESK/KAVU/BigFloat.h>
#include <VESK/KAVU/BigInt.h>
#include <VESK/KAVU/BigRat.h>
#include <VESK/KAVU/ExprRep.h>
#include <VESK/KAVU/poly/Polynomial.h>

#include <iosfwd>

namespace KAVU {

class Expr {
 public:
  Expr();
  Expr(int i);  // NOLINT: numbers convert from int
  Expr(const BigInt& i);
  Expr(const BigRat& q);
  // Root i of p (see ConstPolyRep.h).
  Expr(const Polynomial<BigInt>& p, int i);
  // Takes over the creating reference of a freshly built node.
  explicit Expr(ExprRep* node) : rep_(node) {}

  Expr(const Expr& o) : rep_(o.rep_) { rep_->incRef(); }
  Expr& operator=(const Expr& o) {
    o.rep_->incRef();
    rep_->decRef();
    rep_ = o.rep_;
    return *this;
  }
  ~Expr() { rep_->decRef(); }

  Expr operator-() const;
  Expr& operator/=(const Expr& b);

  int sign() const { return rep_->sign(); }
  // -1, 0 or 1 for *this <, =, > b.
  int compare(const Expr& b) const;
  BigFloat approxBigFloat() const { return rep_->approxBigFloat(); }

  ExprRep* rep() const { return rep_; }

 private:
  ExprRep* rep_;
};

Expr operator+(const Expr& a, const Expr& b);
Expr operator-(const Expr& a, const Expr& b);
Expr operator*(const Expr& a, const Expr& b);
Expr operator/(const Expr& a, const Expr& b);
Expr sqrt(const Expr& a);
// a * a over one operand node held twice.
Expr square(const Expr& a);

int sign(const Expr& a);
int compare(const Expr& a, const Expr& b);
int compare(const Expr& a, int b);
Expr abs(const Expr& a);
// The value at 53 bits relative precision, never failing.
double to_double(const Expr& a);

std::ostream& operator<<(std::ostream& out, const Expr& a);

// The number-type functors of the geometry library for Expr.
struct Expr_from_int {
  Expr operator()(int i) const { return Expr(i); }
};
struct Expr_sqrt {
  Expr operator()(const Expr& a) const { return sqrt(a); }
};
struct Expr_square {
  Expr operator()(const Expr& a) const { return square(a); }
};
struct Expr_compare_int {
  int operator()(const Expr& a, int b) const { return compare(a, b); }
};

// The number operations of the conic code.
struct KAVU_algebraic_number_traits {
  static Expr convert(const BigInt& i) { return Expr(i); }
  static Expr sqrt(const Expr& a) { return KAVU::sqrt(a); }
  // c[0] .. c[d], lowest first; zero leading coefficients are dropped.
  static Polynomial<BigInt> construct_polynomial(const BigInt* c, int d);
};

}  // namespace KAVU
