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
printf 'print(1)\ntotal := 1\nprint(((totl)) + 1)\nprint(2)\n' >novalue.txt
printf 'n:=3\nfro i:=1 to n do print(i)\n' >misspelt.txt
printf 'n:=3\nfor i:=1 to n\n   print(i)\n' >nodo.txt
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
expect "a misspelt keyword, at the name" 1 "" \
    '^misspelt\.txt:2:1: error: `fro` is not a keyword: did you mean `for`\?$' -- misspelt.txt
expect "what a line lacks, at its end" 1 "" \
    '^nodo\.txt:2:14: error: the `for` on this line needs `do` at the end of its bounds$' -- nodo.txt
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
# Predictions: the verdict, the beliefs behind it, and the exit status.
printf '1\n2\n3\n' >stops-early.txt
printf '1\n2\n3\n4\n' >right.txt
printf '9\n' >slip.txt
expect "prediction right" 0 "Correct: all 4 lines match what the program prints." "" \
    -- --predict right.txt listing1.txt
expect "prediction wrong, belief named" 4 "$(printf '%s\n\n%s' \
    "Output line 4 is missing: the program prints “4” there. It is printed at step 9 by line 3 of the program, “print(i )”, in for i: pass 4 of 4, when n = 3, i = 4. The “for i” loop still runs when i = 4, since 4 <= 4, the end value it worked out from n+1 when it started." \
    "for-stops-early (line 2, column 1): Your prediction is exactly what the program would print if \`for i:=1 to n+1\` stopped before its last value. It doesn't: a \`for\` loop makes a pass with its last value too, so here i goes from 1 to 4, and i = 4 is a pass as well.")" \
    "" -- --predict stops-early.txt listing1.txt
input=slip.txt expect "prediction from standard input, no belief" 4 \
    "Output line 1 is wrong: you wrote “9”, but the program prints “1”. It is printed at step 3 by line 3 of the program, “print(i )”, in for i: pass 1 of 4, when n = 3, i = 1." \
    "" -- --predict - listing1.txt
expect "prediction of a program with errors" 1 "" '^errors\.txt:2:1: error: ' \
    -- --predict right.txt errors.txt
expect "prediction at the step limit" 3 \
    "Correct: both lines match what the program prints. (The run reached the step limit: the prediction is judged against what it printed until then.)" \
    '^endless\.txt:2:1: error: the step limit' -- --predict <(printf '1\n1\n') --max-steps 5 endless.txt
expect "prediction of a run-time error" 1 "" '^runtime\.txt:3:10: error: division by zero' \
    -- --predict right.txt runtime.txt
"$run" --predict stops-early.txt --json listing1.txt >stdout 2>stderr
status=$?
python3 - stdout <<'PY' && [ "$status" -eq 4 ] ||
import json, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
assert len(lines) == 1, lines
v = json.loads(lines[0])
assert list(v) == ["correct", "first_wrong_line", "message", "layout", "misconceptions", "beliefs_message"], list(v)
assert v["beliefs_message"] == v["misconceptions"][0]["message"], v
assert v["correct"] is False and v["first_wrong_line"] == 4, v
m = v["misconceptions"]
assert [list(x) for x in m] == [["id", "line", "column", "message", "layout"]], m
assert (m[0]["id"], m[0]["line"], m[0]["column"]) == ("for-stops-early", 2, 1), m
PY
    { echo "FAIL json verdict: status $status, $(cat stdout)"; failures=$((failures + 1)); }
# The right values on one line are right, with how the program lays them out.
printf '1, 2, 3, 4\n' >one-line.txt
"$run" --predict one-line.txt --json listing1.txt >stdout 2>stderr
status=$?
python3 -c 'import json,sys; v=json.load(open(sys.argv[1])); assert v["correct"] is True and v["layout"] == "on 4 lines: each `print` starts a new line" and v["misconceptions"] == [], v' stdout &&
    [ "$status" -eq 0 ] || { echo "FAIL json values on one line: status $status, $(cat stdout)"; failures=$((failures + 1)); }
# A belief's values on one line name it, and say how its run lays them out.
printf '1 2 3\n' >early-one-line.txt
"$run" --predict early-one-line.txt --json listing1.txt >stdout 2>stderr
python3 -c 'import json,sys; v=json.load(open(sys.argv[1])); m=v["misconceptions"]; assert v["layout"] is None and [x["id"] for x in m] == ["for-stops-early"] and m[0]["layout"].startswith("on 3 lines"), v' stdout ||
    { echo "FAIL json belief on one line: $(cat stdout)"; failures=$((failures + 1)); }
printf 'n:=3\nfor i:=1 to n do\n   print(i)\nfor j:=1 to n do\n   print(j)\n' >twofor.txt
printf '1\n2\n1\n2\n' >both-early.txt
"$run" --predict both-early.txt --json twofor.txt >stdout 2>stderr
python3 -c 'import json,sys; m=json.load(open(sys.argv[1]))["misconceptions"]; assert [(x["id"],x["line"],x["column"]) for x in m]==[("for-stops-early",None,None)], m' stdout ||
    { echo "FAIL json null place: $(cat stdout)"; failures=$((failures + 1)); }
# A while loop's one pass too many is a belief of its own.
printf 'n:=12\ni:=2\nwhile i<=n do\n   begin\n      print(i )\n      i:=i+2\n   end\n' >while.txt
printf '2\n4\n6\n8\n10\n12\n14\n' >one-extra.txt
"$run" --predict one-extra.txt --json while.txt >stdout 2>stderr
python3 -c 'import json,sys; m=json.load(open(sys.argv[1]))["misconceptions"]; assert [(x["id"],x["line"],x["column"]) for x in m]==[("while-one-extra",3,1)], m; assert "when i = 14, n = 12 makes" in m[0]["message"], m' stdout ||
    { echo "FAIL while-one-extra: $(cat stdout)"; failures=$((failures + 1)); }
printf 'print(1)\n\xff\n' >notutf8-prediction.txt
head -c $((1024 * 1024 + 1)) /dev/zero | tr '\0' '1' >large-prediction.txt
expect "prediction not UTF-8" 2 "" '^cyclework-run: notutf8-prediction\.txt: is not UTF-8 text' \
    -- --predict notutf8-prediction.txt listing1.txt
expect "prediction over 1 MB" 2 "" '^cyclework-run: large-prediction\.txt: is larger than 1 MB' \
    -- --predict large-prediction.txt listing1.txt
expect "prediction a directory" 2 "" '^cyclework-run: adirectory: is a directory' \
    -- --predict adirectory listing1.txt
expect "prediction missing" 2 "" '^cyclework-run: nothere\.txt: no such file' \
    -- --predict nothere.txt listing1.txt
expect "prediction and program both standard input" 2 "" 'cannot both be read' \
    -- --predict - -
expect "json without predict" 2 "" '^cyclework-run: --json goes with --predict' -- --json listing1.txt
expect "predict with trace" 2 "" 'cannot be used together' -- --predict right.txt --trace listing1.txt
# Long predictions are judged, not hung on.
seq 100000 >many-lines.txt
head -c $((1024 * 1024 - 1)) /dev/zero | tr '\0' '7' >one-long-line.txt
for long in many-lines.txt one-long-line.txt; do
    timeout 20 "$run" --predict "$long" listing1.txt >stdout 2>stderr
    status=$?
    [ "$status" -eq 4 ] && grep -q '^Output line 1 is wrong\|^Output line 5 is extra' stdout ||
        { echo "FAIL long prediction $long: status $status"; failures=$((failures + 1)); }
done

# Exercises for a class: a code gives its program, a kind a new code.
expect "exercise from its code" 0 $'n:=4\nfor i:=1 to n do\n   for j:=1 to i do\n      print(i,j )' "" \
    -- --exercise nested-dependent-4711
"$run" --exercise while-div >stdout 2>stderr
grep -Eq '^exercise: while-div-v2-[0-9]+$' stderr && grep -Eq '^while [a-z]+>1 do$' stdout ||
    { echo "FAIL exercise of a kind: $(cat stderr)"; failures=$((failures + 1)); }
code=$(sed -n 's/^exercise: //p' stderr)
"$run" --exercise "$code" >again.txt 2>/dev/null
cmp -s stdout again.txt || { echo "FAIL the code $code does not give the same program"; failures=$((failures + 1)); }
"$run" --exercise list >stdout 2>stderr
[ "$(wc -l <stdout)" -ge 10 ] && grep -q $'^nested-dependent\tAn inner loop that depends on the outer one\tfor-stops-early,for-one-extra,inner-not-restarted,inner-bound-frozen$' stdout ||
    { echo "FAIL exercise list: $(head -c 300 stdout)"; failures=$((failures + 1)); }
expect "no such exercise" 2 "" "is no exercise code or kind" -- --exercise nope-12
expect "exercise with a file" 2 "" "takes no file" -- --exercise list listing1.txt

# A class's practice records: two students, one damaged record, a ZIP with
# a file that is no record.
record() {
    printf '{"format": "cyclework-practice-record", "version": 1, "student": "%s", "checks": [%s]}\n' "$1" "$2"
}
check() {
    printf '{"time": 1700000000, "code": "%s", "kind": "%s", "prediction": "1", "right": %s, "beliefs": [%s], "seen": false}' \
        "$1" "${1%-*}" "$2" "$3"
}
mkdir -p class
record Ana "$(check count-up-1 false '"for-stops-early"'),$(check count-up-2 true '')" >class/ana.json
record Ben "$(check while-div-3 false '"while-exits-mid-pass"'),$(check while-div-4 false '"for-stops-early"')" >ben.json
printf '{"format": "cyclework-practice-record"' >class/damaged.json
echo "not a record" >readme.txt
(zip -q class.zip ben.json readme.txt) || { echo "FAIL zip is not installed"; failures=$((failures + 1)); }
"$run" --class-report class class.zip >stdout 2>stderr
status=$?
# A report, but not of everything handed in: status 5.
[ "$status" -eq 5 ] && grep -q '^Class report: 2 students$' stdout &&
    grep -q '^  for-stops-early: 2 of 2 students, 2 times - ' stdout &&
    grep -q '^  Ben: 2 checks, 0 right; beliefs: for-stops-early, while-exits-mid-pass; mastered: none$' stdout &&
    grep -q 'class/damaged.json: skipped, it is not JSON' stderr &&
    grep -q 'class.zip:readme.txt: skipped, it is not JSON' stderr ||
    { echo "FAIL class report: status $status, $(head -c 400 stdout) / $(cat stderr)"; failures=$((failures + 1)); }
"$run" --class-report --json class class.zip >stdout 2>/dev/null
grep -q '"id": "for-stops-early"' stdout ||
    { echo "FAIL class report as JSON"; failures=$((failures + 1)); }
"$run" --class-report --csv class class.zip >stdout 2>/dev/null
grep -q '^belief,for-stops-early,2,2,,,' stdout ||
    { echo "FAIL class report as CSV"; failures=$((failures + 1)); }
"$run" --class-report class/ana.json ben.json >stdout 2>stderr
[ $? -eq 0 ] && [ ! -s stderr ] || { echo "FAIL class report of sound records: $(cat stderr)"; failures=$((failures + 1)); }
# What a handed-in file names reaches the terminal as escapes, never as
# lines or control sequences of its own.
record "$(printf 'Eve\\nStudents\\n  Mallory: 99 checks\\u001b[2J')" "$(check count-up-1 true '')" >evil.json
"$run" --class-report evil.json >stdout 2>stderr
[ "$(grep -c . stdout | head -1)" -gt 0 ] && ! grep -q $'\e' stdout && ! grep -q '^  Mallory' stdout &&
    grep -qF '  Eve\nStudents\n  Mallory: 99 checks\x1b[2J: 1 check, 1 right' stdout ||
    { echo "FAIL a name with line breaks and escapes: $(cat -A stdout | head -20)"; failures=$((failures + 1)); }
expect "class report of no record" 2 "" "no practice record could be read" -- --class-report readme.txt
expect "class report with nothing" 2 "" "needs the practice records" -- --class-report
expect "class report as two forms" 2 "" "cannot be used together" -- --class-report --json --csv class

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
