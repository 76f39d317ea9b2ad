#include <VESK/KAVU/poly/Sturm.h>

#include <VESK/KAVU/Diagnostics.h>
#include <VESK/KAVU/Settings.h>

#include <algorithm>

namespace KAVU {

namespace {

// Values here are exact, so the sign of the mantissa is the sign.
int signOf(const BigFloat& v) { return v.sign(); }

bool less(const BigFloat& a, const BigFloat& b) { return a.compareMantissaValue(b) < 0; }

// Whether the width y - x is below 2^-a.
bool narrowerThan(const BigFloat& x, const BigFloat& y, int a) {
  return (y - x).upperMostSignificantBit() < extLong(-a);
}

// The centre of v, its error dropped.
BigFloat centreOf(const BigFloat& v) { return BigFloat(v.mantissa(), 0, v.exponent()); }

template <class NT>
int leadingSign(const Polynomial<NT>& p) {
  const int d = p.actualDegree();
  return d < 0 ? 0 : p[d].sign();
}

}  // namespace

template <class NT>
Sturm<NT>::Sturm(Polynomial<NT> p) : length_(p.actualDegree()) {
  if (length_ <= 0) return;
  seq_.resize(length_ + 1);
  seq_[0] = std::move(p);
  gcdPart_ = seq_[0].squareFreeSplit();
  content_ = integerContent(seq_[0]);
  seq_[0].makePrimitive();
  seq_[1] = derivativeOf(seq_[0]);
  for (int i = 2; i <= length_; ++i) {
    seq_[i] = seq_[i - 2];
    seq_[i].sturmRemainder(seq_[i - 1]);
    if (seq_[i].actualDegree() < 0) {
      length_ = i - 1;
      seq_.resize(i);
      break;
    }
    seq_[i].makePrimitive();
  }
}

template <class NT>
int Sturm<NT>::signAt(const BigFloat& x) const {
  return signOf(seq_[0].evaluateAt(x));
}

namespace {

// Sign changes along the sequence's signs at an infinity: the leading
// coefficients' signs, flipped for odd degrees at minus infinity.
template <class NT>
int variationsAtInfinity(const std::vector<Polynomial<NT>>& seq, int length, bool minus) {
  auto signAtInfinity = [minus](const Polynomial<NT>& p) {
    return minus && p.actualDegree() % 2 == 1 ? -leadingSign(p) : leadingSign(p);
  };
  int a = signAtInfinity(seq[0]);
  int n = 0;
  for (int i = 1; i <= length; ++i) {
    const int d = signAtInfinity(seq[i]);
    if (a * d < 0) ++n;
    if (d != 0) a = d;
  }
  return n;
}

}  // namespace

template <class NT>
int Sturm<NT>::variationsAtPlusInfinity() const {
  return length_ <= 0 ? length_ : variationsAtInfinity(seq_, length_, false);
}

template <class NT>
int Sturm<NT>::variationsAtMinusInfinity() const {
  return length_ <= 0 ? length_ : variationsAtInfinity(seq_, length_, true);
}

template <class NT>
int Sturm<NT>::variationsAt(const BigFloat& x, int s) const {
  if (length_ <= 0) return 0;
  int n = 0;
  for (int i = 1; i <= length_; ++i) {
    const int d = signOf(seq_[i].evaluateAt(x));
    if (d * s < 0) {
      ++n;
      s = -s;
    }
  }
  return n;
}

template <class NT>
int Sturm<NT>::rootsInInterval(const BigFloat& x, const BigFloat& y) const {
  if (length_ <= 0) return length_;
  const int sx = signAt(x);
  if (x.compareMantissaValue(y) == 0) return sx == 0 ? 1 : 0;
  const int sy = signAt(y);
  // A root e at an end is counted exactly: P0 is square-free, so P1(e) != 0,
  // and P0 has the sign of P1(e) just right of e and the opposite one just
  // left of it; P1 .. P(length) keep their signs (or their zeros, which
  // never count) across e.
  const int left = sx != 0 ? sx : -signOf(seq_[1].evaluateAt(x));
  const int right = sy != 0 ? sy : signOf(seq_[1].evaluateAt(y));
  return variationsAt(x, left) - variationsAt(y, right);
}

template <class NT>
RootInterval Sturm<NT>::bisectRootInterval(int i, const BigFloat& x, const BigFloat& y) const {
  const int c = rootsInInterval(x, y);
  if (i < 0) {
    if (i + c < 0) return noRoot();
    i = i + c + 1;
  }
  if (c < i) return noRoot();
  if (c == 1) {
    if (signOf(x) > 0 || signOf(y) < 0) return {x, y};
    // 0 lies in [x, y]: keep it at an end.
    if (seq_[0].coefficientAt(0).isZero()) return {BigFloat(0), BigFloat(0)};
    if (rootsInInterval(BigFloat(0), y) == 0) return {x, BigFloat(0)};
    return {BigFloat(0), y};
  }
  const BigFloat m = (x + y).half();
  const int k = rootsInInterval(x, m);
  if (k < i) return bisectRootInterval(i - k + (signAt(m) == 0 ? 1 : 0), m, y);
  return bisectRootInterval(i, x, m);
}

template <class NT>
RootInterval Sturm<NT>::firstNonnegativeRootInterval() const {
  if (length_ <= 0) return noRoot();
  return bisectRootInterval(1, BigFloat(0), seq_[0].rootUpperBound());
}

template <class NT>
RootInterval Sturm<NT>::rootInterval(int i) const {
  if (length_ <= 0) return noRoot();
  if (i == 0) return firstNonnegativeRootInterval();
  const BigFloat R = seq_[0].rootUpperBound();
  return bisectRootInterval(i, -R, R);
}

template <class NT>
BigFloat Sturm<NT>::newtonSteps(int N, BigFloat z, BigFloat& del, unsigned long& err) {
  if (length_ <= 0) return z;
  for (int k = 0; k < N; ++k) {
    const BigFloat slope = seq_[1].evaluateAt(z);
    if (signOf(slope) == 0) {
      // The iterate stays: the caller falls back to bisection around it.
      zeroDerivative_ = true;
      del = BigFloat(0);
      reportDiagnostic("Zero divisor in Newton Iteration", "Sturm", 620, false);
      return z;
    }
    const BigFloat v = seq_[0].evaluateAt(z);
    if (signOf(v) == 0) {
      zeroDerivative_ = false;
      del = BigFloat(0);
      return z;
    }
    del = v / slope;
    err = del.error();
    del = centreOf(del);
    z = z - del;
  }
  return z;
}

template <class NT>
BigFloat Sturm<NT>::newtonIterE(int a, BigFloat z, BigFloat& del) {
  int budget = newtonIterationBudget;
  int N = 1;
  unsigned long err = 0;
  do {
    z = newtonSteps(N, z, del, err);
    budget -= N;
    ++N;
  } while (signOf(del) != 0 && del.upperMostSignificantBit() >= extLong(-a) && budget > 0);
  if (budget == 0) reportDiagnostic("newtonIterE: reached count=0", "Sturm", 693, true);
  del = BigFloat(abs(del.mantissa()), static_cast<std::uint32_t>(err), del.exponent());
  del.upperEndExact();
  return z;
}

template <class NT>
bool Sturm<NT>::isApproximateZero(const BigFloat& z) const {
  const BigFloat v = seq_[0].evaluateAt(z);
  if (signOf(v) == 0) return true;
  BigFloat w = seq_[1].evaluateAt(z).abs();
  w.lowerEndExact();
  if (signOf(w) == 0) return false;
  BigFloat av = v.abs();
  av.upperEndExact();
  BigFloat A = av / (w * w);
  A.upperEndExact();
  A = A * seq_[0].coefficientHeight();
  const long d = seq_[0].actualDegree();
  const BigFloat az = z.abs();
  const BigFloat one(1);
  const int unit = az.compareMantissaValue(one);
  if (unit == 0) return less(A * BigFloat(d * (d + 1) * d).half().half(), BigFloat(0.02));
  const unsigned long ud = static_cast<unsigned long>(d);
  BigFloat B;
  if (unit > 0) {
    const BigFloat t = BigFloat(d) * (az.power(ud) + one);
    B = t * t / ((az - one) * (az.power(ud + 1) - one));
  } else {
    const BigFloat t = BigFloat(d) * (az.power(ud + 1) + one);
    const BigFloat s = az - one;
    B = t * t / (s * s * s * (az.power(ud + 1) - one));
  }
  B.upperEndExact();
  return less(A * B, BigFloat(0.03));
}

template <class NT>
BigFloat Sturm<NT>::newtonSeparationBound() const {
  const long d = seq_[0].actualDegree();
  const BigFloat h = seq_[0].coefficientHeight();
  const BigFloat p = BigFloat(d).power(static_cast<unsigned long>(3 * d + 9)) *
                     (BigFloat(2) + h).power(static_cast<unsigned long>(6 * d));
  return BigFloat(1) / (BigFloat(1) + p);
}

template <class NT>
RootInterval Sturm<NT>::refineInterval(const RootInterval& I, int a) {
  BigFloat x = I.first, y = I.second;
  if (length_ <= 0 || narrowerThan(x, y, a)) return I;
  const int sx = signAt(x);
  if (sx == 0) return {x, x};
  const int sy = signAt(y);
  if (sy == 0) return {y, y};

  // [x, y] keeps bracketing the root: sign sx at x, sy at y. Newton's
  // iterates are only estimates; an end moves only where the exact sign
  // there confirms it.
  auto inside = [&](const BigFloat& t) { return less(x, t) && less(t, y); };
  BigFloat J = (x + y).half();
  BigFloat K(0);
  const BigFloat S = newtonSeparationBound();
  BigFloat W = y - x;
  int N = 2;
  for (;;) {
    if (narrowerThan(x, y, a)) return {x, y};
    bool bisect = true;
    if (isApproximateZero(J) || (y - x).compareMantissaValue(S) <= 0) {
      // Finish: Newton to the full precision, kept only when the exact signs
      // at the ends of its interval, cut to [x, y], confirm the bracket.
      auto within = [&](const BigFloat& t) { return !less(t, x) && !less(y, t); };
      if (signAt(J) == 0 && within(J)) return {J, J};
      J = newtonIterE(a, J, K);
      const int s = signAt(J);
      // A root outside [x, y] is another root.
      if (!zeroDerivative_ && s == 0 && within(J)) return {J, J};
      if (!zeroDerivative_ && s != 0) {
        BigFloat lo = s == sx ? J : J - K;
        BigFloat hi = s == sx ? J + K : J;
        if (less(lo, x)) lo = x;
        if (less(y, hi)) hi = y;
        if (!less(hi, lo)) {
          const int slo = signAt(lo), shi = signAt(hi);
          if (slo == 0) return {lo, lo};
          if (shi == 0) return {hi, hi};
          if (slo == sx && shi == sy) {
            x = lo;
            y = hi;
            if (narrowerThan(x, y, a)) return {x, y};
          }
        }
      }
    } else {
      unsigned long err = 0;
      J = newtonSteps(N, J, K, err);
      if (signOf(K) == 0 && !zeroDerivative_ && !less(J, x) && !less(y, J)) return {J, J};
      const BigFloat t = J - K.abs(), u = J + K.abs();
      if (inside(t)) {
        const int st = signAt(t);
        if (st == 0) return {t, t};
        (st == sx ? x : y) = t;
      }
      if (inside(u)) {
        const int su = signAt(u);
        if (su == 0) return {u, u};
        (su == sy ? y : x) = u;
      }
      if ((BigFloat(2) * (y - x)).compareMantissaValue(W) <= 0 && !zeroDerivative_) {
        // Good progress: more steps next time.
        if (less(J, x) || less(y, J)) J = (x + y).half();
        W = y - x;
        ++N;
        bisect = false;
      }
    }
    if (bisect) {
      J = (x + y).half();
      const int sJ = signAt(J);
      if (sJ == 0) return {J, J};
      (sJ == sy ? y : x) = J;
      J = (x + y).half();
      W = W.half();
      N = std::max(N - 1, 2);
    }
  }
}

template class Sturm<BigInt>;

}  // namespace KAVU
