// codebreaker-lab serve: the pages Play, Solve, Strategies and Engine in one shell.
// Plain ES2020, no framework. The server holds no session: each page keeps its game in
// localStorage and sends the whole game (board, seed, guesses or answers) on every request.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const SVG = 'http://www.w3.org/2000/svg';
  const WORDS = ['no', 'one', 'two', 'three', 'four', 'five', 'six'];
  const PEG_COLOURS = ['#e69f00', '#56b4e9', '#009e73', '#f0e442', '#0072b2', '#d55e00', '#cc79a7',
    '#666666', '#1a1a1a', '#f4f4f4'];
  const STRATEGY_COLOURS = { engine: '#1a1a1a', worst: '#56b4e9', size: '#009e73', parts: '#e69f00',
    entropy: '#0072b2', random: '#cc79a7', optimal: '#d55e00' };

  // ---- small helpers -------------------------------------------------------------------
  function el(tag, props, ...kids) {
    const node = document.createElement(tag);
    for (const [k, v] of Object.entries(props || {})) {
      if (v === null || v === undefined || v === false) continue;
      if (k === 'class') node.className = v;
      else if (k === 'text') node.textContent = v;
      else if (k.startsWith('on')) node.addEventListener(k.slice(2), v);
      else node.setAttribute(k, v === true ? '' : String(v));
    }
    for (const kid of kids) if (kid !== null && kid !== undefined) node.append(kid);
    return node;
  }
  function svg(tag, attrs, text) {
    const node = document.createElementNS(SVG, tag);
    for (const [k, v] of Object.entries(attrs || {})) node.setAttribute(k, String(v));
    if (text !== undefined) node.textContent = text;
    return node;
  }
  const colourOf = (digit) => (digit === '0' ? 10 : Number(digit));
  const digitOf = (colour) => (colour === 10 ? '0' : String(colour));
  const fmt = (n) => Number(n).toLocaleString('en-US');
  function parseBoard(board) {
    const m = /^(\d+)x(\d+)$/i.exec(board || '');
    return m ? { pegs: Number(m[1]), colours: Number(m[2]) } : { pegs: 4, colours: 8 };
  }
  function codeCount(pegs, colours, repeats) {
    if (repeats) return colours ** pegs;
    let n = 1;
    for (let i = 0; i < pegs; i++) n *= colours - i;
    return Math.max(n, 0);
  }
  function boardWords(board, repeats) {
    const { pegs, colours } = parseBoard(board);
    const noun = pegs === 1 ? 'colour' : 'colours';
    return `a code of ${WORDS[pegs] || pegs} ${noun} from 1 to ${colours} ` +
      `(${repeats ? 'repeats allowed' : 'no colour twice'})`;
  }
  const answerWords = (exact, colourOnly) => `${exact} exact, ${colourOnly} colour-only`;

  // A code as pegs: each peg its digit on its colour.
  function pegsEl(code, testid) {
    const box = el('span', { class: 'pegs', role: 'img', 'aria-label': `code ${[...code].join(' ')}`,
      'data-testid': testid || null, 'data-code': code });
    for (const d of code) box.append(el('span', { class: `peg c${colourOf(d)}`, text: d, 'aria-hidden': 'true' }));
    return box;
  }
  // An answer as key pegs (dark = exact, light outlined = colour-only) and in words.
  function keysEl(exact, colourOnly, pegs) {
    const box = el('span', { class: 'keys', role: 'img', 'aria-label': answerWords(exact, colourOnly) });
    box.style.gridTemplateColumns = `repeat(${Math.max(1, Math.ceil(pegs / 2))}, .8rem)`;
    for (let i = 0; i < pegs; i++) {
      const kind = i < exact ? 'exact' : i < exact + colourOnly ? 'colour' : 'none';
      box.append(el('span', { class: `key ${kind}` }));
    }
    return box;
  }
  function answerEl(exact, colourOnly, pegs) {
    return el('span', { class: 'answer', 'data-testid': 'answer', 'data-exact': exact, 'data-colour-only': colourOnly },
      keysEl(exact, colourOnly, pegs), ' ',
      el('span', { class: 'answer-text', 'aria-hidden': 'true', text: answerWords(exact, colourOnly) }));
  }

  class ApiError extends Error {
    constructor(message, status) { super(message); this.status = status; }
  }
  async function api(path, body, signal) {
    const res = await fetch(path, { method: 'POST', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(body), signal });
    let data = null;
    try { data = await res.json(); } catch (e) { data = null; }
    if (!res.ok || !data) {
      let message = (data && data.error) || `the server answered ${res.status}`;
      const wait = res.headers.get('Retry-After');
      if (res.status === 503 && wait) message += ` (try again in ${wait} s)`;
      throw new ApiError(message, res.status);
    }
    return data;
  }

  const store = {
    get(key) { try { return JSON.parse(localStorage.getItem(key) || 'null'); } catch (e) { return null; } },
    set(key, value) { try { localStorage.setItem(key, JSON.stringify(value)); } catch (e) { /* private mode */ } },
    drop(key) { try { localStorage.removeItem(key); } catch (e) { /* private mode */ } },
  };

  // The board fields (pegs, colours, repeats) of a form, ids PREFIX-pegs, -colours, -repeats.
  function boardFields(prefix) {
    const box = document.querySelector(`.board-fields[data-prefix="${prefix}"]`);
    const pegs = el('select', { id: `${prefix}-pegs` });
    for (let p = 1; p <= 6; p++) pegs.append(el('option', { value: p, text: p, selected: p === 4 }));
    const colours = el('select', { id: `${prefix}-colours` });
    for (let c = 2; c <= 10; c++) colours.append(el('option', { value: c, text: c, selected: c === 8 }));
    const repeats = el('input', { id: `${prefix}-repeats`, type: 'checkbox', checked: true });
    box.append(el('label', { class: 'field' }, 'Pegs', pegs), el('label', { class: 'field' }, 'Colours', colours),
      el('label', { class: 'check' }, repeats, 'Repeats'));
    return {
      read() {
        const p = Number(pegs.value), c = Number(colours.value);
        return { board: `${p}x${c}`, pegs: p, colours: c, repeats: repeats.checked,
          codes: codeCount(p, c, repeats.checked) };
      },
      write(board, rep) {
        const b = parseBoard(board);
        pegs.value = String(b.pegs);
        colours.value = String(b.colours);
        repeats.checked = rep !== false;
      },
      onChange(fn) { for (const f of [pegs, colours, repeats]) f.addEventListener('change', fn); },
    };
  }
  const seedOf = (input) => {
    const v = input.value.trim();
    return v === '' ? undefined : Number(v);
  };
  const typing = (target) => target && (/^(INPUT|SELECT|TEXTAREA)$/.test(target.tagName) || target.isContentEditable);
  const activating = (target) => target && /^(BUTTON|A|SUMMARY)$/.test(target.tagName);

  // ---- Play: a person cracks a hidden code -----------------------------------------------
  function playPage() {
    const KEY = 'cbl.play';
    const fields = boardFields('play');
    const input = $('play-input'), error = $('play-error');
    let game = null;   // {board, repeats, seed, guesses, quit}
    let reply = null;
    let busy = false;
    const hints = $('play-hints');
    hints.checked = store.get('cbl.play.hints') === true;
    hints.addEventListener('change', () => { store.set('cbl.play.hints', hints.checked); if (reply) render(); });

    const shape = () => parseBoard(reply ? reply.board : fields.read().board);
    function allowed() {
      const { colours } = shape();
      let s = '';
      for (let c = 1; c <= colours; c++) s += digitOf(c);
      return s;
    }
    function setGuess(text) {
      const ok = allowed();
      input.value = [...text].filter((ch) => ok.includes(ch)).join('').slice(0, shape().pegs);
      drawSlots();
    }
    function drawSlots() {
      const box = $('play-slots');
      box.replaceChildren();
      const { pegs } = shape();
      for (let i = 0; i < pegs; i++) {
        const d = input.value[i];
        box.append(el('span', { class: d ? `peg c${colourOf(d)}` : 'peg empty', text: d || '' }));
      }
    }
    function drawPalette() {
      const box = $('play-palette');
      const { colours } = shape();
      if (box.childElementCount === colours) return;
      box.replaceChildren();
      for (let c = 1; c <= colours; c++) {
        const d = digitOf(c);
        box.append(el('button', { type: 'button', class: `peg c${c}`, text: d, 'aria-label': `colour ${d}`,
          'data-testid': `colour-${d}`, onclick: () => { setGuess(input.value + d); error.textContent = ''; } }));
      }
    }

    async function send(body) {
      busy = true;
      try { return await api('/api/play', body); } finally { busy = false; }
    }
    async function start(e) {
      e.preventDefault();
      const b = fields.read();
      error.textContent = '';
      try {
        const r = await send({ board: b.board, repeats: b.repeats, seed: seedOf($('play-seed')), guesses: [] });
        game = { board: r.board, repeats: r.repeats, seed: r.seed, guesses: [], quit: false };
        store.set(KEY, game);
        reply = r;
        setGuess('');
        render();
        input.focus();
      } catch (err) { showSetupError(err); }
    }
    function showSetupError(err) {
      $('play-game').hidden = false;
      $('play-entry').hidden = false;
      error.textContent = err.message;
    }
    async function submit(e) {
      if (e) e.preventDefault();
      if (!game || busy || reply.state !== 'playing') return;
      const guess = input.value;
      if (!guess) { error.textContent = `type or click a guess of ${shape().pegs} colours`; return; }
      try {
        const r = await send({ board: game.board, repeats: game.repeats, seed: game.seed,
          guesses: [...game.guesses, guess], quit: false });
        game.guesses = r.moves.map((m) => m.guess);
        store.set(KEY, game);
        reply = r;
        error.textContent = '';
        setGuess('');
        render();
        const m = r.moves[r.moves.length - 1];
        $('play-live').textContent = `guess ${r.moves.length}: ${answerWords(m.exact, m.colourOnly)}` +
          (r.state === 'found' ? `, found in ${r.moves.length} guesses` : '');
        if (r.state === 'playing') input.focus(); else $('play-new').focus();
      } catch (err) { error.textContent = err.message; }
    }
    async function giveUp() {
      if (!game || busy) return;
      try {
        const r = await send({ board: game.board, repeats: game.repeats, seed: game.seed,
          guesses: game.guesses, quit: true });
        game.quit = true;
        store.set(KEY, game);
        reply = r;
        render();
        $('play-new').focus();
      } catch (err) { error.textContent = err.message; }
    }

    function render() {
      const r = reply;
      const { pegs } = parseBoard(r.board);
      $('play-game').hidden = false;
      $('play-status').textContent =
        `${boardWords(r.board, r.repeats).replace(/^a/, 'A')} is hidden, seed ${r.seed}: ${fmt(r.codes)} codes.`;
      $('play-replay').textContent =
        `codebreaker-lab guess --board ${r.board}${r.repeats ? '' : ' --no-repeats'} --seed ${r.seed}`;
      const list = $('play-history');
      list.replaceChildren();
      r.moves.forEach((m, i) => {
        const li = el('li', { 'data-testid': 'move' }, el('span', { class: 'num', text: `${i + 1}` }),
          pegsEl(m.guess, 'move-guess'), answerEl(m.exact, m.colourOnly, pegs));
        if (hints.checked) li.append(el('span', { class: 'muted', 'data-testid': 'move-fitting',
          text: `${fmt(m.fitting)} ${m.fitting === 1 ? 'code fits' : 'codes fit'}` }));
        if (m.couldNotBe) li.append(el('span', { class: 'note', 'data-testid': 'could-not-be',
          text: `this guess could not have been the code: guess ${m.couldNotBe} ruled it out` }));
        list.append(li);
      });
      const fit = $('play-fitting');
      fit.hidden = !hints.checked;
      fit.textContent = `codes that fit every answer: ${fmt(r.fitting)} of ${fmt(r.codes)}`;
      drawPalette();
      drawSlots();
      const playing = r.state === 'playing';
      $('play-entry').hidden = !playing;
      const end = $('play-end');
      end.hidden = playing;
      end.replaceChildren();
      if (r.state === 'found') {
        end.append(`found in ${r.moves.length} ${r.moves.length === 1 ? 'guess' : 'guesses'}: the code`, pegsEl(r.code, 'play-code'));
      } else if (!playing) {
        end.append(`You gave up after ${r.moves.length} ${r.moves.length === 1 ? 'guess' : 'guesses'}: the code was`,
          pegsEl(r.code, 'play-code'));
      }
    }

    $('play-setup').addEventListener('submit', start);
    $('play-entry').addEventListener('submit', submit);
    $('play-back').addEventListener('click', () => setGuess(input.value.slice(0, -1)));
    $('play-quit').addEventListener('click', giveUp);
    input.addEventListener('input', () => setGuess(input.value));
    document.addEventListener('keydown', (e) => {
      if (!game || !reply || reply.state !== 'playing' || typing(e.target) || e.ctrlKey || e.metaKey || e.altKey) return;
      if (/^[0-9]$/.test(e.key)) { setGuess(input.value + e.key); e.preventDefault(); }
      else if (e.key === 'Backspace') { setGuess(input.value.slice(0, -1)); e.preventDefault(); }
      else if (e.key === 'Enter' && !activating(e.target)) { submit(); e.preventDefault(); }
    });
    fields.onChange(() => { if (!reply) { drawPalette(); drawSlots(); } });

    const saved = store.get(KEY);
    if (saved && saved.board) {
      fields.write(saved.board, saved.repeats);
      send({ board: saved.board, repeats: saved.repeats, seed: saved.seed, guesses: saved.guesses || [],
        quit: !!saved.quit }).then((r) => {
        game = { board: r.board, repeats: r.repeats, seed: r.seed, guesses: r.moves.map((m) => m.guess), quit: !!saved.quit };
        reply = r;
        render();
      }).catch((err) => { store.drop(KEY); showSetupError(err); });
    }
  }

  // ---- Solve: a strategy cracks a code the person holds ----------------------------------
  function solvePage() {
    const KEY = 'cbl.solve';
    const fields = boardFields('solve');
    const select = $('solve-strategy'), input = $('solve-input'), error = $('solve-error');
    const NAMES = ['engine', 'worst', 'size', 'parts', 'entropy', 'random', 'optimal'];
    let chosen = false;       // the person picked a strategy: keep it while the board allows it
    let game = null;          // {board, repeats, strategy, seed, answers}
    let reply = null;
    let busy = false;
    let exact = null, colourOnly = null;

    function strategies() {
      const b = fields.read();
      const engineBoard = b.board === '4x8' && b.repeats;
      const names = NAMES.filter((n) => (n !== 'engine' || engineBoard) && (n !== 'optimal' || b.codes <= 1296));
      const want = chosen && names.includes(select.value) ? select.value : engineBoard ? 'engine' : 'entropy';
      select.replaceChildren(...names.map((n) => el('option', { value: n, text: n, selected: n === want })));
      select.value = want;
      seedField();
    }
    const seeded = (name) => name === 'engine' || name === 'random';
    const seedField = () => { $('solve-seed-field').hidden = !seeded(select.value); };
    select.addEventListener('change', () => { chosen = true; seedField(); });
    fields.onChange(strategies);
    strategies();

    function numbers(box, which) {
      const { pegs } = parseBoard(reply.board);
      box.replaceChildren();
      for (let n = 0; n <= pegs; n++) {
        box.append(el('button', { type: 'button', text: n, 'aria-pressed': 'false', 'data-n': n,
          'data-testid': `${which}-${n}`, 'aria-label': `${n} ${which === 'exact' ? 'exact' : 'colour-only'}`,
          onclick: () => { if (which === 'exact') exact = n; else colourOnly = n; syncInput(); } }));
      }
    }
    function pressed() {
      for (const [box, v] of [[$('solve-exact'), exact], [$('solve-colour'), colourOnly]]) {
        for (const b of box.children) b.setAttribute('aria-pressed', String(Number(b.dataset.n) === v));
      }
    }
    function syncInput() {
      input.value = exact === null ? '' : colourOnly === null ? `${exact}` : `${exact} ${colourOnly}`;
      error.textContent = '';
      pressed();
    }
    function syncButtons() {
      const digits = input.value.match(/\d/g) || [];
      exact = digits.length > 0 ? Number(digits[0]) : null;
      colourOnly = digits.length > 1 ? Number(digits[1]) : null;
      pressed();
    }
    function typeDigit(d) {
      if (exact === null || colourOnly !== null) { exact = d; colourOnly = null; } else colourOnly = d;
      syncInput();
    }

    async function send(answers) {
      busy = true;
      try {
        const body = { board: game.board, repeats: game.repeats, strategy: game.strategy, answers };
        if (seeded(game.strategy) && game.seed !== undefined && game.seed !== null) body.seed = game.seed;
        return await api('/api/solve', body);
      } finally { busy = false; }
    }
    function accept(r, answers) {
      reply = r;
      game.answers = answers;
      if (r.seed !== undefined && r.seed !== null) game.seed = r.seed;
      store.set(KEY, game);
      exact = colourOnly = null;
      input.value = '';
      error.textContent = '';
      render();
    }
    async function start(e) {
      if (e) e.preventDefault();
      const b = fields.read();
      game = { board: b.board, repeats: b.repeats, strategy: select.value, seed: seedOf($('solve-seed')), answers: [] };
      try {
        const r = await send([]);
        accept(r, []);
        focusAsk();
      } catch (err) { $('solve-game').hidden = false; error.textContent = err.message; }
    }
    async function submit(e) {
      if (e) e.preventDefault();
      if (!game || !reply || busy || reply.state !== 'asking') return;
      const text = input.value.trim();
      if (!text) { error.textContent = 'choose the exact hits and the colour-only hits, or type them (e.g. 1 2)'; return; }
      const answers = [...game.answers, text];
      try {
        accept(await send(answers), answers);
        focusAsk();
      } catch (err) { error.textContent = err.message; }
    }
    async function undo() {
      if (!game || !reply || busy || game.answers.length === 0) return;
      const answers = game.answers.slice(0, -1);
      try { accept(await send(answers), answers); focusAsk(); } catch (err) { error.textContent = err.message; }
    }
    async function restart() {
      if (!game || busy) return;
      try { accept(await send([]), []); focusAsk(); } catch (err) { error.textContent = err.message; }
    }
    function focusAsk() {
      const first = $('solve-exact').firstElementChild;
      if (reply.state === 'asking' && first) first.focus();
      else if (game.answers.length) $('solve-undo').focus();
    }

    function render() {
      const r = reply;
      const { pegs } = parseBoard(r.board);
      $('solve-game').hidden = false;
      const intro = r.introduction || '';
      $('solve-intro').textContent = /^hold/i.test(intro) ? intro :
        `Hold ${boardWords(r.board, r.repeats)}: ${intro}${seeded(r.strategy) && r.seed != null && !/seed/.test(intro) ? ` (seed ${r.seed})` : ''}`;
      const suspects = new Set(r.suspects || []);
      const list = $('solve-history');
      list.replaceChildren();
      r.moves.forEach((m, i) => {
        const li = el('li', { 'data-testid': 'move', class: suspects.has(i + 1) ? 'suspect' : null },
          el('span', { class: 'num', text: `${i + 1}` }), pegsEl(m.guess, 'move-guess'), answerEl(m.exact, m.colourOnly, pegs));
        if (m.fitting !== undefined && m.fitting !== null) {
          li.append(el('span', { class: 'muted', 'data-testid': 'move-fitting', text: `codes that fit: ${fmt(m.fitting)} of ${fmt(r.codes)}` }));
        }
        if (suspects.has(i + 1)) li.append(el('span', { class: 'note', text: 'suspect: this answer may be wrong' }));
        list.append(li);
      });
      const asking = r.state === 'asking';
      // what the strategy knows, and any other line it said (e.g. a group deduced, not played)
      const notes = asking ? (r.said || []).map((l) => l.trim())
        .filter((l) => l && !/^(possible:|codes that fit|guess \d+:|solved in)/.test(l)) : [];
      const know = $('solve-knowledge');
      know.replaceChildren(...[r.knowledge, ...notes].filter(Boolean).map((l) => el('p', { text: l })));
      know.hidden = know.childElementCount === 0;
      $('solve-ask').hidden = !asking;
      $('solve-submit').hidden = !asking;
      $('solve-live').textContent = asking ? `guess ${r.guessNumber}: ${[...r.guess].join(' ')}` :
        r.state === 'solved' ? 'solved' : ((r.said && r.said[0]) || r.state).trim();
      if (asking) {
        $('solve-guess-label').textContent = `guess ${r.guessNumber}:`;
        $('solve-guess').replaceChildren(pegsEl(r.guess, 'solve-guess-pegs'));
        numbers($('solve-exact'), 'exact');
        numbers($('solve-colour'), 'colour');
        pressed();
      }
      const said = $('solve-said');
      const trouble = r.state === 'contradiction' || r.state === 'stuck';
      said.hidden = !trouble || !(r.said && r.said.length);
      // the console's own lines, less its prompt to type undo (the page has its buttons and keys)
      said.replaceChildren(...(r.said || []).filter((line) => !/^\s*type undo/.test(line))
        .map((line) => el('p', { class: /^\s/.test(line) ? 'indent' : null, text: line.trim() })));
      const end = $('solve-end');
      end.hidden = r.state !== 'solved';
      const n = r.moves.length;   // the moves played; guessNumber is the next guess's number
      end.textContent = r.state === 'solved' ? `solved in ${n} ${n === 1 ? 'guess' : 'guesses'}` : '';
      $('solve-undo').disabled = game.answers.length === 0;
    }

    $('solve-setup').addEventListener('submit', start);
    $('solve-ask').addEventListener('submit', submit);
    $('solve-undo').addEventListener('click', undo);
    $('solve-restart').addEventListener('click', restart);
    input.addEventListener('input', () => { syncButtons(); error.textContent = ''; });
    document.addEventListener('keydown', (e) => {
      if (!game || !reply) return;
      if ((e.key === 'z' || e.key === 'Z') && (e.ctrlKey || e.metaKey) && !typing(e.target)) { undo(); e.preventDefault(); return; }
      if (typing(e.target) || e.ctrlKey || e.metaKey || e.altKey) return;
      if (e.key === 'u' || e.key === 'U') { undo(); e.preventDefault(); }
      else if (reply.state !== 'asking') return;
      else if (/^[0-9]$/.test(e.key)) { typeDigit(Number(e.key)); e.preventDefault(); }
      else if (e.key === 'Backspace') { input.value = input.value.trim().slice(0, -1).trim(); syncButtons(); e.preventDefault(); }
      else if (e.key === 'Enter' && !activating(e.target)) { submit(); e.preventDefault(); }
    });

    const saved = store.get(KEY);
    if (saved && saved.board) {
      fields.write(saved.board, saved.repeats);
      chosen = true;
      strategies();
      select.value = saved.strategy;
      seedField();
      game = saved;
      send(saved.answers || []).then((r) => accept(r, saved.answers || []))
        .catch((err) => { store.drop(KEY); game = null; $('solve-game').hidden = false; error.textContent = err.message; });
    }
  }

  // ---- Strategies: the comparison and the tree explorer ----------------------------------
  function strategiesPage() {
    const KEY = 'cbl.strategies';
    const fields = boardFields('cmp');
    const treeSelect = $('tree-strategy');
    for (const n of ['worst', 'size', 'parts', 'entropy', 'optimal']) {
      treeSelect.append(el('option', { value: n, text: n, selected: n === 'entropy' }));
    }
    const saved = store.get(KEY) || {};
    if (saved.board) fields.write(saved.board, saved.repeats);
    if (saved.strategy) treeSelect.value = saved.strategy;
    const remember = (more) => store.set(KEY, Object.assign(store.get(KEY) || {}, more));

    async function compare(e) {
      if (e) e.preventDefault();
      const b = fields.read();
      $('cmp-error').textContent = '';
      $('cmp-go').disabled = true;
      try {
        const r = await api('/api/compare', { board: b.board, repeats: b.repeats });
        remember({ board: b.board, repeats: b.repeats, compared: true });
        drawCompare(r);
      } catch (err) { $('cmp-error').textContent = err.message; } finally { $('cmp-go').disabled = false; }
    }
    function drawCompare(r) {
      $('cmp-result').hidden = false;
      $('cmp-caption').textContent = `${r.board}${r.repeats ? '' : ' without repeats'}: ${fmt(r.codes)} codes, seed ${r.seed}`;
      const body = $('cmp-table').tBodies[0];
      body.replaceChildren(...r.strategies.map((s) => {
        const swatch = el('span', { class: 'swatch', 'aria-hidden': 'true' });
        swatch.style.background = STRATEGY_COLOURS[s.name] || '#888';
        const name = s.name + (s.proved === false ? '?' : '');
        return el('tr', { 'data-testid': 'cmp-row', 'data-name': s.name },
          el('th', { scope: 'row' }, swatch, name), el('td', { text: s.firstGuess }),
          el('td', { text: Number(s.mean).toFixed(3) }), el('td', { text: s.worst }),
          el('td', { text: fmt(s.totalGuesses) }), el('td', { text: `${fmt(s.won)} / ${fmt(s.lost)}` }));
      }));
      $('cmp-legend').replaceChildren(...r.strategies.map((s) => {
        const swatch = el('span', { class: 'swatch', 'aria-hidden': 'true' });
        swatch.style.background = STRATEGY_COLOURS[s.name] || '#888';
        return el('li', {}, swatch, s.name);
      }));
      $('cmp-chart').replaceChildren(chart(r));
      $('cmp-notes').replaceChildren(...(r.notes || []).map((n) => el('li', { text: n })));
    }

    // Grouped bars: one group per number of guesses, one bar per strategy.
    function chart(r) {
      const list = r.strategies;
      const most = Math.max(1, ...list.map((s) => Math.max(0, ...s.histogram.map((h) => h[0]))));
      const cap = most <= 12 ? most : 12;   // the last group takes the rest, as the console's 8+
      const label = (g) => (g === cap && most > cap ? `${cap}+` : `${g}`);
      const counts = list.map((s) => {
        const row = new Array(cap).fill(0);
        for (const [g, n] of s.histogram) row[Math.min(g, cap) - 1] += n;
        return row;
      });
      const top = Math.max(1, ...counts.flat());
      const step = niceStep(top / 4);
      const ymax = Math.ceil(top / step) * step;
      // drawn at the width it is shown at, so that its text keeps its size on a phone
      const W = Math.round(Math.min(760, Math.max(300, $('cmp-chart').clientWidth || 640)));
      const H = Math.round(Math.min(300, W * 0.55)), L = 44, R = 6, T = 22, B = 38;
      const pw = W - L - R, ph = H - T - B, gw = pw / cap, bw = (gw * 0.84) / list.length;
      const id = 'cmp-chart-title';
      const root = svg('svg', { viewBox: `0 0 ${W} ${H}`, role: 'img', 'aria-labelledby': id });
      root.append(svg('title', { id }, `Codes solved in each number of guesses on ${r.board}, by strategy ` +
        '(the table gives the figures)'));
      for (let y = 0; y <= ymax; y += step) {
        const py = T + ph - (y / ymax) * ph;
        root.append(svg('line', { class: 'grid', x1: L, x2: W - R, y1: py, y2: py }),
          svg('text', { x: L - 6, y: py + 4, 'text-anchor': 'end' }, fmt(y)));
      }
      counts.forEach((row, si) => {
        row.forEach((n, gi) => {
          if (!n) return;
          const h = (n / ymax) * ph;
          const bar = svg('rect', { x: L + gi * gw + gw * 0.08 + si * bw, y: T + ph - h, width: Math.max(bw - 1, 1), height: h,
            fill: STRATEGY_COLOURS[list[si].name] || '#888' });
          bar.append(svg('title', {}, `${list[si].name}: ${fmt(n)} codes in ${label(gi + 1)} guesses`));
          root.append(bar);
        });
      });
      for (let g = 1; g <= cap; g++) {
        root.append(svg('text', { x: L + (g - 0.5) * gw, y: T + ph + 16, 'text-anchor': 'middle' }, label(g)));
      }
      root.append(svg('line', { class: 'axis', x1: L, x2: W - R, y1: T + ph, y2: T + ph }),
        svg('text', { x: L + pw / 2, y: H - 6, 'text-anchor': 'middle' }, 'guesses'),
        svg('text', { x: 4, y: T - 8 }, 'codes'));
      return root;
    }
    function niceStep(raw) {
      const p = 10 ** Math.floor(Math.log10(Math.max(raw, 1)));
      for (const m of [1, 2, 5, 10]) if (m * p >= raw) return m * p;
      return 10 * p;
    }

    // ---- tree explorer
    let tree = null;       // the JSON of tree STRATEGY --json
    let path = [];         // indices of children from the root
    let searching = null;  // the AbortController of a running search
    const counts = new WeakMap();
    function count(node) {
      if (node.solved !== undefined) return 1;
      let n = counts.get(node);
      if (n === undefined) {
        n = 0;
        for (const c of node.children || []) n += count(c);
        counts.set(node, n);
      }
      return n;
    }

    async function explore(e) {
      if (e) e.preventDefault();
      if (searching) return;
      const b = fields.read();
      const strategy = treeSelect.value;
      const body = { strategy, board: b.board, repeats: b.repeats };
      $('tree-error').textContent = '';
      $('tree-note').textContent = '';
      remember({ board: b.board, repeats: b.repeats, strategy, path: [] });
      if (strategy === 'optimal' && b.codes > 1296) { search(body); return; }
      $('tree-go').disabled = true;
      try {
        show(await api('/api/tree', body), []);
        remember({ explored: true });
      } catch (err) { $('tree-error').textContent = err.message; } finally { $('tree-go').disabled = false; }
    }

    async function search(body) {
      const ctl = new AbortController();
      searching = ctl;
      $('tree-go').disabled = true;
      $('tree-view').hidden = true;
      $('tree-search').hidden = false;
      const bar = $('tree-progress');
      bar.removeAttribute('value');
      $('tree-progress-text').textContent = 'starting the search';
      $('tree-cancel').focus();
      try {
        const res = await fetch('/api/search', { method: 'POST', headers: { 'Content-Type': 'application/json' },
          body: JSON.stringify(body), signal: ctl.signal });
        if (!res.ok) {
          let msg = `the server answered ${res.status}`;
          try { msg = (await res.json()).error || msg; } catch (x) { /* not JSON */ }
          const wait = res.headers.get('Retry-After');
          throw new ApiError(res.status === 503 && wait ? `${msg} (try again in ${wait} s)` : msg, res.status);
        }
        const reader = res.body.getReader();
        const decoder = new TextDecoder();
        let buffer = '', result = null;
        const line = (text) => {
          if (!text.trim()) return;
          const obj = JSON.parse(text);
          if (obj.progress) {
            const p = obj.progress;
            if (typeof p.done === 'number') bar.value = Math.min(Math.max(p.done, 0), 1);
            $('tree-progress-text').textContent = p.text || '';
          } else if (obj.tree) result = obj.tree;
          else if (obj.error) throw new ApiError(obj.error, 200);
        };
        for (;;) {
          const { value, done } = await reader.read();
          if (done) break;
          buffer += decoder.decode(value, { stream: true });
          const lines = buffer.split('\n');
          buffer = lines.pop();
          lines.forEach(line);
        }
        line(buffer + decoder.decode());
        if (!result) throw new ApiError('the search ended without a tree', 200);
        show(result.tree ? result : { strategy: body.strategy, board: body.board, repeats: body.repeats, tree: result }, []);
        remember({ explored: false });
      } catch (err) {
        if (err.name === 'AbortError') $('tree-note').textContent = 'search cancelled';
        else $('tree-error').textContent = err.message;
      } finally {
        searching = null;
        $('tree-search').hidden = true;
        $('tree-go').disabled = false;
      }
    }

    function show(t, at) {
      tree = t;
      path = [];
      // follow the remembered path as far as it still goes
      let node = t.tree;
      for (const i of at || []) {
        if (!node.children || !node.children[i] || node.children[i].solved !== undefined) break;
        path.push(i);
        node = node.children[i];
      }
      drawTree();
    }
    function nodeAt(depth) {
      let node = tree.tree;
      for (let d = 0; d < depth; d++) node = node.children[path[d]];
      return node;
    }
    function go(depth) {
      path = path.slice(0, depth);
      remember({ path });
      drawTree();
      const first = $('tree-answers').querySelector('button');
      if (first) first.focus();
    }
    function drawTree() {
      const t = tree;
      const { pegs } = parseBoard(t.board);
      $('tree-view').hidden = false;
      const mean = typeof t.mean === 'number' ? `, ${t.mean.toFixed(3)} a code` : '';
      $('tree-summary').textContent = `${t.strategy} on ${t.board}${t.repeats === false ? ' without repeats' : ''}: ` +
        `${fmt(count(t.tree))} codes` + (t.totalGuesses ? `, ${fmt(t.totalGuesses)} guesses in all${mean}, at most ${t.worst}` : '');
      // breadcrumb: guess -> answer -> guess ...
      const crumbs = $('tree-path');
      crumbs.replaceChildren();
      let node = t.tree;
      for (let d = 0; d <= path.length; d++) {
        const last = d === path.length;
        const label = [...node.guess].join(' ');
        crumbs.append(el('li', {}, last
          ? el('span', { 'aria-current': 'location', 'data-testid': 'crumb', text: label })
          : el('button', { type: 'button', 'data-testid': 'crumb', 'data-depth': d, text: label,
            'aria-label': `back to guess ${label}`, onclick: () => go(d) })));
        if (!last) {
          const child = node.children[path[d]];
          crumbs.append(el('li', { class: 'muted' }, keysEl(child.answer.exact, child.answer.colourOnly, pegs)));
          node = child;
        }
      }
      $('tree-guess').replaceChildren(pegsEl(node.guess, 'tree-guess-pegs'));
      const n = count(node);
      $('tree-count').textContent = `${fmt(n)} ${n === 1 ? 'code' : 'codes'} here`;
      $('tree-count').dataset.count = String(n);
      const list = $('tree-answers');
      list.replaceChildren(...node.children.map((c, i) => {
        const a = c.answer;
        const k = count(c);
        const inner = [keysEl(a.exact, a.colourOnly, pegs), el('span', { text: answerWords(a.exact, a.colourOnly) }),
          el('span', { class: 'count', text: c.solved !== undefined ? 'solved' : `${fmt(k)} ${k === 1 ? 'code' : 'codes'}` })];
        const props = { 'data-testid': 'tree-answer', 'data-exact': a.exact, 'data-colour-only': a.colourOnly, 'data-count': k };
        return el('li', {}, c.solved !== undefined
          ? el('div', Object.assign({ class: 'leaf' }, props), ...inner)
          : el('button', Object.assign({ type: 'button', onclick: () => { path.push(i); go(path.length); } }, props), ...inner));
      }));
      const q = new URLSearchParams({ strategy: t.strategy, board: t.board, repeats: String(t.repeats !== false) });
      $('tree-print').href = `/tree.html?${q}`;
    }

    $('cmp-setup').addEventListener('submit', compare);
    $('tree-setup').addEventListener('submit', explore);
    $('tree-cancel').addEventListener('click', () => { if (searching) searching.abort(); });
    if (saved.compared) compare();
    if (saved.explored && saved.strategy) {
      const b = fields.read();
      api('/api/tree', { strategy: saved.strategy, board: b.board, repeats: b.repeats })
        .then((t) => show(t, saved.path || [])).catch(() => remember({ explored: false }));
    }
  }

  // ---- the shell --------------------------------------------------------------------------
  const routes = { '/': 'play', '/play': 'play', '/solve': 'solve', '/strategies': 'strategies', '/engine': 'engine' };
  const page = routes[location.pathname.replace(/(.)\/+$/, '$1')] || 'play';
  const section = $(`page-${page}`);
  section.hidden = false;
  for (const a of document.querySelectorAll('nav a[data-page]')) {
    if (a.dataset.page === page) a.setAttribute('aria-current', 'page');
  }
  document.title = `${section.querySelector('h1').textContent} · codebreaker-lab`;
  document.body.dataset.page = page;
  if (page === 'play') playPage();
  else if (page === 'solve') solvePage();
  else if (page === 'strategies') strategiesPage();
  document.body.dataset.ready = 'true';
})();
