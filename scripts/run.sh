#!/usr/bin/env bash
# Sets everything up on a Debian machine and starts Varomik:
# installs what is missing, builds, installs the program into its program directory
# (default ~/varomik, or $VAROMIK_HOME) with the installer, as a user's own installation
# does, and starts it there. Running it again brings the program and its data files up
# to date and keeps the user's configuration, dictionary, translation and word lists.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
home="${VAROMIK_HOME:-$HOME/varomik}"

"$here/scripts/packages.sh"
cmake -S "$here" -B "$here/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVAROMIK_TESTS=OFF -DVAROMIK_BENCH=OFF >/dev/null
ninja -C "$here/build-release"

# The build collects the distribution; the installer is started there and given the
# program directory, so it asks nothing and keeps an existing dictionary.
mkdir -p "$home"
(cd "$here/build-release/distribution" && ./installer "$home")
cd "$home"
exec "$home/varomik"
