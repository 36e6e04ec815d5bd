#!/usr/bin/env bash
# Builds the client and stages it, ready to run, in <build>/stage, then
# starts the stand-in application server in the background on a demo
# database (created when missing) and prints where it listens.
#
# The demo credentials are drawn at random the first time, unless
# DOLVAN_ADMIN_PASSWORD / DOLVAN_COMPANY_PASSWORD are set then, and kept in
# <build>/demo-server/demo.env, readable by its owner only. DOLVAN_STANDIN_PORT
# changes the port (6660).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${DOLVAN_BUILD_DIR:-"$root/build"}

"$root/scripts/setup.sh"
echo "The client is staged in $build/stage"

standin="$build/demo-server"
server="$build/stage/DolvanStandinServer"
database="$standin/demo.db"
credentials="$standin/demo.env"
pidfile="$standin/server.pid"
log="$standin/server.log"
port=${DOLVAN_STANDIN_PORT:-6660}

mkdir -p "$standin"
chmod 700 "$standin"

random_password() {
  head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20
}

if [ ! -f "$credentials" ]; then
  (
    umask 077
    {
      printf 'DOLVAN_STANDIN_COMPANY=%q\n' "Demo"
      printf 'DOLVAN_STANDIN_ADMIN=%q\n' "admin"
      printf 'DOLVAN_ADMIN_PASSWORD=%q\n' "${DOLVAN_ADMIN_PASSWORD:-$(random_password)}"
      printf 'DOLVAN_COMPANY_PASSWORD=%q\n' "${DOLVAN_COMPANY_PASSWORD:-$(random_password)}"
    } > "$credentials"
  )
fi
# shellcheck source=/dev/null
. "$credentials"
export DOLVAN_ADMIN_PASSWORD DOLVAN_COMPANY_PASSWORD

create_database() {
  "$server" --create --demo --company "$DOLVAN_STANDIN_COMPANY" --admin "$DOLVAN_STANDIN_ADMIN" "$database"
}

running_server() {
  [ -f "$pidfile" ] || return 1
  local pid
  pid=$(cat "$pidfile")
  [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' < "/proc/$pid/cmdline" | grep -q DolvanStandinServer
}

# Starts the server and waits until it listens; fails when it stops first.
start_server() {
  nohup "$server" --port "$port" "$database" > "$log" 2>&1 &
  echo $! > "$pidfile"
  for _ in $(seq 1 100); do
    grep -q "escucha en" "$log" && return 0
    running_server || return 1
    sleep 0.2
  done
  return 1
}

if running_server; then
  echo "The stand-in server already runs (process $(cat "$pidfile")); its log is $log"
  exit 0
fi
[ -f "$database" ] || create_database
if ! start_server; then
  if grep -q "vuelva a crearla" "$log"; then
    # A module's tables changed since the demo database was made.
    echo "The demo database is out of date; it is kept as $database.old and made again."
    mv "$database" "$database.old"
    rm -f "$database-wal" "$database-shm"
    create_database
    start_server || { tail -n 20 "$log"; exit 1; }
  else
    tail -n 20 "$log"
    exit 1
  fi
fi
echo "$(grep -m1 "escucha en" "$log") (company $DOLVAN_STANDIN_COMPANY, user $DOLVAN_STANDIN_ADMIN;" \
  "passwords in $credentials; log in $log; stop it with: kill \$(cat $pidfile))"
