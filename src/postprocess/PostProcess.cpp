#include "postprocess/PostProcess.h"

#include <optional>

#include "common/Failure.h"
#include "common/FileSystem.h"
#include "common/TextReader.h"
#include "common/TextWriter.h"
#include "postprocess/PostProcessRun.h"
#include "project/ProjectFiles.h"
#include "project/ToolChain.h"

namespace merrow {
namespace {

/// The refusal when the compiler output is older than the compiler source:
/// a failed or unfinished compile would be merged with the new string data.
/// Equal times pass, as do missing files (the readers report those).
std::optional<std::string> StaleCompilerOutput(const ProjectFiles& files) {
  auto output = ModificationTime(files.Path(ext::kCompilerOutput));
  auto source = ModificationTime(files.Path(ext::kCompilerSource));
  if (!output || !source || *output >= *source) return std::nullopt;
  return files.BareName(ext::kCompilerOutput) + " is older than " +
         files.BareName(ext::kCompilerSource) + ": compile the project first";
}

}  // namespace

void PostProcess(const std::string& project_path, RunState& state, ProcessingLog& log,
                 MessageSink& messages) {
  ProjectFiles files(project_path);
  if (auto refused = files.OutputRefusal({ext::kFinalSource})) {
    messages.ShowMessage(*refused);
    return;
  }
  if (auto stale = StaleCompilerOutput(files)) {
    messages.ShowMessage(*stale);
    return;
  }
  // Opened in this order, so that a missing input fails before the final
  // source is created.
  TextReader compiler_output(files.Path(ext::kCompilerOutput));
  TextReader string_data(files.Path(ext::kStringData));
  std::optional<TextReader> inline_assembler;
  if (state.IlaMade) inline_assembler.emplace(files.Path(ext::kInlineAsm));
  TextWriter final_source(files.Path(ext::kFinalSource));

  PostProcessRun run(
      {compiler_output, string_data, inline_assembler ? &*inline_assembler : nullptr, final_source},
      state, log);
  run.Run();

  compiler_output.Close();
  string_data.Close();
  final_source.Close();
  if (inline_assembler) inline_assembler->Close();
  final_source.Replace();
  state.ProcNames.reset();

  // Without an END line the strings never reached the final source; the
  // program would lose them silently.
  if (!run.SawEndLine()) log.Append(kNoEndLineError);
}

void ScanFinalSource(const std::string& project_path, RunState& state) {
  ProjectFiles files(project_path);
  try {
    TextReader compiler_output(files.Path(ext::kCompilerOutput));
    TextReader string_data(files.Path(ext::kStringData));
    std::optional<TextReader> inline_assembler;
    if (state.IlaMade) inline_assembler.emplace(files.Path(ext::kInlineAsm));
    NullLineSink final_source;
    NullLog log;
    PostProcessRun({compiler_output, string_data, inline_assembler ? &*inline_assembler : nullptr,
                    final_source},
                   state, log)
        .Run();
  } catch (const Failure&) {
    state.Map.final_source = {};
  }
}

}  // namespace merrow
