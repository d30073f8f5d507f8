#!/usr/bin/env bash
# Builds everything and runs the whole suite twice: on SQLite, then on a
# throwaway PostgreSQL 15 cluster on 127.0.0.1 that is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-packages.sh

# The CPU time (user + system) of the finished child processes of this script so
# far, in hundredths of a second: the build's is what it adds, on every core.
children_cpu() {
  local stat
  stat=$(< /proc/$$/stat)
  set -- ${stat##*) }
  echo $(( (${14} + ${15}) * 100 / $(getconf CLK_TCK) ))
}

build="$PWD/build/test"
started=$SECONDS
cpu_before=$(children_cpu)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
build_seconds=$((SECONDS - started))
build_cpu=$(( $(children_cpu) - cpu_before ))
build_cpu_text="$((build_cpu / 100)).$(printf '%02d' $((build_cpu % 100)))"

jobs=$(nproc)
status=0

echo "== Tests on SQLite"
started=$SECONDS
SCHOOL_TEST_DB="Driver=SQLite;Database=:memory:" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=1
sqlite_seconds=$((SECONDS - started))

echo "== Tests on PostgreSQL"
pgbin=/usr/lib/postgresql/15/bin
port=${SCHOOL_TEST_PG_PORT:-55432}
data=$(mktemp -d /tmp/school-pg.XXXXXX)
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then su postgres -s /bin/bash -c "$*"; else bash -c "$*"; fi
}
[ "$(id -u)" -eq 0 ] && chown postgres "$data"
chmod 700 "$data"
cleanup() {
  as_pg "$pgbin/pg_ctl -D '$data' -m immediate stop" >/dev/null 2>&1 || true
  rm -rf "$data"
}
trap cleanup EXIT
as_pg "$pgbin/initdb -D '$data' -A trust -U postgres -E UTF8" >/dev/null
# Several test programs build their whole schema at once, and each test empties
# many tables in one transaction: the shared lock table must hold all their locks.
# A port taken between the look and the start, or a slow start, gets another try.
pg_started=0
for attempt in 1 2 3; do
  while (echo >/dev/tcp/127.0.0.1/$port) 2>/dev/null; do port=$((port + 1)); done
  if as_pg "$pgbin/pg_ctl -D '$data' -l '$data/server.log' -w -t 120 \
    -o \"-p $port -k '$data' -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=50 -c max_locks_per_transaction=1024\" start" >/dev/null; then
    pg_started=1
    break
  fi
  echo "PostgreSQL did not start on port $port (try $attempt):"
  tail -n 20 "$data/server.log" 2>/dev/null || true
  as_pg "$pgbin/pg_ctl -D '$data' -m immediate stop" >/dev/null 2>&1 || true
  port=$((port + 1))
done
[ "$pg_started" -eq 1 ] || { echo "PostgreSQL could not be started"; exit 1; }
as_pg "$pgbin/createdb -h 127.0.0.1 -p $port -U postgres school_test"
started=$SECONDS
SCHOOL_TEST_DB="Driver=PostgreSQL;Server=127.0.0.1;Port=$port;Database=school_test;User ID=postgres;Password=" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=1
postgres_seconds=$((SECONDS - started))

echo "== Build: $build_seconds s ($build_cpu_text s of CPU); SQLite: $sqlite_seconds s; PostgreSQL: $postgres_seconds s"
exit $status
