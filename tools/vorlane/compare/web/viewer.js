// The viewer of vorlane's pages: both methods' baked animations (glb files, embedded by
// models.js so that a page opened from disk can read them) side by side, or one after the other
// in one view (A/B), under one orbit camera and one timeline.
//
// The frames are written into the meshes' position and normal attributes on the CPU side from
// the glb's morph targets, never drawn as GPU morph targets: a browser draws only as many of
// those as its largest texture holds (about 2048 frames), and froze longer runs.
//
// What the page gives (window.VORLANE_MODELS): fps, frames (the frame numbers, one per morph
// target), up and front (unit vectors: the character's up, and from it towards the viewer),
// colorMax (the distance at the top of the colour map; 0: the methods agree, colour neutral),
// markers ([{frame, kind, label}]), labels (one per frame, or none: what the frame shows, e.g.
// rom's pose), lbs and dqs (the glb files in base64), and the methods' names.
import * as THREE from 'three';
import { GLTFLoader } from 'three/examples/jsm/loaders/GLTFLoader.js';
import { OrbitControls } from 'three/examples/jsm/controls/OrbitControls.js';

const BACKGROUND = 0xf6f5f1;
const SKIN = 0xd99e61;
const NEUTRAL = 0xb9b9b4;  // the difference view when the methods agree: no distance to show
// Viridis at 0, 1/4, 1/2, 3/4 and 1, as in the pictures.
// Vertex colours are taken as linear light, so the map's sRGB stops are converted first.
const MAP = [[0.267, 0.005, 0.329], [0.229, 0.322, 0.546], [0.128, 0.567, 0.551], [0.369, 0.789, 0.383], [0.993, 0.906, 0.144]]
  .map((stop) => stop.map((c) => (c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4))));

function colourAt(t, out, i) {
  const at = Math.min(Math.max(t, 0), 1) * 4;
  const k = Math.min(Math.floor(at), 3), u = at - k;
  for (let c = 0; c < 3; ++c) out[3 * i + c] = MAP[k][c] + u * (MAP[k + 1][c] - MAP[k][c]);
}

function decode(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes.buffer;
}

function parse(base64) {
  return new Promise((resolve, reject) => new GLTFLoader().parse(decode(base64), '', resolve, reject));
}

function meshesOf(root) {
  const list = [];
  root.traverse((o) => { if (o.isMesh || o.isPoints) list.push(o); });
  return list;
}

// One mesh's frames taken out of its morph targets: the base (the first frame) plus each
// target's offset is that frame's points; the GPU then sees one plain mesh.
function takeFrames(mesh) {
  const geometry = mesh.geometry;
  const frames = {
    base: Float32Array.from(geometry.attributes.position.array),
    baseNormal: geometry.attributes.normal ? Float32Array.from(geometry.attributes.normal.array) : null,
    offsets: (geometry.morphAttributes.position || []).map((a) => a.array),
    normalOffsets: (geometry.morphAttributes.normal || []).map((a) => a.array),
    relative: geometry.morphTargetsRelative,
  };
  geometry.morphAttributes = {};
  mesh.morphTargetInfluences = undefined;
  mesh.morphTargetDictionary = undefined;
  geometry.attributes.position.setUsage(THREE.DynamicDrawUsage);
  if (geometry.attributes.normal) geometry.attributes.normal.setUsage(THREE.DynamicDrawUsage);
  return frames;
}

function framePoints(frames, index, out) {
  const offsets = frames.offsets[index];
  if (!offsets) { out.set(frames.base); return out; }
  if (frames.relative) for (let i = 0; i < out.length; ++i) out[i] = frames.base[i] + offsets[i];
  else out.set(offsets);
  return out;
}

function setFrame(mesh, index) {
  const f = mesh.userData.frames, geometry = mesh.geometry;
  framePoints(f, index, geometry.attributes.position.array);
  geometry.attributes.position.needsUpdate = true;
  const n = f.normalOffsets[index];
  if (geometry.attributes.normal && f.baseNormal && n) {
    const out = geometry.attributes.normal.array;
    if (f.relative) for (let i = 0; i < out.length; ++i) out[i] = f.baseNormal[i] + n[i];
    else out.set(n);
    geometry.attributes.normal.needsUpdate = true;
  }
  geometry.computeBoundingSphere();
}

function makeScene(gltf, up) {
  const scene = new THREE.Scene();
  scene.background = new THREE.Color(BACKGROUND);
  const sky = new THREE.HemisphereLight(0xffffff, 0x666670, 1.6);
  sky.position.copy(up);
  scene.add(sky);
  scene.add(gltf.scene);
  const meshes = meshesOf(gltf.scene);
  for (const mesh of meshes) {
    mesh.userData.frames = takeFrames(mesh);
    mesh.material = mesh.isPoints ? new THREE.PointsMaterial({ color: SKIN, size: 3, sizeAttenuation: false })
      : new THREE.MeshStandardMaterial({ color: SKIN, roughness: 0.8, side: THREE.DoubleSide });
    mesh.userData.plain = mesh.material;
    mesh.frustumCulled = false;  // the frames move points out of the first frame's bounds
  }
  gltf.scene.updateMatrixWorld(true);
  return { scene, meshes };
}

function status(text) {
  document.getElementById('status').textContent = text;
}

// The frame asked for by the address, as index.html#frame=N.
function frameInHash() {
  const m = /(?:^#|&)frame=(\d+)/.exec(window.location.hash);
  return m ? Number(m[1]) : null;
}

async function start() {
  const models = window.VORLANE_MODELS;
  if (!models) throw new Error('models.js did not load: the baked animations are missing');
  const up = new THREE.Vector3().fromArray(models.up || [0, 1, 0]).normalize();
  const front = new THREE.Vector3().fromArray(models.front || [0, 0, 1]).normalize();
  const [lbsGltf, dqsGltf] = await Promise.all([parse(models.lbs), parse(models.dqs)]);
  const lbs = makeScene(lbsGltf, up), dqs = makeScene(dqsGltf, up);
  if (lbs.meshes.length !== dqs.meshes.length || lbs.meshes.length === 0)
    throw new Error('the two animations do not hold the same meshes');
  const frames = models.frames && models.frames.length ? models.frames : [0];
  const count = frames.length;
  for (const side of [lbs, dqs])
    for (const m of side.meshes)
      if (m.userData.frames.offsets.length !== count)
        throw new Error(`a mesh holds ${m.userData.frames.offsets.length} frames, the page ${count}`);
  // A light from the upper front left, turned with the character's up and front.
  const right = new THREE.Vector3().crossVectors(up, front).normalize();
  for (const side of [lbs, dqs]) {
    const sun = new THREE.DirectionalLight(0xffffff, 1.8);
    sun.position.copy(front).multiplyScalar(1.6).addScaledVector(up, 0.9).addScaledVector(right, -0.6);
    side.scene.add(sun);
  }

  const canvas = document.getElementById('view');
  const renderer = new THREE.WebGLRenderer({ canvas, antialias: true });
  renderer.setPixelRatio(window.devicePixelRatio || 1);
  const camera = new THREE.PerspectiveCamera(35, 1, 0.01, 1000);
  camera.up.copy(up);
  const controls = new OrbitControls(camera, canvas);

  // The camera frames the character over the whole run (up to 16 frames looked at), both methods.
  const box = new THREE.Box3();
  const samples = Math.min(count, 16), v = new THREE.Vector3();
  for (let s = 0; s < samples; ++s) {
    const index = Math.round(s * (count - 1) / Math.max(samples - 1, 1));
    for (const side of [lbs, dqs])
      for (const m of side.meshes) {
        const p = framePoints(m.userData.frames, index, new Float32Array(m.userData.frames.base.length));
        for (let i = 0; i < p.length; i += 3) box.expandByPoint(v.set(p[i], p[i + 1], p[i + 2]).applyMatrix4(m.matrixWorld));
      }
  }
  const centre = box.getCenter(new THREE.Vector3());
  const radius = Math.max(box.getSize(new THREE.Vector3()).length() / 2, 1e-6);
  let single = false;  // the A/B view: one method over the whole width
  let shownMethod = 'dqs';
  function viewAspect() {
    return canvas.clientWidth / (single ? 1 : 2) / Math.max(canvas.clientHeight, 1);
  }
  function frameAll() {
    // Far enough that the bounding sphere fits the narrower of the view's two angles.
    camera.aspect = viewAspect();
    camera.updateProjectionMatrix();
    const half = THREE.MathUtils.degToRad(camera.fov / 2);
    const narrowest = Math.min(half, Math.atan(Math.tan(half) * camera.aspect));
    const direction = camera.position.clone().sub(controls.target).normalize();
    camera.position.copy(centre).add(direction.multiplyScalar(1.05 * radius / Math.sin(narrowest)));
    controls.target.copy(centre);
    controls.update();
  }
  camera.near = radius / 100;
  camera.far = radius * 100;
  // From the front, a little from the right and above.
  controls.target.copy(centre);
  camera.position.copy(centre).add(front.clone().addScaledVector(right, 0.35).addScaledVector(up, 0.2));
  frameAll();

  const timeline = document.getElementById('timeline');
  const frameLabel = document.getElementById('frame');
  const differenceBox = document.getElementById('difference');
  const wireBox = document.getElementById('wireframe');
  const abBox = document.getElementById('ab');
  const switchButton = document.getElementById('switch');
  const labels = { lbs: document.getElementById('label-lbs'), dqs: document.getElementById('label-dqs') };
  timeline.max = String(count - 1);
  const colorMax = models.colorMax > 0 ? models.colorMax : 0;
  const coloured = dqs.meshes.map((m) => (m.isPoints ? m.userData.plain
    : new THREE.MeshBasicMaterial({ vertexColors: colorMax > 0, color: colorMax > 0 ? 0xffffff : NEUTRAL, side: THREE.DoubleSide })));
  let current = 0;

  function paintDifference() {
    for (let k = 0; k < dqs.meshes.length; ++k) {
      const mesh = dqs.meshes[k];
      if (!differenceBox.checked) { mesh.material = mesh.userData.plain; continue; }
      mesh.material = coloured[k];
      if (colorMax === 0 || mesh.isPoints) continue;
      // Per point, so that the colours blend across each face.
      const a = lbs.meshes[k].geometry.attributes.position.array, b = mesh.geometry.attributes.position.array;
      let colours = mesh.geometry.attributes.color;
      if (!colours) {
        colours = new THREE.BufferAttribute(new Float32Array(b.length), 3);
        colours.setUsage(THREE.DynamicDrawUsage);
        mesh.geometry.setAttribute('color', colours);
      }
      for (let i = 0, p = 0; i < b.length; i += 3, ++p)
        colourAt(Math.hypot(b[i] - a[i], b[i + 1] - a[i + 1], b[i + 2] - a[i + 2]) / colorMax, colours.array, p);
      colours.needsUpdate = true;
    }
  }

  function applyLooks() {
    for (const side of [lbs, dqs])
      for (const m of side.meshes) {
        m.userData.plain.wireframe = wireBox.checked;
      }
    for (const c of coloured) c.wireframe = wireBox.checked;
  }

  function draw() {
    const width = canvas.clientWidth, height = canvas.clientHeight;
    if (canvas.width !== Math.floor(width * renderer.getPixelRatio())) renderer.setSize(width, height, false);
    camera.aspect = viewAspect();
    camera.updateProjectionMatrix();
    renderer.setScissorTest(true);
    const sides = single ? [shownMethod === 'lbs' ? lbs : dqs] : [lbs, dqs];
    sides.forEach((side, i) => {
      const w = width / sides.length;
      renderer.setViewport(i * w, 0, w, height);
      renderer.setScissor(i * w, 0, w, height);
      renderer.render(side.scene, camera);
    });
    labels.lbs.style.display = !single || shownMethod === 'lbs' ? '' : 'none';
    labels.dqs.style.display = !single || shownMethod === 'dqs' ? '' : 'none';
    labels.dqs.style.left = single ? '12px' : 'calc(50% + 12px)';
    document.body.dataset.shown = single ? shownMethod : 'both';
  }

  let playing = false;
  function showFrame(index) {
    const i = Math.min(Math.max(Math.round(index), 0), count - 1);
    current = i;
    timeline.value = String(i);
    for (const side of [lbs, dqs]) for (const m of side.meshes) setFrame(m, i);
    const label = (models.labels || [])[i];
    frameLabel.textContent = 'frame ' + frames[i] + ' (' + frames[0] + ' to ' + frames[count - 1] + ')' + (label ? ': ' + label : '');
    paintDifference();
    draw();
    document.body.dataset.frame = String(frames[i]);
    if (!playing && window.history && window.history.replaceState)
      window.history.replaceState(null, '', '#frame=' + frames[i]);
  }
  // The index of the frame numbered `number`, or of the nearest one shown.
  function indexOf(number) {
    let best = 0;
    for (let i = 0; i < count; ++i) if (Math.abs(frames[i] - number) < Math.abs(frames[best] - number)) best = i;
    return best;
  }

  // Markers under the timeline: where the methods differ most, and every jump.
  const strip = document.getElementById('markers');
  for (const marker of models.markers || []) {
    const mark = document.createElement('button');
    mark.className = 'marker ' + marker.kind;
    mark.title = marker.label;
    mark.dataset.frame = String(marker.frame);
    mark.style.left = (count > 1 ? 100 * indexOf(marker.frame) / (count - 1) : 0) + '%';
    mark.addEventListener('click', () => showFrame(indexOf(marker.frame)));
    strip.appendChild(mark);
  }
  // The tables' rows go to their frame.
  for (const row of document.querySelectorAll('tr[data-frame]'))
    row.addEventListener('click', () => {
      showFrame(indexOf(Number(row.dataset.frame)));
      document.getElementById('viewer').scrollIntoView({ block: 'nearest' });
    });

  const playButton = document.getElementById('play');
  let last = 0;
  function setPlaying(on) {
    playing = on;
    playButton.textContent = playing ? 'Pause' : 'Play';
    last = performance.now();
    if (!playing) showFrame(current);
  }
  function tick(now) {
    if (playing && now - last >= 1000 / (models.fps || 24)) {
      last = now;
      showFrame((current + 1) % count);  // the last frame is shown too, then the first again
    }
    requestAnimationFrame(tick);
  }
  function setSingle(on) {
    single = on;
    abBox.checked = on;
    switchButton.disabled = !on;
    frameAll();
    draw();
  }
  function switchMethod() {
    if (!single) setSingle(true);
    else shownMethod = shownMethod === 'lbs' ? 'dqs' : 'lbs';
    switchButton.textContent = 'show ' + (shownMethod === 'lbs' ? models.dqsName : models.lbsName) + ' (B)';
    draw();
  }
  playButton.addEventListener('click', () => setPlaying(!playing));
  timeline.addEventListener('input', () => showFrame(Number(timeline.value)));
  differenceBox.addEventListener('change', () => { paintDifference(); draw(); });
  wireBox.addEventListener('change', () => { applyLooks(); draw(); });
  abBox.addEventListener('change', () => setSingle(abBox.checked));
  switchButton.addEventListener('click', switchMethod);
  controls.addEventListener('change', draw);
  window.addEventListener('resize', draw);
  window.addEventListener('hashchange', () => { const f = frameInHash(); if (f !== null) showFrame(indexOf(f)); });
  document.addEventListener('keydown', (e) => {
    if (e.target && e.target.tagName === 'INPUT' && e.target.type !== 'range' && e.target.type !== 'checkbox') return;
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    const keys = {
      ' ': () => setPlaying(!playing),
      ArrowLeft: () => showFrame(current - 1),
      ArrowRight: () => showFrame(current + 1),
      Home: () => showFrame(0),
      End: () => showFrame(count - 1),
      b: switchMethod,
      w: () => { wireBox.checked = !wireBox.checked; applyLooks(); draw(); },
    };
    const action = keys[e.key];
    if (!action) return;
    e.preventDefault();
    action();
  });
  shownMethod = 'lbs';
  switchButton.textContent = 'show ' + models.dqsName + ' (B)';
  switchButton.disabled = true;
  const asked = frameInHash();
  showFrame(asked === null ? 0 : indexOf(asked));
  requestAnimationFrame(tick);
  status('');
  document.body.dataset.viewer = 'ready';
}

start().catch((e) => {
  status('The viewer could not start: ' + e.message);
  document.body.dataset.viewer = 'failed';
  console.error(e);
});
