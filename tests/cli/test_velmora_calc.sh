#!/usr/bin/env bash
# velmora-calc as a script uses it: output lines, exit codes, the report file.
set -u
calc=$1
fixtures=$2/fixtures
failing_fsync=$3 # a library that makes every fsync fail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() { # name expected actual
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1"
        diff <(printf '%s\n' "$2") <(printf '%s\n' "$3")
        failures=$((failures + 1))
    fi
}

actual=$(printf '1\t4\t800\n6\t8\t450\t3500\n2\tabc\t800\n' | "$calc" --decimal-separator=,)
check "three lines" "$(printf '1\t49,74\t0\t0\t0\n6\t31,26\t4,001\t5,68\t0,364\n0\tВ поле ввода "Сопротивление акустической системы на частоте разделения, Ом" введены нечисловые данные. Введите, пожалуйста, число.')" "$actual"

actual=$(printf '6\t8.0\t450\t3500\n' | "$calc" --decimal-separator=. --winding)
check "winding" "$(printf '6\t31.26\t4.001\t5.68\t0.364\t34\t69.1\t216\t1.94\t1.84\t10\t11.3\t120\t0.77\t0.05')" "$actual"

actual=$(printf '4\t8\t3000\n' | LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 "$calc")
check "Russian locale gives a comma" "$(printf '4\t9,38\t0,300\t0\t0')" "$actual"

printf '1\t4\t800\nbad line\n9\t1\t1\n5\t4\t800\n' | "$calc" --decimal-separator=, >"$work/out" 2>"$work/err"
check "bad lines exit 1" 1 $?
check "bad lines skipped" "$(printf '1\t49,74\t0\t0\t0\n5\t35,17\t1,125\t0\t0')" "$(cat "$work/out")"
check "bad lines named" 2 "$(grep -c -E 'line (2|3):' "$work/err")"

"$calc" --no-such-option </dev/null >/dev/null 2>"$work/err"
check "bad option exits 2" 2 $?
check "bad option shows the usage" 1 "$(grep -c '^Usage: velmora-calc' "$work/err")"

for option in --help --version; do
    "$calc" --decimal-separator=, $option </dev/null >"$work/out" 2>"$work/err"
    check "$option exits 0" 0 $?
    check "$option writes nothing to standard error" "" "$(cat "$work/err")"
done
"$calc" --help >"$work/out"
check "--help shows the usage" 1 "$(grep -c '^Usage: velmora-calc' "$work/out")"
check "--version names the program and the version" "velmora-calc (Velmora) 3.0.0.0" \
    "$("$calc" --version)"

printf '2\t4\t800\n' | "$calc" --decimal-separator=, --report="$work/report.txt" >/dev/null
check "report written" 0 $?
iconv -f UTF-8 -t CP1251 "$fixtures/report_circuit2.txt" | sed 's/$/\r/' >"$work/expected.txt"
cmp "$work/expected.txt" "$work/report.txt" || { echo "FAIL: report bytes"; failures=$((failures + 1)); }

printf '2\tx\t800\n' | "$calc" --decimal-separator=, --report="$work/none.txt" >/dev/null 2>&1
check "failed calculation writes no report" "1 absent" "$? $([ -e "$work/none.txt" ] && echo present || echo absent)"
printf '1\t4\t800\n1\t4\t800\n' | "$calc" --report="$work/two.txt" >/dev/null 2>&1
check "two lines write no report" "1 absent" "$? $([ -e "$work/two.txt" ] && echo present || echo absent)"

printf '2\t4\t800\n3\tx\n' | "$calc" --decimal-separator=, --report="$work/bad.txt" >/dev/null 2>&1
check "a good and a bad line write no report" "1 absent" \
    "$? $([ -e "$work/bad.txt" ] && echo present || echo absent)"

mkdir "$work/folder"
printf '2\t4\t800\n' | "$calc" --decimal-separator=, --report="$work/folder" >/dev/null 2>"$work/err"
check "a folder's name exits 1" 1 $?
check "a folder's name cannot be created" \
    "velmora-calc: Невозможно создать файл. Возможно, Вы пытаетесь перезаписать файл, защищённый от записи." \
    "$(cat "$work/err")"

printf 'old contents\r\n' >"$work/old.txt"
printf '2\t4\t800\n' | ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
    LD_PRELOAD="$failing_fsync" "$calc" --decimal-separator=, --report="$work/old.txt" \
    >/dev/null 2>"$work/err"
check "a failed sync exits 1" 1 $?
check "a failed sync cannot write the file" \
    "velmora-calc: Невозможно записать содержимое файла. Возможно, Вы пытаетесь записать файл на полностью заполненный носитель информации." \
    "$(cat "$work/err")"
check "a failed sync keeps the old file" "$(printf 'old contents\r')" "$(cat "$work/old.txt")"

echo "$failures failed"
[ "$failures" -eq 0 ]
