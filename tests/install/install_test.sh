#!/usr/bin/env bash
# Installs the build and checks what lands where: the program, a desktop entry that names it by
# its full final path and that desktop-file-validate accepts without a remark, and the icon the
# build drew in the six theme sizes, and nothing else; into a scratch prefix, a prefix with
# characters that need quoting, and a staged install (DESTDIR); an existing hicolor icon cache
# is brought up to date, except in a staged install.
#   install_test.sh BUILD_DIRECTORY
set -uo pipefail

BUILD=$1
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
SIZES="16 32 48 64 128 256"
ENTRY=share/applications/tazeli4singleshaft.desktop
THEME=share/icons/hicolor

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate missing (Debian: desktop-file-utils)"
command -v gtk-update-icon-cache >/dev/null || fail "gtk-update-icon-cache missing (Debian: gtk-update-icon-cache)"

install_into() { # prefix, with DESTDIR from the caller's environment
  cmake --install "$BUILD" --prefix "$1" >"$SCRATCH/install.log" 2>&1 || fail "cmake --install failed: $(cat "$SCRATCH/install.log")"
}

# Files under ROOT (the prefix as seen on disk), the program, the entry's keys and the icons.
# ROOT, the prefix the entry must name, and the Exec value expected.
check_installed() {
  local root=$1 prefix=$2 exec=$3
  local expected="bin/TazelI4SingleShaft
$ENTRY" size
  for size in $SIZES; do expected+=$'\n'"$THEME/${size}x${size}/apps/tazeli4singleshaft.png"; done
  expected=$(sort <<<"$expected")
  local installed
  installed=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
  [ "$installed" = "$expected" ] || fail "under $root the installed files differ from the expected ones:
$installed"
  [ -x "$root/bin/TazelI4SingleShaft" ] || fail "the program is not executable"

  local entry=$root/$ENTRY remarks line
  remarks=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the entry: $remarks"
  [ -z "$remarks" ] || fail "desktop-file-validate remarks: $remarks"
  for line in "TryExec=$prefix/bin/TazelI4SingleShaft" "Exec=$exec" 'Icon=tazeli4singleshaft' 'Name=TazelI4SingleShaft'; do
    grep -qxF -- "$line" "$entry" || fail "the entry lacks $line; it has: $(grep -i exec "$entry")"
  done

  # Each PNG is the one the build drew for its size: the PNG header's width and height, and
  # the same bytes as the build's own file (whose pixels the icon's unit tests check).
  local png header dims
  for size in $SIZES; do
    png=$root/$THEME/${size}x${size}/apps/tazeli4singleshaft.png
    header=$(od -An -tx1 -j0 -N24 "$png" | tr -d ' \n')
    [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
    printf -v dims '%08x%08x' "$size" "$size"
    [ "${header:32:16}" = "$dims" ] || fail "$png is not ${size}x${size}"
    cmp -s "$png" "$BUILD/frames/icon-${size}.png" || fail "$png is not the build's ${size}x${size} icon"
  done
}

# A plain prefix.
prefix=$SCRATCH/plain
install_into "$prefix"
check_installed "$prefix" "$prefix" "$prefix/bin/TazelI4SingleShaft"

# A prefix with a blank, a dollar and a percent sign: Exec quotes and escapes the path.
prefix="$SCRATCH/odd dir\$HOME%"
install_into "$prefix"
check_installed "$prefix" "$prefix" "\"$SCRATCH/odd dir\\\\\$HOME%%/bin/TazelI4SingleShaft\""

# Staged: the files land under DESTDIR, the entry names the final prefix, and nothing is
# written to the final prefix itself.
final=$SCRATCH/final
DESTDIR=$SCRATCH/stage install_into "$final"
[ -e "$final" ] && fail "a staged install wrote to its final prefix"
check_installed "$SCRATCH/stage$final" "$final" "$final/bin/TazelI4SingleShaft"

# A prefix whose theme already has an icon cache: afterwards the cache knows the icon. In a
# staged install the stage's cache stays as it was.
seed_cache() { # theme directory
  mkdir -p "$1/16x16/apps"
  cp "$BUILD/frames/icon-16.png" "$1/16x16/apps/another-program.png"
  gtk-update-icon-cache --quiet --force --ignore-theme-index "$1" || fail "cannot make a test icon cache"
}
prefix=$SCRATCH/cached
seed_cache "$prefix/$THEME"
install_into "$prefix"
grep -q tazeli4singleshaft "$prefix/$THEME/icon-theme.cache" || fail "the icon cache was not updated"
gtk-update-icon-cache --validate "$prefix/$THEME" || fail "the updated icon cache is not valid"

final=$SCRATCH/cached-final
seed_cache "$SCRATCH/cached-stage$final/$THEME"
before=$(cksum <"$SCRATCH/cached-stage$final/$THEME/icon-theme.cache")
DESTDIR=$SCRATCH/cached-stage install_into "$final"
[ "$(cksum <"$SCRATCH/cached-stage$final/$THEME/icon-theme.cache")" = "$before" ] || fail "a staged install updated the icon cache"

echo "install into a prefix, an odd prefix, a stage and a theme with a cache: all in place"
