// Parses GIFT files with gift-pegjs, as a platform's importer would, and
// prints what it read as JSON: one array of questions for each file.
// Usage: node gift_json.js NODE_MODULES FILE...
'use strict';
const fs = require('fs');
const path = require('path');
const gift = require(path.join(process.argv[2], 'gift-pegjs'));
const result = {};
for (const file of process.argv.slice(3)) {
    try {
        result[file] = gift.parse(fs.readFileSync(file, 'utf8'));
    } catch (e) {
        const where = e.location ? ` at line ${e.location.start.line}` : '';
        console.error(`FAIL ${file} does not parse as GIFT${where}: ${e.message}`);
        process.exit(1);
    }
}
process.stdout.write(JSON.stringify(result));
