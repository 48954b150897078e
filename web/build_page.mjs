// Writes the page, one self-contained file: page.html with style.css,
// page.js, the zip library, the worker and the core's WebAssembly (gzip,
// as base64) inlined, and the frame by which the page knows its own bytes.
// The worker is the core's JavaScript (Emscripten's output) and worker.js;
// the WebAssembly stands apart, so that the page makes its worker from a
// few kilobytes and hands the WebAssembly over as it is, leaving the
// decoding, unpacking and compiling to the worker. Packed, the page is half
// as large, which is what a phone on a slow network waits for before it
// shows anything.
// The page's security policy allows its own two scripts by hash and
// forbids every request.
//
//   node build_page.mjs build/web/web/aufgaben_core.js build/web/aufgaben.html
import {createHash} from 'node:crypto';
import {readFileSync, renameSync, writeFileSync} from 'node:fs';
import {gzipSync} from 'node:zlib';

const [coreScript, target] = process.argv.slice(2);
if (!coreScript || !target) {
  console.error('Aufruf: node build_page.mjs aufgaben_core.js aufgaben.html');
  process.exit(2);
}
const read = (name) => readFileSync(new URL(name, import.meta.url), 'utf8');

// gzip writes no time stamp from Node's zlib, so the page is the same on
// every build.
const wasm = gzipSync(readFileSync(coreScript.replace(/\.js$/, '.wasm')), {level: 9});
const script = read('page.js');
const worker = [readFileSync(coreScript, 'utf8'), read('worker.js')].join('\n');
// The zip library the page packs its learning-platform packages with
// (fflate, from node_modules as the lock file pins it), a classic script
// that leaves `fflate` on the window.
const zipLibrary = readFileSync(
    new URL('../node_modules/fflate/umd/index.js', import.meta.url), 'utf8');
for (const [name, text] of [['page.js', script], ['worker', worker], ['fflate', zipLibrary]]) {
  if (/<\/script/i.test(text)) {
    console.error(`build_page: ${name} enthält </script und kann nicht eingebettet werden`);
    process.exit(1);
  }
}

const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const policy = [
  `default-src 'none'`,
  `script-src ${hash(script)} ${hash(zipLibrary)} 'wasm-unsafe-eval'`,
  `worker-src blob:`,
  `style-src 'unsafe-inline'`,
  `img-src data:`,
  `base-uri 'none'`,
  `form-action 'none'`,
].join('; ');

// A SCORM package carries the page itself, so the page must know its own
// bytes, which a page opened from a file cannot fetch. Its large parts
// stand as the text of elements, which the document gives back as they
// are (raw text: no entity is decoded); the rest, the frame, goes into
// one more such element as JSON: the pieces between those elements' texts
// and their ids, in order (page.js, ownPage). Between slot i and i + 1
// stands pieces[i + 1].
const slots = [
  ['@STYLE@', 'stil', read('style.css')],
  ['@WORKER@', 'rechenkern', worker],
  ['@WASM@', 'rechenkern-wasm', wasm.toString('base64')],
  ['@ZIP@', 'zip-bibliothek', zipLibrary],
  ['@SCRIPT@', 'seite-skript', script],
  ['@FRAME@', 'seite-rahmen', null],
];
const template = read('page.html').replace('@POLICY@', () => policy);
const pieces = [];
let rest = template;
for (const [marker] of slots) {
  const at = rest.indexOf(marker);
  if (at < 0 || /\r/.test(rest.slice(0, at))) {
    console.error(`build_page: ${marker} fehlt in page.html, steht nicht an seinem Platz oder nach einem Wagenrücklauf`);
    process.exit(1);
  }
  pieces.push(rest.slice(0, at));
  rest = rest.slice(at + marker.length);
}
pieces.push(rest);
// '<' escaped, so that no "</script" can end the element early.
const frame = JSON.stringify({pieces, slots: slots.map(([, id]) => id)})
    .replace(/</g, '\\u003c');
const texts = slots.map(([, , text]) => text ?? frame);
const page = pieces[0] + texts.map((text, i) => text + pieces[i + 1]).join('');
// Whole or not at all, like every file the project writes.
writeFileSync(`${target}.tmp`, page);
renameSync(`${target}.tmp`, target);
