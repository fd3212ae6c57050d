ragfall_bench(bench_core core/FrameLoopBench.cpp)
