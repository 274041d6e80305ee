// Times merrow-cli debug: a step's round trip (the request to its stopped
// event) against s51's own answer to the same commands on its console, left
// to nap 100 ms between commands as it does when nothing keeps it awake; and
// a run to a breakpoint against merrow-cli simulate over the same
// instructions. Run by bench/debug-bench, which builds the programs.
//
// usage: merrow-debug-bench MERROW_CLI S51 SERIAL_FOLDER COUNT_FOLDER

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/DapClient.h"

namespace {

using Clock = std::chrono::steady_clock;
using json = nlohmann::json;

double Ms(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

/// The commands merrow-cli gives s51 for one step of one instruction and the
/// stop after it, on an 8052.
const char* kStepCommands =
    "step 1\nget sfr 0x80 0x81 0x87 0x88 0x89 0x8a 0x8b 0x8c 0x8d 0x90 0x98 0xa0 0xa8 0xb0 0xb8 "
    "0xc8 0xca 0xcb 0xcc 0xcd 0xd0 0xe0 0xf0\ndump iram 0x00 0xff 16\nstate\n";

/// s51 on pipes in `folder`, given the program: the median time from
/// writing a step's commands to the end of its state report.
double SimulatorStep(const std::string& s51, const std::string& folder, int steps) {
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 2);
    ::close(in[1]);
    ::close(out[0]);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execl(s51.c_str(), s51.c_str(), "-q", "-b", "-t", "8052", "-X", "11059200", "-S",
            "out=/dev/null", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  std::string buffer;
  auto until = [&](const std::string& marker) {
    while (buffer.find(marker) == std::string::npos) {
      char chunk[65536];
      ssize_t got = ::read(out[0], chunk, sizeof chunk);
      if (got <= 0) return;
      buffer.append(chunk, static_cast<size_t>(got));
    }
    buffer.erase(0, buffer.find(marker) + marker.size());
  };
  std::string load = "load \"serial.hex\"\nstate\n";
  (void)!::write(in[1], load.data(), load.size());
  until("Simulation: ");
  std::vector<double> times;
  for (int i = 0; i < steps; ++i) {
    auto began = Clock::now();
    (void)!::write(in[1], kStepCommands, std::char_traits<char>::length(kStepCommands));
    until("Simulation: ");
    times.push_back(Ms(Clock::now() - began));
  }
  (void)!::write(in[1], "kill\n", 5);
  ::close(in[1]);
  ::waitpid(pid, nullptr, 0);
  ::close(out[0]);
  return Median(times);
}

std::unique_ptr<merrow::test::DapClient> Launch(const std::string& cli, const std::string& folder,
                                                const std::string& project, json arguments) {
  auto client = std::make_unique<merrow::test::DapClient>(std::vector<std::string>{cli, "debug"},
                                                          folder, std::vector<std::string>{});
  client->Ask("initialize", {{"adapterID", "merrow"}});
  arguments["project"] = project;
  client->Ask("launch", arguments);
  client->Event("initialized");
  return client;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: merrow-debug-bench MERROW_CLI S51 SERIAL_FOLDER COUNT_FOLDER\n");
    return 2;
  }
  const std::string cli = argv[1], s51 = argv[2], serial = argv[3], count = argv[4];
  constexpr int kSteps = 30;

  // Steps through the serial example from its reset, each one instruction.
  auto client = Launch(cli, serial, "serial.p80", {{"stopOnEntry", true}});
  client->Ask("configurationDone");
  client->Event("stopped");
  std::vector<double> steps;
  for (int i = 0; i < kSteps; ++i) {
    auto began = Clock::now();
    client->Send("stepIn", {{"threadId", 1}});
    if (client->Event("stopped").is_null()) break;
    steps.push_back(Ms(Clock::now() - began));
  }
  client->Ask("disconnect");
  client->Exit();
  double simulator = SimulatorStep(s51, serial, kSteps);
  double step = Median(steps);
  std::printf("a step, request to stopped (median of %d): %8.2f ms\n", kSteps, step);
  std::printf("s51's own answer, left to nap:              %8.2f ms\n", simulator);
  std::printf("saved by keeping s51 awake:                 %8.2f ms\n", simulator - step);

  // A run to a breakpoint after some millions of instructions, against
  // simulate over the same instructions (to the jump to itself after it).
  double debug_best = 1e30, simulate_best = 1e30;
  for (int round = 0; round < 3; ++round) {
    auto run = Launch(cli, count, "count.p80", json::object());
    run->Ask("setBreakpoints",
             {{"source", {{"path", count + "/count.a80"}}}, {"breakpoints", {{{"line", 7}}}}});
    auto began = Clock::now();
    run->Ask("configurationDone");
    json stopped = run->Event("stopped", std::chrono::seconds(120));
    double took = Ms(Clock::now() - began);
    if (stopped.is_null() || stopped["body"]["reason"] != "breakpoint") {
      std::fprintf(stderr, "debug-bench: the run did not stop at its breakpoint\n");
      return 1;
    }
    run->Ask("disconnect");
    run->Exit();
    debug_best = std::min(debug_best, took);

    began = Clock::now();
    std::string command =
        "cd '" + count + "' && '" + cli + "' --for 60s simulate count.p80 > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return 1;
    simulate_best = std::min(simulate_best, Ms(Clock::now() - began));
  }
  std::printf("a run to a breakpoint (best of 3):          %8.0f ms\n", debug_best);
  std::printf("simulate over the same instructions:        %8.0f ms (%.2f times)\n", simulate_best,
              debug_best / simulate_best);

  // The same run without a breakpoint, to the program's end; and a pause
  // in the middle of it.
  double plain_best = 1e30, pause_worst = 0;
  for (int round = 0; round < 3; ++round) {
    auto run = Launch(cli, count, "count.p80", json::object());
    auto began = Clock::now();
    run->Ask("configurationDone");
    if (run->Event("exited", std::chrono::seconds(120)).is_null()) return 1;
    plain_best = std::min(plain_best, Ms(Clock::now() - began));
    run->Ask("disconnect");
    run->Exit();

    auto paused = Launch(cli, count, "count.p80", json::object());
    paused->Ask("configurationDone");
    ::usleep(200'000 + 37'000 * round);
    began = Clock::now();
    paused->Send("pause", {{"threadId", 1}});
    if (paused->Event("stopped").is_null()) return 1;
    pause_worst = std::max(pause_worst, Ms(Clock::now() - began));
    paused->Ask("disconnect");
    paused->Exit();
  }
  std::printf("the run without a breakpoint (best of 3):   %8.0f ms (%.2f times simulate's)\n",
              plain_best, plain_best / simulate_best);
  std::printf("a pause, request to stopped (worst of 3):   %8.1f ms\n", pause_worst);
  return 0;
}
