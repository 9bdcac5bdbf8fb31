# One line a step for ./play and ./test: each step's whole output goes to a log file, the
# terminal sees the step's name and its outcome, and the log's last lines only on a failure.
# Sourced, not run: set STEPS_LOG first.

: "${STEPS_LOG:?STEPS_LOG names the log file}"
mkdir -p "$(dirname "$STEPS_LOG")"
: >"$STEPS_LOG"

# How many lines of the log a failed step shows.
STEPS_TAIL=${STEPS_TAIL:-40}

steps_failed() {
  local what=$1
  echo "$what: failed; the last lines of $STEPS_LOG:" >&2
  tail -n "$STEPS_TAIL" "$STEPS_LOG" >&2
  exit 1
}

# step "what" command...: runs the command with its output in the log.
step() {
  local what=$1
  shift
  printf '%s ... ' "$what"
  echo "==> $what: $*" >>"$STEPS_LOG"
  if "$@" >>"$STEPS_LOG" 2>&1; then
    echo ok
  else
    echo
    steps_failed "$what"
  fi
}

# build_step "what" cmake-build-arguments...: a build, with the share of it done so far
# ("[ 42%]" from Makefiles, "[12/345]" from Ninja) kept up to date on the step's line.
build_step() {
  local what=$1
  shift
  echo "==> $what: cmake --build $*" >>"$STEPS_LOG"
  local tty=0 shown="" line progress
  [ -t 1 ] && tty=1
  [ $tty -eq 1 ] && printf '%s ... ' "$what"
  # The pipe's status is read by hand; the caller's errexit is put back as it was.
  local errexit=0
  [[ $- == *e* ]] && errexit=1
  set +e
  cmake --build "$@" 2>&1 | while IFS= read -r line; do
    printf '%s\n' "$line" >>"$STEPS_LOG"
    [ $tty -eq 1 ] || continue
    progress=""
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      progress="${BASH_REMATCH[1]}%"
    elif [[ $line =~ ^\[([0-9]+/[0-9]+)\] ]]; then
      progress=${BASH_REMATCH[1]}
    fi
    if [ -n "$progress" ] && [ "$progress" != "$shown" ]; then
      shown=$progress
      printf '\r\033[K%s ... %s' "$what" "$progress"
    fi
  done
  local rc=${PIPESTATUS[0]}
  [ $errexit -eq 1 ] && set -e
  if [ $tty -eq 1 ]; then printf '\r\033[K'; fi
  if [ "$rc" -eq 0 ]; then
    echo "$what ... ok"
  else
    echo "$what ... failed"
    steps_failed "$what"
  fi
}

# The packages step: says which packages it installs, and nothing more when none is missing.
# Packages named as arguments are wanted besides the build's own.
packages_step() {
  local missing
  missing=$(scripts/install-deps --missing "$@")
  if [ -z "$missing" ]; then
    echo "packages ... all installed"
  else
    step "installing $missing" scripts/install-deps "$@"
  fi
}
