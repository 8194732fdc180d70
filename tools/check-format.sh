#!/usr/bin/env bash
# Checks every tracked C++ source against the project's .clang-format; lists the files that
# differ, with the changes clang-format would make, and fails when there is any.
# Sourced by test.sh (ovane_check_format), or run on its own.
ovane_check_format() {
  local root=${ovane_root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
  local files=() f bad=()
  mapfile -t files < <(git -C "$root" ls-files -- '*.cpp' '*.h')
  for f in "${files[@]}"; do
    [ -f "$root/$f" ] || continue
    clang-format --style=file "$root/$f" | cmp -s - "$root/$f" || bad+=("$f")
  done
  if [ ${#bad[@]} -ne 0 ]; then
    echo "Fichiers à reformater avec clang-format -i (${#bad[@]}) :" >&2
    for f in "${bad[@]}"; do
      echo "  $f" >&2
      clang-format --style=file "$root/$f" | diff -u "$root/$f" - | head -20 >&2
    done
    return 1
  fi
  echo "Mise en forme vérifiée : ${#files[@]} fichiers conformes à .clang-format."
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  ovane_check_format
fi
