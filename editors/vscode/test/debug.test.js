// The debugger type end to end, as VS Code's debug client drives it: the
// protocol client that adapters' own tests use, against the real
// merrow-cli debug on the serial example built with the stand-in compiler
// and the real assembler, run in the real s51. Run with mocha.
'use strict';
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { DebugClient } = require('@vscode/debugadapter-testsupport');

const example = path.join(process.env.EXAMPLE_DIR, '..', 'serial');
// The line of the assembler procedure SerialInit that sets the serial
// port's mode, and the one after it.
const kBreakLine = 21;

describe('the merrow debugger', function () {
  this.timeout(30000);
  let dir;
  let project;
  let client;

  before(() => {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'merrow-debug-'));
    for (const name of ['serial.p80', 'serial.board']) fs.copyFileSync(path.join(example, name), path.join(dir, name));
    project = path.join(dir, 'serial.p80');
    const build = spawnSync(
      process.env.MERROW_CLI,
      ['--compiler', process.env.FAKE_COMPILER, '--assembler', process.env.ASM51, 'build', project],
      { cwd: dir, encoding: 'utf8', env: { ...process.env, HOME: dir, XDG_CONFIG_HOME: dir } },
    );
    assert.strictEqual(build.status, 0, build.stdout + build.stderr);
  });

  after(() => fs.rmSync(dir, { recursive: true, force: true }));

  beforeEach(() => {
    // As the extension starts it: merrow-cli debug in the project's folder.
    client = new DebugClient(process.env.MERROW_CLI, 'debug', 'merrow', {
      cwd: dir,
      env: { ...process.env, HOME: dir, XDG_CONFIG_HOME: dir },
    });
    return client.start();
  });

  afterEach(() => client.stop());

  it('stops at a breakpoint in an assembler body, steps, and runs to the end', async () => {
    const launch = { type: 'merrow', request: 'launch', project, input: '.\r' };
    await client.hitBreakpoint(launch, { path: project, line: kBreakLine });

    const stack = await client.stackTraceRequest({ threadId: 1 });
    assert.match(stack.body.stackFrames[0].name, /SERIALINIT/i);

    await Promise.all([
      client.nextRequest({ threadId: 1 }),
      client.assertStoppedLocation('step', { path: project, line: kBreakLine + 1 }),
    ]);

    // The serial input is a full stop alone: the program greets, then ends.
    const [, , , exited] = await Promise.all([
      client.continueRequest({ threadId: 1 }),
      client.assertOutput('stdout', 'Hello from Merrow.'),
      client.waitForEvent('terminated', 10000),
      client.waitForEvent('exited', 10000),
    ]);
    assert.strictEqual(exited.body.exitCode, 0);
  });

  it('fails the launch of a project that is not built', async () => {
    const unbuilt = path.join(dir, 'unbuilt.p80');
    fs.copyFileSync(project, unbuilt);
    await assert.rejects(client.launch({ type: 'merrow', request: 'launch', project: unbuilt }), /build first/);
  });
});
