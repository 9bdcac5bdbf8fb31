#!/usr/bin/env bash
# build_step of scripts/steps.sh leaves its caller's errexit as it found it, on or off, and a
# failed build still ends the caller with the log's last lines.
set -u
repo=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
# A stand-in for cmake: a build that reports its share done, and succeeds unless told.
cat >"$tmp/bin/cmake" <<'STUB'
#!/bin/sh
echo "[ 50%] building"
[ "${STUB_FAILS:-0}" = 1 ] && echo "the compiler's complaint" && exit 2
exit 0
STUB
chmod +x "$tmp/bin/cmake"

# Runs build_step under `set $1` and prints "on" or "off" for errexit afterwards.
after_build_step() {
  PATH="$tmp/bin:$PATH" STEPS_LOG="$tmp/log" bash -c "set $1
    source '$repo/scripts/steps.sh'
    build_step 'a build' somewhere
    [[ \$- == *e* ]] && echo on || echo off" </dev/null 2>&1
}

failed=0
for c in "+e off" "-e on"; do
  read -r mode want <<<"$c"
  got=$(after_build_step "$mode" | tail -n 1)
  if [ "$got" != "$want" ]; then
    echo "under set $mode: errexit is $got after build_step, want $want"
    failed=1
  fi
done
out=$(STUB_FAILS=1 after_build_step +e)
case $out in
  *"a build: failed"*"the compiler's complaint"*) ;;
  *) echo "a failed build did not end the caller with the log: $out"; failed=1 ;;
esac
case $out in *off|*on) echo "the caller went on after a failed build"; failed=1 ;; esac
exit $failed
