// Base64 text of bytes (the standard alphabet, with padding), and its strict inverse.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarvo::Utility::Base64 {

std::string Encode(const std::vector<uint8_t>& bytes);
// Nothing for text that is not Base64: a character outside the alphabet, a length that is not a multiple
// of four, or padding anywhere but at the end.
std::optional<std::vector<uint8_t>> Decode(std::string_view text);

}  // namespace Quarvo::Utility::Base64
