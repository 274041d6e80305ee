#include "ui/PathChoices.h"

#include <QAction>
#include <QMenu>
#include <optional>
#include <vector>

#include "settings/RecentProjects.h"
#include "ui/Boxes.h"
#include "ui/DoubleClickLabel.h"
#include "ui/FileOpenDialog.h"
#include "ui/TextBridge.h"

namespace merrow {
namespace {

/// How each path is asked for and shown.
struct Choice {
  const char* title;   // the file dialog's
  const char* filter;  // the file dialog's
  const SettingKey& key;
  const char* caption;  // before the path on its label
};

// The compiler and the assembler may be native programs or Windows ones;
// on Linux native ones come first.
const Choice kChoices[] = {
    {"Compiler Location", "Programs (all files)|*|Tandor compiler .exe file|*.exe",
     keys::kCompilerPath, "Compiler : "},
    {"Assembler Location", "Programs (all files)|*|ASM51 assembler .exe file|*.exe",
     keys::kAssemblerPath, "Assembler : "},
    {"Open Project", "Merrow Project file|*.p80", keys::kProjectPath, "Project : "},
};

/// The message that refuses a chosen file whose name the settings file
/// cannot keep.
std::string LineBreakInNameMessage(const std::string& path) {
  return "The name " + path +
         " holds a line break, which the settings file cannot keep - rename the file.";
}

}  // namespace

PathChoices::PathChoices(Settings& settings, FileOpenDialog& dialog, Boxes& boxes, QObject* parent)
    : QObject(parent), settings_(settings), dialog_(dialog), boxes_(boxes) {}

void PathChoices::ShowOn(DoubleClickLabel* compiler, DoubleClickLabel* assembler,
                         DoubleClickLabel* project, QMenu* recent) {
  labels_ = {compiler, assembler, project};
  recent_menu_ = recent;
}

void PathChoices::Load() {
  for (Which which : {kCompiler, kAssembler, kProject}) {
    paths_[which] = settings_.Read(kChoices[which].key);
    ShowPath(which);
  }
  ShowRecentProjects();
}

void PathChoices::Choose(Which which) {
  const Choice& choice = kChoices[which];
  // The dialog starts at what is chosen now: its folder, its name.
  std::string start = IsPlaceholder(choice.key, paths_[which]) ? "" : paths_[which];
  std::optional<std::string> chosen = dialog_.Execute({choice.title, choice.filter, start});
  if (chosen) Take(which, *chosen);
}

void PathChoices::Take(Which which, const std::string& chosen) {
  // A line break would end the settings file's line inside the name.
  if (chosen.find_first_of("\r\n") != std::string::npos) {
    boxes_.ShowMessage(LineBreakInNameMessage(chosen));
    return;
  }
  settings_.Write(kChoices[which].key, chosen);
  const std::string before = paths_[which];
  paths_[which] = chosen;
  ShowPath(which);
  if (which != kProject) return;
  RememberRecentProject(settings_, chosen);
  ShowRecentProjects();
  if (chosen != before && switched_) switched_();
}

void PathChoices::ShowPath(Which which) {
  if (labels_[which]) labels_[which]->setText(ShownText(kChoices[which].caption + paths_[which]));
}

void PathChoices::ShowRecentProjects() {
  if (!recent_menu_) return;
  recent_menu_->clear();
  std::vector<std::string> recent = RecentProjects(settings_);
  recent_menu_->setEnabled(!recent.empty());
  for (size_t i = 0; i < recent.size(); ++i) {
    // "&1 /home/ann/demo.p80": the number is the key; an "&" of the path is no key.
    QString path = ShownText(recent[i]).replace("&", "&&");
    QAction* action = recent_menu_->addAction("&" + QString::number(i + 1) + " " + path);
    action->setObjectName("recentProject" + QString::number(i + 1));
    const std::string project = recent[i];
    connect(action, &QAction::triggered, this,
            GuardedSlot(boxes_, [this, project] { Take(kProject, project); }));
  }
}

}  // namespace merrow
