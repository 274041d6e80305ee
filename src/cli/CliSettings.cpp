#include "cli/CliSettings.h"

namespace merrow::cli {

Settings OpenCliSettings() { return Settings(); }

}  // namespace merrow::cli
