#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "text/text_table.h"

// Start-up reads the whole language file; this keeps an eye on how long that takes.
static void BM_ParseLanguageFile(benchmark::State& state) {
    std::ifstream in(VORLAN_DATA_DIR "/Language.txt", std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    for (auto _ : state) {
        vorlan::TextTables tables;
        vorlan::ParseLanguageText(tables, content);
        benchmark::DoNotOptimize(tables.XData.count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.size()));
}
BENCHMARK(BM_ParseLanguageFile);

BENCHMARK_MAIN();
