#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace merrow {

// The contents of a sectioned key=value file, read and changed the way the
// Windows profile services do, so files written there keep working:
// - "[name]" opens a section; text before the first header is in none;
// - "key=value" lines hold the keys; blanks (codes 0 to 32) around the key
//   and around the value are not part of them; lines beginning with ";" are
//   comments; other lines are kept and ignored;
// - section and key names are compared without regard to the case of a-z;
// - CR LF, LF and a lone CR all end a line; a UTF-8 byte-order mark at the
//   start is not part of the first line.

/// The value of `key` in `section`: the first matching key line of any
/// section of that name, in file order; nullopt when there is none. A key
/// with nothing after "=" has the empty value.
std::optional<std::string_view> FindProfileValue(std::string_view contents,
                                                 std::string_view section, std::string_view key);

/// The contents with `key` in `section` set to `value`. The key found by
/// FindProfileValue gets the new value in place (its name and what stands
/// before the value stay as written); an absent key is added after the last
/// key of the first section of that name; an absent section is added at the
/// end. Every other byte stays as it was; added lines end like the file's
/// first line (CR LF in a file without a line end).
std::string WithProfileValue(std::string_view contents, std::string_view section,
                             std::string_view key, std::string_view value);

}  // namespace merrow
