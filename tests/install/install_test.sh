#!/usr/bin/env bash
# Installs the build and checks what lands where: the program, a desktop entry that names it by
# its full final path and that desktop-file-validate accepts without a remark, and the icon the
# build drew in the six theme sizes, and nothing else, each listed in install_manifest.txt; into
# a scratch prefix, a prefix with characters that need quoting, a relative prefix, and a staged
# install (DESTDIR); a prefix the entry cannot name stops the install with nothing installed; an
# existing hicolor icon cache is brought up to date, except in a staged install.
# With --read-only, instead: an install from source and build trees nobody may write.
#   install_test.sh BUILD_DIRECTORY [--read-only SOURCE_DIRECTORY]
set -uo pipefail

BUILD=$1
MODE=${2-}
SOURCE=${3-}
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
  cmake --install "$BUILD" --prefix "$1" >"$SCRATCH/install.log" 2>&1 </dev/null || fail "cmake --install failed: $(cat "$SCRATCH/install.log")"
}

# Files under ROOT (the prefix as seen on disk), the manifest, the program, the entry's keys and
# the icons. ROOT, the prefix the entry must name, the Exec value expected, and the manifest
# (the build's own unless given).
check_installed() {
  local root=$1 prefix=$2 exec=$3 manifest=${4:-$BUILD/install_manifest.txt}
  local expected="bin/TazelI4SingleShaft
$ENTRY" size
  for size in $SIZES; do expected+=$'\n'"$THEME/${size}x${size}/apps/tazeli4singleshaft.png"; done
  expected=$(sort <<<"$expected")
  local installed
  installed=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
  [ "$installed" = "$expected" ] || fail "under $root the installed files differ from the expected ones:
$installed"
  [ -x "$root/bin/TazelI4SingleShaft" ] || fail "the program is not executable"

  # The manifest names each file by its final path, as uninstall scripts and packagers read it.
  local listed file wanted=""
  listed=$(sort "$manifest")
  while read -r file; do wanted+="$prefix/$file"$'\n'; done <<<"$expected"
  [ "$listed" = "${wanted%$'\n'}" ] || fail "$manifest does not list the installed files:
$listed"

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

if [ "$MODE" = --read-only ]; then
  # The trees are made read-only in a mount namespace of this test's own, so that root too gets
  # EROFS; file modes would not stop root. CMake itself writes install_manifest.txt into the
  # build tree as the last step of any install; that one file gets a writable stand-in.
  namespace=(unshare --mount --propagation private)
  [ "$(id -u)" -eq 0 ] || namespace=(unshare --map-root-user --mount --propagation private)
  if ! "${namespace[@]}" sh -c 'mount --bind -o ro "$1" "$1" && ! touch "$1/.read-only-probe" 2>/dev/null' _ "$BUILD"; then
    rm -f "$BUILD/.read-only-probe"
    echo "SKIP: cannot make the build tree read-only here (needs root or user namespaces)"
    exit 77
  fi
  [ -e "$BUILD/install_manifest.txt" ] || touch "$BUILD/install_manifest.txt" || fail "cannot make the manifest's mount point"
  : >"$SCRATCH/manifest"
  prefix=$SCRATCH/read-only
  "${namespace[@]}" sh -c 'mount --bind -o ro "$1" "$1" && mount --bind -o ro "$2" "$2" \
      && mount --bind "$3" "$2/install_manifest.txt" && cmake --install "$2" --prefix "$4"' \
    _ "$SOURCE" "$BUILD" "$SCRATCH/manifest" "$prefix" >"$SCRATCH/install.log" 2>&1 \
    || fail "cmake --install from read-only trees failed: $(cat "$SCRATCH/install.log")"
  check_installed "$prefix" "$prefix" "$prefix/bin/TazelI4SingleShaft" "$SCRATCH/manifest"
  echo "install from read-only source and build trees: all in place"
  exit 0
fi

# Prefixes the entry can name: DIRECTORY to run `cmake --install` in, the prefix given, the
# prefix the entry must name, and the Exec value expected. A blank, a dollar and a percent sign
# make Exec quote and escape the path; a relative prefix lands under the working directory,
# where the entry must name it.
mkdir "$SCRATCH/cwd"
while IFS='|' read -r dir given prefix exec; do
  (cd "$dir" && install_into "$given") || exit 1
  check_installed "$prefix" "$prefix" "$exec"
done <<EOF
$SCRATCH|$SCRATCH/plain|$SCRATCH/plain|$SCRATCH/plain/bin/TazelI4SingleShaft
$SCRATCH|$SCRATCH/odd dir\$HOME%|$SCRATCH/odd dir\$HOME%|"$SCRATCH/odd dir\\\\\$HOME%%/bin/TazelI4SingleShaft"
$SCRATCH/cwd|rel/p|$SCRATCH/cwd/rel/p|$SCRATCH/cwd/rel/p/bin/TazelI4SingleShaft
EOF

# Prefixes the entry cannot name, each CHARACTER|AS SHOWN|WHY: the install stops before anything
# lands, and says which path and why (the path shown with the character escaped).
for case in $'\t|\\t|a tab' $'\n|\\n|a newline' $'\033|\\x1B|the control character \\x1B'; do
  char=${case%%|*} why=${case##*|} shown=${case#*|}
  shown=${shown%%|*}
  prefix=$SCRATCH/bad${char}dir
  cmake --install "$BUILD" --prefix "$prefix" >"$SCRATCH/install.log" 2>&1 </dev/null && fail "an install into a prefix with $why succeeded"
  message=$(tr -s ' \n' ' ' <"$SCRATCH/install.log")
  [[ $message == *"\"$SCRATCH/bad${shown}dir/bin/TazelI4SingleShaft\": the path contains $why."* ]] \
    || fail "the failed install with $why does not say which path and why: $(cat "$SCRATCH/install.log")"
  [ -e "$prefix" ] && fail "the failed install with $why left files: $(find "$prefix")"
done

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

echo "install into a prefix, an odd prefix, a relative prefix, a stage and a theme with a cache: all in place; prefixes with control characters refused"
