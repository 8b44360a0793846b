#!/bin/sh
# Runs the T-SQL front-end fuzzer for TIME seconds (default 600), seeded with every statement of
# tests/fixtures/tsql. Findings (crash-*, leak-*, timeout-*) land in build-fuzz/findings.
#   scripts/fuzz-tsql.sh 1800
set -eu
time_limit=${1:-600}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DTAVRINE_BUILD_FUZZ=ON -DTAVRINE_BUILD_TESTS=OFF -DTAVRINE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target tsql_fuzzer -j2

# One seed file per statement: the blocks of the fixture files, ended by a line holding only GO.
seeds="$build/seeds"
mkdir -p "$seeds" "$build/corpus" "$build/findings"
for f in "$root"/tests/fixtures/tsql/*.sql; do
    awk -v out="$seeds/$(basename "$f" .sql)" '
        /^GO\r?$/ { if (text != "") { n++; printf "%s", text > (out "-" n ".sql"); close(out "-" n ".sql") } text = ""; next }
        /^--/ && text == "" { next }
        { text = text $0 "\n" }' "$f"
done

cd "$build/findings"
exec "$build/fuzz/tsql_fuzzer" -max_total_time="$time_limit" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$build/corpus" "$seeds"
