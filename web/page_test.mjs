// The page in a real browser (the system's Chromium, or Firefox ESR over
// WebDriver BiDi, driven by puppeteer-core), against the aufgaben built
// beside it:
//  - it loads from file:// with every request to elsewhere blocked, asks
//    for nothing and logs no error; opened plainly it shows the sheet's
//    form, ready, without a message;
//  - every download is byte for byte what aufgaben blatt writes, the
//    SCORM and QTI packages member by member, groups and class tests
//    included, each named for what it holds; a class test prints each
//    group's test and each marking scheme from a page of its own;
//  - the sheet parted, the tasks alone without seed and filter, the
//    solutions alone with them, shown, printed and downloaded; printed
//    whole it takes no more pages than the LaTeX sheet;
//  - a practice session typed into the page ends with the right score,
//    and a task can be done by keyboard alone;
//  - filters typed or linked draw and count what aufgaben does with them;
//  - the count is that of aufgaben anzahl (written with a real minus sign
//    and its digits grouped), and clicks are handled while a long count
//    runs; it can be cancelled;
//  - the focus never falls to the page as a whole: after the last task,
//    Beenden and Abbrechen it stands on the result or the button to start
//    again;
//  - axe-core finds no violation in any state of any part;
//  - a link reproduces its sheet and bad links are told, never a blank page;
//  - served by a static web server it works alike and asks for nothing more;
//  - the link for students (and its QR code, read by zbarimg from a
//    screenshot, and from the LaTeX sheet's first page as pdftoppm renders
//    it) is the one aufgaben blatt --format link writes, and opens the
//    practice of the same tasks with no field but the answers, no seed and
//    no other part; opened as a file, the page says why it shows no code;
//  - at 360 px nothing scrolls sideways; printing starts the solutions on a
//    new page.
//
//   node web/page_test.mjs build/web/aufgaben.html path/to/aufgaben [chromium|firefox]
// Firefox runs the parts that need no Chromium: all but the downloads
// (read through the DevTools protocol) and the small screens and printing
// (PDF). Screenshots go to $PAGE_SCREENSHOTS when set.
import {execFileSync} from 'node:child_process';
import {createServer} from 'node:http';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {unzipSync} from 'fflate';
import puppeteer from 'puppeteer-core';

const [pagePath, aufgaben, browserName = 'chromium'] = process.argv.slice(2);
if (!pagePath || !aufgaben || !['chromium', 'firefox'].includes(browserName)) {
  console.error('Aufruf: node web/page_test.mjs aufgaben.html aufgaben [chromium|firefox]');
  process.exit(2);
}
const firefox = browserName === 'firefox';
const axeSource = readFileSync(new URL('../node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
const pageUrl = pathToFileURL(pagePath).href;
const shots = process.env.PAGE_SCREENSHOTS;
const dir = mkdtempSync(join(tmpdir(), 'seite-'));

const cli = (...args) => execFileSync(aufgaben, args, {maxBuffer: 1 << 28});
const cliText = (...args) => cli(...args).toString('utf8');

let failures = 0;
function check(condition, what) {
  if (!condition) {
    console.error(`FEHLER: ${what}`);
    failures++;
  }
}
function same(actual, expected, what) {
  check(actual === expected,
        `${what}: erwartet ${JSON.stringify(expected)}, bekommen ${JSON.stringify(actual)}`);
}

// A missing browser fails the test: puppeteer cannot start it.
const browser = await puppeteer.launch(firefox ? {
  browser: 'firefox',
  executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
  headless: true,
} : {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu'],
});

// Waits until no part is busy (aria-busy) and what its answer shows is
// shown: the predicate runs in an animation frame, after the page's
// promise callbacks.
const settle = (tab) => tab.waitForFunction(
    () => !document.querySelector('[aria-busy="true"]'), {timeout: 60000, polling: 'raf'});

// A fresh tab that blocks and records every request that leaves the
// file, and records every error the page logs.
const elsewhere = [];
const errors = [];
async function openTab(fragment = '', viewport = {width: 1000, height: 900}) {
  const tab = await browser.newPage();
  await tab.setViewport(viewport);
  // Firefox reports requests but cannot hold them up here: a request to
  // elsewhere is recorded all the same, and the page's policy stops it.
  if (!firefox) await tab.setRequestInterception(true);
  tab.on('request', (request) => {
    const url = request.url();
    if (/^(file|blob|data):/.test(url)) {
      if (!firefox) request.continue();
    } else {
      elsewhere.push(url);
      if (!firefox) request.abort();
    }
  });
  tab.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') {
      errors.push(`${message.type()}: ${message.text()}`);
    }
  });
  tab.on('pageerror', (error) => errors.push(`pageerror: ${error.message}`));
  await tab.goto(pageUrl + fragment);
  await tab.waitForSelector('html[data-bereit="ja"]', {timeout: 20000});
  await settle(tab);
  return tab;
}

const text = (tab, selector) => tab.$eval(selector, (e) => e.textContent);
// A point as the page writes it in words and formulas: A(1 | −2 | 3).
const textbookPoint = (name, p) => `${name}(${p.join(' | ').replace(/-/g, '\u2212')})`;
const focused = (tab) => tab.evaluate(() => {
  const e = document.activeElement;
  return e === document.body || !e ? 'body' : e.id || e.outerHTML.slice(0, 60);
});
// Counts as the page writes them: digits grouped by threes with narrow
// no-break spaces.
const grouped = (digits) => digits.replace(/\B(?=(\d{3})+$)/g, '\u202F');

// axe-core's rules (WCAG 2.1 AA and best practice) over the page as it
// stands; every violation is a failure, named with its rule and nodes.
async function accessible(tab, state) {
  if (!(await tab.evaluate(() => typeof axe !== 'undefined'))) await tab.evaluate(axeSource);
  const violations = await tab.evaluate(async () => {
    const {violations} = await window.axe.run(document, {resultTypes: ['violations']});
    return violations.map((v) => `${v.id} (${v.help}): ` +
                                 v.nodes.map((n) => `${n.target.join(' ')} ${n.failureSummary ?? ''}`).join('; '));
  });
  check(violations.length === 0, `axe in ${state}: ${violations.join(' | ')}`);
}
const visible = (tab, selector) =>
  tab.$eval(selector, (e) => !e.closest('[hidden]') && e.getClientRects().length > 0);

async function fill(tab, selector, value) {
  await tab.$eval(selector, (e) => { e.value = ''; });
  await tab.type(selector, value);
}

// The next download's {guid, suggestedFilename} once it is complete; both
// events are listened for before the click, so that none is missed.
function downloadOf(cdp) {
  return new Promise((resolve, reject) => {
    let begun = null;
    const complete = new Set();
    const finish = () => {
      cdp.off('Browser.downloadWillBegin', onBegin);
      cdp.off('Browser.downloadProgress', onProgress);
      clearTimeout(timer);
      resolve(begun);
    };
    const onBegin = (event) => {
      begun = event;
      if (complete.has(event.guid)) finish();
    };
    const onProgress = (event) => {
      if (event.state !== 'completed') return;
      complete.add(event.guid);
      if (begun?.guid === event.guid) finish();
    };
    const timer = setTimeout(() => reject(new Error('kein Download nach 20 s')), 20000);
    cdp.on('Browser.downloadWillBegin', onBegin);
    cdp.on('Browser.downloadProgress', onProgress);
  });
}

// ---- Opened plainly, as a first visitor does: the sheet's form, ready
// for input, and no message.
async function plain() {
  for (const fragment of ['', '#']) {
    const tab = await openTab(fragment);
    const what = `aufgaben.html${fragment}`;
    same(await visible(tab, '#form-blatt'), true, `${what}: das Formular des Blatts`);
    same(await text(tab, '#meldung'), '', `${what}: keine Meldung`);
    same(await visible(tab, '#meldung'), false, `${what}: keine sichtbare Meldung`);
    same(await tab.$eval('nav a[aria-current="page"]', (e) => e.dataset.teil), 'blatt', `${what}: der Teil`);
    same(await tab.$eval('#blatt', (e) => e.childElementCount), 0, `${what}: noch kein Blatt`);
    same(await tab.$eval('#blatt-anzahl', (e) => e.value), '10', `${what}: die Anzahl vorbelegt`);
    for (const part of ['blatt', 'ueben', 'anzahl']) {
      same(await tab.$eval(`#${part}-ohne-p`, (e) => e.checked), true,
           `${what}: „A und B nicht gleich P“ in ${part} angehakt`);
      same(await tab.$eval(`#${part}-stufe`, (e) => e.value), '', `${what}: keine Stufe in ${part}`);
    }
    // Ready: the core answers the first click with a sheet of 10 tasks
    // (and their 10 solutions).
    await tab.click('#form-blatt button[type="submit"]');
    await settle(tab);
    same(await tab.$$eval('#blatt .aufgabe', (e) => e.length), 20, `${what}: das Blatt nach dem Klick`);
    await tab.close();
  }
}

// The contrast of the focus ring of `selector`, focused, against what
// lies around it (the first background up its ancestors), as WCAG
// computes it; axe does not look at focus rings.
const ringContrast = (tab, selector) => tab.$eval(selector, (e) => {
  e.focus();
  const rgb = (color) => color.match(/[\d.]+/g).slice(0, 3).map(Number);
  const luminance = (color) => {
    const [r, g, b] = rgb(color).map((v) => v / 255)
        .map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  let around = e.parentElement;
  while (around && /rgba\(.*, 0\)|transparent/.test(getComputedStyle(around).backgroundColor)) {
    around = around.parentElement;
  }
  const [a, b] = [getComputedStyle(e).outlineColor, getComputedStyle(around ?? document.documentElement).backgroundColor]
      .map(luminance).sort((x, y) => y - x);
  return (a + 0.05) / (b + 0.05);
});

// ---- What axe-core sees, in every state of every part: each before and
// after its work, a practice task after a miss and with its solution.
async function access() {
  const tab = await openTab();
  for (const selector of ['nav a[data-teil="ueben"]', 'nav a[aria-current="page"]', '#blatt-unten',
                          '#form-blatt button[type="submit"]']) {
    const contrast = await ringContrast(tab, selector);
    check(contrast >= 3, `der Fokusrahmen von ${selector}: Kontrast ${contrast.toFixed(2)}:1 statt 3:1`);
  }
  await accessible(tab, 'Blatt vor der Arbeit');
  await fill(tab, '#blatt-seed', '7');
  await tab.click('#blatt-raster');
  await tab.click('#form-blatt button[type="submit"]');
  await settle(tab);
  await accessible(tab, 'Blatt mit Aufgaben und Skizzen');

  await tab.click('nav a[data-teil="ueben"]');
  await accessible(tab, 'Üben vor der Arbeit');
  await fill(tab, '#ueben-seed', '8');
  await fill(tab, '#ueben-anzahl', '1');
  await tab.click('#form-ueben button[type="submit"]');
  await settle(tab);
  await accessible(tab, 'Üben, eine Aufgabe');
  await fill(tab, '#antwort-a', '9 9 9');
  await fill(tab, '#antwort-b', '8 8 8');
  await tab.click('#pruefen');
  await settle(tab);
  await accessible(tab, 'Üben nach einem Fehlversuch');
  await fill(tab, '#antwort-a', '9 9 9');
  await fill(tab, '#antwort-b', '8 8 8');
  await tab.click('#pruefen');
  await settle(tab);
  check(await visible(tab, '#loesung svg'), 'die Lösung steht da');
  await accessible(tab, 'Üben mit der Lösung');
  await tab.click('#weiter');
  await settle(tab);
  check((await text(tab, '#ergebnis')).startsWith('Ergebnis: '), 'das Ergebnis steht da');
  await accessible(tab, 'Üben mit dem Ergebnis');

  await tab.click('nav a[data-teil="anzahl"]');
  await accessible(tab, 'Anzahl vor der Arbeit');
  await tab.click('#form-anzahl button[type="submit"]');
  await tab.waitForSelector('#anzahl-zahl', {timeout: 60000});
  await accessible(tab, 'Anzahl mit dem Ergebnis');
  await tab.close();
}

// ---- Downloads: the bytes of every format equal aufgaben blatt's.
async function downloads() {
  const cases = [
    {lower: '-5', upper: '5', count: '10', seed: '1', grid: false},
    // The box as the plain page ticks it: A and B never P.
    {lower: '-5', upper: '5', count: '10', seed: '1', grid: false, withoutP: true},
    {lower: '-50', upper: '50', count: '7', seed: '42', grid: true},
    {lower: '-1000', upper: '1000', count: '5', seed: '2026', grid: false},
    {lower: '-1000', upper: '1000', count: '5', seed: '2026', grid: false, withoutP: true},
    {lower: '-10', upper: '10', count: '4', seed: '6', grid: false, withoutP: true, level: 'mittel'},
    {lower: '-20', upper: '20', count: '6', seed: '3', grid: false,
     filters: {laenge: '3 bis 9', faktor: '1', abstand: ''}, args: ['--laenge', '3', '9', '--faktor', '1']},
    {lower: '-1000', upper: '1000', count: '4', seed: '5', grid: true,
     filters: {laenge: '3', faktor: '499', abstand: ''}, args: ['--laenge', '3', '--faktor', '499']},
    // The widest bounds, drawn by the quaternion sampler in the page as in aufgaben.
    {lower: '-2147483648', upper: '2147483647', count: '5', seed: '9', grid: false},
    // A filter there: the shape sampler's sums in 256 bits, in WebAssembly too.
    {lower: '-2147483648', upper: '2147483647', count: '4', seed: '12', grid: false,
     filters: {laenge: '3 bis 30', faktor: '', abstand: ''}, args: ['--laenge', '3', '30']},
    // A filter of s alone there: the quaternion sampler's pairs restricted.
    {lower: '-2147483648', upper: '2147483647', count: '3', seed: '14', grid: false,
     filters: {laenge: '', faktor: '1', abstand: ''}, args: ['--faktor', '1']},
    // A filter of |w| there whose directions reach beyond 1,000: on its sphere.
    {lower: '-2147483648', upper: '2147483647', count: '3', seed: '15', grid: false,
     filters: {laenge: '1001', faktor: '', abstand: ''}, args: ['--laenge', '1001']},
    // Groups there: partners of long directions drawn on their sphere.
    {lower: '-2147483648', upper: '2147483647', count: '3', seed: '13', grid: false,
     groups: '3', args: ['--gruppen', '3']},
    // Without A or B at P there, checked around the quaternion sampler
    // and, for the partners, around their spheres.
    {lower: '-2147483648', upper: '2147483647', count: '3', seed: '13', grid: false,
     groups: '3', args: ['--gruppen', '3'], withoutP: true},
  ];
  // A fresh tab for each case, as in packages(): after the address changed
  // with a sheet, Chromium at times waits for a click it counts later
  // before it lets the tab download again.
  let tab = null;
  let cdp = null;
  const fresh = async () => {
    await tab?.close();
    tab = await openTab();
    cdp = await tab.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior',
                   {behavior: 'allowAndName', downloadPath: dir, eventsEnabled: true});
  };
  for (const c of cases) {
    await fresh();
    await fill(tab, '#blatt-unten', c.lower);
    await fill(tab, '#blatt-oben', c.upper);
    await fill(tab, '#blatt-anzahl', c.count);
    await fill(tab, '#blatt-seed', c.seed);
    for (const key of ['laenge', 'faktor', 'abstand']) {
      await tab.$eval(`#blatt-${key}`, (e) => { e.value = ''; });
      if (c.filters?.[key]) await fill(tab, `#blatt-${key}`, c.filters[key]);
    }
    if (c.groups) await fill(tab, '#blatt-gruppen', c.groups);
    const checked = await tab.$eval('#blatt-raster', (e) => e.checked);
    if (checked !== c.grid) await tab.click('#blatt-raster');
    const withoutP = c.withoutP ?? false;
    if (await tab.$eval('#blatt-ohne-p', (e) => e.checked) !== withoutP) await tab.click('#blatt-ohne-p');
    if (c.level) await tab.select('#blatt-stufe', c.level);
    await tab.click('#form-blatt button[type="submit"]');
    await settle(tab);
    const args = ['blatt', '--grenzen', c.lower, c.upper, '--anzahl', c.count, '--seed', c.seed,
                  ...(c.args ?? []), ...(withoutP ? ['--ohne-p'] : []),
                  ...(c.level ? ['--stufe', c.level] : [])];
    for (const format of ['text', 'json', 'latex', 'html', 'moodle']) {
      const finished = downloadOf(cdp);
      await tab.click(`[data-format="${format}"]`);
      const {guid, suggestedFilename} = await finished;
      const grid = c.grid && (format === 'latex' || format === 'html') ? ['--raster'] : [];
      const expected = cli(...args, '--format', format, ...grid);
      const got = readFileSync(join(dir, guid));
      check(got.equals(expected),
            `Download ${format} für ${args.join(' ')} ${grid.join(' ')} weicht von aufgaben ab ` +
            `(${got.length} statt ${expected.length} Bytes)`);
      check(suggestedFilename.startsWith(`aufgabenblatt-${c.seed}.`),
            `Dateiname ${suggestedFilename}`);
    }
    // Every sketch says in words where the points lie.
    const described = await tab.$$eval('#blatt svg.skizze', (svgs) =>
      svgs.every((svg) => svg.querySelector('title')?.textContent.startsWith('Skizze zu Aufgabe') &&
                          svg.querySelector('desc')?.textContent.startsWith('Auf g liegen')));
    check(described, `Skizzen ohne <title>/<desc> bei ${args.join(' ')}`);
    // The formulas are MathML the browser lays out: each has a size, and
    // the first task reads as a textbook writes it.
    const empty = await tab.$$eval('#blatt math', (all) => [all.length, all.filter((m) => {
      const box = m.getBoundingClientRect();
      return !(box.width > 0 && box.height > 0);
    }).length]);
    check(empty[0] > 0 && empty[1] === 0, `MathML ohne Größe bei ${args.join(' ')}: ${empty[1]} von ${empty[0]}`);
    const [first] = JSON.parse(`[${cliText(...args, '--format', 'json').trim().split('\n')[0]}]`);
    const statement = (await text(tab, '#blatt .aufgabe')).replace(/\s+/g, ' ');
    check(statement.includes(`hat den Aufpunkt ${textbookPoint('P', first.P)} und den Richtungsvektor w→ = ` +
                             `( ${first.w.join(' ')} ). Der Punkt ${textbookPoint('M', first.M)} liegt auf g.`
                                 .replace(/-/g, '\u2212')),
          `die erste Aufgabe bei ${args.join(' ')}: ${statement}`);
  }
  // A sheet of a random seed, its fields changed afterwards: the download
  // is the sheet shown, with the seed drawn.
  await fresh();
  await fill(tab, '#blatt-unten', '-5');
  await fill(tab, '#blatt-oben', '5');
  await fill(tab, '#blatt-anzahl', '3');
  await tab.$eval('#blatt-seed', (e) => { e.value = ''; });
  await tab.click('#form-blatt button[type="submit"]');
  await settle(tab);
  const seed = (await text(tab, '#blatt-status')).match(/^Seed (\d+)/)?.[1];
  check(seed !== undefined, 'der gezogene Seed wird gezeigt');
  await fill(tab, '#blatt-anzahl', '4');
  await fill(tab, '#blatt-oben', '6');
  const finished = downloadOf(cdp);
  await tab.click('[data-format="text"]');
  const {guid, suggestedFilename} = await finished;
  check(readFileSync(join(dir, guid)).equals(
            cli('blatt', '--grenzen', '-5', '5', '--anzahl', '3', '--seed', seed ?? '', '--ohne-p',
                '--format', 'text')),
        'der Download nach geänderten Feldern ist das gezeigte Blatt (wie die Seite es vorbelegt, ohne A oder B = P)');
  same(suggestedFilename, `aufgabenblatt-${seed}.txt`, 'Dateiname mit gezogenem Seed');
  await tab.close();
}

// ---- Packages and groups: the page's SCORM and QTI archives and its Word
// document hold aufgaben blatt's members, byte for byte and in its order; a
// sheet of groups is that of blatt --gruppen in every format.
async function packages() {
  let tab = null;
  let cdp = null;
  // A fresh tab for each part: Chromium lets a tab that went to another
  // address download again only after a click it has counted since, and
  // may count the test's next click too late.
  const fresh = async (fragment = '') => {
    await tab?.close();
    tab = await openTab(fragment);
    cdp = await tab.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior',
                   {behavior: 'allowAndName', downloadPath: dir, eventsEnabled: true});
  };
  const download = async (format) => {
    const finished = downloadOf(cdp);
    await tab.click(`[data-format="${format}"]`);
    const {guid, suggestedFilename} = await finished;
    return {bytes: readFileSync(join(dir, guid)), name: suggestedFilename};
  };
  const members = (zip) => Object.entries(unzipSync(new Uint8Array(zip)))
      .map(([name, bytes]) => [name, Buffer.from(bytes).toString('latin1')]);
  // The members of two archives, by name and in order, and each one's bytes.
  const sameMembers = (zip, expectedZip, what) => {
    const got = members(zip);
    const expected = members(expectedZip);
    same(got.map(([n]) => n).join(' '), expected.map(([n]) => n).join(' '), `Dateien im Paket ${what}`);
    for (const [member, text] of expected) {
      const mine = got.find(([n]) => n === member)?.[1] ?? '';
      let at = 0;
      while (at < text.length && mine[at] === text[at]) at++;
      check(mine === text, `${member} im Paket ${what} weicht von aufgaben ab, ab Zeichen ${at}: ` +
            `„${mine.slice(Math.max(0, at - 40), at + 40)}“ statt „${text.slice(Math.max(0, at - 40), at + 40)}“`);
    }
  };
  const cases = [
    {hash: '#blatt&grenzen=-5,5&anzahl=4&seed=7', args: ['--anzahl', '4', '--seed', '7']},
    {hash: '#blatt&grenzen=-20,20&anzahl=3&seed=5&faktor=2&abstand=10%20bis%2040',
     args: ['--grenzen', '-20', '20', '--anzahl', '3', '--seed', '5', '--faktor', '2',
            '--abstand', '10', '40']},
  ];
  for (const c of cases) {
    await fresh(c.hash);
    await settle(tab);
    for (const [format, mastery, withheld] of [['scorm', '70', false], ['qti', '', false],
                                               ['qti', '', true]]) {
      await fill(tab, '#blatt-bestehen', mastery || '50');
      if (await tab.$eval('#blatt-ohne-loesungen', (e) => e.checked) !== withheld) {
        await tab.click('#blatt-ohne-loesungen');
      }
      const extra = format === 'scorm' ? ['--bestehen', mastery] : withheld ? ['--ohne-loesungen'] : [];
      const what = `${format} ${c.args.join(' ')} ${extra.join(' ')}`;
      const {bytes, name} = await download(format);
      // Each package named apart, so that neither download replaces the other.
      same(name, `aufgabenblatt-${c.args[c.args.indexOf('--seed') + 1]}-${format}` +
           `${withheld ? '-ohne-loesungen' : ''}.zip`, `Dateiname ${what}`);
      sameMembers(bytes, cli('blatt', ...c.args, '--format', format, ...extra), what);
    }
    // The Word document, with the sketches of its solutions.
    await fill(tab, '#blatt-bestehen', '50');
    if (await tab.$eval('#blatt-ohne-loesungen', (e) => e.checked)) await tab.click('#blatt-ohne-loesungen');
    const {bytes, name} = await download('docx');
    same(name, `aufgabenblatt-${c.args[c.args.indexOf('--seed') + 1]}.docx`, `Dateiname docx ${c.args.join(' ')}`);
    sameMembers(bytes, cli('blatt', ...c.args, '--format', 'docx'), `docx ${c.args.join(' ')}`);
  }
  // Groups: the field, the address, every format; a package refuses them.
  await fresh('#blatt&grenzen=-5,5&anzahl=3&seed=11&gruppen=3');
  await settle(tab);
  same(await tab.$eval('#blatt-gruppen', (e) => e.value), '3', 'das Feld Gruppen aus der Adresse');
  check((await text(tab, '#blatt')).includes('Gruppe C'), 'das Blatt zeigt Gruppe C');
  for (const format of ['text', 'json', 'latex', 'html', 'moodle']) {
    const {bytes} = await download(format);
    check(bytes.equals(cli('blatt', '--anzahl', '3', '--seed', '11', '--gruppen', '3', '--format', format)),
          `Gruppen im Format ${format} weichen von aufgaben blatt --gruppen 3 ab`);
  }
  sameMembers((await download('docx')).bytes,
              cli('blatt', '--anzahl', '3', '--seed', '11', '--gruppen', '3', '--format', 'docx'),
              'docx --gruppen 3');
  await tab.click('[data-format="scorm"]');
  await tab.waitForFunction(() => document.getElementById('meldung').textContent !== '');
  same(await text(tab, '#meldung'),
       'Gruppen: nicht für SCORM-Pakete (möglich: Text, JSON, LaTeX, HTML, Moodle, Word)',
       'ein SCORM-Paket mit Gruppen');
  await fill(tab, '#blatt-gruppen', '2');
  await tab.click('#form-blatt button[type="submit"]');
  await settle(tab);
  check((await tab.evaluate(() => location.hash)).includes('gruppen=2'), 'die Gruppen in der Adresse');
  await tab.close();
}

// ---- A class test: its fields from the address, the sheet shown and
// every download as aufgaben blatt makes them (the class test's options
// where the format takes them), and printed with each group's test and
// each marking scheme from a page of its own.
async function classTest() {
  const tab = await openTab();
  const cdp = await tab.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior',
                 {behavior: 'allowAndName', downloadPath: dir, eventsEnabled: true});
  same(await tab.$eval('#blatt-punkte', (e) => e.placeholder), '1,1,1,1', 'die Vorgabe der Punkte');
  same(await tab.$eval('#blatt-notenschluessel', (e) => e.placeholder), '85,70,55,40,20',
       'die Vorgabe des Notenschlüssels');
  // The hint follows the kind of key, chosen or opened from an address.
  const fifteen = cliText('blatt', '--help').match(/--notenpunkte .*Vorgabe: ([0-9,]+)\)/)[1];
  await tab.select('#blatt-notenart', 'notenpunkte');
  same(await tab.$eval('#blatt-notenschluessel', (e) => e.placeholder), fifteen,
       'die Vorgabe des Notenschlüssels für Notenpunkte: 15 Prozente wie aufgaben blatt --help');
  await tab.select('#blatt-notenart', '');
  same(await tab.$eval('#blatt-notenschluessel', (e) => e.placeholder), '85,70,55,40,20',
       'die Vorgabe des Notenschlüssels wieder für Noten');
  await tab.goto(pageUrl + '#blatt&klassenarbeit=1&notenart=tendenzen');
  await settle(tab);
  same(await tab.$eval('#blatt-notenschluessel', (e) => e.placeholder), fifteen,
       'die Vorgabe des Notenschlüssels für Tendenzen aus der Adresse');
  const fragment = '#blatt&grenzen=-5,5&anzahl=3&seed=11&gruppen=2&klassenarbeit=1&punkte=1,1,2,2&zeit=45' +
                   '&notenschluessel=90,75,60,45,30';
  await tab.goto(pageUrl + fragment);
  await settle(tab);
  same(await tab.$eval('#blatt-klassenarbeit', (e) => e.checked), true, 'der Haken Klassenarbeit aus der Adresse');
  for (const [key, value] of [['punkte', '1,1,2,2'], ['zeit', '45'], ['notenschluessel', '90,75,60,45,30']]) {
    same(await tab.$eval(`#blatt-${key}`, (e) => e.value), value, `das Feld ${key} aus der Adresse`);
  }
  same(await tab.evaluate(() => location.hash), fragment, 'die Adresse der Klassenarbeit bleibt');
  const draw = ['blatt', '--anzahl', '3', '--seed', '11', '--gruppen', '2'];
  const frame = ['--klassenarbeit', '--punkte', '1,1,2,2', '--zeit', '45', '--notenschluessel', '90,75,60,45,30'];
  const html = cliText(...draw, '--format', 'html', ...frame);
  const [shown, expected] = await tab.evaluate((html) => [
    document.querySelector('#blatt').innerHTML,
    new DOMParser().parseFromString(html, 'text/html').body.innerHTML,
  ], html);
  same(shown.trim(), expected.trim(), `die Klassenarbeit von ${fragment}`);
  await accessible(tab, 'Blatt als Klassenarbeit');
  for (const [format, options] of [['latex', frame], ['html', frame], ['json', ['--punkte', '1,1,2,2']],
                                   ['text', []], ['moodle', []]]) {
    const finished = downloadOf(cdp);
    await tab.click(`[data-format="${format}"]`);
    const {guid} = await finished;
    check(readFileSync(join(dir, guid)).equals(cli(...draw, '--format', format, ...options)),
          `Klassenarbeit: Download ${format} weicht von aufgaben ${[...draw, ...options].join(' ')} ab`);
  }
  // Printed: each group's test, then each marking scheme, on pages of
  // their own, in order.
  const pdf = join(dir, 'klassenarbeit.pdf');
  await tab.pdf({path: pdf, format: 'A4'});
  const headings = execFileSync('pdftotext', ['-layout', pdf, '-']).toString('utf8').split('\f')
      .map((page) => page.trim().split('\n')[0].trim())
      .filter((first) => /^(Klassenarbeit|Erwartungshorizont)/.test(first));
  same(headings.join(' | '), 'Klassenarbeit, Gruppe A | Klassenarbeit, Gruppe B | ' +
       'Erwartungshorizont, Gruppe A (Seed 11) | Erwartungshorizont, Gruppe B (Seed 11)',
       'Druck: die Seiten der Klassenarbeit (der Seed nur für die Lehrkraft)');
  if (shots) await tab.screenshot({path: join(shots, 'seite-klassenarbeit.png'), fullPage: true});
  // A Klausur in Notenpunkte with the check as a step, a title and a header
  // line: the select and the texts from the address, the address kept,
  // the sheet and its LaTeX as aufgaben makes them, the texts as typed.
  const klausur = '#blatt&grenzen=-5,5&anzahl=2&seed=11&klassenarbeit=1&punkte=1,1,2,2,1' +
                  '&notenart=notenpunkte&titel=Klausur%20%3Cb%3E&kopfzeile=LK%20Q2%20%26%20GTR';
  await tab.goto(pageUrl + klausur);
  await settle(tab);
  same(await tab.$eval('#blatt-titel', (e) => e.placeholder), 'Klassenarbeit', 'die Vorgabe des Titels');
  for (const [key, value] of [['notenart', 'notenpunkte'], ['titel', 'Klausur <b>'], ['kopfzeile', 'LK Q2 & GTR']]) {
    same(await tab.$eval(`#blatt-${key}`, (e) => e.value), value, `das Feld ${key} aus der Adresse`);
  }
  same(await tab.evaluate(() => location.hash), klausur, 'die Adresse der Klausur bleibt');
  const klausurDraw = ['blatt', '--anzahl', '2', '--seed', '11'];
  const klausurFrame = ['--klassenarbeit', '--punkte', '1,1,2,2,1', '--notenpunkte', '--titel', 'Klausur <b>',
                        '--kopfzeile', 'LK Q2 & GTR'];
  const klausurHtml = cliText(...klausurDraw, '--format', 'html', ...klausurFrame);
  const [klausurShown, klausurExpected] = await tab.evaluate((html) => [
    document.querySelector('#blatt').innerHTML,
    new DOMParser().parseFromString(html, 'text/html').body.innerHTML,
  ], klausurHtml);
  same(klausurShown.trim(), klausurExpected.trim(), `die Klausur von ${klausur}`);
  const klausurText = await text(tab, '#blatt');
  for (const shown of ['Klausur <b>', 'LK Q2 & GTR', 'Probe:', 'Notenpunkte']) {
    check(klausurText.includes(shown), `die Klausur zeigt ${shown}`);
  }
  same(await tab.$$eval('#blatt b', (bold) => bold.length), 0, 'kein getippter Text wird zum Element');
  await accessible(tab, 'Blatt als Klausur in Notenpunkten');
  {
    const finished = downloadOf(cdp);
    await tab.click('[data-format="latex"]');
    const {guid} = await finished;
    check(readFileSync(join(dir, guid)).equals(cli(...klausurDraw, '--format', 'latex', ...klausurFrame)),
          'Klausur: Download latex weicht von aufgaben ab');
  }
  // Chosen in the form, the kind of key goes into the address and the key.
  await tab.select('#blatt-notenart', 'tendenzen');
  await tab.click('#form-blatt button[type="submit"]');
  await settle(tab);
  check((await tab.evaluate(() => location.hash)).includes('&notenart=tendenzen&'), 'die Notenart in der Adresse');
  check((await text(tab, '#blatt')).includes('die Note 1+ ab 95 Prozent'), 'der Schlüssel mit Tendenzen');
  await tab.goto(pageUrl + fragment);
  await settle(tab);
  // Unticked, the sheet is the plain one again, and the address says so.
  await tab.click('#blatt-klassenarbeit');
  await tab.click('#form-blatt button[type="submit"]');
  await settle(tab);
  check(!(await text(tab, '#blatt')).includes('Erwartungshorizont'), 'ohne Haken keine Klassenarbeit');
  check(!(await tab.evaluate(() => location.hash)).includes('klassenarbeit'), 'ohne Haken nicht in der Adresse');
  await tab.close();
}

// ---- The sheet parted: the students' tasks alone and the teacher's
// solutions alone, chosen in the form, kept in the address, shown, printed
// and downloaded as aufgaben blatt --ohne-loesungen and --nur-loesungen
// write them, each download named for what it holds; the sheet with both,
// printed, takes no more pages than the LaTeX sheet.
async function parted() {
  const draw = ['blatt', '--anzahl', '8', '--seed', '2027', '--faktor', '1', '2'];
  const plainHash = '#blatt&grenzen=-5,5&anzahl=8&seed=2027&faktor=1%20bis%202';
  const tab = await openTab(`${plainHash}&inhalt=aufgaben`);
  const cdp = await tab.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior',
                 {behavior: 'allowAndName', downloadPath: dir, eventsEnabled: true});
  same(await tab.$eval('#blatt-inhalt', (e) => e.value), 'aufgaben', 'die Wahl nur Aufgaben aus der Adresse');
  const body = (options) => tab.evaluate((html) => [
    document.querySelector('#blatt').innerHTML.trim(),
    new DOMParser().parseFromString(html, 'text/html').body.innerHTML.trim(),
  ], cliText(...draw, '--format', 'html', ...options));
  for (const [choice, option, name] of [['aufgaben', '--ohne-loesungen', 'aufgabenblatt-aufgaben'],
                                        ['loesungen', '--nur-loesungen', 'aufgabenblatt-2027-loesungen'],
                                        ['', null, 'aufgabenblatt-2027']]) {
    if (choice !== 'aufgaben') {
      await tab.select('#blatt-inhalt', choice);
      await tab.click('#form-blatt button[type="submit"]');
      await settle(tab);
    }
    const options = option ? [option] : [];
    same(await tab.evaluate(() => location.hash), choice ? `${plainHash}&inhalt=${choice}` : plainHash,
         `die Adresse bei inhalt=${choice}`);
    const [shown, expected] = await body(options);
    same(shown, expected, `das Blatt bei inhalt=${choice}`);
    await accessible(tab, `Blatt bei inhalt=${choice}`);
    for (const [format, ending] of [['text', 'txt'], ['latex', 'tex'], ['html', 'html']]) {
      const finished = downloadOf(cdp);
      await tab.click(`[data-format="${format}"]`);
      const {guid, suggestedFilename} = await finished;
      check(readFileSync(join(dir, guid)).equals(cli(...draw, '--format', format, ...options)),
            `Download ${format} bei inhalt=${choice} weicht von aufgaben ${options.join(' ')} ab`);
      same(suggestedFilename, `${name}.${ending}`, `Dateiname ${format} bei inhalt=${choice}`);
    }
    const pdf = join(dir, `teil-${choice}.pdf`);
    await tab.pdf({path: pdf, format: 'A4'});
    const printed = execFileSync('pdftotext', [pdf, '-']).toString('utf8');
    if (choice === 'aufgaben') {
      for (const told of ['Seed', '2027', 'bis', 'Lösung', 'A = M']) {
        check(!printed.includes(told), `Druck nur Aufgaben nennt ${told}`);
      }
      if (shots) await tab.screenshot({path: join(shots, 'seite-nur-aufgaben.png'), fullPage: true});
    } else {
      check(printed.includes('Seed 2027, s = 1 bis 2'), `Druck bei inhalt=${choice} ohne Seed und Filter`);
    }
    if (choice === '') {
      writeFileSync(join(dir, 'blatt.tex'), cli(...draw, '--format', 'latex'));
      execFileSync('pdflatex', ['-interaction=nonstopmode', '-halt-on-error', 'blatt.tex'],
                   {cwd: dir, stdio: 'ignore'});
      const pages = (file) => Number(execFileSync('pdfinfo', [file]).toString('utf8').match(/Pages:\s+(\d+)/)[1]);
      const [html, latex] = [pages(pdf), pages(join(dir, 'blatt.pdf'))];
      check(html <= latex, `Druck der Seite: ${html} Seiten, LaTeX ${latex}`);
    }
  }
  await tab.close();
}

// ---- Practice: a session typed into the page.
async function practice() {
  const seed = '5';
  const tasks = cliText('blatt', '--anzahl', '5', '--seed', seed, '--format', 'json')
      .trim().split('\n').map((line) => JSON.parse(line));
  const point = ([x, y, z]) => `${x} ${y} ${z}`;
  // As a phone writes it: Unicode minus and no-break spaces.
  const phone = ([x, y, z]) => `(${x}\u00A0|\u2009${y} | ${z})`.replace(/-/g, '\u2212');
  const off = '9 9 9';

  const tab = await openTab(`#ueben&grenzen=-5,5&anzahl=5&seed=${seed}`);
  const reply = () => text(tab, '#rueckmeldung');
  const lastLine = () => text(tab, '#rueckmeldung > :last-child');
  async function answer(a, b) {
    await fill(tab, '#antwort-a', a);
    if (b !== null) await fill(tab, '#antwort-b', b);
    await tab.click('#pruefen');
    await settle(tab);
  }
  async function next() {
    await tab.click('#weiter');
    await settle(tab);
  }
  same(await text(tab, '#aufgabe-titel'), 'Aufgabe 1 von 5', 'der Link fragt gleich die erste Aufgabe');
  same(await text(tab, 'label[for="antwort-a"]'), 'A', 'Feld A');
  same(await text(tab, 'label[for="antwort-b"]'), 'B', 'Feld B');
  same(await text(tab, '#pruefen'), 'Prüfen', 'Knopf');
  same(await tab.$eval('#rueckmeldung', (e) => e.getAttribute('aria-live')), 'polite', 'aria-live');
  check((await text(tab, '#aufgabe-text')).includes(`d = ${tasks[0].d}`), 'die Aufgabe nennt d');

  // 1: right at once.
  await answer(point(tasks[0].A), point(tasks[0].B));
  same(await reply(), 'Richtig!', 'Aufgabe 1');
  same(await visible(tab, '#weiter'), true, 'Weiter nach Richtig!');
  await next();
  // 2: exchanged, as a phone types it, after a garbage answer and a hint.
  await answer('abc', '1 2 3');
  same(await reply(), 'Bitte drei ganze Zahlen eingeben, etwa 1 2 3 oder (1|2|3).', 'Unsinn');
  same(await tab.evaluate(() => document.activeElement.id), 'antwort-a', 'der Fokus zurück auf A');
  await tab.click('#tipp');
  await settle(tab);
  same(await lastLine(), `Tipp: |w\u20D7| = ${Math.hypot(...tasks[1].w)}`, 'Tipp unter der Bitte');
  // The second Tipp gives s; every further one would say s again, and the
  // page shows it once.
  for (let i = 0; i < 3; ++i) {
    await tab.click('#tipp');
    await settle(tab);
  }
  const s = Math.round(tasks[1].d / Math.hypot(...tasks[1].w));
  same(JSON.stringify(await tab.$$eval('#rueckmeldung > p', (lines) => lines.map((p) => p.textContent))),
       JSON.stringify(['Bitte drei ganze Zahlen eingeben, etwa 1 2 3 oder (1|2|3).',
                       `Tipp: |w\u20D7| = ${Math.hypot(...tasks[1].w)}`, `Tipp: s = d / |w\u20D7| = ${s}`]),
       'viermal Tipp');
  await answer(phone(tasks[1].B), phone(tasks[1].A));
  same(await reply(), 'Richtig!', 'Aufgabe 2 vertauscht mit Unicode-Minus');
  await next();
  // 3: wrong twice, so the solution shows with its sketch; the first miss,
  // M typed for both, is named.
  await answer(point(tasks[2].M), point(tasks[2].M));
  same(await text(tab, '#rueckmeldung > :first-child'), 'Leider nicht richtig. Noch ein Versuch:',
       'Aufgabe 3, erster Fehlversuch');
  same(await lastLine(), 'Das ist M selbst. Gesucht sind zwei andere Punkte auf g, jeweils im Abstand d von M.',
       'Aufgabe 3, der Fehler benannt');
  await answer(off, point(tasks[2].M));
  const solution = await text(tab, '#loesung');
  check(solution.startsWith('Die Lösung:'), `Lösung fehlt: ${solution.slice(0, 80)}`);
  // The steps as MathML, whose text has its parts apart.
  const flowing = solution.replace(/\s+/g, ' ');
  check(flowing.includes(`OA→ = OM→ + s · w→ = ( ${tasks[2].M.join(' ')} )`.replace(/-/g, '−')) &&
        flowing.includes(`, also ${textbookPoint('A', tasks[2].A)}`),
        `die Lösung nennt A nicht: ${flowing.slice(0, 400)}`);
  same(await tab.$eval('#loesung svg title', (e) => e.textContent), 'Skizze zu Aufgabe 3', 'Skizze der Lösung');
  await next();
  // 4: one point right, the other off in x₂, then the other at "Punkt".
  const [b1, b2, b3] = tasks[3].B;
  await answer(point(tasks[3].A), point([b1, b2 + 1, b3]));
  same(await text(tab, '#rueckmeldung > :first-child'),
       `Der Punkt ${textbookPoint('', tasks[3].A)} stimmt, der andere nicht. Noch ein Versuch:`,
       'Aufgabe 4, ein Punkt richtig');
  same(await lastLine(), 'Fast: nur die Koordinate x\u2082 stimmt nicht.', 'Aufgabe 4, der Fehler benannt');
  same(await text(tab, 'label[for="antwort-a"]'), 'Punkt', 'das eine Feld heißt Punkt');
  same(await visible(tab, '#antwort-b'), false, 'Feld B verborgen');
  await answer(point(tasks[3].B), null);
  same(await reply(), 'Richtig!', 'Aufgabe 4');
  if (shots) await tab.screenshot({path: join(shots, 'seite-ueben.png'), fullPage: true});
  await next();
  // 5: by keyboard alone: type, Tab, type, Enter, then Enter for Weiter.
  same(await tab.evaluate(() => document.activeElement.id), 'antwort-a', 'der Fokus steht in A');
  await tab.keyboard.type(point(tasks[4].A));
  await tab.keyboard.press('Tab');
  await tab.keyboard.type(point(tasks[4].B));
  await tab.keyboard.press('Enter');
  await settle(tab);
  same(await reply(), 'Richtig!', 'Aufgabe 5 mit der Tastatur');
  same(await tab.evaluate(() => document.activeElement.id), 'weiter', 'der Fokus auf Weiter');
  await tab.keyboard.press('Enter');
  await settle(tab);
  same(await text(tab, '#ergebnis'), 'Ergebnis: 4 von 5 Aufgaben richtig', 'Ergebnis');
  same(await focused(tab), 'ergebnis', 'der Fokus nach dem letzten Weiter');
  // Beenden in the middle of a task: the focus goes to the result too.
  await tab.click('#form-ueben button[type="submit"]');
  await settle(tab);
  await tab.click('#beenden');
  await settle(tab);
  check((await text(tab, '#ergebnis')).startsWith('Ergebnis: '), 'ein Ergebnis nach Beenden');
  same(await focused(tab), 'ergebnis', 'der Fokus nach Beenden');
  await tab.close();
}

// ---- Practice on a phone: a miss keeps what was typed, marks the wrong
// coordinates and shows the named mistake on screen; the review at the end
// lists every task, the right points only of those answered.
async function phonePractice() {
  const seed = '5';
  const tasks = cliText('blatt', '--anzahl', '2', '--seed', seed, '--format', 'json')
      .trim().split('\n').map((line) => JSON.parse(line));
  const point = ([x, y, z]) => `${x} ${y} ${z}`;
  const tab = await openTab(`#ueben&grenzen=-5,5&anzahl=2&seed=${seed}`, {width: 390, height: 844});
  // M for both: every coordinate of both points is wrong, and the mistake
  // is named.
  const typed = point(tasks[0].M);
  await fill(tab, '#antwort-a', typed);
  await fill(tab, '#antwort-b', typed);
  await tab.click('#pruefen');
  await settle(tab);
  same(await tab.$eval('#antwort-a', (e) => e.value), typed, 'A bleibt nach dem Fehlversuch stehen');
  same(await tab.$eval('#antwort-b', (e) => e.value), typed, 'B bleibt nach dem Fehlversuch stehen');
  same(await tab.$eval('#antwort-a', (e) => e.getAttribute('aria-invalid')), 'true', 'A als falsch markiert');
  same(await tab.$eval('#antwort-b', (e) => e.getAttribute('aria-invalid')), 'true', 'B als falsch markiert');
  same(await text(tab, '#rueckmeldung > :last-child'),
       'Das ist M selbst. Gesucht sind zwei andere Punkte auf g, jeweils im Abstand d von M.',
       'der Fehler benannt');
  const inView = await tab.$eval('#rueckmeldung > :last-child', (e) => {
    const box = e.getBoundingClientRect();
    // Scrolled into view to the nearest edge, give or take a fraction of a
    // pixel.
    const seen = box.top >= 0 && box.bottom <= window.innerHeight + 1 && box.left >= 0 &&
                 box.right <= window.innerWidth;
    return seen || [box.top, box.bottom, box.left, box.right, window.innerHeight, window.innerWidth];
  });
  same(JSON.stringify(inView), 'true', 'der benannte Fehler ist bei 390 px zu sehen');
  same(await tab.evaluate(() => document.activeElement.id), 'antwort-a', 'der Fokus auf dem ersten Feld');
  await accessible(tab, 'Üben nach einem Fehlversuch, 390 px');
  // Ended in the first task: the review lists both, the right points of
  // the one answered only.
  await tab.click('#beenden');
  await settle(tab);
  same(await visible(tab, '#rueckblick'), true, 'der Rückblick erscheint');
  // Each cell's text, a point a line (A(…) and B(…)), and whether every
  // point stands on one line within the screen.
  const rows = await tab.$$eval('#rueckblick-zeilen tr', (lines) => lines.map((tr) => [...tr.cells].map((td) => {
    const points = [...td.querySelectorAll('.punkt')];
    return points.length ? points.map((p) => p.textContent).join('; ') : td.textContent;
  })));
  const unbroken = await tab.$$eval('#rueckblick-zeilen .punkt', (points) => points.every((p) => {
    const box = p.getBoundingClientRect();
    return p.getClientRects().length === 1 && box.right <= window.innerWidth && box.height < 40;
  }));
  same(rows.length, 2, 'der Rückblick nennt jede Aufgabe');
  const page = (p) => `(${p.join(' | ')})`.replace(/-/g, '\u2212');
  same(rows[0][3], `A${page(tasks[0].M)}; B${page(tasks[0].M)}`, 'Rückblick: was eingegeben war');
  same(rows[0][4], `A${page(tasks[0].A)}; B${page(tasks[0].B)}`, 'Rückblick: die richtigen Punkte');
  same(rows[1][4], '\u2013', 'Rückblick: keine Lösung der nicht begonnenen Aufgabe');
  same(unbroken, true, 'Rückblick: jeder Punkt auf einer Zeile, innerhalb von 390 px');
  same(await tab.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), true,
       'Rückblick: nichts ragt über die 390 px hinaus');
  if (shots) await (await tab.$('#rueckblick')).screenshot({path: join(shots, 'uebung-rueckblick.png')});
  await accessible(tab, 'Rückblick, 390 px');
  await tab.close();
}

// ---- Count: as aufgaben anzahl, with the page answering meanwhile.
async function count() {
  const tab = await openTab('#anzahl&grenzen=-10,10');
  await tab.waitForSelector('#anzahl-zahl', {timeout: 60000});
  same(await text(tab, '#anzahl-zahl'), grouped(cliText('anzahl', '--grenzen', '-10', '10').trim()),
       'Anzahl −10..10');
  same(await text(tab, '#anzahl-ergebnis'), 'Zwischen \u221210 und 10 gibt es 352\u202F032 Aufgaben.',
       'der Satz zur Anzahl, mit Minuszeichen und gruppierten Ziffern');
  // A long count runs in its worker; meanwhile a sheet is made.
  await fill(tab, '#anzahl-unten', '-20000');
  await fill(tab, '#anzahl-oben', '20000');
  await tab.click('#form-anzahl button[type="submit"]');
  await tab.waitForSelector('#anzahl-arbeit:not([hidden])', {timeout: 5000});
  await tab.click('nav a[data-teil="blatt"]');
  await tab.click('#form-blatt button[type="submit"]');
  await tab.waitForFunction(() => document.querySelectorAll('#blatt .aufgabe').length === 20,
                            {timeout: 5000});
  same(await tab.$eval('#anzahl-zahl', () => true).catch(() => false), false,
       'die lange Zählung läuft noch, während das Blatt schon steht');
  await tab.click('nav a[data-teil="anzahl"]');
  same(await visible(tab, '#anzahl-arbeit .abbrechen'), true, 'Abbrechen sichtbar');
  await tab.click('#anzahl-arbeit .abbrechen');
  same(await text(tab, '#anzahl-ergebnis'), 'Abgebrochen.', 'abgebrochen');
  await settle(tab);
  same(await focused(tab), await tab.$eval('#form-anzahl button[type="submit"]', (e) => e.id || e.outerHTML.slice(0, 60)),
       'der Fokus nach Abbrechen auf Zählen');
  // The cancelled count has stopped: its progress no longer moves.
  const progress = await tab.$eval('#anzahl-fortschritt', (e) => e.value);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  same(await tab.$eval('#anzahl-fortschritt', (e) => e.value), progress, 'der Fortschritt steht nach dem Abbruch');
  await fill(tab, '#anzahl-unten', '-3');
  await fill(tab, '#anzahl-oben', '7');
  await tab.keyboard.press('Enter');
  await tab.waitForSelector('#anzahl-zahl', {timeout: 60000});
  same(await text(tab, '#anzahl-zahl'), grouped(cliText('anzahl', '--grenzen', '-3', '7').trim()),
       'Anzahl nach dem Abbruch');
  same(await tab.evaluate(() => location.hash), '#anzahl&grenzen=-3,7', 'die Adresse folgt den Feldern');
  // With a filter: the count of aufgaben anzahl with the same filter.
  await fill(tab, '#anzahl-unten', '-7');
  await fill(tab, '#anzahl-faktor', '2');
  await fill(tab, '#anzahl-abstand', '6 bis 14');
  await tab.keyboard.press('Enter');
  await tab.waitForSelector('#anzahl-zahl', {timeout: 60000});
  same(await text(tab, '#anzahl-zahl'),
       grouped(cliText('anzahl', '--grenzen', '-7', '7', '--faktor', '2', '--abstand', '6', '14').trim()),
       'Anzahl mit Filter');
  check((await text(tab, '#anzahl-ergebnis')).endsWith('die zum Filter passen.'),
        'das Ergebnis nennt den Filter');
  same(await tab.evaluate(() => decodeURI(location.hash)),
       '#anzahl&grenzen=-7,7&faktor=2&abstand=6 bis 14', 'die Adresse trägt den Filter');
  await tab.close();
}

// ---- Links: a fragment reproduces its sheet; bad ones are told.
async function links() {
  const fragment = '#blatt&grenzen=-50,50&anzahl=4&seed=99&raster=1';
  const tab = await openTab(fragment);
  const html = cliText('blatt', '--grenzen', '-50', '50', '--anzahl', '4', '--seed', '99',
                       '--format', 'html', '--raster');
  const [shown, expected] = await tab.evaluate((html) => [
    document.querySelector('#blatt').innerHTML,
    new DOMParser().parseFromString(html, 'text/html').body.innerHTML,
  ], html);
  same(shown.trim(), expected.trim(), `das Blatt von ${fragment}`);
  same(await tab.evaluate(() => location.hash), fragment, 'die Adresse bleibt');
  same(await tab.$eval('#blatt-ohne-p', (e) => e.checked), false,
       'ein Link ohne ohne-p lässt den Haken weg, wie jeder Link von früher');

  // The box and the level in a link: the sheet of aufgaben with both, and
  // the address as it was.
  const level = '#blatt&grenzen=-10,10&anzahl=3&seed=4&ohne-p=1&stufe=mittel';
  await tab.evaluate((hash) => { location.hash = hash; }, level);
  await tab.waitForFunction(() => document.querySelectorAll('#blatt .aufgabe').length === 6, {timeout: 10000});
  await settle(tab);
  const levelHtml = cliText('blatt', '--grenzen', '-10', '10', '--anzahl', '3', '--seed', '4', '--ohne-p',
                            '--stufe', 'mittel', '--format', 'html');
  const [levelShown, levelExpected] = await tab.evaluate((html) => [
    document.querySelector('#blatt').innerHTML,
    new DOMParser().parseFromString(html, 'text/html').body.innerHTML,
  ], levelHtml);
  same(levelShown.trim(), levelExpected.trim(), `das Blatt von ${level}`);
  same(await tab.$eval('#blatt-ohne-p', (e) => e.checked), true, 'der Haken aus der Adresse');
  same(await tab.$eval('#blatt-stufe', (e) => e.value), 'mittel', 'die Stufe aus der Adresse');
  same(await tab.evaluate(() => location.hash), level, 'die Adresse mit Haken und Stufe bleibt');
  // What the chosen level sets, below the filters, as the help says it;
  // nothing where none is chosen.
  const levelsHelp = cliText('ueben', '--help');
  const helpOf = (name) => levelsHelp.match(new RegExp(`; ${name}: ([^;\\n]+)`))[1];
  same(await tab.$eval('#blatt-stufe-sagt', (e) => e.textContent), `mittel: ${helpOf('mittel')}`,
       'die Stufe aus der Adresse, erklärt');
  for (const [part, name, shown] of [['anzahl', 'leicht', 'leicht: '], ['anzahl', '', ''],
    ['ueben', 'auto', 'automatisch: '], ['ueben', 'schwer', 'schwer: ']]) {
    await tab.select(`#${part}-stufe`, name);
    same(await tab.$eval(`#${part}-stufe-sagt`, (e) => e.textContent), name ? shown + helpOf(name) : '',
         `die Stufe „${name}“ in ${part}, erklärt`);
  }

  const bad = [
    ['#quadrat', 'Unbekannter Teil „quadrat“'],
    ['#blatt&grenzen=1', 'grenzen: „1“ sind nicht zwei Zahlen'],
    ['#blatt&anzahl=0', 'Anzahl: 0 liegt nicht zwischen 1 und 1000'],
    ['#ueben&farbe=rot', 'Unbekannte Angabe „farbe“'],
    ['#anzahl&seed=3',
     'Unbekannte Angabe „seed“ in der Adresse; für anzahl möglich: grenzen, laenge, faktor, abstand, ohne-p, stufe.'],
    ['#anzahl&ohne-p=ja', 'ohne-p: „ja“ ist weder 0 noch 1.'],
    ['#blatt&stufe=mittel&laenge=3', 'Stufe: legt Länge |w|, Faktor s und Abstand d selbst fest'],
    ['#ueben&stufe=sehr', "Stufe: unbekannte Stufe 'sehr' (möglich: leicht, mittel oder schwer)"],
    ['#blatt&stufe=schwer', 'Zwischen den Grenzen \u22125 und 5 gibt es keine Aufgabe der Stufe schwer; Aufgaben ' +
     'dieser Stufe gibt es etwa zwischen \u221210 und 10.'],
    ['#blatt&seed=%ED%A0%80', 'Die Adresse ist nicht lesbar kodiert.'],
    ['#anzahl&grenzen=5,-5', 'Grenzen: die untere Grenze 5 liegt über der oberen \u22125'],
    ['#blatt&seed=0x10', "Seed: '0x10' ist keine ganze Zahl"],
    ['#blatt&grenzen=%E0,5', 'Die Adresse ist nicht lesbar kodiert.'],
    ['#blatt&faktor=0', 'Faktor s: 0 liegt nicht zwischen 1 und 2147483647'],
    ['#ueben&laenge=7%20bis%203', 'Länge |w|: 7 bis 3 ist kein Bereich'],
    ['#anzahl&abstand=-6', "Abstand d: '-6' bitte ohne Vorzeichen"],
    ['#blatt&grenzen=-5,5&faktor=3', 'Zwischen den Grenzen \u22125 und 5 gibt es keine Aufgabe, die zum Filter passt.'],
    ['#blatt&klassenarbeit=ja', 'klassenarbeit: „ja“ ist weder 0 noch 1.'],
    ['#blatt&klassenarbeit=1&zeit=0', 'Zeit: 0 liegt nicht zwischen 1 und 600'],
    ['#blatt&klassenarbeit=1&punkte=1,1,2', "Punkte: '1,1,2' sind nicht vier ganze Zahlen"],
    ['#blatt&klassenarbeit=1&notenschluessel=85,70,70,40,20',
     'Notenschlüssel: die Prozente müssen von Note 1 bis 5 fallen, doch auf 70 folgt 70'],
    ['#blatt&klassenarbeit=1&notenart=punkte', "Notenart: unbekannte Notenart 'punkte'"],
    ['#blatt&klassenarbeit=1&notenart=notenpunkte&notenschluessel=85,70,55,40,20',
     "Notenschlüssel: '85,70,55,40,20' sind nicht 15 ganze Zahlen"],
    ['#blatt&klassenarbeit=1&titel=%E2%98%BA', 'Titel: das Zeichen „☺“ kann das LaTeX-Dokument nicht setzen'],
  ];
  for (const [hash, message] of bad) {
    await tab.evaluate((hash) => { location.hash = hash; }, hash);
    await tab.waitForFunction(() => document.querySelector('#meldung').textContent !== '',
                              {timeout: 5000}).catch(() => {});
    const alert = await text(tab, '[role="alert"]');
    check(alert.startsWith(message), `${hash}: Meldung „${alert}“ statt „${message}…“`);
    check(await tab.evaluate(() => [...document.querySelectorAll('main > section')].some((s) => !s.hidden)),
          `${hash}: kein Teil sichtbar`);
  }
  // Editing a field writes the address.
  await tab.evaluate(() => { location.hash = '#blatt'; });
  await settle(tab);
  await fill(tab, '#blatt-anzahl', '12');
  // The core writes the address, a moment after the field changed.
  const addressHas = (piece) => tab.waitForFunction((piece) => location.hash.includes(piece), {timeout: 5000}, piece)
      .catch(() => {});
  await addressHas('anzahl=12');
  check((await tab.evaluate(() => location.hash)).includes('anzahl=12'), 'die Adresse folgt dem Feld Anzahl');
  // A typed '&' or '#' stays inside its value: the address read back gives
  // the field what was typed, not a further key.
  await fill(tab, '#blatt-faktor', '1&seed=5#x');
  await addressHas('faktor=1%26seed=5%23x');
  const typed = await tab.evaluate(() => location.hash);
  check(typed.includes('faktor=1%26seed=5%23x') && !typed.includes('&seed=5'),
        `die Adresse hält „&“ im Wert: ${typed}`);
  await tab.reload();
  // Ready once the address has filled the fields (a busy machine may be
  // slower to start the page than to settle an idle one).
  await tab.waitForSelector('html[data-bereit="ja"]', {timeout: 20000});
  await settle(tab);
  same(await tab.$eval('#blatt-faktor', (e) => e.value), '1&seed=5#x', 'das Feld Faktor aus der Adresse');
  same(await tab.$eval('#blatt-seed', (e) => e.value), '', 'kein Seed aus dem Wert des Faktors');
  await tab.close();

  // Opened plainly, the box is ticked and the address says so as soon as
  // a field is edited; read back, it stays ticked. Unticked, the key
  // leaves the address.
  const fresh = await openTab();
  await fill(fresh, '#blatt-anzahl', '7');
  const freshHas = (piece) => fresh.waitForFunction((piece) => location.hash.includes(piece), {timeout: 5000}, piece)
      .catch(() => {});
  await freshHas('anzahl=7');
  same(await fresh.evaluate(() => location.hash), '#blatt&grenzen=-5,5&anzahl=7&ohne-p=1',
       'die Adresse der schlicht geöffneten Seite trägt den Haken');
  await fresh.reload();
  await fresh.waitForSelector('html[data-bereit="ja"]', {timeout: 20000});
  await settle(fresh);
  same(await fresh.$eval('#blatt-ohne-p', (e) => e.checked), true, 'der Haken nach dem Neuladen');
  await fresh.click('#blatt-ohne-p');
  await fresh.waitForFunction(() => !location.hash.includes('ohne-p'), {timeout: 5000}).catch(() => {});
  same(await fresh.evaluate(() => location.hash), '#blatt&grenzen=-5,5&anzahl=7',
       'ohne Haken nicht in der Adresse');
  await fresh.select('#blatt-stufe', 'leicht');
  await freshHas('stufe=leicht');
  same(await fresh.evaluate(() => location.hash), '#blatt&grenzen=-5,5&anzahl=7&stufe=leicht',
       'die Stufe in der Adresse');
  await accessible(fresh, 'Blatt mit gewählter Stufe');
  await fresh.close();
}

// The page from a static web server on loopback, as a school's would
// serve it: the server, and the origin its page has.
async function servePage() {
  const server = createServer((request, response) => {
    if (request.url === '/aufgaben.html') {
      response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
      response.end(readFileSync(pagePath));
    } else {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {server, origin: `http://127.0.0.1:${server.address().port}`};
}

// ---- From a static web server: the same page, the same sheet.
async function served() {
  const {server, origin} = await servePage();
  try {
    const tab = await browser.newPage();
    const asked = [];
    tab.on('request', (request) => asked.push(request.url()));
    tab.on('pageerror', (error) => errors.push(`pageerror: ${error.message}`));
    tab.on('console', (message) => {
      if (message.type() === 'error') errors.push(`error: ${message.text()}`);
    });
    await tab.goto(`${origin}/aufgaben.html#blatt&anzahl=3&seed=4`);
    await tab.waitForSelector('html[data-bereit="ja"]', {timeout: 20000});
    await settle(tab);
    const html = cliText('blatt', '--anzahl', '3', '--seed', '4', '--format', 'html');
    same(await tab.evaluate((html) => document.querySelector('#blatt').innerHTML.trim() ===
                            new DOMParser().parseFromString(html, 'text/html').body.innerHTML.trim(), html),
         true, 'das Blatt vom Webserver');
    const others = asked.filter((url) => url !== `${origin}/aufgaben.html#blatt&anzahl=3&seed=4` &&
                                         url !== `${origin}/aufgaben.html` && !/^(blob|data):/.test(url));
    same(others.length, 0, `Anfragen außer der Seite: ${others.join(', ')}`);
    await tab.close();
  } finally {
    server.close();
  }
}

// ---- The link for students, from a static web server, and its QR codes.

// What zbarimg reads from the PNG at `path` (one code), or its complaint.
function decoded(path) {
  try {
    return execFileSync('zbarimg', ['--raw', '-q', path], {stdio: ['ignore', 'pipe', 'ignore']})
        .toString('utf8').trimEnd();
  } catch (error) {
    return `zbarimg: Status ${error.status}`;
  }
}

// The statements of a sheet's tasks as aufgaben's HTML sheet writes them.
async function sheetStatements(tab, html) {
  return tab.evaluate((html) => [...new DOMParser().parseFromString(html, 'text/html')
    .querySelectorAll('body > section.aufgabe')]
    .map((section) => [...section.querySelectorAll('p')].map((p) => p.outerHTML).join('')), html);
}

// The student's page at `link`: the practice alone, its tasks those of
// `statements` in order (each shown only after two misses' solution, and
// no solution before), and what can be focused only the answers and
// their buttons.
async function studentView(link, statements, what, viewport = {width: 1280, height: 900}) {
  const tab = await browser.newPage();
  await tab.setViewport(viewport);
  tab.on('pageerror', (error) => errors.push(`pageerror: ${error.message}`));
  await tab.goto(link);
  await tab.waitForSelector('html[data-bereit="ja"]', {timeout: 20000});
  await settle(tab);
  await tab.waitForSelector('#aufgabe-text p', {timeout: 20000});
  same(await tab.evaluate(() => location.href), link, `${what}: die Adresse bleibt der Link`);
  for (const selector of ['nav', '#form-ueben', '#teil-blatt', '#teil-anzahl', '#ueben-lehrer']) {
    same(await visible(tab, selector), false, `${what}: ${selector} ist nicht zu sehen`);
  }
  const fields = await tab.$$eval('input, select, textarea', (all) => all
    .filter((e) => !e.closest('[hidden]') && e.getClientRects().length > 0).map((e) => e.id));
  same(fields.join(','), 'antwort-a,antwort-b', `${what}: die sichtbaren Felder`);
  const focusable = await tab.$$eval('a[href], button, input', (all) => all
    .filter((e) => !e.closest('[hidden]') && e.getClientRects().length > 0)
    .map((e) => e.id || e.textContent));
  same(focusable.join(','), 'antwort-a,antwort-b,pruefen,tipp,beenden', `${what}: was den Fokus bekommt`);
  check(!(await tab.evaluate(() => document.body.innerText)).includes('Seed'), `${what}: kein Seed zu lesen`);
  await accessible(tab, `${what}: die Übung allein`);
  if (shots) await tab.screenshot({path: join(shots, `seite-schueler-${viewport.width}.png`), fullPage: true});
  for (let k = 0; k < statements.length; ++k) {
    same(await tab.$$eval('#aufgabe-text p', (all) => all.map((p) => p.outerHTML).join('')), statements[k],
         `${what}: Aufgabe ${k + 1}`);
    for (let miss = 0; miss < 2; ++miss) {
      same(await tab.$eval('#loesung', (e) => e.childElementCount), 0,
           `${what}: Aufgabe ${k + 1} ohne Lösung nach ${miss} Fehlversuchen`);
      await fill(tab, '#antwort-a', '99 99 99');
      await fill(tab, '#antwort-b', '98 98 98');
      await tab.click('#pruefen');
      await settle(tab);
    }
    check(await visible(tab, '#loesung svg'), `${what}: Aufgabe ${k + 1}: die Lösung nach zwei Fehlversuchen`);
    await tab.click('#weiter');
    await settle(tab);
  }
  same(await text(tab, '#ergebnis'), `Ergebnis: 0 von ${statements.length} Aufgaben richtig`, `${what}: das Ergebnis`);
  same(await tab.evaluate(() => location.href), link, `${what}: die Adresse bleibt auch am Ende`);
  await tab.close();
}

async function students() {
  const {server, origin} = await servePage();
  const served = `${origin}/aufgaben.html`;
  try {
    for (const c of [
      {part: 'ueben', fragment: '#ueben&grenzen=-20,20&anzahl=3&seed=7&laenge=3%20bis%209',
       args: ['--grenzen', '-20', '20', '--anzahl', '3', '--seed', '7', '--laenge', '3', '9']},
      // A sheet's link: its ten tasks by default, the practice's default five notwithstanding.
      {part: 'blatt', fragment: '#blatt&anzahl=&seed=12', args: ['--seed', '12'], count: 10},
    ]) {
      const what = `Link für Schüler aus ${c.fragment}`;
      const tab = await browser.newPage();
      await tab.setViewport({width: 1000, height: 900});
      tab.on('pageerror', (error) => errors.push(`pageerror: ${error.message}`));
      await tab.goto(served + c.fragment);
      await tab.waitForSelector('html[data-bereit="ja"]', {timeout: 20000});
      await settle(tab);
      await tab.click(`[data-schueler-link="${c.part}"]`);
      await settle(tab);
      await tab.waitForSelector(`#${c.part}-schueler .qr svg`, {timeout: 20000});
      const link = await text(tab, `#${c.part}-schueler a`);
      same(link, cliText('blatt', ...c.args, '--format', 'link', '--adresse', served).trimEnd(),
           `${what}: der Link wie von aufgaben`);
      same(await focused(tab), `${c.part}-schueler-titel`, `${what}: der Fokus auf dem Link`);
      await accessible(tab, `${what}: mit dem QR-Code`);
      if (shots) await tab.screenshot({path: join(shots, `seite-link-${c.part}.png`)});
      const shot = join(dir, `qr-${c.part}.png`);
      const code = await tab.$(`#${c.part}-schueler .qr svg`);
      await code.screenshot({path: shot});
      same(decoded(shot), link, `${what}: der QR-Code der Seite`);
      await tab.close();
      const html = cliText('blatt', ...c.args, '--format', 'html');
      const probe = await browser.newPage();
      const statements = await sheetStatements(probe, html);
      await probe.close();
      same(statements.length, c.count ?? 3, `${what}: die Aufgaben des Blatts`);
      await studentView(link, statements, what);
    }
    // The LaTeX sheet's code, from its PDF page as pdftoppm renders it,
    // opens the practice of the sheet's tasks; at 390 px as on a phone.
    if (!firefox) {
      const args = ['--grenzen', '-10', '10', '--anzahl', '2', '--seed', '5'];
      const tex = join(dir, 'qr.tex');
      execFileSync(aufgaben, ['blatt', ...args, '--format', 'latex', '--adresse', served, '--ausgabe', tex]);
      execFileSync('pdflatex', ['-interaction=nonstopmode', '-halt-on-error', 'qr.tex'], {cwd: dir, stdio: 'ignore'});
      execFileSync('pdftoppm', ['-r', '150', '-png', '-f', '1', '-l', '1', '-singlefile', join(dir, 'qr.pdf'),
                                join(dir, 'qr-blatt')]);
      if (shots) execFileSync('cp', [join(dir, 'qr-blatt.png'), join(shots, 'blatt-qr-seite.png')]);
      const link = decoded(join(dir, 'qr-blatt.png'));
      same(link, cliText('blatt', ...args, '--format', 'link', '--adresse', served).trimEnd(),
           'der QR-Code des LaTeX-Blatts');
      const probe = await browser.newPage();
      const statements = await sheetStatements(probe, cliText('blatt', ...args, '--format', 'html'));
      await probe.close();
      await studentView(link, statements, 'Link aus dem PDF', {width: 390, height: 844});
    }
  } finally {
    server.close();
  }
  // Opened as a file: the link, and why no phone can open it, no code.
  const tab = await openTab('#ueben&anzahl=2&seed=3');
  await tab.click('[data-schueler-link="ueben"]');
  await settle(tab);
  await tab.waitForSelector('#ueben-schueler .hinweis', {timeout: 20000});
  same(await tab.$('#ueben-schueler svg'), null, 'als Datei: kein QR-Code');
  check((await text(tab, '#ueben-schueler .hinweis')).includes('kein Handy'), 'als Datei: der Hinweis');
  check((await text(tab, '#ueben-schueler a')).startsWith(`${pageUrl}#s=`), 'als Datei: der Link');
  await tab.close();
  // A link for students that cannot be read is told.
  const bad = await openTab('#s=*');
  same(await text(bad, '#meldung'), 'Der Link für Schüler ist nicht lesbar.', 'ein unlesbarer Link für Schüler');
  await bad.close();
}

// ---- Small screens and paper.
async function screens() {
  const phone = {width: 360, height: 740};
  for (const [part, fragment] of [
    ['blatt', '#blatt&grenzen=-1000,1000&anzahl=3&seed=8'],
    ['blatt-raster', '#blatt&grenzen=-20,20&anzahl=3&seed=8&raster=1'],
    ['ueben', '#ueben&seed=8'],
    ['anzahl', '#anzahl&grenzen=-8,8'],
    ['klassenarbeit', '#blatt&grenzen=-5,5&anzahl=2&seed=11&klassenarbeit=1&zeit=45'],
  ]) {
    const tab = await openTab(fragment, phone);
    await settle(tab);
    if (part === 'ueben') {  // with the solution shown
      for (let i = 0; i < 2; ++i) {
        await fill(tab, '#antwort-a', '9 9 9');
        await fill(tab, '#antwort-b', '9 9 9');
        await tab.click('#pruefen');
        await settle(tab);
      }
    }
    if (shots) {
      await tab.screenshot({path: join(shots, `seite-${part}-360.png`), fullPage: part !== 'blatt'});
    }
    // At 360 px and, with room to spare, at 240 px.
    for (const narrow of [360, 240]) {
      await tab.setViewport({...phone, width: narrow});
      const [scroll, width] = await tab.evaluate(() =>
        [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
      check(scroll <= width, `${part} bei ${narrow} px: ${scroll} px breit statt ${width}`);
      // The grade key's least points ("6,5") and the steps' heading stay
      // on one line each: broken at the comma, 6,5 reads as two numbers.
      const broken = await tab.$$eval('.notenschluessel td, .schritte th', (cells) =>
        cells.filter((cell) => {
          const range = document.createRange();
          range.selectNodeContents(cell);
          return range.getClientRects().length > 1;
        }).map((cell) => cell.textContent));
      check(broken.length === 0, `${part} bei ${narrow} px: umbrochen: ${broken.join(' | ')}`);
    }
    await tab.close();
  }
  // Printing: no controls; the solutions start on a page of their own.
  const tab = await openTab('#blatt&anzahl=2&seed=3');
  if (shots) await tab.screenshot({path: join(shots, 'seite-blatt.png')});
  const pdf = join(dir, 'druck.pdf');
  await tab.pdf({path: pdf, format: 'A4'});
  const pages = execFileSync('pdftotext', ['-layout', pdf, '-']).toString('utf8').split('\f');
  check(pages[0].includes('Aufgabe 1') && !pages[0].includes('Lösungen'),
        'Druck: die erste Seite hat die Aufgaben ohne Lösungen');
  check(pages.slice(1).some((p) => p.trimStart().startsWith('Lösungen')),
        'Druck: die Lösungen beginnen auf einer neuen Seite');
  check(!pages.join('').includes('Blatt erstellen'), 'Druck: ohne Bedienelemente');
  await tab.close();
}

try {
  const only = process.env.PAGE_TEST_ONLY ? process.env.PAGE_TEST_ONLY.split(',') : null;
  const parts = firefox ? {plain, practice, phonePractice, count, links, served, students, access}
                        : {plain, downloads, packages, parted, classTest, practice, phonePractice, count, links, served,
                           students, screens, access};
  for (const [name, part] of Object.entries(parts)) {
    if (only && !only.includes(name)) continue;
    console.log(`${name} …`);
    try {
      await part();
    } catch (error) {
      console.error(`FEHLER in ${name}: ${error.stack}`);
      failures++;
    }
  }
  same(elsewhere.length, 0, `Anfragen nach außen: ${elsewhere.join(', ')}`);
  same(errors.length, 0, `Fehler im Protokoll der Seite: ${errors.join(' | ')}`);
} finally {
  await browser.close();
  rmSync(dir, {recursive: true, force: true});
}
if (failures > 0) {
  console.error(`${failures} Fehler in ${browserName}`);
  process.exit(1);
}
console.log(`Die Seite besteht alle Prüfungen in ${browserName}.`);
