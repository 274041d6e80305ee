// Merrow in VS Code: the tasks, the commands and the debugger over
// merrow-cli. The language, the grammar and the problem matcher are in
// package.json alone.
import * as path from 'path';
import { execFile } from 'child_process';
import * as vscode from 'vscode';
import { cliArguments, MerrowCommand } from './cli';
import { kDebugType, MerrowDebugAdapterFactory, MerrowDebugConfigurationProvider } from './debug';
import { Settings } from './settings';
import { kNoProject, kTaskType, MerrowTaskProvider, runTask } from './tasks';

export function activate(context: vscode.ExtensionContext): void {
  const settings = new Settings();
  const taskCommand = (command: MerrowCommand) => () => runTask(command, settings);
  context.subscriptions.push(
    vscode.tasks.registerTaskProvider(kTaskType, new MerrowTaskProvider(settings)),
    vscode.commands.registerCommand('merrow.build', taskCommand('build')),
    vscode.commands.registerCommand('merrow.simulate', taskCommand('simulate')),
    vscode.commands.registerCommand('merrow.programChip', taskCommand('program')),
    vscode.commands.registerCommand('merrow.memoryMap', () => showMemoryMap(settings)),
    vscode.debug.registerDebugConfigurationProvider(kDebugType, new MerrowDebugConfigurationProvider(settings)),
    vscode.debug.registerDebugAdapterDescriptorFactory(kDebugType, new MerrowDebugAdapterFactory(settings)),
  );
}

export function deactivate(): void {}

/// The memory map as merrow-cli prints it, in a new editor beside the
/// source; its problems (code over the strings, a program too big for the
/// chip) are in the text and, when there are any, in a warning too.
async function showMemoryMap(settings: Settings): Promise<void> {
  const folder = settings.activeFolder();
  const project = await settings.project(folder);
  if (!project) {
    void vscode.window.showErrorMessage(kNoProject);
    return;
  }
  const program = settings.cliProgram(folder);
  execFile(program, cliArguments('map', project), { cwd: path.dirname(project) }, async (error, stdout, stderr) => {
    const started = !error || typeof error.code === 'number';
    if (!started) {
      void vscode.window.showErrorMessage(`Merrow: ${program} could not be started (${error?.message}). Set merrow.cliPath.`);
      return;
    }
    const text = stdout + (stderr ? `\n${stderr}` : '');
    const document = await vscode.workspace.openTextDocument({ content: text, language: 'plaintext' });
    await vscode.window.showTextDocument(document, { viewColumn: vscode.ViewColumn.Beside, preview: true });
    if (error) void vscode.window.showWarningMessage(`Merrow: the memory map of ${path.basename(project)} has problems.`);
  });
}
