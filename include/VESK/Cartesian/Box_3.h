#pragma once
// An axis-parallel closed box of doubles: xmin, ymin, zmin, xmax, ymax, zmax.
// Built from the intervals of lazy numbers it encloses their exact values, so
// two boxes that do not overlap prove that their contents do not meet.

namespace VESK {

class Box_3 {
 public:
  Box_3(double xmin, double ymin, double zmin, double xmax, double ymax, double zmax)
      : b_{xmin, ymin, zmin, xmax, ymax, zmax} {}

  double xmin() const { return b_[0]; }
  double ymin() const { return b_[1]; }
  double zmin() const { return b_[2]; }
  double xmax() const { return b_[3]; }
  double ymax() const { return b_[4]; }
  double zmax() const { return b_[5]; }
  // Axis i (0, 1, 2) of x, y, z.
  double min(int i) const { return b_[i]; }
  double max(int i) const { return b_[3 + i]; }

 private:
  double b_[6];
};

// The smallest box holding both.
inline Box_3 operator+(const Box_3& p, const Box_3& q) {
  auto lo = [](double a, double b) { return b < a ? b : a; };
  auto hi = [](double a, double b) { return a < b ? b : a; };
  return Box_3(lo(p.xmin(), q.xmin()), lo(p.ymin(), q.ymin()), lo(p.zmin(), q.zmin()),
               hi(p.xmax(), q.xmax()), hi(p.ymax(), q.ymax()), hi(p.zmax(), q.zmax()));
}

// Closed boxes: touching ones overlap.
inline bool boxes_overlap(const Box_3& p, const Box_3& q) {
  for (int i = 0; i < 3; ++i) {
    if (p.min(i) > q.max(i) || q.min(i) > p.max(i)) return false;
  }
  return true;
}

}  // namespace VESK
