#pragma once
// Stream input of spatial kernel objects: a point as three numbers x y z, a
// triangle as three points, a plane as its coefficients a b c d, a sphere as
// its centre's x y z and its squared radius, each number read by the number
// type's own operator>> (for lazy numbers the exact rational syntax of the
// input files, for KAVU::BigRat canonical rationals).
//
// A read either completes or leaves its target unchanged with the stream
// failed: before each number the reader skips white space and fails at the
// end of the input, so a truncated point or plane is never a success. Only
// the end-of-input state left by the last number of a complete read remains.
// A sphere read is no exception: a failed one leaves the sphere unchanged.
//
// Point and triangle readers consult the stream's input mode (iword at
// input_mode_index()): 0 (ascii) and 2 (binary) read the same text; any other
// mode reads nothing, reports "Stream must be in ascii or binary mode" on the
// error stream and yields the point (0, 0, 0). Planes ignore the mode.

#include <VESK/Cartesian/Plane_3.h>
#include <VESK/Cartesian/Point_3.h>
#include <VESK/Cartesian/Sphere_3.h>
#include <VESK/Cartesian/Triangle_3.h>

#include <istream>

namespace VESK {

// The process-wide index of the input-mode word, allocated once during static
// initialisation.
int input_mode_index();

namespace detail_3 {

bool input_mode_is_text(std::istream& is);
// Reports a rejected input mode on the error stream.
void report_bad_input_mode();

// Skips white space; false (and the stream failed) at the end of the input.
bool at_next_field(std::istream& is);

// One number of a point or plane. A sign is taken here so that a sign with no
// digits after it at the end of the input fails instead of reading 0; the
// number reader does the rest and negation restores the sign.
template <class NT>
bool read_number(std::istream& is, NT& out) {
  if (!at_next_field(is)) return false;
  const int c = is.peek();
  bool negative = false;
  if (c == '+' || c == '-') {
    is.get();
    negative = c == '-';
    if (!at_next_field(is)) return false;
    const int next = is.peek();
    if (next == '+' || next == '-') {  // a second sign is no number
      is.setstate(std::ios_base::failbit);
      return false;
    }
  }
  NT value;
  is >> value;
  if (is.fail()) return false;
  out = negative ? NT(-value) : value;
  return true;
}

}  // namespace detail_3

template <class K>
std::istream& operator>>(std::istream& is, Point_3<K>& p) {
  using FT = typename K::FT;
  FT x, y, z;
  if (!detail_3::input_mode_is_text(is)) {
    detail_3::report_bad_input_mode();
  } else if (!(detail_3::read_number(is, x) && detail_3::read_number(is, y) &&
               detail_3::read_number(is, z))) {
    return is;
  }
  if (!is.fail()) p = Point_3<K>(x, y, z);
  return is;
}

template <class K>
std::istream& operator>>(std::istream& is, Triangle_3<K>& t) {
  Point_3<K> p, q, r;
  is >> p >> q >> r;
  if (!is.fail()) t = Triangle_3<K>(p, q, r);
  return is;
}

template <class K>
std::istream& operator>>(std::istream& is, Plane_3<K>& h) {
  using FT = typename K::FT;
  FT a, b, c, d;
  if (detail_3::read_number(is, a) && detail_3::read_number(is, b) &&
      detail_3::read_number(is, c) && detail_3::read_number(is, d))
    h = Plane_3<K>(a, b, c, d);
  return is;
}

// The squared radius ignores the input mode; the orientation is +1.
template <class K>
std::istream& operator>>(std::istream& is, Sphere_3<K>& s) {
  Point_3<K> center;
  typename K::FT squared_radius;
  is >> center;
  if (is.fail() || !detail_3::read_number(is, squared_radius)) return is;
  s.set(center, squared_radius, POSITIVE);
  return is;
}

}  // namespace VESK
