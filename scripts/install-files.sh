#!/usr/bin/env bash
# Puts the files the program reads beside it: report definitions and pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
dest="$1"
mkdir -p "$dest/Reports" "$dest/Logo" "$dest/PhotoGraph"
cp -r Reports/. "$dest/Reports/" 2>/dev/null || true
cp -r Logo/. "$dest/Logo/" 2>/dev/null || true
