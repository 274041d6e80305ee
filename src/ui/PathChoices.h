#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "settings/Settings.h"

class QMenu;

namespace merrow {

class Boxes;
class DoubleClickLabel;
class FileOpenDialog;

/// The three paths the main window works with (the compiler, the
/// assembler, the project), each stored at once when it is chosen and shown
/// on its label, and the recent projects in their menu.
class PathChoices : public QObject {
 public:
  enum Which { kCompiler, kAssembler, kProject };

  /// `settings`, `dialog` and `boxes` must outlive it.
  PathChoices(Settings& settings, FileOpenDialog& dialog, Boxes& boxes, QObject* parent);

  /// Where the paths show: a label each, and the menu of recent projects.
  void ShowOn(DoubleClickLabel* compiler, DoubleClickLabel* assembler, DoubleClickLabel* project,
              QMenu* recent);
  /// Told once another project has been chosen.
  void OnProjectSwitched(std::function<void()> switched) { switched_ = std::move(switched); }

  /// Reads the three paths from the settings store and shows them.
  void Load();
  const std::string& Path(Which which) const { return paths_[which]; }

  /// Asks for `which` with the file-open dialog, which starts at what is
  /// chosen now; a confirmed choice is taken (Take).
  void Choose(Which which);
  /// Stores `chosen` under its key first, then takes it and shows it; a
  /// project goes first among the recent ones. A name with a line break is
  /// refused with a message. Raises a refused settings write; the path and
  /// the label then stay as they were.
  void Take(Which which, const std::string& chosen);

 private:
  void ShowPath(Which which);
  void ShowRecentProjects();

  Settings& settings_;
  FileOpenDialog& dialog_;
  Boxes& boxes_;
  std::array<std::string, 3> paths_;
  std::array<DoubleClickLabel*, 3> labels_{};
  QMenu* recent_menu_ = nullptr;
  std::function<void()> switched_;
};

}  // namespace merrow
