#!/usr/bin/env bash
# Sets everything up on a Debian machine and starts Varomik:
# installs what is missing, builds, installs the program into its program directory
# (default ~/varomik, or $VAROMIK_HOME) with the installer, as a user's own installation
# does, and starts it there. Running it again brings the program and its data files up
# to date and keeps the user's configuration, dictionary, translation and word lists.
# vdict, installed beside the program, is linked into ~/.local/bin when that is on the
# PATH.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
home="${VAROMIK_HOME:-$HOME/varomik}"

"$here/scripts/packages.sh"
cmake -S "$here" -B "$here/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVAROMIK_TESTS=OFF -DVAROMIK_BENCH=OFF >/dev/null
ninja -C "$here/build-release"

# The build collects the distribution; its installer is given the program directory, so
# it asks nothing and keeps an existing dictionary.
mkdir -p "$home"
"$here/build-release/distribution/installer" "$home"

# vdict on the PATH: linked into ~/.local/bin when that directory is on it (a file of
# that name that is no link stays as it is).
bin="$HOME/.local/bin"
case ":$PATH:" in
  *":$bin:"*)
    if [ -L "$bin/vdict" ] || [ ! -e "$bin/vdict" ]; then
      mkdir -p "$bin" && ln -sfn "$home/vdict" "$bin/vdict"
      echo "vdict: $bin/vdict -> $home/vdict"
    else
      echo "vdict: $bin/vdict is there already and stays; this one is $home/vdict"
    fi ;;
  *)
    echo "vdict: $home/vdict; to call it as vdict, put ~/.local/bin on your PATH and run"
    echo "  mkdir -p ~/.local/bin && ln -sfn '$home/vdict' ~/.local/bin/vdict" ;;
esac
cd "$home"
exec "$home/varomik"
