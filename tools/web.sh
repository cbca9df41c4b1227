#!/usr/bin/env bash
# The game in a browser: installs what the web build needs, builds it with Emscripten into
# build-web/ and serves it on this machine's loopback, printing the address to open.
#   tools/web.sh [--port N]   build and serve (port 8080 unless told; 0 takes any free one)
#   tools/web.sh --build      build only: the page is build-web/site/
#   tools/web.sh --test       build, then the browser test (headless Chromium, Playwright);
#                             exits 3 when npm's registry cannot be reached for Playwright
set -euo pipefail
cd "$(dirname "$0")/.."

mode=serve
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --port=*) port="${1#*=}"; shift ;;
    --build) mode=build; shift ;;
    --test) mode=test; shift ;;
    -h | --help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "tools/web.sh: unknown option $1 (--port N, --build, --test)" >&2; exit 2 ;;
  esac
done
case "$port" in '' | *[!0-9]*) echo "tools/web.sh: --port wants a number, not \"$port\"" >&2; exit 2 ;; esac

bash tools/bootstrap.sh --web
# Emscripten's tools load acorn; a Node.js that is not Debian's own does not look in Debian's
# shared module folder, where node-acorn puts it, unless told.
if [ -d /usr/share/nodejs/acorn ]; then
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi

emcmake cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"

# What a phone downloads: each file as built and as gzip sends it (the server compresses).
site=build-web/site
total=0
for f in index.html lanerun.files.json lanerun.js lanerun.wasm lanerun.data lanerun_worker.js lanerun_worker.wasm \
  sw.js manifest.webmanifest icon-192.png icon-512.png apple-touch-icon.png; do
  raw=$(stat -c %s "$site/$f")
  packed=$(gzip -6 -c "$site/$f" | wc -c)
  total=$((total + packed))
  printf 'web: %-18s %9d bytes, %9d gzipped\n' "$f" "$raw" "$packed"
done
awk -v t="$total" 'BEGIN { printf "web: the whole download gzipped: %d bytes (%.2f MiB)\n", t, t / 1048576 }'

case "$mode" in
  build) ;;
  test)
    if ! (cd tools/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null); then
      # Only a registry out of reach excuses the test (exit 3, which tools/test.sh reports as
      # skipped); npm failing with the registry there is a failure.
      if ! (cd tools/web && timeout 60 npm ping >/dev/null 2>&1); then
        echo "browser test skipped: npm's registry is unreachable, so playwright-core (tools/web/package.json) cannot be installed"
        exit 3
      fi
      echo "browser test: npm ci failed with the registry reachable (tools/web/package.json)"
      exit 1
    fi
    node tools/web/browser_test.mjs "$site" --shots build-web/browser-test
    ;;
  serve)
    exec python3 tools/web/serve.py "$site" --port "$port"
    ;;
esac
