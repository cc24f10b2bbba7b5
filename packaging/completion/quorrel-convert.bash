# bash completion for quorrel-convert: options, and profiles and formats by
# title as `quorrel-convert --list` names them.

# Titles from the --list text: profiles are indented by two spaces, their
# formats by seven. With a profile given, only its formats.
_quorrel_convert_titles()
{
    local kind=$1 profile=$2
    quorrel-convert --list 2>/dev/null | awk -v kind="$kind" -v profile="$profile" '
        /^  [0-9]/ { sub(/^  [0-9]+  /, ""); p = $0; inside = (profile == "" || tolower(p) == tolower(profile)); if (kind == "p") print p; next }
        /^       [0-9]/ && kind == "f" && inside { sub(/^ +[0-9]+  /, ""); sub(/  \(default\)$/, ""); print }'
}

_quorrel_convert()
{
    local cur prev words cword
    _init_completion -s || return

    case $prev in
        -o | --output)
            _filedir -d
            return
            ;;
        -p | --profile | -f | --format)
            local kind=p profile="" i
            if [[ $prev == -f || $prev == --format ]]; then
                kind=f
                for ((i = 1; i < cword; i++)); do
                    [[ ${words[i]} == -p || ${words[i]} == --profile ]] && profile=$(dequote "${words[i + 1]}")
                done
            fi
            local IFS=$'\n'
            local titles
            titles=$(_quorrel_convert_titles "$kind" "$profile")
            if [[ $cur == [\"\']* ]]; then
                # Inside the user's own quotes: readline keeps them.
                COMPREPLY=($(compgen -W "$titles" -- "${cur:1}"))
            else
                COMPREPLY=($(compgen -W "$titles" -- "$(dequote "$cur")"))
                # Titles hold spaces and brackets: each is offered quoted.
                COMPREPLY=("${COMPREPLY[@]/#/\"}")
                COMPREPLY=("${COMPREPLY[@]/%/\"}")
            fi
            return
            ;;
        --aspect)
            COMPREPLY=($(compgen -W 'keep full 4:3 16:9' -- "$cur"))
            return
            ;;
        -j | --jobs)
            COMPREPLY=($(compgen -W 'auto 1 2 4 8' -- "$cur"))
            return
            ;;
        --start | --end | --crop | --brightness | --contrast | --saturation)
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '-o --output -p --profile -f --format --list --start --end --crop
            --aspect --brightness --contrast --saturation --merge --overwrite -j --jobs --nice -q --quiet
            -v --verbose -h --help --version' -- "$cur"))
        return
    fi
    _filedir
} &&
    complete -F _quorrel_convert quorrel-convert
