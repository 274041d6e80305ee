#pragma once

// A small Debug Adapter Protocol client for the tests: starts merrow-cli
// debug with its standard input and output on pipes, sends requests and
// waits for responses and events, as an editor's client would.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace merrow::test {

class DapClient {
 public:
  using json = nlohmann::json;
  static constexpr std::chrono::milliseconds kWait{10'000};

  /// Starts `argv` (merrow-cli debug) in `directory` with `environment`
  /// entries added.
  DapClient(const std::vector<std::string>& argv, const std::string& directory,
            const std::vector<std::string>& environment);
  /// Ends the child (SIGKILL) if it still runs, and waits for it.
  ~DapClient();
  DapClient(const DapClient&) = delete;
  DapClient& operator=(const DapClient&) = delete;

  /// Sends a request; its seq.
  int Send(const std::string& command, const json& arguments = json::object());
  /// Sends bytes as they stand.
  void SendBytes(const std::string& bytes);
  /// Closes the child's standard input.
  void CloseInput();
  /// The response to the request `seq`; a null json when none came in time.
  json Response(int seq, std::chrono::milliseconds wait = kWait);
  /// Sends a request and waits for its response.
  json Ask(const std::string& command, const json& arguments = json::object());
  /// The next event named `event` not waited for yet; null when none came.
  json Event(const std::string& event, std::chrono::milliseconds wait = kWait);
  /// Every event that came so far named `event`, in order.
  std::vector<json> EventsSoFar(const std::string& event) const;
  /// The next message of any kind; null at the end or when none came.
  json Next(std::chrono::milliseconds wait = kWait);
  /// Waits for the child's exit: its status, or nothing when it did not
  /// end in time.
  std::optional<int> Exit(std::chrono::milliseconds wait = kWait);
  pid_t Pid() const { return pid_; }

 private:
  /// The first message, read or to come within `wait`, that `wanted`
  /// takes; null when none came.
  json Await(const std::function<bool(const json&)>& wanted, std::chrono::milliseconds wait);
  /// Reads until a whole message is there or `wait` has passed.
  std::optional<json> Read(std::chrono::milliseconds wait);

  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string buffer_;
  std::vector<json> messages_;  // read and not waited for yet
  std::vector<json> events_;    // every event read
  int seq_ = 0;
  std::optional<int> status_;
};

}  // namespace merrow::test
