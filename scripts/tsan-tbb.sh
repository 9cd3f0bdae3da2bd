#!/usr/bin/env bash
# Builds oneTBB with ThreadSanitizer into build-tsan-tbb/install, from Debian's source of the very
# version that libtbb-dev installs, for the tsan preset. Debian's libtbb is not instrumented, so
# the detector would not see the order oneTBB gives the pipeline's stages (its task hand-offs are
# atomics inside the library); built with the sanitizer, they are checked like our own code and
# the tests need no suppression. Does nothing when that version is already built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

dir="$PWD/build-tsan-tbb"
source_package=$(dpkg-query -W -f='${source:Package}' libtbb-dev)
version=$(dpkg-query -W -f='${Version}' libtbb-dev)
if [ -f "$dir/install/lib/cmake/TBB/TBBConfig.cmake" ] && [ "$(cat "$dir/version" 2>/dev/null)" = "$source_package $version" ]; then
  exit 0
fi
rm -rf "$dir"
mkdir -p "$dir/apt/lists/partial" "$dir/apt/sources.list.d" "$dir/download"

# The source archives of the machine's own Debian sources, in a private apt state: the system's
# configuration and package lists stay as they are.
: >"$dir/apt/sources.list"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$dir/apt/sources.list"
done
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$dir/apt/sources.list.d/$(basename "$file")"
done
apt_private=(-o "Dir::Etc::SourceList=$dir/apt/sources.list" -o "Dir::Etc::SourceParts=$dir/apt/sources.list.d"
             -o "Dir::State::Lists=$dir/apt/lists" -o "Dir::Cache=$dir/apt/cache")
mkdir -p "$dir/apt/cache/archives/partial"
apt-get "${apt_private[@]}" -qq update
(cd "$dir/download" && apt-get "${apt_private[@]}" -qq source --download-only "$source_package=$version" 2>&1 \
  | grep -v "couldn't be accessed by user '_apt'" || true)
dsc=$(ls "$dir"/download/*.dsc 2>/dev/null) || { echo "tsan-tbb: the source of $source_package $version could not be downloaded" >&2; exit 1; }
dpkg-source --no-check -x "$dsc" "$dir/source" >/dev/null

cmake -S "$dir/source" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTBB_SANITIZE=thread \
      -DTBB_TEST=OFF -DTBB_EXAMPLES=OFF -DTBBMALLOC_BUILD=OFF -DTBB_STRICT=OFF \
      -DCMAKE_INSTALL_PREFIX="$dir/install" >/dev/null
cmake --build "$dir/build" -j "$(nproc)" >/dev/null
cmake --install "$dir/build" >/dev/null
echo "$source_package $version" >"$dir/version"
echo "tsan-tbb: $source_package $version built with ThreadSanitizer in $dir/install"
