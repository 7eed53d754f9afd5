# Shared by the README commands: install what is missing, configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-serialport-dev libqt6sql6-sqlite libqt6sql6-odbc unixodbc
          tdsodbc libsqlite3-dev libsqliteodbc sqlite3 xvfb xauth imagemagick poppler-utils fonts-dejavu-core
          libgl1-mesa-dev ccache nodejs
          clang lld libclang-rt-14-dev) # the fuzz targets: clang, its linker, libFuzzer and the sanitizers

install_missing_packages() {
    local missing=() sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
    # The T-SQL grammar that checks the statements sent to SQL Server comes from the npm registry.
    command -v npm >/dev/null || DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq npm
    [ "$ROOT/tests/tsql/node_modules/.package-lock.json" -nt "$ROOT/tests/tsql/package-lock.json" ] ||
        (cd "$ROOT/tests/tsql" && npm ci --no-audit --no-fund --loglevel=error)
}

configure() { # build-dir build-type [extra cmake args]
    local dir="$1" type="$2"
    shift 2
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
}

build() { # build-dir build-type [extra cmake args]
    configure "$@"
    cmake --build "$1" -j "$(nproc)"
}
