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
# Writes database.ini for SQLite when there is none, with no access for other users.
"$bin/school-setup" "$bin"
exec "$bin/halverin"
