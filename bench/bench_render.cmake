ragfall_bench(bench_render render/RenderBench.cpp)
