#include "preprocess/PreProcess.h"

#include <memory>

#include "common/Failure.h"
#include "common/FileSystem.h"
#include "common/TextReader.h"
#include "common/TextWriter.h"
#include "preprocess/PreProcessRun.h"
#include "project/ProjectFiles.h"
#include "project/ToolChain.h"

namespace merrow {
namespace {

/// The run's output files, created in the order the run needs them.
class FileOutputs : public PreProcessOutputs {
 public:
  explicit FileOutputs(const ProjectFiles& files)
      : compiler_source_(files.Path(ext::kCompilerSource)),
        string_data_(files.Path(ext::kStringData)),
        inline_path_(files.Path(ext::kInlineAsm)) {}

  LineSink& CompilerSource() override { return compiler_source_; }
  LineSink& StringData() override { return string_data_; }
  LineSink& CreateInlineAssembler() override {
    inline_asm_ = std::make_unique<TextWriter>(inline_path_);
    return *inline_asm_;
  }
  LineSink& InlineAssembler() override { return *inline_asm_; }

  /// Closes in the run's order: compiler source, string data, inline
  /// assembler; then, with everything written, each takes the place of the
  /// old file in the same order.
  void CloseAndReplace() {
    compiler_source_.Close();
    string_data_.Close();
    if (inline_asm_) inline_asm_->Close();
    compiler_source_.Replace();
    string_data_.Replace();
    if (inline_asm_) inline_asm_->Replace();
  }

 private:
  TextWriter compiler_source_;
  TextWriter string_data_;
  std::string inline_path_;
  std::unique_ptr<TextWriter> inline_asm_;
};

/// Outputs that go nowhere, for a scan that only collects the run state.
class NullOutputs : public PreProcessOutputs {
 public:
  LineSink& CompilerSource() override { return sink_; }
  LineSink& StringData() override { return sink_; }
  LineSink& CreateInlineAssembler() override { return sink_; }
  LineSink& InlineAssembler() override { return sink_; }

 private:
  NullLineSink sink_;
};

}  // namespace

bool PreProcess(const std::string& project_path, RunState& state, ProcessingLog& log,
                MessageSink& messages, Clock& clock) {
  log.Clear();
  state.Project.clear();
  if (!FileExists(project_path)) {
    messages.ShowMessage(kProjectNotFoundMessage);
    return false;
  }
  ProjectFiles files(project_path);
  if (auto refused =
          files.OutputRefusal({ext::kCompilerSource, ext::kStringData, ext::kInlineAsm})) {
    messages.ShowMessage(*refused);
    return false;
  }
  state.ProcNames.emplace();
  TextReader source(project_path);
  FileOutputs outputs(files);
  PreProcessRun(source, outputs, state, log, clock).Run();
  source.Close();
  outputs.CloseAndReplace();
  state.Project = project_path;
  return true;
}

void ScanRunState(const std::string& project_path, RunState& state) {
  state.Project = project_path;
  state.ProcNames.emplace();
  state.StringsDone = false;
  state.IlaMade = false;
  state.StringsStart = state.StringsEnd = 0;
  if (!FileExists(project_path)) return;
  NullOutputs outputs;
  NullLog log;
  FixedClock clock("", "");
  try {
    TextReader source(project_path);
    PreProcessRun(source, outputs, state, log, clock).Run();
  } catch (const Failure&) {
    // A run would have ended here too; what was found so far stays.
  }
}

}  // namespace merrow
