# Completion of vdict's options and their values for bash.
_vdict() {
  local cur prev
  cur="${COMP_WORDS[COMP_CWORD]}"
  prev="${COMP_WORDS[COMP_CWORD-1]}"
  case "$prev" in
    --from)
      COMPREPLY=($(compgen -W "de en" -- "$cur"))
      return ;;
    --dir)
      COMPREPLY=($(compgen -d -- "$cur"))
      return ;;
    --translate|--glossary)
      COMPREPLY=($(compgen -f -- "$cur"))
      return ;;
    --memory|--tmx-import|--tmx-export)
      COMPREPLY=($(compgen -f -X '!*.[tT][mM][xX]' -- "$cur") $(compgen -d -- "$cur"))
      return ;;
    --format)
      COMPREPLY=($(compgen -W "tsv json" -- "$cur"))
      return ;;
    --in)
      COMPREPLY=($(compgen -W "keys translations all" -- "$cur"))
      return ;;
    --search|--word|--regex)
      return ;;  # any text
  esac
  case "$cur" in
    --format=*)
      COMPREPLY=($(compgen -P --format= -W "tsv json" -- "${cur#--format=}"))
      return ;;
    -*)
      COMPREPLY=($(compgen -W "--from --inflect --no-inflect --dir --suggest --format=tsv
                               --format=json --translate --all --unknown --quiet --search
                               --word --regex --in --reverse --memory --no-memory
                               --tmx-import --tmx-export --glossary --help
                               --version" -- "$cur"))
      return ;;
  esac
}
complete -o default -F _vdict vdict
