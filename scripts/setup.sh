#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
# Runs apt-get only for what is missing; as root directly, otherwise through sudo.
# Packages are installed without their recommendations, so everything needed at
# run time is named here too: ca-certificates gives the TLS clients their
# default trust store (/etc/ssl/certs/ca-certificates.crt). clang and its
# runtime libraries build the libFuzzer targets (libFuzzer and the sanitizers).
# libssl-dev brings libssl3, whose ossl-modules/legacy.so holds the single DES
# of the enciphered text files (OpenSSL 3 keeps it in the legacy provider).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  liblua5.1-0-dev lua-cjson-dev
  zlib1g-dev libzip-dev libcurl4-openssl-dev libssl-dev libasio-dev
  nlohmann-json3-dev libpugixml-dev libcpp-httplib-dev
  librecast-dev libmimalloc-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  ca-certificates
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: not root and no sudo; install these packages: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
