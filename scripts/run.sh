#!/usr/bin/env bash
# Builds the client and stages it, ready to run, in <build>/stage; starts the
# stand-in application server in the background on a demo database (created
# when missing); writes the client's configuration for the demo company and
# user and starts the client, which logs in by itself.
#
# With a display the client's window opens; closing it ends the run (and the
# server, when this run started it). Without a display (or with
# DOLVAN_HEADLESS=1) the client runs on a virtual display: the script saves a
# screenshot of the logged-in main window (DOLVAN_SCREENSHOT, by default
# <build>/demo-client/logged-in.png), then closes the client and the server.
#
# The demo credentials (the company's, the administrator's and the seller
# "vendedor"'s) are drawn at random the first time, unless
# DOLVAN_ADMIN_PASSWORD / DOLVAN_COMPANY_PASSWORD / DOLVAN_SELLER_PASSWORD
# are set then, and kept in
# <build>/demo-server/demo.env, readable by its owner only. The server listens
# on DOLVAN_STANDIN_PORT, else on the first free port from 6660 on.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${DOLVAN_BUILD_DIR:-"$root/build"}

"$root/scripts/setup.sh"
# The client runs in its own folder: a build folder given relative to the
# current one is made absolute first.
build=$(cd "$build" && pwd)
echo "The client is staged in $build/stage"

standin="$build/demo-server"
server="$build/stage/DolvanStandinServer"
database="$standin/demo.db"
credentials="$standin/demo.env"
pidfile="$standin/server.pid"
log="$standin/server.log"
portfile="$standin/server.port"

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
# The demo's seller, a user of type "Usuario" with the sales forms, has a
# password of his own, drawn once and kept with the others.
if ! grep -q '^DOLVAN_SELLER_PASSWORD=' "$credentials"; then
  printf 'DOLVAN_SELLER_PASSWORD=%q\n' "${DOLVAN_SELLER_PASSWORD:-$(random_password)}" >> "$credentials"
fi
# shellcheck source=/dev/null
. "$credentials"
export DOLVAN_ADMIN_PASSWORD DOLVAN_COMPANY_PASSWORD

create_database() {
  "$server" --create --demo --company "$DOLVAN_STANDIN_COMPANY" --admin "$DOLVAN_STANDIN_ADMIN" "$database"
  DOLVAN_USER_PASSWORD=$DOLVAN_SELLER_PASSWORD "$server" --set-password vendedor "$database"
}

running_server() {
  [ -f "$pidfile" ] || return 1
  local pid
  pid=$(cat "$pidfile")
  [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' < "/proc/$pid/cmdline" | grep -q DolvanStandinServer
}

# True when something on this machine already listens on that port.
port_taken() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# The port asked for, else the first free one from 6660 on.
choose_port() {
  if [ -n "${DOLVAN_STANDIN_PORT:-}" ]; then
    port=$DOLVAN_STANDIN_PORT
    return 0
  fi
  for port in $(seq 6660 6699); do
    port_taken "$port" || return 0
  done
  echo "No free port between 6660 and 6699; set DOLVAN_STANDIN_PORT." >&2
  return 1
}

# Starts the server and waits until it listens; fails when it stops first.
start_server() {
  choose_port || return 1
  echo "$port" > "$portfile"
  nohup "$server" --port "$port" "$database" > "$log" 2>&1 &
  local pid=$!
  echo "$pid" > "$pidfile"
  for _ in $(seq 1 100); do
    grep -q "escucha en" "$log" && return 0
    # Just started, the process may not carry the server's name yet: it
    # only has to be alive.
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

started_server=0
if running_server; then
  port=$(cat "$portfile")
  echo "The stand-in server already runs (process $(cat "$pidfile")); its log is $log"
else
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
  started_server=1
  echo "$(grep -m1 "escucha en" "$log") (company $DOLVAN_STANDIN_COMPANY, user $DOLVAN_STANDIN_ADMIN;" \
    "passwords in $credentials; log in $log)"
fi

stop_server() {
  [ "$started_server" -eq 1 ] || return 0
  local pid
  pid=$(cat "$pidfile")
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$pidfile"
  started_server=0
  echo "The stand-in server stopped."
}

# The client's working directory: its configuration beside links to the
# staged plug-in folders.
client="$build/demo-client"
mkdir -p "$client"
chmod 700 "$client"
for folder in DolvanAuthenticate DolvanModules DolvanAreas DolvanComponents DolvanReports DolvanVouchers; do
  ln -sfn "$build/stage/$folder" "$client/$folder"
done
(
  umask 077
  cat > "$client/DolvanClient.cfg" <<EOF
[ServerConnection]
Host=127.0.0.1
Port=$port
Company=$DOLVAN_STANDIN_COMPANY
CompanyPassword=$DOLVAN_COMPANY_PASSWORD
DefaultUser=$DOLVAN_STANDIN_ADMIN
DefaultPassword=$DOLVAN_ADMIN_PASSWORD
AutoLogin=1
PackMaxCount=100
CompressionFactor=5

[Identification]
IDComponent=PasswordLogin
EOF
)
client_log="$client/client.log"

if [ -n "${DISPLAY:-}" ] && [ -z "${DOLVAN_HEADLESS:-}" ]; then
  echo "Starting the client as $DOLVAN_STANDIN_ADMIN of $DOLVAN_STANDIN_COMPANY; close its window to end."
  status=0
  (cd "$client" && exec "$build/stage/DolvanClientPanel") || status=$?
  stop_server
  exit "$status"
fi

# Without a display: a virtual one, a screenshot of the logged-in client,
# then both programs are closed.
screenshot=${DOLVAN_SCREENSHOT:-"$client/logged-in.png"}
xvfb_pid=""
client_pid=""
finish() {
  if [ -n "$client_pid" ] && kill -0 "$client_pid" 2>/dev/null; then
    # Asked to end, the client closes its session on the server first.
    kill -TERM "$client_pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$client_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$client_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
  fi
  stop_server
}
trap finish EXIT

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 1 50); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
display=":$(tr -d '[:space:]' < "$display_file")"
rm -f "$display_file"
if [ "$display" = ":" ]; then
  echo "The virtual display did not start."
  exit 1
fi

echo "Starting the client on the virtual display $display as $DOLVAN_STANDIN_ADMIN of $DOLVAN_STANDIN_COMPANY"
(cd "$client" && DISPLAY="$display" QT_QPA_PLATFORM=xcb exec "$build/stage/DolvanClientPanel") \
  > "$client_log" 2>&1 &
client_pid=$!
for _ in $(seq 1 300); do
  grep -q "Logged in to" "$client_log" && break
  kill -0 "$client_pid" 2>/dev/null || break
  sleep 0.2
done
if ! grep -q "Logged in to" "$client_log"; then
  echo "The client did not log in; its log ($client_log) ends with:"
  tail -n 20 "$client_log"
  exit 1
fi
# Time for the maximised window to be drawn.
sleep 2
mkdir -p "$(dirname "$screenshot")"
import -display "$display" -window DolvanClient "$screenshot"
echo "The client logged in; screenshot of its main window: $screenshot"
