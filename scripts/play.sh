#!/usr/bin/env bash
# Sets up, builds and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh --target tavorin
exec ./build/tavorin play "$@"
