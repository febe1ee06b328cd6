#!/usr/bin/env node
// Parses every statement the test suite sent with an independent T-SQL grammar
// (node-sql-parser, transactsql dialect). The embedded back end runs statements
// through a translator into SQLite, so a statement SQL Server would reject can
// still pass every other test; this check closes that gap.
//
// Usage: check.js STATEMENT_DIR [KNOWN_MISREAD_FILE]
// STATEMENT_DIR holds the *.jsonl files the tests wrote, one JSON object
// {"test": ..., "sql": ...} a line. Exit 1 when a statement is not T-SQL and is
// not excused by the known-misread list (default: known_misread.txt here).
'use strict';
const fs = require('fs');
const path = require('path');

let Parser;
try {
  ({ Parser } = require('node-sql-parser'));
} catch (e) {
  console.error('node-sql-parser is not installed in tests/sqlcheck: run scripts/setup');
  process.exit(1);
}

const dir = process.argv[2];
const knownFile = process.argv[3] || path.join(__dirname, 'known_misread.txt');
if (!dir) {
  console.error('usage: check.js STATEMENT_DIR [KNOWN_MISREAD_FILE]');
  process.exit(2);
}

// known_misread.txt: "REGEX -- reason" a line, for valid T-SQL the grammar
// rejects. When a statement fails to parse, the text each matching entry finds
// (case-insensitive, '.' also matches line breaks) is cut out and the rest parsed
// again: a construct is excused, the statement around it is still checked; an
// entry that matches a whole statement excuses that statement.
function loadKnown(file) {
  const known = [];
  const text = fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '';
  text.split('\n').forEach((raw, i) => {
    const line = raw.trim();
    if (!line || line.startsWith('#')) return;
    const sep = line.indexOf(' -- ');
    const reason = sep < 0 ? '' : line.slice(sep + 4).trim();
    if (sep < 0 || !reason) throw new Error(`${file}:${i + 1}: expected "REGEX -- reason"`);
    known.push({ re: new RegExp(line.slice(0, sep).trim(), 'gis'), reason, line: i + 1, used: 0 });
  });
  return known;
}

// Forms the permissive grammar lets through that SQL Server rejects: the ones
// SQLite (and so the embedded back end) runs without complaint.
const SQLITE_ONLY_FUNCTIONS = new Set(['ifnull', 'substr', 'instr', 'length', 'group_concat', 'strftime', 'julianday',
  'datetime', 'unixepoch', 'printf', 'random', 'total', 'typeof', 'last_insert_rowid', 'changes']);
function notTsql(ast) {
  const found = [];
  const walk = (node) => {
    if (Array.isArray(node)) { node.forEach(walk); return; }
    if (!node || typeof node !== 'object') return;
    if (node.limit && Array.isArray(node.limit.value) && node.limit.value.length)
      found.push('LIMIT (SQL Server takes TOP or OFFSET ... FETCH)');
    if (node.type === 'function' && node.name && Array.isArray(node.name.name) && !node.name.schema &&
        node.name.name.length === 1 && SQLITE_ONLY_FUNCTIONS.has(String(node.name.name[0].value).toLowerCase()))
      found.push(`${node.name.name[0].value}() is not a SQL Server function`);
    if (node.type === 'aggr_func' && SQLITE_ONLY_FUNCTIONS.has(String(node.name).toLowerCase()))
      found.push(`${node.name}() is not a SQL Server function`);
    for (const v of Object.values(node)) walk(v);
  };
  walk(ast);
  return found;
}

// ODBC parameter markers: the driver sends "?" to SQL Server as @P1, @P2, ...
// (sp_executesql), so that is the text the server parses. Markers inside
// strings, bracketed or quoted names and comments are left alone.
function bindMarkers(sql) {
  let out = '';
  let n = 0;
  for (let i = 0; i < sql.length; ) {
    const c = sql[i];
    const two = sql.substr(i, 2);
    let end = -1;
    if (c === "'" || c === '"' || c === '[') {
      const close = c === '[' ? ']' : c;
      end = i + 1;
      for (;;) {
        const j = sql.indexOf(close, end);
        if (j < 0) { end = sql.length; break; }
        if (sql[j + 1] === close) { end = j + 2; continue; }   // doubled: an escaped quote
        end = j + 1;
        break;
      }
    } else if (two === '--') {
      const j = sql.indexOf('\n', i);
      end = j < 0 ? sql.length : j;
    } else if (two === '/*') {
      const j = sql.indexOf('*/', i + 2);
      end = j < 0 ? sql.length : j + 2;
    }
    if (end >= 0) { out += sql.slice(i, end); i = end; continue; }
    out += c === '?' ? '@P' + ++n : c;
    i++;
  }
  return out;
}

function where(err, sql) {
  const loc = err.location && err.location.start;
  if (!loc) return String(err.message).slice(0, 160);
  const lines = sql.split('\n');
  const at = (lines[loc.line - 1] || '').slice(Math.max(0, loc.column - 1), loc.column + 39);
  return `line ${loc.line}, column ${loc.column}, at: ${JSON.stringify(at)}`;
}

function collect(dir) {
  const byStatement = new Map();   // statement -> Set of test names
  let recorded = 0;
  let bad = 0;
  if (!fs.existsSync(dir)) return { byStatement, recorded, bad };
  for (const name of fs.readdirSync(dir).filter((f) => f.endsWith('.jsonl')).sort()) {
    for (const line of fs.readFileSync(path.join(dir, name), 'utf8').split('\n')) {
      if (!line.trim()) continue;
      let rec;
      try { rec = JSON.parse(line); } catch (e) { bad++; continue; }   // a process cut off mid-line
      if (typeof rec.sql !== 'string') { bad++; continue; }
      recorded++;
      const sql = rec.sql.trim();
      if (!byStatement.has(sql)) byStatement.set(sql, new Set());
      byStatement.get(sql).add(rec.test || '(outside a test)');
    }
  }
  return { byStatement, recorded, bad };
}

function main() {
  const known = loadKnown(knownFile);
  const { byStatement, recorded, bad } = collect(dir);
  const parser = new Parser();
  const failures = [];
  let parsed = 0;
  let misread = 0;
  const check = (sql) => {   // null when it is T-SQL, else why not
    try {
      const problems = notTsql(parser.astify(bindMarkers(sql), { database: 'transactsql' }));
      return problems.length ? problems.join('; ') : null;
    } catch (err) {
      return where(err, bindMarkers(sql));
    }
  };
  for (const [sql, tests] of byStatement) {
    const why = check(sql);
    if (!why) { parsed++; continue; }
    let rest = sql;
    const hits = [];
    for (const k of known) {
      const cut = rest.replace(k.re, ' ');
      if (cut !== rest) { hits.push(k); rest = cut; }
    }
    const restWhy = hits.length && rest.trim() ? check(rest) : null;
    if (hits.length && !restWhy) {
      hits.forEach((k) => k.used++);
      misread++;
      continue;
    }
    failures.push({ sql, tests: [...tests].sort(), why: hits.length ? `${restWhy} (known misreads cut out)` : why });
  }
  for (const f of failures) {
    const shown = f.tests.slice(0, 5).join(', ') + (f.tests.length > 5 ? ` (+${f.tests.length - 5} more)` : '');
    console.log(`NOT T-SQL: ${f.sql}`);
    console.log(`  why: ${f.why}`);
    console.log(`  sent by: ${shown}`);
  }
  if (bad) console.log(`warning: ${bad} unreadable record line(s) skipped`);
  for (const k of known.filter((e) => !e.used))
    console.log(`note: ${path.basename(knownFile)}:${k.line} matched nothing in this run`);
  console.log(`${byStatement.size} distinct statements checked (${recorded} recorded) in ${dir}`);
  console.log(`${misread} matched the known-misread list (${known.length} entries)`);
  console.log(`${parsed + misread} passed, ${failures.length} failed`);
  return failures.length ? 1 : 0;
}

try {
  process.exitCode = main();
} catch (e) {
  console.error(e.message);
  process.exitCode = 1;
}
