// The SCORM 1.2 package in a real browser: a test page plays the learning
// platform, with scorm-again's Scorm12API (from node_modules) as its API,
// and loads the package's page in a frame, as Moodle or ILIAS do. A
// student answers scripted tasks; the test then reads what the platform
// recorded: score, status against the mastery score, suspend data, exit.
// A second visit with the suspend data goes on at the same task.
//
//   node package/scorm_test.mjs path/to/aufgaben
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize} from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const aufgaben = process.argv[2];
if (!aufgaben) {
  console.error('Aufruf: node package/scorm_test.mjs aufgaben');
  process.exit(2);
}
const dir = mkdtempSync(join(tmpdir(), 'scorm-'));
// The runtime's browser build, from the project's node_modules.
const runtime = new URL('../node_modules/scorm-again/dist/scorm12.js', import.meta.url);

let failures = 0;
function same(actual, expected, what) {
  if (actual !== expected) {
    console.error(`FEHLER: ${what}: erwartet ${JSON.stringify(expected)}, bekommen ${JSON.stringify(actual)}`);
    failures++;
  }
}

// A package unpacked into dir/name, and its tasks as json.
function makePackage(name, args) {
  const zip = join(dir, `${name}.zip`);
  execFileSync(aufgaben, ['blatt', ...args, '--format', 'scorm', '--ausgabe', zip]);
  execFileSync('unzip', ['-q', zip, '-d', join(dir, name)]);
  const drop = args.indexOf('--bestehen');
  const sheetArgs = drop < 0 ? args : args.filter((_, i) => i !== drop && i !== drop + 1);
  return execFileSync(aufgaben, ['blatt', ...sheetArgs, '--format', 'json']).toString()
      .trim().split('\n').map((line) => JSON.parse(line));
}

// The platform: lms.html?paket=NAME[&suspend=DATA] with the API, and the
// packages' files.
const lms = `<!DOCTYPE html><html><head><meta charset="utf-8">
<script src="/scorm12.js"></script></head><body>
<script>
  const query = new URLSearchParams(location.search);
  window.API = new Scorm12API({autocommit: false, logLevel: 5});
  if (query.has('suspend')) window.API.loadFromJSON({suspend_data: query.get('suspend')});
  // Every call the package makes, in order.
  window.calls = [];
  for (const name of ['LMSInitialize', 'LMSSetValue', 'LMSCommit', 'LMSFinish']) {
    const call = window.API[name].bind(window.API);
    window.API[name] = (...args) => { calls.push([name, ...args]); return call(...args); };
  }
  const frame = document.createElement('iframe');
  frame.src = '/' + query.get('paket') + '/index.html';
  frame.style = 'width: 900px; height: 900px';
  document.body.append(frame);
</script></body></html>`;
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://x').pathname;
  if (path === '/lms.html') return response.end(lms);
  if (path === '/scorm12.js') return response.end(readFileSync(runtime));
  if (path === '/favicon.ico') return response.writeHead(204).end();
  const file = join(dir, normalize(path));
  let bytes;
  try {
    bytes = readFileSync(file);
  } catch {
    return response.writeHead(404).end();
  }
  const type = extname(file) === '.html' ? 'text/html; charset=utf-8' : 'application/octet-stream';
  response.writeHead(200, {'Content-Type': type}).end(bytes);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu'],
});
const errors = [];

async function visit(name, suspend) {
  const tab = await browser.newPage();
  tab.on('pageerror', (error) => errors.push(error.message));
  tab.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  const query = new URLSearchParams({paket: name, ...(suspend ? {suspend} : {})});
  await tab.goto(`${origin}/lms.html?${query}`);
  const frame = await (await tab.waitForSelector('iframe')).contentFrame();
  await frame.waitForSelector('html[data-bereit="ja"]', {timeout: 20000});
  await settle(frame);
  return {tab, frame};
}
const settle = (frame) => frame.waitForFunction(
    () => !document.querySelector('[aria-busy="true"]'), {timeout: 30000, polling: 'raf'});
const cmi = (tab) => tab.evaluate(() => ({
  score: API.cmi.core.score.raw, min: API.cmi.core.score.min, max: API.cmi.core.score.max,
  status: API.cmi.core.lesson_status, suspend: API.cmi.suspend_data,
  exit: calls.filter(([name, key]) => name === 'LMSSetValue' && key === 'cmi.core.exit').at(-1)?.[2],
  initialized: calls[0]?.[0] === 'LMSInitialize',
  finished: calls.at(-1)?.[0] === 'LMSFinish' && calls.at(-2)?.[0] === 'LMSCommit',
  error: API.LMSGetLastError(),
}));
const point = ([x, y, z]) => `${x} ${y} ${z}`;

async function answer(frame, a, b) {
  await frame.$eval('#antwort-a', (e) => { e.value = ''; });
  await frame.type('#antwort-a', a);
  await frame.$eval('#antwort-b', (e) => { e.value = ''; });
  await frame.type('#antwort-b', b);
  await frame.click('#pruefen');
  await settle(frame);
}
async function next(frame) {
  await frame.click('#weiter');
  await settle(frame);
}
// Leaving the page, as a student closing the activity does.
async function leave(tab) {
  await tab.evaluate(() => { document.querySelector('iframe').src = 'about:blank'; });
  await tab.waitForFunction(() => calls.some(([name]) => name === 'LMSFinish'), {timeout: 10000});
}

try {
  // Three tasks, mastery 60: right, wrong twice, right after a hint.
  const first = makePackage('paket_eins', ['--anzahl', '3', '--seed', '21', '--bestehen', '60']);
  {
    const {tab, frame} = await visit('paket_eins');
    same(await frame.$eval('nav', (e) => getComputedStyle(e).display), 'none', 'im Lernpaket keine Navigation');
    same(await frame.$eval('#aufgabe-titel', (e) => e.textContent), 'Aufgabe 1 von 3', 'die erste Aufgabe');
    await answer(frame, point(first[0].A), point(first[0].B));
    let state = await cmi(tab);
    same(`${state.score} ${state.min} ${state.max} ${state.status} ${state.suspend}`,
         '33 0 100 incomplete 1;1;1', 'nach Aufgabe 1');
    await next(frame);
    await answer(frame, '9 9 9', '9 9 9');
    await answer(frame, '9 9 9', '9 9 9');
    same((await cmi(tab)).score, '33', 'nach Aufgabe 2 (die Lösung gezeigt)');
    await next(frame);
    await frame.click('#tipp');
    await settle(frame);
    await answer(frame, point(first[2].B), point(first[2].A));
    state = await cmi(tab);
    same(`${state.score} ${state.status} ${state.suspend}`, '66 passed 1;3;2', 'am Ende, 66 ≥ 60');
    await leave(tab);
    state = await cmi(tab);
    same(`${state.initialized} ${state.finished} ${state.exit} ${state.error}`, 'true true  0',
         'begonnen mit LMSInitialize, beendet mit LMSCommit und LMSFinish, kein suspend, kein Fehler');
    await tab.close();
  }

  // Four tasks of a filter (the package's page draws with it), mastery 60:
  // two right, then the student leaves; back again, the third task is
  // asked, and two misses end below the mastery.
  const second = makePackage('paket_zwei', ['--grenzen', '-20', '20', '--anzahl', '4', '--seed', '5',
                                            '--bestehen', '60', '--faktor', '2', '--abstand', '10', '40']);
  same(second.every((task) => task.s === 2 && task.d >= 10 && task.d <= 40), true,
       'die Aufgaben des Pakets passen zum Filter');
  let suspend = '';
  {
    const {tab, frame} = await visit('paket_zwei');
    for (const task of second.slice(0, 2)) {
      await answer(frame, point(task.A), point(task.B));
      await next(frame);
    }
    same(await frame.$eval('#aufgabe-titel', (e) => e.textContent), 'Aufgabe 3 von 4', 'vor dem Verlassen');
    await leave(tab);
    const state = await cmi(tab);
    same(`${state.score} ${state.status} ${state.exit}`, '50 incomplete suspend', 'verlassen vor dem Ende');
    suspend = state.suspend;
    same(suspend.length < 4096, true, 'suspend_data unter 4096 Zeichen');
    await tab.close();
  }
  {
    const {tab, frame} = await visit('paket_zwei', suspend);
    same(await frame.$eval('#aufgabe-titel', (e) => e.textContent), 'Aufgabe 3 von 4', 'zurück bei derselben Aufgabe');
    for (let i = 0; i < 2; ++i) {
      await answer(frame, '99 99 99', '99 99 99');
      await answer(frame, '99 99 99', '99 99 99');
      await next(frame);
    }
    same(await frame.$eval('#ergebnis', (e) => e.textContent), 'Ergebnis: 2 von 4 Aufgaben richtig', 'das Ergebnis zählt den ersten Besuch mit');
    const state = await cmi(tab);
    same(`${state.score} ${state.status} ${state.error}`, '50 failed 0', 'am Ende, 50 < 60');
    await tab.close();
  }

  // Without a platform, opened as a file, it is the practice page.
  {
    const tab = await browser.newPage();
    tab.on('pageerror', (error) => errors.push(error.message));
    await tab.goto(pathToFileURL(join(dir, 'paket_eins', 'index.html')).href);
    await tab.waitForSelector('html[data-bereit="ja"]');
    await settle(tab.mainFrame());
    await answer(tab.mainFrame(), point(first[0].A), point(first[0].B));
    same(await tab.$eval('#rueckmeldung', (e) => e.textContent), 'Richtig!', 'ohne Plattform geübt');
    await tab.close();
  }
  same(errors.join(' | '), '', 'Fehler in den Seiten');
} catch (error) {
  console.error(`FEHLER: ${error.stack}`);
  failures++;
} finally {
  await browser.close();
  server.close();
  rmSync(dir, {recursive: true, force: true});
}
if (failures > 0) {
  console.error(`${failures} Fehler`);
  process.exit(1);
}
console.log('Das SCORM-Paket besteht alle Prüfungen.');
