#!/usr/bin/env bash
# The set-up script names a package it cannot install and fails before any
# build would start.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(VARNOK_SETUP_PACKAGES="varnok-no-such-package" bash "$root/scripts/setup.sh" 2>&1)
status=$?
if [[ $status -eq 0 ]]; then
  echo "setup.sh succeeded with a package that does not exist"; exit 1
fi
if ! grep -q "cannot install these Debian packages: varnok-no-such-package" <<<"$out"; then
  echo "setup.sh did not name the package:"; echo "$out"; exit 1
fi
echo "setup.sh refused the made-up package"
