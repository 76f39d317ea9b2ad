#pragma once
// A pinned case: an input named by family and size, and the pin its diagram
// must keep.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Diagram_pin.h"

namespace VESK::test {

struct Pin_case {
  std::string family;
  long size;
  bool large;  // skipped under the sanitizers
  Diagram_pin want;
  friend std::ostream& operator<<(std::ostream& os, const Pin_case& c) {
    return os << c.family << '_' << c.size;
  }
};

inline std::string pin_case_name(const ::testing::TestParamInfo<Pin_case>& info) {
  return info.param.family + "_" + std::to_string(info.param.size);
}

inline bool skipped_here(const Pin_case& c) {
#ifdef VESK_PINS_SMALL_ONLY
  return c.large;
#else
  (void)c;
  return false;
#endif
}

}  // namespace VESK::test
