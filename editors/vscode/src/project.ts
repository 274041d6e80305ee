// Which project (NAME.p80) a command, a task or a launch works on.
import * as path from 'path';

export const kProjectExtension = '.p80';

export function isProjectFile(file: string): boolean {
  return path.extname(file).toLowerCase() === kProjectExtension;
}

/// The project, in this order: the one a task or launch names, the
/// merrow.project setting (relative to the workspace folder), the .p80 file
/// in the active editor, the workspace folder's only .p80 file. None of
/// them: undefined, and the caller says so.
export function chooseProject(choices: {
  named?: string;
  setting?: string;
  folder?: string;
  activeFile?: string;
  folderProjects: string[];
}): string | undefined {
  const inFolder = (file: string) =>
    choices.folder && !path.isAbsolute(file) ? path.join(choices.folder, file) : file;
  if (choices.named && choices.named.trim() !== '') return inFolder(choices.named.trim());
  if (choices.setting && choices.setting.trim() !== '') return inFolder(choices.setting.trim());
  if (choices.activeFile && isProjectFile(choices.activeFile)) return choices.activeFile;
  if (choices.folderProjects.length === 1) return choices.folderProjects[0];
  return undefined;
}
