// merrow-cli debug: a Debug Adapter Protocol server on standard input and
// output. Before the launch it reads the client's messages as they come;
// from the launch on, the simulator's foreground run waits on the client
// too, and ends with the session: at a disconnect, at the end of standard
// input, or on a signal.

#include <cerrno>
#include <cstdio>
#include <string>

#include "cli/CliReporting.h"
#include "cli/Commands.h"
#include "cli/DebugAdapter.h"
#include "common/StandardInput.h"
#include "simulator/ForegroundSimulation.h"

namespace merrow::cli {
namespace {

/// Writes a message to the client whole; a client that has gone ends the
/// session the next time its input is read.
void SendToClient(const std::string& message) {
  std::fwrite(message.data(), 1, message.size(), stdout);
  std::fflush(stdout);
}

/// Reads the client's messages until `done` says so or its input ends.
template <typename Done>
void ReadClient(DebugAdapter& adapter, Done&& done) {
  while (!done() && !adapter.Over()) {
    std::optional<std::string> bytes = ReadStandardInput();
    if (!bytes) {
      adapter.ClientEnded();
      return;
    }
    adapter.TakeClient(*bytes);
  }
}

}  // namespace

int DebugCommand(const CliArgs& args) {
  DebugAdapter adapter(args, SendToClient);
  ReadClient(adapter, [&] { return adapter.Session() != nullptr; });
  if (adapter.Session() && !adapter.Over()) {
    ForegroundInput client;
    client.fd = StandardInputDescriptor();
    client.take = [&](std::optional<std::string_view> bytes) {
      return bytes ? adapter.TakeClient(*bytes) : adapter.ClientEnded();
    };
    ForegroundSimulation simulated = SimulateInForeground(
        *adapter.Session(), adapter.Simulator(), nullptr,
        [&](std::string_view bytes) {
          adapter.SerialOutput(bytes);
          return true;
        },
        std::nullopt, &client);
    if (simulated.ending_signal != 0) return 128 + simulated.ending_signal;
    adapter.RunEnded(simulated);
  }
  // After the run the client may still ask, until it disconnects.
  ReadClient(adapter, [] { return false; });
  if (adapter.Broken()) return kExitFailed;
  return kExitOk;
}

}  // namespace merrow::cli
