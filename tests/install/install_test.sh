#!/usr/bin/env bash
# The installed program: install_test.sh BUILD PREFIX GUI(ON|OFF) STEP
#   install     cmake --install BUILD --prefix PREFIX, and the layout it gives
#   desktop     the desktop entry passes desktop-file-validate and names what is installed
#   metainfo    the AppStream metadata passes appstreamcli validate --no-net
#   mime        character files are of Korvath's type, by name and by content, and open with Korvath
#   manpages    the manual pages format without a warning and name every command and option
#   run         the installed korvath-cli works from an empty home and working folder
#   completion  the bash completion offers the commands, options and game data names
set -euo pipefail
build=$1 prefix=$2 gui=$3 step=$4
id=io.github.korvath.Korvath
cli=$prefix/bin/korvath-cli

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/korvath-install-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/work"
# A new player: an empty home, an empty working folder, the installed programs first.
as_player() {
  (cd "$scratch/work" && env -u XDG_DATA_HOME HOME="$scratch/home" PATH="$prefix/bin:$PATH" "$@")
}

# The commands of `korvath-cli --help` (the entries indented by two blanks), and
# the options named in one command's entry.
help_commands() { "$cli" --help | sed -n 's/^  \(-*[a-z][a-z-]*\).*/\1/p' | sort -u; }
help_options() { "$cli" --help | grep "^  $1 " | grep -o -- '--[a-z][a-z-]*' | sort -u; }
# A manual page as plain text.
man_text() { groff -t -man -rLL=300n -rHY=0 -Tascii -P-c -P-b -P-u -P-o "$1" 2>/dev/null; }

case $step in
  install)
    rm -rf "$prefix"
    cmake --install "$build" --prefix "$prefix" >/dev/null
    files=(bin/korvath-cli share/man/man6/korvath-cli.6 share/bash-completion/completions/korvath-cli)
    if [ "$gui" = ON ]; then
      files+=(bin/korvath share/man/man6/korvath.6 "share/applications/$id.desktop"
              "share/metainfo/$id.metainfo.xml" "share/icons/hicolor/scalable/apps/$id.svg"
              "share/mime/packages/$id.xml" "share/icons/hicolor/scalable/mimetypes/application-x-korvath-character.svg")
      for size in 16 24 32 48 64 128 256; do
        png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
        [ -f "$png" ] || fail "missing $png"
        # The PNG header's width and height, big-endian, at bytes 16 to 23.
        dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
        [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
      done
    fi
    for f in "${files[@]}"; do [ -f "$prefix/$f" ] || fail "missing $prefix/$f"; done
    [ -x "$cli" ] || fail "$cli is not a program"
    diff -r "$(dirname "$0")/../../gamedata" "$prefix/share/korvath/gamedata" || fail "the game data differs"
    ;;

  desktop)
    entry=$prefix/share/applications/$id.desktop
    desktop-file-validate "$entry" || fail "desktop-file-validate: $entry"
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not installed"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ "$icon" = "$id" ] || fail "Icon=$icon"
    ;;

  metainfo)
    metainfo=$prefix/share/metainfo/$id.metainfo.xml
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate: $metainfo"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "launchable"
    grep -q "<release version=\"$("$cli" --version | cut -d' ' -f2)\"" "$metainfo" || fail "release version"
    ;;

  manpages)
    pages=("$prefix/share/man/man6/korvath-cli.6")
    [ "$gui" = ON ] && pages+=("$prefix/share/man/man6/korvath.6")
    for page in "${pages[@]}"; do
      warnings=$(groff -t -man -z -ww "$page" 2>&1)
      [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
      if command -v man >/dev/null; then
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man warns about $page: $warnings"
      fi
    done
    text=$(man_text "$prefix/share/man/man6/korvath-cli.6")
    for command in $(help_commands); do
      grep -q -- "$command" <<<"$text" || fail "korvath-cli.6 does not describe $command"
      for option in $(help_options "$command"); do
        grep -q -- "$option" <<<"$text" || fail "korvath-cli.6 does not describe $command $option"
      done
    done
    if [ "$gui" = ON ]; then
      text=$(man_text "$prefix/share/man/man6/korvath.6")
      for option in $("$prefix/bin/korvath" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        grep -q -- "$option" <<<"$text" || fail "korvath.6 does not describe $option"
      done
      # Its FILES name what this prefix holds.
      for file in bin/korvath share/korvath/gamedata "share/applications/$id.desktop" "share/mime/packages/$id.xml"; do
        grep -qF -- "$prefix/$file" <<<"$text" || fail "korvath.6 does not name $prefix/$file"
      done
    fi
    ;;

  run)
    out=$(as_player korvath-cli check) || fail "check: $out"
    grep -q '^races: [1-9]' <<<"$out" || fail "check: $out"
    player=$scratch/home/.local/share/korvath
    diff -r "$prefix/share/korvath/gamedata" "$player" || fail "the player's folder is not the installed data"
    race=$(as_player korvath-cli list races | head -n1)
    [ -n "$race" ] || fail "list races gave nothing"
    sheet=$(as_player korvath-cli character --race "$race" --seed 1) || fail "character: $sheet"
    grep -q "$race" <<<"$sheet" || fail "the sheet does not name $race"
    [ -z "$(ls -A "$scratch/work")" ] || fail "files left in the working folder: $(ls -A "$scratch/work")"
    ;;

  completion)
    completion=$prefix/share/bash-completion/completions/korvath-cli
    # complete WORD...: what the completion offers for the last word, one a line, sorted.
    complete_words() {
      as_player bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
                         _korvath_cli; printf "%s\n" "${COMPREPLY[@]}" | sort' bash "$completion" "$@"
    }
    expect() {
      local got
      got=$(complete_words "${@:2}")
      [ "$got" = "$(sort <<<"$1")" ] || fail "completing '${*:2}' gave '$got', not '$1'"
    }
    expect "$(help_commands)" korvath-cli ""
    expect "check
character" korvath-cli ch
    expect "$(as_player korvath-cli list races; echo any)" korvath-cli character --race ""
    expect "$(as_player korvath-cli list races)" korvath-cli odds --race ""
    expect "Pit\\ Fighter" korvath-cli character --seed 2 --class Pi
    expect "any-eligible" korvath-cli character --race any --class an
    expect "Human
Ketari
any" korvath-cli character --data "$(dirname "$0")/../fixtures/data-minimal" --race ""
    expect "Scout" korvath-cli character --race Ketari "$(dirname "$0")/../fixtures/data-minimal" --class S
    expect "races
classes
alignments
--help" korvath-cli list ""
    # Every option of a command's help entry is offered after that command
    # (after the list's kind for list).
    for command in $(help_commands); do
      case $command in --*) continue ;; list) words=(list races) ;; *) words=("$command") ;; esac
      for option in $(help_options "$command"); do
        grep -qx -- "$option" <<<"$(complete_words korvath-cli "${words[@]}" --)" ||
          fail "completing '${words[*]} --' does not offer $option"
      done
    done
    ;;

  mime)
    type=application/x-korvath-character
    entry=$prefix/share/applications/$id.desktop
    grep -qx "MimeType=$type;" "$entry" || fail "the desktop entry does not take $type"
    grep -q '^Exec=korvath %f$' "$entry" || fail "the desktop entry does not pass the file"
    # What a distribution's packaging triggers do, here in a copy of the prefix.
    share=$scratch/share
    cp -r "$prefix/share" "$share"
    update-mime-database "$share/mime" || fail "update-mime-database"
    update-desktop-database "$share/applications" || fail "update-desktop-database"
    printf '{\n  "format": "korvath-character",\n  "version": 1\n}\n' >"$scratch/veil.korvath"
    cp "$scratch/veil.korvath" "$scratch/renamed"
    echo '{"format": "something else"}' >"$scratch/other"
    # xdg-mime asks GIO, which reads the MIME database of XDG_DATA_DIRS.
    query() {
      env XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$scratch/home/.local/share" \
        HOME="$scratch/home" xdg-mime query "$@"
    }
    for file in veil.korvath renamed; do
      got=$(query filetype "$scratch/$file") || fail "xdg-mime query filetype $file"
      [ "$got" = "$type" ] || fail "$file is $got, not $type"
    done
    got=$(query filetype "$scratch/other")
    [ "$got" != "$type" ] || fail "a JSON file of another format is taken for a character"
    got=$(query default "$type") || fail "xdg-mime query default"
    [ "$got" = "$id.desktop" ] || fail "$type opens with '$got', not $id.desktop"
    ;;

  *) fail "unknown step $step" ;;
esac
