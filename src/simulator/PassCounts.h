#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merrow {

/// A breakpoint as s51's "info breakpoints" lists it: the passes that
/// stop it ("Hit") and those still to go before the next stop ("Cnt").
struct ListedBreakpoint {
  std::uint64_t hit = 0;
  std::uint64_t left = 0;
};

/// Reads the breakpoint table of "info breakpoints" in `console` ("1
/// fetch      keep 99999 99996 0x000007 true  ..."): address to its
/// breakpoint. Nothing when the table's heading is not there.
std::optional<std::map<std::uint32_t, ListedBreakpoint>> ReadBreakpointTable(
    std::string_view console);

/// Counts how often the program passes a set of code addresses, without
/// stopping it more than now and then: a breakpoint on each with the
/// largest pass count s51 takes (kPassesPerStop) stops the run only at
/// that many passes, and s51 then arms it again for as many. Stepping
/// passes a breakpoint over in two places, which this counts itself: the
/// first instruction of a step is not checked, so a step that ends at a
/// counted address without stopping there leaves its next pass unseen;
/// a stop there has counted the pass already. Addresses where another
/// piece stops the run at every pass have a breakpoint without a count;
/// their passes are the stops and the unseen passes alone.
class PassCounter {
 public:
  /// The largest pass count s51's "break" takes.
  static constexpr std::uint64_t kPassesPerStop = 99'999;

  PassCounter() = default;
  /// Counts the passes at `addresses`; those in `ending_jumps`, which the
  /// run stops at anyway, are left to the run's end. At `every_pass` the
  /// breakpoint stops each pass; they are counted too.
  PassCounter(std::vector<std::uint16_t> addresses, const std::vector<std::uint16_t>& ending_jumps,
              const std::vector<std::uint16_t>& every_pass = {});

  bool Empty() const { return addresses_.empty(); }
  /// The breakpoints for the command file.
  std::string BreakCommands() const;
  /// A step ended at `pc`: stopped by a breakpoint when `breakpoint`, and
  /// the run goes on from there when `goes_on`.
  void StepEnded(std::uint32_t pc, bool breakpoint, bool goes_on);
  /// The question to ask at the run's end.
  static std::string Question() { return "info breakpoints\n"; }
  /// The passes at each counted address, from the answer's `table`; an
  /// ending jump that ended the run at `end` (else nothing) counts once.
  std::map<std::uint16_t, std::uint64_t> Counts(
      const std::map<std::uint32_t, ListedBreakpoint>& table,
      std::optional<std::uint16_t> end) const;

 private:
  bool EveryPass(std::uint16_t address) const;

  std::vector<std::uint16_t> addresses_;     // sorted, with breakpoints
  std::vector<std::uint16_t> ending_jumps_;  // sorted, counted at the end
  std::vector<std::uint16_t> every_pass_;    // sorted, among addresses_
  /// Per address: the stops there, and the passes no breakpoint saw.
  std::map<std::uint16_t, std::uint64_t> stops_;
  std::map<std::uint16_t, std::uint64_t> unseen_;
};

}  // namespace merrow
