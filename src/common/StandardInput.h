#pragma once

#include <optional>
#include <string>

namespace merrow {

/// The descriptor of standard input, for a loop that waits on it.
int StandardInputDescriptor();

/// What standard input holds next, waiting until something comes: up to
/// 64 KB, as much as is there. Nothing at its end or on an error.
std::optional<std::string> ReadStandardInput();

}  // namespace merrow
