# Shared by ./run and ./test: installs what is missing, and builds.

install_missing_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system: install the equivalents of packages.txt yourself." >&2
        return
    fi
    local package missing=() sudo=()
    for package in $(sed 's/#.*//' packages.txt); do
        dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build FOLDER TARGET [CMAKE OPTION...]
build() {
    local folder=$1 target=$2
    shift 2
    [[ -z ${CI:-} ]] || set -- "$@" -DDREVOLT_WERROR=ON
    if [[ ! -f $folder/build.ninja ]] || (($#)); then
        cmake -S . -B "$folder" -G Ninja --log-level=WARNING "$@" >&2
    fi
    cmake --build "$folder" --target "$target" --parallel "${JOBS:-$(nproc)}" >&2
}
