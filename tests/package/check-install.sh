#!/usr/bin/env bash
# Checks the installed and packaged forms of zunak from a release build
# folder: `cmake --install` lays out bin, man and doc; the manual pages
# render without a warning, in their POSIX and their Windows form; the
# standalone tarball holds its files under one folder and its static
# program runs the example; the source package holds exactly the tracked
# files and builds as it is; the Debian package, made by the deb preset in
# its own folder, passes lintian with no error or warning and installs a
# hardened zunak that runs from PATH and looks for /etc/zunak.cfg (this
# part needs root, dpkg and lintian, as in CI).
#   tests/package/check-install.sh [build folder]    (default build/release)
set -euo pipefail
build=$(cd "${1:-build/release}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^project(zunak VERSION \([^ ]*\) .*/\1/p' "$source_dir/CMakeLists.txt")

prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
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

# Both forms of each page: the manual page itself, and the text of the
# Windows zip (the register windows set), whose examples are those of the
# Command Prompt alone.
for page in zunak.1 zunak.cfg.5; do
  for form in "" -rwindows=1; do
    warnings=$(groff -t -ww $form -man -Tutf8 "$build/$page" 2>&1 > /dev/null)
    [ -z "$warnings" ] || { echo "the manual page $page ($form) renders with warnings:"; echo "$warnings"; exit 1; }
  done
  echo "$page renders without warnings"
done
posix_examples=$(groff -t -man -Tascii -P-cbou "$build/zunak.1" 2> /dev/null)
windows_examples=$(groff -t -man -rwindows=1 -Tascii -P-cbou "$build/zunak.1" 2> /dev/null)
grep -q 'zunak --check /fido/squish.cfg' <<< "$posix_examples" && grep -q 'case \$? in' <<< "$posix_examples" || {
  echo "zunak(1) lost its POSIX examples"; exit 1; }
grep -q 'zunak --check C:\\FIDO\\SQUISH\\SQUISH.CFG' <<< "$windows_examples" &&
  ! grep -q '/fido/\|| column\|| sed\|awk -F' <<< "$windows_examples" || {
  echo "zunak(1) for Windows shows no Windows examples, or POSIX ones"; exit 1; }
echo "zunak(1) shows POSIX examples, and for Windows those of the Command Prompt"

# Runs zunak on a copy of the example and checks that the run added folders
# and kept the old list as the backup; the example's status is 2, as it
# holds two faulty lines on purpose. <zunak> <example folder>
run_example() {
  local zunak=$1 example=$2 run="$work/example-run" status
  rm -rf "$run"
  cp -r "$example" "$run"
  set +e
  (cd "$run" && "$zunak" Squish.Cfg Med.Fld > out.txt 2> err.txt)
  status=$?
  set -e
  [ "$status" = 2 ] && [ -s "$run/Med.bak" ] && cmp -s "$example/Med.Fld" "$run/Med.bak" &&
    [ "$(stat -c %s "$run/Med.Fld")" -gt "$(stat -c %s "$run/Med.bak")" ] || {
    echo "$zunak on the example in $example: status $status"; cat "$run/out.txt" "$run/err.txt"; exit 1; }
}

# The standalone tarball: one folder, exactly these files, a static program
# that runs the example.
(cd "$build" && cpack -G TGZ > /dev/null)
standalone=zunak-$version-linux-$(uname -m)
mkdir "$work/standalone"
tar -xzf "$build/$standalone.tar.gz" -C "$work/standalone"
expected="LICENSE NEWS.md README.md examples/AREAS.BBS examples/Local.Cfg examples/Med.Fld examples/Squish.Cfg
examples/fidoconfig/areas examples/fidoconfig/config examples/fidoconfig/zunak.cfg
examples/linux/areas.bbs examples/linux/echoes.cfg examples/linux/squish.cfg examples/linux/zunak.cfg examples/zunak.cfg
zunak zunak.1 zunak.cfg.5 zunak.cfg.example"
found=$(cd "$work/standalone" && find . -type f | sed 's|^\./||' | sort)
[ "$found" = "$(tr ' ' '\n' <<< "$expected" | sed "s|^|$standalone/|" | sort)" ] || {
  echo "$standalone.tar.gz holds:"; echo "$found"; exit 1; }
file "$work/standalone/$standalone/zunak" | grep -q 'statically linked' || {
  echo "the tarball's zunak is not statically linked"; exit 1; }
run_example "$work/standalone/$standalone/zunak" "$work/standalone/$standalone/examples"
echo "$standalone.tar.gz: its files under one folder, a static zunak that runs the example"

# The source package: the tracked files and nothing else (where the sources
# are a git checkout), and it configures and builds as it is.
(cd "$build" && cpack --config CPackSourceConfig.cmake > /dev/null)
mkdir "$work/source"
tar -xzf "$build/zunak-$version.tar.gz" -C "$work/source"
if git -C "$source_dir" rev-parse --git-dir > /dev/null 2>&1; then
  tracked=$(git -C "$source_dir" ls-files --cached --others --exclude-standard | sort)
  packed=$(cd "$work/source/zunak-$version" && find . -type f | sed 's|^\./||' | sort)
  [ "$packed" = "$tracked" ] || {
    echo "the source package differs from the checkout's files:"; diff <(echo "$tracked") <(echo "$packed"); exit 1; }
fi
cmake -S "$work/source/zunak-$version" -B "$work/source/build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$work/source/build" -j 4 --target zunak > /dev/null
"$work/source/build/zunak" --version | grep -q "^zunak v$version " || { echo "the source package's zunak does not run"; exit 1; }
echo "zunak-$version.tar.gz: the checkout's files, and it configures and builds"

if [ "$(id -u)" != 0 ] || ! command -v dpkg > /dev/null || ! command -v lintian > /dev/null; then
  echo "not root, or no dpkg or lintian: the Debian package is not checked"
  exit 0
fi
(cd "$source_dir" && cmake --workflow --preset deb > "$work/deb-build.txt" 2>&1) || {
  cat "$work/deb-build.txt"; exit 1; }
! grep -i 'warning:' "$work/deb-build.txt" || { echo "the deb preset's build has warnings"; exit 1; }
package=$(ls "$source_dir"/build/deb/zunak_*.deb)
lintian --profile debian --fail-on error,warning --display-level '>=warning' "$package" || {
  echo "lintian finds errors or warnings in $package"; exit 1; }
echo "lintian: no error or warning in $(basename "$package")"

# Hardened as Debian's build flags make it: position-independent, relocations
# read-only and bound at start, a stack protector, fortified functions.
mkdir "$work/deb"
dpkg-deb -x "$package" "$work/deb"
program="$work/deb/usr/bin/zunak"
readelf -d "$program" | grep -q 'FLAGS_1.*NOW.*PIE' && readelf -lW "$program" | grep -q GNU_RELRO &&
  readelf -d "$program" | grep -q 'NEEDED.*libc\.so' && nm -D "$program" | grep -q __stack_chk_fail &&
  nm -D "$program" | grep -q '_chk@' && ! readelf -SW "$program" | grep -q '\.comment\|\.symtab' || {
  echo "the packaged zunak is not a stripped, hardened, position-independent, dynamically linked program"; exit 1; }
zcat "$work/deb/usr/share/doc/zunak/changelog.gz" > "$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] || {
  echo "the package's changelog does not start with version $version:"; cat "$work/changelog"; exit 1; }
echo "the packaged zunak is hardened and its changelog tells of version $version"

dpkg -i "$package" > /dev/null
trap 'dpkg -r zunak > /dev/null; rm -rf "$prefix" "$work"' EXIT
mkdir "$work/run"
set +e
(cd "$work/run" && printf 'Address 1:1/1\nEchoArea FIDO.TEST p\n' > Squish.Cfg && zunak Squish.Cfg Med.Fld > out.txt)
status=$?
set -e
grep -q '^FIDO.TEST$' "$work/run/out.txt" && [ "$status" = 1 ] && [ -s "$work/run/Med.Fld" ] || {
  echo "the packaged zunak did not run from PATH (status $status)"; cat "$work/run/out.txt"; exit 1; }
run_example zunak /usr/share/doc/zunak/examples
[ "$(command -v zunak)" = /usr/bin/zunak ] && [ -f /usr/share/man/man1/zunak.1.gz ] &&
  [ -f /usr/share/man/man5/zunak.cfg.5.gz ] || { echo "the package put zunak or its manual pages elsewhere"; exit 1; }
zunak --help | grep -q '^system-wide file /etc/zunak.cfg\.$' || {
  echo "the packaged zunak does not look for /etc/zunak.cfg:"; zunak --help; exit 1; }
dpkg -L zunak | grep -qx /usr/share/doc/zunak/copyright || { echo "the package has no copyright file"; exit 1; }
check_copyright /usr/share/doc/zunak/copyright
echo "the Debian package installs a zunak that runs from PATH and its example"
