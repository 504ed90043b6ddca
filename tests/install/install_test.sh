#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands there: the program, a desktop
# entry that desktop-file-validate accepts without a remark, and the icon the build drew in
# the two theme sizes, and nothing else.
#   install_test.sh BUILD_DIRECTORY
set -uo pipefail

BUILD=$1
PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate missing (Debian: desktop-file-utils)"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"

expected="bin/TazelI4SingleShaft
share/applications/tazeli4singleshaft.desktop
share/icons/hicolor/16x16/apps/tazeli4singleshaft.png
share/icons/hicolor/32x32/apps/tazeli4singleshaft.png"
installed=$(cd "$PREFIX" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] || fail "installed files differ from the expected ones:
$installed"

[ -x "$PREFIX/bin/TazelI4SingleShaft" ] || fail "the program is not executable"

entry=$PREFIX/share/applications/tazeli4singleshaft.desktop
remarks=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the entry: $remarks"
[ -z "$remarks" ] || fail "desktop-file-validate remarks: $remarks"
for line in 'Exec=TazelI4SingleShaft' 'Icon=tazeli4singleshaft' 'Name=TazelI4SingleShaft'; do
  grep -qx "$line" "$entry" || fail "the entry lacks $line"
done

# Each PNG is the one the build drew for its size: the PNG header's width and height, and the
# same bytes as the build's own file (whose pixels the icon's unit tests check).
for size in 16 32; do
  png=$PREFIX/share/icons/hicolor/${size}x${size}/apps/tazeli4singleshaft.png
  header=$(od -An -tx1 -j0 -N24 "$png" | tr -d ' \n')
  [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  printf -v dims '%08x%08x' "$size" "$size"
  [ "${header:32:16}" = "$dims" ] || fail "$png is not ${size}x${size}"
  cmp -s "$png" "$BUILD/frames/icon-${size}x${size}-16.png" || fail "$png is not the build's ${size}x${size} icon"
done
echo "install into a scratch prefix: all in place"
