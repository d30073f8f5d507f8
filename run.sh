#!/usr/bin/env bash
# Sets up this machine (Debian 12), builds the program, prepares its database
# and starts it. The first run asks for the password of the user "admin"
# (or takes it from SCHOOL_ADMIN_PASSWORD).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-packages.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target halverin school-setup

bin="$PWD/build/release/src"
./scripts/install-files.sh "$bin"
if [ ! -f "$bin/database.ini" ]; then
  printf '[CONNSTR]\r\nDriver=SQLite;Database=school.db\r\n[DSN]\r\nDriver=SQLite;Database=school.db\r\n' > "$bin/database.ini"
fi
"$bin/school-setup" "$bin"
exec "$bin/halverin"
