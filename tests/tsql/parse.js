// Parses every statement the SQL Server capture test recorded with node-sql-parser's T-SQL grammar.
// Input: a JSON file holding [{"area": "...", "text": "..."}, ...]. Prints one line per statement the
// grammar refuses and a closing count; exits 1 when any statement was refused.
//
// The grammar is lenient (it also takes some SQLite forms); the capture test checks those itself. What it
// adds is a real T-SQL parse: unbalanced quotes, broken batches, misplaced keywords, a literal cut off.
'use strict';
const fs = require('fs');
const path = require('path');
const { Parser } = require(path.join(__dirname, 'node_modules', 'node-sql-parser'));

const parser = new Parser();
const options = { database: 'transactsql' };

// T-SQL the grammar has no rule for, parsed in parts instead of being skipped:
// "IF @@<variable> <comparison> <number> <statement>": the grammar has no IF, and takes a system variable
// only as a lone select column; so the variable is read as "SELECT @@<variable>" and the statement is
// parsed on its own.
function parts(text) {
  const conditional =
      /^\s*IF\s+(@@\w+)\s*(?:[<>=]|<>|>=|<=)\s*\d+\s+((?:ROLLBACK|COMMIT)\s+TRANSACTION)\s*;?\s*$/is.exec(text);
  if (conditional)
    return [`SELECT ${conditional[1]}`, conditional[2]];
  return [text];
}

const statements = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const seen = new Set();
let parsed = 0;
let split = 0;
let refused = 0;
for (const { area, text } of statements) {
  if (seen.has(text))
    continue;
  seen.add(text);
  const pieces = parts(text);
  if (pieces.length > 1)
    ++split;
  for (const piece of pieces) {
    try {
      parser.astify(piece, options);
    } catch (error) {
      ++refused;
      const message = String(error.message).split('\n')[0].slice(0, 160);
      console.log(`REFUSED [${area}] ${text.replace(/\s+/g, ' ')}\n    ${message}`);
      continue;
    }
  }
  ++parsed;
}
console.log(`${seen.size} distinct statements, ${split} parsed in parts, ${refused} refused`);
process.exit(refused === 0 ? 0 : 1);
