// The task type "merrow": build, simulate, program and map, each a run of
// merrow-cli on the project, with the problem matcher $merrow so that the
// errors it traces to a source line land in the Problems view.
import * as path from 'path';
import * as vscode from 'vscode';
import { cliArguments, kCommands, MerrowCommand } from './cli';
import { Settings } from './settings';

export const kTaskType = 'merrow';

export interface MerrowTaskDefinition extends vscode.TaskDefinition {
  command: MerrowCommand;
  project?: string;
}

const kGroups: Record<MerrowCommand, vscode.TaskGroup | undefined> = {
  build: vscode.TaskGroup.Build,
  simulate: vscode.TaskGroup.Test,
  program: undefined,
  map: undefined,
};

/// The task for `definition`, or undefined when no project can be found
/// (the setting, the active editor and the folder's files all say none).
export async function makeTask(
  definition: MerrowTaskDefinition,
  scope: vscode.WorkspaceFolder | vscode.TaskScope,
  settings: Settings,
): Promise<vscode.Task | undefined> {
  const folder = typeof scope === 'object' ? scope : undefined;
  const project = await settings.project(folder, definition.project);
  if (project === undefined) return undefined;
  const execution = new vscode.ProcessExecution(
    settings.cliProgram(folder),
    cliArguments(definition.command, project),
    { cwd: path.dirname(project) },
  );
  const task = new vscode.Task(definition, scope, definition.command, kTaskType, execution, '$merrow');
  task.group = kGroups[definition.command];
  task.presentationOptions = { reveal: vscode.TaskRevealKind.Always, clear: true };
  return task;
}

export class MerrowTaskProvider implements vscode.TaskProvider {
  constructor(private readonly settings: Settings) {}

  async provideTasks(): Promise<vscode.Task[]> {
    const folders = vscode.workspace.workspaceFolders ?? [];
    const tasks: vscode.Task[] = [];
    for (const folder of folders) {
      for (const command of kCommands) {
        const task = await makeTask({ type: kTaskType, command }, folder, this.settings);
        if (task) tasks.push(task);
      }
    }
    return tasks;
  }

  async resolveTask(task: vscode.Task): Promise<vscode.Task | undefined> {
    const definition = task.definition as MerrowTaskDefinition;
    if (!kCommands.includes(definition.command)) return undefined;
    const scope = task.scope ?? vscode.TaskScope.Workspace;
    const made = await makeTask(definition, scope, this.settings);
    if (made) made.name = task.name;
    return made;
  }
}

/// Runs the task for `command` and waits for its end; its exit status, or
/// undefined when it could not start.
export async function runTask(command: MerrowCommand, settings: Settings): Promise<number | undefined> {
  const folder = settings.activeFolder();
  const task = await makeTask({ type: kTaskType, command }, folder ?? vscode.TaskScope.Workspace, settings);
  if (!task) {
    void vscode.window.showErrorMessage(kNoProject);
    return undefined;
  }
  const execution = await vscode.tasks.executeTask(task);
  return new Promise((resolve) => {
    const listener = vscode.tasks.onDidEndTaskProcess((ended) => {
      if (ended.execution !== execution) return;
      listener.dispose();
      resolve(ended.exitCode);
    });
  });
}

export const kNoProject =
  'Merrow: no project to work on. Open a .p80 file, or set merrow.project to the project of this folder.';
