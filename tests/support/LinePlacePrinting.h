#pragma once

// How GoogleTest shows a line of a place file in a failure: "p80:12".

#include <ostream>

#include "debugger/LineTable.h"

namespace merrow {

inline void PrintTo(const LinePlace& place, std::ostream* out) {
  *out << PlaceExtension(place.file) << ":" << place.line;
}

}  // namespace merrow
