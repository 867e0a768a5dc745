#!/usr/bin/env bash
# Golden logs: plays the headless cases of cases.txt and compares each log with its line count,
# SHA-256 and the SHA-256 of every block of 200 lines recorded in hashes.txt. A change that alters
# a log is deliberate: renew the hashes with --update in the commit that makes it, and say why.
#   golden.sh VELASTRO            check every case
#   golden.sh VELASTRO --update   rewrite hashes.txt from the logs of this build
#   golden.sh VELASTRO --log NAME print the log of one case (to compare it with another build's)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$1"; shift
mode="${1:-check}"
block=200
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# play NAME ARGS... -> $work/NAME.log
play() {
  local name="$1"; shift
  local args=() a
  cp "$here/settings.qvz" "$work/$name.qvz"
  chmod u+w "$work/$name.qvz"
  for a in "$@"; do
    a="${a//@SCRIPTS@/$here/scripts}"
    a="${a//@SETTINGS@/$work/$name.qvz}"
    args+=("$a")
  done
  "$bin" --headless "${args[@]}" --log "$work/$name.log" </dev/null
}

# blocks LOG -> the first 12 hex digits of the SHA-256 of each block of lines, comma-separated
blocks() {
  local n i=0 out=()
  n=$(wc -l <"$1")
  while [ $((i * block)) -lt "$n" ]; do
    out+=("$(tail -n +$((i * block + 1)) "$1" | head -n $block | sha256sum | cut -c1-12)")
    i=$((i + 1))
  done
  local IFS=,
  echo "${out[*]:-}"
}

if [ "$mode" = "--log" ]; then
  line="$(grep -E "^$2 " "$here/cases.txt")"
  # shellcheck disable=SC2086
  play $line
  cat "$work/$2.log"
  exit 0
fi

fails=0 count=0 hands=0
new="$work/hashes.txt"
: >"$new"
while read -r name rest; do
  case "$name" in ''|'#'*) continue ;; esac
  # shellcheck disable=SC2086
  if ! play "$name" $rest; then
    echo "golden: $name: the run failed" >&2
    fails=$((fails + 1)); continue
  fi
  log="$work/$name.log"
  lines=$(wc -l <"$log")
  sum=$(sha256sum <"$log" | cut -c1-64)
  hands=$((hands + $(grep -c '"ev":"result"' "$log" || true)))
  count=$((count + 1))
  echo "$name $lines $sum $(blocks "$log")" >>"$new"
  [ "$mode" = "--update" ] && continue
  want="$(grep -E "^$name " "$here/hashes.txt" || true)"
  if [ "$want" = "$name $lines $sum $(blocks "$log")" ]; then continue; fi
  fails=$((fails + 1))
  read -r _ wlines wsum wblocks <<<"$want"
  echo "golden: $name differs: $lines lines (recorded ${wlines:-none}), sha256 $sum (recorded ${wsum:-none})" >&2
  IFS=, read -r -a want_b <<<"${wblocks:-}"
  IFS=, read -r -a have_b <<<"$(blocks "$log")"
  for i in "${!have_b[@]}"; do
    if [ "${have_b[$i]}" != "${want_b[$i]:-}" ]; then
      first=$((i * block + 1))
      echo "golden: the first difference lies in lines $first-$((first + block - 1)); they now read:" >&2
      tail -n +"$first" "$log" | head -n $block | sed 's/^/  | /' | head -n 40 >&2
      break
    fi
  done
  echo "golden: to compare line by line, run with each build and diff:" >&2
  echo "  tests/golden/golden.sh path/to/velastro --log $name > new.log" >&2
done <"$here/cases.txt"

if [ "$mode" = "--update" ]; then
  cp "$new" "$here/hashes.txt"
  echo "golden: recorded $count cases, $hands hands"
  exit 0
fi
echo "golden: $count cases, $hands hands, $fails differing"
[ "$fails" -eq 0 ]
