// The debugger type "merrow": VS Code starts `merrow-cli debug`, which
// speaks the Debug Adapter Protocol on its standard input and output; the
// launch configuration's `project` names the program to debug.
import * as path from 'path';
import * as vscode from 'vscode';
import { isProjectFile } from './project';
import { Settings } from './settings';
import { kNoProject } from './tasks';

export const kDebugType = 'merrow';

export class MerrowDebugConfigurationProvider implements vscode.DebugConfigurationProvider {
  constructor(private readonly settings: Settings) {}

  /// F5 without a launch.json gets the launch configuration that a new
  /// launch.json would hold. A configuration without a project, or with
  /// ${file} while the active editor holds no .p80 file (a listing, say),
  /// gets the project the commands would work on.
  async resolveDebugConfiguration(
    folder: vscode.WorkspaceFolder | undefined,
    config: vscode.DebugConfiguration,
  ): Promise<vscode.DebugConfiguration | undefined> {
    if (!config.type && !config.request && !config.name) {
      config.type = kDebugType;
      config.request = 'launch';
      config.name = 'Debug the Merrow program';
      config.preLaunchTask = 'merrow: build';
    }
    const activeFile = vscode.window.activeTextEditor?.document.uri.fsPath;
    const fileIsNoProject = config.project === '${file}' && !(activeFile && isProjectFile(activeFile));
    if (!config.project || fileIsNoProject) {
      config.project = await this.settings.project(folder ?? this.settings.activeFolder());
    }
    if (!config.project) {
      void vscode.window.showErrorMessage(kNoProject);
      return undefined; // the launch is cancelled
    }
    return config;
  }

  /// The project as merrow-cli debug gets it: a path from the workspace
  /// folder, and a .p80 file.
  resolveDebugConfigurationWithSubstitutedVariables(
    folder: vscode.WorkspaceFolder | undefined,
    config: vscode.DebugConfiguration,
  ): vscode.DebugConfiguration | undefined {
    const project = String(config.project);
    if (!isProjectFile(project)) {
      void vscode.window.showErrorMessage(`Merrow: the project to debug is ${project}, not a .p80 file.`);
      return undefined;
    }
    if (!path.isAbsolute(project) && folder) config.project = path.join(folder.uri.fsPath, project);
    return config;
  }
}

export class MerrowDebugAdapterFactory implements vscode.DebugAdapterDescriptorFactory {
  constructor(private readonly settings: Settings) {}

  createDebugAdapterDescriptor(session: vscode.DebugSession): vscode.DebugAdapterDescriptor {
    const project: string = session.configuration.project;
    return new vscode.DebugAdapterExecutable(this.settings.cliProgram(session.workspaceFolder), ['debug'], {
      cwd: path.dirname(project),
    });
  }
}
