// Writes the page, one self-contained file: page.html with style.css,
// page.js and the worker inlined. The worker is the core's JavaScript
// (Emscripten's output), the core's WebAssembly as base64, and worker.js.
// The page's security policy allows its own script by hash and forbids
// every request.
//
//   node build_page.mjs build/web/web/aufgaben_core.js build/web/aufgaben.html
import {createHash} from 'node:crypto';
import {readFileSync, renameSync, writeFileSync} from 'node:fs';

const [coreScript, target] = process.argv.slice(2);
if (!coreScript || !target) {
  console.error('Aufruf: node build_page.mjs aufgaben_core.js aufgaben.html');
  process.exit(2);
}
const read = (name) => readFileSync(new URL(name, import.meta.url), 'utf8');

const wasm = readFileSync(coreScript.replace(/\.js$/, '.wasm'));
const script = read('page.js');
const worker = [
  readFileSync(coreScript, 'utf8'),
  `const kCoreWasm = '${wasm.toString('base64')}';`,
  read('worker.js'),
].join('\n');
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
    .replace('@SCRIPT@', () => script);
// Whole or not at all, like every file the project writes.
writeFileSync(`${target}.tmp`, page);
renameSync(`${target}.tmp`, target);
