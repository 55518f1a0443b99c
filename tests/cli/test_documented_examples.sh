#!/usr/bin/env bash
# Every velmora-calc example of the README and of the help page, run, with
# its output compared with what the document shows under it. In the README
# an example is a line of a ```sh block that names velmora-calc, in the help
# page a line of a <pre> block that starts with "$ "; the lines after it, up
# to the next example or the block's end, are its output.
set -u
calc=$1
readme=$2
help_page=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Writes each example of the README to $work/readme-NNN.cmd and its output to
# readme-NNN.out.
awk -v dir="$work" '
    /^```sh$/ { in_block = 1; out = ""; next }
    /^```/ { in_block = 0; out = ""; next }
    !in_block { next }
    /velmora-calc/ {
        ++n
        file = sprintf("%s/readme-%03d", dir, n)
        print > (file ".cmd"); close(file ".cmd")
        out = file ".out"; printf "" > out
        next
    }
    out != "" { print >> out }
' "$readme"

# The same for the help page, with the entities of its text undone.
awk -v dir="$work" '
    function text(line) {
        gsub(/&lt;/, "<", line); gsub(/&gt;/, ">", line); gsub(/&quot;/, "\"", line)
        gsub(/&amp;/, "\\&", line)
        return line
    }
    /<pre>/ { in_block = 1; out = ""; sub(/.*<pre>/, "") }
    !in_block { next }
    {
        line = $0
        ends = sub(/<\/pre>.*/, "", line)
        if (line ~ /^\$ /) {
            ++n
            file = sprintf("%s/help-%03d", dir, n)
            print text(substr(line, 3)) > (file ".cmd"); close(file ".cmd")
            out = file ".out"; printf "" > out
        } else if (out != "") {
            print text(line) >> out
        }
        if (ends) { in_block = 0; out = "" }
    }
' "$help_page"

for document in readme help; do
    count=$(find "$work" -name "$document-*.cmd" | wc -l)
    if [ "$count" -eq 0 ]; then
        echo "FAIL: no example found in the $document"
        failures=$((failures + 1))
    fi
    echo "$count examples in the $document"
done

for example in "$work"/*.cmd; do
    command=$(sed -E "s#(build/cli/)?velmora-calc#\"\$calc\"#g" "$example")
    calc=$calc LC_ALL=C.UTF-8 bash -c "$command" >"$work/actual" 2>"$work/errors"
    if ! cmp -s "${example%.cmd}.out" "$work/actual"; then
        echo "FAIL: $(cat "$example")"
        diff "${example%.cmd}.out" "$work/actual"
        cat "$work/errors"
        failures=$((failures + 1))
    fi
done

echo "$failures failed"
[ "$failures" -eq 0 ]
