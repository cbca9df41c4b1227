#!/usr/bin/env bash
# The Debian package: builds the release preset (build/) and packs it with CPack into
# build/lanerun_<version>_<arch>.deb, its dependencies read from the shared libraries the
# binary links (dpkg-shlibdeps). Install it with `apt install ./build/lanerun_*.deb`.
#   tools/package.sh          build and pack; the last line is the package's path
#   tools/package.sh --test   then unpack it into a scratch root (dpkg -x) and try it there as
#                             an installed game: its version, a run from / on the installed
#                             data, the whole prefix moved elsewhere, a frame in a window, and
#                             its menu entry, metainfo, icons and manual page as the desktop's
#                             own tools read them
set -euo pipefail
cd "$(dirname "$0")/.."

test=0
case "${1:-}" in
  --test) test=1 ;;
  "") ;;
  -h | --help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "tools/package.sh: unknown option $1 (--test, or nothing)" >&2; exit 2 ;;
esac

bash tools/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
rm -f build/lanerun_*.deb
(cd build && cpack -G DEB >cpack.log 2>&1) || { tail -20 build/cpack.log; exit 1; }

version=$(build/src/lanerun --version)
version=${version#lanerun }
deb=build/lanerun_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "package: expected $deb; CPack wrote: $(ls build/*.deb 2>/dev/null)"; exit 1; }
if [ "$test" = 0 ]; then
  echo "$deb"
  exit 0
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failed=0
check() {  # what, then the command that shows it
  local what=$1 out
  shift
  if out=$("$@" 2>&1); then
    echo "package: $what: ok"
  else
    echo "package: $what: FAILED"
    echo "$out" | tail -15 | sed 's/^/  /'
    failed=1
  fi
}
dpkg -x "$deb" "$root/unpacked"
usr=$root/unpacked/usr
id=org.example.lanerun

# The one version, everywhere it is written.
check "the package, the binary and the metainfo say version $version" bash -c '
  [ "$(dpkg-deb -f "$1" Version)" = "$2" ] && [ "$("$3/bin/lanerun" --version)" = "lanerun $2" ] &&
    grep -q "<release version=\"$2\"" "$3/share/metainfo/$4.metainfo.xml"' _ "$deb" "$version" "$usr" "$id"
check "it depends on the libraries it links and the font it draws with" bash -c '
  deps=$(dpkg-deb -f "$1" Depends); echo "Depends: $deps"
  for p in libsdl2-2.0-0 libsqlite3-0 libopengl0 libgl1 libc6 fonts-dejavu-core; do
    grep -qE "(^|, )$p( |,|$)" <<<"$deps" || { echo "missing $p"; exit 1; }
  done' _ "$deb"

# Installed, it plays from any folder on its own data, and says where it looked without it.
run() {  # the binary, then its options; from /, with nothing pointing at data
  (cd / && env -u LANERUN_DATA "$@" --data-dir "$root/store")
}
check "the installed binary plays 60 frames of the first level from /" \
  run "$usr/bin/lanerun" --headless --frames 60 --scene fase01_1 --set personagem=1
mkdir -p "$root/moved/opt"
mv "$usr" "$root/moved/opt/lanerun"
usr=$root/moved/opt/lanerun
check "the whole prefix moved elsewhere plays the story's first minute" \
  run "$usr/bin/lanerun" --headless --autoplay --frames 3600
if command -v xvfb-run >/dev/null; then
  check "the installed binary draws its main menu in a window (Xvfb)" bash -c '
    cd / && SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x360x24" "$1/bin/lanerun" --window 640x360 \
      --scene inicio --screenshot "$2/menu.png" --at-frame 30 --data-dir "$2/store" && [ -s "$2/menu.png" ]' \
    _ "$usr" "$root"
else
  echo "package: the window check: FAILED (xvfb-run is not installed; tools/bootstrap.sh installs it)"
  failed=1
fi

# The desktop's files, read by the desktop's own tools.
check "the menu entry validates" desktop-file-validate "$usr/share/applications/$id.desktop"
check "the metainfo validates" appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml"
check "the menu entry's icon is there at every size" bash -c '
  icon=$(sed -n "s/^Icon=//p" "$1/share/applications/$2.desktop")
  python3 packaging/check_icons.py "$1/share/icons/hicolor/{size}x{size}/apps/$icon.png" 16 22 24 32 48 64 128 256 512' \
  _ "$usr" "$id"
check "man shows the manual page with its options" bash -c '
  MANWIDTH=80 man -l "$1/share/man/man6/lanerun.6.gz" | grep -qE "^ +--headless"' _ "$usr"
check "the licence and the third-party notices are installed" bash -c '
  for f in copyright LICENSE THIRD-PARTY-NOTICES.txt; do [ -s "$1/share/doc/lanerun/$f" ] || exit 1; done
  grep -q DejaVu "$1/share/doc/lanerun/copyright"' _ "$usr"

# Without its data, one line naming where it looked.
rm -rf "$usr/share/lanerun"
check "without its data it says in one line where it looked" bash -c '
  out=$(cd / && "$1/bin/lanerun" --headless --frames 1 2>&1); rc=$?
  echo "$out"; [ $rc = 2 ] && [ "$out" = "lanerun: no game data found (looked in $1/share/lanerun (beside the binary)); give its folder with --content DIR" ]' \
  _ "$usr"

[ "$failed" = 0 ] || exit 1
echo "package: $deb ($(stat -c %s "$deb") bytes) installs and runs"
