// The page of `vorlane compare` in a real browser: Debian's Chromium, headless, opens
// index.html from disk, both models load, the timeline reaches every frame (the last one
// included, and index.html#frame=N), both halves of the viewer show the mesh, the difference
// colours, the wireframe and the A/B switch change what they should, the markers under the
// timeline go to their frames, a run longer than a GPU's morph targets hold still plays, rom's
// page names each pose, and the console stays free of errors.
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


function launch(scratch) {
  return chromium.launchPersistentContext(path.join(scratch, 'profile'), {
    executablePath: findOnPath(['chromium', 'chromium-browser']),
    headless: true,
    // The sandbox cannot start as root; anyone else keeps it.
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
    viewport: { width: 1280, height: 900 },
  });
}

function compare(scratch, model, options, command = 'compare') {
  const tool = process.env.VORLANE_TOOL;
  assert.ok(tool, 'VORLANE_TOOL names the built vorlane program');
  const out = path.join(scratch, command);
  const run = spawnSync(tool, [command, path.join(process.env.VORLANE_TEST_MODELS || '/usr/share/assimp/models', model),
    '--out', out, ...options], { encoding: 'utf8', maxBuffer: 1 << 26 });
  assert.equal(run.status, 0, `vorlane ${command} failed:\n${run.stderr}`);
  return out;
}

// Opens the page (at `hash`, if given) and waits for its viewer; any console error or request
// off the disk is collected in `errors`.
async function open(context, out, errors, hash = '') {
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.route(/^(?!file:)/, (route) => { errors.push('network request: ' + route.request().url()); route.abort(); });
  await page.goto(pathToFileURL(path.join(out, 'index.html')).href + hash);
  await page.waitForFunction(() => document.body.dataset.viewer, null, { timeout: 120000 });
  assert.equal(await page.evaluate(() => document.body.dataset.viewer), 'ready',
    await page.evaluate(() => document.getElementById('status').textContent));
  return page;
}

async function shot(page) {
  return PNG.sync.read(await page.locator('#view').screenshot());
}

function allDiffer(a, b) {
  return halfDiffers(a, b, 0) + halfDiffers(a, b, 1);
}

test('the compare page plays both methods side by side in headless Chromium', { timeout: 240000 }, async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-browser-'));
  try {
    const out = compare(scratch, 'FBX/animation_with_skeleton.fbx', ['--frames', '0:12']);
    const context = await launch(scratch);
    try {
      const errors = [];
      const page = await open(context, out, errors);
      // Frames 0 to 12: thirteen places on the timeline, the last one frame 12.
      assert.equal(Number(await page.$eval('#timeline', (t) => t.max)), 12);
      await page.$eval('#timeline', (t) => { t.value = '6'; t.dispatchEvent(new Event('input')); });
      assert.equal(await page.evaluate(() => document.body.dataset.frame), '6');
      const plain = await shot(page);
      for (const half of [0, 1])
        assert.ok(meshPixels(plain, half) > 0.005 * plain.width * plain.height / 2,
          `the ${half ? 'right' : 'left'} view drew no mesh`);

      // The keys: End to the last frame, which looks different from the first; Home back.
      await page.keyboard.press('End');
      assert.equal(await page.evaluate(() => document.body.dataset.frame), '12');
      const lastFrame = await shot(page);
      await page.keyboard.press('Home');
      assert.equal(await page.evaluate(() => document.body.dataset.frame), '0');
      assert.ok(allDiffer(lastFrame, await shot(page)) > 0, 'the last frame looks like the first');
      await page.keyboard.press('ArrowRight');
      assert.equal(await page.evaluate(() => document.body.dataset.frame), '1');
      await page.keyboard.press('ArrowLeft');
      assert.equal(await page.evaluate(() => document.body.dataset.frame), '0');

      // The marker of the largest difference goes to the frame the page names.
      const most = await page.$eval('.marker.most', (m) => m.dataset.frame);
      assert.match(await page.$eval('body', (b) => b.textContent), new RegExp(`differ most at frame ${most}\\b`));
      await page.click('.marker.most');
      assert.equal(await page.evaluate(() => document.body.dataset.frame), most);
      await page.$eval('#timeline', (t) => { t.value = '6'; t.dispatchEvent(new Event('input')); });

      await page.click('#difference');
      const coloured = await shot(page);
      assert.equal(halfDiffers(plain, coloured, 0), 0, 'the linear view changed with the colour map');
      assert.ok(halfDiffers(plain, coloured, 1) > 0, 'the colour map changed nothing in the dual quaternion view');
      fs.writeFileSync(path.join(scratch, 'viewer.png'), PNG.sync.write(coloured));
      if (process.env.VORLANE_KEEP_SCREENSHOT) fs.copyFileSync(path.join(scratch, 'viewer.png'), process.env.VORLANE_KEEP_SCREENSHOT);
      await page.click('#difference');

      await page.click('#wireframe');
      assert.ok(allDiffer(plain, await shot(page)) > 0, 'the wireframe changed nothing');
      await page.click('#wireframe');

      // A/B: one method over the whole view, then the other in the same place; they differ.
      await page.keyboard.press('End');
      await page.click('#ab');
      assert.equal(await page.evaluate(() => document.body.dataset.shown), 'lbs');
      const a = await shot(page);
      await page.click('#switch');
      assert.equal(await page.evaluate(() => document.body.dataset.shown), 'dqs');
      const b = await shot(page);
      assert.ok(meshPixels(a, 0) + meshPixels(a, 1) > 0 && meshPixels(b, 0) + meshPixels(b, 1) > 0, 'the A/B view is empty');
      assert.ok(allDiffer(a, b) > 0, 'A and B look the same');
      await page.keyboard.press('b');
      assert.equal(await page.evaluate(() => document.body.dataset.shown), 'lbs');
      await page.click('#ab');
      assert.equal(await page.evaluate(() => document.body.dataset.shown), 'both');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});

test('a run of 2751 frames plays to its last frame, opened at #frame=N', { timeout: 300000 }, async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-browser-'));
  try {
    const out = compare(scratch, 'BVH/01_01.bvh', ['--fps', '120']);
    const context = await launch(scratch);
    try {
      const errors = [];
      const pictures = {};
      for (const frame of [0, 1375, 2750]) {
        const page = await open(context, out, errors, `#frame=${frame}`);
        assert.equal(await page.evaluate(() => document.body.dataset.frame), String(frame));
        assert.equal(Number(await page.$eval('#timeline', (t) => t.value)), frame);
        pictures[frame] = await shot(page);
        assert.ok(meshPixels(pictures[frame], 0) > 0 && meshPixels(pictures[frame], 1) > 0, `frame ${frame} drew no mesh`);
      }
      assert.equal(Number(await context.pages().at(-1).$eval('#timeline', (t) => t.max)), 2750);
      assert.ok(allDiffer(pictures[0], pictures[1375]) > 0, 'frame 1375 looks like frame 0');
      assert.ok(allDiffer(pictures[0], pictures[2750]) > 0, 'frame 2750 looks like frame 0');
      assert.ok(allDiffer(pictures[1375], pictures[2750]) > 0, 'frame 2750 looks like frame 1375');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});

test('the range-of-motion page plays every pose, named, and its joint rows go to their worst pose', { timeout: 240000 }, async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-browser-'));
  try {
    // SimpleCube has no animation: two joints, three motions, two angles, twelve poses.
    const out = compare(scratch, 'MD5/SimpleCube.md5mesh', ['--angles', '90,180'], 'rom');
    const context = await launch(scratch);
    try {
      const errors = [];
      const page = await open(context, out, errors, '#frame=7');
      assert.equal(Number(await page.$eval('#timeline', (t) => t.max)), 11);
      assert.equal(await page.evaluate(() => document.body.dataset.frame), '7');
      assert.match(await page.$eval('#frame', (e) => e.textContent), /: joint1 twist 180°$/);
      const bent = await shot(page);
      for (const half of [0, 1]) assert.ok(meshPixels(bent, half) > 0, `the ${half ? 'right' : 'left'} view drew no mesh`);

      // joint1's row in the joint table goes to its worst pose, which its marker marks too.
      const row = page.locator('tr[data-frame]', { hasText: 'joint1' }).first();
      const worst = await row.getAttribute('data-frame');
      await row.click();
      assert.equal(await page.evaluate(() => document.body.dataset.frame), worst);
      assert.ok(await page.$(`.marker.most[data-frame="${worst}"]`), 'no marker at joint1\'s worst pose');
      assert.ok(allDiffer(bent, await shot(page)) > 0, 'its worst pose looks like joint1 twisted by 180°');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
