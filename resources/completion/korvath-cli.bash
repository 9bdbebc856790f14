# bash completion for korvath-cli: its commands and options, folders and files
# where they go (character files after sheet), and the race, class and
# alignment names of the game data in use, which korvath-cli itself lists
# (korvath-cli list ...).

# Adds to COMPREPLY the names of one list (races, classes, alignments) of the
# data folder $2 (empty: the one korvath-cli chooses) that begin with $3, and
# beside them the word $4, when given, that asks for a draw (once, should the
# data have a name like it).
_korvath_cli_names() {
  local kind=$1 folder=$2 typed=${3//\\/} word=${4-} name
  local -a from=() names=()
  [[ -n $folder ]] && from=(--data "$folder")
  mapfile -t names < <("${COMP_WORDS[0]}" list "$kind" "${from[@]}" 2>/dev/null)
  for name in "${names[@]}"; do
    [[ $name == "$word" ]] && word=""
    [[ $name == "$typed"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
  done
  [[ -n $word && $word == "$typed"* ]] && COMPREPLY+=("$word")
}

_korvath_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  if ((COMP_CWORD == 1)); then
    mapfile -t COMPREPLY < <(compgen -W "roll check character sheet list odds --help --version" -- "$cur")
    return 0
  fi

  local command=${COMP_WORDS[1]} options="" valued=""
  case $command in
    roll) options="--repeat --seed --dice --" valued="--repeat --seed" ;;
    check) options="--data" valued="--data" ;;
    character)
      options="--race --class --seed --count --names --until --tries --format --save --rtf --pdf --sheet --out --as --paper --force --data"
      valued="--race --class --seed --count --until --tries --format --save --rtf --pdf --sheet --out --as --paper --data" ;;
    sheet) options="--data --rtf --pdf --sheet --paper --force" valued="--data --rtf --pdf --sheet --paper" ;;
    list) options="--data" valued="--data" ;;
    odds) options="--format --race --stats --data --versus --" valued="--format --race --stats --data --versus" ;;
    *) return 0 ;;
  esac
  options+=" --help"

  # The data folder named so far, by --data or as the one plain argument.
  local folder="" word i plain=0
  for ((i = 2; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ " $valued " == *" $word "* ]]; then
      [[ $word == --data ]] && folder=${COMP_WORDS[i + 1]}
      ((i++))
    elif [[ $word != -* ]]; then
      ((plain++))
      # list's first plain word is the kind, sheet's the character file.
      [[ ($command != list && $command != sheet) || $plain -gt 1 ]] && folder=$word
    fi
  done
  folder=${folder/#\~/$HOME}

  case $prev in
    --race)
      # character draws the race of "any"; odds takes a race by its name only.
      if [[ $command == character ]]; then
        _korvath_cli_names races "$folder" "$cur" any
      else
        _korvath_cli_names races "$folder" "$cur"
      fi
      return 0 ;;
    --class) _korvath_cli_names classes "$folder" "$cur" any-eligible; return 0 ;;
    --data)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      return 0 ;;
    --rtf | --pdf | --sheet | --save)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return 0 ;;
    --paper) mapfile -t COMPREPLY < <(compgen -W "a4 letter" -- "$cur"); return 0 ;;
    --out)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      return 0 ;;
    --format)
      if [[ $command == character ]]; then
        mapfile -t COMPREPLY < <(compgen -W "text json" -- "$cur")
      else
        mapfile -t COMPREPLY < <(compgen -W "table tsv csv json" -- "$cur")
      fi
      return 0 ;;
    --as)
      mapfile -t COMPREPLY < <(compgen -W "txt json korvath rtf pdf sheet" -- "$cur")
      return 0 ;;
    --repeat | --seed | --count) return 0 ;;
  esac

  if [[ $command == list && $COMP_CWORD -eq 2 ]]; then
    mapfile -t COMPREPLY < <(compgen -W "races classes alignments --help" -- "$cur")
  elif [[ $cur == -* || $command == roll || $command == odds ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  elif [[ $command == sheet && $plain -eq 0 ]]; then
    # The character file: .korvath files, and folders on the way to them.
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$cur"; compgen -f -X '!*.korvath' -- "$cur")
  else
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$cur")
  fi
  return 0
}

complete -F _korvath_cli korvath-cli
