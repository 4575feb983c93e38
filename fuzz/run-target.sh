#!/usr/bin/env bash
# Runs a fuzz target over a fresh copy of its seed corpus, so that the inputs it finds go
# into the build tree and never into the repository.
#   run-target.sh TARGET SEEDS WORKDIR [LIBFUZZER OPTIONS...]
set -euo pipefail
target=$1 seeds=$2 work=$3
shift 3
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
cp -R "$seeds"/. "$work/corpus"/
exec "$target" -artifact_prefix="$work/artifacts/" "$@" "$work/corpus"
