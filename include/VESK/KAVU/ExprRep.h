#pragma once
// Nodes of the expression DAG behind Expr.
//
// A node is built from existing nodes only, so the graph is acyclic; it holds
// a counted reference to each operand, and its count is the number of handles
// and parents pointing to it. Building a node computes its double filter and
// nothing else. Its sign is read from the filter when that is certain;
// otherwise the node gets a NodeBounds record, filled bottom-up, and a sum
// that may cancel is approximated to doubling absolute precision until the
// approximation excludes 0 or the precision passes the node's root bound.
// Each concrete class takes its nodes from a pool of its own.

#include <VESK/KAVU/BigFloat.h>
#include <VESK/KAVU/BigInt.h>
#include <VESK/KAVU/BigRat.h>
#include <VESK/KAVU/BlockPool.h>
#include <VESK/KAVU/Filter.h>
#include <VESK/KAVU/NodeBounds.h>
#include <VESK/KAVU/OperationTags.h>
#include <VESK/KAVU/RealValue.h>
#include <VESK/KAVU/extLong.h>

#include <iosfwd>
#include <memory>
#include <string>
#include <type_traits>

namespace KAVU {

class ExprRep {
 public:
  ExprRep() = default;
  ExprRep(const ExprRep&) = delete;
  ExprRep& operator=(const ExprRep&) = delete;
  virtual ~ExprRep();

  // Dumps to the standard output (level 0 operator only, 1 approximation,
  // 2 both, 3 every bound); depth limits the output.
  virtual void dumpList(int level, int depth) const = 0;
  virtual void dumpTree(int level, int indent, int depth) const = 0;
  // Creates the NodeBounds of the node and of every operand that has none.
  virtual void initBounds() = 0;
  // Fills the record; operands whose bounds are unknown are done first.
  virtual void computeExactBounds() = 0;
  // Brings bounds->val to the precisions; the node's sign is not 0.
  virtual void computeApprox(const extLong& rel, const extLong& abs) = 0;
  virtual std::string operatorText() const;
  // The degree walk: the product of the own degrees of the nodes not yet
  // visited below and at this node, marking each; clearVisited removes every
  // mark that walk set.
  virtual extLong degreeBound() = 0;
  virtual void clearVisited() = 0;

  void incRef() { ++refCount; }
  void decRef() {
    if (--refCount == 0) delete this;
  }

  // The filter's sign when certain, the exact sign otherwise.
  int sign();
  int exactSign();

  // The approximation to the coarser of a relative precision rel and an
  // absolute precision abs; the shared zero for a node of sign 0.
  RealValue approxValue(const extLong& rel, const extLong& abs);
  void approximate(const extLong& rel, const extLong& abs);
  bool precisionKnown(const extLong& rel, const extLong& abs) const;
  BigFloat approxBigFloat();
  double toDouble();
  void print(std::ostream& out);

  std::string dumpText(int level) const;

  // Sets d_e to the degree bound of the node's own sub-expression.
  void computeDegreeBound();
  // The node's root bound: a non-zero value of this expression has a
  // magnitude of at least 2^-computeBound().
  extLong computeBound() const;
  void reduceTo(const ExprRep& o);
  void reduceToZero();
  void reduceToBigRat(const BigRat& q);

  int refCount = 1;
  std::unique_ptr<NodeBounds> bounds;
  FloatFilter filter;

 protected:
  // An operand's bounds, computed over its own sub-expression when unknown.
  static void ensureExactBounds(ExprRep& x);
  // Reports a huge lMSB of a product, quotient or sum before approximating it.
  void checkLMSB(const char* warning) const;
};

class ConstRep : public ExprRep {
 public:
  void dumpList(int level, int depth) const override;
  void dumpTree(int level, int indent, int depth) const override;
  void initBounds() override;
  std::string operatorText() const override { return "C"; }
  extLong degreeBound() override;
  void clearVisited() override;

 protected:
  // Sign, MSB and root-bound parameters of the exact value r.
  void computeLeafBounds(const RealValue& r);
};

// The double lives in the filter only.
class ConstDoubleRep final : public ConstRep, public Pooled<ConstDoubleRep> {
 public:
  explicit ConstDoubleRep(double d);
  void computeExactBounds() override;
  void computeApprox(const extLong& rel, const extLong& abs) override;
};

class ConstRealRep final : public ConstRep, public Pooled<ConstRealRep> {
 public:
  // An inexact value is taken at its centre, so every leaf is exact.
  explicit ConstRealRep(const RealValue& r);
  void computeExactBounds() override;
  void computeApprox(const extLong& rel, const extLong& abs) override;

  RealValue value;
};

class UnaryOpRep : public ExprRep {
 public:
  explicit UnaryOpRep(ExprRep* c);
  ~UnaryOpRep() override;
  void dumpList(int level, int depth) const override;
  void dumpTree(int level, int indent, int depth) const override;
  void initBounds() override;
  void clearVisited() override;

  ExprRep* child;
};

class NegRep final : public UnaryOpRep, public Pooled<NegRep> {
 public:
  explicit NegRep(ExprRep* c);
  void computeExactBounds() override;
  void computeApprox(const extLong& rel, const extLong& abs) override;
  std::string operatorText() const override { return "Neg"; }
  extLong degreeBound() override;
};

class SqrtRep final : public UnaryOpRep, public Pooled<SqrtRep> {
 public:
  explicit SqrtRep(ExprRep* c);
  void computeExactBounds() override;
  void computeApprox(const extLong& rel, const extLong& abs) override;
  std::string operatorText() const override { return "Sqrt"; }
  extLong degreeBound() override;
};

class BinOpRep : public ExprRep {
 public:
  BinOpRep(ExprRep* f, ExprRep* s);
  ~BinOpRep() override;
  void dumpList(int level, int depth) const override;
  void dumpTree(int level, int indent, int depth) const override;
  void initBounds() override;
  extLong degreeBound() override;
  void clearVisited() override;

  ExprRep* first;
  ExprRep* second;
};

class MultRep final : public BinOpRep, public Pooled<MultRep> {
 public:
  MultRep(ExprRep* f, ExprRep* s);
  void computeExactBounds() override;
  void computeApprox(const extLong& rel, const extLong& abs) override;
  std::string operatorText() const override { return "*"; }
};

class DivRep final : public BinOpRep, public Pooled<DivRep> {
 public:
  DivRep(ExprRep* f, ExprRep* s);
  void computeExactBounds() override;
  void computeApprox(const extLong& rel, const extLong& abs) override;
  std::string operatorText() const override { return "/"; }
};

// A sum (Op = Add) or difference (Op = Sub).
template <class Op>
class AddSubRep final : public BinOpRep, public Pooled<AddSubRep<Op>> {
 public:
  AddSubRep(ExprRep* f, ExprRep* s);
  void computeExactBounds() override;
  void computeApprox(const extLong& rel, const extLong& abs) override;
  std::string operatorText() const override { return std::is_same_v<Op, Add> ? "+" : "-"; }

 private:
  // The sign of operands that may cancel, by approximation.
  void searchSign();
};

extern template class AddSubRep<Add>;
extern template class AddSubRep<Sub>;

std::ostream& operator<<(std::ostream& out, ExprRep& x);

}  // namespace KAVU
