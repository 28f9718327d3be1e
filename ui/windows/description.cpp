// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/description.h"

namespace ui::windows {

namespace {

// decltype(b) in the visitors below is a const reference; std::decay_t strips it so that the
// registration of the plain block type is the one looked up.
template <class B>
using Registration = rt::format::BlockType<std::decay_t<B>>;

}  // namespace

std::uint32_t unit_type_of(const Block& block) {
  return std::visit([](const auto& b) { return Registration<decltype(b)>::kNames.code; }, block);
}

const char* type_name_of(const Block& block) {
  return std::visit([](const auto& b) { return Registration<decltype(b)>::kNames.english; }, block);
}

// Each alternative supplies its own stored texts through the rt::format::block_texts overload for
// its type.
std::vector<std::string> texts_of(const Block& block) {
  return std::visit([](const auto& b) { return rt::format::block_texts(b); }, block);
}

}  // namespace ui::windows
