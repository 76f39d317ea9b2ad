#pragma once
// Color: the red, green, blue and alpha bytes of a surface or a drawing pen,
// in this order, so that read as one 32-bit little-endian word a colour is
// red | green << 8 | blue << 16 | alpha << 24. Drawing uses red, green and
// blue only; alpha is carried along unchanged, and every colour the system
// makes has alpha 120.

#include <cstdint>
#include <type_traits>

namespace VESK {

class Color {
 public:
  static constexpr std::uint8_t DEFAULT_ALPHA = 120;

  constexpr Color() = default;
  constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = DEFAULT_ALPHA)
      : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

  constexpr std::uint8_t red() const { return red_; }
  constexpr std::uint8_t green() const { return green_; }
  constexpr std::uint8_t blue() const { return blue_; }
  constexpr std::uint8_t alpha() const { return alpha_; }

  friend constexpr bool operator==(const Color&, const Color&) = default;

 private:
  std::uint8_t red_ = 0;
  std::uint8_t green_ = 0;
  std::uint8_t blue_ = 0;
  std::uint8_t alpha_ = DEFAULT_ALPHA;
};

static_assert(sizeof(Color) == 4 && std::is_standard_layout_v<Color> && std::is_trivially_copyable_v<Color>);

// The predefined colours, all with alpha 120.
inline constexpr Color BLACK{0, 0, 0};
inline constexpr Color WHITE{255, 255, 255};
inline constexpr Color GRAY{100, 100, 100};
inline constexpr Color GREEN{0, 255, 0};
inline constexpr Color DARK_BLUE{10, 0, 100};
inline constexpr Color BLUE{0, 0, 255};
inline constexpr Color MAGENTA{255, 0, 255};
inline constexpr Color PURPLE{100, 0, 70};
inline constexpr Color RED{255, 0, 0};
inline constexpr Color ORANGE{235, 150, 0};
inline constexpr Color YELLOW{255, 255, 0};

}  // namespace VESK
