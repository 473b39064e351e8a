#!/usr/bin/env bash
# Fails when a source file includes a folder that include-direction.txt does not allow it.
set -euo pipefail
cd "$(dirname "$0")/.."
rules=include-direction.txt
declare -A allowed
while IFS= read -r line; do
  line=${line%%#*}
  [[ $line == *:* ]] || continue
  folder=$(echo "${line%%:*}" | xargs)
  allowed[$folder]=" $(echo "${line#*:}" | xargs) "
done <"$rules"

folder_of() {  # engine/x/..., game/x/... -> two parts; app/..., tools/... -> one
  case $1 in
    engine/*|game/*) echo "$1" | cut -d/ -f1-2 ;;
    *) echo "$1" | cut -d/ -f1 ;;
  esac
}

bad=0
while IFS= read -r file; do
  src=$(folder_of "$file")
  if [[ -z ${allowed[$src]+x} ]]; then
    echo "check-includes: $file: folder $src is not listed in $rules" >&2
    bad=1
    continue
  fi
  while IFS=: read -r num target; do
    case $target in engine/*|game/*|app/*|tools/*) ;; *) continue ;; esac
    dst=$(folder_of "$target")
    [[ $dst == "$src" ]] && continue
    ok=0
    for a in ${allowed[$src]}; do
      if [[ $a == "$dst" || $dst == "$a"/* ]]; then ok=1; break; fi
    done
    if [[ $ok == 0 ]]; then
      echo "check-includes: $file:$num includes $target ($src may not include $dst)" >&2
      bad=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
done < <(find engine game app tools -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | sort)

if [[ $bad != 0 ]]; then
  echo "check-includes: includes against $rules (see above)" >&2
  exit 1
fi
echo "check-includes: every include points the written way"
