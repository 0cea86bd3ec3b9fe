#!/usr/bin/env bash
# Runs one of the programs from a scratch folder and checks that it brought the engine root up for
# the default device and took it down again: exit code 0 (the sanitizers fail it on a leak), the
# life-cycle lines in order and no error line but the one that says no game package is installed
# (the program runs without a game here).
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

TL_LOG_CONFIG="+stdout" "$program" > log.txt 2>&1 || { cat log.txt; echo "exit code $?"; exit 1; }

expected=("Talon initialization" "Configuring for \"windows\" device." "Talon core was created"
          "Talon finalization" "Talon core destroying finished")
line=0
for text in "${expected[@]}"; do
  found="$(grep -nF -- "$text" log.txt | head -1 | cut -d: -f1)"
  if [ -z "$found" ] || [ "$found" -le "$line" ]; then
    cat log.txt
    echo "missing or out of order: $text"
    exit 1
  fi
  line="$found"
done
if grep "\]:E:" log.txt | grep -vqF "Failed to open package: Game"; then
  cat log.txt
  echo "an error was logged"
  exit 1
fi
