// The page of `vorlane compare` in a real browser: Debian's Chromium, headless, opens
// index.html from disk, both models load, the timeline moves, both halves of the viewer show
// the mesh, the difference colours switch on, and the console stays free of errors.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

const BACKGROUND = [0xf6, 0xf5, 0xf1];

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(':'))
    for (const name of names) {
      const candidate = path.join(dir, name);
      try { fs.accessSync(candidate, fs.constants.X_OK); return candidate; } catch { /* next */ }
    }
  throw new Error(`none of ${names.join(', ')} is on PATH: scripts/setup.sh installs Debian's chromium`);
}

// Pixels of one half of a screenshot that are not the page's background.
function meshPixels(png, half) {
  let count = 0;
  const from = half === 0 ? 0 : Math.floor(png.width / 2), to = half === 0 ? Math.floor(png.width / 2) : png.width;
  for (let y = 0; y < png.height; ++y)
    for (let x = from; x < to; ++x) {
      const i = 4 * (y * png.width + x);
      const d = Math.abs(png.data[i] - BACKGROUND[0]) + Math.abs(png.data[i + 1] - BACKGROUND[1]) + Math.abs(png.data[i + 2] - BACKGROUND[2]);
      if (d > 30) ++count;
    }
  return count;
}

function halfDiffers(a, b, half) {
  const from = half === 0 ? 0 : Math.floor(a.width / 2), to = half === 0 ? Math.floor(a.width / 2) : a.width;
  let differing = 0;
  for (let y = 0; y < a.height; ++y)
    for (let x = from; x < to; ++x) {
      const i = 4 * (y * a.width + x);
      if (Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]) > 30) ++differing;
    }
  return differing;
}

test('the compare page plays both methods side by side in headless Chromium', { timeout: 240000 }, async () => {
  const tool = process.env.VORLANE_TOOL;
  const model = path.join(process.env.VORLANE_TEST_MODELS || '/usr/share/assimp/models', 'FBX/animation_with_skeleton.fbx');
  assert.ok(tool, 'VORLANE_TOOL names the built vorlane program');
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-browser-'));
  try {
    const out = path.join(scratch, 'compare');
    const run = spawnSync(tool, ['compare', model, '--out', out, '--frames', '0:12'], { encoding: 'utf8' });
    assert.equal(run.status, 0, `vorlane compare failed:\n${run.stderr}`);

    const context = await chromium.launchPersistentContext(path.join(scratch, 'profile'), {
      executablePath: findOnPath(['chromium', 'chromium-browser']),
      headless: true,
      // The sandbox cannot start as root; anyone else keeps it.
      chromiumSandbox: process.getuid() !== 0,
      args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
      viewport: { width: 1280, height: 900 },
    });
    try {
      const page = context.pages()[0] || await context.newPage();
      const errors = [];
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      page.on('pageerror', (e) => errors.push(String(e)));
      // Offline: any request that leaves the disk is an error.
      await page.route(/^(?!file:)/, (route) => { errors.push('network request: ' + route.request().url()); route.abort(); });
      await page.goto(pathToFileURL(path.join(out, 'index.html')).href);
      await page.waitForFunction(() => document.body.dataset.viewer, null, { timeout: 60000 });
      assert.equal(await page.evaluate(() => document.body.dataset.viewer), 'ready',
        await page.evaluate(() => document.getElementById('status').textContent));

      const last = Number(await page.$eval('#timeline', (t) => t.max));
      assert.ok(last >= 12, `the timeline has ${last + 1} frames`);
      const middle = Math.floor(last / 2);
      await page.$eval('#timeline', (t, v) => { t.value = String(v); t.dispatchEvent(new Event('input')); }, middle);
      assert.equal(await page.evaluate(() => document.body.dataset.frame), String(middle));
      const plain = PNG.sync.read(await page.locator('#view').screenshot());
      for (const half of [0, 1])
        assert.ok(meshPixels(plain, half) > 0.005 * plain.width * plain.height / 2,
          `the ${half ? 'right' : 'left'} view drew no mesh`);

      await page.click('#difference');
      const coloured = PNG.sync.read(await page.locator('#view').screenshot());
      assert.equal(halfDiffers(plain, coloured, 0), 0, 'the envelope view changed with the colour map');
      assert.ok(halfDiffers(plain, coloured, 1) > 0, 'the colour map changed nothing in the VorlaneOp view');
      fs.writeFileSync(path.join(scratch, 'viewer.png'), PNG.sync.write(coloured));
      if (process.env.VORLANE_KEEP_SCREENSHOT) fs.copyFileSync(path.join(scratch, 'viewer.png'), process.env.VORLANE_KEEP_SCREENSHOT);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
