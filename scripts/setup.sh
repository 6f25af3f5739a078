# Shared by scripts/play and scripts/test: installs the Debian packages the build needs, if missing.
# Source it; it defines `gloop_setup`.

GLOOP_PACKAGES=(
  git ca-certificates build-essential g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev libsqlite3-dev libcurl4-openssl-dev
  libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libstb-dev fonts-comfortaa
  xvfb libx11-dev
)

gloop_missing_packages() {
  local missing=()
  for p in "${GLOOP_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

gloop_setup() {
  local missing
  missing=$(gloop_missing_packages)
  [ -z "$missing" ] && return 0
  echo "gloop: installing Debian packages: $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "gloop: need root or sudo to install: $missing" >&2; return 1; }
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq || return 1
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing || return 1
}

gloop_jobs() { nproc 2>/dev/null || echo 2; }
