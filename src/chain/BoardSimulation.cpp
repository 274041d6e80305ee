/*
 * Turns a board's values into the settings of a simulator run, and fails on a clock it cannot
 * parse instead of quietly using the default.
 */
#include "chain/BoardSimulation.h"

#include <optional>

#include "common/Failure.h"
#include "project/ProjectFiles.h"
#include "project/ToolChain.h"
#include "simulator/SimulatorUnits.h"

namespace merrow {
namespace {

std::uint64_t ClockOf(const BoardValue& value) {
  // The default is taken as a number, without parsing its text; a clock from any other source must
  // parse.
  if (value.source == BoardSource::kDefault) return kDefaultClockHz;
  if (std::optional<std::uint64_t> hz = ParseClockFrequency(value.text)) return *hz;
  const char* name = KeyOf(BoardItem::kClock).key;
  throw Failure("The crystal " + std::string(name) + "=" + value.Shown() + " " + value.Place() +
                " is not " + kClockFrequencyForms);
}

}  // namespace

SimulatorRun BoardSimulatorRun(const std::string& project_path, const Board& board,
                               std::chrono::nanoseconds limit, std::string serial_input) {
  SimulatorRun run;
  run.program = ProjectFiles(project_path).Path(ext::kProgram);
  // Without a chip, chip_type keeps the value SimulatorRun starts with.
  if (const Chip* chip = board.ChosenChip()) run.chip_type = chip->simulator_type;
  run.clock_hz = ClockOf(board.Value(BoardItem::kClock));
  run.limit = limit;
  run.serial_input = std::move(serial_input);
  return run;
}

std::optional<std::string> BoardTimingNote(const Board& board) {
  const Chip* chip = board.ChosenChip();
  // An unknown chip name does not end up here as nullptr, since ChosenChip raises for it.
  return chip ? TimingNote(*chip) : std::nullopt;
}

}  // namespace merrow
