#include "Surface_files.h"

#include <VESK/Kernel_io.h>

#include <cctype>
#include <string>

namespace {

using VESK::Kernel;
using NT = Kernel::FT;
using Rational = VESK::Rational_kernel::FT;
using Sphere = VESK::Sphere_3<VESK::Rational_kernel>;

const std::string cant_read = "Can't read file: ";

std::string record_place(long long i, long long n) {
  return "surface " + std::to_string(i) + " of " + std::to_string(n);
}

bool at_end(std::istream& in) {
  in >> std::ws;
  return in.eof();
}

// The integer input stops before the point of "1.5" or the letter of "2x";
// what follows must not be taken for the start of a surface.
bool ends_token(std::istream& in) {
  if (in.eof()) return true;
  const int next = in.peek();
  return next == std::char_traits<char>::eof() || std::isspace(next);
}

// The record's numbers, one by one, so that a failure names what went wrong:
// the file ending before a number, or a number that is not valid (a bad
// token, a zero denominator, an exponent out of range).
enum class Field { read, end_of_file, not_valid };

template <class Number>
Field read_numbers(std::istream& in, Number* numbers, int count, int& failed) {
  for (int i = 0; i < count; ++i) {
    failed = i + 1;
    if (at_end(in)) return Field::end_of_file;
    if (!VESK::detail_3::read_number(in, numbers[i])) return Field::not_valid;
  }
  return Field::read;
}

VESK::Triangle_3<Kernel> make_surface(const NT* n, VESK::Triangle_3<Kernel>*) {
  return VESK::Triangle_3<Kernel>(VESK::Point_3<Kernel>(n[0], n[1], n[2]),
                                  VESK::Point_3<Kernel>(n[3], n[4], n[5]),
                                  VESK::Point_3<Kernel>(n[6], n[7], n[8]));
}
VESK::Plane_3<Kernel> make_surface(const NT* n, VESK::Plane_3<Kernel>*) {
  return VESK::Plane_3<Kernel>(n[0], n[1], n[2], n[3]);
}
// The centre, then the squared radius.
Sphere make_surface(const Rational* n, Sphere*) {
  return Sphere(VESK::Rational_kernel::Point_3(n[0], n[1], n[2]), n[3], VESK::POSITIVE);
}
constexpr int numbers_of(VESK::Triangle_3<Kernel>*) { return 9; }
constexpr int numbers_of(VESK::Plane_3<Kernel>*) { return 4; }
constexpr int numbers_of(Sphere*) { return 4; }

// The numbers of a record: exact rationals for spheres, lazy numbers
// otherwise.
template <class Surface>
struct Number_of {
  using type = NT;
};
template <>
struct Number_of<Sphere> {
  using type = Rational;
};

// A plane record with a = b = c = 0 is no plane.
const char* defect(const VESK::Triangle_3<Kernel>&) { return nullptr; }
const char* defect(const VESK::Plane_3<Kernel>& h) {
  const bool null = VESK::sign(h.a()) == VESK::ZERO && VESK::sign(h.b()) == VESK::ZERO &&
                    VESK::sign(h.c()) == VESK::ZERO;
  return null ? " (a, b and c are all 0)" : nullptr;
}
// A sphere of squared radius <= 0 has no disc to lie over.
const char* defect(const Sphere& s) {
  return s.squared_radius().sign() <= 0 ? " (the squared radius is not positive)" : nullptr;
}

template <class Surface>
std::string read_surfaces(std::istream& in, VESK::Random& random,
                          std::list<std::pair<Surface, VESK::Color>>& out) {
  constexpr int count = numbers_of(static_cast<Surface*>(nullptr));
  long long n = 0;
  if (!(in >> n) || !ends_token(in))
    return cant_read + "the surface count is missing or not a number";
  for (long long i = 1; i <= n; ++i) {
    const VESK::Color color = random.surface_color();
    typename Number_of<Surface>::type numbers[count];
    int failed = 0;
    switch (read_numbers(in, numbers, count, failed)) {
      case Field::end_of_file:  // before the record, or inside it
        if (failed == 1)
          return cant_read + record_place(i, n) + " is missing (the file ends before it)";
        return cant_read + record_place(i, n) + " is incomplete (the file ends inside it)";
      case Field::not_valid:
        return cant_read + record_place(i, n) + " is not valid (number " +
               std::to_string(failed) + " of " + std::to_string(count) + ")";
      case Field::read:
        break;
    }
    const Surface s = make_surface(numbers, static_cast<Surface*>(nullptr));
    if (const char* what = defect(s)) return cant_read + record_place(i, n) + " is not valid" + what;
    out.emplace_back(s, color);
  }
  return {};
}

}  // namespace

std::string read_triangles(std::istream& in, VESK::Random& random,
                           std::list<Colored_triangle>& out) {
  return read_surfaces(in, random, out);
}

std::string read_spheres(std::istream& in, VESK::Random& random, std::list<Colored_sphere>& out) {
  return read_surfaces(in, random, out);
}

std::string read_planes(std::istream& in, VESK::Random& random, std::list<Colored_plane>& out) {
  return read_surfaces(in, random, out);
}
