#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace merrow {

/// Where a run times the program's procedures: the first instruction of
/// each, and each address a call of one returns to.
struct ProfiledCalls {
  /// Procedure i's first instruction.
  std::vector<std::uint16_t> entries;
  /// An address after a call and the procedure (an index into entries) the
  /// call goes to.
  std::vector<std::pair<std::uint16_t, std::size_t>> returns;

  bool Empty() const { return entries.empty(); }
  /// Every address the run stops at for the profile, sorted, once each.
  std::vector<std::uint16_t> Addresses() const;
};

/// What one procedure cost the run.
struct ProcedureCost {
  /// The times it was called, or its first instruction reached by a jump
  /// from elsewhere; a jump back to it within a call is no new one.
  std::uint64_t calls = 0;
  /// The clock cycles from its first instruction on until it returned,
  /// with what it called, summed over its calls; a call that is still
  /// going on at the run's end counts until then. The calls of a
  /// procedure made while it runs already (recursion) count only once,
  /// within the outermost.
  std::uint64_t clocks = 0;
};

/// Times the procedures of ProfiledCalls from the chip's state at each of
/// their addresses (the instruction there not yet run), as a run reaches
/// them: a call starts at the procedure's first instruction and ends when
/// the instruction after its call is reached with the stack pointer back
/// where it was before the call. Those clock counts come from the
/// simulator itself, so the figures are its own; counting instructions
/// and their cycles would only restate its timing, and per-line counts
/// cannot tell whom a callee's cycles belong to. A return address reached
/// by a jump leaves the stack pointer elsewhere and ends nothing; a
/// procedure left without a return to its call (an interrupt's handler,
/// the stack set anew) ends when the stack shows it gone.
class CallProfiler {
 public:
  CallProfiler() = default;
  explicit CallProfiler(ProfiledCalls calls);

  bool Empty() const { return calls_.Empty(); }
  /// The run reached `pc` at `clocks`, with the stack pointer at `sp`;
  /// addresses that are not the profile's are passed over.
  void Reached(std::uint16_t pc, std::uint64_t clocks, std::uint8_t sp);
  /// The run ended at `clocks`: calls still going on end there.
  void Ended(std::uint64_t clocks);
  /// Per procedure, in the order of ProfiledCalls::entries.
  const std::vector<ProcedureCost>& Costs() const { return costs_; }

 private:
  struct Frame {
    std::size_t procedure;
    std::uint64_t start;
    /// The stack pointer at the procedure's first instruction: the return
    /// address is on the stack.
    std::uint8_t sp;
  };
  /// Ends the innermost call at `clocks`.
  void EndFrame(std::uint64_t clocks);
  /// Ends every call whose return address the stack no longer holds when
  /// its pointer is at `sp`.
  void EndFramesAbove(std::uint8_t sp, std::uint64_t clocks);

  ProfiledCalls calls_;
  std::vector<ProcedureCost> costs_;
  std::vector<Frame> frames_;  // the outermost first
};

}  // namespace merrow
