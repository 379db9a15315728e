#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: apt-get runs only when something is missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ make pkg-config clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  tcl8.6-dev tk8.6-dev tk8.6 libsqlite3-dev libcurl4-openssl-dev libzip-dev libssl-dev libfmt-dev libicu-dev
  xvfb xauth x11-apps imagemagick fonts-dejavu-core
  xfoil python3 python3-ezdxf admesh hyperfine zip unzip sqlite3 locales
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
