#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "debugger/ClientText.h"
#include "debugger/DapFraming.h"
#include "debugger/Debugger.h"
#include "project/ProjectFiles.h"
#include "simulator/ForegroundSimulation.h"
#include "simulator/SimulatorSession.h"

namespace merrow::cli {

/// The Debug Adapter Protocol over the debugger, for merrow-cli debug: the
/// client's bytes in; responses and events out through `send`, each
/// message framed; the simulator's commands back to the caller. No I/O of
/// its own. A launch makes the session (Session()), which the caller then
/// carries out, handing the client's bytes on as they come.
class DebugAdapter {
 public:
  using Sink = std::function<void(const std::string& message)>;

  /// `args` are the command line's options, which a launch's arguments
  /// override.
  DebugAdapter(CliArgs args, Sink send);
  ~DebugAdapter();

  /// The client's next bytes; gives the commands for the simulator.
  std::string TakeClient(std::string_view bytes);
  /// The client's input has ended: the run ends with it.
  std::string ClientEnded();

  /// The session a launch made, to be carried out; nothing before.
  SimulatorSession* Session() { return session_.get(); }
  const std::string& Simulator() const { return simulator_; }
  /// True once the client disconnected, its input ended or its stream broke.
  bool Over() const { return over_; }
  /// True when the client's stream broke (no message could be read on).
  bool Broken() const { return framing_.Broken().has_value(); }

  /// The program's serial output, as it comes.
  void SerialOutput(std::string_view bytes);
  /// The session was carried out: how it went, for the client.
  void RunEnded(const ForegroundSimulation& simulated);

 private:
  struct Request;
  std::string Handle(const Request& request);
  void Respond(const Request& request, const nlohmann::json& body);
  void Refuse(const Request& request, const std::string& message);
  void Send(const nlohmann::json& message);
  void SendEvent(const std::string& event, const nlohmann::json& body);
  std::string Launch(const Request& request);
  void Stopped(Debugger::StopReason reason);
  std::string EndSession();

  CliArgs args_;
  Sink send_;
  DapFraming framing_;
  ClientText serial_text_;
  long long seq_ = 0;
  std::optional<ProjectFiles> files_;
  std::unique_ptr<Debugger> debugger_;
  std::unique_ptr<SimulatorSession> session_;
  std::string simulator_;
  bool stop_on_entry_ = false;
  bool configured_ = false;
  bool ended_ = false;  // the run is over
  bool over_ = false;
};

}  // namespace merrow::cli
