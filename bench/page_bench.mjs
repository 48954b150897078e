// The page's speed in headless Chromium beside the native aufgaben, as
// medians of several runs (the machines are shared and noisy):
//  - the page ready after load (its mark "aufgaben-bereit"), from file://;
//  - a sheet of 30 tasks at −5..5 and at −1000..1000, click to shown;
//  - the count at −20..20 in the page against `aufgaben anzahl` as a
//    whole process;
//  - Lighthouse's mobile performance score and total blocking time for the
//    page opened plainly from a web server on 127.0.0.1 (medians of
//    $LIGHTHOUSE_RUNS, 3 unless set; Lighthouse's simulated phone: a slow
//    4G network and a CPU four times slower).
//
//   node bench/page_bench.mjs build/web/aufgaben.html path/to/aufgaben
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {pathToFileURL} from 'node:url';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import puppeteer from 'puppeteer-core';

const [pagePath, aufgaben] = process.argv.slice(2);
if (!pagePath || !aufgaben) {
  console.error('Aufruf: node bench/page_bench.mjs aufgaben.html aufgaben');
  process.exit(2);
}
const url = pathToFileURL(pagePath).href;
const runs = Number(process.env.RUNS || 7);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => `${value.toFixed(1)} ms`;

const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--disable-gpu'],
});

async function fresh(fragment = '') {
  const tab = await browser.newPage();
  await tab.goto(url + fragment);
  await tab.waitForSelector('html[data-bereit="ja"]', {timeout: 30000});
  return tab;
}

// Milliseconds from a click on `button` until `target` has changed its
// children, layout included.
async function clickToChange(tab, button, target) {
  return tab.evaluate((button, target) => new Promise((resolve) => {
    const observer = new MutationObserver(() => {
      if (!document.querySelector('[aria-busy="true"]') || target === '#anzahl-ergebnis') {
        if (target === '#anzahl-ergebnis' && !document.querySelector('#anzahl-zahl')) return;
        observer.disconnect();
        void document.body.offsetHeight;
        resolve(performance.now() - start);
      }
    });
    observer.observe(document.querySelector(target), {childList: true, subtree: true});
    const start = performance.now();
    document.querySelector(button).click();
  }), button, target);
}

const ready = [];
for (let i = 0; i < runs; ++i) {
  const tab = await fresh();
  ready.push(await tab.evaluate(() => performance.getEntriesByName('aufgaben-bereit')[0].startTime));
  await tab.close();
}

const sheets = {};
for (const [lower, upper] of [['-5', '5'], ['-1000', '1000']]) {
  const tab = await fresh(`#blatt&grenzen=${lower},${upper}&anzahl=30&seed=1`);
  const times = [];
  for (let i = 0; i < runs; ++i) {
    await tab.evaluate((i) => { document.querySelector('#blatt-seed').value = String(i + 2); }, i);
    times.push(await clickToChange(tab, '#form-blatt button[type="submit"]', '#blatt'));
  }
  sheets[`${lower}..${upper}`] = times;
  await tab.close();
}

const counts = [];
const countRuns = Math.max(3, Math.ceil(runs / 2));
{
  const tab = await fresh('#anzahl&grenzen=-5,5');
  await tab.waitForSelector('#anzahl-zahl');
  await tab.evaluate(() => {
    document.querySelector('#anzahl-unten').value = '-20';
    document.querySelector('#anzahl-oben').value = '20';
  });
  for (let i = 0; i < countRuns; ++i) {
    counts.push(await clickToChange(tab, '#form-anzahl button[type="submit"]', '#anzahl-ergebnis'));
  }
  await tab.close();
}
await browser.close();

// Lighthouse, as a phone on a slow network sees the page from a server.
const audits = [];
{
  const server = createServer((request, response) => {
    response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
    response.end(readFileSync(pagePath));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const chrome = await chromeLauncher.launch({
    chromePath: chromium, chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu'],
  });
  try {
    const served = `http://127.0.0.1:${server.address().port}/aufgaben.html`;
    for (let i = 0; i < Number(process.env.LIGHTHOUSE_RUNS || 3); ++i) {
      const {lhr} = await lighthouse(served, {port: chrome.port, onlyCategories: ['performance'],
                                              logLevel: 'error'});
      audits.push({score: lhr.categories.performance.score * 100,
                   blocking: lhr.audits['total-blocking-time'].numericValue,
                   paint: lhr.audits['largest-contentful-paint'].numericValue});
    }
  } finally {
    await chrome.kill();
    server.close();
  }
}

const native = [];
for (let i = 0; i < countRuns; ++i) {
  const start = process.hrtime.bigint();
  execFileSync(aufgaben, ['anzahl', '--grenzen', '-20', '20']);
  native.push(Number(process.hrtime.bigint() - start) / 1e6);
}

console.log(`Seite im headless Chromium, Median aus ${runs} Läufen (Zählung ${countRuns}):`);
console.log(`  bereit nach dem Laden           ${ms(median(ready))}`);
for (const [bounds, times] of Object.entries(sheets)) {
  console.log(`  Blatt, 30 Aufgaben, ${bounds.padEnd(11)} ${ms(median(times))}`);
}
console.log(`  Anzahl -20..20 in der Seite     ${ms(median(counts))}`);
console.log(`  aufgaben anzahl -20..20 (nativ) ${ms(median(native))}`);
console.log(`  Verhältnis Seite / nativ        ${(median(counts) / median(native)).toFixed(2)}`);
console.log(`Lighthouse, mobil, vom Webserver, Median aus ${audits.length} Läufen:`);
console.log(`  Leistung                        ${median(audits.map((a) => a.score)).toFixed(0)}`);
console.log(`  Total Blocking Time             ${ms(median(audits.map((a) => a.blocking)))}`);
console.log(`  Largest Contentful Paint        ${ms(median(audits.map((a) => a.paint)))}`);
