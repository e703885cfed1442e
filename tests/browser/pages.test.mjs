// Browser tests of `codebreaker-lab serve`: headless Chromium drives the pages against the real
// server, and the console program is the oracle for every answer, guess and count.
// Run: LAB=/path/to/codebreaker-lab ARTEFACTS=/tmp/shots node --test pages.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import puppeteer from 'puppeteer-core';

const LAB = process.env.LAB;
if (!LAB) throw new Error('set LAB to the codebreaker-lab binary');
const ARTEFACTS = process.env.ARTEFACTS || path.join(os.tmpdir(), 'codebreaker-lab-browser');
fs.mkdirSync(ARTEFACTS, { recursive: true });
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

let server, serverExit, base, browser, profile;

// ---- the console program as oracle ----------------------------------------------------------
function lab(args, input = '') {
  const r = spawnSync(LAB, args, { input, encoding: 'utf8' });
  if (r.error) throw r.error;
  return r.stdout;
}
const boardArgs = (board, repeats) => ['--board', board, ...(repeats ? [] : ['--no-repeats'])];
const digits = (s) => s.replace(/[^0-9]/g, '');
function hiddenCode(board, repeats, seed) {
  const out = lab(['guess', ...boardArgs(board, repeats), '--seed', String(seed)], 'quit\n');
  return digits(/the code was ([\d ]+)/.exec(out)[1]);
}
function score(guess, code) {
  let exact = 0;
  const a = {}, b = {};
  for (let i = 0; i < code.length; i++) {
    if (guess[i] === code[i]) exact++;
    else { a[guess[i]] = (a[guess[i]] || 0) + 1; b[code[i]] = (b[code[i]] || 0) + 1; }
  }
  let colourOnly = 0;
  for (const k of Object.keys(a)) colourOnly += Math.min(a[k], b[k] || 0);
  return [exact, colourOnly];
}
function allCodes(pegs, colours) {
  let codes = [''];
  for (let i = 0; i < pegs; i++) codes = codes.flatMap((s) => Array.from({ length: colours }, (_, c) => s + (c + 1) % 10));
  return codes;
}
const count = (node) => (node.solved !== undefined ? 1 : node.children.reduce((n, c) => n + count(c), 0));

// ---- the browser --------------------------------------------------------------------------
// Each page records what goes wrong on it; a test declares the errors it provokes itself.
function watch(page) {
  const w = { problems: [], expected: [], expectedPaths: new Set(), abortable: new Set() };
  w.expect = (p, status) => { w.expected.push({ p, status }); w.expectedPaths.add(p); };
  // The browser asks for /favicon.ico by itself on pages without an icon link (show.html);
  // that request is not the page's.
  w.expectedPaths.add('/favicon.ico');
  const pathOf = (url) => { try { return new URL(url).pathname; } catch (e) { return url; } };
  page.on('console', (m) => {
    if (m.type() !== 'error') return;
    const where = pathOf((m.location() && m.location().url) || '');
    if (/Failed to load resource/.test(m.text()) && w.expectedPaths.has(where)) return;
    w.problems.push(`console error: ${m.text()} (${where})`);
  });
  page.on('pageerror', (e) => w.problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => {
    const why = (r.failure() && r.failure().errorText) || '';
    if (w.abortable.has(pathOf(r.url())) && /ABORTED/.test(why)) return;
    w.problems.push(`request failed: ${r.url()} ${why}`);
  });
  page.on('response', (r) => {
    if (r.status() < 400) return;
    if (pathOf(r.url()) === '/favicon.ico') return;
    const i = w.expected.findIndex((e) => e.p === pathOf(r.url()) && e.status === r.status());
    if (i >= 0) w.expected.splice(i, 1);
    else w.problems.push(`HTTP ${r.status()} ${r.url()}`);
  });
  return w;
}
async function open(ctx, where, width = 1280) {
  const page = await ctx.newPage();
  await page.setViewport({ width, height: 900 });
  const w = watch(page);
  await page.goto(base + where.replace(/^\//, ''));
  await page.waitForSelector('body[data-ready="true"]');
  return { page, w };
}
function clean(w) {
  assert.deepEqual(w.problems, [], 'no console errors, failed requests or unprovoked error responses');
  assert.deepEqual(w.expected, [], 'every provoked error response happened');
}
async function setBoard(page, prefix, board, repeats) {
  const [p, c] = board.split('x');
  await page.select(`#${prefix}-pegs`, p);
  await page.select(`#${prefix}-colours`, c);
  if ((await page.$eval(`#${prefix}-repeats`, (e) => e.checked)) !== repeats) await page.click(`#${prefix}-repeats`);
}
const H1 = 'section:not([hidden]) h1';  // clicking it leaves the focus on the page itself
const text = (page, sel) => page.$eval(sel, (e) => e.textContent.trim());
const moves = (page, list) => page.$$eval(`#${list} [data-testid="move"]`, (lis) => lis.map((li) => ({
  guess: li.querySelector('[data-testid="move-guess"]').dataset.code,
  answer: [Number(li.querySelector('[data-testid="answer"]').dataset.exact),
    Number(li.querySelector('[data-testid="answer"]').dataset.colourOnly)],
  fitting: li.querySelector('[data-testid="move-fitting"]') ? li.querySelector('[data-testid="move-fitting"]').textContent : null,
  suspect: li.classList.contains('suspect'),
})));
const waitMoves = (page, list, n) => page.waitForFunction((l, k) =>
  document.querySelectorAll(`#${l} [data-testid="move"]`).length === k, {}, list, n);
async function shot(page, name) { await page.screenshot({ path: path.join(ARTEFACTS, name), fullPage: true }); }

before(async () => {
  server = spawn(LAB, ['serve', '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  serverExit = new Promise((resolve) => server.on('exit', (code, signal) => resolve({ code, signal })));
  const first = await new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: server.stdout });
    lines.once('line', resolve);
    server.once('exit', () => reject(new Error('the server exited before printing its address')));
  });
  base = /(http:\/\/\S+?)\/?\s/.exec(`${first} `)[1] + '/';
  server.stdout.resume();
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'codebreaker-chromium-'));
  browser = await puppeteer.launch({
    executablePath: CHROMIUM, headless: true, userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-quic'],
  });
});
after(async () => {
  if (browser) await browser.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
  if (server && server.exitCode === null && server.signalCode === null) server.kill('SIGKILL');
});

// (a) a person plays whole games; the console answers the same guesses alike.
test('play: whole games by keyboard and clicks, answers as the console gives them', async () => {
  const games = [
    { board: '4x8', repeats: true, seed: 7, guesses: ['1234', '5566'], hints: true, width: 1280 },
    { board: '4x6', repeats: false, seed: 3, guesses: ['3456', '6512'], bad: '1123', width: 360 },
  ];
  for (const g of games) {
    const ctx = await browser.createBrowserContext();
    const { page, w } = await open(ctx, '/play', g.width);
    const code = hiddenCode(g.board, g.repeats, g.seed);
    await setBoard(page, 'play', g.board, g.repeats);
    await page.type('#play-seed', String(g.seed));
    if (g.hints) await page.click('#play-hints');
    await page.click('#play-new');
    await page.waitForFunction((s) => document.querySelector('#play-status').textContent.includes(`seed ${s}`), {}, g.seed);
    assert.equal(await text(page, '#play-replay'),
      `codebreaker-lab guess --board ${g.board}${g.repeats ? '' : ' --no-repeats'} --seed ${g.seed}`);

    // first guess typed into the focused input, Enter submits
    await page.keyboard.type(g.guesses[0]);
    await page.keyboard.press('Enter');
    await waitMoves(page, 'play-history', 1);
    // a game in progress survives a reload
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await waitMoves(page, 'play-history', 1);
    if (g.bad) {  // the server refuses a guess: its words beside the input, nothing added
      w.expect('/api/play', 400);
      await page.focus('#play-input');
      await page.keyboard.type(g.bad);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.querySelector('#play-error').textContent.length > 0);
      assert.match(await text(page, '#play-error'), /twice|repeat/);
      for (let i = 0; i < g.bad.length; i++) await page.keyboard.press('Backspace');
      assert.equal(await page.$eval('#play-input', (e) => e.value), '');
    }
    // second guess by clicking colours
    for (const d of g.guesses[1]) await page.click(`[data-testid="colour-${d}"]`);
    await page.click('#play-submit');
    await waitMoves(page, 'play-history', 2);
    // the code with the keyboard alone, outside any field
    await page.click(H1);
    for (const d of code) await page.keyboard.press(d);
    await page.keyboard.press('Enter');
    await page.waitForSelector('#play-end:not([hidden])');
    assert.match(await text(page, '#play-end'), /found in 3 guesses/);
    assert.equal(await page.$eval('[data-testid="play-code"]', (e) => e.dataset.code), code);

    const played = [...g.guesses, code];
    const out = lab(['guess', ...boardArgs(g.board, g.repeats), '--seed', String(g.seed), '--hints'], played.join('\n') + '\n');
    const want = [...out.matchAll(/^R=(\d+)\s+B=(\d+)/gm)].map((m) => [Number(m[1]), Number(m[2])]);
    const got = await moves(page, 'play-history');
    assert.deepEqual(got.map((m) => m.guess), played);
    assert.deepEqual(got.map((m) => m.answer), want);
    if (g.hints) {
      const fits = [...out.matchAll(/codes that fit every answer: ([\d,]+) of/g)].map((m) => digits(m[1]));
      assert.deepEqual(got.slice(0, fits.length).map((m) => digits(m.fitting)), fits);
    }
    await shot(page, `play-${g.board}-${g.width}.png`);
    clean(w);
    await ctx.close();
  }
  // giving up shows the hidden code
  const ctx = await browser.createBrowserContext();
  const { page, w } = await open(ctx, '/play');
  await page.type('#play-seed', '11');
  await page.click('#play-new');
  await page.waitForSelector('#play-game:not([hidden]) #play-entry:not([hidden])');
  await page.click('#play-quit');
  await page.waitForSelector('#play-end:not([hidden]) [data-testid="play-code"]');
  assert.equal(await page.$eval('[data-testid="play-code"]', (e) => e.dataset.code), hiddenCode('4x8', true, 11));
  clean(w);
  await ctx.close();
});

// (b) a strategy cracks a held code; the test plays the person, with one wrong answer.
test('solve: refusal, contradiction, undo, and the console\'s guesses', async () => {
  const cases = [
    { strategy: 'entropy', secret: '3561' },
    { strategy: 'engine', secret: '7876', seed: 1 },
  ];
  for (const c of cases) {
    const ctx = await browser.createBrowserContext();
    const { page, w } = await open(ctx, '/solve');
    await setBoard(page, 'solve', '4x8', true);
    assert.equal(await page.$eval('#solve-strategy', (e) => e.value), 'engine', 'engine is the default on 4x8');
    await page.select('#solve-strategy', c.strategy);
    if (c.seed !== undefined) await page.type('#solve-seed', String(c.seed));
    await page.click('#solve-start');
    await page.waitForSelector('#solve-ask:not([hidden]) [data-testid="solve-guess-pegs"]');

    // an impossible answer is refused in the server's words
    w.expect('/api/solve', 400);
    await page.type('#solve-input', '3 1');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('#solve-error').textContent.length > 0);
    await page.$eval('#solve-input', (e) => { e.value = ''; });

    const codes = allCodes(4, 8);
    const truth = [];
    let wrongGiven = false;
    for (let n = 1; n <= 40; n++) {
      const guess = await page.$eval('[data-testid="solve-guess-pegs"]', (e) => e.dataset.code);
      const fits = codes.filter((k) => truth.every((t) => score(t.guess, k).join() === t.answer.join()));
      let answer = score(guess, c.secret);
      const wrong = !wrongGiven && n >= 2 && [[0, 0], [0, 1], [0, 2], [0, 3], [0, 4], [1, 0], [1, 1], [1, 2], [1, 3],
        [2, 0], [2, 1], [2, 2], [3, 0]].find((a) => !fits.some((k) => score(guess, k).join() === a.join()));
      if (wrong) answer = wrong;
      // three ways to answer: number buttons, digits typed on the page, the text field
      if (n % 3 === 1) {
        await page.click(`[data-testid="exact-${answer[0]}"]`);
        await page.click(`[data-testid="colour-${answer[1]}"]`);
        await page.click('#solve-submit');
      } else if (n % 3 === 2) {
        await page.click(H1);
        await page.keyboard.press(String(answer[0]));
        await page.keyboard.press(String(answer[1]));
        await page.keyboard.press('Enter');
      } else {
        await page.type('#solve-input', `${answer[0]}${answer[1]}`);
        await page.keyboard.press('Enter');
      }
      await waitMoves(page, 'solve-history', truth.length + 1);
      if (wrong) {
        wrongGiven = true;
        await page.waitForSelector('#solve-said:not([hidden])');
        assert.equal(await page.$eval('#solve-ask', (e) => e.hidden), true, 'no more questions in a contradiction');
        assert.match(await text(page, '#solve-said'), /no code fits/);
        const got = await moves(page, 'solve-history');
        assert.equal(got[got.length - 1].suspect, true, 'the wrong answer is a suspect');
        await shot(page, `solve-${c.strategy}-contradiction-1280.png`);
        await page.click(H1);
        await page.keyboard.press('u');   // undo by key: the same guess is asked again
        await page.waitForSelector('#solve-ask:not([hidden])');
        await waitMoves(page, 'solve-history', truth.length);
        assert.equal(await page.$eval('[data-testid="solve-guess-pegs"]', (e) => e.dataset.code), guess);
        n--;
        continue;
      }
      truth.push({ guess, answer });
      if (answer[0] === 4) break;
      await page.waitForFunction((k) => document.querySelector('#solve-guess-label').textContent === `guess ${k}:`, {}, n + 1);
      if (n === 2) {  // a game in progress survives a reload
        await page.reload();
        await page.waitForSelector('#solve-ask:not([hidden]) [data-testid="solve-guess-pegs"]');
        await waitMoves(page, 'solve-history', 2);
        await shot(page, `solve-${c.strategy}-1280.png`);
        if (c.strategy === 'entropy') await shot(page, 'solve-page.png');
      }
    }
    assert.ok(wrongGiven, 'a wrong answer was given');
    await page.waitForSelector('#solve-end:not([hidden])');
    assert.equal(await text(page, '#solve-end'), `solved in ${truth.length} guesses`);

    const args = ['solve', '--board', '4x8', '--strategy', c.strategy, ...(c.seed !== undefined ? ['--seed', String(c.seed)] : [])];
    const out = lab(args, truth.map((t) => t.answer.join(' ')).join('\n') + '\n');
    const consoleGuesses = [...out.matchAll(/^guess \d+: ([\d ]+)$/gm)].map((m) => digits(m[1]));
    const got = await moves(page, 'solve-history');
    assert.deepEqual(got.map((m) => m.guess), consoleGuesses);
    assert.deepEqual(got.map((m) => m.answer), truth.map((t) => t.answer));
    clean(w);
    await ctx.close();
  }
});

// (c) the comparison table and the tree explorer against the console's JSON.
test('strategies: compare table and a tree walked down and back up', async () => {
  const ctx = await browser.createBrowserContext();
  const { page, w } = await open(ctx, '/strategies');
  await setBoard(page, 'cmp', '4x6', true);
  await page.click('#cmp-go');
  await page.waitForSelector('#cmp-result:not([hidden]) [data-testid="cmp-row"]');
  const cmp = JSON.parse(lab(['compare', '--board', '4x6', '--json']));
  const rows = await page.$$eval('[data-testid="cmp-row"]', (trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent)));
  assert.deepEqual(rows.map((r) => [r[0], r[1], r[2], digits(r[4])]),
    cmp.strategies.map((s) => [s.name, s.firstGuess, s.mean.toFixed(3), String(s.totalGuesses)]));
  assert.ok(await page.$('#cmp-chart svg title'), 'the chart has a title');

  const json = JSON.parse(lab(['tree', 'entropy', '--board', '4x6', '--json']));
  await page.select('#tree-strategy', 'entropy');
  await page.click('#tree-go');
  await page.waitForSelector('#tree-view:not([hidden]) [data-testid="tree-answer"]');
  const shown = () => page.$$eval('[data-testid="tree-answer"]', (els) => els.map((e) =>
    [Number(e.dataset.exact), Number(e.dataset.colourOnly), Number(e.dataset.count)]));
  const expected = (node) => node.children.map((c) => [c.answer.exact, c.answer.colourOnly, count(c)]);
  const trail = [json.tree];
  for (let depth = 0; depth <= 3; depth++) {
    const node = trail[depth];
    assert.equal(await page.$eval('[data-testid="tree-guess-pegs"]', (e) => e.dataset.code), node.guess);
    assert.equal(await page.$eval('#tree-count', (e) => Number(e.dataset.count)), count(node));
    assert.deepEqual(await shown(), expected(node));
    if (depth === 3) break;
    // go down through the answer that leaves the most codes; by click, or by Enter on the third level
    let best = 0;
    node.children.forEach((c, i) => { if (count(c) > count(node.children[best])) best = i; });
    const buttons = await page.$$('[data-testid="tree-answer"]');
    if (depth === 2) { await buttons[best].focus(); await page.keyboard.press('Enter'); } else await buttons[best].click();
    trail.push(node.children[best]);
    await page.waitForFunction((g) => document.querySelector('[data-testid="tree-guess-pegs"]').dataset.code === g, {},
      node.children[best].guess);
  }
  assert.equal(await page.$$eval('button[data-testid="crumb"]', (b) => b.length), 3);
  await shot(page, 'strategies-tree-1280.png');
  for (const depth of [1, 0]) {  // back up two levels, then to the root
    await page.click(`button[data-testid="crumb"][data-depth="${depth}"]`);
    await page.waitForFunction((g) => document.querySelector('[data-testid="tree-guess-pegs"]').dataset.code === g, {},
      trail[depth].guess);
    assert.deepEqual(await shown(), expected(trail[depth]));
  }
  const href = await page.$eval('#tree-print', (a) => a.getAttribute('href'));
  assert.equal(href, '/tree.html?strategy=entropy&board=4x6&repeats=true');
  assert.equal(await page.evaluate((h) => fetch(h).then((r) => r.status), href), 200);
  clean(w);
  await ctx.close();
});

// (d) a long search streams progress and stops on Cancel; the server goes on serving.
test('strategies: cancel a long optimal search', async () => {
  const ctx = await browser.createBrowserContext();
  const { page, w } = await open(ctx, '/strategies');
  w.abortable.add('/api/search');
  await setBoard(page, 'cmp', '4x8', true);
  await page.select('#tree-strategy', 'optimal');
  await page.click('#tree-go');
  await page.waitForFunction(() => /gap|at most|at least/.test(document.querySelector('#tree-progress-text').textContent));
  await shot(page, 'strategies-search-1280.png');
  await page.click('#tree-cancel');
  await page.waitForFunction(() => document.querySelector('#tree-note').textContent === 'search cancelled');
  assert.equal(await page.$eval('#tree-search', (e) => e.hidden), true);
  const status = await page.evaluate(() => fetch('/api/play', { method: 'POST', headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ board: '4x6', seed: 1, guesses: ['1234'] }) }).then((r) => r.status));
  assert.equal(status, 200);
  clean(w);
  await ctx.close();
});

// (e)+(f) every page at phone and desktop width: no errors, no sideways scrolling, big targets.
test('every page at 360 and 1280 px', async () => {
  const fill = {
    play: async (page) => {
      await page.type('#play-seed', '5');
      await page.click('#play-new');
      await page.waitForSelector('#play-game:not([hidden]) #play-entry:not([hidden])');
      await page.keyboard.type('1234');
      await page.keyboard.press('Enter');
      await waitMoves(page, 'play-history', 1);
    },
    solve: async (page) => {
      await page.click('#solve-start');
      await page.waitForSelector('[data-testid="exact-1"]');
      await page.click('[data-testid="exact-1"]');
      await page.click('[data-testid="colour-1"]');
      await page.click('#solve-submit');
      await waitMoves(page, 'solve-history', 1);
    },
    strategies: async (page) => {
      await setBoard(page, 'cmp', '4x6', true);
      await page.click('#cmp-go');
      await page.waitForSelector('#cmp-result:not([hidden])');
      await page.click('#tree-go');
      await page.waitForSelector('#tree-view:not([hidden])');
    },
    engine: async () => {},
  };
  for (const width of [360, 1280]) {
    const ctx = await browser.createBrowserContext();
    for (const name of Object.keys(fill)) {
      const { page, w } = await open(ctx, `/${name}`, width);
      assert.equal(await page.$eval('nav a[aria-current="page"]', (a) => a.dataset.page), name);
      assert.equal(await page.$$eval('h1', (h) => h.filter((e) => e.offsetParent).length), 1);
      await fill[name](page);
      await shot(page, `${name}-${width}.png`);
      if (width === 360) {
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth) <= 360, `${name}: no sideways scrolling`);
        const small = await page.$$eval('button, select, .palette .peg', (els) => els
          .filter((e) => e.offsetParent)
          .map((e) => [e.id || e.dataset.testid || e.textContent.trim(), e.getBoundingClientRect()])
          .filter(([, r]) => r.width < 40 || r.height < 40).map(([id]) => id));
        assert.deepEqual(small, [], `${name}: touch targets of at least 40 px`);
      }
      if (name === 'engine') {  // the form leads to the engine's game page
        await page.type('#engine-code', '7876');
        await Promise.all([page.waitForNavigation(), page.click('#engine-show-code')]);
        assert.equal(new URL(page.url()).search, '?code=7876&seed=1');
        assert.match(await page.title(), /7876|seed 1|game/i);
        await shot(page, `show-${width}.png`);
      }
      clean(w);
      await page.close();
    }
    await ctx.close();
  }
});

test('the server stops on SIGTERM with status 0', async () => {
  server.kill('SIGTERM');
  const { code, signal } = await serverExit;
  assert.equal(signal, null);
  assert.equal(code, 0);
});
