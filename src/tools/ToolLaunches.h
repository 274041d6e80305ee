#pragma once

#include <optional>
#include <string>
#include <utility>

#include "project/ToolChain.h"
#include "tools/LaunchFile.h"

namespace merrow {

/// What one of the tool buttons does: with a `message`, the check before
/// the start failed and nothing is started; otherwise `request` is what to
/// start. The front ends decide how to show the message and how to start
/// the request (detached in the window, waited for on the command line).
struct ToolLaunch {
  std::optional<std::string> message;
  LaunchRequest request;

  bool Refused() const { return message.has_value(); }
};

/// A launch whose check failed, with the message that says why.
inline ToolLaunch RefusedLaunch(std::string message) { return {std::move(message), {}}; }
/// A launch that starts `request`.
inline ToolLaunch ReadyLaunch(LaunchRequest request) { return {std::nullopt, std::move(request)}; }

inline constexpr const char* kCompilerNotFoundMessage =
    "Pascal Compiler .exe file not found! - Double click on the compiler label to locate it.";
inline constexpr const char* kAssemblerNotFoundMessage =
    "8051 Assembler .exe file not found! - double click assembler label to locate.";

/// The message for a tool at `path` that is neither a program this system
/// runs nor a Windows program: it is not opened as a document.
std::string NotAProgramMessage(const std::string& path);

/// The message for a link batch missing at `batch_path`.
std::string LinkBatchNotFoundMessage(const std::string& batch_path);

/// The compiler on the project's compiler source, in the project's
/// directory, with `options` as they stand now.
ToolLaunch CompileLaunch(const std::string& compiler_path, const std::string& project_path,
                         const CompilerOptions& options);

/// The assembler on the project's final assembler source.
ToolLaunch AssembleLaunch(const std::string& assembler_path, const std::string& project_path);

/// The project's own link batch, given its bare name as its one parameter.
ToolLaunch LinkLaunch(const std::string& project_path);

/// The compiler listing, opened with its associated program; not checked.
LaunchRequest ViewCompilerListingRequest(const std::string& project_path);

/// The assembler listing, opened with its associated program; not checked.
LaunchRequest ViewAssemblerListingRequest(const std::string& project_path);

/// The project source, opened in its editor; not checked.
LaunchRequest EditProjectRequest(const std::string& project_path);

}  // namespace merrow
