# Sourced by the tests that drive tqunzip in a real terminal (tmux). The
# sourcing script sets `work` (its scratch folder, removed at the end) and
# `socket` (the tmux server of the run under way, a file tmux.* in work),
# and names its session t.

trap 'for s in "$work"/tmux.*; do tmux -S "$s" kill-server 2>/dev/null || true; done; rm -rf "$work"' EXIT

screen() { tmux -S "$socket" capture-pane -p -t t 2>/dev/null; }
# wait_for TEXT: until the screen shows TEXT, at most 20 seconds; the
# test ends at once when it never does.
wait_for() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "FAIL: the screen never showed '$1'; it shows:" >&2
  screen >&2
  exit 1
}
keys() { tmux -S "$socket" send-keys -t t "$@"; }
