#!/bin/sh
# Writes the seed corpora from assimp-testmodels files: for the model path, small skinned models
# as the import child sends them; for the blend, the first kilobyte of a few model files (any
# bytes make a scene). Usage: tests/fuzz/make_seeds.sh BUILD_DIR (a build with VORLANE_FUZZ=ON)
set -eu
cd "$(dirname "$0")"
build="$1"
models=/usr/share/assimp/models
mkdir -p corpus/model_path corpus/blend
for model in glTF2/simple_skin/simple_skin.gltf MD5/SimpleCube.md5mesh; do
  ASAN_OPTIONS=detect_leaks=0 "$build/tests/fuzz/write_model_seed" "$models/$model" "corpus/model_path/$(basename "$model").model"
done
ASAN_OPTIONS=detect_leaks=0 "$build/tests/fuzz/write_model_seed" ../vorlane/fixtures/two_joints.gltf corpus/model_path/two_joints.gltf.model
for model in glTF2/simple_skin/simple_skin.gltf MD5/SimpleCube.md5mesh glTF2/BoxTextured-glTF-Binary/BoxTextured.glb; do
  head -c 1024 "$models/$model" > "corpus/blend/$(basename "$model").bytes"
done
