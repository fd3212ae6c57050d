ragfall_bench(bench_routine routine/RoutineBench.cpp)
