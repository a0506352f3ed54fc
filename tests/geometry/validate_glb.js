// Exports every product's garment scene with kestvane-scene and checks each .glb with the
// Khronos glTF validator. Run by CTest:
//   node validate_glb.js <kestvane-scene> <output dir> <fixture resources dir>
// Each product is exported twice: with the app's own resources, and dressed in a fixture
// texture with the fabric normal map, so that embedded images are checked too.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const SKIP = 77; // CTest's SKIP_RETURN_CODE for this test

let validator;
try {
    validator = require(path.join(__dirname, 'node_modules', 'gltf-validator'));
} catch (error) {
    console.log(`gltf-validator is not installed: run "npm install" in ${__dirname} (tools/test.sh does).`);
    process.exit(SKIP);
}

const [tool, outputDir, fixtureResources] = process.argv.slice(2);
if (!tool || !outputDir || !fixtureResources) {
    console.error('usage: node validate_glb.js <kestvane-scene> <output dir> <fixture resources dir>');
    process.exit(2);
}
fs.mkdirSync(outputDir, { recursive: true });

const products = execFileSync(tool, ['--list'], { encoding: 'utf8' }).split('\n').filter((line) => line.length > 0);
if (products.length !== 19) {
    console.error(`expected the 19 products of the collection, kestvane-scene --list gave ${products.length}`);
    process.exit(1);
}

const runs = [
    { label: 'own', extraArgs: [], env: {} },
    { label: 'fixture', extraArgs: ['--texture', 'tex_loose'], env: { KESTVANE_RESOURCES_DIR: fixtureResources } },
];

async function main() {
    let failures = 0;
    for (const run of runs) {
        for (const [index, product] of products.entries()) {
            const file = path.join(outputDir, `${run.label}-${String(index).padStart(2, '0')}.glb`);
            execFileSync(tool, ['--product', product, ...run.extraArgs, '--glb', file], {
                env: { ...process.env, ...run.env },
            });
            const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
                uri: path.basename(file),
                maxIssues: 50,
            });
            const { numErrors, numWarnings, numInfos, messages } = report.issues;
            const textured = run.label === 'fixture';
            const images = report.info ? report.info.resources.filter((r) => r.pointer.startsWith('/images')).length : 0;
            let verdict = numErrors === 0 ? 'ok' : 'FAILED';
            if (textured && images === 0) {
                verdict = 'FAILED (no embedded image)';
                failures += 1;
            }
            console.log(`${verdict}: ${product} [${run.label}] errors ${numErrors}, warnings ${numWarnings}, infos ${numInfos}, images ${images}`);
            for (const message of messages.filter((m) => m.severity <= 1))
                console.log(`    ${message.severity === 0 ? 'error' : 'warning'} ${message.code} ${message.pointer || ''}: ${message.message}`);
            if (numErrors > 0)
                failures += 1;
        }
    }
    if (failures > 0) {
        console.error(`${failures} exported file(s) failed validation`);
        process.exit(1);
    }
    console.log(`all ${runs.length * products.length} exported files are valid glTF 2.0`);
}

main().catch((error) => {
    console.error(`validation could not run: ${error}`);
    process.exit(1);
});
