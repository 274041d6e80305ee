// The .vsix as VS Code installs it: it must hold the manifest, the grammar,
// the language configuration, the snippets, the compiled extension and the
// README's pictures, and its manifest must contribute each piece.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('child_process');

const vsix = process.env.MERROW_VSIX;

function entries() {
  return execFileSync('unzip', ['-Z1', vsix], { encoding: 'utf8' }).split('\n').filter(Boolean);
}

test('the .vsix holds what the extension uses', () => {
  const held = entries();
  for (const file of [
    'extension/package.json',
    'extension/README.md',
    'extension/LICENSE.txt',
    'extension/syntaxes/merrow.tmLanguage.json',
    'extension/syntaxes/asm8051.tmLanguage.json',
    'extension/language-configuration.json',
    'extension/asm-language-configuration.json',
    'extension/snippets/merrow.code-snippets',
    'extension/dist/extension.js',
    'extension/images/icon.png',
    'extension/images/highlighting.png',
  ])
    // (vsce writes the README's name in lower case)
    assert.ok(held.some((f) => f.toLowerCase() === file.toLowerCase()), `${file} missing from ${held.join(' ')}`);
  assert.deepStrictEqual(held.filter((f) => /node_modules|\/src\/|\/test\//.test(f)), [], 'sources or modules packed');
});

test('the packed manifest contributes the language, tasks, matcher, commands and debugger', () => {
  const manifest = JSON.parse(execFileSync('unzip', ['-p', vsix, 'extension/package.json'], { encoding: 'utf8' }));
  const c = manifest.contributes;
  assert.deepStrictEqual(
    c.languages.map((l) => [l.id, l.extensions]),
    [
      ['merrow', ['.p80']],
      ['merrow-asm', ['.a51', '.a80', '.ila']],
    ],
  );
  assert.deepStrictEqual(c.grammars.map((g) => g.scopeName), ['source.merrow', 'source.asm8051.merrow']);
  assert.deepStrictEqual(c.taskDefinitions[0].properties.command.enum, ['build', 'simulate', 'program', 'map']);
  assert.strictEqual(c.problemMatchers[0].name, 'merrow');
  assert.deepStrictEqual(
    c.commands.map((command) => command.command),
    ['merrow.build', 'merrow.simulate', 'merrow.programChip', 'merrow.memoryMap'],
  );
  assert.strictEqual(c.debuggers[0].type, 'merrow');
  assert.strictEqual(c.debuggers[0].initialConfigurations[0].preLaunchTask, 'merrow: build');
  assert.deepStrictEqual(c.breakpoints, [{ language: 'merrow' }, { language: 'merrow-asm' }]);
  assert.strictEqual(manifest.version, process.env.MERROW_VERSION);
});
