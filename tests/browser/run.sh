#!/usr/bin/env bash
# The web app of `codebreaker-lab serve` as a person meets it: its page valid HTML5 by the
# validator, then every page driven in headless Chromium by puppeteer-core (pages.test.mjs),
# with a screenshot of each kept in ARTEFACTS.
# Usage: run.sh LAB_BINARY ARTEFACTS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lab=$1 artefacts=$2

skip() {
  # On CI the project's install step provides everything; a missing piece there is a failure.
  if [ "${CI:-}" = true ]; then echo "$1 (tools/install-deps)" >&2; exit 1; fi
  echo "$1: skipped"
  exit 77
}
for tool in node tidy chromium; do
  command -v "$tool" >/dev/null || skip "$tool not installed"
done
[ -d "$here/node_modules/puppeteer-core" ] || skip "puppeteer-core not installed in tests/browser"

# The validator knows HTML5 as it stood in 2017: inputmode and aria-keyshortcuts, standard
# since, are the only attributes it may call proprietary.
page="$here/../../src/lab/web/assets/index.html"
report=$(tidy -q -e --drop-empty-elements no "$page" 2>&1 |
           grep -v -e 'proprietary attribute "inputmode"' \
                   -e 'proprietary attribute "aria-keyshortcuts"' || true)
if [ -n "$report" ]; then
  echo "FAIL: tidy: index.html:" >&2
  echo "$report" >&2
  exit 1
fi

mkdir -p "$artefacts"
cd "$here"
LAB=$lab ARTEFACTS=$artefacts node --test pages.test.mjs
