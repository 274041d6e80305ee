// Where merrow-cli is, and the command lines the extension gives it.
import * as path from 'path';

/// The commands of merrow-cli that the tasks and the commands run.
export type MerrowCommand = 'build' | 'simulate' | 'program' | 'map';

export const kCommands: readonly MerrowCommand[] = ['build', 'simulate', 'program', 'map'];

/// The program to start: the merrow.cliPath setting when it is set, else
/// the bare name, which the system looks up on PATH.
export function cliProgram(setting: string | undefined, platform: NodeJS.Platform): string {
  const configured = (setting ?? '').trim();
  if (configured !== '') return configured;
  return platform === 'win32' ? 'merrow-cli.exe' : 'merrow-cli';
}

/// merrow-cli's arguments for `command` on `project`, each a whole
/// argument (no shell in between). merrow-cli takes options before and
/// after the command word, so a project whose name begins with "-" is given
/// as ./NAME, which it cannot take for an option.
export function cliArguments(command: MerrowCommand, project: string): string[] {
  const safe = project.startsWith('-') ? `.${path.sep}${project}` : project;
  return [command, safe];
}
