// Writes the page, one self-contained file: page.html with style.css,
// page.js, the worker and the core's WebAssembly (gzip, as base64) inlined.
// The worker is the core's JavaScript (Emscripten's output) and worker.js;
// the WebAssembly stands apart, so that the page makes its worker from a
// few kilobytes and hands the WebAssembly over as it is, leaving the
// decoding, unpacking and compiling to the worker. Packed, the page is half
// as large, which is what a phone on a slow network waits for before it
// shows anything.
// The page's security policy allows its own script by hash and forbids
// every request.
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
for (const [name, text] of [['page.js', script], ['worker', worker]]) {
  if (/<\/script/i.test(text)) {
    console.error(`build_page: ${name} enthält </script und kann nicht eingebettet werden`);
    process.exit(1);
  }
}

const scriptHash = createHash('sha256').update(script, 'utf8').digest('base64');
const policy = [
  `default-src 'none'`,
  `script-src 'sha256-${scriptHash}' 'wasm-unsafe-eval'`,
  `worker-src blob:`,
  `style-src 'unsafe-inline'`,
  `img-src data:`,
  `base-uri 'none'`,
  `form-action 'none'`,
].join('; ');

const page = read('page.html')
    .replace('@POLICY@', () => policy)
    .replace('@STYLE@', () => read('style.css'))
    .replace('@WORKER@', () => worker)
    .replace('@WASM@', () => wasm.toString('base64'))
    .replace('@SCRIPT@', () => script);
// Whole or not at all, like every file the project writes.
writeFileSync(`${target}.tmp`, page);
renameSync(`${target}.tmp`, target);
