#!/usr/bin/env bash
# Sets everything up on a Debian machine and starts Varomik:
# installs what is missing, builds, prepares the program directory (default ~/varomik,
# or $VAROMIK_HOME) and starts the program there. Running it again keeps the user's
# configuration, dictionary, translation and word lists as they are.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
home="${VAROMIK_HOME:-$HOME/varomik}"

"$here/scripts/packages.sh"
cmake -S "$here" -B "$here/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVAROMIK_TESTS=OFF -DVAROMIK_BENCH=OFF >/dev/null
ninja -C "$here/build-release"

mkdir -p "$home"
for f in varomik.cfg bereiche.def varomik.doc info.txt beisp_1.txt beisp_2.txt; do
  if [ -f "$here/data/$f" ] && [ ! -e "$home/$f" ]; then cp "$here/data/$f" "$home/$f"; fi
done
if [ -x "$here/build-release/bin/wb_files" ] && [ ! -e "$home/wb/dic.idx" ] && [ ! -e "$home/wb/lex.idx" ]; then
  mkdir -p "$home/wb"
  (cd "$home/wb" && "$here/build-release/bin/wb_files")
fi
cd "$home"
exec "$here/build-release/bin/varomik"
