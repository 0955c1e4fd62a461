// A small glTF 2.0 binary of the kind the page plays: one mesh whose frames are morph targets
// (offsets from the base points), driven by a STEP animation of the weights, one frame each.
export function bakedGlb(frames, faces, fps) {
  const base = frames[0];
  const count = base.length / 3;
  const chunks = [];
  let offset = 0;
  const bufferViews = [], accessors = [];
  function add(array, type, componentType, extra = {}) {
    const bytes = Buffer.from(array.buffer, array.byteOffset, array.byteLength);
    bufferViews.push({ buffer: 0, byteOffset: offset, byteLength: bytes.length });
    chunks.push(bytes);
    offset += bytes.length;
    const pad = (4 - (offset % 4)) % 4;
    if (pad) { chunks.push(Buffer.alloc(pad)); offset += pad; }
    const components = { SCALAR: 1, VEC3: 3 }[type];
    accessors.push({ bufferView: bufferViews.length - 1, componentType, type, count: array.length / components, ...extra });
    return accessors.length - 1;
  }
  function bounds(a) {
    const min = [Infinity, Infinity, Infinity], max = [-Infinity, -Infinity, -Infinity];
    for (let i = 0; i < a.length; ++i) { min[i % 3] = Math.min(min[i % 3], a[i]); max[i % 3] = Math.max(max[i % 3], a[i]); }
    return { min, max };
  }
  const FLOAT = 5126, UINT = 5125;
  const position = add(Float32Array.from(base), 'VEC3', FLOAT, bounds(base));
  const indices = add(Uint32Array.from(faces), 'SCALAR', UINT);
  const targets = frames.map((f) => {
    const d = Float32Array.from(f, (v, i) => v - base[i]);
    return { POSITION: add(d, 'VEC3', FLOAT, bounds(d)) };
  });
  const n = frames.length;
  const times = add(Float32Array.from({ length: n }, (_, i) => i / fps), 'SCALAR', FLOAT, { min: [0], max: [(n - 1) / fps] });
  const weights = add(Float32Array.from({ length: n * n }, (_, i) => (Math.floor(i / n) === i % n ? 1 : 0)), 'SCALAR', FLOAT);
  const json = {
    asset: { version: '2.0', generator: 'vorlane browser test' },
    scene: 0, scenes: [{ nodes: [0] }], nodes: [{ mesh: 0, name: 'tube' }],
    meshes: [{ primitives: [{ attributes: { POSITION: position }, indices, targets }], weights: new Array(n).fill(0) }],
    animations: [{ channels: [{ sampler: 0, target: { node: 0, path: 'weights' } }],
      samplers: [{ input: times, output: weights, interpolation: 'STEP' }] }],
    buffers: [{ byteLength: offset }], bufferViews, accessors,
  };
  let text = Buffer.from(JSON.stringify(json));
  text = Buffer.concat([text, Buffer.alloc((4 - (text.length % 4)) % 4, 0x20)]);
  const bin = Buffer.concat(chunks);
  const header = Buffer.alloc(12), jsonHead = Buffer.alloc(8), binHead = Buffer.alloc(8);
  header.writeUInt32LE(0x46546c67, 0); header.writeUInt32LE(2, 4);
  header.writeUInt32LE(12 + 8 + text.length + 8 + bin.length, 8);
  jsonHead.writeUInt32LE(text.length, 0); jsonHead.writeUInt32LE(0x4e4f534a, 4);
  binHead.writeUInt32LE(bin.length, 0); binHead.writeUInt32LE(0x004e4942, 4);
  return Buffer.concat([header, jsonHead, text, binHead, bin]);
}

// A tube along y of `rings` rings of `sides` points, its upper half bent about z by `degrees`
// (linearly, ring by ring, as a crude skin would); faces as triangles.
export function bentTube(rings, sides, degrees) {
  const points = [];
  for (let r = 0; r < rings; ++r) {
    const h = r / (rings - 1), angle = Math.max(0, h - 0.5) * 2 * degrees * Math.PI / 180;
    for (let s = 0; s < sides; ++s) {
      const a = 2 * Math.PI * s / sides;
      const x = 0.3 * Math.cos(a), z = 0.3 * Math.sin(a), y = 2 * h - 1;
      const pivot = 0;  // bend about the tube's middle
      points.push(x * Math.cos(angle) - (y - pivot) * Math.sin(angle) * (h > 0.5 ? 1 : 0),
        h > 0.5 ? pivot + x * Math.sin(angle) + (y - pivot) * Math.cos(angle) : y, z);
    }
  }
  const faces = [];
  for (let r = 0; r + 1 < rings; ++r)
    for (let s = 0; s < sides; ++s) {
      const a = r * sides + s, b = r * sides + (s + 1) % sides, c = a + sides, d = b + sides;
      faces.push(a, c, b, b, c, d);
    }
  return { points, faces };
}
