// The sketches as a browser draws them: in the HTML sheets, rendered by the
// system's Chromium (driven by puppeteer-core), no text of a sketch may
// overlap another text, a point's mark or a tick, and every sketch on
// squared paper has its grid. The boxes are the browser's own (getBBox),
// so this checks the sketch model's estimate of a label's extent against
// the fonts really used.
//
//   node cli/sketch_labels_test.mjs path/to/aufgaben
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const aufgaben = process.argv[2];
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

const cases = [
  { args: ['--grenzen', '-5', '5', '--anzahl', '192', '--seed', '1'], tasks: 192 },
  { args: ['--grenzen', '-20', '20', '--anzahl', '300', '--seed', '2'], tasks: 300 },
  { args: ['--grenzen', '-1000', '1000', '--anzahl', '300', '--seed', '3'], tasks: 300 },
  { args: ['--grenzen', '-7', '100000', '--anzahl', '300', '--seed', '4'], tasks: 300 },
  { args: ['--grenzen', '-5', '5', '--anzahl', '192', '--seed', '5', '--raster'], tasks: 192, grid: true },
  { args: ['--grenzen', '-1000', '1000', '--anzahl', '100', '--seed', '6', '--raster'], tasks: 100, grid: true },
];

// Runs in the page: every clash in every sketch, and per sketch how many
// grid lines it has.
function findClashes() {
  const overlap = (a, b) =>
    a.x < b.x + b.width - 1e-3 && b.x < a.x + a.width - 1e-3 &&
    a.y < b.y + b.height - 1e-3 && b.y < a.y + a.height - 1e-3;
  const touches = (box, c) => {
    const x = Math.min(Math.max(c.x, box.x), box.x + box.width);
    const y = Math.min(Math.max(c.y, box.y), box.y + box.height);
    return Math.hypot(c.x - x, c.y - y) < c.r - 1e-3;
  };
  const clashes = [];
  const grids = [];
  document.querySelectorAll('svg.skizze').forEach((svg, index) => {
    const texts = [...svg.querySelectorAll('text')].map((t) => ({
      text: t.textContent, box: t.getBBox() }));
    const dots = [...svg.querySelectorAll('circle')].map((c) => ({
      x: c.cx.baseVal.value, y: c.cy.baseVal.value, r: c.r.baseVal.value }));
    grids.push(svg.querySelectorAll('line.raster').length);
    texts.forEach((a, i) => {
      texts.slice(0, i).forEach((b) => {
        if (overlap(a.box, b.box)) {
          clashes.push(`Skizze ${index + 1}: '${a.text}' über '${b.text}'`);
        }
      });
      dots.forEach((d) => {
        if (touches(a.box, d)) {
          clashes.push(`Skizze ${index + 1}: '${a.text}' über dem Punkt (${d.x}, ${d.y})`);
        }
      });
    });
  });
  return { clashes, grids };
}

const dir = mkdtempSync(join(tmpdir(), 'skizzen-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--disable-gpu'],
});
let failed = 0;
try {
  const page = await browser.newPage();
  page.on('pageerror', (e) => { console.error(`page error: ${e}`); failed++; });
  for (const c of cases) {
    const name = c.args.join(' ');
    const html = execFileSync(aufgaben, ['blatt', ...c.args, '--format', 'html'],
      { maxBuffer: 1 << 28 });
    const file = join(dir, 'blatt.html');
    writeFileSync(file, html);
    await page.goto(`file://${file}`, { waitUntil: 'load' });
    const { clashes, grids } = await page.evaluate(findClashes);
    if (grids.length !== c.tasks) {
      console.error(`${name}: ${grids.length} sketches, expected ${c.tasks}`);
      failed++;
    }
    const gridless = grids.filter((n) => (c.grid ? n === 0 : n !== 0)).length;
    if (gridless !== 0) {
      console.error(`${name}: ${gridless} sketches ${c.grid ? 'without' : 'with'} a grid`);
      failed++;
    }
    for (const clash of clashes.slice(0, 10)) console.error(`${name}: ${clash}`);
    failed += clashes.length;
    console.log(`${name}: ${grids.length} sketches, ${clashes.length} clashes`);
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
process.exit(failed === 0 ? 0 : 1);
