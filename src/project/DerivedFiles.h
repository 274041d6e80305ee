#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace merrow {

/// The extensions of the files that the chain derives from a project, in
/// the order a project is processed: what the pre- and post-processing
/// runs write, and what the compiler and the assembler write. The source,
/// the link batch and the board are the user's, and are not among them.
inline constexpr std::string_view kDerivedExtensions[] = {"p51", "asi", "ila", "a51", "l51",
                                                          "a80", "lst", "hex", "bin", "adf"};

/// The assembler's outputs that it keeps a backup of, `NAME.hex~` beside
/// `NAME.hex`, when it writes them again; derived files too.
inline constexpr std::string_view kBackedUpExtensions[] = {"lst", "hex", "bin", "adf"};

/// Removes the project's derived files that exist, in that order, then the
/// assembler's backups of them, and returns their paths. Never the project source, even where a
/// derived name leads to it, and nothing that is no regular file. Raises a file failure naming the
/// file that cannot be removed; those removed before it are gone.
std::vector<std::string> RemoveDerivedFiles(const std::string& project_path);

}  // namespace merrow
