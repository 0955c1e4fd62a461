// The viewer of vorlane compare's page: both methods' baked animations (glb files, embedded by
// models.js so that a page opened from disk can read them) side by side under one orbit
// camera and one timeline, VorlaneOp optionally coloured by its distance to the envelope.
import * as THREE from 'three';
import { GLTFLoader } from 'three/examples/jsm/loaders/GLTFLoader.js';
import { OrbitControls } from 'three/examples/jsm/controls/OrbitControls.js';

const BACKGROUND = 0xf6f5f1;
const SKIN = 0xd99e61;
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
  root.traverse((o) => { if (o.isMesh) list.push(o); });
  return list;
}

// Where the mesh's points are now, in world space: its base points plus its weighted morph
// targets (glTF's are offsets), through its world transform.
function currentPoints(mesh) {
  const geometry = mesh.geometry;
  const base = geometry.attributes.position.array;
  const out = new Float32Array(base);
  const targets = geometry.morphAttributes.position || [];
  const weights = mesh.morphTargetInfluences || [];
  for (let t = 0; t < targets.length; ++t) {
    const w = weights[t];
    if (!w) continue;
    const offsets = targets[t].array;
    if (geometry.morphTargetsRelative) for (let i = 0; i < out.length; ++i) out[i] += w * offsets[i];
    else for (let i = 0; i < out.length; ++i) out[i] += w * (offsets[i] - base[i]);
  }
  const v = new THREE.Vector3();
  mesh.updateWorldMatrix(true, false);
  for (let i = 0; i < out.length; i += 3) {
    v.set(out[i], out[i + 1], out[i + 2]).applyMatrix4(mesh.matrixWorld);
    out[i] = v.x; out[i + 1] = v.y; out[i + 2] = v.z;
  }
  return out;
}

function makeScene(gltf) {
  const scene = new THREE.Scene();
  scene.background = new THREE.Color(BACKGROUND);
  scene.add(new THREE.HemisphereLight(0xffffff, 0x666670, 1.6));
  const sun = new THREE.DirectionalLight(0xffffff, 1.8);
  sun.position.set(-0.6, 0.9, 1.6);
  scene.add(sun);
  scene.add(gltf.scene);
  const mixer = new THREE.AnimationMixer(gltf.scene);
  const clip = gltf.animations[0];
  if (clip) mixer.clipAction(clip).play();
  for (const mesh of meshesOf(gltf.scene)) {
    // Without morphed normals the base pose's would shade the deformed surface wrongly.
    const flat = !mesh.geometry.morphAttributes.normal;
    mesh.material = new THREE.MeshStandardMaterial({ color: SKIN, roughness: 0.8, side: THREE.DoubleSide, flatShading: flat });
    mesh.userData.plain = mesh.material;
    mesh.frustumCulled = false;  // morphing moves points out of the base pose's bounds
  }
  return { scene, mixer, clip, meshes: meshesOf(gltf.scene) };
}

function status(text) {
  document.getElementById('status').textContent = text;
}

async function start() {
  const models = window.VORLANE_MODELS;
  if (!models) throw new Error('models.js did not load: the baked animations are missing');
  const [lbsGltf, dqsGltf] = await Promise.all([parse(models.lbs), parse(models.dqs)]);
  const lbs = makeScene(lbsGltf), dqs = makeScene(dqsGltf);
  if (lbs.meshes.length !== dqs.meshes.length || lbs.meshes.length === 0)
    throw new Error('the two animations do not hold the same meshes');

  const canvas = document.getElementById('view');
  const renderer = new THREE.WebGLRenderer({ canvas, antialias: true });
  renderer.setPixelRatio(window.devicePixelRatio || 1);
  const camera = new THREE.PerspectiveCamera(35, 1, 0.01, 1000);
  const controls = new OrbitControls(camera, canvas);

  const times = lbs.clip && lbs.clip.tracks.length ? Array.from(lbs.clip.tracks[0].times) : [0];
  // The camera frames the character over the whole run (up to 16 frames looked at), both methods.
  const box = new THREE.Box3();
  const samples = Math.min(times.length, 16);
  for (let s = 0; s < samples; ++s) {
    const t = times[Math.round(s * (times.length - 1) / Math.max(samples - 1, 1))];
    for (const side of [lbs, dqs]) {
      side.mixer.setTime(t);
      for (const m of side.meshes) {
        const p = currentPoints(m);
        for (let i = 0; i < p.length; i += 3) box.expandByPoint(new THREE.Vector3(p[i], p[i + 1], p[i + 2]));
      }
    }
  }
  const centre = box.getCenter(new THREE.Vector3());
  const radius = Math.max(box.getSize(new THREE.Vector3()).length() / 2, 1e-6);
  function frameAll() {
    // Far enough that the bounding sphere fits the narrower of the view's two angles.
    const half = THREE.MathUtils.degToRad(camera.fov / 2);
    const narrowest = Math.min(half, Math.atan(Math.tan(half) * camera.aspect));
    const direction = camera.position.clone().sub(controls.target).normalize();
    camera.position.copy(centre).add(direction.multiplyScalar(1.05 * radius / Math.sin(narrowest)));
    controls.target.copy(centre);
    controls.update();
  }
  camera.near = radius / 100;
  camera.far = radius * 100;
  camera.position.set(0.5, 0.25, 1);
  camera.aspect = canvas.clientWidth / 2 / Math.max(canvas.clientHeight, 1);
  camera.updateProjectionMatrix();
  frameAll();

  const timeline = document.getElementById('timeline');
  const frameLabel = document.getElementById('frame');
  const differenceBox = document.getElementById('difference');
  timeline.max = String(times.length - 1);
  const largest = models.largest > 0 ? models.largest : 1;
  const coloured = dqs.meshes.map((m) => new THREE.MeshStandardMaterial({ vertexColors: true, roughness: 0.8,
    side: THREE.DoubleSide, flatShading: m.userData.plain.flatShading }));

  function paintDifference() {
    for (let k = 0; k < dqs.meshes.length; ++k) {
      const mesh = dqs.meshes[k];
      if (!differenceBox.checked) { mesh.material = mesh.userData.plain; continue; }
      const a = currentPoints(lbs.meshes[k]), b = currentPoints(mesh);
      const colours = new Float32Array(b.length);
      for (let i = 0, p = 0; i < b.length; i += 3, ++p)
        colourAt(Math.hypot(b[i] - a[i], b[i + 1] - a[i + 1], b[i + 2] - a[i + 2]) / largest, colours, p);
      mesh.geometry.setAttribute('color', new THREE.BufferAttribute(colours, 3));
      mesh.material = coloured[k];
    }
  }

  function draw() {
    const width = canvas.clientWidth, height = canvas.clientHeight;
    if (canvas.width !== Math.floor(width * renderer.getPixelRatio())) renderer.setSize(width, height, false);
    camera.aspect = width / 2 / height;
    camera.updateProjectionMatrix();
    renderer.setScissorTest(true);
    [lbs, dqs].forEach((side, i) => {
      renderer.setViewport(i * width / 2, 0, width / 2, height);
      renderer.setScissor(i * width / 2, 0, width / 2, height);
      renderer.render(side.scene, camera);
    });
  }

  function showFrame(index) {
    const i = Math.min(Math.max(index, 0), times.length - 1);
    timeline.value = String(i);
    for (const side of [lbs, dqs]) side.mixer.setTime(times[i]);
    const frame = models.frames ? models.frames[i] : i;
    frameLabel.textContent = 'frame ' + frame;
    paintDifference();
    draw();
    document.body.dataset.frame = String(frame);
  }

  let playing = false, last = 0, shown = 0;
  const playButton = document.getElementById('play');
  playButton.addEventListener('click', () => {
    playing = !playing;
    playButton.textContent = playing ? 'Pause' : 'Play';
    last = performance.now();
  });
  function tick(now) {
    if (playing && now - last >= 1000 / (models.fps || 24)) {
      last = now;
      shown = (Number(timeline.value) + 1) % times.length;
      showFrame(shown);
    }
    requestAnimationFrame(tick);
  }
  timeline.addEventListener('input', () => showFrame(Number(timeline.value)));
  differenceBox.addEventListener('change', () => { paintDifference(); draw(); });
  controls.addEventListener('change', draw);
  window.addEventListener('resize', draw);
  showFrame(0);
  requestAnimationFrame(tick);
  status('');
  document.body.dataset.viewer = 'ready';
}

start().catch((e) => {
  status('The viewer could not start: ' + e.message);
  document.body.dataset.viewer = 'failed';
  console.error(e);
});
