// The sketches as a browser draws them: in the HTML sheets, rendered by the
// system's Chromium (driven by puppeteer-core), no text of a sketch may
// overlap another text, a point's mark or a tick, every sketch on squared
// paper has its grid, and no name can be read as another's: the box of a
// point's or an axis's name lies nearer to its own mark (or arrow's tip)
// than to any other mark or tip, each mark has its own name nearest, and a
// name drawn on a leader line (which names its mark plainly) has a leader
// that crosses no other text. The boxes are the browser's own (getBBox),
// so this checks the sketch model's estimate of a label's extent against
// the fonts really used. Every text of a sketch has a contrast of at least
// 4.5:1 on the white sheet (WCAG 2.1 AA; axe-core, which also runs over a
// small sheet, leaves the text of SVG out).
//
//   node cli/sketch_labels_test.mjs path/to/aufgaben
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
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
  const distance = (p, box) => Math.hypot(
    p.x - Math.min(Math.max(p.x, box.x), box.x + box.width),
    p.y - Math.min(Math.max(p.y, box.y), box.y + box.height));
  // Whether the segment from a to b enters the box.
  const crosses = (box, a, b) => {
    let enter = 0;
    let leave = 1;
    const clip = (from, delta, low, high) => {
      if (delta === 0) return low < from && from < high;
      const t0 = (low - from) / delta;
      const t1 = (high - from) / delta;
      enter = Math.max(enter, Math.min(t0, t1));
      leave = Math.min(leave, Math.max(t0, t1));
      return enter < leave;
    };
    return clip(a.x, b.x - a.x, box.x, box.x + box.width) &&
      clip(a.y, b.y - a.y, box.y, box.y + box.height);
  };
  const clashes = [];
  const misnamed = [];
  const grids = [];
  document.querySelectorAll('svg.skizze').forEach((svg, index) => {
    // The marks and the points' names come in the same order, and so do
    // the axes and their names; a leader line stands just before its name.
    const marks = [...svg.querySelectorAll('circle.punkt')].map((c) => ({
      x: c.cx.baseVal.value, y: c.cy.baseVal.value }));
    const tips = [...svg.querySelectorAll('line.achse')].map((l) => ({
      x: l.x2.baseVal.value, y: l.y2.baseVal.value }));
    const named = (selector, anchors) =>
      [...svg.querySelectorAll(selector)].map((t, i) => {
        const before = t.previousElementSibling;
        const leader = before && before.matches('line.leitlinie') ? before : null;
        return {
          text: t.textContent, box: t.getBBox(), anchor: anchors[i],
          leader: leader && {
            from: { x: leader.x1.baseVal.value, y: leader.y1.baseVal.value },
            to: { x: leader.x2.baseVal.value, y: leader.y2.baseVal.value } },
        };
      });
    const names = [...named('text.name:not(.gerade-name)', marks),
                   ...named('text.achsenname', tips)];
    const anchors = [...marks, ...tips];
    const at = (p) => `(${p.x.toFixed(1)}, ${p.y.toFixed(1)})`;
    const fault = (what) => misnamed.push(`Skizze ${index + 1}: ${what}`);
    if (names.length !== anchors.length) {
      fault(`${names.length} Namen für ${anchors.length} Punkte und Achsen`);
    }
    names.forEach((n) => {
      if (n.leader) {
        svg.querySelectorAll('text').forEach((t) => {
          if (t.textContent !== n.text && crosses(t.getBBox(), n.leader.from, n.leader.to)) {
            fault(`die Leitlinie von '${n.text}' kreuzt '${t.textContent}'`);
          }
        });
        return;
      }
      const own = distance(n.anchor, n.box);
      const other = anchors.find((a) => a !== n.anchor && distance(a, n.box) <= own);
      if (other) fault(`'${n.text}' liegt ${at(other)} so nah wie ${at(n.anchor)}`);
    });
    marks.forEach((m, i) => {
      const own = names[i];
      if (!own || own.leader) return;
      const near = distance(m, own.box);
      const other = names.find((n) => n !== own && distance(m, n.box) <= near);
      if (other) fault(`der Punkt von '${own.text}' hat '${other.text}' so nah wie seinen Namen`);
    });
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
  return { clashes, misnamed, grids };
}

// Runs in the page: the texts of the sketches whose colour has less than
// 4.5:1 against white, by the relative luminance of WCAG 2.1.
function findFaintTexts() {
  const luminance = (rgb) => {
    const [r, g, b] = rgb.match(/[\d.]+/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const faint = new Set();
  document.querySelectorAll('svg.skizze text').forEach((t) => {
    const fill = getComputedStyle(t).fill;
    const ratio = 1.05 / (luminance(fill) + 0.05);
    if (ratio < 4.5) faint.add(`'${t.textContent}' in ${fill}: ${ratio.toFixed(2)}:1`);
  });
  return [...faint];
}

const axeSource = readFileSync(
  new URL('../node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');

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
    const { clashes, misnamed, grids } = await page.evaluate(findClashes);
    if (grids.length !== c.tasks) {
      console.error(`${name}: ${grids.length} sketches, expected ${c.tasks}`);
      failed++;
    }
    const gridless = grids.filter((n) => (c.grid ? n === 0 : n !== 0)).length;
    if (gridless !== 0) {
      console.error(`${name}: ${gridless} sketches ${c.grid ? 'without' : 'with'} a grid`);
      failed++;
    }
    const faint = await page.evaluate(findFaintTexts);
    for (const f of faint.slice(0, 10)) console.error(`${name}: zu blass: ${f}`);
    failed += faint.length;
    for (const clash of clashes.slice(0, 10)) console.error(`${name}: ${clash}`);
    for (const m of misnamed.slice(0, 10)) console.error(`${name}: ${m}`);
    failed += clashes.length + misnamed.length;
    console.log(`${name}: ${grids.length} sketches, ${clashes.length} clashes, ` +
                `${misnamed.length} names nearer another's mark`);
  }
  // axe-core's WCAG 2.1 AA rules over a small sheet, plain and on squared
  // paper.
  for (const extra of [[], ['--raster']]) {
    const args = ['blatt', '--seed', '42', '--anzahl', '3', '--format', 'html', ...extra];
    const file = join(dir, 'klein.html');
    writeFileSync(file, execFileSync(aufgaben, args));
    await page.goto(`file://${file}`, { waitUntil: 'load' });
    await page.evaluate(axeSource);
    const violations = await page.evaluate(async () => {
      const { violations } = await window.axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
        resultTypes: ['violations'] });
      return violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`);
    });
    for (const v of violations) console.error(`${args.join(' ')}: axe: ${v}`);
    failed += violations.length;
    console.log(`${args.join(' ')}: ${violations.length} axe violations`);
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
process.exit(failed === 0 ? 0 : 1);
