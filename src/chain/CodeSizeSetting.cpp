#include "chain/CodeSizeSetting.h"

#include <optional>
#include <string>

#include "common/Failure.h"
#include "memory/CodeSize.h"

namespace merrow {

std::uint64_t StoredCodeSize(const Settings& settings) {
  std::string stored = settings.Read(keys::kCodeSize);
  if (std::optional<std::uint64_t> size = ParseCodeSize(stored)) return *size;
  throw Failure("The chip size " + std::string(keys::kCodeSize.key) + "=" + stored + " in " +
                settings.FilePath() + " is not a size; write " + kCodeSizeForms);
}

}  // namespace merrow
