#!/usr/bin/env bash
# Installs what the browser test of the remote control page needs from the npm registry
# (puppeteer-core, which drives the system's Chromium and downloads no browser of its own) into
# tests/browser/node_modules, which git ignores. Does nothing when it is there already.
set -euo pipefail
cd "$(dirname "$0")/../tests/browser"
if [ -f node_modules/puppeteer-core/package.json ] && [ package-lock.json -ot node_modules/.package-lock.json ]; then
    exit 0
fi
if ! command -v npm >/dev/null; then
    echo "npm is missing: install the Debian packages nodejs and npm" >&2
    exit 1
fi
if [ -f package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
else
    npm install --no-audit --no-fund --loglevel=error
fi
