// Validates one glTF or glb file with the Khronos validator; prints its report's messages and
// exits 1 if it found any error, 0 otherwise.
const fs = require('fs');
const validator = require('gltf-validator');

const path = process.argv[2];
validator.validateBytes(new Uint8Array(fs.readFileSync(path)), { maxIssues: 50 })
  .then((report) => {
    for (const m of report.issues.messages) console.log(`${m.severity === 0 ? 'error' : 'note'} ${m.code} ${m.pointer || ''}: ${m.message}`);
    console.log(`${report.issues.numErrors} errors, ${report.issues.numWarnings} warnings`);
    process.exit(report.issues.numErrors > 0 ? 1 : 0);
  })
  .catch((e) => {
    console.log(`validator failed: ${e}`);
    process.exit(2);
  });
