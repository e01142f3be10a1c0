#!/usr/bin/env bash
# Fails when a file includes a folder above its own in the stack. The stack is the folder
# table of CONTRIBUTING.md: each row names a folder and the folders it may include.
#   game folders   a file includes its own folder and the ones its row names;
#   tests/X        what X may include, and the test helpers of those folders and of
#                  tests/support; tests/support includes nothing of the game;
#   tools/, tests/bench, tests/e2e, tests/tools   may include everything: not checked.
# Only quoted includes count; "./" and "../" are taken from the including file's folder, a
# bare name is looked up beside the file, then among the test helpers. Prints one line per
# offending include and exits 1; exits 1 too when it cannot list the files.
set -euo pipefail
cd "$(dirname "$0")/.."
table=${1:-CONTRIBUTING.md}

declare -A may # folder -> " folder allowed allowed ... "
while IFS='|' read -r _ folder _ allowed _; do
  name=$(grep -o '`[a-z]*/`' <<<"$folder" | tr -d '`/' || true)
  [ -n "$name" ] || continue
  may[$name]=" $name $({ grep -o '`[a-z]*/`' <<<"$allowed" || true; } | tr -d '`/' | tr '\n' ' ')"
done < <(grep -E '^\| *`[a-z]+/` *\|' "$table")
if [ ${#may[@]} -eq 0 ]; then
  echo "check-includes: no folder table in $table" >&2
  exit 1
fi

# The C++ files from git; from a source archive, those of the table's folders and tests/.
# An empty or failed listing would pass every include, so it stops the check.
if [ -e .git ]; then
  if ! sources=$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h'); then
    echo "check-includes: git cannot list the files to check" >&2
    exit 1
  fi
elif ! sources=$(find "${!may[@]}" tests -type f \( -name '*.cpp' -o -name '*.h' \) | sort); then
  echo "check-includes: cannot list the files to check (no git checkout, find failed)" >&2
  exit 1
fi
if [ -z "$sources" ]; then
  echo "check-includes: no C++ files to check" >&2
  exit 1
fi

# Test helpers by file name: the folder of tests/ that holds each header.
declare -A helper
while read -r path; do
  helper[$(basename "$path")]=$(cut -d/ -f2 <<<"$path")
done < <(grep -E '^tests/.*\.h$' <<<"$sources" || true)

# Prints the path from the top of the tree of target, taken from folder; fails when it
# leaves the tree.
resolve() {
  local -a pieces parts=()
  local part
  IFS=/ read -ra pieces <<<"$1/$2"
  for part in "${pieces[@]}"; do
    case $part in
    '' | .) ;;
    ..)
      [ ${#parts[@]} -gt 0 ] || return 1
      unset 'parts[-1]'
      ;;
    *) parts+=("$part") ;;
    esac
  done
  (IFS=/ && echo "${parts[*]}")
}

failures=0
while read -r file; do
  [ -f "$file" ] || continue
  top=${file%%/*}
  rest=${file#*/}
  if [ -n "${may[$top]:-}" ]; then
    layer=$top allowed=${may[$top]} helpers=""
  elif [ "$top" = tests ] && [ -n "${may[${rest%%/*}]:-}" ]; then
    layer=tests/${rest%%/*} allowed=${may[${rest%%/*}]} helpers="$allowed support "
  elif [ "$top" = tests ] && [ "${rest%%/*}" = support ]; then
    layer=tests/support allowed=" " helpers=" support "
  else
    continue
  fi
  only="${layer}/ may include only$(sed -E 's| ([a-z]+)| \1/|g' <<<"${allowed% }")"
  while IFS=: read -r line text; do
    [[ "$text" =~ \"([^\"]*)\" ]] || continue
    target=${BASH_REMATCH[1]}
    first=${target%%/*}
    if [[ "/$target/" == */./* || "/$target/" == */../* ]]; then
      # Relative to the including file: the folder it lands in decides.
      if ! path=$(resolve "$(dirname "$file")" "$target"); then
        why="it leaves the source tree"
      else
        first=${path%%/*} sub=${path#*/}
        sub=${sub%%/*}
        if [ -n "${may[$first]:-}" ] || [ "$first" = tools ]; then
          [[ "$allowed" == *" $first "* ]] && continue
          why=$only
        elif [ "$first" = tests ] && [ "$sub" != "${path#*/}" ]; then
          [[ "$helpers" == *" $sub "* ]] && continue
          why="the test helper is in tests/$sub/, above ${layer}/"
        else
          continue
        fi
      fi
    elif [ "$first" != "$target" ] && { [ -n "${may[$first]:-}" ] || [ "$first" = tests ] ||
      [ "$first" = tools ]; }; then
      [[ "$allowed" == *" $first "* ]] && continue
      why=$only
    elif [ -f "$(dirname "$file")/$target" ] || [ -z "${helper[$(basename "$target")]:-}" ]; then
      continue
    else
      [[ "$helpers" == *" ${helper[$(basename "$target")]} "* ]] && continue
      why="the test helper is in tests/${helper[$(basename "$target")]}/, above ${layer}/"
    fi
    echo "check-includes: $file:$line includes \"$target\": $why" >&2
    failures=$((failures + 1))
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done <<<"$sources"

if [ "$failures" -gt 0 ]; then
  echo "check-includes: $failures include(s) reach above their folder (stack: $table)" >&2
  exit 1
fi
