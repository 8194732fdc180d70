// The login's password check: one Argon2id verification of a record's password, the cost
// the teacher waits for at each press of OK (2 passes over 64 MiB).
//
//   build/bin/bench_password_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true
//
// BM_Argon2idCheck: verifyPassword on a record in the current form, the right password.

#include "shell/password/struct_pass.h"

#include <benchmark/benchmark.h>

using namespace ovane;

namespace {

void BM_Argon2idCheck(benchmark::State& state) {
    StructPass record;
    if (!record.setPassword(QStringLiteral("secret"))) {
        state.SkipWithError("the digest could not be computed");
        return;
    }
    const QString typed = QStringLiteral("secret");
    for (auto _ : state) {
        const bool passes = record.verifyPassword(typed);
        benchmark::DoNotOptimize(passes);
        if (!passes) {
            state.SkipWithError("the right password did not verify");
            return;
        }
    }
}

BENCHMARK(BM_Argon2idCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
