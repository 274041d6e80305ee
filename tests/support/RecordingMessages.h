#pragma once

#include <string>
#include <vector>

#include "common/ProcessingLog.h"

namespace merrow::test {

/// A message sink that keeps every message shown, for tests to inspect.
class RecordingMessages : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

}  // namespace merrow::test
