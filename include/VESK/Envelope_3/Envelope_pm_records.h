#pragma once
// The vertex, halfedge and face records of a minimization diagram: the
// arrangement's base records with a Dcel_info, the vertex and halfedge records
// also with a word of flag bits.
//
// Flag bits come in groups of three: the own bit (about this diagram's records,
// valid after the merge that built it), then the bit of origin 0 and of origin 1
// (about the merged diagrams' features, valid during a merge); the origin-i bit
// is the own bit shifted left by i + 1. "Equal": the two surface lists are
// equal; "shares": they have a surface in common. The vertex word is meaningful
// for an isolated vertex only and uses the first six bits.
//
// The arrangement touches only the base parts: `assign` (not overridden) copies
// neither the Dcel_info nor the flag word.

#include <cstdint>

#include <VESK/Arrangement_2/Arr_dcel_base.h>
#include <VESK/Envelope_3/Dcel_info.h>

namespace VESK {

struct Envelope_pm_flags {
  static constexpr std::uint32_t EQUAL_TO_FACE = 0x1;
  static constexpr std::uint32_t EQUAL_TO_FACE_0 = 0x2;
  static constexpr std::uint32_t EQUAL_TO_FACE_1 = 0x4;
  static constexpr std::uint32_t SHARES_WITH_FACE = 0x8;
  static constexpr std::uint32_t SHARES_WITH_FACE_0 = 0x10;
  static constexpr std::uint32_t SHARES_WITH_FACE_1 = 0x20;
  static constexpr std::uint32_t EQUAL_TO_TARGET = 0x40;
  static constexpr std::uint32_t EQUAL_TO_TARGET_0 = 0x80;
  static constexpr std::uint32_t EQUAL_TO_TARGET_1 = 0x100;
  static constexpr std::uint32_t SHARES_WITH_TARGET = 0x200;
  static constexpr std::uint32_t SHARES_WITH_TARGET_0 = 0x400;
  static constexpr std::uint32_t SHARES_WITH_TARGET_1 = 0x800;
  static constexpr std::uint32_t TARGET_SHARES_WITH_FACE = 0x1000;
  static constexpr std::uint32_t TARGET_SHARES_WITH_FACE_0 = 0x2000;
  static constexpr std::uint32_t TARGET_SHARES_WITH_FACE_1 = 0x4000;

  // The bit of origin i (0 or 1) of an own bit.
  static constexpr std::uint32_t of_origin(std::uint32_t own, int i) { return own << (i + 1); }
};

template <class Word>
class Envelope_flag_word {
 public:
  Word flags() const { return flags_; }
  void set_flags(Word w) { flags_ = w; }
  bool get_flag(std::uint32_t bit) const { return (flags_ & bit) != 0; }
  void set_flag(std::uint32_t bit, bool on) {
    flags_ = on ? Word(flags_ | bit) : Word(flags_ & ~bit);
  }

 private:
  Word flags_ = 0;
};

template <class Point, class Surface_data>
class Envelope_pm_vertex : public Arr_vertex_base<Point>,
                           public Dcel_info<Surface_data>,
                           public Envelope_flag_word<std::uint16_t>,
                           public Envelope_pm_flags {};

template <class X_monotone_curve, class Surface_data>
class Envelope_pm_halfedge : public Arr_halfedge_base<X_monotone_curve>,
                             public Dcel_info<Surface_data>,
                             public Envelope_flag_word<std::uint16_t>,
                             public Envelope_pm_flags {};

template <class Surface_data>
class Envelope_pm_face : public Arr_face_base, public Dcel_info<Surface_data> {};

}  // namespace VESK
