#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need.
# Pass "bench" to add the benchmark-only peers, "fuzz" for the fuzzing compiler.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libglew-dev libfreetype-dev libsoil-dev libglm-dev
  libgl1-mesa-dri libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-pil
  xvfb xdotool x11-utils imagemagick sox
  fonts-yanone-kaffeesatz clang-format git
)
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi
if [ "${1:-}" = "bench" ]; then
  packages+=(libbox2d-dev libchipmunk-dev dpkg-dev)
fi

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# A deb-src line for the archive the binary packages come from (bookworm main).
source_list=/etc/apt/sources.list.d/brinewhirl-src.sources
if [ "${1:-}" = "bench" ] && [ ! -f "$source_list" ]; then
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" | "${sudo_cmd[@]}" tee "$source_list" >/dev/null
  "${sudo_cmd[@]}" apt-get update
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
