# Sourced by the window measuring scripts: the pid of the tavorin process that `xvfb-run` (pid $1)
# started, waiting up to $2 tenths of a second for it; empty when it never appears.
game_under() {
    runner=$1
    game=""
    for _ in $(seq "$2"); do
        for child in $(pgrep -P "$runner" 2>/dev/null || true); do
            [ "$(cat /proc/"$child"/comm 2>/dev/null)" = tavorin ] && game=$child
        done
        [ -n "$game" ] && break
        sleep 0.1
    done
    echo "$game"
}
