#!/bin/sh
# The cross-promotion end to end against tools/feed-server on 127.0.0.1, on one data directory:
#   1. a first start downloads the feed and the pictures (first_run.lua);
#   2. a second start reads every picture from disk: the server's log gains no picture request (restart.lua);
#   3. one start per fault of the server, each reported once with the game running on (no frame blocked
#      on the request), the records and the cache left as they were (fault.lua); a picture fault hits an
#      advert made newer with /_touch first. CD_FRAME_LIMIT_MS bounds a frame's wall time (fault.lua).
# With "window W H DISPLAY WINDOW_CMAKE SCRIPT SHOT" after the usual arguments it runs the windowed script
# with the feed on instead (tests/e2e/WindowScript.cmake does the rest).
# Usage: run.sh EXE FEED_SERVER WORK_DIR [window ...]
set -eu
EXE=$1
FEED=$2
WORK=$3
shift 3
HERE=$(cd "$(dirname "$0")" && pwd)

rm -rf "$WORK"
mkdir -p "$WORK/feed" "$WORK/game"
"$FEED" --port 0 --cert-dir "$WORK/feed" --stall-ms 10000 >"$WORK/feed/stdout" 2>"$WORK/feed/stderr" &
SERVER=$!
trap 'kill "$SERVER" 2>/dev/null || true; wait "$SERVER" 2>/dev/null || true' EXIT
tries=0
until grep -q '"port"' "$WORK/feed/stdout" 2>/dev/null; do
  tries=$((tries + 1))
  if [ "$tries" -gt 300 ] || ! kill -0 "$SERVER" 2>/dev/null; then
    echo "the feed server did not start:"; cat "$WORK/feed/stderr"; exit 1
  fi
  sleep 0.1
done
PORT=$(sed -n 's/.*"port":\([0-9]*\).*/\1/p' "$WORK/feed/stdout")
BASE="https://127.0.0.1:$PORT"
PROFILE="$WORK/feed/local-feed.json"
echo "feed server on $BASE"

if [ "${1:-}" = window ]; then
  shift
  status=0
  cmake -DEXE="$EXE" -DXVFB_RUN="$(command -v xvfb-run)" -DDISPLAY_NUMBER="$3" -DSCRIPT="$5" -DSHOT="$6" \
    -DWORK_DIR="$WORK/window" -DWIDTH="$1" -DHEIGHT="$2" -DSCREEN=2600x1500x24 \
    "-DARGS=--config|$PROFILE|--set|net.reachable=true|--set|ads.reachable=false" -P "$4" || status=$?
  exit "$status"
fi

# Control requests skip verification: a certificate fault answers them with its bad certificate too.
# Python (a dependency of the tools already) sends them, so the runner needs no HTTP client of its own.
control() {
  python3 -c 'import ssl, sys, urllib.request
urllib.request.urlopen(urllib.request.Request(sys.argv[1], data=b"", method="POST"),
                       context=ssl._create_unverified_context(), timeout=10)' "$BASE$1" \
    || { echo "FAILED: POST $1"; exit 1; }
}
picture_requests() { grep -c '"path":"/uploads/adverts/' "$WORK/feed/requests.jsonl" || true; }
# Runs a script of this folder on the shared data directory with the feed profile; its output to a log.
# One feed document only: the screens refresh the slots of the first, so only its adverts are all
# brought on (and onto disk) by a first run, which the restart's "no picture request" relies on.
play() {
  name=$1
  shift
  log="$WORK/$name.log"
  if ! "$EXE" --headless --script "$HERE/$name.lua" --data-dir "$WORK/game" --config "$PROFILE" \
      --set "promo.feed_url=$BASE/ad/1.json" --set net.reachable=true --set ads.reachable=false "$@" >"$log" 2>&1; then
    cat "$log"; echo "FAILED: $name $*"; exit 1
  fi
}

play first_run
grep PROMO "$WORK/first_run.log"
first=$(picture_requests)
[ "$first" -gt 0 ] || { echo "FAILED: the first run requested no picture"; exit 1; }

play restart
grep PROMO "$WORK/restart.log"
[ "$(picture_requests)" -eq "$first" ] || { echo "FAILED: the restart requested pictures again"; exit 1; }
[ "$(grep -c '"path":"/ad/1.json' "$WORK/feed/requests.jsonl")" -eq 2 ] || { echo "FAILED: each run fetches the feed"; exit 1; }

# A fault, the start of the report it must give and, for the answers that hang ("hangs"), that the game
# ran frames on while the request was in flight (fault.lua checks that none of them blocked). Short network
# limits keep the slow, dripping and stalled answers quick; the limits themselves are the web client's
# tests' business.
checksums() { (cd "$WORK/game/data/promo" && md5sum DUZ_*) }
fault() {
  fault=$1
  expected=$2
  hangs=${3:-}
  control "/_fault?name=none"
  case "$fault" in *:images) control "/_touch?slotid=1a" ;; esac
  control "/_fault?name=$fault"
  files=$(checksums)
  play fault --set net.low_speed_time_s=2 --set net.total_timeout_s=4
  report=$(sed -n 's/^PROMO report: //p' "$WORK/fault.log" | head -1)
  mv "$WORK/fault.log" "$WORK/fault-$fault.log"
  case "$report" in
    "$expected"*) ;;
    *) echo "FAILED: $fault reported \"$report\", expected \"$expected...\""; exit 1 ;;
  esac
  flight=$(sed -n 's/^PROMO frames in flight: \([0-9]*\),.*/\1/p' "$WORK/fault-$fault.log")
  if [ -n "$hangs" ] && [ "${flight:-0}" -lt 30 ]; then
    echo "FAILED: $fault was in flight for ${flight:-0} frames only, expected the game to run on while it hung"
    exit 1
  fi
  [ "$(checksums)" = "$files" ] || { echo "FAILED: $fault changed the picture files"; exit 1; }
  echo "ok   $fault: $report ($(sed -n 's/^PROMO frames in flight: //p' "$WORK/fault-$fault.log"))"
}
fault status-500:feed "DUZ JSON download error - "
fault error-text "DUZ JSON download error! Serverside system error!"
fault empty-body "DUZ JSON download error! Empty JSON!"
fault slow:feed "DUZ JSON download error - " hangs
fault stall:feed "DUZ JSON download error - " hangs
fault truncated:feed "DUZ JSON download error - "
fault dropped:feed "DUZ JSON download error - "
fault drip:feed "DUZ JSON download error - " hangs
fault oversized:feed "DUZ JSON download error - "
fault invalid-json "DUZ JSON data invalid - "
fault wrong-types "DUZ JSON data invalid - "
fault redirect-http:feed "DUZ JSON download error - "
fault redirect-loop:feed "DUZ JSON download error - "
fault bad-cert "DUZ JSON download error - "
fault expired-cert "DUZ JSON download error - "
fault status-500:images "DUZ image download error - "
fault slow:images "DUZ image download error - " hangs
fault truncated:images "DUZ image download error - "
fault dropped:images "DUZ image download error - "
fault drip:images "DUZ image download error - " hangs
fault oversized:images "DUZ image download error - "
fault redirect-http:images "DUZ image download error - "
fault image-bomb:images "DUZ image download error - image too large: 100000x100000"
echo "every fault reported, nothing damaged"
