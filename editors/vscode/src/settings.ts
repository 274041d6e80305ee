// What the extension reads from VS Code: its settings, the active editor
// and the workspace's files, turned into the merrow-cli program and the
// project.
import * as vscode from 'vscode';
import { cliProgram } from './cli';
import { chooseProject } from './project';

export class Settings {
  cliProgram(folder?: vscode.WorkspaceFolder): string {
    const setting = vscode.workspace.getConfiguration('merrow', folder).get<string>('cliPath');
    return cliProgram(setting, process.platform);
  }

  /// The folder of the active editor's file, else the first folder.
  activeFolder(): vscode.WorkspaceFolder | undefined {
    const active = vscode.window.activeTextEditor?.document.uri;
    const folder = active ? vscode.workspace.getWorkspaceFolder(active) : undefined;
    return folder ?? vscode.workspace.workspaceFolders?.[0];
  }

  async project(folder?: vscode.WorkspaceFolder, named?: string): Promise<string | undefined> {
    const setting = vscode.workspace.getConfiguration('merrow', folder).get<string>('project');
    const active = vscode.window.activeTextEditor?.document.uri;
    const activeInFolder =
      active && active.scheme === 'file' && (!folder || vscode.workspace.getWorkspaceFolder(active) === folder)
        ? active.fsPath
        : undefined;
    // Two are enough to know that the folder has no only one.
    const found = folder
      ? await vscode.workspace.findFiles(new vscode.RelativePattern(folder, '**/*.p80'), '**/node_modules/**', 2)
      : [];
    return chooseProject({
      named,
      setting,
      folder: folder?.uri.fsPath,
      activeFile: activeInFolder,
      folderProjects: found.map((uri) => uri.fsPath),
    });
  }
}
