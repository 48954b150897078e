// The SCORM 1.2 package in a real browser: a test page plays the learning
// platform, with scorm-again's Scorm12API (from node_modules) as its API,
// and loads the package's page in a frame, as Moodle or ILIAS do. The
// platform judges by the manifest's mastery score at LMSFinish as Moodle
// does. A student answers scripted tasks and leaves; the test then reads
// what the platform recorded: status, score, exit, suspend data. A later
// visit with what the earlier one left goes on at the same task.
//
// Given the page too, the packages are made by the page (its SCORM
// download, zipped in the browser) rather than by aufgaben blatt; they
// must play alike.
//
//   node package/scorm_test.mjs path/to/aufgaben [path/to/aufgaben.html]
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize} from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const [aufgaben, pagePath] = process.argv.slice(2);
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
async function makePackage(name, args) {
  const zip = join(dir, `${name}.zip`);
  if (pagePath) {
    await packageOfThePage(args, zip);
  } else {
    execFileSync(aufgaben, ['blatt', ...args, '--format', 'scorm', '--ausgabe', zip]);
  }
  execFileSync('unzip', ['-q', zip, '-d', join(dir, name)]);
  const drop = args.indexOf('--bestehen');
  const sheetArgs = drop < 0 ? args : args.filter((_, i) => i !== drop && i !== drop + 1);
  return execFileSync(aufgaben, ['blatt', ...sheetArgs, '--format', 'json']).toString()
      .trim().split('\n').map((line) => JSON.parse(line));
}

// The platform: lms.html?paket=NAME[&stand=JSON]. Like Moodle's SCORM 1.2
// player it reads the package's manifest for the mastery score, runs the
// attempt in normal mode with credit, and at LMSFinish sets passed or
// failed from the mastery score wherever a raw score is set, and completed
// where the package never set a status (scorm-again's mastery_override and
// autoCompleteLessonStatus). `stand` is what an earlier visit left: status,
// score and suspend data; `neu`, where given, what the platform answers for
// the status of an attempt not yet begun (scorm-again's 'not attempted',
// other platforms '').
const lms = `<!DOCTYPE html><html><head><meta charset="utf-8">
<script src="/scorm12.js"></script></head><body>
<script>
  (async () => {
    const query = new URLSearchParams(location.search);
    const name = query.get('paket');
    const manifest = new DOMParser().parseFromString(
        await (await fetch('/' + name + '/imsmanifest.xml')).text(), 'application/xml');
    const mastery = manifest.getElementsByTagNameNS(
        'http://www.adlnet.org/xsd/adlcp_rootv1p2', 'masteryscore')[0]?.textContent ?? '';
    window.API = new Scorm12API({autocommit: false, logLevel: 5, mastery_override: true,
                                 autoCompleteLessonStatus: true});
    const before = JSON.parse(query.get('stand') ?? 'null');
    API.loadFromJSON({
      core: {credit: 'credit', lesson_mode: 'normal', entry: before ? 'resume' : 'ab-initio',
             ...before?.core},
      student_data: {mastery_score: mastery},
      suspend_data: before?.suspend_data ?? '',
    });
    // Every call the package makes, in order.
    window.calls = [];
    for (const name of ['LMSInitialize', 'LMSSetValue', 'LMSCommit', 'LMSFinish']) {
      const call = API[name].bind(API);
      API[name] = (...args) => { calls.push([name, ...args]); return call(...args); };
    }
    // scorm-again takes its own "not attempted" of a new attempt for a
    // status the package set, and so never completes it at LMSFinish;
    // Moodle does, until the package sets a status itself.
    const initialize = API.LMSInitialize;
    API.LMSInitialize = (...args) => {
      const result = initialize(...args);
      if (!before) API.statusSetByModule = false;
      return result;
    };
    const fresh = query.get('neu');
    if (fresh !== null && !before) {
      const get = API.LMSGetValue.bind(API);
      API.LMSGetValue = (key) => {
        const value = get(key);
        return key === 'cmi.core.lesson_status' && value === 'not attempted' ? fresh : value;
      };
    }
    const frame = document.createElement('iframe');
    frame.src = '/' + name + '/index.html';
    frame.style = 'width: 900px; height: 900px';
    document.body.append(frame);
  })();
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

// The page's address for aufgaben's options, and the pass mark, which the
// page takes beside the sheet.
function addressOf(args) {
  const keys = {'--grenzen': 'grenzen', '--anzahl': 'anzahl', '--seed': 'seed',
                '--laenge': 'laenge', '--faktor': 'faktor', '--abstand': 'abstand'};
  const pieces = ['blatt'];
  let mastery = '';
  for (let i = 0; i < args.length;) {
    const option = args[i++];
    const values = [];
    while (i < args.length && !args[i].startsWith('--')) values.push(args[i++]);
    if (option === '--bestehen') mastery = values[0];
    else if (option === '--grenzen') pieces.push(`grenzen=${values.join(',')}`);
    else pieces.push(`${keys[option]}=${encodeURIComponent(values.join(' bis '))}`);
  }
  return {hash: `#${pieces.join('&')}`, mastery};
}

// The page's SCORM download for `args`, saved as `zip`.
async function packageOfThePage(args, zip) {
  const {hash, mastery} = addressOf(args);
  const tab = await browser.newPage();
  tab.on('pageerror', (error) => errors.push(error.message));
  const cdp = await tab.createCDPSession();
  const downloads = mkdtempSync(join(dir, 'download-'));
  await cdp.send('Browser.setDownloadBehavior',
                 {behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true});
  await tab.goto(pathToFileURL(pagePath).href + hash);
  await tab.waitForFunction(() => document.documentElement.dataset.bereit === 'ja' &&
                                  !document.querySelector('[aria-busy="true"]') &&
                                  !document.getElementById('blatt-aktionen').hidden);
  if (mastery) {
    await tab.$eval('#blatt-bestehen', (e, value) => { e.value = value; }, mastery);
  }
  const finished = new Promise((resolve) => {
    cdp.on('Browser.downloadProgress', (event) => {
      if (event.state === 'completed') resolve(event.guid);
    });
  });
  await tab.click('[data-format="scorm"]');
  const guid = await finished;
  writeFileSync(zip, readFileSync(join(downloads, guid)));
  await tab.close();
}

// A visit of the package; `before` is what an earlier visit left (stand()),
// `fresh` the platform's status of a new attempt.
async function visit(name, before, fresh) {
  const tab = await browser.newPage();
  await tab.setViewport({width: 1000, height: 1000});  // the whole frame in view
  tab.on('pageerror', (error) => errors.push(error.message));
  tab.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  const query = new URLSearchParams({paket: name, ...(before ? {stand: JSON.stringify(before)} : {}),
                                     ...(fresh !== undefined ? {neu: fresh} : {})});
  await tab.goto(`${origin}/lms.html?${query}`);
  const frame = await (await tab.waitForSelector('iframe')).contentFrame();
  await frame.waitForSelector('html[data-bereit="ja"]', {timeout: 20000});
  await settle(frame);
  return {tab, frame};
}
const settle = (frame) => frame.waitForFunction(
    () => !document.querySelector('[aria-busy="true"]'), {timeout: 30000, polling: 'raf'});
// What the platform holds for the attempt: the data it would store now.
const cmi = (tab) => tab.evaluate(() => {
  const {core, suspend_data: suspend, student_data: student} = JSON.parse(window.API.renderCMIToJSONString()).cmi;
  return {
    status: core.lesson_status, score: core.score.raw, min: core.score.min, max: core.score.max,
    exit: core.exit, suspend, mastery: student.mastery_score, credit: core.credit,
    calls: window.calls.map(([name, key, value]) => [name, key, value].filter((x) => x !== undefined).join(' ')),
    error: window.API.LMSGetLastError(),
  };
});
// The record of an attempt in one line: status, score, exit, suspend data.
const record = (state) => `${state.status} raw=${state.score} exit=${state.exit} suspend=${state.suspend}`;
// What a later visit of the same attempt starts from.
const stand = (state) => ({core: {lesson_status: state.status, score: {raw: state.score}},
                           suspend_data: state.suspend});
const point = ([x, y, z]) => `${x} ${y} ${z}`;
const text = (frame, selector) => frame.$eval(selector, (e) => e.textContent);
const shown = (frame, selector) => frame.$eval(selector, (e) => !e.closest('[hidden]'));

async function answer(frame, a, b) {
  await frame.$eval('#antwort-a', (e) => { e.value = ''; });
  await frame.type('#antwort-a', a);
  await frame.$eval('#antwort-b', (e) => { e.value = ''; });
  await frame.type('#antwort-b', b);
  await frame.click('#pruefen');
  await settle(frame);
}
async function wrongTwice(frame) {
  await answer(frame, '99 99 99', '99 99 99');
  await answer(frame, '99 99 99', '99 99 99');
}
async function click(frame, id) {
  await frame.click(`#${id}`);
  await settle(frame);
}
// Leaving the page, as a student closing the activity does: what the
// platform kept after LMSFinish.
async function leave(tab) {
  await tab.evaluate(() => { document.querySelector('iframe').src = 'about:blank'; });
  await tab.waitForFunction(() => window.calls.some(([name]) => name === 'LMSFinish'), {timeout: 10000});
  const state = await cmi(tab);
  same(state.calls.slice(-2).join(' | '), 'LMSCommit  | LMSFinish ', 'zuletzt LMSCommit und LMSFinish');
  same(state.error, '0', 'kein Fehler der Plattform');
  await tab.close();
  return state;
}

try {
  // Three tasks, mastery 60.
  const first = await makePackage('paket_eins', ['--anzahl', '3', '--seed', '21', '--bestehen', '60']);
  same(readFileSync(join(dir, 'paket_eins', 'imsmanifest.xml'), 'utf8').includes(
           '<adlcp:masteryscore>60</adlcp:masteryscore>'),
       true, 'der Bestehenswert im Manifest');

  // Gone before the first answer: the attempt has begun (incomplete, set
  // and committed right after LMSInitialize, so not recorded as
  // completed), and holds no score; so too on a platform that answers ''
  // for the status of a new attempt.
  let before;
  for (const fresh of ['not attempted', '']) {
    const {tab, frame} = await visit('paket_eins', undefined, fresh);
    const on = ` (Status eines neuen Versuchs: ${JSON.stringify(fresh)})`;
    const state = await cmi(tab);
    same(`${state.mastery} ${state.credit}`, '60 credit',
         'die Plattform kennt den Bestehenswert des Manifests und wertet' + on);
    same(state.calls.join(' | '),
         'LMSInitialize  | LMSSetValue cmi.core.lesson_status incomplete | LMSCommit ',
         'gleich nach LMSInitialize begonnen' + on);
    same(await frame.$eval('nav', (e) => getComputedStyle(e).display), 'none', 'im Lernpaket keine Navigation');
    same(await text(frame, '#aufgabe-titel'), 'Aufgabe 1 von 3', 'die erste Aufgabe');
    before = await leave(tab);
    same(record(before), 'incomplete raw= exit=suspend suspend=', 'verlassen vor der ersten Antwort' + on);
  }

  // Gone after task 1 of 3 right: still incomplete and without a score,
  // which the platform would otherwise turn into failed (33 < 60).
  {
    const {tab, frame} = await visit('paket_eins', stand(before));
    same(await text(frame, '#aufgabe-titel'), 'Aufgabe 1 von 3', 'wieder die erste Aufgabe');
    await answer(frame, point(first[0].A), point(first[0].B));
    same(record(await cmi(tab)), 'incomplete raw= exit= suspend=1;1;1', 'nach Aufgabe 1');
    await click(frame, 'weiter');
    before = await leave(tab);
    same(record(before), 'incomplete raw= exit=suspend suspend=1;1;1', 'verlassen nach Aufgabe 1');
  }

  // Back at task 2: missed twice, task 3 right after a hint; 2 of 3 is 66,
  // passed, and the end is marked done.
  {
    const {tab, frame} = await visit('paket_eins', stand(before));
    same(await text(frame, '#aufgabe-titel'), 'Aufgabe 2 von 3', 'zurück bei Aufgabe 2');
    await wrongTwice(frame);
    same(record(await cmi(tab)), 'incomplete raw= exit= suspend=1;2;1', 'nach Aufgabe 2 (die Lösung gezeigt)');
    await click(frame, 'weiter');
    await click(frame, 'tipp');
    await answer(frame, point(first[2].B), point(first[2].A));
    same(record(await cmi(tab)), 'passed raw=66 exit= suspend=1;3;2', 'nach der letzten Aufgabe, 66 ≥ 60');
    await click(frame, 'weiter');
    same(await text(frame, '#ergebnis'), 'Ergebnis: 2 von 3 Aufgaben richtig', 'das Ergebnis zählt den ersten Besuch mit');
    const state = await leave(tab);
    same(record(state), 'passed raw=66 exit= suspend=1;3;2', 'bestanden verlassen');
    same(`${state.min} ${state.max}`, '0 100', 'die Punkte zwischen 0 und 100');
  }

  // Four tasks of a filter (the package's page draws with it), mastery 60:
  // task 1 right, task 2 missed, then the student leaves (2 tasks done, 1
  // right); back again at task 3, right, task 4 missed: 2 of 4 is 50,
  // failed, and that end is marked done too.
  const second = await makePackage('paket_zwei', ['--grenzen', '-20', '20', '--anzahl', '4', '--seed', '5',
                                            '--bestehen', '60', '--faktor', '2', '--abstand', '10', '40']);
  same(second.every((task) => task.s === 2 && task.d >= 10 && task.d <= 40), true,
       'die Aufgaben des Pakets passen zum Filter');
  {
    const {tab, frame} = await visit('paket_zwei');
    await answer(frame, point(second[0].A), point(second[0].B));
    await click(frame, 'weiter');
    await wrongTwice(frame);
    await click(frame, 'weiter');
    same(await text(frame, '#aufgabe-titel'), 'Aufgabe 3 von 4', 'vor dem Verlassen');
    before = await leave(tab);
    same(record(before), 'incomplete raw= exit=suspend suspend=1;2;1', 'verlassen nach Aufgabe 2');
    same(before.suspend.length < 4096, true, 'suspend_data unter 4096 Zeichen');
  }
  {
    const {tab, frame} = await visit('paket_zwei', stand(before));
    same(await text(frame, '#aufgabe-titel'), 'Aufgabe 3 von 4', 'zurück bei derselben Aufgabe');
    await answer(frame, point(second[2].A), point(second[2].B));
    await click(frame, 'weiter');
    await wrongTwice(frame);
    await click(frame, 'weiter');
    same(await text(frame, '#ergebnis'), 'Ergebnis: 2 von 4 Aufgaben richtig', 'das Ergebnis zählt den ersten Besuch mit');
    same(record(await leave(tab)), 'failed raw=50 exit= suspend=1;4;2', 'nicht bestanden verlassen, 50 < 60');
  }

  // Beenden during task 2 ends the attempt: 1 of all 3 tasks right is 33,
  // failed. Coming back shows the result instead of going on.
  {
    const {tab, frame} = await visit('paket_eins');
    await answer(frame, point(first[0].A), point(first[0].B));
    await click(frame, 'weiter');
    await click(frame, 'beenden');
    same(`${await shown(frame, '#aufgabe-titel')} ${await text(frame, '#ergebnis')}`,
         'false Ergebnis: 1 von 1 Aufgabe richtig', 'nach Beenden das Ergebnis, keine Aufgabe');
    before = await leave(tab);
    same(`${before.min} ${before.max}`, '0 100', 'die Punkte zwischen 0 und 100');
    same(record(before), 'failed raw=33 exit= suspend=1;1;1;e', 'beendet bei Aufgabe 2');
  }
  {
    const {tab, frame} = await visit('paket_eins', stand(before));
    same(`${await shown(frame, '#aufgabe-titel')} ${await text(frame, '#ergebnis')}`,
         'false Ergebnis: 1 von 1 Aufgabe richtig', 'zurück nach Beenden: das Ergebnis, keine Aufgabe');
    same(record(await leave(tab)), 'failed raw=33 exit= suspend=1;1;1;e', 'nach Beenden wieder verlassen');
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
