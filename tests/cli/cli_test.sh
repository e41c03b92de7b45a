#!/usr/bin/env bash
# cyclework-run as a process: standard output, standard error and the exit
# status for programs that run, fail, hit the step limit, and for wrong use
# and unreadable files. Usage: cli_test.sh CYCLEWORK_RUN
set -uo pipefail

run=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

# expect NAME STATUS STDOUT STDERR -- ARGS...: STDERR is a grep -E pattern,
# or empty for none at all.
expect() {
    local name=$1 status=$2 out=$3 err=$4
    shift 5
    "$run" "$@" >stdout 2>stderr <"${input:-/dev/null}"
    local got=$?
    local problem=""
    [ "$got" -eq "$status" ] || problem+=" status $got, not $status;"
    [ "$(cat stdout)" = "$out" ] || problem+=" stdout was '$(head -c 300 stdout)';"
    if [ -z "$err" ]; then
        [ ! -s stderr ] || problem+=" stderr was '$(head -c 300 stderr)';"
    else
        [ "$(wc -l <stderr)" -ge 1 ] && grep -Eq "$err" stderr ||
            problem+=" stderr was '$(head -c 300 stderr)';"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL $name:$problem"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

printf 'n:=3\nfor i:=1 to n+1 do\n   print(i )\n' >listing1.txt
printf 'i:=1\nprint(i)\nprint(10 div (i - 1))\nprint(2)\n' >runtime.txt
printf 'i:=1\nwhile i > 0 do\n   print(i)\n' >endless.txt
printf 'x := 1\nWhile x do\n  y = 2\n' >errors.txt
printf 'i:=0\nwhile i < 2 do\n   i:=i+1\n   print(i)\n' >warning.txt
printf 'print(1)\n\xff\n' >notutf8.txt
: >empty.txt
printf '{ nothing }\n// here\n' >comment.txt
printf '\xef\xbb\xbfprint(1 +)\n' >bom.txt
printf 'print(1)\nif 1 = 2 then total := 1\nprint(((totl)) + 1)\nprint(2)\n' >novalue.txt
{ printf 'print('; head -c 100000 /dev/zero | tr '\0' a; printf ')\n'; } >long.txt
printf 'while 1 = 1 do print(1)\n' >loud.txt
mkdir adirectory
head -c $((1024 * 1024 + 1)) /dev/zero | tr '\0' ' ' >large.txt

expect "output only" 0 $'1\n2\n3\n4' "" -- listing1.txt
input=listing1.txt expect "standard input" 0 $'1\n2\n3\n4' "" -- -
input=errors.txt expect "standard input named in messages" 1 "" '^<stdin>:2:1: error: ' -- -
expect "run-time error keeps earlier output" 1 "1" \
    '^runtime\.txt:3:10: error: division by zero' -- runtime.txt
expect "errors found before running, one a line" 1 "" \
    '^errors\.txt:2:1: error: keywords are lowercase: write `while`' -- errors.txt
[ "$(grep -c '^errors\.txt:[0-9]*:[0-9]*: error: ' stderr)" -eq 2 ] ||
    { echo "FAIL two errors expected: $(cat stderr)"; failures=$((failures + 1)); }
expect "warning, and the program runs" 0 "2" '^warning\.txt:4:4: warning: ' -- warning.txt
expect "step limit" 3 $'1\n1' '^endless\.txt:2:1: error: the step limit of 5 steps' \
    -- --max-steps=5 endless.txt
expect "step limit with a trace" 3 $'Step  Line  i  i>0   Output
----  ----  -  ----  ------
   1     1  1
   2     2     true
   3     3           1' '^endless\.txt:2:1: error: the step limit' -- --trace --max-steps 3 endless.txt
expect "csv trace" 0 "$(printf 'Step,Line,n,i,Output\r\n1,1,3,,\r\n2,2,,1,\r\n3,3,,,1\r
4,2,,2,\r\n5,3,,,2\r\n6,2,,3,\r\n7,3,,,3\r\n8,2,,4,\r\n9,3,,,4\r')" "" -- --trace=csv listing1.txt
expect "markdown trace" 0 '| Step | Line | n | i | Output |
|---:|---:|---:|---:|:---|
| 1 | 1 | 3 | | |
| 2 | 2 | | 1 | |
| 3 | 3 | | | `1` |
| 4 | 2 | | 2 | |
| 5 | 3 | | | `2` |
| 6 | 2 | | 3 | |
| 7 | 3 | | | `3` |
| 8 | 2 | | 4 | |
| 9 | 3 | | | `4` |' "" -- --trace=markdown listing1.txt
expect "not UTF-8" 1 "" '^notutf8\.txt:2:1: error: .*UTF-8' -- notutf8.txt
expect "empty file" 0 "" "" -- empty.txt
expect "only a comment" 0 "" "" -- comment.txt
expect "empty file with a trace" 0 $'Step  Line  Output\n----  ----  ------' "" -- --trace empty.txt
expect "byte order mark" 1 "" '^bom\.txt:1:10: error: ' -- bom.txt
expect "no value yet, after output" 1 "1" \
    '^novalue\.txt:3:9: error: totl has no value yet; did you mean `total`' -- novalue.txt
expect "a huge name is cut in messages" 1 "" '^long\.txt:1:7: error: a{40}… has no value yet' \
    -- long.txt
[ "$(wc -c <stderr)" -lt 400 ] ||
    { echo "FAIL message of $(wc -c <stderr) bytes for a long name"; failures=$((failures + 1)); }
expect "missing file" 2 "" '^cyclework-run: missing\.txt: no such file$' -- missing.txt
expect "directory" 2 "" '^cyclework-run: adirectory: is a directory' -- adirectory
expect "file over 1 MB" 2 "" '^cyclework-run: large\.txt: is larger than 1 MB' -- large.txt
expect "endless input" 2 "" '^cyclework-run: /dev/zero: is larger than 1 MB' -- /dev/zero
expect "unknown option" 2 "" "^cyclework-run: unknown option '--fast'" -- --fast listing1.txt
expect "no file" 2 "" '^cyclework-run: no program file given' --
expect "two files" 2 "" '^cyclework-run: only one program file' -- a.txt b.txt
expect "max steps zero" 2 "" '^cyclework-run: --max-steps takes' -- --max-steps 0 listing1.txt
expect "max steps not a number" 2 "" '^cyclework-run: --max-steps takes' \
    -- --max-steps 1e6 listing1.txt
expect "max steps past the limit" 2 "" '^cyclework-run: --max-steps takes' \
    -- --max-steps 1000000001 listing1.txt
expect "max steps past the traced limit" 2 "" 'with --trace' \
    -- --trace --max-steps 10000001 listing1.txt
expect "unknown trace format" 2 "" "unknown trace format 'html'" -- --trace=html listing1.txt
"$run" listing1.txt >/dev/full 2>stderr
status=$?
[ "$status" -eq 2 ] && grep -q '^cyclework-run: the output could not be written' stderr ||
    { echo "FAIL full disk: status $status, stderr '$(cat stderr)'"; failures=$((failures + 1)); }
"$run" loud.txt 2>stderr | head -c 1 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" -eq 2 ] && grep -q '^cyclework-run: the output could not be written' stderr ||
    { echo "FAIL closed pipe: status $status, stderr '$(cat stderr)'"; failures=$((failures + 1)); }
"$run" --help >stdout 2>stderr && grep -q '^Usage: cyclework-run' stdout && [ ! -s stderr ] ||
    { echo "FAIL --help"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "all passed"
