#!/usr/bin/env bash
# Runs COMMAND beside a throwaway PostgreSQL server and returns its status:
#   scripts/with-postgres.sh COMMAND [ARG…]
# The server lives in a temporary folder, listens on a Unix socket only, trusts local
# connections (any role name, no password: it is gone when COMMAND ends) and skips fsync.
# COMMAND gets PGHOST (the socket folder), PGPORT, PGUSER (the superuser), PGDATABASE, and
# KALVO_PGCTL, a script that stops ("KALVO_PGCTL stop") and starts the same server again, for
# tests of a server that goes away.
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG…]" >&2; exit 2; }
bin=/usr/lib/postgresql/15/bin
[ -x "$bin/initdb" ] || { echo "with-postgres: no $bin/initdb: run scripts/install-deps.sh" >&2; exit 1; }

work=$(mktemp -d /tmp/kalvo-pg.XXXXXX)
chmod 755 "$work"
# initdb refuses to run as root: the server then runs as nobody, in folders nobody owns.
as_server=()
if [ "$(id -u)" -eq 0 ]; then
  as_server=(runuser -u nobody --)
  chown nobody "$work"
fi
run_server() { (cd "$work" && "${as_server[@]}" "$@"); }

cleanup() {
  run_server "$bin/pg_ctl" -D "$work/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A port nobody listens on; the socket is a file, so only another server of ours could clash.
port=$((20000 + RANDOM % 20000))
while [ -e "$work/socket/.s.PGSQL.$port" ] || ss -ltn 2>/dev/null | grep -q ":$port "; do
  port=$((20000 + RANDOM % 20000))
done

run_server mkdir -p "$work/socket"
run_server "$bin/initdb" -D "$work/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 \
  >"$work/initdb.log" 2>&1 || { cat "$work/initdb.log" >&2; exit 1; }

cat >"$work/pgctl" <<EOF
#!/usr/bin/env bash
# stop | start the throwaway server
set -e
cd "$work"
case "\$1" in
  stop) ${as_server[*]} "$bin/pg_ctl" -D "$work/data" -m fast -w stop >/dev/null ;;
  start) ${as_server[*]} "$bin/pg_ctl" -D "$work/data" -l "$work/server.log" -w \
           -o "-k $work/socket -p $port -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
           start >/dev/null ;;
  *) echo "usage: \$0 stop|start" >&2; exit 2 ;;
esac
EOF
chmod 755 "$work/pgctl"
"$work/pgctl" start || { cat "$work/server.log" >&2; exit 1; }

export PGHOST=$work/socket PGPORT=$port PGUSER=postgres PGDATABASE=postgres KALVO_PGCTL=$work/pgctl
status=0
"$@" || status=$?
exit "$status"
