// The problem matcher $merrow, as package.json declares it, applied to the
// real output of merrow-cli build (the stand-in compiler, the real
// assembler) on the example with one fault each: the file and the line
// must be the source's.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const manifest = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'package.json'), 'utf8'));
const matcher = manifest.contributes.problemMatchers.find((m) => m.name === 'merrow');

/// What VS Code would put in the Problems view for `output`, run in `cwd`.
function problems(output, cwd) {
  const pattern = new RegExp(matcher.pattern.regexp);
  const found = [];
  for (const line of output.split(/\r?\n/)) {
    const match = pattern.exec(line);
    if (!match) continue;
    const file = match[matcher.pattern.file];
    found.push({
      // fileLocation autoDetect: an absolute path as it is, else from the folder
      file: path.isAbsolute(file) ? file : path.join(cwd, file),
      line: Number(match[matcher.pattern.line]),
      message: match[matcher.pattern.message],
      severity: match[matcher.pattern.severity] || matcher.severity,
    });
  }
  return found;
}

function buildWithLine(lineNumber, text) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'merrow-matcher-'));
  for (const name of ['demo.p80', 'demo.bat']) fs.copyFileSync(path.join(process.env.EXAMPLE_DIR, name), path.join(dir, name));
  fs.chmodSync(path.join(dir, 'demo.bat'), 0o755);
  const source = path.join(dir, 'demo.p80');
  const lines = fs.readFileSync(source, 'latin1').split('\n');
  lines[lineNumber - 1] = text;
  fs.writeFileSync(source, lines.join('\n'), 'latin1');
  const run = spawnSync(
    process.env.MERROW_CLI,
    ['--compiler', process.env.FAKE_COMPILER, '--assembler', process.env.ASM51, 'build', source],
    { cwd: dir, encoding: 'latin1', env: { ...process.env, HOME: dir, XDG_CONFIG_HOME: dir } },
  );
  fs.rmSync(dir, { recursive: true, force: true });
  return { status: run.status, output: run.stdout + run.stderr, source, dir };
}

test('the problem matcher finds build errors at the source line', () => {
  const cases = [
    {
      what: 'a compiler error traced through the compiler source',
      line: 30,
      text: '  ACC := Ord(C); {FAKE ERROR: %f(%l): unknown identifier}',
      message: 'demo.p51(28): unknown identifier',
    },
    {
      what: 'a compiler error as FILE:LINE:COL:, which names the compiler source',
      line: 44,
      text: '  Send(Prompt); {FAKE ERROR: %f:%l:3: error: too many}',
      message: 'demo.p51:42:3: error: too many',
    },
    {
      what: 'an assembler error in an assembler body',
      line: 23,
      text: '        MOVX    R7,#200',
      message: /^Syntax error at \d+ in demo\.a80: Invalid set of operands/,
    },
    {
      what: "merrow-cli's own error in the string section",
      line: 9,
      text: 'Greeting := Hello;',
      message: /^error: Not a valid string declaration/,
    },
  ];
  for (const c of cases) {
    const run = buildWithLine(c.line, c.text);
    assert.notStrictEqual(run.status, 0, c.what);
    const found = problems(run.output, run.dir);
    assert.strictEqual(found.length, 1, `${c.what}:\n${run.output}`);
    assert.strictEqual(found[0].file, run.source, c.what);
    assert.strictEqual(found[0].line, c.line, c.what);
    assert.strictEqual(found[0].severity, 'error', c.what);
    if (c.message instanceof RegExp) assert.match(found[0].message, c.message, c.what);
    else assert.strictEqual(found[0].message, c.message, c.what);
  }
});

test('a Windows path and a relative path are read whole, up to the first .p80 and line', () => {
  const found = problems(
    'C:\\work\\my demo.P80:12: demo.p51(10): x\nsub/demo.p80:3: warning: y\ndemo.p80:4: see other.p80:5: z\n',
    '/w',
  );
  assert.deepStrictEqual(
    found.map((p) => [p.file, p.line, p.severity]),
    [
      ['/w/C:\\work\\my demo.P80', 12, 'error'],
      ['/w/sub/demo.p80', 3, 'warning'],
      ['/w/demo.p80', 4, 'error'],
    ],
  );
});
