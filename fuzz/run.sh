#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for a bounded time (SAUCER_FUZZ_SECONDS, default 20), all at
# once, each from its corpus. The corpus in the repository is only read: what a run finds goes to
# build/fuzz/found/<target>/, and an input that breaks a target to build/fuzz/found/<target>-crash-*.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${SAUCER_FUZZ_SECONDS:-20}
declare -A seeds=([fuzz_config]=assets/config [fuzz_language]=assets/i18n)
targets=(fuzz_script fuzz_config fuzz_language fuzz_promo_code)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/found/$t"
  build/fuzz/fuzz/$t -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/found/$t-" "build/fuzz/found/$t" "fuzz/corpus/$t" ${seeds[$t]:-} \
    >"build/fuzz/found/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz: $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/found/$t.log" | grep -o '[0-9]*$') inputs in ${seconds} s, nothing broke"
  else
    status=1
    echo "fuzz: $t FAILED; the input is kept as build/fuzz/found/$t-crash-*; the end of its log:"
    tail -40 "build/fuzz/found/$t.log"
  fi
done
exit $status
