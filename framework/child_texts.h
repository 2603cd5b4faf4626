// A window's texts table put together from parts (the texts of a panel
// that several windows share, and the window's own), at compile time.
#pragma once

#include <array>
#include <cstddef>

#include "framework/window_recipe.h"

template <std::size_t... N>
constexpr std::array<ChildText, (N + ...)> join_child_texts(const std::array<ChildText, N>&... parts) {
  std::array<ChildText, (N + ...)> all{};
  std::size_t at = 0;
  auto put = [&](const auto& part) {
    for (const ChildText& t : part) all[at++] = t;
  };
  (put(parts), ...);
  return all;
}
