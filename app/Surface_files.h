#pragma once
// The triangles, spheres and planes files: whitespace-separated text, a count
// n and then n records (a triangle as x1 y1 z1 x2 y2 z2 x3 y3 z3, a sphere as
// x y z r2, its centre and squared radius, a plane as a b c d for a x + b y +
// c z + d = 0), every number exact: an integer or a fraction p/q, or for
// triangles and planes also a decimal with an optional exponent (a sphere of
// radius 1.5 has r2 = 9/4). Nothing after the n-th record is read. A count
// that is not positive means no surfaces.
//
// The files are outside input. The readers take the records one by one up to
// the count and never reserve anything by it; the first record that is
// missing, cut short or not valid (a bad number, a zero denominator, a plane
// with a = b = c = 0, a sphere whose squared radius is not positive) ends the
// read with a message that says what and where, and the caller must then
// discard what was read.
//
// Before each record the Random gives the surface's colour (three draws).

#include <VESK/Support/Random.h>

#include <istream>
#include <list>
#include <string>

#include "Surface_diagram.h"

// An empty string on success, else the message, starting "Can't read file: ".
std::string read_triangles(std::istream& in, VESK::Random& random,
                           std::list<Colored_triangle>& out);
std::string read_spheres(std::istream& in, VESK::Random& random, std::list<Colored_sphere>& out);
std::string read_planes(std::istream& in, VESK::Random& random, std::list<Colored_plane>& out);
