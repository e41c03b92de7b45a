#!/usr/bin/env bash
# cyclework-run --export through real parsers: xmllint for Moodle XML,
# gift-pegjs (installed by scripts/test) for GIFT; then both read back and
# held against the exercises and --predict (check_bank.py); then wrong uses.
# Usage: export_test.sh CYCLEWORK_RUN TEST_DIR NODE_MODULES
set -uo pipefail
run=$1
here=$2
modules=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

[ -d "$modules/gift-pegjs" ] || { echo "FAIL gift-pegjs is not installed in $modules (scripts/test installs it)"; exit 1; }

for format in moodle gift; do
    "$run" --export "$format" --kinds all --count 3 --seed 11 \
        --style multichoice,shortanswer -o "bank.$format" 2>"left.$format" ||
        fail "--export $format: status $?, $(cat "left.$format")"
done
# The same arguments give the same file.
"$run" --export gift --kinds all --count 3 --seed 11 --style multichoice --style shortanswer \
    >again.gift 2>/dev/null
cmp -s again.gift bank.gift || fail "the same arguments gave another GIFT file"

xmllint --noout bank.moodle || fail "the Moodle XML is not well-formed"
[ "$(head -n 1 bank.moodle)" = '<?xml version="1.0" encoding="UTF-8"?>' ] ||
    fail "the Moodle XML does not start with its declaration"
node "$here/gift_json.js" "$modules" bank.gift >gift.json || fail "gift-pegjs refused the GIFT file"
python3 "$here/check_bank.py" "$run" bank.moodle bank.gift gift.json || failures=$((failures + 1))

# Wrong uses are exit 2 with a message, and leave no file behind.
expect_usage() {
    local why=$1
    shift
    "$run" "$@" >out 2>err
    local status=$?
    [ "$status" -eq 2 ] && grep -q "$why" err || fail "$*: status $status, '$(cat err)'"
}
expect_usage "unknown export format" --export csv --kinds all
expect_usage "needs --kinds" --export moodle
expect_usage "unknown kind 'nope'" --export gift --kinds count-up,nope
expect_usage "from 1 to 200" --export gift --kinds all --count 201
expect_usage "from 1 to 200" --export gift --kinds all --count 0
expect_usage "whole number" --export gift --kinds all --seed -3
expect_usage "unknown question style" --export gift --kinds all --style essay
expect_usage "go with --export" --kinds all
expect_usage "takes no file" --export gift --kinds all program.txt
expect_usage "cannot be written" --export moodle --kinds count-up -o "$work/no/such/dir/bank.xml"
[ ! -e "$work/no/such/dir/bank.xml" ] || fail "a failed export left a file"
mkdir locked && chmod 500 locked
if [ "$(id -u)" -ne 0 ]; then
    expect_usage "cannot be written" --export moodle --kinds count-up -o locked/bank.xml
fi
# -o replaces only a file: a device, a FIFO or a folder is refused and
# stays as it was; a link is written through and stays a link.
expect_usage "is a device, not a file" --export moodle --kinds count-up --count 1 -o /dev/full
[ -c /dev/full ] || fail "/dev/full is no longer a device"
mkfifo pipe
expect_usage "is a FIFO (a named pipe), not a file" --export gift --kinds count-up -o pipe
[ -p pipe ] || fail "the FIFO was replaced"
mkdir folder
expect_usage "is a folder, not a file" --export gift --kinds count-up -o folder
[ -d folder ] || fail "the folder was replaced"
echo old >real.txt
ln -s real.txt link.txt
"$run" --export gift --kinds count-up --count 1 -o link.txt 2>err || fail "a link: $(cat err)"
[ -L link.txt ] && grep -q '::' real.txt || fail "the link was not written through"
ls -A | grep -q partial && fail "a temporary file was left: $(ls -A)"
"$run" --export gift --kinds count-up --count 2 >/dev/full 2>err
[ $? -eq 2 ] && grep -q "could not be written" err || fail "a full disk was not said"

[ "$failures" -eq 0 ] && echo PASS
exit "$([ "$failures" -eq 0 ] && echo 0 || echo 1)"
