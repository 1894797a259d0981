// The title screen: miv.ban shown as a screen image, then one key.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "screen/toolkit.h"

namespace miv {

inline constexpr std::string_view kBannerFile = "miv.ban";

// Prints every line of miv.ban from the top left without line breaks, so an 80-character line
// fills a row and shorter ones run on; then waits for a key and returns it. Without a readable
// file nothing is shown and no key is awaited. The file is the MIV folder's, else the shipped
// one from the folder shipped (empty: none).
std::optional<Key> show_banner(Toolkit& tk, const std::filesystem::path& shipped = {});

}  // namespace miv
