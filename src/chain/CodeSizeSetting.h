#pragma once

#include <cstdint>

#include "settings/Settings.h"

namespace merrow {

/// The chip's program memory as `settings` store it (CodeSize). Raises a
/// failure naming the setting and the file when the stored text is not a
/// size.
std::uint64_t StoredCodeSize(const Settings& settings);

}  // namespace merrow
