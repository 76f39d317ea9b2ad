#pragma once
// The spatial part of the Cartesian kernel in one header: the objects and
// predicates (through Cartesian.h), the constructions and intersections that
// return Objects, and the triangle–triangle and triangle–segment tests.

#include <VESK/Cartesian.h>
#include <VESK/Cartesian/Do_intersect_3.h>
#include <VESK/Cartesian/Intersections_3.h>
