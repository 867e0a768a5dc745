#!/usr/bin/env bash
# Measures the table window on a virtual X display: the time from start to the first drawn
# frame, the resident memory, and the processor time used over 10 s while the game waits for
# the person's card (the automatic player answers the dealer draw and the declaration, then
# leaves the card to the person, who never plays it).
#
#   bench/window_bench.sh [WIDTHxHEIGHT] [path/to/velastro]
#
# Targets: first frame < 500 ms, memory < 120 MB, idle processor < 2 % of one core.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
schermo="${1:-1920x1080}"
programma="${2:-$root/build/src/app/velastro}"
[ -x "$programma" ] || { echo "window_bench: no program at $programma (build first)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "window_bench: xvfb-run is missing (apt-get install xvfb)" >&2; exit 2; }

lavoro="$(mktemp -d)"
trap 'rm -rf "$lavoro"' EXIT
# A settings file at speed Alta, so that the deal is over in a few seconds.
"$programma" --headless --settings "$lavoro/config.qvz" --hands 1 >/dev/null
sed -i '1s/.*/ 3 \r/' "$lavoro/config.qvz"

export PROGRAMMA="$programma" LAVORO="$lavoro"
xvfb-run -a -s "-screen 0 ${schermo}x24" bash -c '
  set -euo pipefail
  tick=$(getconf CLK_TCK)
  inizio=$(date +%s%N)
  VELASTRO_TRACE=1 "$PROGRAMMA" --settings "$LAVORO/config.qvz" --autoplay deal 2>"$LAVORO/traccia" &
  pid=$!
  for _ in $(seq 1 1200); do
    grep -q "wait carta da giocare" "$LAVORO/traccia" && break
    kill -0 $pid 2>/dev/null || { echo "window_bench: the program ended early" >&2; cat "$LAVORO/traccia" >&2; exit 1; }
    sleep 0.1
  done
  grep -q "wait carta da giocare" "$LAVORO/traccia" || { echo "window_bench: the card wait never came" >&2; kill $pid; exit 1; }
  sleep 1
  cpu() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
  prima=$(cpu); t0=$(date +%s%N)
  sleep 10
  dopo=$(cpu); t1=$(date +%s%N)
  rss=$(awk "/^VmRSS/ {print \$2}" /proc/$pid/status)
  picco=$(awk "/^VmHWM/ {print \$2}" /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
  primo=$(awk "/first-frame/ {print \$3; exit}" "$LAVORO/traccia")
  awk -v inizio=$inizio -v primo=$primo -v rss=$rss -v picco=$picco -v prima=$prima -v dopo=$dopo \
      -v tick=$tick -v t0=$t0 -v t1=$t1 -v schermo='"$schermo"' "BEGIN {
    printf \"screen                 %s\n\", schermo
    printf \"first frame            %.0f ms   (target < 500)\n\", (primo - inizio) / 1e6
    printf \"resident memory        %.1f MB   (peak %.1f MB, target < 120)\n\", rss / 1024, picco / 1024
    printf \"cpu waiting for a card %.2f %% of a core over %.1f s   (target < 2)\n\", \
           100 * (dopo - prima) / tick / ((t1 - t0) / 1e9), (t1 - t0) / 1e9
  }"
'

# The frame rate of the animations: the automatic player plays for 40 s; the window reports the
# table's paints during the animation steps (dealing, card moves, tricks leaving, talon).
cp "$lavoro/config.qvz" "$lavoro/fps.qvz"
xvfb-run -a -s "-screen 0 ${schermo}x24" bash -c '
  VELASTRO_TRACE=1 timeout 45 "$PROGRAMMA" --settings "$LAVORO/fps.qvz" --autoplay all 2>"$LAVORO/fps" &
  sleep 40; kill %1 2>/dev/null; wait 2>/dev/null || true
' || true
awk '/animation/ {p = $3; ms = $5} END {
  if (ms > 0) printf "animation frame rate   %.0f frames/s over %.1f s of animation\n", 1000 * p / ms, ms / 1000
  else print "animation frame rate   (no animation measured)"
}' "$lavoro/fps"
