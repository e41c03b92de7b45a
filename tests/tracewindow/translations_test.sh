#!/usr/bin/env bash
# The English plurals file holds every "%n" text of the tracing window, each
# with its singular and plural, and no text the window no longer has: what
# lupdate makes of the sources now is what is committed.
# Usage: translations_test.sh LUPDATE SOURCE_DIR TS_FILE
set -euo pipefail
lupdate=$1
sources=$2
committed=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$committed" "$work/now.ts"
"$lupdate" -silent -pluralonly -locations none -no-obsolete "$sources" -ts "$work/now.ts"
if grep -q 'type="unfinished"' "$work/now.ts"; then
    grep -B2 'type="unfinished"' "$work/now.ts" | grep '<source>' >&2
    echo "FAIL: these texts have no English plural forms in $committed" >&2
    exit 1
fi
diff -u "$committed" "$work/now.ts" >&2 ||
    { echo "FAIL: $committed is not what the sources give (lupdate)" >&2; exit 1; }
echo "PASS"
