ragfall_bench(bench_store store/SaveBench.cpp)
