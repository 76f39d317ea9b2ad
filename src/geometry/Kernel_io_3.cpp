/*
 * Keeps an input mode in a slot of each stream and moves text input to its next field.
 */
#include <VESK/Kernel_io.h>

#include <iostream>

namespace VESK {

namespace {
// One index serves all streams; a slot never written reads 0, which counts as text below.
const int mode_index = std::ios_base::xalloc();
}  // namespace

int input_mode_index() { return mode_index; }

namespace detail_3 {

bool input_mode_is_text(std::istream& is) {
  const long mode = is.iword(mode_index);
  return mode == 0 || mode == 2;
}

void report_bad_input_mode() {
  std::cerr << '\n' << "Stream must be in ascii or binary mode" << std::endl;
}

bool at_next_field(std::istream& is) {
  for (;;) {
    const int c = is.peek();
    if (c == std::char_traits<char>::eof()) {
      // Input that ends before a field is a failed read.
      is.setstate(std::ios_base::failbit);
      return false;
    }
    switch (c) {  // the white space of the classic C locale
      case ' ': case '\t': case '\n': case '\v': case '\f': case '\r':
        is.get();
        break;
      default:
        return true;
    }
  }
}

}  // namespace detail_3

}  // namespace VESK
