#pragma once

#include "settings/Settings.h"

namespace merrow::cli {

/// The settings store merrow-cli reads: the same file as the window's. The
/// command line only reads it; its options never change what is stored.
Settings OpenCliSettings();

}  // namespace merrow::cli
