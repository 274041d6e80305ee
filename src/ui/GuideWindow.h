#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <string>

namespace merrow {

/// The user guide in a window of the program's own, for a desktop that has
/// no program to show Markdown: the guide's text as Qt renders Markdown,
/// with its pictures, its contents' links going to their headings, and
/// links to the web opened by the desktop.
class GuideWindow : public QWidget {
 public:
  explicit GuideWindow(QWidget* parent);

  /// Shows the guide at `path` and brings the window to the front.
  void ShowGuide(const std::string& path);

  /// The heading's anchor as Markdown links name it: "Try it in the
  /// simulator" is "try-it-in-the-simulator".
  static QString HeadingAnchor(const QString& heading);

 private:
  void LinkClicked(const QUrl& link);
  /// Scrolls to the heading whose anchor is `anchor`; false when none is.
  bool GoToHeading(const QString& anchor);

  QTextBrowser* text_ = nullptr;
};

}  // namespace merrow
