/*
 * Renders a Markdown file in a text browser and follows its links by hand. ShowGuide loads the
 * file, or puts a plain message in its place. A click reaches LinkClicked, which sends links
 * inside the guide to GoToHeading and others to the desktop; GoToHeading finds its target by
 * working out each heading's anchor anew.
 */
#include "ui/GuideWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include "common/FileSystem.h"
#include "ui/Appearance.h"
#include "ui/TextBridge.h"

namespace merrow {

GuideWindow::GuideWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("guideWindow");
  setWindowIcon(ApplicationIcon());
  text_ = new QTextBrowser(this);
  text_->setObjectName("guideText");
  text_->document()->setDocumentMargin(12);
  // Links are ours to follow: Qt's Markdown gives headings no anchors.
  text_->setOpenLinks(false);
  connect(text_, &QTextBrowser::anchorClicked, this, &GuideWindow::LinkClicked);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  resize(760, 640);
}

void GuideWindow::ShowGuide(const std::string& path) {
  setWindowTitle(ShownText("User Guide - " + path));
  if (FileExists(path))
    text_->setSource(QUrl::fromLocalFile(LocalText(path)), QTextDocument::MarkdownResource);
  else
    text_->setPlainText(ShownText("The user guide is not at " + path + "."));
  show();
  raise();
  activateWindow();
}

void GuideWindow::LinkClicked(const QUrl& link) {
  // A bare "#name" link has no scheme, and one resolved against the guide's path is a local file:
  // both stay in the window. One that matches no heading does nothing.
  bool in_guide = link.scheme().isEmpty() || link.isLocalFile();
  if (in_guide && link.hasFragment() && GoToHeading(link.fragment())) return;
  if (!in_guide) QDesktopServices::openUrl(link);
}

bool GuideWindow::GoToHeading(const QString& anchor) {
  for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
    // Level 0 is ordinary text. Of two headings with the same anchor, the first is taken.
    if (block.blockFormat().headingLevel() == 0 || HeadingAnchor(block.text()) != anchor) continue;
    // The heading at the top of the view, not merely somewhere in it.
    QTextCursor at(block);
    text_->setTextCursor(at);
    text_->verticalScrollBar()->setValue(
        static_cast<int>(text_->document()->documentLayout()->blockBoundingRect(block).top()));
    return true;
  }
  return false;
}

// Punctuation is dropped but each space becomes its own hyphen, so "Build & Run" gives
// "build--run".
QString GuideWindow::HeadingAnchor(const QString& heading) {
  QString anchor;
  for (QChar c : heading.trimmed().toLower()) {
    if (c.isLetterOrNumber() || c == '-' || c == '_')
      anchor += c;
    else if (c == ' ')
      anchor += '-';
  }
  return anchor;
}

}  // namespace merrow
