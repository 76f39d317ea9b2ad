/*
 * Reports missing RTTI on standard error and aborts; it never returns.
 */
#include <VESK/Support/Object.h>

#include <cstdlib>
#include <iostream>

namespace VESK {

void Object::rtti_failure() {
  std::cerr << "ERROR : YOUR COMPILER MUST SUPPORT RTTI" << std::endl;
  std::abort();
}

}  // namespace VESK
