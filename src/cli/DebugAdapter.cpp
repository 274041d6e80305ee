/*
 * Turns the client's framed JSON requests into calls on a Debugger and answers with framed
 * responses and events. Bytes enter at TakeClient, each whole message goes through Handle, and the
 * simulator commands the debugger gives back return to the caller as one string. A launch has to
 * succeed before breakpoints, stepping or reading work, as it fills the debugger, session, files
 * and simulator that they share. Two flags tell the ends apart: over_ is set when the client's
 * side is done, ended_ when the simulator's run is.
 */
#include "cli/DebugAdapter.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "board/Chip.h"
#include "chain/BoardSimulation.h"
#include "chain/ProgramFreshness.h"
#include "chain/ProjectLineTable.h"
#include "cli/CliSettings.h"
#include "cli/ToolStep.h"
#include "common/Failure.h"
#include "common/FileSystem.h"
#include "common/TextRules.h"
#include "debugger/RegisterList.h"
#include "debugger/SpecialRegisters.h"
#include "simulator/SimulationText.h"
#include "simulator/SimulatorUnits.h"

namespace merrow::cli {

using nlohmann::json;

// The parts of a client's message that the handlers use. A message that could not be read keeps
// these defaults, so its refusal carries request_seq 0 and an empty command.
struct DebugAdapter::Request {
  long long seq = 0;
  std::string command;
  json arguments;
};

namespace {

/// The one thread: the 8051 runs one program.
constexpr int kThread = 1;
/// The scopes' variable references.
enum Scope { kRegisters = 1, kPorts = 2, kSpecialFunctionRegisters = 3 };
/// The most bytes one readMemory request gets.
constexpr std::uint32_t kMostMemory = 0x10000;

std::string Hex(std::uint32_t value, int digits) { return "0x" + merrow::Hex(value, digits); }

// Packs three bytes into a 24-bit group and writes it as four digits of six bits each. A last
// group of one or two bytes is filled up with zero bits and padded: the byte 0x4D alone gives 19
// and 16, so "TQ==". No bytes give an empty text.
std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t at = 0; at < bytes.size(); at += 3) {
    std::uint32_t group = std::uint32_t{bytes[at]} << 16;
    if (at + 1 < bytes.size()) group |= std::uint32_t{bytes[at + 1]} << 8;
    if (at + 2 < bytes.size()) group |= bytes[at + 2];
    text += kDigits[group >> 18 & 63];
    text += kDigits[group >> 12 & 63];
    text += at + 1 < bytes.size() ? kDigits[group >> 6 & 63] : '=';
    text += at + 2 < bytes.size() ? kDigits[group & 63] : '=';
  }
  return text;
}

// Reference 0 tells the client that the value has nothing inside to unfold.
json Variable(const std::string& name, const std::string& value) {
  return {{"name", name}, {"value", value}, {"variablesReference", 0}};
}

/// The text of a string argument; nothing when it is absent or no string.
std::optional<std::string> Text(const json& arguments, const char* name) {
  if (!arguments.is_object()) return std::nullopt;
  auto found = arguments.find(name);
  if (found == arguments.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

/// The file name after the path's folders, as the project's own names are
/// split.
std::string BareFileName(const std::string& path) {
  return path.substr(ProjectFiles(path).ProjectDir().size());
}

/// The memory a readMemory reference names: "code", "iram" or "xram", with
/// ":ADDRESS" or "0xADDRESS" after it, or an address alone (code).
struct MemoryReference {
  enum Kind { kCode, kInternal, kExternal } kind = kCode;
  std::uint32_t address = 0;
};

// Strips a leading kind and one colon, then reads the rest as a number: "xram:0x0100" gives
// external address 256, "iram" alone gives internal address 0, and "256" gives code address 256.
// Base 0 lets the prefix choose the base, so a leading 0 without an x means octal.
std::optional<MemoryReference> ReadMemoryReference(std::string text) {
  MemoryReference reference;
  constexpr std::pair<const char*, MemoryReference::Kind> kKinds[] = {
      {"code", MemoryReference::kCode},
      {"iram", MemoryReference::kInternal},
      {"xram", MemoryReference::kExternal}};
  for (const auto& [name, kind] : kKinds) {
    if (!text.starts_with(name)) continue;
    reference.kind = kind;
    text.erase(0, std::string_view(name).size());
    if (text.starts_with(":")) text.erase(0, 1);
    if (text.empty()) return reference;
    break;
  }
  char* end = nullptr;
  unsigned long value = std::strtoul(text.c_str(), &end, 0);
  // strtoul accepts an empty text as 0 with nothing left over, so emptiness needs its own test. A
  // number too large comes back as the greatest unsigned long and fails the range test, which is
  // the same for all three kinds.
  if (text.empty() || *end != '\0' || value >= kCodeSpace) return std::nullopt;
  reference.address = static_cast<std::uint32_t>(value);
  return reference;
}

const char* StopReasonText(Debugger::StopReason reason) {
  switch (reason) {
    case Debugger::StopReason::kEntry:
      return "entry";
    case Debugger::StopReason::kBreakpoint:
      return "breakpoint";
    case Debugger::StopReason::kStep:
      return "step";
    // Shares the return after the switch. With no default case, the compiler can still warn of a
    // reason that is added and not handled here.
    case Debugger::StopReason::kPause:
      break;
  }
  return "pause";
}

}  // namespace

DebugAdapter::DebugAdapter(CliArgs args, Sink send)
    : args_(std::move(args)), send_(std::move(send)) {}

DebugAdapter::~DebugAdapter() = default;

// Each response and event leaves through here, so one counter numbers them all, from 1, in the
// order they are sent.
void DebugAdapter::Send(const json& message) {
  json framed = message;
  framed["seq"] = ++seq_;
  // By default dump throws on text that is not valid UTF-8; the replace handler puts U+FFFD in its
  // place, so the message still goes out.
  send_(FrameDapMessage(framed.dump(-1, ' ', false, json::error_handler_t::replace)));
}

void DebugAdapter::Respond(const Request& request, const json& body) {
  Send({{"type", "response"},
        {"request_seq", request.seq},
        {"success", true},
        {"command", request.command},
        {"body", body}});
}

// The text goes in twice: as the plain message, and in body.error, the protocol's structured form.
void DebugAdapter::Refuse(const Request& request, const std::string& message) {
  Send({{"type", "response"},
        {"request_seq", request.seq},
        {"success", false},
        {"command", request.command},
        {"message", message},
        {"body", {{"error", {{"id", 1}, {"format", message}}}}}});
}

void DebugAdapter::SendEvent(const std::string& event, const json& body) {
  Send({{"type", "event"}, {"event", event}, {"body", body}});
}

// The bytes may hold part of a message or several, so framing_ keeps what is incomplete and the
// loop handles each whole one. Commands are joined in the order of the requests. A message that is
// no request is refused and the loop goes on to the next.
std::string DebugAdapter::TakeClient(std::string_view bytes) {
  framing_.Take(bytes);
  std::string commands;
  while (std::optional<std::string> body = framing_.Next()) {
    Request request;
    // With exceptions off, a syntax error gives a discarded value, which the next test catches.
    json message = json::parse(*body, nullptr, false);
    if (message.is_discarded() || !message.is_object()) {
      Refuse(request, "the message is no JSON object");
      continue;
    }
    if (message.value("type", "") != "request" || !message.contains("command") ||
        !message["command"].is_string()) {
      Refuse(request, "the message is no request");
      continue;
    }
    request.seq = message.value("seq", 0LL);
    request.command = message["command"].get<std::string>();
    request.arguments = message.value("arguments", json::object());
    commands += Handle(request);
  }
  // EndSession sets over_, so a broken stream is reported once, however often more bytes come. The
  // event has to go out before that call.
  if (framing_.Broken() && !over_) {
    SendEvent("output",
              {{"category", "stderr"},
               {"output", "merrow-cli: the client's stream broke: " + *framing_.Broken() + "\n"}});
    commands += EndSession();
  }
  // A control after a while stopped finds s51 napping: the next ones not.
  if (session_ && !ended_ && !commands.empty()) commands += session_->KeepAwake();
  return commands;
}

std::string DebugAdapter::ClientEnded() { return EndSession(); }

// Gives the session's stop commands, or nothing before a launch or after the run. Once over_ is
// set, SerialOutput and RunEnded send no more events.
std::string DebugAdapter::EndSession() {
  over_ = true;
  if (session_ && !ended_) return session_->Stop();
  return "";
}

// The order of the tests decides which refusal a client gets. Requests that need no program come
// first, then unknown names, then the test for a launched program. Breakpoints, configurationDone
// and threads are still answered after the run has ended; the resuming requests and pause need a
// live run, and the reading ones a stopped program as well.
std::string DebugAdapter::Handle(const Request& request) {
  const std::string& command = request.command;
  const json& arguments = request.arguments;
  if (command == "initialize") {
    Respond(request, {{"supportsConfigurationDoneRequest", true},
                      {"supportsFunctionBreakpoints", true},
                      {"supportsReadMemoryRequest", true},
                      {"supportsTerminateRequest", true}});
    return "";
  }
  if (command == "launch") return Launch(request);
  if (command == "disconnect" || command == "terminate") {
    Respond(request, json::object());
    return EndSession();
  }
  // A new request needs its name here as well as a branch below: without the name it is refused as
  // unknown before its branch is reached.
  constexpr std::string_view kRequests[] = {"setBreakpoints",
                                            "setFunctionBreakpoints",
                                            "configurationDone",
                                            "threads",
                                            "continue",
                                            "next",
                                            "stepIn",
                                            "stepOut",
                                            "pause",
                                            "stackTrace",
                                            "scopes",
                                            "variables",
                                            "readMemory"};
  if (std::find(std::begin(kRequests), std::end(kRequests), command) == std::end(kRequests)) {
    Refuse(request, "unknown request '" + command + "'");
    return "";
  }
  if (!debugger_) {
    Refuse(request, "there is no program yet: launch one first");
    return "";
  }
  // The client names a file by its path, but only the name after the folders is compared with the
  // project's, so its folder plays no part.
  if (command == "setBreakpoints") {
    std::string path = Text(arguments.value("source", json::object()), "path").value_or("");
    std::string name = BareFileName(path);
    std::vector<std::uint32_t> lines;
    for (const json& breakpoint : arguments.value("breakpoints", json::array()))
      if (breakpoint.is_object()) lines.push_back(breakpoint.value("line", 0u));
    size_t dot = name.find_last_of('.');
    std::optional<PlaceFile> named =
        dot == std::string::npos ? std::nullopt : PlaceFileOf(name.substr(dot + 1));
    // The fallback only gives the variable a value: without a known extension, the test below
    // takes the first branch before looking at it.
    PlaceFile file = named.value_or(PlaceFile::kSource);
    json results = json::array();
    // A foreign file is no reason to refuse the request. Each line gets an unverified result with
    // a message, so the client can show why that breakpoint is not set.
    if (!named || name != files_->BareName(PlaceExtension(file))) {
      for (std::uint32_t line : lines)
        results.push_back({{"verified", false},
                           {"line", line},
                           {"message", name + " is none of the program's files (" +
                                           files_->BareName("p80") + ", .a51, .a80)"}});
    } else {
      for (const Debugger::Breakpoint& set : debugger_->SetLineBreakpoints(file, lines)) {
        json result = {{"verified", set.verified}};
        if (set.line) result["line"] = set.line->line;
        if (!set.verified) result["message"] = set.message;
        results.push_back(result);
      }
    }
    Respond(request, {{"breakpoints", results}});
    // The debugger takes breakpoints after the run too, but then no simulator is left to carry out
    // commands.
    return ended_ ? "" : debugger_->TakeCommands();
  }
  if (command == "setFunctionBreakpoints") {
    std::vector<std::string> names;
    for (const json& breakpoint : arguments.value("breakpoints", json::array()))
      if (breakpoint.is_object()) names.push_back(breakpoint.value("name", ""));
    json results = json::array();
    for (const Debugger::Breakpoint& set : debugger_->SetProcedureBreakpoints(names)) {
      json result = {{"verified", set.verified}};
      // The client sent just a procedure's name, so the place found for it is given back as both
      // file and line.
      if (set.line) {
        result["line"] = set.line->line;
        result["source"] = {{"path", files_->Path(PlaceExtension(set.line->file))}};
      }
      if (!set.verified) result["message"] = set.message;
      results.push_back(result);
    }
    Respond(request, {{"breakpoints", results}});
    return ended_ ? "" : debugger_->TakeCommands();
  }
  // The program starts here and not at the launch, which leaves the client time to set its
  // breakpoints first. A second configurationDone is answered but does not start it again.
  if (command == "configurationDone") {
    Respond(request, json::object());
    if (configured_ || ended_) return "";
    configured_ = true;
    return debugger_->Start(stop_on_entry_);
  }
  if (command == "threads") {
    Respond(request, {{"threads", {{{"id", kThread}, {"name", "8051"}}}}});
    return "";
  }
  if (ended_) {
    Refuse(request, "the program's run has ended");
    return "";
  }
  if (command == "continue" || command == "next" || command == "stepIn" || command == "stepOut") {
    if (!debugger_->Stopped()) {
      Refuse(request, "the program is running");
      return "";
    }
    // The answer goes out before the debugger acts, so a stopped event that the call brings about
    // cannot overtake it.
    Respond(request, command == "continue" ? json{{"allThreadsContinued", true}} : json::object());
    if (command == "continue") return debugger_->Continue();
    if (command == "next") return debugger_->Next();
    if (command == "stepIn") return debugger_->StepIn();
    return debugger_->StepOut();
  }
  if (command == "pause") {
    Respond(request, json::object());
    return debugger_->Pause();
  }
  // The requests below show the program's state, which is asked for only while the program stands
  // still.
  if (!debugger_->Stopped()) {
    Refuse(request, "the program is running: pause it first");
    return "";
  }
  if (command == "stackTrace") {
    json frames = json::array();
    std::vector<StackFrame> stack = debugger_->CallStack();
    for (size_t index = 0; index < stack.size(); ++index) {
      const StackFrame& frame = stack[index];
      json shown = {{"id", index + 1},
                    {"column", 1},
                    {"line", 0},
                    {"instructionPointerReference", Hex(frame.address, 4)}};
      std::string name = Hex(frame.address, 4);
      if (frame.place) {
        std::string path = files_->Path(PlaceExtension(frame.place->line.file));
        shown["source"] = {{"name", BareFileName(path)}, {"path", path}};
        shown["line"] = frame.place->line.line;
        if (frame.place->procedure) name = frame.place->procedure->name;
      }
      // The frame inside this one is an interrupt's, its caller found by
      // the return address alone.
      if (frame.past_interrupt) name += " (interrupted; a guess past the interrupt)";
      shown["name"] = name;
      frames.push_back(shown);
    }
    Respond(request, {{"stackFrames", frames}, {"totalFrames", frames.size()}});
    return "";
  }
  // The frame asked about is not looked at: the registers belong to the chip, so each frame has
  // the same three scopes. Their references come back in a variables request.
  if (command == "scopes") {
    Respond(request,
            {{"scopes",
              {{{"name", "Registers"}, {"variablesReference", kRegisters}, {"expensive", false}},
               {{"name", "Ports"}, {"variablesReference", kPorts}, {"expensive", false}},
               {{"name", "Special function registers"},
                {"variablesReference", kSpecialFunctionRegisters},
                {"expensive", false}}}}});
    return "";
  }
  if (command == "variables") {
    const ChipState& state = debugger_->State();
    json variables = json::array();
    // A reference that is none of the three scopes, or is absent, gives an empty list and no
    // refusal.
    int reference = arguments.value("variablesReference", 0);
    auto byte = [&](const std::string& name, std::uint8_t value) {
      variables.push_back(Variable(name, Hex(value, 2)));
    };
    if (reference == kRegisters) {
      for (const ShownRegister& shown : RegisterList(state))
        variables.push_back(Variable(shown.name, shown.flag ? shown.value : "0x" + shown.value));
    } else if (reference == kPorts) {
      for (int port = 0; port < 4; ++port)
        byte("P" + std::to_string(port), state.Sfr(sfr::kPorts[port]));
    } else if (reference == kSpecialFunctionRegisters) {
      for (const SpecialRegister& special : kSpecialRegisters)
        if (!special.only_8052 || Is8052(debugger_->ChipType()))
          byte(special.name, state.Sfr(special.address));
    }
    Respond(request, {{"variables", variables}});
    return "";
  }
  // Cuts the range to the memory there is and reports the rest as unreadable. With iram_top 0x7F,
  // "iram:0x70" and a count of 32 give top 128, first 112 and length 16, which leaves 16
  // unreadable bytes.
  if (command == "readMemory") {
    std::optional<MemoryReference> reference =
        ReadMemoryReference(Text(arguments, "memoryReference").value_or(""));
    long long offset = arguments.value("offset", 0LL);
    long long count = arguments.value("count", 0LL);
    if (!reference || count < 0 || count > kMostMemory || offset < -0x10000 || offset > 0x10000) {
      Refuse(request,
             "memory is named code, iram or xram, with an address (xram:0x0100), and read "
             "up to 64 KB at a time");
      return "";
    }
    // The sum is signed, so an offset may lead below zero: address 0x10 with offset -32 gives -16,
    // which becomes 0. The answer's address tells the client where its bytes really begin.
    long long start = std::clamp<long long>(reference->address + offset, 0, kCodeSpace);
    // iram_top is the last address and top is one past it, hence the added 1.
    std::uint32_t top = reference->kind == MemoryReference::kInternal
                            ? std::uint32_t{debugger_->State().iram_top} + 1
                            : kCodeSpace;
    // Holding first to top keeps the unsigned top - first below from wrapping round; a start past
    // the end then gives length 0.
    auto first = static_cast<std::uint32_t>(std::min<long long>(start, top));
    auto length = static_cast<std::uint32_t>(std::min<long long>(count, top - first));
    // The request is captured by value because the answer for external RAM may come after Handle
    // has returned, when the caller's request is gone.
    auto answer = [this, request, first, count, length](std::vector<std::uint8_t> bytes) {
      Respond(request, {{"address", Hex(first, 4)},
                        {"data", Base64(bytes)},
                        {"unreadableBytes", count - length}});
    };
    // External RAM is read through commands to the simulator, which go back to the caller; code
    // and internal RAM are at hand in the debugger and answered at once.
    if (reference->kind == MemoryReference::kExternal)
      return debugger_->ReadExternalRam(first, length, answer);
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t at = first; at < first + length; ++at)
      bytes.push_back(reference->kind == MemoryReference::kCode ? debugger_->CodeByte(at)
                                                                : debugger_->State().iram[at]);
    answer(std::move(bytes));
    return "";
  }
  Refuse(request, "unknown request '" + command + "'");
  return "";
}

// Does the work that can fail before it sets debugger_. A Failure on the way becomes a refusal,
// and as debugger_ is then still empty, the client may launch again.
std::string DebugAdapter::Launch(const Request& request) {
  if (debugger_) {
    Refuse(request, "a program is launched already");
    return "";
  }
  const json& arguments = request.arguments;
  std::optional<std::string> project = Text(arguments, "project");
  if (!project || project->empty()) {
    Refuse(request, "launch needs \"project\": the path of the project's .p80 file");
    return "";
  }
  // A copy, so that the options of a refused launch do not linger into the next one.
  CliArgs args = args_;
  args.project = *project;
  std::optional<std::string> chip = Text(arguments, "chip");
  std::optional<std::string> clock = Text(arguments, "clock");
  if (chip) args.board[BoardItem::kChip] = *chip;
  if (clock) args.board[BoardItem::kClock] = *clock;
  if (auto simulator = Text(arguments, "simulator")) args.simulator = *simulator;
  if (auto input = Text(arguments, "input")) args.input = *input;
  if (auto input_file = Text(arguments, "inputFile")) args.input_file = *input_file;
  stop_on_entry_ = arguments.value("stopOnEntry", false);
  try {
    if (chip && !FindChip(*chip))
      throw Failure("no chip " + *chip + " on the board's list (" + KnownChipNames() + ")");
    if (clock && !ParseClockFrequency(*clock))
      throw Failure("the clock " + *clock + " is no frequency (" +
                    std::string(kClockFrequencyForms) + ")");
    // The client is given absolute paths, whatever its folder.
    ProjectFiles files(std::filesystem::absolute(args.project).string());
    if (!FileExists(files.ProjectPath())) throw Failure(files.ProjectPath() + " not found");
    std::string hint = BuildCommandText(args.project);
    // Breakpoints and shown places rest on the program and the listing matching the source, so a
    // stale one of either stops the launch.
    if (std::optional<std::string> stale = StaleProgram(files, hint)) throw Failure(*stale);
    if (std::optional<std::string> stale = StaleListing(files, hint)) throw Failure(*stale);
    std::string input;
    // The file wins when both a file and a text are set.
    if (args.input_file) {
      if (FileRead read = ReadWholeFile(*args.input_file, input); read != FileRead::kRead)
        throw Failure(*args.input_file + ": " +
                      FileFailureText(read == FileRead::kMissing ? 2 : 5));
    } else {
      input = args.input.value_or("");
    }
    std::string problem;
    std::string simulator = FindSimulator(args, problem);
    if (simulator.empty()) throw Failure(problem);
    SimulatorRun run = BoardSimulatorRun(args.project, ReadBoard(args), kDefaultTimeLimit, input);
    // The callback keeps this, so the adapter must stay where it is. It does: its unique_ptr
    // members rule out copying, and its declared destructor keeps a move from being generated.
    auto debugger = std::make_unique<Debugger>(
        LoadLineTable(files), [this](Debugger::StopReason reason) { Stopped(reason); });
    // The two need each other: the session is made with the debugger's step policy, and the
    // debugger is then attached to the session. Hence the debugger comes first.
    session_ = std::make_unique<SimulatorSession>(run, debugger->MakeStepPolicy());
    debugger->Attach(*session_);
    // Handle takes debugger_ as the sign that a program is launched, so it is set after the last
    // step that can raise a Failure.
    debugger_ = std::move(debugger);
    files_ = std::move(files);
    simulator_ = std::move(simulator);
  } catch (const Failure& failure) {
    std::string text = failure.Text();
    if (!failure.Path().empty()) text = failure.Path() + ": " + text;
    Refuse(request, text);
    return "";
  }
  Respond(request, json::object());
  // This event invites the client to send its breakpoints. It waits for the launch because they
  // are refused until debugger_ is set.
  SendEvent("initialized", json::object());
  return "";
}

void DebugAdapter::Stopped(Debugger::StopReason reason) {
  SendEvent(
      "stopped",
      {{"reason", StopReasonText(reason)}, {"threadId", kThread}, {"allThreadsStopped", true}});
}

// Bytes may be held back in serial_text_ until more come or RunEnded flushes them, so a call can
// send nothing.
void DebugAdapter::SerialOutput(std::string_view bytes) {
  std::string text = serial_text_.Take(bytes);
  if (!text.empty() && !over_) SendEvent("output", {{"category", "stdout"}, {"output", text}});
}

// Needs the session of a launch. Held-back serial output goes first, then how the run went, then
// exited and terminated, so the client has the whole output before it is told of the end. The exit
// code tells whether the simulation failed; it is no value of the 8051 program's.
void DebugAdapter::RunEnded(const ForegroundSimulation& simulated) {
  ended_ = true;
  std::string rest = serial_text_.Flush();
  if (over_) return;
  if (!rest.empty()) SendEvent("output", {{"category", "stdout"}, {"output", rest}});
  const SimulationOutcome& outcome = simulated.outcome;
  std::string said;
  for (const std::string& line : OutcomeLines(outcome, session_->Run()))
    said += "merrow-cli: " + line + "\n";
  SendEvent("output",
            {{"category", outcome.kind == SimulationOutcome::kFailed ? "stderr" : "console"},
             {"output", said}});
  SendEvent("exited", {{"exitCode", outcome.kind == SimulationOutcome::kFailed ? 1 : 0}});
  SendEvent("terminated", json::object());
}

}  // namespace merrow::cli
