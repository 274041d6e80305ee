#include "simulator/CallProfile.h"

#include <algorithm>

namespace merrow {
namespace {

/// The bytes a call pushes: its return address.
constexpr int kReturnAddressBytes = 2;

}  // namespace

std::vector<std::uint16_t> ProfiledCalls::Addresses() const {
  std::vector<std::uint16_t> addresses = entries;
  for (const auto& [address, procedure] : returns) addresses.push_back(address);
  std::sort(addresses.begin(), addresses.end());
  addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  return addresses;
}

CallProfiler::CallProfiler(ProfiledCalls calls)
    : calls_(std::move(calls)), costs_(calls_.entries.size()) {}

void CallProfiler::EndFrame(std::uint64_t clocks) {
  Frame frame = frames_.back();
  frames_.pop_back();
  bool outermost = std::none_of(frames_.begin(), frames_.end(), [&](const Frame& outer) {
    return outer.procedure == frame.procedure;
  });
  if (outermost && clocks >= frame.start) costs_[frame.procedure].clocks += clocks - frame.start;
}

void CallProfiler::EndFramesAbove(std::uint8_t sp, std::uint64_t clocks) {
  while (!frames_.empty() && frames_.back().sp > sp) EndFrame(clocks);
}

void CallProfiler::Reached(std::uint16_t pc, std::uint64_t clocks, std::uint8_t sp) {
  // A return first: a procedure's first instruction may follow a call.
  for (const auto& [address, procedure] : calls_.returns) {
    if (address != pc) continue;
    int before_return = sp + kReturnAddressBytes;
    if (before_return > 0xFF) continue;
    EndFramesAbove(static_cast<std::uint8_t>(before_return), clocks);
    if (!frames_.empty() && frames_.back().procedure == procedure &&
        frames_.back().sp == before_return)
      EndFrame(clocks);
  }
  for (std::size_t procedure = 0; procedure < calls_.entries.size(); ++procedure) {
    if (calls_.entries[procedure] != pc) continue;
    // A jump back to the first instruction within the same call (a loop
    // that begins there) leaves the stack where the call found it.
    if (!frames_.empty() && frames_.back().procedure == procedure && frames_.back().sp == sp)
      continue;
    // A call pushes above whatever still runs; anything at or above this
    // stack pointer is over.
    EndFramesAbove(sp == 0 ? 0 : static_cast<std::uint8_t>(sp - 1), clocks);
    ++costs_[procedure].calls;
    frames_.push_back({procedure, clocks, sp});
  }
}

void CallProfiler::Ended(std::uint64_t clocks) {
  while (!frames_.empty()) EndFrame(clocks);
}

}  // namespace merrow
