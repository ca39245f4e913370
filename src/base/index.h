// The one conversion from the int positions the program counts in (lines, columns, degrees) to
// the index of a standard container.
#pragma once

#include <cstddef>

namespace quarnel::base {

constexpr std::size_t Index(int i) noexcept {
    return static_cast<std::size_t>(i);
}

} // namespace quarnel::base
