// Writes an SVG picture of a source as the extension's grammar colours it,
// through VS Code's own TextMate engine: the README's picture, made at
// build time so that it always shows the grammar as it is.
// Usage: node highlight-picture.js SOURCE.p80 OUT.svg
'use strict';
const fs = require('fs');
const path = require('path');
const textmate = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

// A dark theme's colours, by scope prefix; the longest prefix wins.
const kColours = {
  'comment': '#6a9955',
  'string': '#ce9178',
  'constant.character': '#d7ba7d',
  'constant.character.escape': '#d7ba7d',
  'constant.numeric': '#b5cea8',
  'constant.language': '#569cd6',
  'keyword': '#c586c0',
  'keyword.operator': '#d4d4d4',
  'keyword.control.directive': '#ff8c5a',
  'keyword.other.start-at': '#ff8c5a',
  'keyword.other.mnemonic': '#569cd6',
  'keyword.directive': '#569cd6',
  'storage.type': '#569cd6',
  'support.type': '#4ec9b0',
  'support.function': '#dcdcaa',
  'support.variable': '#9cdcfe',
  'variable.language.register': '#4fc1ff',
  'variable.other.constant': '#4fc1ff',
  'entity.name.function': '#dcdcaa',
  'entity.name.label': '#dcdcaa',
};
const kPlain = '#d4d4d4';

function colourOf(scopes) {
  let best = '';
  for (const scope of scopes) {
    for (const prefix of Object.keys(kColours)) {
      if ((scope === prefix || scope.startsWith(prefix + '.')) && prefix.length >= best.length) best = prefix;
    }
  }
  return best ? kColours[best] : kPlain;
}

function escapeXml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

async function main() {
  const [source, out] = process.argv.slice(2);
  const wasm = fs.readFileSync(path.join(path.dirname(require.resolve('vscode-oniguruma')), 'onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer);
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async () =>
      textmate.parseRawGrammar(
        fs.readFileSync(path.join(__dirname, '..', 'syntaxes', 'merrow.tmLanguage.json'), 'utf8'),
        'merrow.tmLanguage.json',
      ),
  });
  const grammar = await registry.loadGrammar('source.merrow');
  const lines = fs.readFileSync(source, 'latin1').split(/\r\n|\r|\n/);
  while (lines.length && lines[lines.length - 1] === '') lines.pop();

  const lineHeight = 17;
  const charWidth = 7.8;
  const margin = 12;
  const width = Math.ceil(margin * 2 + charWidth * Math.max(...lines.map((l) => l.length)));
  const height = margin * 2 + lineHeight * lines.length;
  const rows = [];
  let state = textmate.INITIAL;
  lines.forEach((line, index) => {
    const result = grammar.tokenizeLine(line, state);
    state = result.ruleStack;
    const spans = result.tokens.map((token) => {
      const text = line.substring(token.startIndex, token.endIndex);
      return `<tspan fill="${colourOf(token.scopes)}">${escapeXml(text)}</tspan>`;
    });
    const y = margin + lineHeight * (index + 1) - 4;
    rows.push(`<text x="${margin}" y="${y}" xml:space="preserve">${spans.join('')}</text>`);
  });
  const svg = [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}">`,
    `<rect width="100%" height="100%" fill="#1e1e1e"/>`,
    `<g font-family="DejaVu Sans Mono, Liberation Mono, monospace" font-size="13">`,
    ...rows,
    '</g></svg>',
    '',
  ].join('\n');
  fs.writeFileSync(out, svg);
}

main().catch((error) => {
  console.error(`highlight-picture: ${error.message}`);
  process.exit(1);
});
