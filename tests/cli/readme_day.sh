#!/usr/bin/env bash
# Runs the README's command-line day, line by line as written, on a fresh demo world in an empty
# home, and checks that every office of the world had its lines processed; then that the day's
# end is explained: the cycle entries are disabled with their caption and reason, and a search
# for an unknown FTO says it found nothing.
#   readme_day.sh PROGRAM README
set -euo pipefail
program=$1
readme=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home
unset LC_ALL LC_TIME || true

fail() { echo "FAIL: $*" >&2; exit 1; }

# The code lines of "A day with the demo world", with the program of this build; run-day's line
# shows its options in brackets and is not a line to copy.
awk '/^## A day with the demo world/{on=1;next} /^## /{on=0} on && /^    /' "$readme" | sed 's/^    //' \
  | grep -v '^\$T run-day' | sed "s|^T=.*|T='$program'|" > "$home/day.sh"
grep -q '^\$T update-processed' "$home/day.sh" || fail "the README's day has no update-processed line"

"$program" demo --folder "$home/tavrine-demo" --replace > "$home/demo.txt"
(cd "$home" && bash -e "$home/day.sh") > "$home/day.txt" 2> "$home/day.err" \
  || { cat "$home/day.txt" "$home/day.err"; fail "a line of the README's day failed"; }

offices=$(sed -n 's/.*map-office .*--office \([0-9]*\) .*/\1/p' "$home/day.sh")
[ "$(echo "$offices" | wc -l)" -ge 6 ] || fail "the README maps only: $offices"
counts=$(printf 'select pocode, flag, count(*) as n from kolvazal.dbo.WorkerRecords group by pocode, flag\nGO\n' \
  | "$program" sql --folder "$home/tavrine-demo")
for office in $offices; do
  echo "$counts" | grep -q "^$office	P	" || fail "no line of office $office was processed:\n$counts"
  if echo "$counts" | grep -q "^$office	NULL	"; then fail "office $office has lines left unprocessed:\n$counts"; fi
done
if grep -q '\[Export NIC Data\]' "$home/day.txt"; then fail "transaction-id printed its emptied list as a message"; fi
grep -q 'now has its transaction ID' "$home/day.txt" || fail "transaction-id did not tell the emptied list"

export LC_ALL=en_GB.UTF-8
login=(--folder "$home/tavrine-demo" --user "DEMO OPERATOR" --password 'Demo@123')
status=0
"$program" extract "${login[@]}" --yes > "$home/again.txt" 2> "$home/again.err" || status=$?
[ "$status" -eq 1 ] || fail "extract after the day ended with $status"
grep -q '"Extact CBS Data" (Ecbsdata) is disabled: the FTOs processed here wait to be posted' "$home/again.err" \
  || fail "extract after the day did not say why: $(cat "$home/again.err")"
"$program" report fto-status "${login[@]}" --fto NO_SUCH_FTO > "$home/none.txt" 2> "$home/none.err"
grep -q "no FTO matches --fto 'NO_SUCH_FTO'" "$home/none.err" || fail "an unknown FTO was not told: $(cat "$home/none.err")"
echo "The README's day processed the lines of offices: $(echo $offices)"
