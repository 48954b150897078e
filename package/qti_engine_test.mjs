// The QTI package in a real engine, as a learning platform built on it
// would run it: @citolab/qti-convert turns the zip into QTI 3, and
// @citolab/qti-components (both from node_modules) reads the manifest, the
// test and each item in Chromium. For every item the test types answers
// into the item's six input fields, submits once and reads the SCORE the
// engine computed, and whether the solution feedback shows. A package made
// with --ohne-loesungen must score alike and show no solution. The engine
// must not complain on the console about the XML.
//
//   node package/qti_engine_test.mjs path/to/aufgaben
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize} from 'node:path';
import puppeteer from 'puppeteer-core';
import SaxonJS from 'saxon-js';

const aufgaben = process.argv[2];
if (!aufgaben) {
  console.error('Aufruf: node package/qti_engine_test.mjs aufgaben');
  process.exit(2);
}
const sheet = ['blatt', '--anzahl', '4', '--seed', '7'];
const dir = mkdtempSync(join(tmpdir(), 'qti-'));
process.on('exit', () => rmSync(dir, {recursive: true, force: true}));
const components = new URL('../node_modules/@citolab/qti-components/', import.meta.url);

let failures = 0;
function same(actual, expected, what) {
  if (JSON.stringify(actual) !== JSON.stringify(expected)) {
    console.error(`FEHLER: ${what}: erwartet ${JSON.stringify(expected)}, bekommen ${JSON.stringify(actual)}`);
    failures++;
  }
}

// What the engine says while converting and playing: anything but chatter
// counts as a complaint.
const complaints = [];

// The converter wants SaxonJS as a global, as its own command line sets it.
globalThis.SaxonJS = SaxonJS;
const {convertPackageFile} = await import('@citolab/qti-convert/qti-convert-node');

// The package made with `extra` arguments, converted to QTI 3 and unpacked
// into dir/name.
async function convertedPackage(name, extra) {
  const zip = join(dir, `${name}.zip`);
  execFileSync(aufgaben, [...sheet, '--format', 'qti', ...extra, '--ausgabe', zip]);
  const converted = join(dir, `${name}-qti3.zip`);
  const {error, warn, log} = console;
  console.error = console.warn = (...args) => complaints.push(`qti-convert: ${args.join(' ')}`);
  console.log = () => {};  // its progress lines
  try {
    await convertPackageFile(zip, converted);
  } finally {
    Object.assign(console, {error, warn, log});
  }
  execFileSync('unzip', ['-q', converted, '-d', join(dir, name)]);
}
await convertedPackage('mit', []);
await convertedPackage('ohne', ['--ohne-loesungen']);
const tasks = execFileSync(aufgaben, [...sheet, '--format', 'json']).toString()
    .trim().split('\n').map((line) => JSON.parse(line));

// The player: loads a package's test from its manifest, as a platform
// would, and one item of it at a time into the page.
const player = `<!DOCTYPE html><html lang="de"><head><meta charset="utf-8">
<link rel="stylesheet" href="/item.css"></head><body>
<script type="module">
  import {qtiTransformItem, qtiTransformManifest, qtiTransformTest} from '/qti-components.js';
  window.openTest = async (pack) => {
    const manifest = await qtiTransformManifest().load('/' + pack + '/imsmanifest.xml');
    const href = '/' + pack + '/' + manifest.assessmentTest().href;
    const test = await qtiTransformTest().load(href);
    const control = test.xmlDoc().querySelector('qti-test-part > qti-item-session-control');
    return {
      items: test.items().map((item) => item.href),
      maxAttempts: control?.getAttribute('max-attempts') ?? null,
      showFeedback: control?.getAttribute('show-feedback') ?? null,
    };
  };
  window.openItem = async (href) => {
    const item = await qtiTransformItem().load(href);
    document.body.replaceChildren(item.htmlDoc());
  };
  window.ready = true;
</script></body></html>`;
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://x').pathname;
  const send = (type, bytes) => response.writeHead(200, {'Content-Type': type}).end(bytes);
  if (path === '/') return send('text/html; charset=utf-8', player);
  if (path === '/qti-components.js') {
    return send('text/javascript', readFileSync(new URL('cdn/index.js', components)));
  }
  if (path === '/item.css') return send('text/css', readFileSync(new URL('dist/item.css', components)));
  if (path === '/favicon.ico') return response.writeHead(204).end();
  let bytes;
  try {
    bytes = readFileSync(join(dir, normalize(path)));
  } catch {
    return response.writeHead(404).end();
  }
  send(extname(path) === '.xml' ? 'application/xml' : 'application/octet-stream', bytes);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--no-first-run'],
});
const tab = await browser.newPage();
tab.on('pageerror', (error) => complaints.push(error.message));
tab.on('console', (message) => {
  if (['error', 'warn', 'warning', 'assert'].includes(message.type())) {
    complaints.push(`${message.type()}: ${message.text()}`);
  }
});
tab.on('requestfailed', (request) => complaints.push(`nicht geladen: ${request.url()}`));
await tab.goto(`${origin}/`);
await tab.waitForFunction(() => window.ready);

const gaps = ['A1', 'A2', 'A3', 'B1', 'B2', 'B3'];
const field = (gap) => `qti-text-entry-interaction[response-identifier="${gap}"] >>> input`;

// One submission of item `href` with `typed` (six strings, '' for a field
// left alone): the score, the attempts counted and the feedback shown
// before and after.
async function answer(href, typed) {
  await tab.evaluate((h) => window.openItem(h), href);
  await tab.waitForFunction((ids) => ids.every((gap) => document.querySelector(
      `qti-text-entry-interaction[response-identifier="${gap}"]`)?.shadowRoot?.querySelector('input')),
  {timeout: 20000}, gaps);
  const feedback = () => tab.evaluate(async () => {
    const shown = [];
    for (const f of document.querySelectorAll('qti-modal-feedback')) {
      await f.updateComplete;
      if (f.shadowRoot?.querySelector('dialog')?.open) shown.push(f.textContent);
    }
    return shown;
  });
  const before = await feedback();
  for (let i = 0; i < gaps.length; i++) {
    if (typed[i] !== '') await tab.type(field(gaps[i]), typed[i]);
  }
  // Submitting is the engine's processResponse, as a player's button calls
  // it; it counts the attempt.
  const scored = await tab.evaluate(() => {
    const item = document.querySelector('qti-assessment-item');
    item.processResponse();
    return {score: Number(item.getOutcome('SCORE')?.value),
      attempts: Number(item.getOutcome('numAttempts')?.value),
      maxScore: Number(item.getOutcome('MAXSCORE')?.value),
      responses: ['A1', 'A2', 'A3', 'B1', 'B2', 'B3'].map((gap) => item.getResponse(gap)?.value ?? null)};
  });
  return {...scored, before, after: await feedback()};
}

const shift = (p, by) => p.map((x, i) => x + by[i]);
const cases = (t) => [
  {name: 'richtig', a: t.A, b: t.B, score: 2},
  {name: 'vertauscht', a: t.B, b: t.A, score: 2},
  {name: 'A richtig, B in x3 daneben', a: t.A, b: shift(t.B, [0, 0, 1]), score: 1},
  {name: 'A zweimal', a: t.A, b: t.A, score: 1},
  {name: 'alles falsch', a: shift(t.A, [1, 1, 1]), b: shift(t.B, [1, 1, 1]), score: 0},
  {name: 'alles leer', a: null, b: null, score: 0},
];
const text = (p) => (p ? p.map(String) : ['', '', '']);
// A point as the items write it: A(1 | −2 | 3).
const point = (name, p) => `${name}(${p.join(' | ').replace(/-/g, '\u2212')})`;

// The engine plays items, not attempts: it does not hold a student to
// max-attempts itself. So the test checks that the test part the engine read
// allows one attempt, and that this one attempt brings the solution.
const table = [];
for (const [pack, withSolutions] of [['mit', true], ['ohne', false]]) {
  const test = await tab.evaluate((p) => window.openTest(p), pack);
  same(test.items.length, tasks.length, `${pack}: Items im Test`);
  same(test.maxAttempts, '1', `${pack}: max-attempts des Testteils`);
  same(test.showFeedback, withSolutions ? 'true' : null, `${pack}: show-feedback des Testteils`);
  for (let i = 0; i < test.items.length; i++) {
    const row = [];
    for (const c of cases(tasks[i])) {
      const typed = [...text(c.a), ...text(c.b)];
      const what = `${pack}, Aufgabe ${i + 1}, ${c.name} (${typed.join(' ')})`;
      const r = await answer(test.items[i], typed);
      row.push(r.score);
      same(r.score, c.score, `${what}: SCORE`);
      same(r.maxScore, 2, `${what}: MAXSCORE`);
      same(r.responses, typed.map((x) => (x === '' ? null : x)), `${what}: Antworten`);
      same(r.attempts, 1, `${what}: Versuche`);
      same(r.before, [], `${what}: Rückmeldung vor der Abgabe`);
      // The steps are MathML, whose text the engine lays out with its own
      // spaces and line ends: compared with runs of them as one space.
      const steps = [`s = d / | w → | = ${tasks[i].d} /`, 'OA→ = OM→ + s · w→',
        `, also ${point('A', tasks[i].A)}`, `, also ${point('B', tasks[i].B)}`];
      if (withSolutions) {
        const flowing = r.after.map((f) => f.replace(/\s+/g, ' '));
        const missing = steps.filter((step) => !flowing[0]?.includes(step));
        same([r.after.length, missing], [1, []], `${what}: Lösung nach der Abgabe (${JSON.stringify(flowing)})`);
      } else {
        same(r.after, [], `${what}: Rückmeldung ohne Lösungen`);
        const page = (await tab.evaluate(() => document.body.textContent)).replace(/\s+/g, ' ');
        same(steps.filter((step) => page.includes(step)), [], `${what}: Lösungsweg auf der Seite`);
        same(page.includes(`Der Punkt ${point('M', tasks[i].M)} liegt auf g`), true,
             `${what}: die Aufgabe in der Schreibweise des Schulbuchs (${page.slice(0, 300)})`);
      }
    }
    table.push([pack, i + 1, ...row]);
  }
}
same(complaints, [], 'Beschwerden der Engine');

// The scores as the engine computed them, one row per item.
console.log(['Paket', 'Aufgabe', ...cases(tasks[0]).map((c) => c.name)].join(' | '));
for (const row of table) console.log(row.join(' | '));

await browser.close();
server.close();
if (failures > 0) {
  console.error(`${failures} Fehler`);
  process.exit(1);
}
console.log('QTI-Paket in der Engine: alles richtig bewertet');
