// The page's script: shows what the core (a worker running the
// WebAssembly, worker.js) answers and collects what the user types. It
// computes nothing itself: every number, task, check and text of a sheet
// comes from the core.
//
// State lives in the address: #blatt, #ueben or #anzahl, then key=value
// pairs (grenzen=-5,5&anzahl=8&seed=42&raster=1&laenge=1 bis 3). The core
// reads it into the values of the part's form and writes it from them
// (read_address, address), so that the page knows no field by name: it
// fills and collects its forms' fields by the names they carry.
// Opening such an address makes that part at once; editing a field writes
// the address anew. A link for students (#s=…, made by the core) opens
// the practice alone: no form, no seed, no other part, and the address
// stays as it was.
//
// What the page holds while it runs is in `state`; start() reads the
// document, attaches every listener and makes the first part. The core is
// called through the Core class alone, one method per export of
// exports.cpp, each taking its arguments by name (kExports). The fields
// go to the core by the keys of the address, form-encoded (fieldsText):
// the core reads them as aufgaben reads its options, defaults included.

const kParts = ['blatt', 'ueben', 'anzahl'];
// Work that takes longer than this shows its progress and a way to cancel.
const kShowWorkAfterMs = 150;

// The core's exports (exports.cpp) with the names of their arguments in
// the order exports.cpp declares them. Only Core#call reads the order; the
// rest of the page names every argument.
const kExports = {
  aufgaben_count: ['fields'],
  aufgaben_sheet: ['fields', 'page'],
  aufgaben_page_facts: [],
  aufgaben_practice_start: ['fields'],
  aufgaben_practice_next: [],
  aufgaben_practice_answer: ['first', 'second'],
  aufgaben_practice_hint: [],
  aufgaben_practice_finish: [],
  aufgaben_practice_report: ['mastery'],
  aufgaben_practice_resume: ['suspend'],
  aufgaben_package_settings: ['content'],
  aufgaben_read_address: ['hash'],
  aufgaben_address: ['part', 'fields'],
  aufgaben_student_link: ['part', 'fields', 'base'],
};

const $ = (id) => document.getElementById(id);

// Everything the page holds while it runs. start() fills in what it reads
// from the document.
const state = {
  // The worker's script as a blob address and the core's WebAssembly
  // (gzip, base64), which goes to each worker as it is.
  coreUrl: null,
  coreWasm: '',
  cores: {},       // part: its Core, made when the part first needs it
  running: {},     // part: the number of its call running; 0 or absent when none
  calls: 0,        // calls begun so far, to number them
  // What each part shows was made with these values (the seed drawn
  // included), so that a download or a link gives exactly that.
  shownValues: {},
  asks: 'none',    // what the answer fields ask for: both, other, none
  // Addresses asked of the core so far, written and read: of several at
  // once, the last asked for stands.
  addressWrites: 0,
  addressReads: 0,
  // The settings of a SCORM package as it wrote them (empty on the plain
  // page; the core reads them) and its platform, where one was found.
  packageText: '',
  platform: null,
  // Opened by a link for students: the practice alone.
  student: false,
};

// ---- The core, one worker per part, so that a long count never holds up
// a practice. Cancelling ends the worker and starts a fresh one.

class Cancelled extends Error {}

class Core {
  #worker = null;
  #pending = new Map();
  #nextId = 0;
  onprogress = null;

  constructor() { this.#start(); }

  #start() {
    this.#worker = new Worker(state.coreUrl);
    this.ready = new Promise((resolve, reject) => {
      this.#worker.onmessage = ({data}) => {
        if (data.ready) resolve();
        else if (data.progress !== undefined) this.onprogress?.(data.progress);
        else if (data.id === undefined) reject(new Error(data.failed));
        else this.#settle(data);
      };
    });
    this.#worker.onerror = (event) => {
      event.preventDefault();
      this.#fail(new Error(event.message || 'Der Rechenkern ist ausgefallen.'));
    };
    this.#worker.postMessage({wasm: state.coreWasm});
  }

  #settle({id, answer, failed}) {
    const call = this.#pending.get(id);
    if (!call) return;
    this.#pending.delete(id);
    if (failed === undefined) {
      call.resolve(answer);
    } else {
      // The core stopped halfway; its state cannot be trusted any more.
      call.reject(new Error(failed));
      this.restart();
    }
  }

  #fail(error) {
    for (const call of this.#pending.values()) call.reject(error);
    this.#pending.clear();
  }

  // One call of the core's export `name`, its arguments taken from
  // `fields` by their names in kExports; a name missing there fails the
  // call rather than shifting the arguments after it.
  #call(name, fields = {}) {
    return new Promise((resolve, reject) => {
      const args = kExports[name].map((key) => {
        if (fields[key] === undefined) throw new Error(`${name} ohne ${key}`);
        return fields[key];
      });
      const id = ++this.#nextId;
      this.#pending.set(id, {resolve, reject});
      this.#worker.postMessage({id, name, args});
    });
  }

  // The exports, one method each.
  count(fields) { return this.#call('aufgaben_count', fields); }
  sheet(fields) { return this.#call('aufgaben_sheet', fields); }
  pageFacts() { return this.#call('aufgaben_page_facts'); }
  practiceStart(fields) { return this.#call('aufgaben_practice_start', fields); }
  practiceNext() { return this.#call('aufgaben_practice_next'); }
  practiceAnswer(fields) { return this.#call('aufgaben_practice_answer', fields); }
  practiceHint() { return this.#call('aufgaben_practice_hint'); }
  practiceFinish() { return this.#call('aufgaben_practice_finish'); }
  practiceReport(fields) { return this.#call('aufgaben_practice_report', fields); }
  practiceResume(fields) { return this.#call('aufgaben_practice_resume', fields); }
  packageSettings(fields) { return this.#call('aufgaben_package_settings', fields); }
  readAddress(fields) { return this.#call('aufgaben_read_address', fields); }
  address(fields) { return this.#call('aufgaben_address', fields); }
  studentLink(fields) { return this.#call('aufgaben_student_link', fields); }

  restart() {
    this.#worker.terminate();
    this.#fail(new Cancelled());
    this.#start();
  }
}

const coreOf = (part) => (state.cores[part] ??= new Core());

// ---- Messages

function showAlert(text) {
  $('meldung').textContent = text;
}

function showFailure(error) {
  if (error instanceof Cancelled) return;
  showAlert(`Interner Fehler im Rechenkern: ${error.message}`);
}

// Runs the call that `start` makes on the core of `part`; after a moment
// shows its progress row with the cancel button. Resolves to the answer, or
// to null when cancelled or failed (and then says so).
async function withWork(part, start, replaces = true) {
  // A new request of a part replaces the one still running, but the steps
  // of one practice queue behind each other: the practice lives in the
  // worker, and a restart would lose it.
  const {running} = state;
  if (running[part] && replaces) coreOf(part).restart();
  const call = running[part] = ++state.calls;
  const section = $(`teil-${part}`);
  section.setAttribute('aria-busy', 'true');
  const work = start(coreOf(part));
  const row = $(`${part}-arbeit`);
  const timer = setTimeout(() => { row.hidden = false; }, kShowWorkAfterMs);
  try {
    return await work;
  } catch (error) {
    showFailure(error);
    return null;
  } finally {
    clearTimeout(timer);
    if (running[part] === call) {
      row.hidden = true;
      running[part] = 0;
      section.removeAttribute('aria-busy');
    }
  }
}

// The cancel button of `part`.
function cancel(part) {
  // The row of the button goes; the focus goes to the button that
  // starts the work again (or, where that is not shown, to the part).
  const again = $(`form-${part}`).querySelector('button[type="submit"]');
  (again.offsetParent !== null ? again : $(`titel-${part}`)).focus();
  coreOf(part).restart();
  $(`${part}-status`)?.replaceChildren('Abgebrochen.');
  if (part === 'anzahl') $('anzahl-ergebnis').textContent = 'Abgebrochen.';
}

// ---- The address, read and written by the core

// The core that reads or writes an address: the part's own where no work
// runs on it, else any idle one, so that a long count holds up no
// address; the part's own where every core is busy.
function addressCore(part) {
  const idle = [part, ...Object.keys(state.cores)].find((p) => state.cores[p] && !state.running[p]);
  return coreOf(idle ?? part);
}

// Writes the address of `part`'s fields `values`. A call cancelled with
// its core is asked again, of a core then idle.
async function writeAddress(part, values) {
  if (inPackage() || state.student) return;
  const call = ++state.addressWrites;
  let answer = null;
  while (answer === null) {
    try {
      answer = await addressCore(part).address({part, fields: fieldsText(values)});
    } catch (error) {
      if (!(error instanceof Cancelled)) {
        showFailure(error);
        return;
      }
    }
    if (call !== state.addressWrites) return;
  }
  if (answer.ok && location.hash !== answer.address) history.replaceState(null, '', answer.address);
}

// ---- Fields

// What the fields of `container` (a part's form, the fieldset of a
// download) hold, by their names: a box true or false, a text trimmed.
function valuesOf(container) {
  const values = {};
  for (const field of container.elements) {
    if (field.name) values[field.name] = field.type === 'checkbox' ? field.checked : field.value.trim();
  }
  return values;
}

const fieldsOf = (part) => valuesOf($(`form-${part}`));

// The grade key's hint for each kind of key, as the core gives them: the
// empty field stands for the default thresholds of the kind chosen.
let gradeKeyHints = {};
function showGradeKeyHint() {
  $('blatt-notenschluessel').placeholder = gradeKeyHints[$('blatt-notenart').value] ?? '';
}

// What each level sets, as the core writes it: shown below the filters
// for the level chosen, whose choice names it alone and so fits a narrow
// field.
let levelTexts = {};
function showLevelText(choice) {
  const text = levelTexts[choice.value];
  $(`${choice.id}-sagt`).textContent =
    text ? `${choice.options[choice.selectedIndex].text}: ${text}` : '';
}

// Fills the fields of `container` with `values`, by their names, as the
// core gives them: every field of a form.
function fillFields(container, values) {
  for (const field of container.elements) {
    if (!field.name || !(field.name in values)) continue;
    const value = values[field.name];
    if (field.type === 'checkbox') {
      field.checked = value;
      continue;
    }
    // A choice none of whose options an address names is kept as written,
    // so that the core says what is wrong with it.
    if (field.tagName === 'SELECT' && ![...field.options].some((option) => option.value === value)) {
      field.add(new Option(value, value));
    }
    field.value = value;
    if (field.name === 'stufe') showLevelText(field);
  }
  showGradeKeyHint();
}

// The fields `values` (and `more`) as the core takes them: by their keys,
// form-encoded; a flag as 1 or 0, a field the part lacks left out.
function fieldsText(values, more = {}) {
  const fields = new URLSearchParams();
  for (const [key, value] of Object.entries({...values, ...more})) {
    if (value === undefined) continue;
    fields.append(key, typeof value === 'boolean' ? (value ? '1' : '0') : value);
  }
  return fields.toString();
}

// ---- Parts

function showPart(part) {
  document.body.dataset.teil = part;
  for (const other of kParts) $(`teil-${other}`).hidden = other !== part;
  for (const link of document.querySelectorAll('nav a')) {
    if (link.dataset.teil === part) link.setAttribute('aria-current', 'page');
    else link.removeAttribute('aria-current');
  }
}

const makers = {blatt: makeSheet, ueben: startPractice, anzahl: makeCount};

// A link of the navigation: shows its part as it was left.
function follow(event) {
  event.preventDefault();
  const part = event.currentTarget.dataset.teil;
  showAlert('');
  showPart(part);
  writeAddress(part, state.shownValues[part] ?? fieldsOf(part));
  $(`titel-${part}`).focus({preventScroll: true});
}

function tell(part, answer) {
  const lines = answer.notes.filter((note) => !note.startsWith('Seed '));
  // A student is not shown the seed, by which the sheet with its
  // solutions could be drawn.
  const seed = state.student ? [] : [`Seed ${answer.seed}`];
  $(`${part}-status`).textContent = [...seed, ...lines].join(' · ');
  $(`${part}-schueler`).hidden = true;
  if (part === 'ueben') $('ueben-lehrer').hidden = state.student || inPackage();
}

// ---- The link for students: made by the core from what the part shows
// (its seed drawn included), with its QR code where the page is served
// from http or https, else the core's note why no phone can open it.

async function showStudentLink(part) {
  const values = state.shownValues[part];
  if (!values) return;
  const base = location.href.split('#')[0];
  const answer = await withWork(part, (core) => core.studentLink({part, fields: fieldsText(values), base}),
                                false);
  if (!answer) return;
  if (!answer.ok) {
    showAlert(answer.error);
    return;
  }
  showAlert('');
  const box = $(`${part}-schueler`);
  const title = Object.assign(document.createElement('h3'), {
    id: `${part}-schueler-titel`, textContent: 'Link für Schüler', tabIndex: -1});
  const link = Object.assign(document.createElement('a'), {
    href: answer.link, textContent: answer.link, className: 'schueler-link'});
  const about = Object.assign(document.createElement('p'), {
    textContent: 'Er öffnet nur die Übung dieser Aufgaben: ohne Einstellungen, Seed und Blatt.'});
  const shown = [title, Object.assign(document.createElement('p'), {}), about];
  shown[1].append(link);
  if (answer.qr) {
    const code = document.createElement('div');
    code.className = 'qr';
    code.innerHTML = answer.qr;
    shown.splice(1, 0, code);
  } else {
    shown.push(Object.assign(document.createElement('p'), {className: 'hinweis', textContent: answer.note}));
  }
  box.replaceChildren(...shown);
  box.hidden = false;
  title.focus();
}

// ---- Aufgabenblatt

async function makeSheet() {
  showAlert('');
  const values = fieldsOf('blatt');
  writeAddress('blatt', values);
  const answer = await sheetOf(values, 'body');
  if (!answer) return;
  if (!answer.ok) {
    showAlert(answer.error);
    return;
  }
  $('blatt').innerHTML = answer.document;
  $('blatt-aktionen').hidden = false;
  // A class test or a sheet of groups has no practice of its own.
  $('blatt-schueler-knopf').hidden = values.gruppen !== '' || values.klassenarbeit;
  state.shownValues.blatt = {...values, seed: answer.seed};
  tell('blatt', answer);
  writeAddress('blatt', state.shownValues.blatt);
}

// The sheet of the fields `values` in `format` (body: the page's own),
// with `more` fields of a download; a SCORM package gets the page itself.
function sheetOf(values, format, more = {}) {
  const page = format === 'scorm' ? ownPage() : '';
  return withWork('blatt', (core) => core.sheet({fields: fieldsText(values, {format, ...more}), page}));
}

// The page's own bytes, as the file it was opened from holds them: the
// texts of the elements that build_page.mjs names in the frame, with the
// frame's pieces between them.
function ownPage() {
  const {pieces, slots} = JSON.parse($('seite-rahmen').textContent);
  return pieces[0] + slots.map((id, i) => $(id).textContent + pieces[i + 1]).join('');
}

// A package's files, as the core wrote them, in one zip archive (fflate,
// inlined by build_page.mjs), every entry with the time that aufgaben
// gives its entries, so that the same files give the same archive.
function zipped(files) {
  const {zipSync, strToU8} = window.fflate;
  const entries = {};
  for (const {name, text} of files) entries[name] = [strToU8(text), {mtime: kEntryTime}];
  return zipSync(entries, {level: 9});
}
const kEntryTime = new Date(Date.UTC(2000, 0, 1));

// What a download of `format` takes beyond the sheet's fields: the pass
// mark of a SCORM package, whether a QTI test withholds the solutions.
const downloadFields = () => valuesOf($('blatt-lernpaket'));

async function download(format) {
  const values = state.shownValues.blatt;
  if (!values) return;
  const answer = await sheetOf(values, format, downloadFields());
  if (!answer) return;
  if (!answer.ok) {
    showAlert(answer.error);
    return;
  }
  showAlert('');
  const bytes = answer.files ? zipped(answer.files) : answer.document;
  const type = answer.files ? answer.type : `${answer.type};charset=utf-8`;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type}));
  link.download = answer.name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}

// ---- Üben

// Runs `start` on the practice's core (a step of the practice, queued
// behind the one running); resolves to the answer, or to null when it
// failed (and then says so).
async function practiceCall(start, {replaces = false} = {}) {
  const answer = await withWork('ueben', start, replaces);
  if (answer && !answer.ok) showAlert(answer.error);
  return answer?.ok ? answer : null;
}

// A new practice over the fields `values`, replacing the one running.
const beginPractice = (values) =>
  practiceCall((core) => core.practiceStart({fields: fieldsText(values)}), {replaces: true});

async function startPractice() {
  showAlert('');
  const values = fieldsOf('ueben');
  writeAddress('ueben', values);
  $('ergebnis').textContent = '';
  const answer = await beginPractice(values);
  if (!answer) return;
  state.shownValues.ueben = {...values, seed: answer.seed};
  tell('ueben', answer);
  writeAddress('ueben', state.shownValues.ueben);
  await nextTask();
}

function setAsks(now) {
  state.asks = now;
  const open = now !== 'none';
  $('antwort').hidden = !open;
  $('label-a').textContent = now === 'other' ? 'Punkt' : 'A';
  $('feld-b').hidden = now === 'other';
  $('weiter').hidden = open;
}

// Shows the core's lines: a verdict replaces what was said before, a hint
// or a request for a point is added below it (once).
function say(text, {className = '', add = false} = {}) {
  const reply = $('rueckmeldung');
  if (!add) reply.replaceChildren();
  if (add && reply.lastElementChild?.textContent === text) return;
  for (const line of text.split('\n').filter((line) => line !== '')) {
    const paragraph = document.createElement('p');
    paragraph.textContent = line;
    if (className) paragraph.className = className;
    reply.append(paragraph);
  }
}

async function nextTask() {
  const answer = await practiceCall((core) => core.practiceNext());
  if (!answer) return;
  if (answer.kind === 'end') {
    endPractice(answer.result, answer.review);
    return;
  }
  $('uebung').hidden = false;
  $('aufgabe-titel').textContent = `Aufgabe ${answer.number} von ${answer.of}` +
    (answer.level ? ` (Stufe ${answer.level})` : '');
  $('aufgabe-text').innerHTML = answer.statement;
  $('rueckmeldung').replaceChildren();
  $('loesung').replaceChildren();
  $('antwort-a').value = '';
  $('antwort-b').value = '';
  markWrong({});
  setAsks('both');
  if (answer.note) say(answer.note);
  $('antwort-a').focus();
}

// Marks the fields' wrong coordinates as the core names them
// ({A: ['x₂'], B: []}; Punkt stands in field A): aria-invalid and a
// visible mark beside the field, in words, not in colour alone.
function markWrong(wrong) {
  const fields = [['antwort-a', 'falsch-a', wrong.A ?? wrong.Punkt], ['antwort-b', 'falsch-b', wrong.B]];
  for (const [input, mark, coordinates] of fields) {
    const names = coordinates ?? [];
    $(input).toggleAttribute('aria-invalid', names.length > 0);
    if (names.length > 0) {
      $(input).setAttribute('aria-invalid', 'true');
      $(input).setAttribute('aria-describedby', `${mark} rueckmeldung`);
    } else {
      $(input).removeAttribute('aria-describedby');
    }
    $(mark).hidden = names.length === 0;
    $(mark).textContent = names.length > 0 ? `✗ ${names.join(', ')}` : '';
  }
}

// A and B of the review as the textbook writes them, A(1 | 2 | 3), each
// on a line of its own that never breaks; a dash where there are none.
function points(pair) {
  if (!pair.length) return '–';
  const lines = document.createElement('span');
  ['A', 'B'].forEach((name, i) => {
    const line = document.createElement('span');
    line.className = 'punkt';
    line.textContent = `${name}${pair[i]}`;
    lines.append(line);
  });
  return lines;
}

// The review: every task with what stood typed, the right points and the
// mistake, as the core lists them.
function showReview(rows) {
  const body = $('rueckblick-zeilen');
  body.replaceChildren();
  const titles = $('rueckblick').querySelectorAll('thead th');
  for (const row of rows ?? []) {
    const line = document.createElement('tr');
    if (!row.right) line.className = 'nicht-richtig';
    const cells = [String(row.number), row.level || '–', row.verdict, points(row.typed),
      points(row.solution), row.mistake || '–'];
    cells.forEach((content, i) => {
      const cell = document.createElement('td');
      // The column's title, which a phone shows beside the value (style.css).
      cell.dataset.titel = titles[i].textContent;
      cell.append(content);
      line.append(cell);
    });
    body.append(line);
  }
  $('rueckblick').hidden = body.childElementCount === 0;
}

async function endPractice(result, review) {
  setAsks('none');
  $('ergebnis').textContent = result;
  showReview(review);
  // The practice (and the button that ended it) goes; the focus goes to
  // the result, never to the page as a whole.
  $('ergebnis').focus();
  $('uebung').hidden = true;
  await state.platform?.report();
}

// The answer form: the core checks what was typed.
async function checkAnswer(event) {
  event.preventDefault();
  if (state.asks === 'none') return;
  const first = $('antwort-a').value;
  const second = state.asks === 'both' ? $('antwort-b').value : '';
  const answer = await practiceCall((core) => core.practiceAnswer({first, second}));
  if (!answer) return;
  switch (answer.kind) {
    case 'hint':
      say(answer.text, {add: true});
      return;
    case 'no_point':
      say(answer.text, {add: true});
      (answer.field === 'B' ? $('antwort-b') : $('antwort-a')).focus();
      return;
    case 'end':
      endPractice(answer.result, answer.review);
      return;
  }
  say(answer.text, {className: answer.kind === 'right' ? 'richtig' : ''});
  if (answer.solution) $('loesung').innerHTML = answer.solution;
  setAsks(answer.asks === 'done' ? 'none' : answer.asks);
  // The marks stand for what stands typed now: none once it is right.
  markWrong(answer.wrong ?? {});
  if (answer.asks === 'done') {
    await state.platform?.report();
    $('weiter').focus();
  } else {
    // What was typed stays: the point found wrong goes on into Punkt.
    if (answer.from === 'B') $('antwort-a').value = $('antwort-b').value;
    if (answer.asks === 'other') $('antwort-b').value = '';
    $('rueckmeldung').scrollIntoView({block: 'nearest'});
    const first = answer.wrong?.A?.length || answer.wrong?.Punkt ||
      !answer.wrong?.B?.length ? $('antwort-a') : $('antwort-b');
    first.focus({preventScroll: true});
  }
}

async function hint() {
  const answer = await practiceCall((core) => core.practiceHint());
  if (answer) say(answer.text, {add: true});
}

async function finish() {
  const answer = await practiceCall((core) => core.practiceFinish());
  if (answer) endPractice(answer.result, answer.review);
}

// ---- Anzahl

async function makeCount() {
  showAlert('');
  const values = fieldsOf('anzahl');
  writeAddress('anzahl', values);
  state.shownValues.anzahl = values;
  const bar = $('anzahl-fortschritt');
  bar.value = 0;
  coreOf('anzahl').onprogress = (share) => { bar.value = share; };
  $('anzahl-ergebnis').textContent = 'Es wird gezählt …';
  const answer = await withWork('anzahl', (core) => core.count({fields: fieldsText(values)}));
  if (!answer) return;
  if (!answer.ok) {
    $('anzahl-ergebnis').textContent = '';
    showAlert(answer.error);
    return;
  }
  // The core's sentence, the count in the middle.
  const [before, count, after] = answer.shown;
  $('anzahl-ergebnis').replaceChildren(
      before, Object.assign(document.createElement('output'), {id: 'anzahl-zahl', textContent: count}),
      after);
}

// ---- In a learning platform: a SCORM 1.2 package (aufgaben blatt
// --format scorm) fills the meta element "aufgaben-lernpaket" with its
// tasks and mastery score. The page then practises just those, finds the
// platform's API, keeps the progress in its suspend data after every task
// and gives a score and passed or failed only at the end of the practice;
// a student who leaves early comes back to the same task. Opened as a
// plain file, without a platform, it practises all the same.

// Whether the page is a SCORM package's (its settings name a seed).
const inPackage = () => state.packageText !== '';

// The SCORM 1.2 API of the window's frames or of its opener's.
function findApi() {
  for (let start of [window, window.opener]) {
    for (let win = start, depth = 0; win && depth < 500; ++depth) {
      try {
        if (win.API) return win.API;
      } catch {
        break;  // a frame of another origin: no platform there
      }
      if (win.parent === win) break;
      win = win.parent;
    }
  }
  return null;
}

// Platforms such as Moodle decide at LMSFinish on their own: where the
// manifest has a mastery score and a raw score is set, the status becomes
// passed or failed by it, and an attempt whose status the package never
// set is stored as completed. So the attempt is marked begun at once, and
// no score is set before the practice is over.
class Platform {
  #api;
  #mastery;
  #left = false;
  #over = false;

  constructor(api, mastery) {
    this.#api = api;
    this.#mastery = mastery;
    api.LMSInitialize('');
    // Some platforms answer '' for an attempt not yet begun.
    if (['not attempted', ''].includes(api.LMSGetValue('cmi.core.lesson_status'))) {
      api.LMSSetValue('cmi.core.lesson_status', 'incomplete');
      api.LMSCommit('');
    }
    addEventListener('pagehide', () => this.leave());
  }

  suspended() {
    return this.#api.LMSGetValue('cmi.suspend_data') || '';
  }

  // After every task and at the end of the practice.
  async report() {
    const mastery = this.#mastery;
    const progress = await practiceCall((core) => core.practiceReport({mastery}));
    if (!progress || this.#left) return;
    const api = this.#api;
    api.LMSSetValue('cmi.suspend_data', progress.suspend);
    if (progress.status !== 'incomplete') {
      api.LMSSetValue('cmi.core.score.min', '0');
      api.LMSSetValue('cmi.core.score.max', '100');
      api.LMSSetValue('cmi.core.score.raw', progress.score);
      api.LMSSetValue('cmi.core.lesson_status', progress.status);
      this.#over = true;
    }
    api.LMSCommit('');
  }

  // The attempt is done once the practice is over, passed or failed;
  // before, the student comes back to it.
  leave() {
    if (this.#left) return;
    this.#left = true;
    this.#api.LMSSetValue('cmi.core.exit', this.#over ? '' : 'suspend');
    this.#api.LMSCommit('');
    this.#api.LMSFinish('');
  }
}

async function startPackage() {
  document.body.dataset.lernpaket = 'ja';
  showPart('ueben');
  const settings = await practiceCall((core) => core.packageSettings({content: state.packageText}));
  if (!settings) return;
  fillFields($('form-ueben'), settings);
  const api = findApi();
  if (api) state.platform = new Platform(api, settings.bestehen);
  const answer = await beginPractice(fieldsOf('ueben'));
  if (!answer) return;
  const suspend = state.platform?.suspended();
  if (suspend) await practiceCall((core) => core.practiceResume({suspend}));
  await nextTask();
}

// ---- Start

// Opens the part that an address read by the core names, its fields
// filled in, and makes it; a bad address is told instead.
async function openAddress({part, values, error, student}) {
  showPart(part);
  fillFields($(`form-${part}`), values);
  state.student = Boolean(student);
  if (state.student) document.body.dataset.schueler = 'ja';
  else delete document.body.dataset.schueler;
  if (error) {
    showAlert(error);
    return;
  }
  showAlert('');
  if (location.hash.length > 1) await makers[part]();
}

// A new address typed or followed: what it said before is gone at once,
// and the page is busy until the core has read it and its part begun.
async function route() {
  showAlert('');
  const call = ++state.addressReads;
  const main = document.querySelector('main');
  main.setAttribute('aria-busy', 'true');
  let address = null;
  try {
    address = await addressCore(document.body.dataset.teil).readAddress({hash: location.hash});
  } catch (error) {
    showFailure(error);
  }
  if (call !== state.addressReads) return;
  main.removeAttribute('aria-busy');
  if (address) await openAddress(address);
}

// Every listener of the page, attached once.
function listen() {
  for (const link of document.querySelectorAll('nav a')) link.addEventListener('click', follow);
  for (const part of kParts) {
    const form = $(`form-${part}`);
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      makers[part]();
    });
    form.addEventListener('input', () => writeAddress(part, fieldsOf(part)));
    $(`${part}-arbeit`).querySelector('.abbrechen').addEventListener('click', () => cancel(part));
  }
  for (const button of document.querySelectorAll('[data-format]')) {
    button.addEventListener('click', () => download(button.dataset.format));
  }
  $('drucken').addEventListener('click', () => window.print());
  for (const button of document.querySelectorAll('[data-schueler-link]')) {
    button.addEventListener('click', () => showStudentLink(button.dataset.schuelerLink));
  }
  $('antwort').addEventListener('submit', checkAnswer);
  $('tipp').addEventListener('click', hint);
  $('beenden').addEventListener('click', finish);
  $('weiter').addEventListener('click', () => nextTask());
  window.addEventListener('hashchange', () => {
    if (!inPackage()) route();
  });
}

// Reads the core and the package's settings from the document, attaches
// the listeners and makes the part the address (or the package) names.
async function start() {
  // The worker's script is small; the core's WebAssembly goes to each
  // worker as it is, to be decoded and compiled there.
  state.coreUrl = URL.createObjectURL(
      new Blob([$('rechenkern').textContent], {type: 'text/javascript'}));
  state.coreWasm = $('rechenkern-wasm').textContent;
  state.packageText = document.querySelector('meta[name="aufgaben-lernpaket"]').content;
  for (const part of kParts) $(`titel-${part}`).tabIndex = -1;
  listen();
  let address = null;
  try {
    // The first core reads the address and then serves the part it names.
    const core = new Core();
    await core.ready;
    const facts = await core.pageFacts();
    if (!inPackage()) address = await core.readAddress({hash: location.hash});
    state.cores[address?.part ?? 'ueben'] = core;
    $('figur-stil').textContent = facts.css;
    gradeKeyHints = facts.gradeKeyHints;
    levelTexts = facts.levels;
    // Every part's fields as the core's defaults (a level's text with
    // them); the address then fills its part's. An empty field that stands
    // for a default shows it.
    for (const part of kParts) {
      const form = $(`form-${part}`);
      fillFields(form, facts.forms[part]);
      for (const [name, hint] of Object.entries(facts.hints[part])) form[name].placeholder = hint;
    }
    fillFields($('blatt-lernpaket'), facts.forms.downloads);
    // The hints above wrote the grade key's placeholder too.
    showGradeKeyHint();
    $('blatt-notenart').addEventListener('change', showGradeKeyHint);
    for (const choice of document.querySelectorAll('select[name="stufe"]')) {
      choice.addEventListener('change', () => showLevelText(choice));
    }
  } catch (error) {
    showFailure(error);
  }
  // Ready once the part is shown and its work begun (aria-busy while it
  // runs), not when a long count is done.
  const made = inPackage() ? startPackage() : address && openAddress(address);
  document.documentElement.dataset.bereit = 'ja';
  performance.mark('aufgaben-bereit');
  await made;
}

start();
