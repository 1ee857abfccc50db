#!/usr/bin/env bash
# Builds Tarvo (installing what it needs) and starts it from the folder that holds Media.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "${TARVO_JOBS:-2}" --target tarvo
exec build/tarvo
