#!/bin/sh
# Installs the build under a scratch prefix, checks the layout, and starts the program through
# its launcher: it must keep running with the data folder as its current directory.
# install_test.sh BUILD_DIR SCRATCH_DIR
set -eu
build=$1 prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/kalvo lib/kalvo/kalvo share/kalvo/Files/myKeyboard \
    share/kalvo/Files/course/pl-common.txt share/kalvo/Files/course/LICENSE-word-lists.txt \
    share/applications/org.example.Kalvo.desktop share/metainfo/org.example.Kalvo.metainfo.xml \
    share/icons/hicolor/16x16/apps/kalvo.png share/icons/hicolor/64x64/apps/kalvo.png \
    share/man/man1/kalvo.1.gz share/doc/kalvo/copyright share/doc/kalvo/README.md; do
    [ -e "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
done
[ -x "$prefix/bin/kalvo" ] || { echo "launcher not executable"; exit 1; }
# The links of the Debian package belong to the package only.
[ ! -L "$prefix/share/kalvo/Files/polDict" ] || { echo "package link in a plain install"; exit 1; }

# Started from elsewhere, through a symbolic link, as a menu or a PATH entry may do.
ln -s "$prefix/bin/kalvo" "$prefix/kalvo-link"
mkdir -m 700 "$prefix/runtime"
cd /
XDG_RUNTIME_DIR="$prefix/runtime" "$prefix/kalvo-link" &
pid=$!
sleep 3
status=0
if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program ended at once"
    status=1
else
    cwd=$(readlink "/proc/$pid/cwd")
    exe=$(readlink "/proc/$pid/exe")
    [ "$cwd" = "$(readlink -f "$prefix/share/kalvo")" ] || { echo "current directory: $cwd"; status=1; }
    [ "$exe" = "$(readlink -f "$prefix/lib/kalvo/kalvo")" ] || { echo "program: $exe"; status=1; }
    kill "$pid"
    wait "$pid" 2>/dev/null || true
fi
rm -rf "$prefix"
exit "$status"
