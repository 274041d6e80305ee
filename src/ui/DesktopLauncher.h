#pragma once

#include <QObject>

#include "tools/LaunchFile.h"

namespace merrow {

/// The window's launcher: starts programs as LaunchFile does, and opens a
/// document with the desktop's opener while watching it, so that a file no
/// program opens (the opener exits non-zero) is named in the log.
class DesktopLauncher : public QObject, public Launcher {
 public:
  explicit DesktopLauncher(QObject* parent = nullptr) : QObject(parent) {}

  /// When `log` is a QObject (the window's log), the opener lives no
  /// longer than it.
  void Launch(const LaunchRequest& request, ProcessingLog& log) override;
  /// Knows when nothing opened the document: the opener is not installed,
  /// cannot start, or exits non-zero.
  void LaunchDocument(const LaunchRequest& request, ProcessingLog& log,
                      const std::function<void()>& not_opened) override;
};

}  // namespace merrow
