#!/usr/bin/env bash
# Checks the installed forms of zunak from a release build folder:
# `cmake --install` lays out bin, man and doc; the manual pages render
# without a warning; the Debian package, built with the prefix /usr,
# installs a zunak that runs from PATH and looks for /etc/zunak.cfg (this
# part needs root and dpkg, as in CI, and reconfigures the build folder
# with that prefix).
#   tests/package/check-install.sh [build folder]    (default build/release)
set -euo pipefail
build=$(cd "${1:-build/release}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
for file in bin/zunak share/man/man1/zunak.1 share/man/man5/zunak.cfg.5 share/doc/zunak/README.md share/doc/zunak/copyright \
            share/doc/zunak/Squish.Cfg.example share/doc/zunak/zunak.cfg.example; do
  [ -f "$prefix/$file" ] || { echo "cmake --install left out $file"; exit 1; }
done
echo "cmake --install: bin, man page and doc files in place"

# The copyright file: the holder and year of LICENSE, and its licence text
# whole, as the License paragraph holds it (indented, "." for an empty line).
check_copyright() {
  local copyright=$1 licence_text
  licence_text=$(sed '1,/^Copyright /d' "$source_dir/LICENSE" | sed '1{/^$/d}')
  grep -qx "Copyright: ${copyright_holder}" "$copyright" && grep -qx 'License: Expat' "$copyright" &&
    [ "$(sed -n 's/^ \.$//p; s/^ \(.\)/\1/p' "$copyright")" = "$licence_text" ] || {
    echo "$copyright does not hold the licence of LICENSE:"; cat "$copyright"; exit 1; }
}
copyright_holder=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
[ "$copyright_holder" = "2026 The zunak developers" ] && grep -qx 'MIT License' "$source_dir/LICENSE" || {
  echo "LICENSE is not the MIT licence of the zunak developers"; exit 1; }
check_copyright "$prefix/share/doc/zunak/copyright"
echo "the copyright file holds the MIT licence of LICENSE"

for page in zunak.1 zunak.cfg.5; do
  warnings=$(groff -t -ww -man -Tutf8 "$build/$page" 2>&1 > /dev/null)
  [ -z "$warnings" ] || { echo "the manual page $page renders with warnings:"; echo "$warnings"; exit 1; }
  echo "$page renders without warnings"
done

if [ "$(id -u)" != 0 ] || ! command -v dpkg > /dev/null; then
  echo "not root or no dpkg: the Debian package is not checked"
  exit 0
fi
cmake -DCMAKE_INSTALL_PREFIX=/usr "$build" > /dev/null
cmake --build "$build" --target zunak > /dev/null
(cd "$build" && cpack -G DEB > /dev/null)
package=$(ls "$build"/zunak_*.deb)
dpkg -i "$package" > /dev/null
trap 'dpkg -r zunak > /dev/null; rm -rf "$prefix"' EXIT
work=$(mktemp -d)
set +e
(cd "$work" && printf 'Address 1:1/1\nEchoArea FIDO.TEST p\n' > Squish.Cfg && zunak Squish.Cfg Med.Fld > out.txt)
status=$?
set -e
grep -q '^FIDO.TEST$' "$work/out.txt" && [ "$status" = 1 ] && [ -s "$work/Med.Fld" ] || {
  echo "the packaged zunak did not run from PATH (status $status)"; cat "$work/out.txt"; exit 1; }
[ "$(command -v zunak)" = /usr/bin/zunak ] && [ -f /usr/share/man/man1/zunak.1 ] &&
  [ -f /usr/share/man/man5/zunak.cfg.5 ] || { echo "the package put zunak or its manual pages elsewhere"; exit 1; }
zunak --help | grep -q '^system-wide file /etc/zunak.cfg\.$' || {
  echo "the packaged zunak does not look for /etc/zunak.cfg:"; zunak --help; exit 1; }
dpkg -L zunak | grep -qx /usr/share/doc/zunak/copyright || { echo "the package has no copyright file"; exit 1; }
check_copyright /usr/share/doc/zunak/copyright
rm -rf "$work"
echo "the Debian package installs a zunak that runs from PATH"
