#include "ui/MainWindow.h"

#include <QMenuBar>

#include "postprocess/PostProcess.h"
#include "preprocess/PreProcess.h"
#include "ui/AboutBox.h"
#include "ui/Appearance.h"
#include "ui/CompilerOptionsDialog.h"
#include "ui/TextBridge.h"

namespace merrow {
namespace {

constexpr const char* kCompilerCaption = "Compiler : ";
constexpr const char* kAssemblerCaption = "Assembler : ";
constexpr const char* kProjectCaption = "Project : ";

// The client area the controls were laid out in, at 96 dpi.
constexpr int kClientWidth = 528;
constexpr int kClientHeight = 375;

/// The work-flow buttons are all 33 pixels high.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, int left, int top,
                    int width) {
  return PlaceButton(parent, name, caption, left, top, width, 33);
}

DoubleClickLabel* PathLabel(QWidget* parent, const char* name, int top, const char* hint) {
  auto* label = Place<DoubleClickLabel>(parent, name, 92, top, 0, 13);
  label->setToolTip(hint);
  return label;
}

}  // namespace

MainWindow::MainWindow(FileOpenDialog& open_dialog, Launcher& launcher, Boxes& boxes)
    : OpenDialog1(open_dialog), launcher_(launcher), boxes_(boxes) {
  CreateControls();
  CreateMenu();
  SetTabOrder();
  ConnectHandlers();
  Guarded(boxes_, [this] { FormCreate(); });
}

void MainWindow::AttachDialogs(CompilerOptionsDialog& options_dialog, AboutBox& about_box) {
  options_dialog_ = &options_dialog;
  about_box_ = &about_box;
}

void MainWindow::CreateControls() {
  setObjectName("Form1");
  setWindowTitle(kProgramTitle);
  setWindowIcon(ApplicationIcon());
  setFont(DesignFont());
  auto* client = new QWidget(this);
  setCentralWidget(client);

  Bevel1 = Place<QFrame>(client, "Bevel1", 0, 0, 513, 2);
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  btnPreProcess = Button(client, "btnPreProcess", "&Pre-Process", 4, 16, 77);
  btnCompile = Button(client, "btnCompile", "&Compile", 4, 60, 77);
  btnViewl51 = Button(client, "btnViewl51", "V&iew Listing", 100, 60, 69);
  btnPostProcess = Button(client, "btnPostProcess", "P&ost-Process", 4, 104, 77);
  btnAssemble = Button(client, "btnAssemble", "&Assemble", 4, 148, 77);
  btnViewa51 = Button(client, "btnViewa51", "&View Listing", 100, 148, 73);
  btnLink = Button(client, "btnLink", "Link etc.", 4, 192, 77);
  btnLink->setToolTip("Executes <project>.bat in the project directory");
  btnEdit = Button(client, "btnEdit", "&Edit Project", 4, 328, 73);

  GroupBox1 = Place<QGroupBox>(client, "GroupBox1", 180, 4, 329, 277);
  GroupBox1->setTitle("Processing Information");
  ListBox1 = Place<QListView>(GroupBox1, "ListBox1", 12, 16, 305, 249);
  log_ = new LogModel(this);
  ListBox1->setModel(log_);
  ListBox1->setItemDelegate(new FixedRowDelegate(13, ListBox1));
  ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The latest line is the one to see after an operation.
  connect(log_, &QAbstractItemModel::rowsInserted, ListBox1, &QAbstractItemView::scrollToBottom);

  lblCpath =
      PathLabel(client, "lblCpath", 308, "Pathname of tandor compiler, double click to change");
  lblApath =
      PathLabel(client, "lblApath", 328, "Pathname of Asm51 assembler, double click to change.");
  lblProject =
      PathLabel(client, "lblProject", 348, "Project file, double click to select your project");

  move(146, 89);
}

void MainWindow::CreateMenu() {
  QMenu* file_menu = menuBar()->addMenu("&File");
  Exit1 = file_menu->addAction("E&xit");
  Exit1->setObjectName("Exit1");
  QMenu* help_menu = menuBar()->addMenu("&Help");
  About1 = help_menu->addAction("About");
  About1->setObjectName("About1");
  resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

void MainWindow::SetTabOrder() {
  QWidget* order[] = {btnPreProcess, btnPostProcess, btnCompile, btnAssemble, btnEdit,
                      btnViewl51,    btnViewa51,     btnLink,    ListBox1};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

template <typename Sender, typename Signal>
void MainWindow::Handle(Sender* sender, Signal signal, void (MainWindow::*handler)()) {
  connect(sender, signal, this, GuardedSlot(boxes_, [this, handler] { (this->*handler)(); }));
}

void MainWindow::ConnectHandlers() {
  Handle(btnPreProcess, &QPushButton::clicked, &MainWindow::btnPreProcessClick);
  Handle(btnCompile, &QPushButton::clicked, &MainWindow::btnCompileClick);
  Handle(btnViewl51, &QPushButton::clicked, &MainWindow::btnViewl51Click);
  Handle(btnPostProcess, &QPushButton::clicked, &MainWindow::btnPostProcessClick);
  Handle(btnAssemble, &QPushButton::clicked, &MainWindow::btnAssembleClick);
  Handle(btnViewa51, &QPushButton::clicked, &MainWindow::btnViewa51Click);
  Handle(btnLink, &QPushButton::clicked, &MainWindow::btnLinkClick);
  Handle(btnEdit, &QPushButton::clicked, &MainWindow::btnEditClick);
  Handle(lblCpath, &DoubleClickLabel::doubleClicked, &MainWindow::lblCpathDblClick);
  Handle(lblApath, &DoubleClickLabel::doubleClicked, &MainWindow::lblApathDblClick);
  Handle(lblProject, &DoubleClickLabel::doubleClicked, &MainWindow::lblProjectDblClick);
  Handle(Exit1, &QAction::triggered, &MainWindow::Exit1Click);
  Handle(About1, &QAction::triggered, &MainWindow::About1Click);
}

void MainWindow::FormCreate() {
  compiler_path_ = settings_.Read(keys::kCompilerPath);
  ShowPath(lblCpath, kCompilerCaption, compiler_path_);
  assembler_path_ = settings_.Read(keys::kAssemblerPath);
  ShowPath(lblApath, kAssemblerCaption, assembler_path_);
  project_path_ = settings_.Read(keys::kProjectPath);
  ShowPath(lblProject, kProjectCaption, project_path_);
}

void MainWindow::ShowPath(DoubleClickLabel* label, const char* caption, const std::string& path) {
  label->setText(ShownText(caption + path));
  label->adjustSize();
}

void MainWindow::ChooseFile(const char* filter, const SettingKey& key, std::string& path,
                            DoubleClickLabel* label, const char* caption) {
  std::optional<std::string> chosen = OpenDialog1.Execute(filter);
  if (chosen) TakeChoice(*chosen, key, path, label, caption);
}

void MainWindow::TakeChoice(const std::string& chosen, const SettingKey& key, std::string& path,
                            DoubleClickLabel* label, const char* caption) {
  settings_.Write(key, chosen);
  path = chosen;
  ShowPath(label, caption, path);
}

void MainWindow::OpenProject(const std::string& path) {
  TakeChoice(path, keys::kProjectPath, project_path_, lblProject, kProjectCaption);
}

void MainWindow::ChooseCompiler() {
  ChooseFile("Tandor compiler .exe file|*.exe", keys::kCompilerPath, compiler_path_, lblCpath,
             kCompilerCaption);
}

void MainWindow::lblProjectDblClick() {
  ChooseFile("Merrow Project file|*.p80", keys::kProjectPath, project_path_, lblProject,
             kProjectCaption);
}

void MainWindow::lblApathDblClick() {
  ChooseFile("ASM51 assembler .exe file|*.exe", keys::kAssemblerPath, assembler_path_, lblApath,
             kAssemblerCaption);
}

void MainWindow::lblCpathDblClick() {
  if (!options_dialog_) return;
  // Not modal: the main window stays usable; a second double-click only
  // brings the one dialog to the front.
  options_dialog_->show();
  options_dialog_->raise();
  options_dialog_->activateWindow();
}

void MainWindow::btnPreProcessClick() { PreProcess(project_path_, state_, *log_, boxes_, clock_); }

void MainWindow::btnPostProcessClick() { PostProcess(project_path_, state_, *log_, boxes_); }

void MainWindow::Launch(const ToolLaunch& launch) {
  if (launch.Refused())
    boxes_.ShowMessage(launch.message);
  else
    launcher_.Launch(launch.request, *log_);
}

void MainWindow::btnCompileClick() {
  // The options as the dialog shows them now, saved or not.
  CompilerOptions options = options_dialog_ ? options_dialog_->Options() : CompilerOptions{};
  Launch(CompileLaunch(compiler_path_, project_path_, options));
}

void MainWindow::btnAssembleClick() { Launch(AssembleLaunch(assembler_path_, project_path_)); }

void MainWindow::btnLinkClick() { Launch(LinkLaunch(project_path_)); }

void MainWindow::btnViewl51Click() {
  launcher_.Launch(ViewCompilerListingRequest(project_path_), *log_);
}

void MainWindow::btnViewa51Click() {
  launcher_.Launch(ViewAssemblerListingRequest(project_path_), *log_);
}

void MainWindow::btnEditClick() { launcher_.Launch(EditProjectRequest(project_path_), *log_); }

void MainWindow::Exit1Click() { close(); }

void MainWindow::About1Click() {
  if (!about_box_) return;
  CentreOnScreen(*about_box_);
  about_box_->show();
  about_box_->raise();
  about_box_->activateWindow();
}

}  // namespace merrow
