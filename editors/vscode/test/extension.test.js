// The compiled extension under Node, with a stand-in for the editor's API
// (VS Code itself cannot run here): activation registers the commands, the
// task provider and the debugger; the tasks and the debug adapter run
// merrow-cli on the project with the right arguments.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const Module = require('module');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

/// A stand-in for the part of the `vscode` module the extension uses,
/// recording what it registers.
function fakeVscode({ cliPath = '', projectSetting = '', activeFile, folderFiles }) {
  const folder = { uri: { fsPath: '/work/demo' }, name: 'demo', index: 0 };
  const registered = { commands: {}, taskProviders: {}, debugProviders: {}, adapterFactories: {} };
  const configuration = { cliPath, project: projectSetting };
  const vscode = {
    registered,
    TaskGroup: { Build: 'build-group', Test: 'test-group' },
    TaskRevealKind: { Always: 1 },
    TaskScope: { Workspace: 2 },
    ViewColumn: { Beside: -2 },
    Task: class {
      constructor(definition, scope, name, source, execution, matchers) {
        Object.assign(this, { definition, scope, name, source, execution, matchers });
      }
    },
    ProcessExecution: class {
      constructor(process, args, options) {
        Object.assign(this, { process, args, options });
      }
    },
    DebugAdapterExecutable: class {
      constructor(command, args, options) {
        Object.assign(this, { command, args, options });
      }
    },
    RelativePattern: class {
      constructor(base, pattern) {
        Object.assign(this, { base, pattern });
      }
    },
    workspace: {
      workspaceFolders: [folder],
      getWorkspaceFolder: () => folder,
      getConfiguration: () => ({ get: (key) => configuration[key] }),
      findFiles: async (pattern, exclude, max) => folderFiles.slice(0, max).map((f) => ({ fsPath: f })),
      openTextDocument: async (options) => options,
    },
    window: {
      activeTextEditor: activeFile ? { document: { uri: { scheme: 'file', fsPath: activeFile } } } : undefined,
      showErrorMessage: (text) => registered.errors.push(text),
      showWarningMessage: (text) => registered.warnings.push(text),
      showTextDocument: async (document) => registered.shown.push(document),
    },
    tasks: { registerTaskProvider: (type, provider) => (registered.taskProviders[type] = provider) },
    commands: { registerCommand: (name, run) => (registered.commands[name] = run) },
    debug: {
      registerDebugConfigurationProvider: (type, provider) => (registered.debugProviders[type] = provider),
      registerDebugAdapterDescriptorFactory: (type, factory) => (registered.adapterFactories[type] = factory),
    },
  };
  Object.assign(registered, { errors: [], warnings: [], shown: [] });
  return vscode;
}

function activate(vscode) {
  const bundle = path.join(__dirname, '..', 'dist', 'extension.js');
  const load = Module._load;
  Module._load = (request, ...rest) => (request === 'vscode' ? vscode : load(request, ...rest));
  try {
    delete require.cache[bundle];
    require(bundle).activate({ subscriptions: [] });
  } finally {
    Module._load = load;
  }
  return vscode.registered;
}

test('activation registers the four commands, the task type and the debugger', () => {
  const registered = activate(fakeVscode({ folderFiles: [] }));
  assert.deepStrictEqual(Object.keys(registered.commands).sort(), [
    'merrow.build',
    'merrow.memoryMap',
    'merrow.programChip',
    'merrow.simulate',
  ]);
  assert.deepStrictEqual(Object.keys(registered.taskProviders), ['merrow']);
  assert.deepStrictEqual(Object.keys(registered.debugProviders), ['merrow']);
  assert.deepStrictEqual(Object.keys(registered.adapterFactories), ['merrow']);
});

test('the tasks run merrow-cli on the chosen project in its folder', async () => {
  const cases = [
    { what: 'the only project of the folder', folderFiles: ['/work/demo/demo.p80'], project: '/work/demo/demo.p80' },
    {
      what: 'the active editor before the folder',
      activeFile: '/work/demo/sub/b.p80',
      folderFiles: ['/work/demo/a.p80', '/work/demo/sub/b.p80'],
      project: '/work/demo/sub/b.p80',
    },
    {
      what: 'the setting before the editor, from the folder',
      projectSetting: 'main.p80',
      activeFile: '/work/demo/other.p80',
      folderFiles: [],
      project: '/work/demo/main.p80',
    },
    { what: 'two projects and no choice', folderFiles: ['/work/demo/a.p80', '/work/demo/b.p80'], project: undefined },
    {
      what: 'the program merrow.cliPath names',
      cliPath: '/opt/merrow/merrow-cli',
      folderFiles: ['/work/demo/-x.p80'],
      project: '/work/demo/-x.p80',
      program: '/opt/merrow/merrow-cli',
    },
  ];
  for (const c of cases) {
    const registered = activate(fakeVscode(c));
    const tasks = await registered.taskProviders.merrow.provideTasks();
    if (c.project === undefined) {
      assert.deepStrictEqual(tasks, [], c.what);
      continue;
    }
    assert.deepStrictEqual(
      tasks.map((t) => [t.name, t.source, t.execution.process, t.execution.args, t.execution.options.cwd, t.matchers]),
      ['build', 'simulate', 'program', 'map'].map((command) => [
        command,
        'merrow',
        c.program ?? 'merrow-cli',
        [command, c.project],
        path.dirname(c.project),
        '$merrow',
      ]),
      c.what,
    );
    assert.strictEqual(tasks[0].group, 'build-group', c.what);
  }
});

test("a tasks.json task is resolved with its own project and name", async () => {
  const vscode = fakeVscode({ folderFiles: [] });
  const registered = activate(vscode);
  const folder = vscode.workspace.workspaceFolders[0];
  const resolve = (definition) =>
    registered.taskProviders.merrow.resolveTask({ definition, scope: folder, name: 'Map of x' });
  const task = await resolve({ type: 'merrow', command: 'map', project: 'sub/x.p80' });
  assert.deepStrictEqual(
    [task.name, task.execution.args, task.execution.options.cwd, task.matchers],
    ['Map of x', ['map', '/work/demo/sub/x.p80'], '/work/demo/sub', '$merrow'],
  );
  assert.strictEqual(await resolve({ type: 'merrow', command: 'erase', project: 'x.p80' }), undefined);
});

test('F5 without launch.json builds, then debugs the project through merrow-cli debug', async () => {
  const registered = activate(fakeVscode({ activeFile: '/work/demo/demo.p80', folderFiles: [] }));
  const config = await registered.debugProviders.merrow.resolveDebugConfiguration(undefined, {});
  assert.deepStrictEqual(config, {
    type: 'merrow',
    request: 'launch',
    name: 'Debug the Merrow program',
    preLaunchTask: 'merrow: build',
    project: '/work/demo/demo.p80',
  });
  const adapter = registered.adapterFactories.merrow.createDebugAdapterDescriptor({ configuration: config });
  assert.deepStrictEqual([adapter.command, adapter.args, adapter.options], ['merrow-cli', ['debug'], { cwd: '/work/demo' }]);

  // ${file} in a listing: the folder's project; a relative project: from the folder.
  const listing = activate(fakeVscode({ activeFile: '/work/demo/demo.a51', folderFiles: ['/work/demo/demo.p80'] }));
  const provider = listing.debugProviders.merrow;
  const fromListing = await provider.resolveDebugConfiguration(undefined, { type: 'merrow', project: '${file}' });
  assert.strictEqual(fromListing.project, '/work/demo/demo.p80');
  const folder = { uri: { fsPath: '/work/demo' } };
  const relative = provider.resolveDebugConfigurationWithSubstitutedVariables(folder, { project: 'sub/x.p80' });
  assert.strictEqual(relative.project, '/work/demo/sub/x.p80');
  assert.strictEqual(provider.resolveDebugConfigurationWithSubstitutedVariables(folder, { project: 'x.a51' }), undefined);
  assert.match(listing.errors[0], /x\.a51, not a \.p80 file/);

  const none = activate(fakeVscode({ folderFiles: [] }));
  assert.strictEqual(await none.debugProviders.merrow.resolveDebugConfiguration(undefined, {}), undefined);
  assert.match(none.errors[0], /no project/);
});

test('Memory Map shows what merrow-cli map prints for the built example', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'merrow-map-'));
  try {
    for (const name of ['demo.p80', 'demo.bat']) fs.copyFileSync(path.join(process.env.EXAMPLE_DIR, name), path.join(dir, name));
    fs.chmodSync(path.join(dir, 'demo.bat'), 0o755);
    const env = { ...process.env, HOME: dir, XDG_CONFIG_HOME: dir };
    const project = path.join(dir, 'demo.p80');
    const cli = process.env.MERROW_CLI;
    const build = spawnSync(cli, ['--compiler', process.env.FAKE_COMPILER, '--assembler', process.env.ASM51, 'build', project], {
      encoding: 'utf8',
      env,
    });
    assert.strictEqual(build.status, 0, build.stdout + build.stderr);

    const registered = activate(fakeVscode({ cliPath: cli, activeFile: project, folderFiles: [] }));
    // merrow-cli inherits the extension's environment: a home of the test's own.
    const saved = { HOME: process.env.HOME, XDG_CONFIG_HOME: process.env.XDG_CONFIG_HOME };
    Object.assign(process.env, { HOME: dir, XDG_CONFIG_HOME: dir });
    try {
      await registered.commands['merrow.memoryMap']();
      for (let wait = 0; registered.shown.length === 0 && wait < 100; wait++) await new Promise((r) => setTimeout(r, 50));
    } finally {
      for (const [key, value] of Object.entries(saved)) {
        if (value === undefined) delete process.env[key];
        else process.env[key] = value;
      }
    }
    assert.strictEqual(registered.shown.length, 1, registered.errors.join('\n'));
    assert.match(registered.shown[0].content, /of 65,536 bytes used/);
    assert.deepStrictEqual(registered.warnings, []);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
