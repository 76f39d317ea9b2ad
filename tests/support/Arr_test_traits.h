#pragma once
// What the arrangement tests over the exact test curves open with: the
// curves and their traits (Exact_linear_traits.h), the validator every case
// ends with, and the log that observers and walks write, one entry a line.
// The tests themselves live in VESK::test.

#include <string>
#include <vector>

#include <VESK/Arrangement_2.h>

#include "support/Arr_validator.h"
#include "support/Exact_linear_traits.h"

namespace VESK::test {

using Lines = std::vector<std::string>;

}  // namespace VESK::test
