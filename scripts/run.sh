#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game (e.g. --mode ai).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec ./build/app/pool "$@"
