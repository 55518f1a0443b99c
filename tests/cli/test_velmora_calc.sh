#!/usr/bin/env bash
# velmora-calc as a script uses it: output lines, exit codes, the report file.
set -u
calc=$1
fixtures=$2/fixtures
failing_fsync=$3  # a library that makes every fsync fail
failing_rename=$4 # a library that makes every rename fail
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

# The report's bytes are written but cannot become the file: the sync before
# the commit fails, or the rename that puts the new file over the old one.
printf 'old contents\r\n\xc0\n' >"$work/old-contents"
while read -r failure library; do
    mkdir "$work/$failure"
    cp "$work/old-contents" "$work/$failure/old.txt"
    printf '2\t4\t800\n' | ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
        LD_PRELOAD="$library" "$calc" --decimal-separator=, --report="$work/$failure/old.txt" \
        >/dev/null 2>"$work/err"
    check "a failed $failure exits 1" 1 $?
    check "a failed $failure cannot write the file" \
        "velmora-calc: Невозможно записать содержимое файла. Возможно, Вы пытаетесь записать файл на полностью заполненный носитель информации." \
        "$(cat "$work/err")"
    cmp -s "$work/old-contents" "$work/$failure/old.txt" ||
        { echo "FAIL: a failed $failure keeps the old file byte for byte"; failures=$((failures + 1)); }
    check "a failed $failure leaves no other file" old.txt "$(ls -A "$work/$failure")"
done <<EOF
sync $failing_fsync
rename $failing_rename
EOF

# A coil whose inductance shows as 0,000 cannot be wound: its message, and no
# report. In the last line L1 can be wound and L3 cannot.
for line in '2\t0,001\t20000' '4\t0,01\t20000' '5\t0,01\t20000' '6\t0,01\t5000\t15000' \
    '6\t0,01\t20\t15000'; do
    printf "$line\n" | "$calc" --decimal-separator=, --report="$work/zero.txt" >/dev/null 2>"$work/err"
    check "zero inductance in $line exits 1" 1 $?
    check "zero inductance in $line cannot be wound" \
        "velmora-calc: Невозможно рассчитать намотку катушки с нулевой индуктивностью. Файл не сохранён." \
        "$(cat "$work/err")"
    check "zero inductance in $line writes no report" absent \
        "$([ -e "$work/zero.txt" ] && echo present || echo absent)"
done

actual=$(printf '6\t8\t450\t3500\n1\t4\t800\n2\tx\t800\n' | "$calc" --decimal-separator=, --series=E12)
check "series fields for C1 and C3, none for C3 where not shown, none on failure" "$(printf '6\t31,26\t4,001\t5,68\t0,364\t33\t+5,56\t27+3,9\t-1,15\t5,6\t-1,48\t5,6+0,082\t-0,04\n1\t49,74\t0\t0\t0\t47\t-5,50\t47+2,7\t-0,07\t-\t-\t-\t-\n0\tВ поле ввода "Сопротивление акустической системы на частоте разделения, Ом" введены нечисловые данные. Введите, пожалуйста, число.')" "$actual"

actual=$(printf '6\t8\t450\t3500\n' | "$calc" --decimal-separator=. --winding --series=E6)
check "series after the winding fields" "$(printf '6\t31.26\t4.001\t5.68\t0.364\t34\t69.1\t216\t1.94\t1.84\t10\t11.3\t120\t0.77\t0.05\t33\t+5.56\t22+10\t+2.36\t4.7\t-17.31\t4.7+1\t+0.28')" "$actual"

# C1 is 7,96 nF, shown as 0,01 µF: the parts are chosen from 7,96 nF.
actual=$(printf '1\t1000\t20000\n' | "$calc" --decimal-separator=, --series=E12)
check "series chosen from the unrounded value" "$(printf '1\t0,01\t0\t0\t0\t0,0082\t+3,04\t0,0068+0,0012\t+0,53\t-\t-\t-\t-')" "$actual"
actual=$(printf '1\t1000\t20000\n' | "$calc" --decimal-separator=. --series=E12 --response=20000:40000:2 | sed -n 2p)
# 8,2 nF: x = ωRC = 1,0304 at 20 kHz, |H| = x/√(1+x²), |Z| = |R − j/(ωC)|; 0,01 µF would give -2.131
check "response with the part chosen from the unrounded value" "$(printf '20000.00\t-2.882\t-2.882\t1393.480\t-44.14')" "$actual"

printf '6\t8\t450\t3500\n' | "$calc" --decimal-separator=. --response >"$work/response.txt"
check "response exits 0" 0 $?
check "response header" "$(printf 'f\tBA1\tBA2\tBA3\tsum\tZ\tZ_phase')" "$(head -n 1 "$work/response.txt")"
check "response lines" 122 "$(wc -l <"$work/response.txt")"
check "response ends" "10.00 40000.00" "$(sed -n '2p;$p' "$work/response.txt" | cut -f1 | paste -sd' ')"

actual=$(printf '2\t8\t1000\n' | "$calc" --decimal-separator=, --response=100:10000:3)
check "series first-order sums to 0 dB with |Z| = R" "$(printf 'f\tBA1\tBA2\tsum\tZ\tZ_phase\n100,00\t-0,043\t-20,045\t0,000\t8,000\t0,00\n1000,00\t-3,009\t-3,011\t0,000\t8,000\t0,00\n10000,00\t-20,041\t-0,043\t0,000\t8,000\t0,00')" "$actual"

actual=$(printf '1\t8\t1000\n' | "$calc" --decimal-separator=. --series=E24 --response=1000:2000:2)
# 20 µF for 19,89: |H| = x/√(1+x²) with x = ωRC = 1,0053 at 1 kHz, |Z| = |R − j/(ωC)|
check "response with the nearest standard capacitor" "$(printf 'f\tBA1\tsum\tZ\tZ_phase\n1000.00\t-2.987\t-2.987\t11.284\t-44.85\n2000.00\t-0.960\t-0.960\t8.935\t-26.44')" "$actual"

printf '2\t4\t800\n' | "$calc" --decimal-separator=, --response=100:200:2 --report="$work/with-response.txt" | wc -l >"$work/count"
check "response and report together" "3 written" "$(cat "$work/count") $([ -s "$work/with-response.txt" ] && echo written)"

for range in 100:10:5 0:100:5 10:100:1 10:100 a:b:c 10:100:5x; do
    "$calc" --response="$range" </dev/null >/dev/null 2>&1
    check "bad range $range exits 2" 2 $?
done

# Each limit of a range from both sides: a range within them gives its N
# frequencies from FMIN to FMAX, one beyond them is a usage error.
while read -r range status ends; do
    printf '2\t8\t1000\n' | "$calc" --decimal-separator=. --response="$range" >"$work/out" 2>"$work/err"
    check "range $range exits $status" "$status" $?
    if [ "$status" = 2 ]; then
        check "range $range shows the usage and nothing else" "1 0" \
            "$(grep -c '^Usage: velmora-calc' "$work/err") $(wc -c <"$work/out")"
        continue
    fi
    check "range $range gives its lines" "$((${range##*:} + 1))" "$(wc -l <"$work/out")"
    check "range $range runs from FMIN to FMAX" "$ends" \
        "$(sed -n '2p;$p' "$work/out" | cut -f1 | paste -sd' ')"
done <<'EOF'
100:1000:1 2
100:1000:2 0 100.00 1000.00
100:1000:100000 0 100.00 1000.00
100:1000:100001 2
1000:1000:5 2
999.99:1000:5 0 999.99 1000.00
0.1:1:3 0 0.10 1.00
0.0999:1:3 2
1000000:1e7:3 0 1000000.00 10000000.00
1000000:10000000.01:3 2
1:1.7e308:2 2
1e-300:1e300:5 2
EOF

# At the limits every circuit gives numbers, with its smallest and its
# largest part values.
for line in '1\t0,001\t20' '1\t1000\t20000' '2\t0,001\t20' '3\t1000\t20000' '4\t0,01\t20' \
    '5\t1000\t20000' '6\t0,01\t20\t500' '6\t1000\t5000\t15000'; do
    printf "$line\n" | "$calc" --decimal-separator=, --response=0,1:10000000:41 >"$work/out"
    check "$line at the limits exits 0" 0 $?
    check "$line at the limits gives numbers only" 41 \
        "$(tail -n +2 "$work/out" | grep -c -P '^-?\d+,\d+(\t-?\d+,\d+)+$')"
done

actual=$(printf '2\t8\t1000\n' | "$calc" --decimal-separator=, --response=100:1000,5:3 | cut -f1)
check "a range written with the separator in force" "$(printf 'f\n100,00\n316,31\n1000,50')" "$actual"

"$calc" --decimal-separator= </dev/null >"$work/out" 2>"$work/err"
check "an empty separator exits 2" 2 $?
check "an empty separator shows the usage and nothing else" "1 0" \
    "$(grep -c '^Usage: velmora-calc' "$work/err") $(wc -c <"$work/out")"
"$calc" --series=E48 </dev/null >/dev/null 2>&1
check "unknown series exits 2" 2 $?
printf '1\t4\t800\n1\t4\t800\n' | "$calc" --response >"$work/two.txt" 2>&1
check "response of two lines exits 1" 1 $?
printf '2\tx\t800\n' | "$calc" --response 2>"$work/err.txt" >"$work/out.txt"
check "response of a refused line exits 1 with its message" "1 0" "$? $(wc -c <"$work/out.txt")"
grep -q 'нечисловые данные' "$work/err.txt" || { echo "FAIL: refused line's message"; failures=$((failures + 1)); }

# ---- The design options ----
project=$2/../project/fixtures/project_v1.json
woofer=BA1:re=5.6,le=0.45,fs=38,qes=0.42,qms=3.1
tweeter=BA2:re=6.0,le=0.05,fs=800,qes=1.2,qms=3.0

# A usage error names the option on the first line of standard error, shows
# the usage after it and writes nothing else.
while read -r options; do
    printf '5\t8\t2500\n' | "$calc" $options >"$work/out" 2>"$work/err"
    check "$options exits 2" 2 $?
    named=${options##* }
    check "$options is named, with the usage and nothing else" "1 1 0" \
        "$(head -n 1 "$work/err" | grep -c -F -- "velmora-calc: $named") $(grep -c '^Usage: velmora-calc' "$work/err") $(wc -c <"$work/out")"
done <<USAGE_ERRORS
--driver=BA4:re=5.6,le=0.45
--driver=ba2:re=5.6,le=0.45
--zobel=BA0
--notch=BA
--lpad=BA5:3
--reverse=BA2,BA4
--reverse=
--driver=BA2:re=5,6,le=0.45
--driver=BA2:re=5.6,le=0.45x
--driver=BA2:re=inf,le=0.45
--driver=BA2:re=5.6,le=0.45,xmax=3
--driver=BA2:re=5.6,re=5.6,le=0.45
--driver=BA2:re=5.6
--driver=BA2:le=0.45
--driver=BA2
--driver=BA2:re=5.6,le=0.45,fs=38
--driver=BA2:re=5.6,le=0.45,fs=38,qes=0.42
--driver=BA2:re=5.6,le=0.45,qms=3.1
--driver=BA2:re=0,le=0.45
--driver=BA2:re=5.6,le=-0.1
--driver=BA2:re=5.6,le=0.45,fs=38,qes=0,qms=3.1
--driver=BA2:zma=
--driver=BA2:re=5.6,le=0.45,zma=a.zma
--zobel=BA1:0
--zobel=BA1:-1
--zobel=BA1:x
--lpad=BA2:30.01
--lpad=BA2:-0.5
--lpad=BA2:4,5
--lpad=BA2
--lpad=BA1:3
--series-resistor=BA1:3
--series-resistor=BA2:30.01
--series-resistor=BA2:x
--series-resistor=BA2
--series-resistor=BA4:6
--amplifier-power=0
--amplifier-power=-5
--amplifier-power=1,5
--amplifier-power=
--amplifier-power=inf
--project=$project --driver=$woofer
--project=$project --zobel=BA1
--project=$project --notch=BA2
--project=$project --lpad=BA2:3
--project=$project --series-resistor=BA2:3
--project=$project --coil-resistance
--project=$project --reverse=BA2
--project=$project --voice-coil=BA1:plain
--voice-coil=BA2
--voice-coil=BA2:thin
--voice-coil=BA4:plain
--frd=BA4:a.frd
--frd=BA2
--frd=BA2:
--offset=BA2:2000.5
--offset=BA2:-2001
--offset=BA2:1,5
--offset=BA2
--sensitivity=BA2:x
--sensitivity=BA2:nan
--phase=BA2:linear
--phase=BA2
--baffle=BA2:49.9
--baffle=BA2:2001
--tails=BA2:12
--tails=BA2:49:0
--tails=BA2:0:-1
--tails=BA2:6:x
--project=$project --frd=BA1:a.frd
--project=$project --offset=BA1:10
--project=$project --sensitivity=BA1:-2
--project=$project --phase=BA1:minimum
--project=$project --baffle=BA1:250
--project=$project --tails=BA1:12:12
USAGE_ERRORS

# The limits themselves are accepted: le 0, pads of 0 and 30 dB, K beyond 1.
for options in "--driver=BA1:re=8,le=0" "--lpad=BA2:0" "--lpad=BA2:30" "--series-resistor=BA2:30" \
    "--zobel=BA1:1.5 --driver=$woofer" \
    "--amplifier-power=0.5 --parts" "--project=$project --amplifier-power=250 --parts-csv" \
    "--offset=BA2:-2000 --baffle=BA2:50 --tails=BA2:0:48" "--offset=BA2:2000 --baffle=BA2:2000" \
    "--project=$project --export-zma=$work/accepted.zma"; do
    printf '5\t8\t2500\n' | "$calc" $options >/dev/null 2>&1
    check "$options is accepted" 0 $?
done

# A line the options do not fit is skipped with a message naming it and
# what is wrong, the other lines are answered, and the status is 1; with
# --response the status is 1 and nothing is written. A driver's model fails
# every line; a missing driver only the lines whose circuit lacks it (here
# the second, of circuit 1).
printf '* a measurement with a bad second line\n100 5 0\n200 x 0\n300 6 1\n' >"$work/bad.zma"
printf '* a response with a bad second line\n100 80 0\n200 x 0\n300 81 1\n' >"$work/bad.frd"
while IFS='|' read -r options failing message; do
    if [ "$failing" = every ]; then
        answered=""
        expected=$(printf 'velmora-calc: line 1: %s\nvelmora-calc: line 2: %s' "$message" "$message")
        response_line='5\t8\t2500\n'
    else
        answered=$(printf '5\t5.63\t0.720\t0\t0')
        expected="velmora-calc: line 2: $message"
        response_line='1\t8\t2500\n'
    fi
    printf '5\t8\t2500\n1\t8\t2500\n' | "$calc" --decimal-separator=. $options >"$work/out" 2>"$work/err"
    check "$options exits 1" 1 $?
    check "$options answers the lines it fits" "$answered" "$(cat "$work/out")"
    check "$options names the lines" "$expected" "$(cat "$work/err")"
    printf "$response_line" | "$calc" --decimal-separator=. $options --response >"$work/out" 2>"$work/err"
    check "$options with --response exits 1 and writes nothing" "1 0" "$? $(wc -c <"$work/out")"
    check "$options with --response says why" "velmora-calc: line 1: $message" "$(cat "$work/err")"
done <<LINE_ERRORS
--lpad=BA2:3|second|circuit 1 has no driver BA2
--reverse=BA2|second|circuit 1 has no driver BA2
--zobel=BA1|every|--zobel=BA1: Головка задана резистором: у неё нет параметров, по которым рассчитывается цепь.
--driver=BA1:re=6,le=0 --zobel=BA1|every|--zobel=BA1: Индуктивность звуковой катушки Le равна нулю: компенсировать нечего.
--driver=BA1:re=6,le=0.05 --notch=BA1|every|--notch=BA1: Не заданы fs, Qes и Qms: резонанс головки неизвестен.
--driver=BA1:zma=$work/absent.zma|every|BA1: $work/absent.zma: Файл не открывается для чтения.
--driver=BA1:zma=$work/bad.zma|every|BA1: $work/bad.zma: Строка 3: модуль импеданса «x» — не число.
--frd=BA2:$fixtures/tweeter.frd|second|circuit 1 has no driver BA2
--frd=BA1:$work/absent.frd|every|BA1: $work/absent.frd: Файл не открывается для чтения.
--frd=BA1:$work/bad.frd|every|BA1: $work/bad.frd: Строка 3: уровень звукового давления «x» — не число.
--frd=BA1:$fixtures/tweeter.zma|every|BA1: $fixtures/tweeter.zma: Строка 1: похоже, это файл импеданса (ZMA), а не звукового давления: в заголовке «Impedance». Выберите файл звукового давления (FRD).
LINE_ERRORS

# For the same driver the last option wins.
while IFS='|' read -r repeated last; do
    printf '6\t8\t450\t3500\n' | "$calc" --decimal-separator=. --response=100:10000:5 --parts $repeated >"$work/repeated"
    printf '6\t8\t450\t3500\n' | "$calc" --decimal-separator=. --response=100:10000:5 --parts $last >"$work/last"
    cmp -s "$work/repeated" "$work/last" || { echo "FAIL: $repeated acts as $last"; failures=$((failures + 1)); }
done <<LAST_WINS
--driver=BA2:re=1,le=0 --driver=$tweeter|--driver=$tweeter
--driver=$woofer --zobel=BA1:2 --zobel=BA1|--driver=$woofer --zobel=BA1
--lpad=BA3:12 --lpad=BA3:3|--lpad=BA3:3
--lpad=BA3:12 --series-resistor=BA3:6|--series-resistor=BA3:6
--series-resistor=BA3:6 --lpad=BA3:3|--lpad=BA3:3
--reverse=BA3 --reverse=BA2|--reverse=BA2
LAST_WINS

# Without models the response is today's to the byte, whatever options add
# nothing: a pad of 0 dB, the parts list after the table, the coils' wire in
# circuit 1, which has no coil. With models and no --coil-resistance the wire
# stays off: a driver of Re = R and Le = 0 is the resistor R.
while read -r line added; do
    for series in "" --series=E6 --series=E12 --series=E24; do
        printf "$line\n" | "$calc" --decimal-separator=, --response=10:40000:31 $series >"$work/today"
        printf "$line\n" | "$calc" --decimal-separator=, --response=10:40000:31 $series $added |
            grep -v -P '^[A-Z][a-z]*\d\t' >"$work/added"
        cmp -s "$work/today" "$work/added" ||
            { echo "FAIL: $line $series $added changes the response"; failures=$((failures + 1)); }
    done
done <<'UNCHANGED'
1\t8\t2500 --coil-resistance
1\t8\t2500 --parts --driver=BA1:re=8,le=0
2\t8\t1000 --lpad=BA2:0
2\t8\t1000 --parts --driver=BA1:re=8,le=0 --driver=BA2:re=8,le=0
3\t4\t450 --lpad=BA2:0 --parts
4\t8\t3000 --driver=BA1:re=8,le=0 --driver=BA2:re=8,le=0
5\t8\t2500 --parts --lpad=BA2:0
6\t8\t450\t3500 --lpad=BA2:0 --lpad=BA3:0
6\t8\t450\t3500 --parts --driver=BA1:re=8,le=0 --driver=BA2:re=8,le=0 --driver=BA3:re=8,le=0
UNCHANGED
printf '5\t8\t2500\n' | "$calc" --decimal-separator=, --response=10:40000:31 >"$work/today"
printf '5\t8\t2500\n' | "$calc" --decimal-separator=, --response=10:40000:31 --coil-resistance >"$work/wire"
cmp -s "$work/today" "$work/wire" && { echo "FAIL: --coil-resistance changes circuit 5"; failures=$((failures + 1)); }

# A ZMA file named by a relative path is read from the current folder, and its
# fitted parameters carry the notch.
zma_options="--decimal-separator=. --driver=BA2:zma=tweeter.zma --notch=BA2 --response=100:10000:5 --parts"
calc_path=$(realpath "$calc")
(cd "$fixtures" && printf '5\t8\t2500\n' | "$calc_path" $zma_options) >"$work/relative"
check "relative ZMA exits 0" 0 $?
printf '5\t8\t2500\n' | "$calc" ${zma_options/tweeter.zma/$fixtures/tweeter.zma} >"$work/absolute"
cmp -s "$work/relative" "$work/absolute" || { echo "FAIL: relative ZMA path"; failures=$((failures + 1)); }
printf '5\t8\t2500\n' | "$calc" --decimal-separator=. --response=100:10000:5 >"$work/resistors"
check "the measured driver changes the response" 1 "$(cmp -s "$work/resistors" "$work/relative"; echo $?)"
check "the notch on the fitted parameters" "Rn2 Ln2 Cn2" \
    "$(grep -o -P '^[RLC]n2(?=\t)' "$work/relative" | paste -sd' ')"

# A woofer with a lossy coil: its Zobel takes the coil's inductance at 1 kHz,
# and a plain coil's fit gives another.
lossy_options="--decimal-separator=. --driver=BA1:zma=$fixtures/vented.zma --zobel=BA1 --parts"
printf '5\t8\t2500\n' | "$calc" $lossy_options >"$work/lossy"
printf '5\t8\t2500\n' | "$calc" $lossy_options --voice-coil=BA1:plain >"$work/plain"
check "--voice-coil=BA1:plain changes the Zobel's capacitor" 1 \
    "$(cmp -s <(grep '^Cz1' "$work/lossy") <(grep '^Cz1' "$work/plain"); echo $?)"
check "--voice-coil=BA1:lossy is the default" 0 \
    "$(printf '5\t8\t2500\n' | "$calc" $lossy_options --voice-coil=BA1:lossy | cmp -s - "$work/lossy"; echo $?)"

# A series resistor is Rs alone: before a resistor of R behind circuit 3's
# C1 it takes 6 dB off at the middle of the tweeter's band, 3 to 20 kHz.
printf '3\t8\t3000\n' | "$calc" --decimal-separator=. --series-resistor=BA2:6 --parts >"$work/out"
check "a series resistor has no Rp" "C1 L1 Rs2" "$(tail -n +2 "$work/out" | cut -f1 | paste -sd' ')"
printf '3\t8\t3000\n' | "$calc" --decimal-separator=. --response=7745.96:7745.98:2 >"$work/plain"
printf '3\t8\t3000\n' | "$calc" --decimal-separator=. --response=7745.96:7745.98:2 --series-resistor=BA2:6 >"$work/padded"
check "the series resistor takes 6 dB off at the band's middle" "6.00" \
    "$(paste "$work/plain" "$work/padded" | awk -F'\t' 'NR == 2 { printf "%.2f", $3 - $9 }')"

# A part beyond what a builder buys is followed by its warning; the other
# lines keep their fourteen fields. 1/(2pi*30 Hz*4 ohm) is 1326 uF.
printf '1\t4\t30\n' | "$calc" --decimal-separator=. --parts >"$work/out"
check "a capacitor over 1000 uF is warned" "$(printf 'C1\t15\twarning=over-1000uF')" \
    "$(tail -n 1 "$work/out" | awk -F'\t' '{ print $1 "\t" NF "\t" $15 }')"
printf '1\t4\t800\n' | "$calc" --decimal-separator=. --parts >"$work/out"
check "a capacitor of 49.74 uF is not" 14 "$(tail -n 1 "$work/out" | awk -F'\t' '{ print NF }')"

# --fit: the fitted model's names, each only where the fit gives it (the vented
# box made from known values, recovered to three digits); a file
# the fit refuses, and one that cannot be read, exit 1 with the reason.
"$calc" --fit="$fixtures/tweeter.zma" >"$work/out"
check "--fit of a tweeter exits 0" 0 $?
check "--fit of a tweeter" "re le fs qes qms misfit" "$(cut -d' ' -f1 "$work/out" | paste -sd' ')"
"$calc" --fit="$fixtures/vented.zma" >"$work/out"
check "--fit of a vented box" "re 5.6 le 0.3 l2 0.6 r2 8 fs 35 qes 0.4 qms 5 fb 38 alpha 1.5 ql 7 misfit 0" \
    "$(awk '{ printf "%s%s %.3g", (NR > 1 ? " " : ""), $1, $2 } END { print "" }' "$work/out")"
printf '20 398 -90\n200 39.8 -90\n2000 3.98 -90\n20000 0.398 -90\n' >"$work/capacitor.zma"
"$calc" --fit="$work/capacitor.zma" >"$work/out" 2>"$work/err"
check "--fit of a capacitor is refused" "1 0" "$? $(wc -c <"$work/out")"
check "--fit says why" "velmora-calc: $work/capacitor.zma: Параметры головки по файлу импеданса не подобраны." \
    "$(cat "$work/err")"
"$calc" --fit="$work/bad.zma" >/dev/null 2>"$work/err"
check "--fit of an unreadable file" "1 velmora-calc: $work/bad.zma: Строка 3: модуль импеданса «x» — не число." \
    "$? $(cat "$work/err")"
"$calc" --fit="$fixtures/tweeter.zma" --parts </dev/null >/dev/null 2>&1
check "--fit with another option exits 2" 2 $?

# The golden project: its result line is the window's for its inputs, with
# the series and parts asked for; its response has its three drivers.
actual=$("$calc" --decimal-separator=, --project="$project" --series=E12 </dev/null)
check "project's result line" "$(printf '6\t8\t450\t3500\n' | "$calc" --decimal-separator=, --series=E12)" "$actual"
"$calc" --decimal-separator=. --project="$project" --parts >"$work/out"
check "project's parts" "C1 C2 C3 L1 L2 L3 Rz1 Cz1 Rn3 Ln3 Cn3 Rs3 Rp3" \
    "$(tail -n +2 "$work/out" | cut -f1 | paste -sd' ')"
"$calc" --decimal-separator=. --project="$project" --response=100:10000:3 </dev/null >"$work/out"
check "project's response exits 0" 0 $?
check "project's response header" "$(printf 'f\tBA1\tBA2\tBA3\tsum\tZ\tZ_phase')" "$(head -n 1 "$work/out")"
# The golden project in each format version: the same design.
for option in --parts --response=100:10000:3; do
    "$calc" --decimal-separator=. --project="$project" $option </dev/null >"$work/v1"
    "$calc" --decimal-separator=. --project="${project%_v1.json}_v2.json" $option </dev/null >"$work/v2"
    cmp -s "$work/v1" "$work/v2" || { echo "FAIL: $option of the project's versions"; failures=$((failures + 1)); }
done
# The project chooses E12 pairs for its capacitors: with another series asked
# for, its parts are pairs from that series, the pairs the result line names
# for C1 (field 8) and C3 (field 12).
for series in E6 E12 E24; do
    "$calc" --decimal-separator=. --project="$project" --series=$series --parts >"$work/out"
    check "project's $series pairs: result line and parts" \
        "$(head -n 1 "$work/out" | cut -f8,12)" \
        "$(awk -F'\t' '$1 == "C1" { c1 = $6 } $1 == "C3" { c3 = $6 } END { print c1 "\t" c3 }' "$work/out")"
done
# The resistors' power is for the project's amplifier unless --amplifier-power
# is given: a 50 W project rates its parts as the golden one at 50 W, and at
# 100 W when asked for, and 50 W is not 100 W's rating.
sed 's/"amplifier_power_w": 100.0,/"amplifier_power_w": 50.0,/' "${project%_v1.json}_v2.json" >"$work/50W.json"
for options in "|--amplifier-power=50" "--amplifier-power=100|" "--amplifier-power=50|--amplifier-power=50"; do
    "$calc" --decimal-separator=. --project="$work/50W.json" ${options%|*} --parts </dev/null >"$work/50W"
    "$calc" --decimal-separator=. --project="$project" ${options#*|} --parts </dev/null >"$work/golden"
    cmp -s "$work/50W" "$work/golden" || { echo "FAIL: project's power with '$options'"; failures=$((failures + 1)); }
done
"$calc" --decimal-separator=. --project="$project" --parts </dev/null >"$work/100W"
cmp -s "$work/50W" "$work/100W" && { echo "FAIL: 50 W rated as 100 W"; failures=$((failures + 1)); }
printf '{"format": "velmora-project", "format_version": 1}\n' >"$work/broken.json"
"$calc" --project="$work/broken.json" >"$work/out" 2>"$work/err"
check "a broken project exits 1 with the reader's message" "1 0 1" \
    "$? $(wc -c <"$work/out") $(grep -c "^velmora-calc: $work/broken.json: " "$work/err")"

# Each argument is one option, written --NAME or --NAME=VALUE and read in
# order: the first at fault is named; --help or --version anywhere answers
# instead of any error.
while IFS='|' read -r arguments expected; do
    "$calc" $arguments </dev/null >"$work/out" 2>"$work/err"
    status=$?
    if [ "$expected" = --help ] || [ "$expected" = --version ]; then
        "$calc" "$expected" >"$work/answer"
        check "$arguments answers as $expected" "0 same 0" \
            "$status $(cmp -s "$work/out" "$work/answer" && echo same) $(wc -c <"$work/err")"
    else
        check "$arguments is refused: $expected" "2 velmora-calc: $expected 1 0" \
            "$status $(head -n 1 "$work/err") $(grep -c '^Usage: velmora-calc' "$work/err") $(wc -c <"$work/out")"
    fi
done <<GRAMMAR
--no-such-option --help|--help
--amplifier-power=0 --version|--version
--version --help|--version
-- --help|--help
--report x.txt|option not understood: --report
--series E12|option not understood: --series
--report=|option not understood: --report=
--winding=1|option not understood: --winding=1
--help=1|option not understood: --help=1
-x|option not understood: -x
--|option not understood: --
input.txt|option not understood: input.txt
--Winding|option not understood: --Winding
--wind|option not understood: --wind
--no-such-option --amplifier-power=0|option not understood: --no-such-option
--amplifier-power=0 --no-such-option|--amplifier-power=0: expected a power in watts above 0
--response=1:2 --no-such-option|option not understood: --no-such-option
GRAMMAR

# Any option given again replaces the earlier.
while IFS='|' read -r repeated last; do
    printf '6\t8\t450\t3500\n' | "$calc" --lpad=BA3:6 --parts $repeated >"$work/repeated"
    printf '6\t8\t450\t3500\n' | "$calc" --lpad=BA3:6 --parts $last >"$work/last"
    cmp -s "$work/repeated" "$work/last" || { echo "FAIL: $repeated acts as $last"; failures=$((failures + 1)); }
done <<LAST_OF_ANY
--decimal-separator=, --decimal-separator=.|--decimal-separator=.
--series=E6 --series=E24|--series=E24
--amplifier-power=5 --amplifier-power=50|--amplifier-power=50
--response=10:100:3 --response=100:1000:3|--response=100:1000:3
LAST_OF_ANY

# ---- The sound ----
woofer_frd=BA1:$fixtures/woofer.frd
tweeter_frd=BA2:$fixtures/tweeter.frd

# Without a response the sound's options change no byte of the response.
printf '2\t8\t2000\n' | "$calc" --response=100:10000:5 >"$work/plain"
printf '2\t8\t2000\n' | "$calc" --response=100:10000:5 --offset=BA2:-20 --sensitivity=BA1:-3 \
    --phase=BA1:minimum --baffle=BA1:250 --tails=BA2:12:12 >"$work/no-frd"
cmp -s "$work/plain" "$work/no-frd" || { echo "FAIL: the sound's options without --frd change the response"; failures=$((failures + 1)); }

# With responses the columns follow today's, for each driver with one and
# the sum; the sum of one driver is that driver.
actual=$(printf '2\t8\t2000\n' | "$calc" --response=100:10000:3 --frd=$woofer_frd --frd=$tweeter_frd | head -n 1)
check "sound columns" "$(printf 'f\tBA1\tBA2\tsum\tZ\tZ_phase\tspl_BA1\tphase_BA1\tspl_BA2\tphase_BA2\tspl_sum\tphase_sum')" "$actual"
printf '2\t8\t2000\n' | "$calc" --response=100:10000:3 --frd=$tweeter_frd | awk -F'\t' 'NR > 1 && ($7 != $9 || $8 != $10) { bad = 1 } END { exit bad }'
check "one driver's sound equals the sum" 0 $?

# Field $2 of each line with $1 decimals as velmora-calc prints it: no "-0.00".
fixed() { awk -v d="$1" -v i="$2" '{ t = sprintf("%." d "f", $i); if (t ~ /^-0\.0*$/) t = substr(t, 2); $i = t; print }'; }

# The exports read back: BA1.frd through --frd again gives each level plus
# the filter's once more (to the printed precision, rounded twice); the
# exported values are the response's columns; an existing file is replaced
# only with --overwrite, and --export-frd needs a response.
mkdir "$work/export"
printf '2\t8\t2000\n' | "$calc" --decimal-separator=. --response=100:10000:7 --frd=$woofer_frd \
    --frd=$tweeter_frd --offset=BA2:-30 --export-frd="$work/export/frd" \
    --export-zma="$work/export/z.zma" --export-csv="$work/export/all.csv" >"$work/first"
check "exports exit 0 with the files" "0 BA1.frd BA2.frd sum.frd" "$? $(ls "$work/export/frd" | paste -sd' ')"
check "exported sum is the response's" "$(tail -n +2 "$work/first" | cut -f1,11,12 | awk -F'\t' '{ printf "%.2f %s %s\n", $1, $2, $3 }')" \
    "$(grep -v '^\*' "$work/export/frd/sum.frd" | awk '{ printf "%.2f %.3f\n", $1, $2 }' | paste -d' ' - <(grep -v '^\*' "$work/export/frd/sum.frd" | cut -d' ' -f3 | fixed 2 1))"
check "exported impedance is the response's" "$(tail -n +2 "$work/first" | cut -f5,6 | tr '\t' ' ')" \
    "$(grep -v '^\*' "$work/export/z.zma" | awk '{ printf "%.3f %s\n", $2, $3 }' | fixed 2 2)"
check "exported CSV: a header and a row a frequency" \
    "frequency_hz,BA1,BA2,sum,Z,Z_phase,spl_BA1,phase_BA1,spl_BA2,phase_BA2,spl_sum,phase_sum 8" \
    "$(head -n 1 "$work/export/all.csv" | tr -d '\r') $(wc -l <"$work/export/all.csv")"
printf '2\t8\t2000\n' | "$calc" --decimal-separator=. --response=100:10000:7 \
    --frd=BA1:"$work/export/frd/BA1.frd" >"$work/again"
check "BA1.frd read back through --frd" 0 \
    "$(paste "$work/first" "$work/again" | tail -n +2 | awk -F'\t' '{ d = $19 - ($7 + $2); if (d > 0.0015 || d < -0.0015) bad++ } END { print bad + 0 }')"
cp "$work/export/z.zma" "$work/z-before"
printf '2\t8\t2000\n' | "$calc" --frd=$woofer_frd --export-zma="$work/export/z.zma" >/dev/null 2>"$work/err"
check "an existing export is refused" "1 velmora-calc: $work/export/z.zma: the file exists; --overwrite replaces it" "$? $(cat "$work/err")"
cmp -s "$work/z-before" "$work/export/z.zma" || { echo "FAIL: a refused export changed the file"; failures=$((failures + 1)); }
printf '2\t8\t2000\n' | "$calc" --export-zma="$work/export/z.zma" --overwrite >/dev/null
check "--overwrite replaces it" "0 different" "$? $(cmp -s "$work/z-before" "$work/export/z.zma" || echo different)"
printf '2\t8\t2000\n' | "$calc" --export-frd="$work/export/none" >/dev/null 2>"$work/err"
check "--export-frd without a response" "1 velmora-calc: --export-frd: no driver has a response (--frd) absent" \
    "$? $(cat "$work/err") $([ -e "$work/export/none" ] && echo present || echo absent)"

# A project of version 3 carries its sound.
actual=$("$calc" --project="$2/../project/fixtures/project_v3.json" --response=100:1000:2 | head -n 1 | cut -f8-)
check "project's sound" "$(printf 'spl_BA1\tphase_BA1\tspl_BA3\tphase_BA3\tspl_sum\tphase_sum')" "$actual"

# For the same driver the last of the sound's options wins.
while IFS='|' read -r repeated last; do
    printf '2\t8\t2000\n' | "$calc" --response=100:10000:5 $repeated >"$work/repeated"
    printf '2\t8\t2000\n' | "$calc" --response=100:10000:5 $last >"$work/last"
    cmp -s "$work/repeated" "$work/last" || { echo "FAIL: $repeated acts as $last"; failures=$((failures + 1)); }
done <<LAST_SOUND
--frd=$tweeter_frd --frd=BA2:$fixtures/woofer.frd|--frd=BA2:$fixtures/woofer.frd
--frd=$woofer_frd --offset=BA1:100 --offset=BA1:-30|--frd=$woofer_frd --offset=BA1:-30
--frd=$woofer_frd --sensitivity=BA1:6 --sensitivity=BA1:-2|--frd=$woofer_frd --sensitivity=BA1:-2
--frd=$woofer_frd --phase=BA1:file --phase=BA1:minimum|--frd=$woofer_frd --phase=BA1:minimum
--frd=$woofer_frd --baffle=BA1:100 --baffle=BA1:300|--frd=$woofer_frd --baffle=BA1:300
--frd=$woofer_frd --phase=BA1:minimum --tails=BA1:0:0 --tails=BA1:24:6|--frd=$woofer_frd --phase=BA1:minimum --tails=BA1:24:6
LAST_SOUND

echo "$failures failed"
[ "$failures" -eq 0 ]
