#include "preprocess/CharLiterals.h"

namespace merrow {

void CharLiteralConverter::ConvertCharLiterals(std::string&) {}

}  // namespace merrow
