#!/usr/bin/env bash
# Installs the Debian packages the game needs, only when some are missing, then the npm packages
# of the art generator into DEPS_DIR (first argument, default build/deps).
# One list, one place: keep it in step with the README.
set -euo pipefail

deps_dir=${1:-build/deps}

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libcairo2-dev libpng-dev
  libicu-dev
  clang libclang-rt-dev llvm
  python3 time
  libegl-mesa0 libgles2 libgl1-mesa-dri
  libx11-dev xvfb
  fonts-liberation2 fonts-comic-neue
)

missing=()
# npm fetches the art generator's packages; a machine with its own Node keeps its own npm.
command -v npm >/dev/null || packages+=(npm)
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The object pictures of the default art (see CREDITS): Twemoji (CC-BY 4.0) and, for objects that
# have no emoji, the Game-icons shapes (CC BY 3.0). Pinned versions whose tarballs must match
# their checksums, unpacked once.
npm_package() {  # name version sha256 folder
  local name=$1 version=$2 sum=$3 folder=$deps_dir/$4
  [[ -f $folder/.complete ]] && return 0
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  echo "Fetching $name@$version"
  (cd "$work" && npm pack --silent "$name@$version" >/dev/null)
  local tarball
  tarball=$(ls "$work"/*.tgz)
  if ! echo "$sum  $tarball" | sha256sum --check --status; then
    echo "error: $name@$version does not match its checksum" >&2
    return 1
  fi
  rm -rf "$folder"
  mkdir -p "$folder"
  tar -xzf "$tarball" -C "$folder" --strip-components=1
  touch "$folder/.complete"
}
npm_package @twemoji/svg 15.0.0 1d2907557a422c7c4e3feca50ef915c39da1db3d76b4a4d7e73fb59bce4403c3 twemoji-svg
npm_package @iconify-json/game-icons 1.2.4 f5758efb34d91c4f50b941f355f16ee73938625e5996fabc25171288404460a4 game-icons
# Shaded colour pictures of the same and further objects, so that one label sought in several
# rooms can be drawn from different pictures: Noto Emoji (Apache-2.0) and
# OpenMoji (CC BY-SA 4.0), in their Iconify JSON packaging. (Fluent Emoji draws with SVG filters
# that the generator's SVG reader leaves out.)
npm_package @iconify-json/noto 1.2.9 3e918d88fc945c0bb3d468dbace6f88caef67f01c9f0e7bcae0915a042e8f1ad noto
npm_package @iconify-json/openmoji 1.2.29 03181e2c156cab35cf4a62f1f7886bd971d59212e75ac3f189d5a4cae3930fc5 openmoji
