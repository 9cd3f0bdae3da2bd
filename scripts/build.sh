#!/usr/bin/env bash
# Installs what is missing, then configures and builds Kestrum in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
